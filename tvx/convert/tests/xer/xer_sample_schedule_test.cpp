// Every sample XER file imported and scheduled again: the early and late
// dates and total floats of the scheduler against those the file stored.
//
// The file's dates carry working hours, the storepoint counts whole days:
// a file date is taken as the day the import gives it (a start at the end of
// a working day is the next working day, a finish at the start of one the
// previous day), and differences are counted in working days of the
// activity's calendar. Activities in progress are compared with the
// remaining early and late dates of the file; complete activities only by
// their current dates against the actual ones, as their early and late
// dates here describe no remaining work.
//
// Where the two schedulers differ by design, the dates may differ by more:
// "Start On" and "Finish On" constraints, which the file's scheduler does
// not let override relationships; as-late-as-possible activities;
// level-of-effort activities, which become hammocks without successors;
// float measured to a project finish date; and durations and lags of
// fractions of a day, whose rounding adds up along a path and across
// calendars of different working weeks. Activities of the first three
// kinds are counted apart.

#include "tvx/convert/xer/xer_import.hpp"

#include "xer_file_tables.hpp"

#include "tvx/convert/xer/calendar_data_parser.hpp"
#include "tvx/convert/xer/xer_dates.hpp"
#include "tvx/convert/xer/xer_work_hours.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/test_data.hpp"

#include "../schedule_agreement.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace tvx {
namespace {

using testing::FileRow;
using testing::FileTables;

using Agreement = testing::ScheduleAgreement;

// The compared values of one group of activities.
struct Agreements {
  Agreement earlyStart, earlyFinish, lateStart, lateFinish, totalFloat;
};

struct FileAgreement {
  // Activities not complete, without the constraints and types the two
  // schedulers treat differently.
  Agreements comparable;
  // Activities not complete with those constraints or types.
  Agreements apart;
  // Complete activities: current against actual dates.
  Agreement actualStart, actualFinish;
  bool hasRelationships = false;
};

struct CalendarOfFile {
  XerWorkHours hours;
  double hoursPerDay = 8.0;
};

std::optional<DateTime> file_date(const FileRow& row, const char* name, const char* fallback) {
  std::string text = row[name];
  if (text.empty()) {
    text = row[fallback];
  }
  return xer::date_from_str(text);
}

// The working days of the calendar from the file's day to ours, negative
// when ours is earlier.
std::int64_t working_days_between(Calendar& calendar, DateTime file, DateTime ours) {
  return calendar.workingDuration(Period(DateTime(file.date()), DateTime(ours.date()), BaseUnit::Days)).count;
}

// The file's scheduling options on the storepoint: out-of-sequence logic and
// the calendar of relationship lags.
void apply_schedule_options(const FileTables& tables, Storepoint& storepoint) {
  const auto found = tables.find("SCHEDOPTIONS");
  if (found == tables.end() || found->second.empty()) {
    return;
  }
  const FileRow& row = found->second.front();
  SchedulingOptions& options = storepoint.options();
  options.outOfSequenceLogic = row["sched_progress_override"] == "Y" ? OutOfSequenceLogic::ProgressOverride
                                                                       : OutOfSequenceLogic::RetainedLogic;
  const std::map<std::string, LagCalendar> lagCalendars{{"rcal_Predecessor", LagCalendar::Predecessor},
                                                        {"rcal_Successor", LagCalendar::Successor},
                                                        {"rcal_ProjDefault", LagCalendar::Default},
                                                        {"rcal_24Hour", LagCalendar::CalendarDays}};
  const auto lag = lagCalendars.find(row["sched_calendar_on_relationship_lag"]);
  if (lag != lagCalendars.end()) {
    options.lagCalendar = lag->second;
  }
}

bool scheduled_differently(const FileRow& row) {
  const std::string constraint = row["cstr_type"];
  return constraint == "CS_MSO" || constraint == "CS_MEO" || constraint == "CS_ALAP" || row["task_type"] == "TT_LOE";
}

// A sample file's tables and its project, imported and scheduled again with
// the file's options; no project unless it holds one storepoint with
// activities.
struct Rescheduled {
  FileTables tables;
  std::unique_ptr<Project> project;
};

Rescheduled reschedule_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  Rescheduled file{testing::read_tables(bytes.str()), nullptr};
  bytes.seekg(0);
  testing::LogCapture quiet;
  file.project = import_xer(
      bytes, [](const XerProjectList&) -> XerImportChoice { return XerImportOptions{}; },
      [](double, std::string_view) {});
  EXPECT_TRUE(file.project);
  if (!file.project || file.project->storepoints().size() != 1 || !file.tables.contains("TASK")) {
    ADD_FAILURE() << "one storepoint with activities expected";
    file.project.reset();
    return file;
  }
  Storepoint& storepoint = *file.project->storepoints().front();
  apply_schedule_options(file.tables, storepoint);
  schedule_cpm(storepoint, storepoint.getDataDate());
  return file;
}

