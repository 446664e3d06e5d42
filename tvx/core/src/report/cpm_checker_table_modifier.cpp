/*
 * Reports the outcome of the project's CPM check as HTML: a table of limits and results, followed
 * by the explanations recorded for individual activities. The limits and results come from the
 * project, while the explanations come from the checker of the report's storepoint. The
 * explanations are therefore printed even if the project has no recorded run, and the table is
 * printed even without a storepoint. Explanations are grouped by kind in a fixed order and sorted
 * by activity ID within each kind.
 */
#include "tvx/core/report/cpm_checker_table_modifier.hpp"

#include "report_table_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/report/html_text.hpp"
#include "tvx/core/report/report_template.hpp"
#include "tvx/core/report/report_template_options.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace tvx {

// Looks at the project before the result: with no recorded run, or one without a real date, the
// answer is Unknown whatever result is passed in. This lets table() pass default results when
// there is no record.
std::string cpm_check_result_text(const Project& project, CheckResult result) {
  const std::optional<CPMCheckerResults>& results = project.checkerResults();
  if (!results || results->date.is_special()) {
    return "Unknown";
  }
  switch (result) {
  case CheckResult::Failed: return "Failed";
  case CheckResult::Passed: return "Passed";
  case CheckResult::Explained: return "Passed with Explanations";
  }
  // Reached only by a value outside the three enumerators.
  return "Unknown";
}

// Appends one titled block per explanation, in the order received. An entry whose activity is no
// longer in the storepoint is skipped, as there is no ID to print for it.
void CPMCheckerTableModifier::print_explanations(
    std::string& output, std::string_view title,
    const std::vector<std::pair<boost::uuids::uuid, Explanation>>& explanations, const Storepoint& storepoint) {
  for (const auto& [uuid, explanation] : explanations) {
    // The look-up logs a missing activity.
    const Activity* activity = storepoint.getActivity(uuid);
    if (activity == nullptr) {
      continue;
    }
    output += fmt::format("<b>{} - {} ({})</b><br>\n", title, escape_html(activity->getId()),
                          explanation.inUse ? "In Use" : "Not in Use");
    // Escape first, then insert the line breaks, so that the br tags survive as markup.
    output += newlines_to_br(escape_html(explanation.text));
    output += "<p>\n";
  }
}

std::string CPMCheckerTableModifier::table(const std::string& optionString, const ReportTemplate& report) {
  const ReportTemplateOptions options(optionString); // read for its log record alone
  const Project& project = report.project();
  const std::optional<CPMCheckerResults>& record = project.checkerResults();
  // A recorded run brings its own parameters, so the limits shown are the ones its results were
  // judged by, even if the project's settings have changed since. Without a record the project's
  // present settings are shown.
  const CPMCheckerParameters& limits = record ? record->parameters : project.checkerParameters();
  // Default results stand in when there is no record; they are never visible, because each result
  // cell then reads Unknown.
  const CPMCheckerResults results = record.value_or(CPMCheckerResults{});

  std::string output(report_table_open);
  output += "<tr><td><b>Parameter</b></td><td><b>Limit</b></td><td><b>Result</b></td></tr>\n";
  output += "<tr><td colspan=\"3\" bgcolor=\"#000000\"></td></tr>\n";
  // Captures the project so that each result passes through the check for a recorded run.
  const auto row = [&](std::string_view parameter, const std::string& limit, CheckResult result) {
    output += fmt::format("<tr><td>{}</td><td>{}</td><td>{}</td></tr>\n", parameter, limit,
                          cpm_check_result_text(project, result));
  };
  row("Open Starts", std::to_string(limits.open_starts), results.open_starts);
  row("Open Finishes", std::to_string(limits.open_finishes), results.open_finishes);
  row("Excessive Free Float", std::to_string(limits.excess_free_float), results.excess_free_float);
  row("Excessive Total Float", std::to_string(limits.excess_total_float), results.excess_total_float);
  row("Excessive Duration", std::to_string(limits.excess_duration), results.excess_duration);
  row("Excessive Lag", std::to_string(limits.excess_lag), results.excess_lag);
  row("Constraints", std::to_string(limits.constraints), results.constraints);
  row("Percent Critical",
      fmt::format("{}-{}%", limits.minimum_percent_critical, limits.maximum_percent_critical),
      results.percent_critical);
  output += "</table><p>\n\n";
  output += "<font size=\"+1\"><b>Explanations</b></font><p>\n\n";

  const Storepoint* storepoint = report.storepoint();
  if (storepoint == nullptr) {
    output += "No explanations found.\n\n";
    return output;
  }
  const CPMChecker::AllExplanations all = storepoint->checker().allExplanations();
  // There is no early return here: with no entries the loop below finds nothing for any kind and
  // adds nothing.
  if (all.empty()) {
    output += "No explanations found.\n\n";
  }
  struct Kind {
    ExplanationType type;
    std::string_view title;
  };
  // The order of this array is the order of the sections in the report.
  static constexpr std::array<Kind, 7> kinds{{
      {ExplanationType::OpenStart, "Open Start"},
      {ExplanationType::OpenFinish, "Open Finish"},
      {ExplanationType::ExcessiveFreeFloat, "Excessive Free Float"},
      {ExplanationType::ExcessiveTotalFloat, "Excessive Total Float"},
      {ExplanationType::ExcessiveDuration, "Excessive Duration"},
      {ExplanationType::ExcessiveLag, "Excessive Lag"},
      {ExplanationType::NonExemptConstraint, "Constraint"},
  }};
  for (const Kind& kind : kinds) {
    std::vector<std::pair<boost::uuids::uuid, Explanation>> ofKind;
    for (const auto& entry : all) {
      if (entry.second.type == kind.type) {
        ofKind.emplace_back(entry.first, entry.second);
      }
    }
    // The collection has no order of its own: by natural ID, missing last.
    const auto idOf = [storepoint](const boost::uuids::uuid& uuid) { return storepoint->findActivity(uuid); };
    // The comparison must stay a strict ordering when activities are missing. If either side is
    // missing, the left goes first only if it exists, so two missing ones compare as equal and a
    // missing one never precedes a found one. The ID fragments may be read only after that test.
    std::stable_sort(ofKind.begin(), ofKind.end(), [&idOf](const auto& a, const auto& b) {
      const Activity* left = idOf(a.first);
      const Activity* right = idOf(b.first);
      if (left == nullptr || right == nullptr) {
        return left != nullptr;
      }
      return id_fragments_less(left->getIdFragments(), right->getIdFragments());
    });
    print_explanations(output, kind.title, ofKind, *storepoint);
  }
  return output;
}

} // namespace tvx
