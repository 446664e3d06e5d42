/*
 * Checks Calendar as the owner of non-work rules: adding, removing, copying, comparing and the
 * answers it derives from them. The tests build a calendar, ask it about periods, then change a
 * rule and ask again, because the calendar keeps two kinds of derived state, an answer cache and a
 * day mask, which a rule change has to drop. The later tests take the rules' own intersects as the
 * reference and compare the day mask with it day by day. The fixture fixes the clock, since an
 * empty mask starts at the current day.
 */
#include "tvx/core/calendar/calendar.hpp"

#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/core/calendar/weekly.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace tvx {
namespace {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

using tvx::testing::at;

// Periods are asked with an inclusive last instant, so the end is one microsecond before the next
// period begins. For a Saturday at 00:00 and 24 hours this gives 23:59:59.999999 on that Saturday;
// without the subtraction the period would touch Sunday.
DateTime last_of(DateTime first, pt::time_duration length) { return first + length - pt::microseconds(1); }

constexpr BaseUnit all_units[] = {BaseUnit::Seconds, BaseUnit::Minutes, BaseUnit::Hours, BaseUnit::Days,
                                  BaseUnit::Weeks,   BaseUnit::Months,  BaseUnit::Years};

class CalendarTest : public ::testing::Test {
protected:
  // Held as a fixture member so that the fixed day is in force before the test body builds a
  // calendar and until it ends. 16 October 2023 is a Monday.
  tvx::testing::ScopedFixedClock clock_{gr::date(2023, 10, 16)};