FileAgreement compare_file(const std::filesystem::path& path) {
  const Rescheduled file = reschedule_file(path);
  if (!file.project) {
    return {};
  }
  const FileTables& tables = file.tables;
  const Storepoint& storepoint = *file.project->storepoints().front();

  std::map<std::string, CalendarOfFile> calendars;
  if (tables.contains("CALENDAR")) {
    for (const FileRow& row : tables.at("CALENDAR")) {
      CalendarOfFile& calendar = calendars[row["clndr_id"]];
      calendar.hours = work_hours_of(parseCalendarData(row["clndr_data"]));
      const double hours = std::atof(row["day_hr_cnt"].c_str());
      calendar.hoursPerDay = hours > 0 ? hours : 8.0;
    }
  }

  FileAgreement agreement;
  agreement.hasRelationships = tables.contains("TASKPRED") && !tables.at("TASKPRED").empty();
  for (const FileRow& row : tables.at("TASK")) {
    const Activity* activity = storepoint.findActivityById(row["task_code"]);
    EXPECT_NE(activity, nullptr) << row["task_code"];
    if (!activity) {
      continue;
    }
    const auto own = calendars.find(row["clndr_id"]);
    const CalendarOfFile* calendar = own == calendars.end() ? nullptr : &own->second;
    const XerWorkHours* hours = calendar ? &calendar->hours : nullptr;
    Calendar& model = *activity->getCalendar();
    const auto start_difference = [&](DateTime file, DateTime ours) {
      return working_days_between(model, xer_start_day(file, hours, &model), ours);
    };
    const auto finish_difference = [&](DateTime file, DateTime ours) {
      const DateTime day = xer_finish_next(file, hours, &model) - boost::gregorian::days(1);
      return working_days_between(model, day, ours);
    };
    const ActivityType type = activity->getType();
    // A start milestone has only a start, a finish milestone only a finish.
    const bool hasStart = type != ActivityType::FinishMilestone;
    const bool hasFinish = type != ActivityType::StartMilestone;

    if (row["status_code"] == "TK_Complete") {
      if (const auto start = xer::date_from_str(row["act_start_date"]); start && hasStart) {
        agreement.actualStart.add(start_difference(*start, activity->currentStart()));
      }
      if (const auto finish = xer::date_from_str(row["act_end_date"]); finish && hasFinish) {
        agreement.actualFinish.add(finish_difference(*finish, activity->currentFinish()));
      }
      continue;
    }
    Agreements& group = scheduled_differently(row) ? agreement.apart : agreement.comparable;
    if (const auto start = file_date(row, "restart_date", "early_start_date"); start && hasStart) {
      group.earlyStart.add(start_difference(*start, activity->earlyStart()));
    }
    if (const auto finish = file_date(row, "reend_date", "early_end_date"); finish && hasFinish) {
      group.earlyFinish.add(finish_difference(*finish, activity->earlyFinish()));
    }
    if (const auto start = file_date(row, "rem_late_start_date", "late_start_date"); start && hasStart) {
      group.lateStart.add(start_difference(*start, activity->lateStart()));
    }
    if (const auto finish = file_date(row, "rem_late_end_date", "late_end_date"); finish && hasFinish) {
      group.lateFinish.add(finish_difference(*finish, activity->lateFinish()));
    }
    if (const std::string total = row["total_float_hr_cnt"]; !total.empty()) {
      const double perDay = calendar ? calendar->hoursPerDay : 8.0;
      const std::int64_t days = std::llround(std::atof(total.c_str()) / perDay);
      group.totalFloat.add(activity->getTotalFloat().count - days);
    }
  }
  return agreement;
}

