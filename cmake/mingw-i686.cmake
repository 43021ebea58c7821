# CMake toolchain file: cross-compile for 32-bit Windows with Debian's MinGW-w64.
#
#   cmake -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
#         -DKD_DEPS_PREFIX=$(scripts/build-win-deps.sh | tail -n1) ...
#
# KD_DEPS_PREFIX (cache variable, or environment variable of the same name) is
# an extra install prefix holding cross-built libraries (static libcurl and
# JsonCpp from scripts/build-win-deps.sh). It is appended to
# CMAKE_FIND_ROOT_PATH and CMAKE_PREFIX_PATH so that find_package(CURL),
# find_package(jsoncpp), find_library() and find_path() see it.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(_kd_triplet i686-w64-mingw32)
# The -posix variants use winpthreads, which std::thread needs.
set(CMAKE_C_COMPILER   ${_kd_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_kd_triplet}-g++-posix)
set(CMAKE_RC_COMPILER  ${_kd_triplet}-windres)

if(NOT DEFINED KD_DEPS_PREFIX AND DEFINED ENV{KD_DEPS_PREFIX}
   AND NOT "$ENV{KD_DEPS_PREFIX}" STREQUAL "")
  set(KD_DEPS_PREFIX "$ENV{KD_DEPS_PREFIX}" CACHE PATH
      "Prefix with cross-built Windows dependencies")
endif()

# This file is read again for every try_compile project; avoid duplicates
# and forward KD_DEPS_PREFIX to those projects.
set(_kd_roots /usr/${_kd_triplet})
if(KD_DEPS_PREFIX)
  get_filename_component(_kd_deps "${KD_DEPS_PREFIX}" ABSOLUTE)
  list(APPEND _kd_roots "${_kd_deps}")
  if(NOT _kd_deps IN_LIST CMAKE_PREFIX_PATH)
    list(APPEND CMAKE_PREFIX_PATH "${_kd_deps}")
  endif()
endif()
foreach(_kd_root IN LISTS _kd_roots)
  if(NOT _kd_root IN_LIST CMAKE_FIND_ROOT_PATH)
    list(APPEND CMAKE_FIND_ROOT_PATH "${_kd_root}")
  endif()
endforeach()
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES KD_DEPS_PREFIX)

# Headers, libraries and package config files come only from the target
# roots; programs (code generators, windres, wine, ...) come from the host.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Keep the host's pkg-config from offering Linux libraries.
if(NOT DEFINED ENV{PKG_CONFIG_LIBDIR})
  set(_kd_pc "")
  foreach(_kd_root IN LISTS _kd_roots)
    list(APPEND _kd_pc "${_kd_root}/lib/pkgconfig")
  endforeach()
  string(REPLACE ";" ":" _kd_pc "${_kd_pc}")
  set(ENV{PKG_CONFIG_LIBDIR} "${_kd_pc}")
endif()
