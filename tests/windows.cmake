# The tests built for Windows (windows/build --tests): the toolkit's, the game's, the
# command line's and the scale's, which need neither X11 nor Wayland. They are not run
# here: tests/windows/ in the Linux build runs each under Wine, from the list of programs
# this writes to windows-tests.txt.
set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

function(zuzaz_windows_test name)
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main)
  set_property(GLOBAL APPEND PROPERTY ZUZAZ_WINDOWS_TESTS $<TARGET_FILE:${name}>)
endfunction()
function(zuzaz_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "LABEL" "LINK")
  add_executable(${name} ${arg_UNPARSED_ARGUMENTS})
  if(NOT arg_LINK)
    set(arg_LINK ${ZUZAZ_TEST_LINK})
  endif()
  if(NOT arg_LINK)
    set(arg_LINK game platform_headless)
  endif()
  target_link_libraries(${name} PRIVATE ${arg_LINK})
  zuzaz_windows_test(${name})
endfunction()
function(gtest_discover_tests)  # nothing runs here
endfunction()

add_subdirectory(platform)
add_subdirectory(game)

add_executable(command_line_test program/command_line_test.cpp)
target_link_libraries(command_line_test PRIVATE command_line)
target_compile_definitions(command_line_test PRIVATE ZUZAZ_EXPECTED_VERSION="${PROJECT_VERSION}")
zuzaz_windows_test(command_line_test)

add_executable(scale_test sdl/scale_test.cpp)
target_link_libraries(scale_test PRIVATE platform_scale)
zuzaz_windows_test(scale_test)

# A screen reader's side of the game's window, which tests/windows/msaa_test.sh drives: the
# client, and the hook library it has Windows load into the game for the game's events.
add_executable(msaa_client windows/msaa_client.cpp)
target_link_libraries(msaa_client PRIVATE oleacc ole32 oleaut32)
add_library(msaa_hook SHARED windows/msaa_hook.cpp)
set_target_properties(msaa_hook PROPERTIES PREFIX "")
target_link_libraries(msaa_hook PRIVATE oleacc ole32 oleaut32 -static)
# UI Automation's core as Windows 10 has it, as far as the game's notifications go.
add_library(uia_stub SHARED windows/uia_stub.cpp)
set_target_properties(uia_stub PROPERTIES PREFIX "" OUTPUT_NAME uiautomationcore)
target_link_libraries(uia_stub PRIVATE oleaut32 -static)

get_property(tests GLOBAL PROPERTY ZUZAZ_WINDOWS_TESTS)
list(JOIN tests "\n" tests)
file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/windows-tests.txt CONTENT "${tests}\n")
