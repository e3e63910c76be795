# Checked builds. SKIRMORA_SANITIZE runs everything under AddressSanitizer
# (with its leak checker) and UndefinedBehaviorSanitizer; the tests then
# abort at the first report. SKIRMORA_FUZZ builds the libFuzzer targets of
# tests/fuzz with the same checks; libFuzzer comes with clang only.
option(SKIRMORA_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(SKIRMORA_FUZZ "Build the libFuzzer targets of tests/fuzz (clang)" OFF)

if(SKIRMORA_SANITIZE OR SKIRMORA_FUZZ)
  set(checks -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_compile_options(${checks})
  add_link_options(${checks})
endif()

if(SKIRMORA_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "SKIRMORA_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++)")
  endif()
  # Coverage feedback for every library a fuzzer reaches; only the fuzzers
  # themselves link libFuzzer's main.
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()
