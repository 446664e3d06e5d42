/*
 * Checks that the three check results convert to their texts and back through both readers, and
 * that unknown input in either direction falls back to Failed.
 */
#include "tvx/core/checker/check_result.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(CheckResult, TextsBothWays) {
  struct Case {
    CheckResult result;
    const char* text;
  };
  for (const Case& c : {Case{CheckResult::Failed, "Failed"}, Case{CheckResult::Passed, "Passed"},
                        Case{CheckResult::Explained, "Explained"}}) {
    EXPECT_EQ(check_result_to_string(c.result), c.text);
    EXPECT_EQ(check_result_from_string(c.text), c.result);
    EXPECT_EQ(check_result_from_str(c.text), c.result);
  }
  // Only the exact texts read; any other value writes "Failed".
  for (const char* text : {"passed", "PASSED", "Passed ", "", "Unknown", "Passed with Explanations"}) {
    // Nothing is trimmed or case-folded, and the longer wording used in reports is not accepted as
    // a spelling of Explained.
    EXPECT_EQ(check_result_from_string(text), CheckResult::Failed) << '"' << text << '"';
  }
  EXPECT_EQ(check_result_to_string(static_cast<CheckResult>(3)), "Failed");
  EXPECT_EQ(check_result_to_string(static_cast<CheckResult>(-1)), "Failed");
}

} // namespace
} // namespace tvx
