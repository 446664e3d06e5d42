// Every sample Microsoft Project XML file imported and scheduled again: the
// early and late dates and total slack of the scheduler against those the
// file stored, at day granularity.
//
// The file's dates carry times of day, the storepoint counts whole days: a
// file date is taken as its day, and differences are counted in working
// days of the activity's calendar. Complete tasks and summary tasks (which
// become codes, not activities) are not compared. Where the two schedulers
// differ by design the dates may differ by more: manually scheduled tasks,
// whose stored dates follow no logic, and durations and lags of fractions
// of a day, which the import cuts to whole days.

#include "tvx/convert/mpxml/mpxml_import.hpp"

#include "tvx/convert/mpp/project_file.hpp"
#include "tvx/convert/msxml/msxml_reader.hpp"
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
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>
#include <string>

namespace tvx {
namespace {

using MsxmlAgreement = testing::ScheduleAgreement;

struct MsxmlFileAgreement {
  MsxmlAgreement earlyStart, earlyFinish, lateStart, lateFinish, totalSlack;
};

// The file's date-time as the day it falls on.
DateTime msxml_file_day(mpp::date value) {
  const std::int64_t days = value / 86400;
  return DateTime(boost::gregorian::date(1970, 1, 1) + boost::gregorian::days(static_cast<long>(days)));
}

std::int64_t msxml_working_days_between(Calendar& calendar, DateTime file, DateTime ours) {
  return calendar.workingDuration(Period(DateTime(file.date()), DateTime(ours.date()), BaseUnit::Days)).count;
}

MsxmlFileAgreement msxml_compare_file(const std::filesystem::path& path) {
  testing::LogCapture quiet;
  mpp::project_file file;
  {
    std::ifstream in(path, std::ios::binary);
    mpp::read_msxml(in, file);
  }
  std::ifstream in(path, std::ios::binary);
  const auto project = import_msxml(in, "Imported", {});
  MsxmlFileAgreement agreement;
  if (!project || !project->currentStorepoint()) {
    ADD_FAILURE() << "no project";
    return agreement;
  }
  Storepoint& storepoint = *project->currentStorepoint();
  schedule_cpm(storepoint, storepoint.getDataDate());
  const double hoursPerDay = static_cast<double>(mpp::minutes_per_day(file)) / 60.0;
  for (const auto& [uid, task] : file.tasks) {
    if (task->summary || task->percent_complete >= 100) {
      continue;
    }
    const Activity* activity = storepoint.findActivityById(std::to_string(task->id));
    if (!activity) {
      continue;
    }
    Calendar& calendar = *activity->getCalendar();
    const auto difference = [&](mpp::date stored, DateTime ours) {
      return msxml_working_days_between(calendar, msxml_file_day(stored), ours);
    };
    if (task->early_start != 0) {
      agreement.earlyStart.add(difference(task->early_start, activity->earlyStart()));
    }
    if (task->early_finish != 0) {
      agreement.earlyFinish.add(difference(task->early_finish, activity->earlyFinish()));
    }
    if (task->late_start != 0) {
      agreement.lateStart.add(difference(task->late_start, activity->lateStart()));
    }
    if (task->late_finish != 0) {
      agreement.lateFinish.add(difference(task->late_finish, activity->lateFinish()));
    }
    // Slack in tenths of a minute.
    const double days = static_cast<double>(task->total_slack.seconds) / 600.0 / (hoursPerDay > 0 ? hoursPerDay : 8.0);
    agreement.totalSlack.add(activity->getTotalFloat().count - std::llround(days));
  }
  return agreement;
}

TEST(MsxmlSampleSchedule, RescheduledDatesAgainstTheFile) {
  TVX_REQUIRE_TEST_DATA();
  const auto files = testing::test_data_files("mspdi", ".xml");
  ASSERT_FALSE(files.empty());
  MsxmlFileAgreement all;
  for (const auto& path : files) {
    const std::string name = path.filename().string();
    SCOPED_TRACE(name);
    const MsxmlFileAgreement a = msxml_compare_file(path);
    std::ostringstream out;
    out << "[ AGREEMENT] " << name << "\n"
        << "    early start   " << a.earlyStart << "\n"
        << "    early finish  " << a.earlyFinish << "\n"
        << "    late start    " << a.lateStart << "\n"
        << "    late finish   " << a.lateFinish << "\n"
        << "    total slack   " << a.totalSlack << "\n";
    std::cout << out.str() << std::flush;
    for (auto [total, one] : {std::pair{&all.earlyStart, &a.earlyStart}, std::pair{&all.earlyFinish, &a.earlyFinish},
                              std::pair{&all.lateStart, &a.lateStart}, std::pair{&all.lateFinish, &a.lateFinish},
                              std::pair{&all.totalSlack, &a.totalSlack}}) {
      total->compared += one->compared;
      total->exact += one->exact;
      total->withinOneDay += one->withinOneDay;
    }
  }
  std::cout << "[ AGREEMENT] all samples\n"
            << "    early start   " << all.earlyStart << "\n"
            << "    early finish  " << all.earlyFinish << "\n"
            << "    late start    " << all.lateStart << "\n"
            << "    late finish   " << all.lateFinish << "\n"
            << "    total slack   " << all.totalSlack << "\n";
  EXPECT_GT(all.earlyStart.compared, 0u);
}

} // namespace
} // namespace tvx
