# System libraries loaded on their first call rather than with the executable (MinGW-w64).
#
#   kd_delay_load_library(<target> <def file>)
#
# makes <target>, an import library to link instead of the system's: the DLL that the .def
# names (LIBRARY) is loaded the first time one of its functions is called. The .def lists the
# functions by their 32-bit decorated names (Name@N, the argument bytes), as the callers'
# references carry them. GNU ld has no -delayload; dlltool --output-delaylib builds the library.
#
# Callers that declare a function dllimport (most system headers do) call through the import
# address slot. The slot starts out pointing into the function's stub, which ld drops when
# nothing names the stub itself: then the slot points nowhere. Each function is therefore
# named as undefined on the link line (-u), which keeps its stub.
function(kd_delay_load_library target def)
  if(NOT KD_DLLTOOL)
    find_program(KD_DLLTOOL NAMES ${CMAKE_DLLTOOL} i686-w64-mingw32-dlltool REQUIRED)
  endif()
  set(out "${CMAKE_BINARY_DIR}/delayload/lib${target}.a")
  file(MAKE_DIRECTORY "${CMAKE_BINARY_DIR}/delayload")
  # Built at configure time: a few milliseconds, and configure runs again when the .def changes.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${def}")
  execute_process(COMMAND ${KD_DLLTOOL} --kill-at --input-def "${def}" --output-delaylib "${out}"
                  RESULT_VARIABLE failed ERROR_VARIABLE errors)
  if(failed)
    message(FATAL_ERROR "dlltool could not build ${out} from ${def}: ${errors}")
  endif()

  file(STRINGS "${def}" lines)
  set(keep "")
  set(in_exports OFF)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    if(line STREQUAL "EXPORTS")
      set(in_exports ON)
    elseif(in_exports AND line MATCHES "^([A-Za-z_][A-Za-z0-9_]*@[0-9]+)$")
      # i686 C names carry a leading underscore.
      list(APPEND keep "LINKER:-u,_${CMAKE_MATCH_1}")
    elseif(in_exports AND NOT line STREQUAL "" AND NOT line MATCHES "^;")
      message(FATAL_ERROR "${def}: '${line}' is not a decorated name (Name@N)")
    endif()
  endforeach()

  add_library(${target} STATIC IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES IMPORTED_LOCATION "${out}")
  set_property(TARGET ${target} PROPERTY INTERFACE_LINK_OPTIONS ${keep})
endfunction()
