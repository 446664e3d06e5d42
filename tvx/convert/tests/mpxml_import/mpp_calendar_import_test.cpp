/*
 * Checks how the calendars of an mpp::project_file become project calendars whose days off are
 * held as a list of rules. A test adds calendars and exceptions to the fixture's model, runs
 * import() and then looks at the result, either by picking rules of one type or by asking whether
 * a given day is off. Week days turn into InternalWeekly rules, while exceptions turn into Daily,
 * Weekly, Monthly or Yearly ones. Exceptions that can't be imported are skipped with a warning,
 * which some tests read from the log.
 */
#include "tvx/convert/mpxml_import/mpp_calendar_import.hpp"

#include "mpp_model_builders.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/core/calendar/weekly.hpp"
#include "tvx/core/calendar/yearly.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::at_time;
using testing::mpp_add_calendar;
using testing::mpp_at;

class MppCalendarImport : public ::testing::Test {
protected:
  testing::MppImportProject target;
  mpp::project_file file = testing::mpp_model();
  testing::MppQuietSteps steps;
  // The two references point into steps, which must stay declared above them, since members are
  // initialised in the order of their declaration.
  int& step = steps.step;
  MppStepReporter& report = steps.report;

  // Returns false when the file holds no calendars, even though a default calendar is then still
  // created.
  bool import() { return importMppCalendars(target.project.get(), file, MpxmlFormat::MsXml, report); }
  // Meant for names that the import is expected to have created; the name goes into the failure
  // message.
  Calendar& calendar(const std::string& name) {
    Calendar* found = target.storepoint->getCalendar(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  // Weekdays run from 0 for Sunday to 6 for Saturday and come in the order of the rules, so tests
  // compare the order too. Rules of other types are passed over.
  static std::vector<int> weeklyDays(const Calendar& calendar) {
    std::vector<int> days;
    for (const auto& rule : calendar.nonWork()) {
      if (const auto* weekly = dynamic_cast<const InternalWeekly*>(rule.get())) {
        days.push_back(weekly->weekday());
      }
    }
    return days;
  }
  // Gives the rules of one type in calendar order. The pointers are borrowed from the calendar and
  // hold only while it keeps those rules.
  template <class Rule>
  static std::vector<const Rule*> rulesOf(const Calendar& calendar) {
    std::vector<const Rule*> rules;
    for (const auto& rule : calendar.nonWork()) {
      if (const auto* typed = dynamic_cast<const Rule*>(rule.get())) {
        rules.push_back(typed);
      }
    }
    return rules;
  }
  // Asks about the whole day, from 00:00 to 23:59, in units of days.
  static bool dayOff(Calendar& calendar, int year, int month, int day) {
    return calendar.isNonWorking(at_time(year, month, day), at_time(year, month, day, 23, 59), BaseUnit::Days);
  }
  // The record is counted and shared with the owner's list, so the returned reference stays good
  // when more exceptions are added, and changes made through it reach the calendar.
  mpp::calendar_exception& exception(mpp::calendar& owner, int type, mpp::date from, mpp::date to) {
    auto record = mpp::make_counted<mpp::calendar_exception>();
    record->type = type;
    record->from_date = from;
    record->to_date = to;
    record->period = 1;
    // Taken before the push, so the first exception of a calendar is "Exception 1". The test of
    // the warnings relies on this name.
    record->name = "Exception " + std::to_string(owner.exceptions.size() + 1);
    owner.exceptions.push_back(record);
    return *record;
  }
};

// Index 0 of week_days is Sunday and 6 is Saturday. Monday is marked as working and the other days
// are left as they were built; none of them may add a rule, hence the count of 2.
TEST_F(MppCalendarImport, NonWorkingWeekDaysBecomeWeeklyRules) {
  mpp::calendar& standard = mpp_add_calendar(file, 1, "Standard");
  standard.week_days[0].day_working = 0;
  standard.week_days[6].day_working = 0;
  standard.week_days[1].day_working = 1;
  file.project.calendar_uid = 1;
  EXPECT_TRUE(import());
  EXPECT_EQ(weeklyDays(calendar("Standard")), (std::vector<int>{0, 6}));
  EXPECT_EQ(calendar("Standard").nonWork().size(), 2u);
  EXPECT_EQ(target.storepoint->getDefaultCalendar()->name(), "Standard");
  EXPECT_EQ(step, 1);
}

// The last day, 26 December 23:59, becomes an exclusive end at midnight on 27 December. The count
// stays 0, meaning no limit, although occurrences is 1: a limit of 1 would lose the 26th. The
// exception of 1 May describes a working day and yields no rule.
TEST_F(MppCalendarImport, HolidayRangeKeepsItsLastDay) {
  mpp::calendar& standard = mpp_add_calendar(file, 1, "Standard");
  exception(standard, 1, mpp_at(2024, 12, 25), mpp_at(2024, 12, 26, 23, 59)).occurrences = 1;
  exception(standard, 1, mpp_at(2024, 5, 1), mpp_at(2024, 5, 1, 23, 59)).day.day_working = 1; // working
  import();
  const auto daily = rulesOf<Daily>(calendar("Standard"));
  ASSERT_EQ(daily.size(), 1u);
  EXPECT_EQ(daily[0]->start(), at_time(2024, 12, 25));
  EXPECT_EQ(daily[0]->until(), at_time(2024, 12, 27));
  EXPECT_EQ(daily[0]->interval(), 1);
  EXPECT_EQ(daily[0]->count(), 0u);
  EXPECT_TRUE(dayOff(calendar("Standard"), 2024, 12, 25));
  EXPECT_TRUE(dayOff(calendar("Standard"), 2024, 12, 26));
  EXPECT_FALSE(dayOff(calendar("Standard"), 2024, 12, 27));
  EXPECT_FALSE(dayOff(calendar("Standard"), 2024, 5, 1));
}

TEST_F(MppCalendarImport, YearlyByDateNeedsADayOfThatYear) {
  testing::LogCapture log;
  mpp::calendar& leap = mpp_add_calendar(file, 1, "Leap");
  mpp::calendar_exception& good = exception(leap, 2, mpp_at(2024, 1, 1), mpp_at(2030, 12, 31));
  // Months count from 0, so 1 is February and the rule starts on 29 February 2024.
  good.month = 1;
  good.month_day = 29;
  mpp::calendar& common = mpp_add_calendar(file, 2, "Common");
  // The date is checked against the year in which the exception starts. 2023 has no 29 February,
  // so it is refused even though 2024 and 2028 lie within its range.
  mpp::calendar_exception& bad = exception(common, 2, mpp_at(2023, 1, 1), mpp_at(2030, 12, 31));
  bad.month = 1;
  bad.month_day = 29;
  mpp::calendar_exception& month = exception(common, 2, mpp_at(2023, 1, 1), mpp_at(2030, 12, 31));
  // Counted from 0, 12 would be a thirteenth month. The message speaks of 1..12 because it counts
  // from 1.
  month.month = 12;
  month.month_day = 1;
  exception(common, 1, mpp_at(2023, 7, 3), mpp_at(2023, 7, 3, 23, 59));
  EXPECT_TRUE(import());
  const auto yearly = rulesOf<Yearly>(calendar("Leap"));
  ASSERT_EQ(yearly.size(), 1u);
  EXPECT_EQ(yearly[0]->start(), at_time(2024, 2, 29));
  EXPECT_EQ(yearly[0]->nthDow(), 0u);
  EXPECT_TRUE(rulesOf<Yearly>(calendar("Common")).empty());
  // The bad exceptions are skipped, the next one still read.
  EXPECT_EQ(rulesOf<Daily>(calendar("Common")).size(), 1u);
  const auto warnings = log.texts(LogLevel::warning);
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& text) {
    return text == "Could not import exception 'Exception 1' of calendar 'Common' (Day of month is not valid for "
                   "year). Skipping exception.";
  }));
  EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [](const std::string& text) {
    return text.find("Month number is out of range 1..12") != std::string::npos;
  }));
}

