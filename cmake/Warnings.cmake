# One warning set for both builds; applied to our targets only, never to third-party code.
function(kd_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow -Werror=return-type)
endfunction()
