# kd_add_present_subdirs(<dir>...) - adds each listed folder that has a CMakeLists.txt, so that
# subsystems can bring their tests, fuzzers, benchmarks and stand-ins without editing this list.
function(kd_add_present_subdirs)
  foreach(dir ${ARGN})
    if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      add_subdirectory(${dir})
    endif()
  endforeach()
endfunction()

set(KD_SUBSYSTEMS framework shell portal version ui skin start net CACHE INTERNAL "")
