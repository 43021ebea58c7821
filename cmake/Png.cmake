# kd_png: libspng with zlib, for the PNG decoder of ui/. Both come from Debian's source packages
# through scripts/build-win-deps.sh, which builds the Windows libraries into the dependency
# prefix and keeps libspng's source there for the native build. The native build compiles that
# source itself, so the sanitizers and the fuzzers' coverage reach into it; zlib is the system's.
set(KD_DEPS_PREFIX "${KD_DEPS_PREFIX}" CACHE PATH "Prefix printed by scripts/build-win-deps.sh")
if(NOT KD_DEPS_PREFIX AND NOT "$ENV{KD_DEPS_PREFIX}" STREQUAL "")
  set(KD_DEPS_PREFIX "$ENV{KD_DEPS_PREFIX}" CACHE PATH "" FORCE)
endif()
if(NOT KD_DEPS_PREFIX AND NOT KD_WIN)
  # A native build configured by hand: the script answers from its cache at once (it fetches
  # and builds only on a machine that never ran it, as ./test.sh does before any build).
  execute_process(COMMAND ${PROJECT_SOURCE_DIR}/scripts/build-win-deps.sh
                  OUTPUT_VARIABLE kd_deps_out RESULT_VARIABLE kd_deps_rc OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(kd_deps_rc EQUAL 0)
    string(REGEX REPLACE ".*\n" "" kd_deps_last "${kd_deps_out}")
    set(KD_DEPS_PREFIX "${kd_deps_last}" CACHE PATH "" FORCE)
  endif()
endif()

set(kd_png_hint "run: export KD_DEPS_PREFIX=$(scripts/build-win-deps.sh | tail -n1)")
if(KD_WIN)
  foreach(file include/spng.h include/zlib.h lib/libspng.a lib/libz.a)
    if(NOT EXISTS "${KD_DEPS_PREFIX}/${file}")
      message(FATAL_ERROR "The dependency prefix '${KD_DEPS_PREFIX}' has no ${file}; ${kd_png_hint}")
    endif()
  endforeach()
  add_library(kd_png INTERFACE)
  target_include_directories(kd_png SYSTEM INTERFACE "${KD_DEPS_PREFIX}/include")
  target_compile_definitions(kd_png INTERFACE SPNG_STATIC)
  target_link_libraries(kd_png INTERFACE "${KD_DEPS_PREFIX}/lib/libspng.a" "${KD_DEPS_PREFIX}/lib/libz.a")
else()
  set(kd_spng_src "${KD_DEPS_PREFIX}/src/libspng")
  if(NOT EXISTS "${kd_spng_src}/spng.c")
    message(FATAL_ERROR "No libspng source under '${KD_DEPS_PREFIX}'; ${kd_png_hint}")
  endif()
  find_package(ZLIB REQUIRED)
  # The launcher's build leaves out libspng's SSE2 code; so does this one, so the fuzzers
  # exercise the code the launcher runs.
  add_library(kd_png STATIC "${kd_spng_src}/spng.c")
  target_compile_definitions(kd_png PUBLIC SPNG_STATIC PRIVATE SPNG_DISABLE_OPT)
  target_include_directories(kd_png SYSTEM PUBLIC "${kd_spng_src}")
  target_link_libraries(kd_png PUBLIC ZLIB::ZLIB m)
endif()
