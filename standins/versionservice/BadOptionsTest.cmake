# Runs the stand-in service with wrong option values: each must end it with status 2 and a
# message that names the option and the value, before it listens or touches its folder.
# cmake -DSERVICE=<path of kd-versionservice> -P BadOptionsTest.cmake
set(dir ${CMAKE_CURRENT_BINARY_DIR}/bad-options-run)
set(cases
  "--port|abc|--port: not a number: 'abc'"
  "--port|70000|--port: out of range (0 to 65535): '70000'"
  "--lifetime|5s|--lifetime: not a number: '5s'"
  "--lifetime|-1|--lifetime: out of range (0 to 2147483647): '-1'")
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" parts "${case}")
  list(GET parts 0 option)
  list(GET parts 1 value)
  list(GET parts 2 expected)
  execute_process(COMMAND ${SERVICE} --dir ${dir} ${option} ${value}
                  RESULT_VARIABLE status ERROR_VARIABLE err OUTPUT_QUIET TIMEOUT 10)
  if(NOT status EQUAL 2)
    message(SEND_ERROR "${option} ${value}: exit status '${status}', expected 2")
  endif()
  string(FIND "${err}" "kd-versionservice: ${expected}\n" at)
  if(at EQUAL -1)
    message(SEND_ERROR "${option} ${value}: expected \"kd-versionservice: ${expected}\" on stderr, got: ${err}")
  endif()
endforeach()
if(EXISTS ${dir})
  message(SEND_ERROR "a refused start created its folder ${dir}")
endif()
