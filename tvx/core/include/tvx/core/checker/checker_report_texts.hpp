#pragma once

#include "tvx/core/checker/check_result.hpp"
#include "tvx/core/checker/cpm_checker_results.hpp"
#include "tvx/core/checker/explanation_type.hpp"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

// The words reports use for the schedule checker's last results and its
// explanations.

// The run date of results that never ran.
inline constexpr std::string_view checker_never_run_text = "Never";
// What an empty explanation store shows.
inline constexpr std::string_view checker_no_explanations_text = "No explanations found.";

// "Unknown" when the results never ran (their date is not-a-date-time), else
// "Passed" or "Failed".
std::string_view checker_verdict_text(const CPMCheckerResults& results);

// "Failed", "Passed", "Passed with Explanations" (Explained); "Unknown" for
// any other value.
std::string_view check_result_report_text(CheckResult result);

// One rule of the results table: its name, its limit as the run used it and
// its result.
struct CheckerRuleRow {
  std::string_view rule;
  std::string limit;
  CheckResult result;
};

// The eight rules in report order: "Open Starts", "Open Finishes",
// "Excessive Free Float", "Excessive Total Float", "Excessive Duration",
// "Excessive Lag", "Constraints" with their limits in decimal, then "Percent
// Critical" with the limits as "{minimum}-{maximum}%".
std::vector<CheckerRuleRow> checker_rule_rows(const CPMCheckerResults& results);

// The groups of the explanations list, in report order.
inline constexpr std::array<ExplanationType, 7> checker_report_explanation_order{
    ExplanationType::OpenStart,           ExplanationType::OpenFinish,        ExplanationType::ExcessiveFreeFloat,
    ExplanationType::ExcessiveTotalFloat, ExplanationType::ExcessiveDuration, ExplanationType::ExcessiveLag,
    ExplanationType::NonExemptConstraint,
};

// The heading of a group: "Open Start", "Open Finish", "Excessive Free
// Float", "Excessive Total Float", "Excessive Duration", "Excessive Lag",
// "Constraint"; empty for a type outside 1 to 7.
std::string_view explanation_report_heading(ExplanationType type);

// "In Use" or "Not in Use".
std::string_view explanation_use_text(bool inUse);

} // namespace tvx
