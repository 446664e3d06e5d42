# Registers a GoogleTest executable with CTest as one test a test suite: one
# process runs a whole suite, which costs far less than a process a test case
# (above all under the sanitizers, where starting a process is slow), while
# `ctest -R <suite>` still picks suites by name and `ctest -L <label>` by
# executable. The suites are listed when CTest starts, and listed again only
# when the executable is newer than the list (cmake/TvxTestSuitesList.cmake).
#
# tvx_register_test_suites(<target> [LABELS <label>...] [LAUNCHER <command>...]
#                          [PROPERTIES <name> <value>...])
#   A test is named <short>:<suite>, where <short> is the target's name without
#   "tvx_" and "_tests" (core:ScheduleCpm, render_cairo:TextExtentsCache), and runs
#   `<launcher> <executable> --gtest_filter=<suite>.*` with TZ=UTC in the
#   target's build folder. It is labelled <short> and each of LABELS; the
#   PROPERTIES are added to every test of the target. A suite whose every test
#   was skipped shows as skipped. When the executable cannot list its tests,
#   one test named <short> runs it whole, so that the failure shows in the
#   results.

set(TVX_TEST_SUITES_LIST_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/TvxTestSuitesList.cmake")

# The exit code the test main returns for a run whose every test was skipped
# (testing/src/test_main.cpp reads it from the environment).
set(TVX_TEST_SKIP_EXIT_CODE 77)

function(tvx_register_test_suites target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "LABELS;LAUNCHER;PROPERTIES")
  string(REGEX REPLACE "^tvx_" "" short_name "${target}")
  string(REGEX REPLACE "_tests$" "" short_name "${short_name}")

  # The properties as CMake text, written unchanged into the list of tests.
  set(labels ${short_name} ${arg_LABELS})
  string(CONCAT properties
    "ENVIRONMENT [==[TZ=UTC;TVX_TEST_SKIP_EXIT_CODE=${TVX_TEST_SKIP_EXIT_CODE}]==] "
    "SKIP_RETURN_CODE ${TVX_TEST_SKIP_EXIT_CODE} "
    "LABELS [==[${labels}]==]")
  set(extra_properties ${arg_PROPERTIES})
  while(extra_properties)
    list(POP_FRONT extra_properties name value)
    string(APPEND properties " ${name} [==[${value}]==]")
  endwhile()

  set(file_base "${CMAKE_CURRENT_BINARY_DIR}/${target}_suites")
  string(CONCAT content
    "if(EXISTS [==[$<TARGET_FILE:${target}>]==])\n"
    "  include([==[${TVX_TEST_SUITES_LIST_SCRIPT}]==])\n"
    "  tvx_list_test_suites(\n"
    "    EXECUTABLE [==[$<TARGET_FILE:${target}>]==]\n"
    "    LAUNCHER [==[${arg_LAUNCHER}]==]\n"
    "    NAME [==[${short_name}]==]\n"
    "    WORKING_DIRECTORY [==[${CMAKE_CURRENT_BINARY_DIR}]==]\n"
    "    PROPERTIES [===[${properties}]===]\n"
    "    TESTS_FILE [==[${file_base}_tests.cmake]==]\n"
    "    CONFIGURATION_FILE \"\${CMAKE_CURRENT_LIST_FILE}\")\n"
    "  include([==[${file_base}_tests.cmake]==])\n"
    "else()\n"
    "  add_test(${target}_NOT_BUILT ${target}_NOT_BUILT)\n"
    "endif()\n")
  file(GENERATE OUTPUT "${file_base}_include.cmake" CONTENT "${content}")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES "${file_base}_include.cmake")
endfunction()
