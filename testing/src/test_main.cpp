// The main function of every test executable. It runs the tests like
// GoogleTest's own main, and in one more case tells CTest what happened:
// CTest runs each test suite in a process of its own and reads only the exit
// code, so when TVX_TEST_SKIP_EXIT_CODE is set and every test the run selected
// was skipped, the run exits with that code and CTest lists the suite as
// skipped rather than passed. A failure always exits as a failure.
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  const int result = RUN_ALL_TESTS();
  const char* const skip_exit_code = std::getenv("TVX_TEST_SKIP_EXIT_CODE");
  const testing::UnitTest& tests = *testing::UnitTest::GetInstance();
  if (result == 0 && skip_exit_code != nullptr && tests.test_to_run_count() > 0 &&
      tests.skipped_test_count() == tests.test_to_run_count()) {
    return std::atoi(skip_exit_code);
  }
  return result;
}
