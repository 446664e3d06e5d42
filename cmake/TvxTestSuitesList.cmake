# Run by CTest when it starts (see cmake/TvxTestSuites.cmake): writes the tests
# of one GoogleTest executable, one a test suite, unless the list written
# before is newer than the executable, its configuration and this script.
cmake_policy(VERSION 3.25)

# tvx_list_test_suites(EXECUTABLE <path> LAUNCHER <command> NAME <short name>
#                      WORKING_DIRECTORY <folder> PROPERTIES <CMake text>
#                      TESTS_FILE <path> CONFIGURATION_FILE <path>)
# A list that failed is written again at the next start.
function(tvx_list_test_suites)
  cmake_parse_arguments(PARSE_ARGV 0 arg ""
    "EXECUTABLE;LAUNCHER;NAME;WORKING_DIRECTORY;PROPERTIES;TESTS_FILE;CONFIGURATION_FILE" "")
  set(failure_mark "${arg_TESTS_FILE}.failed")
  if(EXISTS "${arg_TESTS_FILE}" AND NOT EXISTS "${failure_mark}"
     AND "${arg_TESTS_FILE}" IS_NEWER_THAN "${arg_EXECUTABLE}"
     AND "${arg_TESTS_FILE}" IS_NEWER_THAN "${arg_CONFIGURATION_FILE}"
     AND "${arg_TESTS_FILE}" IS_NEWER_THAN "${CMAKE_CURRENT_FUNCTION_LIST_FILE}")
    return()
  endif()

  # A sanitized executable starts slowly; the timeout only stops a hang.
  execute_process(COMMAND ${arg_LAUNCHER} "${arg_EXECUTABLE}" --gtest_list_tests
    WORKING_DIRECTORY "${arg_WORKING_DIRECTORY}"
    TIMEOUT 120
    RESULT_VARIABLE result
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE listing_errors)

  set(command "")
  foreach(word IN LISTS arg_LAUNCHER ITEMS "${arg_EXECUTABLE}")
    string(APPEND command " [==[${word}]==]")
  endforeach()
  set(tests "")
  if(NOT result EQUAL 0)
    # The executable could not list its tests: one test runs it whole, so
    # the failure shows in the results.
    message(WARNING "${arg_EXECUTABLE} could not list its tests (${result}):\n${listing_errors}")
    list(APPEND tests "${arg_NAME}" "")
    file(TOUCH "${failure_mark}")
  else()
    file(REMOVE "${failure_mark}")
    # Suites start in the first column ("Suite.", "Instance/Suite.",
    # "Suite/0.  # TypeParam = int"); their test cases are indented.
    string(REPLACE ";" "\\;" listing "${listing}")
    string(REPLACE "\n" ";" lines "${listing}")
    foreach(line IN LISTS lines)
      if(line MATCHES "^([A-Za-z0-9_/]+)\\.")
        list(APPEND tests "${arg_NAME}:${CMAKE_MATCH_1}" "--gtest_filter=${CMAKE_MATCH_1}.*")
      endif()
    endforeach()
  endif()

  set(content "")
  while(tests)
    list(POP_FRONT tests name filter)
    string(APPEND content
      "add_test([==[${name}]==]${command} ${filter})\n"
      "set_tests_properties([==[${name}]==] PROPERTIES\n"
      "  WORKING_DIRECTORY [==[${arg_WORKING_DIRECTORY}]==] ${arg_PROPERTIES})\n")
  endwhile()
  file(WRITE "${arg_TESTS_FILE}" "${content}")
endfunction()
