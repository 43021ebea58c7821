# Native builds run the portable code under ASan and UBSan. With fuzzers on, everything is also
# compiled with coverage instrumentation, so a fuzzer sees the coverage of the libraries it links
# (the sanitizer runtime answers the coverage hooks in the other programs).
if(KD_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
if(KD_FUZZ)
  if(NOT KD_SANITIZE OR NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "KD_FUZZ needs clang and KD_SANITIZE")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
