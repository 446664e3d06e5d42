#include "storepoint_file_test.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/log_capture.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

using StorepointsReader = testing::StorepointFile;

TEST_F(StorepointsReader, IdentityDatesAndOptions) {
  Storepoint& storepoint =
      only("", "5.7",
           "uuid=\"00000000-0000-0000-0000-000000000001\" parent_uuid=\"00000000-0000-0000-0000-000000000002\" "
           "finish=\"20240301T000000\" creation_time=\"20240101T120000\" id_increment=\"+10\" "
           "status_on_master=\"yes\" progress_override=\"true\" ignore_actuals=\"false\" ignore_data_date=\"x\" "
           "contiguous=\"false\" lag_calendar=\"Predecessor\"");
  EXPECT_EQ(storepoint.getName(), "S");
  EXPECT_EQ(storepoint.getStartDate(), ptime(date(2024, 1, 1)));
  EXPECT_EQ(storepoint.getDataDate(), ptime(date(2024, 1, 2)));
  EXPECT_EQ(storepoint.getFinishDate(), ptime(date(2024, 3, 1)));
  EXPECT_EQ(storepoint.getIdIncrement(), 10);
  EXPECT_FALSE(storepoint.getParentUuid().is_nil());
  const SchedulingOptions& options = storepoint.getOptions();
  EXPECT_EQ(options.statusOn, StatusOn::Master);
  EXPECT_EQ(options.outOfSequenceLogic, OutOfSequenceLogic::ProgressOverride);
  EXPECT_TRUE(options.useActuals);
  EXPECT_FALSE(options.useDataDate);
  EXPECT_EQ(options.progressContinuity, ProgressContinuity::Interruptible);
  EXPECT_EQ(options.lagCalendar, LagCalendar::Predecessor);
}

TEST_F(StorepointsReader, OptionsBefore51KeepTheirStartingValues) {
  EXPECT_EQ(only("", "5.0", "status_on_master=\"yes\" contiguous=\"false\"").getOptions(), SchedulingOptions{});
}

TEST_F(StorepointsReader, BadDataDateIsRepairedWithTheStart) {
  testing::LogCapture log;
  project_ = load("<storepoint name=\"S\" start=\"20240101T000000\" data_date=\"soon\"/>");
  EXPECT_EQ(project_->storepoints().at(0)->getDataDate(), ptime(date(2024, 1, 1)));
  EXPECT_TRUE(log.contains(LogLevel::error, "Bad data date, repairing with start date"));
}

TEST_F(StorepointsReader, EmptyStartIsRepairedWithTheDataDate) {
  project_ = load("<storepoint name=\"S\" start=\"not-a-date-time\" data_date=\"20240102T000000\"/>");
  ASSERT_EQ(project_->storepoints().size(), 1u);
  EXPECT_EQ(project_->storepoints()[0]->getStartDate(), ptime(date(2024, 1, 2)));
  EXPECT_EQ(project_->storepoints()[0]->getDataDate(), ptime(date(2024, 1, 2)));
}

TEST_F(StorepointsReader, ADroppedStorepointFailsTheSection) {
  testing::LogCapture log;
  project_ = load("<storepoint name=\"NoStart\" data_date=\"20240101T000000\"/>" + storepoint("", ""));
  EXPECT_EQ(project_->storepoints().size(), 1u);
  EXPECT_TRUE(log.contains(LogLevel::error, "Some sections failed to load"));
  EXPECT_FALSE(log.contains(LogLevel::info, "All sections loaded successfully"));
}

TEST_F(StorepointsReader, EqualCreationTimesAreShiftedApart) {
  const std::string same = "creation_time=\"20240101T120000\"";
  project_ = load(storepoint(same, "") + storepoint(same, "") + storepoint(same, ""));
  ASSERT_EQ(project_->storepoints().size(), 3u);
  const ptime noon(date(2024, 1, 1), boost::posix_time::hours(12));
  EXPECT_EQ(project_->storepoints()[0]->getCreationTime(), noon);
  EXPECT_EQ(project_->storepoints()[1]->getCreationTime(), noon - boost::posix_time::microseconds(1));
  EXPECT_EQ(project_->storepoints()[2]->getCreationTime(), noon - boost::posix_time::microseconds(2));
}

TEST_F(StorepointsReader, CreationTimeInventedAfterTheDataDate) {
  project_ = load(storepoint("", "") + storepoint("", ""));
  for (const auto& storepoint : project_->storepoints()) {
    const auto after = storepoint->getCreationTime() - storepoint->getDataDate();
    EXPECT_GE(after, boost::posix_time::seconds(1));
    EXPECT_LE(after, boost::posix_time::seconds(999));
  }
}

TEST_F(StorepointsReader, OldDatasetsAndOldNames) {
  project_ = load("<dataset name=\"HEAD\" start=\"Mon, 01 Jan 2024 00:00:00\" datadate=\"Tue, 02 Jan 2024 00:00:00\"/>",
                  "0.30");
  ASSERT_EQ(project_->storepoints().size(), 1u);
  EXPECT_EQ(project_->storepoints()[0]->getName(), "Unnamed Storepoint");
  EXPECT_EQ(project_->storepoints()[0]->getDataDate(), ptime(date(2024, 1, 2)));
}

TEST_F(StorepointsReader, DefaultCalendarByName) {
  Storepoint& storepoint =
      only("<calendars><calendar name=\"Five\"/><calendar name=\"Six\" default=\"\"/><calendar name=\"Six\"/>"
           "</calendars>",
           "5.7", "default_calendar=\"Five\"");
  ASSERT_NE(storepoint.getDefaultCalendar(), nullptr);
  EXPECT_EQ(storepoint.getDefaultCalendar()->name(), "Five");
  EXPECT_EQ(storepoint.calendars().size(), 2u);
}

TEST_F(StorepointsReader, ActivityCalendarsByName) {
  Storepoint& storepoint = only("<calendars><calendar name=\"Five\"/></calendars>"
                                "<activities><activity id=\"A\" calendar=\"Five\"/><activity id=\"B\"/>"
                                "</activities>");
  EXPECT_EQ(storepoint.findActivityById("A")->getOwnCalendar(), storepoint.getCalendar("Five"));
  EXPECT_EQ(storepoint.findActivityById("B")->getOwnCalendar(), nullptr);
}

} // namespace
} // namespace tvx
