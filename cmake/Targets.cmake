# Every test process runs with these. The software rasteriser draws on the calling thread and the
# driver keeps no shader cache on disk: worker threads of either, still alive at exit, crash the
# leak checker's stop-the-world in some test processes.
set(GAME_TEST_PROPERTIES ENVIRONMENT LP_NUM_THREADS=0 ENVIRONMENT_MODIFICATION MESA_SHADER_CACHE_DISABLE=set:true)

# One static library per building block, over the folders that hold its code.
#   game_library(NAME DIRS dir... [DEPS lib...])
function(game_library name)
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp
      ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.h)
    list(APPEND sources ${found})
  endforeach()
  # A block whose folders hold no code yet has no target; its tests are skipped with it.
  if(NOT sources)
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# One test executable per subsystem, registered with CTest under its label.
#   game_tests(LABEL DIRS dir... DEPS lib...)
function(game_tests label)
  if(NOT GAME_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DIRS;DEPS" ${ARGN})
  set(sources)
  foreach(dir IN LISTS ARG_DIRS)
    file(GLOB found CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/*.cpp)
    list(APPEND sources ${found})
  endforeach()
  if(NOT sources)
    return()
  endif()
  add_executable(${label}_tests ${sources})
  target_link_libraries(${label}_tests PRIVATE ${ARG_DEPS} engine_testing GTest::gmock GTest::gtest)
  gtest_discover_tests(${label}_tests
    DISCOVERY_MODE PRE_TEST
    PROPERTIES LABELS ${label} ${GAME_TEST_PROPERTIES})
endfunction()
