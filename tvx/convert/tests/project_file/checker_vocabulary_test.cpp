/*
 * Checks the tables that pair checker attribute names with members of the parameter and result
 * structs, together with the overall verdict and the order of explanations. The tests go through
 * the tables by pointer to member, then look at the struct members directly, so a row that points
 * at the wrong member shows up.
 */
#include "tvx/convert/project_file/checker_vocabulary.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string_view>

namespace tvx {
namespace {

TEST(CheckerVocabulary, EveryThresholdAndResultHasOneAttribute) {
  // Each member once, each name once: a threshold written under its
  // attribute reads back into the same member.
  CPMCheckerParameters parameters;
  std::set<std::string_view> names;
  // Each row stores its own number, so a value tells which row wrote it: row 0 gives 100, row 2
  // gives 102 and row 8 gives 108. Reordering the table therefore breaks the checks below.
  std::int64_t value = 100;
  for (const CheckerParameterAttribute& attribute : checker_parameter_attributes) {
    parameters.*attribute.member = value++;
    EXPECT_TRUE(names.insert(attribute.name).second) << attribute.name;
  }
  EXPECT_EQ(parameters.open_starts, 100);
  EXPECT_EQ(parameters.excess_duration, 102);
  EXPECT_EQ(parameters.maximum_percent_critical, 108);
  // The set merges equal values, so nine entries mean that no two members hold the same number.
  std::set<std::int64_t> values{parameters.open_starts,         parameters.open_finishes,
                                parameters.excess_free_float,   parameters.excess_total_float,
                                parameters.excess_duration,     parameters.minimum_percent_critical,
                                parameters.maximum_percent_critical, parameters.constraints,
                                parameters.excess_lag};
  EXPECT_EQ(values.size(), 9u);
  EXPECT_EQ(checker_parameter_attributes[2].older, "excessdur");

  CPMCheckerResults results;
  for (const CheckerResultAttribute& attribute : checker_result_attributes) {
    // Results start as Failed and are set to Passed one by one; a second row for the same member
    // would find Passed here.
    EXPECT_EQ(results.*attribute.member, CheckResult::Failed);
    results.*attribute.member = CheckResult::Passed;
  }
  EXPECT_EQ(results.percent_critical, CheckResult::Passed);
  EXPECT_EQ(results.open_finishes, CheckResult::Passed);
}

TEST(CheckerVocabulary, VerdictWithoutTheStoredFlag) {
  CPMCheckerResults results;
  EXPECT_FALSE(checker_all_passed(results));
  for (const CheckerResultAttribute& attribute : checker_result_attributes) {
    results.*attribute.member = CheckResult::Passed;
  }
  EXPECT_TRUE(checker_all_passed(results));
  // Explained counts as passing, but a single Failed result turns the verdict false.
  results.excess_lag = CheckResult::Explained;
  EXPECT_TRUE(checker_all_passed(results));
  results.constraints = CheckResult::Failed;
  EXPECT_FALSE(checker_all_passed(results));
}

TEST(CheckerVocabulary, ExplanationsAreWrittenInTheirOwnOrder) {
  // Duplicates collapse in the set, so size 7 proves seven different types; of the order itself,
  // the first and last entries are checked.
  std::set<ExplanationType> seen(checker_file_explanation_order.begin(), checker_file_explanation_order.end());
  EXPECT_EQ(seen.size(), 7u);
  EXPECT_EQ(checker_file_explanation_order.front(), ExplanationType::ExcessiveDuration);
  EXPECT_EQ(checker_file_explanation_order.back(), ExplanationType::OpenFinish);
}

} // namespace
} // namespace tvx
