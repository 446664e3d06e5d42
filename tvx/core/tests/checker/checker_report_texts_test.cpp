/*
 * Checks the wording that a report shows for the schedule checker: the overall verdict, one row
 * per rule with its limit and result, and the headings for explanations. The tests fill a plain
 * CPMCheckerResults by hand and pass it to the text functions, so no checker runs here. The first
 * test ties these texts to a new project, whose missing results must read as never run.
 */
#include "tvx/core/checker/checker_report_texts.hpp"

#include "tvx/core/project/project.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

TEST(CheckerReportTexts, ANewProjectHasDefaultThresholdsAndNoResults) {
  const Project project;
  EXPECT_EQ(project.checkerParameters(), CPMCheckerParameters{});
  EXPECT_FALSE(project.checkerResults().has_value());
  // Missing results are replaced by default ones, which carry no run date, so the verdict needs no
  // separate case for them.
  const CPMCheckerResults never = project.checkerResults().value_or(CPMCheckerResults{});
  EXPECT_EQ(checker_verdict_text(never), "Unknown");
  EXPECT_EQ(checker_never_run_text, "Never");
  EXPECT_EQ(project.resourceStatusing(), ResourceStatusing::AtCompletion);
}

TEST(CheckerReportTexts, Verdict) {
  CPMCheckerResults results;
  results.passed = true;
  EXPECT_EQ(checker_verdict_text(results), "Unknown"); // never run, whatever the flag
  // The date marks a run as having happened; only from here on does the passed flag decide the
  // verdict.
  results.date = boost::posix_time::ptime(boost::gregorian::date(2024, 2, 1));
  EXPECT_EQ(checker_verdict_text(results), "Passed");
  results.passed = false;
  EXPECT_EQ(checker_verdict_text(results), "Failed");
}

TEST(CheckerReportTexts, ResultsAndRules) {
  EXPECT_EQ(check_result_report_text(CheckResult::Failed), "Failed");
  EXPECT_EQ(check_result_report_text(CheckResult::Passed), "Passed");
  EXPECT_EQ(check_result_report_text(CheckResult::Explained), "Passed with Explanations");
  // Unlike check_result_to_string, which writes "Failed" for a value outside the enumeration, the
  // report text says "Unknown".
  EXPECT_EQ(check_result_report_text(static_cast<CheckResult>(5)), "Unknown");

  CPMCheckerResults results;
  // Only four limits and two results are set. The other rows show the defaults: limits of 1 or 45,
  // and Failed as the result. The two percent limits share one row, as "5-30%".
  results.parameters.open_starts = 2;
  results.parameters.excess_lag = 20;
  results.parameters.minimum_percent_critical = 5;
  results.parameters.maximum_percent_critical = 30;
  results.excess_free_float = CheckResult::Explained;
  results.percent_critical = CheckResult::Passed;
  std::vector<std::string> lines;
  for (const CheckerRuleRow& row : checker_rule_rows(results)) {
    lines.push_back(std::string(row.rule) + " | " + row.limit + " | " +
                    std::string(check_result_report_text(row.result)));
  }
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "Open Starts | 2 | Failed",
                       "Open Finishes | 1 | Failed",
                       "Excessive Free Float | 45 | Passed with Explanations",
                       "Excessive Total Float | 45 | Failed",
                       "Excessive Duration | 45 | Failed",
                       "Excessive Lag | 20 | Failed",
                       "Constraints | 1 | Failed",
                       "Percent Critical | 5-30% | Passed",
                   }));
}

TEST(CheckerReportTexts, ExplanationGroups) {
  std::vector<std::string> headings;
  // The report order differs from the numeric order of the types: both float groups come before
  // duration and lag.
  for (const ExplanationType type : checker_report_explanation_order) {
    headings.emplace_back(explanation_report_heading(type));
  }
  EXPECT_EQ(headings, (std::vector<std::string>{"Open Start", "Open Finish", "Excessive Free Float",
                                                "Excessive Total Float", "Excessive Duration", "Excessive Lag",
                                                "Constraint"}));
  EXPECT_EQ(explanation_report_heading(ExplanationType::NoExplanation), "");
  EXPECT_EQ(explanation_use_text(true), "In Use");
  EXPECT_EQ(explanation_use_text(false), "Not in Use");
  EXPECT_EQ(checker_no_explanations_text, "No explanations found.");
}

} // namespace
} // namespace tvx