TEST_F(MppCalendarImport, ByPositionAndMonthlyRules) {
  mpp::calendar& standard = mpp_add_calendar(file, 1, "Standard");
  // Yearly, the first Monday after 1 January: 2024-01-08 (1 January itself is
  // a Monday and never counts).
  mpp::calendar_exception& yearly = exception(standard, 3, mpp_at(2024, 1, 1), mpp_at(2030, 1, 31));
  // January, counted from 0. Item 4 is Monday, and 9 below is Saturday.
  yearly.month = 0;
  yearly.month_day = 1;
  yearly.month_item = 4;
  yearly.month_position = 1;
  // The range opens on 10 March, so the first 15th within it is 15 March. A period of 2 becomes an
  // interval of two months.
  mpp::calendar_exception& monthly = exception(standard, 4, mpp_at(2024, 3, 10), mpp_at(2024, 12, 31));
  monthly.month_day = 15;
  monthly.period = 2;
  // The number of occurrences becomes the rule's count only with this flag set; a rule bounded by
  // its end date has a count of 0.
  monthly.entered_by_occurrences = true;
  monthly.occurrences = 3;
  mpp::calendar_exception& position = exception(standard, 5, mpp_at(2024, 3, 1), mpp_at(2024, 12, 31));
  position.month_day = 1;
  position.month_item = 9; // Saturday
  position.month_position = 4;
  import();
  const auto yearlyRules = rulesOf<Yearly>(calendar("Standard"));
  ASSERT_EQ(yearlyRules.size(), 1u);
  // Positions count from 0 and nthDow from 1, so position 1 gives 2, and position 4 further down
  // gives 5. 8 January is the second Monday of that month.
  EXPECT_EQ(yearlyRules[0]->nthDow(), 2u);
  EXPECT_EQ(yearlyRules[0]->start().date().day_of_week().as_number(), 1);
  const auto monthlyRules = rulesOf<Monthly>(calendar("Standard"));
  ASSERT_EQ(monthlyRules.size(), 2u);
  EXPECT_EQ(monthlyRules[0]->start(), at_time(2024, 3, 15));
  EXPECT_EQ(monthlyRules[0]->interval(), 2);
  EXPECT_EQ(monthlyRules[0]->count(), 3u);
  EXPECT_EQ(monthlyRules[1]->nthDow(), 5u);
  EXPECT_EQ(monthlyRules[1]->start().date().day_of_week().as_number(), 6);
}

