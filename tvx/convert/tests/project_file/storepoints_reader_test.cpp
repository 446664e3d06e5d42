/*
 * Loads project files built from short XML strings and checks the storepoints that come out: their
 * dates, options, calendars and creation times. The cases cover well-formed attributes, the repair
 * of bad dates, older file versions and the shifting apart of equal creation times. Most build
 * their XML with the fixture's storepoint helper, and those that need a missing or damaged date
 * write the element by hand. The loaded project stays in project_, so storepoints taken from it
 * last until the next load.
 */
#include "storepoint_file_test.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/testing/cost_growth.hpp"
#include "tvx/testing/log_capture.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <map>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

using StorepointsReader = testing::StorepointFile;

TEST_F(StorepointsReader, IdentityDatesAndOptions) {
  // The name, start and data date checked below come from the helper, which writes them ahead of
  // these attributes.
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
  // The two ignore attributes are stored inverted: ignore_actuals="false" turns useActuals on. The
  // "x" of ignore_data_date counts as set, so useDataDate ends up off.
  EXPECT_TRUE(options.useActuals);
  EXPECT_FALSE(options.useDataDate);
  EXPECT_EQ(options.progressContinuity, ProgressContinuity::Interruptible);
  EXPECT_EQ(options.lagCalendar, LagCalendar::Predecessor);
}

// In a 5.7 file these same two attributes give StatusOn::Master and Interruptible, as the test
// above shows; in a 5.0 file they change nothing.
TEST_F(StorepointsReader, OptionsBefore51KeepTheirStartingValues) {
  EXPECT_EQ(only("", "5.0", "status_on_master=\"yes\" contiguous=\"false\"").getOptions(), SchedulingOptions{});
}

TEST_F(StorepointsReader, BadDataDateIsRepairedWithTheStart) {
  testing::LogCapture log;
  // Written out because the storepoint helper already gives a valid data_date, and XML does not
  // allow an attribute twice on one element.
  project_ = load("<storepoint name=\"S\" start=\"20240101T000000\" data_date=\"soon\"/>");
  EXPECT_EQ(project_->storepoints().at(0)->getDataDate(), ptime(date(2024, 1, 1)));
  EXPECT_TRUE(log.contains(LogLevel::error, "Bad data date, repairing with start date"));
}

// The start attribute is present but holds Boost's text for no date, which is repaired. A
// storepoint with no start attribute at all is dropped instead, as the next test checks.
TEST_F(StorepointsReader, EmptyStartIsRepairedWithTheDataDate) {
  project_ = load("<storepoint name=\"S\" start=\"not-a-date-time\" data_date=\"20240102T000000\"/>");
  ASSERT_EQ(project_->storepoints().size(), 1u);
  EXPECT_EQ(project_->storepoints()[0]->getStartDate(), ptime(date(2024, 1, 2)));
  EXPECT_EQ(project_->storepoints()[0]->getDataDate(), ptime(date(2024, 1, 2)));
}

TEST_F(StorepointsReader, ADroppedStorepointFailsTheSection) {
  testing::LogCapture log;
  // The good storepoint comes after the bad one, so this also shows that reading goes on past a
  // drop.
  project_ = load("<storepoint name=\"NoStart\" data_date=\"20240101T000000\"/>" + storepoint("", ""));
  EXPECT_EQ(project_->storepoints().size(), 1u);
  EXPECT_TRUE(log.contains(LogLevel::error, "Some sections failed to load"));
  EXPECT_FALSE(log.contains(LogLevel::info, "All sections loaded successfully"));
}

// The first in the file keeps noon and later ones move back: the second to 11:59:59.999999, the
// third to 11:59:59.999998.
TEST_F(StorepointsReader, EqualCreationTimesAreShiftedApart) {
  const std::string same = "creation_time=\"20240101T120000\"";
  project_ = load(storepoint(same, "") + storepoint(same, "") + storepoint(same, ""));
  ASSERT_EQ(project_->storepoints().size(), 3u);
  const ptime noon(date(2024, 1, 1), boost::posix_time::hours(12));
  EXPECT_EQ(project_->storepoints()[0]->getCreationTime(), noon);
  EXPECT_EQ(project_->storepoints()[1]->getCreationTime(), noon - boost::posix_time::microseconds(1));
  EXPECT_EQ(project_->storepoints()[2]->getCreationTime(), noon - boost::posix_time::microseconds(2));
}

