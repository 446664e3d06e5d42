// Every sample MPX file read into the file model and imported as a project.

#include "tvx/convert/mpxml/mpxml_import.hpp"

#include "tvx/convert/mpp/format_error.hpp"
#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/mpx/mpx_reader.hpp"
#include "tvx/convert/mpxml_import/mpp_import_values.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/test_data.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace tvx {
namespace {

// The expected counts of one sample, compared with the model as read and not with the imported
// project.
struct MpxSampleCounts {
  std::size_t tasks;
  std::size_t links;
  std::size_t calendars;
};

// A link is held twice in the model, as a predecessor of one task and as a successor of the other.
// Counting only the predecessors counts it once.
std::size_t mpx_sample_links(const mpp::project_file& file) {
  std::size_t links = 0;
  for (const auto& [uid, task] : file.tasks) {
    links += task->predecessors.size();
  }
  return links;
}

TEST(MpxSampleTest, EverySampleReadsAndImportsWithItsCounts) {
  TVX_REQUIRE_TEST_DATA();
  // Counted in the files: task records, entries of the dependency lists,
  // base calendars of distinct names.
  const std::map<std::string, MpxSampleCounts> expected{
      {"calendar-calendars-project98.mpx", {1, 0, 3}},
      {"calendarExceptions.mpx", {2, 0, 2}},
      {"caltest98.mpx", {2, 0, 2}},
      {"empty.mpx", {1, 0, 1}},
      {"headertest.mpx", {1, 0, 1}},
      {"mpxpriority.mpx", {11, 0, 1}},
      {"mpxrecurring.mpx", {28, 0, 1}},
      {"resource-misc-project98.mpx", {1, 0, 1}},
      {"sample.de.mpx", {20, 6, 2}},
      {"sample.mpx", {20, 7, 2}},
      {"sample1.mpx", {4, 2, 1}},
      {"task-costs-project98.mpx", {11, 0, 1}},
      {"task-durations-project98.mpx", {91, 0, 1}},
      {"task-finishes-project98.mpx", {11, 0, 1}},
      {"task-flags-project98.mpx", {21, 0, 1}},
      {"task-links-project98.mpx", {17, 8, 1}},
      {"task-numbers-project98.mpx", {21, 0, 1}},
      {"task-starts-project98.mpx", {11, 0, 1}},
      {"task-text-project98.mpx", {31, 0, 1}},
  };
  testing::LogCapture log;
  // The loop follows the samples that are found, not the table, so an entry of the table without a
  // sample goes unnoticed.
  for (const auto& path : testing::test_data_files("mpx", ".mpx")) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    // Binary mode hands the reader the bytes as they are, with no change to line ends on platforms
    // that translate them.
    std::ifstream in(path, std::ios::binary);
    mpp::project_file file;
    try {
      mpp::read_mpx(in, file);
    } catch (const std::exception& error) {
      ADD_FAILURE() << error.what();
      // ADD_FAILURE does not leave the loop body. Without the continue, the counts of a half-read
      // model would be compared too.
      continue;
    }
    std::cout << name << ": " << file.tasks.size() << " tasks, " << mpx_sample_links(file) << " links, "
              << file.calendars.size() << " calendars\n";
    const auto found = expected.find(name);
    // A sample that is not in the table fails here, but as an EXPECT it lets the import below run.
    // The test of the iterator after it keeps the end from being dereferenced.
    EXPECT_NE(found, expected.end()) << "a sample without its counts";
    if (found != expected.end()) {
      EXPECT_EQ(file.tasks.size(), found->second.tasks);
      EXPECT_EQ(mpx_sample_links(file), found->second.links);
      EXPECT_EQ(file.calendars.size(), found->second.calendars);
    }
    // The first stream has already been read, so the import gets a fresh one that starts at the
    // beginning.
    std::ifstream again(path, std::ios::binary);
    const auto project = import_mpx(again, "Imported", {});
    // An ASSERT returns from the whole test, so a failed import also skips the samples that
    // follow.
    ASSERT_NE(project, nullptr);
    const Storepoint* storepoint = project->currentStorepoint();
    ASSERT_NE(storepoint, nullptr);
    std::vector<const Activity*> activities;
    storepoint->getActivities(activities);
    std::cout << "  imported: " << activities.size() << " activities, " << storepoint->getRelationships().size()
              << " relationships, " << storepoint->calendars().size() << " calendars\n";
    // Links must neither be lost nor doubled by the import: the 7 links of sample.mpx give 7
    // relationships. The number of activities is printed but not compared.
    EXPECT_EQ(storepoint->getRelationships().size(), mpx_sample_links(file));
  }
}

