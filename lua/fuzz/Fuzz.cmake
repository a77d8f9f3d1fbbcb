# The fuzz targets over the readers of outside data (libFuzzer, clang only), and the test run's
# bounded fuzzing of each one with a clang build of its own in build/<dir>/fuzz.
option(GAME_FUZZ "Build the fuzz targets (needs clang)" OFF)
set(GAME_FUZZ_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/run_fuzz.sh)
set(GAME_FUZZ_READY FALSE)
if(GAME_FUZZ)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(GAME_FUZZ_READY TRUE)
    # Coverage feedback from every library a target links, not only from its own file.
    add_compile_options(-fsanitize=fuzzer-no-link)
    # clang 14 cannot emit the function-type check's prologue data beside the coverage counters
    # in some files ("Cannot represent a difference across sections").
    add_compile_options(-fno-sanitize=function)
    # std::source_location for a clang whose standard library cannot make it.
    add_compile_options(-include ${CMAKE_CURRENT_LIST_DIR}/SourceLocation.h)
    add_custom_target(fuzz_targets)
    # Each target's name, folder and longest input, for the script.
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz_targets.txt "")
  else()
    message(WARNING "GAME_FUZZ needs clang: no fuzz target is built")
  endif()
endif()
find_program(CLANGXX_PROGRAM clang++)

# A fuzz target of the folder it is called from, whose corpus/ (and words.dict, when there is
# one) sit beside it.
#   game_fuzz_target(NAME SOURCES file... [DEPS lib...] [MAX_LEN bytes])
function(game_fuzz_target name)
  if(NOT GAME_FUZZ_READY)
    return()
  endif()
  cmake_parse_arguments(ARG "" "MAX_LEN" "SOURCES;DEPS" ${ARGN})
  if(NOT ARG_MAX_LEN)
    set(ARG_MAX_LEN 4096)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  add_dependencies(fuzz_targets ${name})
  file(APPEND ${CMAKE_BINARY_DIR}/fuzz_targets.txt "${name} ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_MAX_LEN}\n")
endfunction()

# One test of the test run: fuzzes TARGET for SECONDS under LABEL, after one clang build of
# every target shared by all of them.
#   game_fuzz_test(NAME TARGET target LABEL label SECONDS seconds)
function(game_fuzz_test name)
  if(NOT GAME_TESTS OR GAME_FUZZ OR NOT CLANGXX_PROGRAM)
    return()
  endif()
  cmake_parse_arguments(ARG "" "TARGET;LABEL;SECONDS" "" ${ARGN})
  get_property(built GLOBAL PROPERTY GAME_FUZZ_BUILD_TEST)
  if(NOT built)
    set_property(GLOBAL PROPERTY GAME_FUZZ_BUILD_TEST TRUE)
    add_test(NAME fuzz_build COMMAND ${GAME_FUZZ_SCRIPT} build ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/fuzz)
    set_tests_properties(fuzz_build PROPERTIES LABELS fuzz TIMEOUT 2400 FIXTURES_SETUP fuzz_build)
  endif()
  add_test(NAME ${name}
    COMMAND ${GAME_FUZZ_SCRIPT} test ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR}/fuzz ${ARG_TARGET} ${ARG_SECONDS})
  set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABEL};fuzz" TIMEOUT 600 FIXTURES_REQUIRED fuzz_build)
endfunction()
