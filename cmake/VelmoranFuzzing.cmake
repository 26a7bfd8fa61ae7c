# With VELMORAN_FUZZ on, every target of the project is built with libFuzzer's coverage
# instrumentation and the address and undefined-behaviour checks, so that a fuzz target sees
# into the parsers it drives and stops at the first fault. Only clang has libFuzzer.
if(VELMORAN_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "VELMORAN_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