void report(std::ostream& out, const char* title, const Agreements& a) {
  out << "  " << title << "\n"
      << "    early start   " << a.earlyStart << "\n"
      << "    early finish  " << a.earlyFinish << "\n"
      << "    late start    " << a.lateStart << "\n"
      << "    late finish   " << a.lateFinish << "\n"
      << "    total float   " << a.totalFloat << "\n";
}

void report(const std::string& name, const FileAgreement& a) {
  std::ostringstream out;
  out << "[ AGREEMENT] " << name << "\n";
  report(out, "activities not complete", a.comparable);
  if (a.apart.earlyStart.compared + a.apart.earlyFinish.compared > 0) {
    report(out, "with \"Start On\", \"Finish On\", as-late-as-possible constraints or level of effort", a.apart);
  }
  out << "  complete activities\n"
      << "    actual start  " << a.actualStart << "\n"
      << "    actual finish " << a.actualFinish << "\n";
  std::cout << out.str() << std::flush;
}

TEST(XerSampleSchedule, RescheduledDatesAgreeWithTheFile) {
  TVX_REQUIRE_TEST_DATA();
  const auto files = testing::test_data_files("xer", ".xer");
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    const FileAgreement a = compare_file(path);
    report(name, a);

    // Complete activities keep their actual dates.
    EXPECT_EQ(a.actualStart.exact, a.actualStart.compared);
    EXPECT_EQ(a.actualFinish.exact, a.actualFinish.compared);

    const Agreements& c = a.comparable;
    if (!a.hasRelationships) {
      // Without relationships the early dates follow from the data date,
      // the remaining duration and the calendar alone.
      EXPECT_EQ(c.earlyStart.exact, c.earlyStart.compared);
      EXPECT_EQ(c.earlyFinish.exact, c.earlyFinish.compared);
    }
    // The forward pass differs only by the rounding of parts of a day.
    EXPECT_EQ(c.earlyStart.withinOneDay, c.earlyStart.compared);
    EXPECT_EQ(c.earlyFinish.withinOneDay, c.earlyFinish.compared);
    // The backward pass and the floats also measure to the project's finish
    // date and across calendars of different weeks: most agree to a day.
    EXPECT_GE(c.lateStart.nearShare(), 95.0);
    EXPECT_GE(c.lateFinish.nearShare(), 95.0);
    EXPECT_GE(c.totalFloat.nearShare(), 95.0);
  }
}

// No rescheduled task of a sample file that is still to finish ends before
// it starts, and the started task with no work left ends at its actual
// start, as the file has it (its remaining start and finish are the actual
// start).
TEST(XerSampleSchedule, NoTaskFinishesBeforeItStarts) {
  TVX_REQUIRE_TEST_DATA();
  const auto files = testing::test_data_files("xer", ".xer");
  ASSERT_FALSE(files.empty());
  for (const auto& path : files) {
    SCOPED_TRACE(path.filename().string());
    const Rescheduled file = reschedule_file(path);
    if (!file.project) {
      continue;
    }
    const Storepoint& storepoint = *file.project->storepoints().front();
    for (const auto& activity : storepoint.activities()) {
      if (activity->getType() != ActivityType::Task) {
        continue;
      }
      const auto backward = [](const DatePeriod& period) {
        return !period.begin().is_special() && !period.end().is_special() && period.end() < period.begin();
      };
      EXPECT_FALSE(backward(activity->earlyPeriod())) << activity->getId();
      if (!activity->isFinished()) {
        EXPECT_FALSE(backward(activity->currentPeriod())) << activity->getId();
      }
    }
    if (path.filename() == "percent-complete-8.4.xer") {
      const Activity* done = storepoint.findActivityById("A1030");
      ASSERT_NE(done, nullptr);
      const DateTime start(boost::gregorian::date(2015, 2, 24));
      EXPECT_EQ(done->currentStart(), start);
      EXPECT_EQ(done->currentNext(), start);
      EXPECT_EQ(done->getAtCompletionDuration(), (BaseSpan{0, BaseUnit::Days}));
    }
  }
}

} // namespace
} // namespace tvx
