/*
 * Runs importProjectFile on small file models built in memory and checks the project it fills, its
 * log lines and its progress reports. A test changes the fixture's empty model, imports it once
 * and reads the result back from the target's project and storepoint. GoogleTest builds a new
 * fixture for each test, so no calendar, task or report carries over from one test to the next.
 * The tests run from the progress steps through names, dates and currency to damaged and very
 * large models.
 */
#include "tvx/convert/mpxml_import/project_file_import.hpp"

#include "mpp_model_builders.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/relationship/relationship.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::at_time;
using testing::mpp_add_calendar;
using testing::mpp_add_link;
using testing::mpp_add_task;
using testing::mpp_at;

class MppProjectFileImport : public ::testing::Test {
protected:
  testing::MppImportProject target;
  mpp::project_file file = testing::mpp_model();
  testing::MppProgressLog progress;

  // Answers false for a model without calendars even though the import runs to its end, so tests
  // that add no calendar and look at other things drop the result.
  bool import(MpxmlFormat format) { return importProjectFile(target.project.get(), file, format, progress.callback()); }
  std::vector<std::string> texts() const {
    std::vector<std::string> result;
    for (const auto& report : progress.reports) {
      result.push_back(report.text);
    }
    return result;
  }
};

TEST_F(MppProjectFileImport, EmptyFileReportsTheFixedStepsAndGetsSevenDay) {
  // Two names still give a single "Task Fields" step: the step stands for the whole list, not for
  // one field.
  file.task_field_names = {"Text1", "Text2"};
  testing::LogCapture log;
  EXPECT_FALSE(import(MpxmlFormat::Mpx));
  EXPECT_EQ(texts(), (std::vector<std::string>{"File Information", "Project Defaults", "Currency Information",
                                               "Date/Time Information", "Project Information", "Resource Fields",
                                               "Task Fields", "Resources", "Importing complete"}));
  // Steps of ten: the eight fixed ones, then the last at the whole.
  for (int i = 0; i < 8; ++i) {
    // The fractions run 0.1, 0.2 and so on to 0.8. No report comes at 0.9, so the closing one
    // jumps from 0.8 to 1.0.
    EXPECT_DOUBLE_EQ(progress.reports[static_cast<std::size_t>(i)].fraction, (i + 1) / 10.0);
  }
  EXPECT_DOUBLE_EQ(progress.reports.back().fraction, 1.0);
  ASSERT_EQ(target.storepoint->calendars().size(), 1u);
  EXPECT_EQ(target.storepoint->getDefaultCalendar()->name(), "7 Day");
  EXPECT_TRUE(log.contains(LogLevel::error,
                           "No calendars available during import. Adding seven day so we have something at least."));
}

TEST_F(MppProjectFileImport, StepsPerCalendarAndTwicePerTask) {
  mpp_add_calendar(file, 1, "Standard");
  mpp_add_calendar(file, 2, "Night");
  file.project.calendar_uid = 1;
  mpp_add_task(file, 1, 1, "Summary").summary = true;
  mpp_add_task(file, 2, 2, "Work");
  // The link hangs on the successor and names its predecessor by unique ID: task 3 follows task 2.
  mpp_add_link(mpp_add_task(file, 3, 3, "More"), 2);
  EXPECT_TRUE(import(MpxmlFormat::MsXml));
  EXPECT_EQ(texts(), (std::vector<std::string>{"File Information", "Project Defaults", "Currency Information",
                                               "Date/Time Information", "Project Information", "Resource Fields",
                                               "Task Fields", "Calendars", "Calendars", "Resources", "Tasks", "Tasks",
                                               "Tasks", "Relationships", "Relationships", "Relationships",
                                               "Importing complete"}));
  // Sixteen is eight fixed steps, two calendars and twice three tasks. The "Relationships" steps
  // count tasks, not links: there are three for a single link. The sixteenth report already stands
  // at 1.0, and the loop stops before the closing one, which would come to 17/16.
  for (std::size_t i = 0; i + 1 < progress.reports.size(); ++i) {
    EXPECT_DOUBLE_EQ(progress.reports[i].fraction, static_cast<double>(i + 1) / 16);
  }
  EXPECT_DOUBLE_EQ(progress.reports.back().fraction, 1.0);
  // Three tasks went in; the summary does not become an activity.
  EXPECT_EQ(target.storepoint->activityCount(), 2u);
  EXPECT_EQ(target.storepoint->getRelationships().size(), 1u);
  EXPECT_EQ(target.project->baseUnit(), BaseUnit::Days);
}