// Many storepoints of one time, mixed with times that a shift runs into:
// each gets the latest free time at or before its own, as when the shifts go
// one microsecond at a time, and the load logs one line for them all.
TEST_F(StorepointsReader, ManyEqualCreationTimesAreShiftedInOnePassWithOneLogLine) {
  const ptime noon(date(2024, 1, 1), boost::posix_time::hours(12));
  std::vector<ptime> wanted;
  std::string storepoints;
  for (int i = 0; i < 600; ++i) {
    // A third or more of the times are noon and the rest lie up to 49 microseconds before it, so
    // shifted times land on times other storepoints ask for.
    const ptime time = i % 3 == 0 ? noon : noon - boost::posix_time::microseconds(i % 50);
    wanted.push_back(time);
    // to_iso_string writes fractional seconds when there are any, so the microseconds survive the
    // trip through the file.
    storepoints += storepoint("creation_time=\"" + boost::posix_time::to_iso_string(time) + "\"", "");
  }
  std::vector<ptime> expected;
  // The plain reference answer, worked out in file order because earlier storepoints hold their
  // times. The first three take noon, noon - 1 and noon - 2 microseconds; the fourth wants noon,
  // finds all three taken and gets noon - 3.
  for (ptime time : wanted) {
    while (std::find(expected.begin(), expected.end(), time) != expected.end()) {
      time -= boost::posix_time::microseconds(1);
    }
    expected.push_back(time);
  }
  testing::LogCapture log;
  project_ = load(storepoints);
  ASSERT_EQ(project_->storepoints().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    ASSERT_EQ(project_->storepoints()[i]->getCreationTime(), expected[i]) << i;
  }
  // Hundreds of storepoints are shifted in this load, yet a single error may mention the creation
  // time.
  const auto errors = log.texts(LogLevel::error);
  EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                          [](const std::string& text) { return text.find("creation time") != std::string::npos; }),
            1);
}

// A file of many storepoints of one creation time loads in time linear in
// their number.
TEST_F(StorepointsReader, ManyStorepointsOfOneCreationTimeLoadInLinearTime) {
  // The XML is built before the measurement, so the cost of joining strings does not count towards
  // the ratio.
  std::map<std::size_t, std::string> files;
  for (const std::size_t count : {std::size_t{2'000}, std::size_t{8'000}}) {
    std::string storepoints;
    for (std::size_t i = 0; i < count; ++i) {
      storepoints += storepoint("creation_time=\"20240101T120000\"", "");
    }
    files[count] = storepoints;
  }
  const testing::LogCapture log;
  // Four times the storepoints should cost about four times as much; comparing each with all the
  // others would come nearer sixteen. A ratio is compared, not a time, so the speed of the machine
  // matters less.
  const double ratio = testing::cost_ratio(
      [this, &files](std::size_t count) {
        project_ = load(files.at(count));
        // A failed ASSERT leaves only this lambda, not the test around it.
        ASSERT_EQ(project_->storepoints().size(), count);
      },
      2'000, 8'000);
  EXPECT_LT(ratio, testing::linear_cost_ratio_bound(2'000, 8'000));
}

// The exact time is not fixed, only its range: with this data date, from 00:00:01 to 00:16:39 on 2
// January.
TEST_F(StorepointsReader, CreationTimeInventedAfterTheDataDate) {
  project_ = load(storepoint("", "") + storepoint("", ""));
  for (const auto& storepoint : project_->storepoints()) {
    const auto after = storepoint->getCreationTime() - storepoint->getDataDate();
    EXPECT_GE(after, boost::posix_time::seconds(1));
    EXPECT_LE(after, boost::posix_time::seconds(999));
  }
}

// Version 0.30 sorts before "0.52", so the fixture uses a datasets container. The old form spells
// datadate without an underscore and writes dates with day and month names, and the name HEAD is
// replaced on loading.
TEST_F(StorepointsReader, OldDatasetsAndOldNames) {
  project_ = load("<dataset name=\"HEAD\" start=\"Mon, 01 Jan 2024 00:00:00\" datadate=\"Tue, 02 Jan 2024 00:00:00\"/>",
                  "0.30");
  ASSERT_EQ(project_->storepoints().size(), 1u);
  EXPECT_EQ(project_->storepoints()[0]->getName(), "Unnamed Storepoint");
  EXPECT_EQ(project_->storepoints()[0]->getDataDate(), ptime(date(2024, 1, 2)));
}

// The storepoint's default_calendar wins over the default attribute on Six. The second calendar
// called Six adds none, which leaves two.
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
  // An activity that names no calendar has none of its own; the getter does not fall back to
  // another calendar.
  EXPECT_EQ(storepoint.findActivityById("B")->getOwnCalendar(), nullptr);
}

} // namespace
} // namespace tvx
