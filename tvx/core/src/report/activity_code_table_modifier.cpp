/*
 * Builds an HTML table listing the activity codes of a report's storepoint, with one row per code
 * value and the number of activities holding it. It first tallies holders by value uuid across the
 * activities, then walks the codes and looks each value up in that tally. Without a storepoint or
 * codes, a single message row takes the place of the listing.
 */
#include "tvx/core/report/activity_code_table_modifier.hpp"

#include "report_table_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/report/html_text.hpp"
#include "tvx/core/report/report_template.hpp"
#include "tvx/core/report/report_template_options.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <fmt/format.h>

#include <unordered_map>

namespace tvx {

std::string ActivityCodeTableModifier::table(const std::string& optionString, const ReportTemplate& report) {
  const ReportTemplateOptions options(optionString); // read for its log record alone
  std::string output(report_table_open);
  output += "<tr><td><b>Code</b></td><td><b>Value</b></td><td><b>Assigned Activities</b></td></tr>\n";
  output += "<tr><td colspan=\"3\" bgcolor=\"#000000\"></td></tr>\n";
  const Storepoint* storepoint = report.storepoint();
  if (storepoint == nullptr || storepoint->activityCodes().empty()) {
    output += "<tr><td colspan=\"3\">No activity codes found for this report.</td></tr>\n";
    output += "</table>\n";
    return output;
  }
  // Every value's holders counted in one pass over the activities.
  std::unordered_map<boost::uuids::uuid, std::size_t, boost::hash<boost::uuids::uuid>> holders;
  for (const auto& activity : storepoint->activities()) {
    for (const auto& [code, value] : storepoint->getAssignedCodes(activity->getUuid())) {
      // The subscript creates a missing entry at zero, so the first holder of a value brings it to
      // 1.
      ++holders[value];
    }
  }
  for (const ActivityCode& code : storepoint->activityCodes()) {
    bool first = true;
    for (const ActivityCodeValue& value : code.values()) {
      output += "<tr>";
      if (first) {
        // The name cell is written with the first value and spans the rows of the rest: a code
        // with three values gets rowspan 3, and its second and third rows hold two cells. A code
        // without values prints no row at all.
        output += fmt::format("<td valign=\"top\" rowspan=\"{}\">{}</td>", code.values().size(),
                              escape_html(code.name()));
        first = false;
      }
      // A value that no activity holds has no entry in the tally and is shown as 0.
      const auto count = holders.find(value.uuid());
      output += fmt::format("<td>{}</td><td>{}</td></tr>\n", escape_html(value.name()),
                            count == holders.end() ? std::size_t{0} : count->second);
    }
  }
  output += "</table>\n";
  return output;
}

} // namespace tvx