TEST_F(MppProjectFileImport, AnEmptyProgressHearsNothing) {
  mpp_add_task(file, 1, 1, "Work");
  // The file has no calendar, so the import answers false; it runs to the end all the same.
  (void)importProjectFile(target.project.get(), file, MpxmlFormat::Mpx, FileProgress{});
  EXPECT_EQ(target.storepoint->activityCount(), 1u);
}

TEST_F(MppProjectFileImport, TitleNamesTheStorepoint) {
  file.project.title = "Bridge";
  file.project.company = "Builders";
  file.project.manager = "Ann";
  file.project.comments = "Phase one";
  file.project.subject = "Works";
  file.project.author = "Bo";
  file.project.keywords = "steel";
  import(MpxmlFormat::Mpx);
  EXPECT_EQ(target.storepoint->getName(), "Bridge");
  EXPECT_EQ(target.project->title(), "Bridge");
  const ProjectProperties& properties = target.project->properties();
  EXPECT_EQ(properties.company, "Builders");
  EXPECT_EQ(properties.manager, "Ann");
  EXPECT_EQ(properties.comments, "Phase one");
  EXPECT_EQ(properties.subject, "Works");
  EXPECT_EQ(properties.author, "Bo");
  EXPECT_EQ(properties.keywords, "steel");
  // This test sets no creation date, and the property must then hold no date rather than some day
  // made up from nothing.
  EXPECT_TRUE(properties.creationDate.is_not_a_date_time());
}

// An empty title must not wipe the name the storepoint had before the import.
TEST_F(MppProjectFileImport, EmptyTitleKeepsTheCallersName) {
  import(MpxmlFormat::Mpx);
  EXPECT_EQ(target.storepoint->getName(), "Imported");
}

struct MppDatesCase {
  const char* name;
  MpxmlFormat format;
  // Seconds, with 0 for a date the file does not have.
  mpp::date start;
  mpp::date status;
  boost::posix_time::ptime expectedStart;
  boost::posix_time::ptime expectedDataDate;
};

class MppProjectFileDates : public MppProjectFileImport, public ::testing::WithParamInterface<MppDatesCase> {};

// Both dates lose their time of day: 1 March 08:00 becomes 1 March 00:00. The data date is the
// status date for XML and the start date for MPX, or for XML without a status date.
TEST_P(MppProjectFileDates, StartAndDataDate) {
  file.project.start_date = GetParam().start;
  file.project.status_date = GetParam().status;
  import(GetParam().format);
  EXPECT_EQ(target.storepoint->getStartDate(), GetParam().expectedStart);
  EXPECT_EQ(target.storepoint->getDataDate(), GetParam().expectedDataDate);
}

// The last two cases expect 3 June 2024 as today, so they hold only while the import's clock
// stands at that day. A start at the end of the year 9999 counts as no start.
INSTANTIATE_TEST_SUITE_P(
    Formats, MppProjectFileDates,
    ::testing::Values(MppDatesCase{"XmlStatusDate", MpxmlFormat::MsXml, mpp_at(2023, 3, 1, 8), mpp_at(2023, 3, 15, 14, 30),
                                   at_time(2023, 3, 1), at_time(2023, 3, 15)},
                      MppDatesCase{"XmlWithoutStatus", MpxmlFormat::MsXml, mpp_at(2023, 3, 1, 8), 0, at_time(2023, 3, 1),
                                   at_time(2023, 3, 1)},
                      MppDatesCase{"MpxIgnoresStatus", MpxmlFormat::Mpx, mpp_at(2023, 3, 1, 8), mpp_at(2023, 3, 15, 14, 30),
                                   at_time(2023, 3, 1), at_time(2023, 3, 1)},
                      MppDatesCase{"NoDatesIsToday", MpxmlFormat::MsXml, 0, 0, at_time(2024, 6, 3), at_time(2024, 6, 3)},
                      MppDatesCase{"DateOutOfRangeIsToday", MpxmlFormat::Mpx, mpp_at(9999, 12, 31, 12), 0,
                                   at_time(2024, 6, 3), at_time(2024, 6, 3)}),
    [](const auto& info) { return info.param.name; });

