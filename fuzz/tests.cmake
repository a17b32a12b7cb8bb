# Builds the fuzz targets with clang (a project of its own: the main build may use another
# compiler) and runs each as a test, labelled fuzz, for its share of about a minute.
include(ExternalProject)
find_program(ZUZAZ_CLANGXX NAMES clang++-14 clang++ REQUIRED)
ExternalProject_Add(fuzz_targets
  SOURCE_DIR ${CMAKE_SOURCE_DIR}/fuzz
  BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz
  CMAKE_ARGS -DCMAKE_CXX_COMPILER=${ZUZAZ_CLANGXX} -DCMAKE_BUILD_TYPE=RelWithDebInfo
  BUILD_ALWAYS ON  # the game's sources it compiles live outside its folder
  INSTALL_COMMAND "")

include(${CMAKE_SOURCE_DIR}/fuzz/targets.cmake)
list(LENGTH ZUZAZ_FUZZ_TARGETS count)
math(EXPR seconds "60 / ${count}")
math(EXPR timeout "${seconds} + 120")
foreach(target ${ZUZAZ_FUZZ_TARGETS})
  add_test(NAME fuzz_${target} COMMAND ${CMAKE_SOURCE_DIR}/fuzz/run.sh ${CMAKE_BINARY_DIR}/fuzz ${target} ${seconds})
  # Alone, so that a core kept busy does not disturb the tests that measure time.
  set_tests_properties(fuzz_${target} PROPERTIES LABELS fuzz TIMEOUT ${timeout} RUN_SERIAL TRUE)
endforeach()