struct MppWeeklyCase {
  const char* name;
  int occurrences;
  std::vector<std::uint32_t> limits; // Monday's rule first
};

class MppWeeklyOccurrences : public MppCalendarImport, public ::testing::WithParamInterface<MppWeeklyCase> {};

// Bit 0 of days_of_week is Sunday, so the mask selects Monday and Wednesday, and each gets a rule
// of its own. The occurrences are dealt out in turn: 5 give Monday 3 and Wednesday 2. With only 1,
// Wednesday must get no rule at all, because a count of 0 would repeat without limit.
TEST_P(MppWeeklyOccurrences, SharedOutSundayFirst) {
  mpp::calendar& standard = mpp_add_calendar(file, 1, "Standard");
  mpp::calendar_exception& weekly = exception(standard, 6, mpp_at(2024, 1, 1), mpp_at(2024, 12, 31));
  weekly.days_of_week = (1 << 1) | (1 << 3);
  weekly.entered_by_occurrences = true;
  weekly.occurrences = GetParam().occurrences;
  import();
  std::vector<std::uint32_t> limits;
  for (const Weekly* rule : rulesOf<Weekly>(calendar("Standard"))) {
    limits.push_back(rule->count());
  }
  EXPECT_EQ(limits, GetParam().limits);
}

