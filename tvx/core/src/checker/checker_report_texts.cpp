/*
 * Supplies the wording of the checker's report: verdicts, result labels, the table of rules and
 * the headings of explanations. The functions only read their arguments and share no state. The
 * labels are for display and differ in places from the words used for conversion elsewhere:
 * "Passed with Explanations" given to check_result_from_string yields Failed.
 */
#include "tvx/core/checker/checker_report_texts.hpp"

#include <fmt/format.h>

namespace tvx {

std::string_view checker_verdict_text(const CPMCheckerResults& results) {
  // Tested before `passed`, because results without a date have no verdict, whatever the flag
  // holds.
  if (results.date.is_not_a_date_time()) {
    return "Unknown";
  }
  return results.passed ? "Passed" : "Failed";
}

std::string_view check_result_report_text(CheckResult result) {
  switch (result) {
  case CheckResult::Failed:
    return "Failed";
  case CheckResult::Passed:
    return "Passed";
  case CheckResult::Explained:
    return "Passed with Explanations";
  }
  return "Unknown";
}

// Pairs a rule's label and its limit as text with the measured result. Percent Critical has a
// range for its limit, so a minimum of 5 and a maximum of 15 read "5-15%".
std::vector<CheckerRuleRow> checker_rule_rows(const CPMCheckerResults& results) {
  const CPMCheckerParameters& limits = results.parameters;
  return {
      {"Open Starts", fmt::format("{}", limits.open_starts), results.open_starts},
      {"Open Finishes", fmt::format("{}", limits.open_finishes), results.open_finishes},
      {"Excessive Free Float", fmt::format("{}", limits.excess_free_float), results.excess_free_float},
      {"Excessive Total Float", fmt::format("{}", limits.excess_total_float), results.excess_total_float},
      {"Excessive Duration", fmt::format("{}", limits.excess_duration), results.excess_duration},
      {"Excessive Lag", fmt::format("{}", limits.excess_lag), results.excess_lag},
      {"Constraints", fmt::format("{}", limits.constraints), results.constraints},
      {"Percent Critical",
       fmt::format("{}-{}%", limits.minimum_percent_critical, limits.maximum_percent_critical),
       results.percent_critical},
  };
}

std::string_view explanation_report_heading(ExplanationType type) {
  switch (type) {
  case ExplanationType::OpenStart:
    return "Open Start";
  case ExplanationType::OpenFinish:
    return "Open Finish";
  case ExplanationType::ExcessiveDuration:
    return "Excessive Duration";
  case ExplanationType::ExcessiveLag:
    return "Excessive Lag";
  case ExplanationType::ExcessiveTotalFloat:
    return "Excessive Total Float";
  case ExplanationType::ExcessiveFreeFloat:
    return "Excessive Free Float";
  case ExplanationType::NonExemptConstraint:
    return "Constraint";
  case ExplanationType::NoExplanation:
    break;
  }
  // An empty heading stands for NoExplanation and for values outside the enum.
  return {};
}

std::string_view explanation_use_text(bool inUse) { return inUse ? "In Use" : "Not in Use"; }

} // namespace tvx
