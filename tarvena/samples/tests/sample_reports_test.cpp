// The program's report templates over its own sample projects, scheduled as
// the program schedules them: what a planner reads on the first day.

#include "tvx/samples/sample_projects.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/report/report_template.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <filesystem>
#include <string>

namespace tvx::samples {
namespace {

// The table row of the activity: from its ID cell to the row's end.
std::string report_row(const std::string& html, const std::string& id) {
  const std::size_t cell = html.find("<td>" + id + "</td>");
  if (cell == std::string::npos) {
    return {};
  }
  return html.substr(cell, html.find("</tr>", cell) - cell);
}

// A finished activity holds its early dates at the data date once
// scheduled; the summary lists it with the dates the work was done, as the
// chart's Start and Finish columns do, never an early finish before its
// early start.
TEST(SampleReports, TheScheduleSummaryListsFinishedWorkAtItsActualDates) {
  const std::unique_ptr<Project> project = office_fit_out_project();
  Storepoint& update = *project->currentStorepoint();
  {
    tvx::testing::LogCapture quiet;
    schedule_cpm(update, update.getDataDate());
  }
  Layout& layout = *project->layouts().front();
  const ReportTemplate report(std::filesystem::path(TVX_RESOURCES_DIR) / "reports", "schedule_summary.tpl", *project,
                              layout);
  const std::string html = report.expand();
  std::size_t finished = 0;
  for (const auto& activity : update.activities()) {
    if (activity->actualStart().is_special() || activity->actualNext().is_special()) {
      continue;
    }
    ++finished;
    const std::string row = report_row(html, activity->getId());
    SCOPED_TRACE(row);
    const auto start = activity->actualStart().date();
    const std::string actual_start = fmt::format("{:02}/{:02}/{:02}", static_cast<int>(start.month()),
                                                 static_cast<int>(start.day()), start.year() % 100);
    EXPECT_NE(row.find("<td>" + actual_start + "A</td>"), std::string::npos) << activity->getId();
  }
  EXPECT_GE(finished, 5u);
}

} // namespace
} // namespace tvx::samples