INSTANTIATE_TEST_SUITE_P(Cases, MppWeeklyOccurrences,
                         ::testing::Values(MppWeeklyCase{"Five", 5, {3, 2}}, MppWeeklyCase{"Four", 4, {2, 2}},
                                           MppWeeklyCase{"OneLeavesWednesdayOut", 1, {1}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MppCalendarImport, WeeklyRuleOfAnEarlierWeekdayStartsInTheNextRepetition) {
  mpp::calendar& standard = mpp_add_calendar(file, 1, "Standard");
  // 2024-01-03 is a Wednesday; every other week on Monday and Friday.
  mpp::calendar_exception& weekly = exception(standard, 6, mpp_at(2024, 1, 3), mpp_at(2024, 6, 30));
  weekly.days_of_week = (1 << 1) | (1 << 5);
  weekly.period = 2;
  import();
  const auto rules = rulesOf<Weekly>(calendar("Standard"));
  ASSERT_EQ(rules.size(), 2u);
  // The Monday of the first week, 1 January, lies before the start on the 3rd. Repetitions are two
  // weeks apart, so the rule begins on 15 January and not on the 8th, which is an off week. Friday
  // 5 January is still ahead and starts in the first week.
  EXPECT_EQ(rules[0]->start(), at_time(2024, 1, 15));
  EXPECT_EQ(rules[0]->interval(), 2);
  EXPECT_EQ(rules[0]->count(), 0u);
  EXPECT_EQ(rules[1]->start(), at_time(2024, 1, 5));
}

// Night takes over Sunday from its base, adds Monday as a day off and turns Saturday back into a
// working day, which leaves 0 and 1. The base's exception of 25 December is inherited as well.
TEST_F(MppCalendarImport, DerivedCalendarFollowsItsBase) {
  mpp::calendar& standard = mpp_add_calendar(file, 1, "Standard");
  standard.is_base_calendar = true;
  for (auto& day : standard.week_days) {
    day.day_working = 1;
  }
  standard.week_days[0].day_working = 0;
  standard.week_days[6].day_working = 0;
  exception(standard, 1, mpp_at(2024, 12, 25), mpp_at(2024, 12, 25, 23, 59));
  mpp::calendar& night = mpp_add_calendar(file, 2, "Night");
  night.base_calendar_uid = 1;
  night.week_days[1].day_working = 0;
  night.week_days[6].day_working = 1;
  file.project.calendar_uid = 2;
  import();
  EXPECT_EQ(weeklyDays(calendar("Night")), (std::vector<int>{0, 1}));
  EXPECT_TRUE(dayOff(calendar("Night"), 2024, 12, 25));
  EXPECT_EQ(target.storepoint->getDefaultCalendar()->name(), "Night");
}

// A and B name each other as base. The walk up the bases must end when it meets a calendar again,
// yet A still gets Wednesday from B. Each of the two calendars logs one warning, and the import
// still succeeds.
TEST_F(MppCalendarImport, BaseCalendarCycleStopsWithAWarning) {
  testing::LogCapture log;
  mpp::calendar& first = mpp_add_calendar(file, 1, "A");
  first.base_calendar_uid = 2;
  mpp::calendar& second = mpp_add_calendar(file, 2, "B");
  second.base_calendar_uid = 1;
  second.week_days[3].day_working = 0;
  EXPECT_TRUE(import());
  EXPECT_EQ(weeklyDays(calendar("A")), (std::vector<int>{3}));
  EXPECT_EQ(weeklyDays(calendar("B")), (std::vector<int>{3}));
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 2u);
}

// Zulu comes first in the file and has the lower uid, so the first calendar is the first by name.
TEST_F(MppCalendarImport, NoMatchingUidMakesTheFirstCalendarDefault) {
  mpp_add_calendar(file, 4, "Zulu");
  mpp_add_calendar(file, 5, "Alpha");
  file.project.calendar_uid = 9;
  EXPECT_TRUE(import());
  EXPECT_EQ(target.storepoint->getDefaultCalendar()->name(), "Alpha");
}

// One task with an elapsed duration is enough to add this calendar. It has no rules, so each day
// counts.
TEST_F(MppCalendarImport, ElapsedTasksGetASevenDayCalendar) {
  mpp_add_calendar(file, 1, "Standard");
  testing::mpp_add_task(file, 1, 1).duration.elapsed = true;
  EXPECT_TRUE(import());
  ASSERT_NE(target.storepoint->getCalendar("7 Day (Elapsed Duration Tasks)"), nullptr);
  EXPECT_TRUE(target.storepoint->getCalendar("7 Day (Elapsed Duration Tasks)")->nonWork().empty());
}

// The result is false, but the project still gets a default calendar. As that one already works
// all seven days, the elapsed task doesn't lead to a second.
TEST_F(MppCalendarImport, NoCalendarsGivesSevenDayOnly) {
  testing::mpp_add_task(file, 1, 1).duration.elapsed = true;
  EXPECT_FALSE(import());
  ASSERT_EQ(target.storepoint->calendars().size(), 1u);
  EXPECT_EQ(target.storepoint->getDefaultCalendar()->name(), "7 Day");
}

} // namespace
} // namespace tvx