// What the samples hold comes through the import: each task's duration in
// whole days (no sample declares a Remaining Duration column, so none may
// lose its duration to a remaining duration of 0), a remaining duration of
// all of it before the actual start, and the project calendar record 30
// names.
TEST(MpxSampleTest, DurationsAndTheProjectCalendarComeThrough) {
  TVX_REQUIRE_TEST_DATA();
  testing::LogCapture log;
  std::size_t durations = 0;
  for (const auto& path : testing::test_data_files("mpx", ".mpx")) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    std::ifstream in(path, std::ios::binary);
    mpp::project_file file;
    mpp::read_mpx(in, file);
    // Reading to the end can leave the stream in a failed state, and seekg does nothing while that
    // is set. The flags have to be cleared first, or the import would get no data.
    in.clear();
    in.seekg(0);
    const auto project = import_mpx(in, "Imported", FileProgress{});
    const Storepoint& storepoint = *project->currentStorepoint();
    const auto projectCalendar = mpp::find_calendar_by_uid(file, file.project.calendar_uid);
    ASSERT_TRUE(projectCalendar);
    // The two models number their calendars separately, so the names are compared.
    EXPECT_EQ(storepoint.getDefaultCalendar()->name(), projectCalendar->name);
    // The import keeps a task's unique ID in a user-defined field, found here by its name. It is
    // the only way back from an activity to the task it came from.
    const UserDefinedField* uniqueId = nullptr;
    for (const auto& [uuid, field] : storepoint.userDefinedFields()) {
      if (field.name() == "Unique ID (Imported)") {
        uniqueId = &field;
      }
    }
    ASSERT_NE(uniqueId, nullptr);
    std::vector<const Activity*> activities;
    storepoint.getActivities(activities);
    for (const Activity* activity : activities) {
      const auto value = activity->getUserDefinedValue(uniqueId->uuid());
      ASSERT_TRUE(value);
      // The value is a number held as a double. std::get throws if it has another type, and at()
      // throws if no task has that key, so a wrong ID ends the test.
      const mpp::task& task = *file.tasks.at(static_cast<std::int32_t>(std::get<double>(*value)));
      SCOPED_TRACE(task.name);
      BaseSpan days = convertDuration(task.duration, file);
      // The conversion counts whole days. When a one-hour task comes out as 0, the import is
      // expected to give it 1; a task of 0 seconds stays at 0.
      if (days.count == 0 && task.duration.seconds > 0) {
        days.count = 1; // a task shorter than a day takes one
      }
      // Activity types without a duration are left out of the comparison.
      if (!is_zero_duration_type(activity->getType())) {
        EXPECT_EQ(activity->getOriginalDuration(), days);
        durations += days.count > 0 ? 1 : 0;
      }
      // An actual start of 0 means that the task has not started, so all of its work remains.
      if (task.actual_start == 0) {
        EXPECT_EQ(activity->getRemainingDuration(), activity->getOriginalDuration());
      }
    }
  }
  // Guards against a run that passes because nothing was compared. The table above lists 305 tasks
  // in all, and more than 250 activities must have a duration above 0.
  EXPECT_GT(durations, 250u);
}

} // namespace
} // namespace tvx