  // Saturday (6) is added before Sunday (0), and tests rely on this order when they take
  // nonWork().front() as the Saturday rule.
  static std::unique_ptr<Calendar> weekend() {
    auto calendar = std::make_unique<Calendar>("Weekend");
    calendar->addNonWork(std::make_unique<InternalWeekly>(6));
    calendar->addNonWork(std::make_unique<InternalWeekly>(0));
    return calendar;
  }
};

TEST_F(CalendarTest, WithoutRulesEveryPeriodWorks) {
  Calendar calendar("Plain");
  EXPECT_EQ(calendar.name(), "Plain");
  EXPECT_TRUE(calendar.nonWork().empty());
  EXPECT_TRUE(calendar.origin().is_not_a_date_time());
  for (const BaseUnit unit : all_units) {
    // 7 and 8 October 2023 are a weekend, so this also shows that a calendar has no days off of
    // its own; they come from rules.
    EXPECT_FALSE(calendar.isNonWorking(at(2023, 10, 7), at(2023, 10, 8, 23), unit));
    EXPECT_TRUE(calendar.isWorking(at(1400, 1, 1), at(9999, 12, 31), unit));
  }
}

TEST_F(CalendarTest, RulesReachQuestionsInDaysAndSmallerUnitsOnly) {
  const auto calendar = weekend();
  const DateTime saturday = at(2023, 10, 7);
  EXPECT_TRUE(calendar->isNonWorking(saturday, last_of(saturday, pt::hours(24)), BaseUnit::Days));
  // The hour from 03:00 to 04:00 lies inside the day off without touching its edges, so overlap
  // with the date decides and not an equal start.
  EXPECT_TRUE(calendar->isNonWorking(saturday + pt::hours(3), last_of(saturday + pt::hours(3), pt::hours(1)), BaseUnit::Hours));
  EXPECT_TRUE(calendar->isNonWorking(saturday, last_of(saturday, pt::minutes(1)), BaseUnit::Minutes));
  EXPECT_FALSE(calendar->isNonWorking(at(2023, 10, 6), last_of(at(2023, 10, 6), pt::hours(24)), BaseUnit::Days));
  for (const BaseUnit unit : {BaseUnit::Weeks, BaseUnit::Months, BaseUnit::Years}) {
    // The same Saturday that is off in days counts as working once the question is asked in weeks,
    // months or years: one day off must not close the whole larger period.
    EXPECT_FALSE(calendar->isNonWorking(saturday, last_of(saturday, pt::hours(24)), unit));
  }
}

TEST_F(CalendarTest, AnswersAreCachedPerPeriodAndUnit) {
  const auto calendar = weekend();
  const DateTime saturday = at(2023, 10, 7);
  calendar->isNonWorking(saturday, last_of(saturday, pt::hours(24)), BaseUnit::Days);
  calendar->isNonWorking(saturday, last_of(saturday, pt::hours(24)), BaseUnit::Days);
  // The second, identical question is answered from the entry of the first, so the cache still
  // holds one.
  EXPECT_EQ(calendar->answerCacheSize(), 1U);
  calendar->isNonWorking(saturday, last_of(saturday, pt::hours(24)), BaseUnit::Hours);
  // Start and unit match the first question and only the last instant differs, which is enough for
  // an entry of its own. Together with the question in hours this makes three.
  calendar->isNonWorking(saturday, last_of(saturday, pt::hours(23)), BaseUnit::Days);
  EXPECT_EQ(calendar->answerCacheSize(), 3U);
}

TEST_F(CalendarTest, EqualRulesAreRefusedAndClonesOfOtherCalendarsAccepted) {
  const auto calendar = weekend();
  EXPECT_FALSE(calendar->addNonWork(std::make_unique<InternalWeekly>(6)));
  EXPECT_EQ(calendar->nonWork().size(), 2U);
  EXPECT_FALSE(calendar->addNonWork(nullptr));
  Calendar other("Other");
  // The original cannot be shared, as a calendar owns its rules through unique_ptr. The clone
  // arrives without listeners and gets one from its new calendar, hence the count of 1 on both
  // sides below.
  EXPECT_TRUE(other.addNonWork(calendar->nonWork().front()->clone()));
  EXPECT_EQ(other.nonWork().size(), 1U);
  EXPECT_EQ(calendar->nonWork().front()->listenerCount(), 1U);
  EXPECT_EQ(other.nonWork().front()->listenerCount(), 1U);
}

// Many rules, as a long list of holidays: each add meets only the rules that
// may equal it, and the answers are those of comparing with every rule, also
// after rules change or go.
TEST_F(CalendarTest, ManyRulesAreAddedWithTheSameDuplicateAnswers) {
  Calendar calendar("Holidays");
  const boost::gregorian::date first(2000, 1, 1);
  // Builds a holiday of a single date: the end date is exclusive, so date to date + 1 leaves one
  // day. A count of 2 takes off the same day, yet makes the rule unequal to the one with count 1.
  const auto holiday = [&first](int day, std::uint32_t count = 1) {
    const auto date = first + boost::gregorian::days(day);
    return std::make_unique<Daily>(date, date + boost::gregorian::days(1), 1, count);
  };
  constexpr int days = 20000;
  for (int day = 0; day < days; ++day) {
    ASSERT_TRUE(calendar.addNonWork(holiday(day)));
  }
  EXPECT_TRUE(calendar.addNonWork(std::make_unique<InternalWeekly>(0)));
  // Samples the long list at days 0, 97, 194 and so on. Days 5 and 6 are not among them, so those
  // two still have just their first rule when the steps below edit and remove it.
  for (int day = 0; day < days; day += 97) {
    EXPECT_FALSE(calendar.addNonWork(holiday(day)));
    EXPECT_TRUE(calendar.addNonWork(holiday(day, 2))); // another count: another rule
  }
  EXPECT_FALSE(calendar.addNonWork(std::make_unique<InternalWeekly>(0)));
  // A rule changed into the form of another new one: that one is now a duplicate.
  NonWork& changed = *calendar.nonWork()[5];
  // Rules keep the order in which they were added, so index 5 is the holiday of day 5. With count
  // 7 it equals holiday(5, 7) and no longer holiday(5), so the first is refused and the second
  // accepted. A lookup still filed under the old values would get both wrong.
  ASSERT_TRUE(changed.setCount(7));
  EXPECT_FALSE(calendar.addNonWork(holiday(5, 7)));
  EXPECT_TRUE(calendar.addNonWork(holiday(5)));
  // Removal has to clear the rule from the duplicate lookup too, or the equal holiday added next
  // would be refused.
  ASSERT_TRUE(calendar.removeNonWork(calendar.nonWork()[6].get()));
  EXPECT_TRUE(calendar.addNonWork(holiday(6)));
  const Calendar copy(calendar);
  // The copy must not lose rules that differ in their count alone.
  EXPECT_EQ(copy.nonWork().size(), calendar.nonWork().size());
}

TEST_F(CalendarTest, ChangingARuleDropsTheCachedAnswersAndMasks) {
  Calendar calendar("Holidays");
  calendar.addNonWork(std::make_unique<InternalWeekly>(0));
  calendar.addNonWork(std::make_unique<Daily>(gr::date(2023, 12, 25), gr::date(2023, 12, 27), 1, 0));
  calendar.isNonWorking(at(2023, 12, 25), at(2023, 12, 25, 12), BaseUnit::Days);
  // The 14 days from 18 December up to 1 January hold two Sundays (24 and 31) and the holidays of
  // 25 and 26 December, since the rule's end on the 27th is exclusive: 14 - 2 - 2 = 10.
  EXPECT_EQ(calendar.workingDuration(Period(at(2023, 12, 18), at(2024, 1, 1), BaseUnit::Days)).count, 10);
  EXPECT_GT(calendar.workingDayMask().size(), 0U);
  EXPECT_EQ(calendar.answerCacheSize(), 1U);
  const DateTime origin = calendar.origin();

  // The edit goes straight to the rule, not through the calendar, which learns of it by its
  // listener. Moving the start to the 26th leaves one holiday, so the count below rises from 10 to
  // 11.
  ASSERT_TRUE(calendar.nonWork()[1]->setStart(at(2023, 12, 26)));
  EXPECT_EQ(calendar.answerCacheSize(), 0U);
  EXPECT_EQ(calendar.workingDayMask().size(), 0U);
  EXPECT_EQ(calendar.workingDayMask().start(), at(2023, 10, 16)); // today, by the fixed clock
  // The origin is no cached answer: it survives the rule change that empties the cache and the
  // mask.
  EXPECT_EQ(calendar.origin(), origin);
  EXPECT_EQ(calendar.workingDuration(Period(at(2023, 12, 18), at(2024, 1, 1), BaseUnit::Days)).count, 11);
}

TEST_F(CalendarTest, RemovingRules) {
  const auto calendar = weekend();
  const NonWork* saturday = calendar->nonWork().front().get();
  // Equal in value to the calendar's Saturday rule but another object. Removal goes by address, so
  // it must be refused.
  InternalWeekly stranger(6);
  EXPECT_FALSE(calendar->removeNonWork(&stranger));
  calendar->isNonWorking(at(2023, 10, 7), at(2023, 10, 7, 1), BaseUnit::Days);
  EXPECT_TRUE(calendar->removeNonWork(saturday));
  EXPECT_EQ(calendar->answerCacheSize(), 0U);
  ASSERT_EQ(calendar->nonWork().size(), 1U);
  EXPECT_FALSE(calendar->isNonWorking(at(2023, 10, 7), at(2023, 10, 7, 1), BaseUnit::Days));

  calendar->addNonWork(std::make_unique<Daily>(gr::date(2023, 12, 25), gr::date(2023, 12, 27), 1, 0));
  calendar->addNonWork(std::make_unique<Yearly>(gr::date(2020, 1, 1), gr::date(2040, 1, 1), 1, 0, false, 0));
  // 27 December 2023 is a Wednesday and the exclusive end of the holiday, so none of the three
  // remaining rules touches it and nothing is removed.
  EXPECT_FALSE(calendar->removeNonWorkIn(at(2023, 12, 27), at(2023, 12, 27, 23)));
  // One overlapping day is enough to remove a whole rule: the 26th takes the holiday, Sunday the
  // 31st the weekly rule and 1 January the yearly one, although the last two recur far outside the
  // range.
  EXPECT_TRUE(calendar->removeNonWorkIn(at(2023, 12, 26), at(2024, 1, 1, 8))); // the holiday, the new year and Sundays
  EXPECT_TRUE(calendar->nonWork().empty());
}

TEST_F(CalendarTest, EqualityIgnoresRuleOrder) {
  const auto a = weekend();
  Calendar b("Weekend");
  b.addNonWork(std::make_unique<InternalWeekly>(0));
  b.addNonWork(std::make_unique<InternalWeekly>(6));
  EXPECT_TRUE(*a == b);
  Calendar c("Other");
  c.addNonWork(std::make_unique<InternalWeekly>(0));
  c.addNonWork(std::make_unique<InternalWeekly>(6));
  EXPECT_FALSE(*a == c);
  // With the name still equal, an extra rule alone must make the calendars differ.
  b.addNonWork(std::make_unique<InternalWeekly>(1));
  EXPECT_FALSE(*a == b);
}

TEST_F(CalendarTest, CopiesCloneTheRulesAndFindTheirOwnOrigin) {
  const auto original = weekend();
  original->ensureOrigin(at(2023, 10, 7));
  // 7 October is a Saturday, so the origin moves forward over the weekend to Monday the 9th.
  ASSERT_EQ(original->origin(), at(2023, 10, 9));
  Calendar copy(*original);
  EXPECT_TRUE(copy == *original);
  EXPECT_TRUE(copy.origin().is_not_a_date_time());
  EXPECT_NE(copy.nonWork().front().get(), original->nonWork().front().get());
  // A rule of the copy tells the copy only.
  original->isNonWorking(at(2023, 10, 7), at(2023, 10, 7, 1), BaseUnit::Days);
  copy.isNonWorking(at(2023, 10, 7), at(2023, 10, 7, 1), BaseUnit::Days);
  // Both calendars hold one cached answer at this point. The edit empties the copy's cache alone,
  // which would fail if the clone still reported to the original's listener.
  static_cast<InternalWeekly&>(*copy.nonWork().front()).setWeekday(3);
  EXPECT_EQ(copy.answerCacheSize(), 0U);
  EXPECT_EQ(original->answerCacheSize(), 1U);
  EXPECT_FALSE(copy == *original);

  Calendar assigned("Assigned");
  assigned.ensureOrigin(at(2023, 1, 2));
  assigned = *original;
  EXPECT_EQ(assigned.name(), "Weekend");
  // Assignment replaces name and rules but leaves the target its own origin, unlike copy
  // construction, which begins without one.
  EXPECT_EQ(assigned.origin(), at(2023, 1, 2));
  const Calendar& itself = assigned;
  // Assigning a calendar to itself must keep both rules; dropping the old ones before cloning the
  // source would leave nothing to clone.
  assigned = itself;
  EXPECT_EQ(assigned.nonWork().size(), 2U);
}

TEST_F(CalendarTest, AssigningACalendarThatHoldsEqualRulesKeepsOneOfEach) {
  Calendar source("Holidays");
  source.addNonWork(std::make_unique<Daily>(gr::date(2023, 12, 25), gr::date(2023, 12, 26), 1, 0));
  source.addNonWork(std::make_unique<Daily>(gr::date(2023, 12, 24), gr::date(2023, 12, 26), 1, 0));
  // Editing a rule in place can make it equal to another one.
  source.nonWork()[1]->setStart(at(2023, 12, 25));
  // Duplicates are refused when a rule is added, not when one is edited, so the source can hold
  // two equal rules. Assignment then keeps one of them.
  ASSERT_TRUE(*source.nonWork()[0] == *source.nonWork()[1]);
  Calendar copy("Copy");
  copy = source;
  EXPECT_EQ(copy.nonWork().size(), 1U);
}

// The day mask is filled rule by rule, each rule over the days it can reach;
// every day of it must still be the answer of the rules themselves, whether
// the mask grew forward or back, for every kind of rule and rules whose
// reach is cut by an end date or a count.
TEST_F(CalendarTest, TheDayMaskAgreesWithTheRulesDayByDay) {
  Calendar calendar("Mixed");
  calendar.addNonWork(std::make_unique<InternalWeekly>(0));
  for (int month = 1; month <= 12; ++month) {
    const gr::date holiday(2021, static_cast<unsigned short>(month), 10);
    // One date in each month of 2021, each rule ending after a single day, so the mask has to
    // place many rules of very short reach.
    calendar.addNonWork(std::make_unique<Daily>(holiday, holiday + gr::days(1), 1, 1));
  }
  // Here the count cuts the reach: five occurrences, three days apart, end on 16 March 2019, long
  // before the end date in 2030. The next rule is the opposite case, with no count and an end date
  // that stops it after 17 February 2024.
  calendar.addNonWork(std::make_unique<Daily>(gr::date(2019, 3, 4), gr::date(2030, 1, 1), 3, 5));
  calendar.addNonWork(std::make_unique<Daily>(gr::date(2024, 2, 1), gr::date(2024, 2, 20), 4, 0));
  calendar.addNonWork(std::make_unique<Weekly>(gr::date(2020, 6, 3), gr::date(2022, 6, 3), 2, 0));
  calendar.addNonWork(std::make_unique<Weekly>(gr::date(2025, 1, 7), gr::date(2040, 1, 1), 1, 9));
  calendar.addNonWork(std::make_unique<Monthly>(gr::date(2018, 1, 31), gr::date(2027, 1, 1), 1, 0, true, 0));
  calendar.addNonWork(std::make_unique<Monthly>(gr::date(2022, 5, 17), gr::date(2026, 1, 1), 2, 0, false, 3));
  calendar.addNonWork(std::make_unique<Yearly>(gr::date(2016, 7, 4), gr::date(2031, 1, 1), 1, 0, false, 0));

  // Before and after the clock's day, so that the mask grows both ways.
  const DateTime first = at(2015, 1, 1);
  const WorkMask mask = calendar.workMask(Period(first, at(2032, 1, 1), BaseUnit::Days));
  ASSERT_EQ(mask.start(), first);
  std::size_t holidays = 0;
  for (std::size_t i = 0; i < mask.size(); ++i) {
    const DateTime day = first + pt::hours(24 * static_cast<long>(i));
    const bool off = std::any_of(calendar.nonWork().begin(), calendar.nonWork().end(), [&](const auto& rule) {
      return rule->intersects(day, last_of(day, pt::hours(24)));
    });
    // A set bit is a working day, so it must be the opposite of some rule covering that day. The
    // failure message names the day.
    ASSERT_EQ(mask.bits().test(i), !off) << pt::to_simple_string(day);
    holidays += off ? 1 : 0;
  }
  // Sundays alone make about one day in seven, so going beyond that asks for days from the other
  // rules as well. The comparison above would also hold for a mask with nothing off.
  EXPECT_GT(holidays, mask.size() / 7);
}

// Evenly spaced rules fill the mask by walking their days; each day must
// still be the rule's own answer, wherever the days lie (across the start of
// the supported range, around the clock's day, centuries ahead and up to its
// end) and whatever cuts the rule's reach.
TEST_F(CalendarTest, EvenlySpacedRulesFillTheirOwnDays) {
  struct Case {
    const char* name;
    std::unique_ptr<NonWork> rule;
  };
  // Filled by push_back because Case holds a unique_ptr and can be moved but not copied, which an
  // initializer list would require.
  std::vector<Case> cases;
  for (std::uint16_t weekday = 0; weekday <= 6; ++weekday) {
    cases.push_back({"weekday", std::make_unique<InternalWeekly>(weekday)});
  }
  cases.push_back({"every day", std::make_unique<Daily>(gr::date(1400, 1, 1), gr::date(9999, 12, 31), 1, 0)});
  cases.push_back({"every 5th day", std::make_unique<Daily>(gr::date(1401, 3, 2), gr::date(9999, 12, 31), 5, 0)});
  cases.push_back({"counted", std::make_unique<Daily>(gr::date(2023, 10, 3), gr::date(9999, 12, 31), 3, 7)});
  cases.push_back({"until", std::make_unique<Daily>(gr::date(2023, 9, 29), gr::date(2023, 11, 2), 2, 0)});
  cases.push_back({"one day", std::make_unique<Daily>(gr::date(2023, 10, 20), gr::date(2023, 10, 21), 1, 1)});
  cases.push_back({"weekly", std::make_unique<Weekly>(gr::date(1400, 1, 6), gr::date(9999, 12, 31), 1, 0)});
  cases.push_back({"fortnightly", std::make_unique<Weekly>(gr::date(2023, 10, 11), gr::date(9999, 12, 31), 2, 0)});
  cases.push_back({"weekly counted", std::make_unique<Weekly>(gr::date(2023, 8, 1), gr::date(9999, 12, 31), 3, 4)});
  const std::pair<DateTime, DateTime> ranges[] = {{at(1400, 1, 1), at(1400, 4, 1)},
                                                  {at(2023, 7, 1), at(2024, 1, 1)},
                                                  {at(4637, 1, 1), at(4638, 1, 1)},
                                                  {at(9999, 9, 1), DateTime(gr::date(9999, 12, 31))}};
  for (Case& c : cases) {
    Calendar calendar(c.name);
    // Taken before the move, which leaves c.rule empty. The pointer stays good for this pass of
    // the loop, as the calendar now owns the rule.
    const NonWork* rule = c.rule.get();
    calendar.addNonWork(std::move(c.rule));
    // One calendar answers all four ranges in turn, so the later ones meet whatever mask the
    // earlier ones left behind.
    for (const auto& [first, last] : ranges) {
      const WorkMask mask = calendar.workMask(Period(first, last, BaseUnit::Days));
      ASSERT_EQ(mask.start(), first);
      for (std::size_t i = 0; i < mask.size(); ++i) {
        const DateTime day = first + pt::hours(24 * static_cast<long>(i));
        ASSERT_EQ(mask.bits().test(i), !rule->intersects(day, last_of(day, pt::hours(24))))
            << c.name << " " << pt::to_simple_string(day);
      }
    }
  }
}

TEST_F(CalendarTest, RulesReachTheDaysOfTheirOccurrencesOnly) {
  // Gives the day number that dayReach counts in. A reach is half-open: first is the first day
  // covered, end the day after the last.
  const auto day = [](int y, int m, int d) {
    return static_cast<std::int64_t>(gr::date(static_cast<unsigned short>(y), static_cast<unsigned short>(m),
                                               static_cast<unsigned short>(d))
                                         .day_number());
  };
  const Daily holiday(gr::date(2021, 5, 10), gr::date(2021, 5, 11), 1, 1);
  EXPECT_EQ(holiday.dayReach().first, day(2021, 5, 10));
  EXPECT_EQ(holiday.dayReach().end, day(2021, 5, 11));
  const Daily counted(gr::date(2021, 5, 10), gr::date(2030, 1, 1), 3, 4);
  // Four occurrences, three days apart, are 10, 13, 16 and 19 May: three steps of 3 days, plus 1
  // for the exclusive end, give 20 May.
  EXPECT_EQ(counted.dayReach().end, day(2021, 5, 10) + 3 * 3 + 1);
  const Weekly until(gr::date(2021, 5, 10), gr::date(2021, 6, 1), 1, 0);
  EXPECT_EQ(until.dayReach().end, day(2021, 6, 1));
  // The largest 32-bit count. Its last occurrence would lie 4294967294 * 7 days ahead, which does
  // not fit in 32 bits, so the reach must fall back to the end date instead of wrapping round.
  const Weekly unbounded(gr::date(2021, 5, 10), gr::date(2021, 6, 1), 1, 4294967295U);
  EXPECT_EQ(unbounded.dayReach().end, day(2021, 6, 1));
  // Rules that cannot tell reach every day.
  const InternalWeekly sunday(0);
  EXPECT_LT(sunday.dayReach().first, day(1400, 1, 1));
  EXPECT_GT(sunday.dayReach().end, day(9999, 12, 31));
}

} // namespace
} // namespace tvx
