# The feed parser's fuzz target (tests/fuzz), built with clang's libFuzzer,
# AddressSanitizer and UndefinedBehaviorSanitizer. Every library the target
# links is instrumented; build only the target in a build folder of its own
# (scripts/fuzz does).
option(SKIRMORA_FUZZ "Build the feed parser's fuzz target (needs clang)" OFF)
if(SKIRMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "SKIRMORA_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined)
endif()
