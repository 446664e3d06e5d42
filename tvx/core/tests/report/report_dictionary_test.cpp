/*
 * Checks the list of key and value pairs a report can refer to by name. The entries are built from
 * a project, a layout, a storepoint and a run date; the tests compare the order of the keys on the
 * list itself and then turn it into a map to look at single values. The cases cover the fixture's
 * project, one with a checker run and billed costs, and a storepoint without activities, where
 * totals are zero.
 */
#include "tvx/core/report/report_dictionary.hpp"

#include "../activity_data/activity_data_fixture.hpp"

#include <gtest/gtest.h>

#include <map>

namespace tvx {
namespace {

// A map sorts by key and keeps the first of two equal keys, so order and duplicates have to be
// checked on the list, not here.
std::map<std::string, std::string> report_values(const std::vector<ReportDictionaryEntry>& entries) {
  return std::map<std::string, std::string>(entries.begin(), entries.end());
}

class ReportDictionaryTest : public testing::ActivityDataFixture {
protected:
  // The run date is passed in as a fixed day, which keeps the expected values independent of the
  // clock.
  std::vector<ReportDictionaryEntry> entries() const {
    return report_dictionary_entries(project, layout, *storepoint, boost::gregorian::date(2024, 3, 7));
  }
};

TEST_F(ReportDictionaryTest, TheTwentySixValuesInTheirOrder) {
  project.setTitle("Depot & Yard");
  const std::vector<ReportDictionaryEntry> list = entries();
  std::vector<std::string> keys;
  for (const auto& entry : list) {
    keys.push_back(entry.first);
  }
  const std::vector<std::string> expectedKeys{
      "project_title", "run_date", "data_date", "project_start", "project_finish", "cpm_checker_result",
      "cpm_checker_run_date", "calendar", "base_units", "calendar_days_total", "calendar_days_remaining",
      "work_days_total", "work_days_remaining", "percent_complete", "number_of_activities",
      "activities_in_progress", "activities_completed", "activities_completed_percent", "activities_remaining",
      "crew_days_total", "crew_days_remaining", "budgeted_total", "billed_total", "billed_total_percent",
      "cost_to_complete", "cost_total"};
  EXPECT_EQ(keys, expectedKeys);

  const auto values = report_values(list);
  // Texts are escaped for the HTML they land in.
  EXPECT_EQ(values.at("project_title"), "Depot &amp; Yard");
  EXPECT_EQ(values.at("run_date"), "03/07/24");
  EXPECT_EQ(values.at("data_date"), "03/06/24");
  EXPECT_EQ(values.at("project_start"), "03/04/24");
  // No stored finish: the latest current finish.
  EXPECT_EQ(values.at("project_finish"), "03/15/24");
  // No checker results have been set on the project at this point, so both entries fall back to
  // their words for a missing run.
  EXPECT_EQ(values.at("cpm_checker_result"), "Unknown");
  EXPECT_EQ(values.at("cpm_checker_run_date"), "Never");
  EXPECT_EQ(values.at("base_units"), "Days");
  // Counted as the difference of the dates: 4 to 15 March is 11 days, and from the data date, 6
  // March, 9 remain.
  EXPECT_EQ(values.at("calendar_days_total"), "11");
  EXPECT_EQ(values.at("calendar_days_remaining"), "9");
  EXPECT_EQ(values.at("number_of_activities"), "6");
  EXPECT_EQ(values.at("activities_in_progress"), "1");
  EXPECT_EQ(values.at("activities_completed"), "1");
  // One of six is 16.67 percent, and the fraction is cut off, not rounded.
  EXPECT_EQ(values.at("activities_completed_percent"), "16");
  // Remaining means not completed, so the activity in progress is counted here too: 6 - 1 = 5.
  EXPECT_EQ(values.at("activities_remaining"), "5");
  EXPECT_EQ(values.at("budgeted_total"), "$1,000.00");
  EXPECT_EQ(values.at("crew_days_total"), std::to_string(storepoint->totalCrewDays()));
}

TEST_F(ReportDictionaryTest, CheckerRunAndBilledPercent) {
  CPMCheckerResults results;
  results.date = testing::march(5);
  results.passed = true;
  project.setCheckerResults(results);
  unstarted->setBudgetedCost(testing::dollars(1000));
  // Billed 333.33 of 1,000.00 under the physical percent rule.
  project.setCostToDateCalculation(CostToDateCalculation::PhysicalPercentComplete);
  // 0.33333 of $1,000.00 is $333.33, and the billed share of 33.333 percent appears as 33.
  unstarted->setPhysicalPercentComplete(percent_t{0.33333});
  const auto values = report_values(entries());
  EXPECT_EQ(values.at("cpm_checker_result"), "Passed");
  EXPECT_EQ(values.at("cpm_checker_run_date"), "03/05/24");
  EXPECT_EQ(values.at("billed_total"), "$333.33");
  EXPECT_EQ(values.at("billed_total_percent"), "33");
}

TEST(ReportDictionaryEmpty, AStorepointWithoutActivities) {
  Project project;
  Storepoint* storepoint = project.createStorepoint("Empty", true);
  GanttLayout layout(boost::uuids::uuid{}, "Layout");
  layout.setStorepoint(storepoint);
  // The empty braces make a default date, which is not a date at all; the run date must then come
  // out as empty text.
  const auto values = report_values(report_dictionary_entries(project, layout, *storepoint, {}));
  EXPECT_EQ(values.at("number_of_activities"), "0");
  // With nothing to divide by, the percentages are set to 100, as if all were done, while the
  // counts and days stay zero.
  EXPECT_EQ(values.at("activities_completed_percent"), "100");
  EXPECT_EQ(values.at("activities_remaining"), "0");
  EXPECT_EQ(values.at("percent_complete"), "100");
  EXPECT_EQ(values.at("billed_total_percent"), "100");
  EXPECT_EQ(values.at("calendar_days_total"), "0");
  EXPECT_EQ(values.at("work_days_remaining"), "0");
  EXPECT_EQ(values.at("run_date"), "");
}

} // namespace
} // namespace tvx