TEST_F(MppProjectFileImport, XmlCreationDateKeepsItsTimeOfDay) {
  file.project.creation_date = mpp_at(2022, 11, 5, 9, 45);
  file.project.category = "Civil";
  import(MpxmlFormat::MsXml);
  // Unlike the start and data dates, this one is not cut to midnight, and it reaches both the
  // project's properties and the storepoint.
  EXPECT_EQ(target.project->properties().creationDate, at_time(2022, 11, 5, 9, 45));
  EXPECT_EQ(target.storepoint->getCreationTime(), at_time(2022, 11, 5, 9, 45));
  EXPECT_EQ(target.project->properties().category, "Civil");
}

TEST_F(MppProjectFileImport, CurrencyIntoTheFirstLayout) {
  file.currency = mpp::currency_information{"EUR", 3, 1, ".", ","};
  import(MpxmlFormat::Mpx);
  // Calling front() on an empty list is undefined, so the test has to stop here if there is no
  // layout.
  ASSERT_FALSE(target.project->layouts().empty());
  EXPECT_EQ(target.project->layouts().front()->currency(), (CurrencyOptions{"EUR", 3, 1, ".", ","}));
}

// Models from damaged or hostile files: the import goes on and returns what
// it could build.
TEST_F(MppProjectFileImport, HostileModelStillGivesAProject) {
  testing::LogCapture log;
  file.defaults.seconds_per_day.seconds = 2000 * 60; // above a day
  mpp_add_calendar(file, 1, "Standard");
  file.project.calendar_uid = 1;
  mpp::task& first = mpp_add_task(file, 1, 5, "First");
  first.start = mpp_at(9999, 12, 31, 8);
  // Adding anything to this value overflows a signed 64-bit integer.
  first.finish = std::numeric_limits<std::int64_t>::max();
  first.duration = mpp::duration{false, std::numeric_limits<std::int64_t>::max(), false};
  first.remaining_duration = mpp::duration{false, -360000, false};
  mpp::task& second = mpp_add_task(file, 2, 5, "Same row number");
  mpp_add_link(second, 1);
  mpp_add_link(second, 2);      // itself
  mpp_add_link(second, 99);     // missing
  mpp_add_link(first, 2);       // closes a loop
  mpp_add_task(file, 3, 6, "Summary").summary = true;
  mpp_add_link(second, 3, 1, testing::mpp_hours(-5));
  EXPECT_TRUE(import(MpxmlFormat::MsXml));
  EXPECT_EQ(target.storepoint->activityCount(), 2u);
  // Of the five links one stays. Tasks 1 and 2 name each other and only one direction can hold
  // without a loop; the links to itself, to the missing 99 and to the summary are dropped.
  EXPECT_EQ(target.storepoint->getRelationships().size(), 1u);
  EXPECT_TRUE(log.contains(LogLevel::warning, "Could not find mpp predecessor '99'. Skipping relationship."));
  // The '6' is the summary's row number, while the '99' above is a unique ID.
  EXPECT_TRUE(log.contains(LogLevel::warning, "Could not find tarvena predecessor id for '6'. Skipping relationship."));
  EXPECT_EQ(progress.reports.back().text, "Importing complete");
}

TEST_F(MppProjectFileImport, ManyTextValues) {
  file.task_field_names = {"Text1"};
  for (std::int32_t uid = 1; uid <= 100000; ++uid) {
    auto task = mpp::make_counted<mpp::task>();
    task->uid = uid;
    task->id = uid;
    task->duration = testing::mpp_hours(8);
    // Values match the names by position: index 0 here belongs to index 0 of task_field_names,
    // "Text1". All the values differ, so a search through those already made would take about five
    // billion comparisons over the loop.
    task->other_fields = {"Value " + std::to_string(uid)};
    file.tasks.emplace(uid, task);
  }
  import(MpxmlFormat::Mpx);
  const ActivityCode* code = target.storepoint->getActivityCodeByName("Text1");
  ASSERT_NE(code, nullptr);
  EXPECT_EQ(code->values().size(), 100000u);
  EXPECT_EQ(target.storepoint->activityCount(), 100000u);
}

} // namespace
} // namespace tvx
