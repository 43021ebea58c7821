# The system libraries loaded with the launcher, before its first line runs, are its static
# imports. Each library with a .def in DEF_DIR is to be loaded on its first call instead; a call
# that its .def does not list brings it back among the static imports, and this check fails.
# NOT_STATIC names more libraries that must not be static imports (the launcher finds what it
# needs of them elsewhere, or loads them itself).
#
#   cmake -DOBJDUMP=<objdump> -DEXE=<Upgrader.exe> -DDEF_DIR=<folder of .def files>
#         [-DNOT_STATIC=a.dll;b.dll] -P LauncherImports.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND "${OBJDUMP}" -p "${EXE}" OUTPUT_VARIABLE dump RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${OBJDUMP} could not read ${EXE}")
endif()
string(REGEX MATCHALL "DLL Name: [^\r\n]+" lines "${dump}")
set(imported "")
foreach(line IN LISTS lines)
  string(REGEX REPLACE "^DLL Name: " "" name "${line}")
  string(TOLOWER "${name}" name)
  list(APPEND imported "${name}")
endforeach()
if(NOT "kernel32.dll" IN_LIST imported)
  message(FATAL_ERROR "no import table read from ${EXE}: ${imported}")
endif()

file(GLOB defs "${DEF_DIR}/*.def")
if(NOT defs)
  message(FATAL_ERROR "no .def files in ${DEF_DIR}")
endif()
set(static "")
foreach(def IN LISTS defs)
  file(STRINGS "${def}" library REGEX "^LIBRARY ")
  string(REGEX REPLACE "^LIBRARY +" "" library "${library}")
  string(TOLOWER "${library}" library)
  if(library IN_LIST imported)
    list(APPEND static "${library}")
  endif()
endforeach()
foreach(library IN LISTS NOT_STATIC)
  string(TOLOWER "${library}" library)
  if(library IN_LIST imported)
    list(APPEND static "${library}")
  endif()
endforeach()
if(static)
  message(FATAL_ERROR "static imports that must not be (loaded on first use, or found elsewhere): ${static} (static imports: ${imported})")
endif()
message(STATUS "static imports: ${imported}")
