// The MPX import end to end: a small file becomes a project; a damaged one
// is logged and its error reaches the caller.

#include "tvx/convert/mpxml/mpxml_import.hpp"

#include "tvx/convert/file_format/file_user_error.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace tvx {
namespace {

constexpr const char* mpx_import_small_file =
    "MPX,Writer,4.0,ANSI\n"
    "10,$,1,2,\",\",.\n"
    "11,2,0,1,8.00,40.00,$0.00/h,$0.00/h,1,1\n"
    "12,1,1,480,/,:,,,9\n"
    "20,Standard,0,1,1,1,1,1,0\n"
    "30,Bridge \xE9tude,ACME,,Standard,Mon 06/01/03\n"
    "60,ID,Unique ID,Name,Duration,Predecessors\n"
    "70,1,1,Design,5d\n"
    "70,2,2,Build,10d,\"1FS+2d\"\n"
    "70,3,3,Test,3d,\"2SS-1d\"\n";

TEST(MpxImportTest, ASmallFileBecomesAProject) {
  std::istringstream in(mpx_import_small_file);
  std::vector<std::string> steps;
  std::vector<double> fractions;
  const auto project = import_mpx(in, "Imported", [&](double fraction, std::string_view text) {
    steps.push_back(std::string(text));
    fractions.push_back(fraction);
  });
  ASSERT_NE(project, nullptr);
  EXPECT_EQ(project->title(), "Bridge \xC3\xA9tude");
  EXPECT_EQ(project->properties().company, "ACME");
  const Storepoint* storepoint = project->currentStorepoint();
  ASSERT_NE(storepoint, nullptr);
  std::vector<const Activity*> activities;
  storepoint->getActivities(activities);
  EXPECT_EQ(activities.size(), 3u);
  const auto relationships = storepoint->getRelationships();
  ASSERT_EQ(relationships.size(), 2u);
  ASSERT_FALSE(steps.empty());
  EXPECT_EQ(steps.front(), "File Information");
  EXPECT_EQ(steps.back(), "Importing complete");
  // Steps of 8 + 1 calendar + 2 x 3 tasks, each reported, then the end.
  ASSERT_EQ(fractions.size(), 8u + 1 + 2 * 3 + 1);
  EXPECT_DOUBLE_EQ(fractions.front(), 1.0 / 15);
  EXPECT_DOUBLE_EQ(fractions.back(), 1.0);
}

TEST(MpxImportTest, ADamagedFileIsLoggedAndThrown) {
  testing::LogCapture log;
  std::istringstream in(std::string(mpx_import_small_file) + "70,4,4,Broken,2x\n");
  bool reported = false;
  try {
    (void)import_mpx(in, "Imported", [&](double, std::string_view) { reported = true; });
    ADD_FAILURE() << "imported";
  } catch (const file_user_error& error) {
    const std::string reason = error.what();
    ASSERT_TRUE(reason.starts_with("Could not import. File format error: ")) << reason;
    EXPECT_NE(reason.find("line 11"), std::string::npos) << reason;
    EXPECT_TRUE(log.contains(LogLevel::error,
                             "MPX Import Error: " + reason.substr(std::string_view("Could not import. File format error: ").size())));
  }
  EXPECT_FALSE(reported);
}

// Tasks, values and links the file holds but the import cannot take are
// named in the log, and the import's summary counts them; a task whose ID
// another activity has comes in under the next free ID, saying so.
TEST(MpxImportTest, WhatIsLeftOutOrRenamedIsNamedAndCounted) {
  testing::LogCapture log;
  std::istringstream in(std::string(mpx_import_small_file) +
                        "70,4,3,Again,2d\n"            // the unique ID of Test
                        "70,3,5,Twin,2d,\"4FS\"\n"    // the ID of Test, a link to no task
                        "70,6,6,Negative,-1d\n");     // a negative duration
  const auto project = import_mpx(in, "Imported", FileProgress{});
  ASSERT_NE(project, nullptr);
  const Storepoint& storepoint = *project->currentStorepoint();
  EXPECT_EQ(storepoint.activityCount(), 5u);
  ASSERT_NE(storepoint.findActivityById("4"), nullptr);
  EXPECT_EQ(storepoint.findActivityById("4")->getDescription(), "Twin");
  EXPECT_TRUE(log.contains(LogLevel::warning, "Task 'Twin' (unique ID 5) has the ID 3 of an activity before it; it "
                                               "is imported as 4"));
  EXPECT_TRUE(log.contains(LogLevel::warning,
                           "MPX import: 5 activities and 2 relationships from 6 tasks; left out: 1 task with a unique "
                           "ID taken, 1 value out of range, 1 link to a task not imported; 1 imported under another ID"));
}

// Elapsed durations and lags count calendar days (24 hours, 7-day weeks,
// 30-day months), not the file's working day: a task of one elapsed week
// takes 7 days of the elapsed-duration calendar.
TEST(MpxImportTest, ElapsedDurationsAndLagsCountCalendarDays) {
  std::istringstream in(std::string(mpx_import_small_file) +
                        "70,4,4,Cure,3ed,\"3FS+2ed\"\n"
                        "70,5,5,Settle,1ew\n"
                        "70,6,6,Season,1emo\n"
                        "70,7,7,Watch,36eh\n");
  const auto project = import_mpx(in, "Imported", FileProgress{});
  ASSERT_NE(project, nullptr);
  const Storepoint& storepoint = *project->currentStorepoint();
  struct Case {
    const char* id;
    std::int32_t days;
  };
  // 36 elapsed hours are a day and a half: whole days, truncated.
  for (const Case& c : {Case{"4", 3}, Case{"5", 7}, Case{"6", 30}, Case{"7", 1}}) {
    SCOPED_TRACE(c.id);
    const Activity* activity = storepoint.findActivityById(c.id);
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->getOriginalDuration().count, c.days);
    ASSERT_NE(activity->getCalendar(), nullptr);
    EXPECT_EQ(activity->getCalendar()->name(), "7 Day (Elapsed Duration Tasks)");
  }
  const Activity* test = storepoint.findActivityById("3");
  ASSERT_NE(test, nullptr);
  ASSERT_EQ(test->successorLinks().size(), 1u);
  EXPECT_EQ(test->successorLinks().front().lag.count, 2);
}

} // namespace
} // namespace tvx
