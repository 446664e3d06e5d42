/*
 * Checks the translation between stored non-working rules and the fields of the recurrence form,
 * in both directions. calendar_recurrence_form_of reads a rule into a form, and
 * build_calendar_recurrence creates a new rule from a form and a start date. The two meet in a
 * round trip that must return an equal rule. Small helpers supply the unit label and detect the
 * one daily setting that needs an expiration.
 */
#include "tvx/ui/wx/dialogs/calendar_recurrence_form.hpp"

#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/internal_weekly.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/core/calendar/weekly.hpp"
#include "tvx/core/calendar/yearly.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using boost::gregorian::date;
// Positive infinity as the end date means that a rule does not end by date.
const Date no_end(boost::gregorian::pos_infin);

TEST(CalendarRecurrenceFormTest, LoadsEachKindOfRule) {
  struct Case {
    const char* name;
    std::unique_ptr<NonWork> rule;
    RecurrenceFrequency frequency;
    bool dayOfMonth;
    bool snap;
    // Counts from zero and follows from the start date: the 29th gives (29 - 1) / 7 = 4, the 22nd
    // gives 3 and the 14th gives 1.
    int ordinal;
    // Counts from Sunday as 0, so Wednesday, May 29, 2024 is 3.
    int weekday;
    RecurrenceExpiration expiration;
  };
  // The rows cover each expiration and each kind of rule. Ordinal and weekday are filled in from
  // the start date even for daily and weekly rules, which do not use them. A last argument of 2
  // ties the monthly rule to a weekday, so its dayOfMonth is false; 0 means the day of the month.
  // The yearly rule has both a count of 4 and an end date, and the count decides.
  Case cases[] = {
      {"new rule on the 29th", default_calendar_recurrence(date(2024, 5, 29)), RecurrenceFrequency::Monthly, true,
       true, 4, 3, RecurrenceExpiration::Never},
      {"the 22nd", default_calendar_recurrence(date(2024, 5, 22)), RecurrenceFrequency::Monthly, true, true, 3, 3,
       RecurrenceExpiration::Never},
      {"daily by date", std::make_unique<Daily>(date(2024, 5, 1), date(2024, 6, 1), 2, 0),
       RecurrenceFrequency::Daily, true, true, 0, 3, RecurrenceExpiration::ByDate},
      {"weekly", std::make_unique<Weekly>(date(2024, 5, 6), no_end, 1, 0), RecurrenceFrequency::Weekly, true, true,
       0, 1, RecurrenceExpiration::Never},
      {"monthly second weekday", std::make_unique<Monthly>(date(2024, 5, 14), no_end, 1, 0, false, 2),
       RecurrenceFrequency::Monthly, false, false, 1, 2, RecurrenceExpiration::Never},
      {"yearly limit against end", std::make_unique<Yearly>(date(2024, 5, 1), date(2030, 1, 1), 1, 4, true, 0),
       RecurrenceFrequency::Yearly, true, true, 0, 3, RecurrenceExpiration::After},
  };
  for (const Case& test : cases) {
    const std::optional<CalendarRecurrenceForm> form = calendar_recurrence_form_of(*test.rule);
    ASSERT_TRUE(form) << test.name;
    EXPECT_EQ(form->frequency, test.frequency) << test.name;
    EXPECT_EQ(form->repeatEvery, test.rule->interval()) << test.name;
    EXPECT_EQ(form->dayOfMonth, test.dayOfMonth) << test.name;
    EXPECT_EQ(form->snapToMonthEnd, test.snap) << test.name;
    EXPECT_EQ(form->ordinal, test.ordinal) << test.name;
    EXPECT_EQ(form->weekday, test.weekday) << test.name;
    EXPECT_EQ(form->expiration, test.expiration) << test.name;
  }
  EXPECT_EQ(calendar_recurrence_form_of(*std::make_unique<Daily>(date(2024, 5, 1), date(2024, 6, 1), 2, 0))->endDate,
            date(2024, 6, 1));
  // The plain weekday rule has no form. It is switched through the weekday settings, so callers
  // must handle an empty result.
  EXPECT_FALSE(calendar_recurrence_form_of(InternalWeekly(0)));
}

TEST(CalendarRecurrenceFormTest, BuildsTheRuleTheFormDefines) {
  const DateTime start(date(2024, 2, 9)); // February 2024 has four Fridays
  CalendarRecurrenceForm lastFriday;
  // Ordinal 4 asks for the fifth Friday, which this month lacks. The Fridays fall on the 2nd, 9th,
  // 16th and 23rd, so the rule settles on the last one and its start moves from the 9th to the
  // 23rd.
  lastFriday.ordinal = 4;
  lastFriday.weekday = 5;
  const std::unique_ptr<NonWork> friday = build_calendar_recurrence(lastFriday, start);
  ASSERT_NE(dynamic_cast<const Monthly*>(friday.get()), nullptr);
  EXPECT_EQ(friday->start(), DateTime(date(2024, 2, 23)));
  EXPECT_EQ(dynamic_cast<const Monthly&>(*friday).nthDow(), 5u);
  EXPECT_TRUE(friday->until().is_pos_infinity());

  // An untouched new rule comes back as it went in.
  const std::unique_ptr<NonWork> fresh = default_calendar_recurrence(date(2024, 5, 29));
  // Loading and building must be exact inverses here, or confirming the form without an edit would
  // change the rule.
  EXPECT_TRUE(*build_calendar_recurrence(*calendar_recurrence_form_of(*fresh), fresh->start()) == *fresh);

  // A limit wins over an end date.
  const Yearly limited(date(2024, 5, 1), date(2030, 1, 1), 1, 4, true, 0);
  // The form can express only one kind of expiration. It keeps the count of 4, and the 2030 end
  // date becomes infinity in the rebuilt rule.
  const std::unique_ptr<NonWork> yearly = build_calendar_recurrence(*calendar_recurrence_form_of(limited),
                                                                    limited.start());
  ASSERT_NE(dynamic_cast<const Yearly*>(yearly.get()), nullptr);
  EXPECT_EQ(yearly->count(), 4u);
  EXPECT_TRUE(yearly->until().is_pos_infinity());

  CalendarRecurrenceForm daily;
  daily.frequency = RecurrenceFrequency::Daily;
  daily.expiration = RecurrenceExpiration::After;
  daily.occurrences = 5;
  // Set on purpose although a daily rule has no such choice: the start must stay on February 9 and
  // not be moved to a matching weekday.
  daily.dayOfMonth = false;
  const std::unique_ptr<NonWork> five = build_calendar_recurrence(daily, start);
  ASSERT_NE(dynamic_cast<const Daily*>(five.get()), nullptr);
  EXPECT_EQ(five->start(), start); // the weekday option reaches only monthly and yearly rules
  EXPECT_EQ(five->count(), 5u);
  EXPECT_EQ(five->interval(), 1);

  CalendarRecurrenceForm byDate;
  byDate.frequency = RecurrenceFrequency::Weekly;
  byDate.repeatEvery = 3;
  byDate.expiration = RecurrenceExpiration::ByDate;
  byDate.endDate = date(2024, 12, 31);
  const std::unique_ptr<NonWork> weekly = build_calendar_recurrence(byDate, start);
  ASSERT_NE(dynamic_cast<const Weekly*>(weekly.get()), nullptr);
  EXPECT_EQ(weekly->interval(), 3);
  // A count of 0 means no limit, so the end date alone stops this rule.
  EXPECT_EQ(weekly->count(), 0u);
  EXPECT_EQ(weekly->until().date(), date(2024, 12, 31));
}

TEST(CalendarRecurrenceFormTest, UnitLabelsAndTheRefusedDailyRule) {
  struct Case {
    RecurrenceFrequency frequency;
    std::int32_t repeat;
    const char* label;
    RecurrenceExpiration expiration;
    bool refused;
  };
  // The label is singular only for 1. Just one combination is refused: daily, every single day,
  // never ending. That rule would leave no working day at all, while a limit on occurrences or an
  // interval of 2 leaves some.
  const Case cases[] = {
      {RecurrenceFrequency::Daily, 1, "Day", RecurrenceExpiration::Never, true},
      {RecurrenceFrequency::Daily, 1, "Day", RecurrenceExpiration::After, false},
      {RecurrenceFrequency::Daily, 2, "Days", RecurrenceExpiration::Never, false},
      {RecurrenceFrequency::Weekly, 1, "Week", RecurrenceExpiration::Never, false},
      {RecurrenceFrequency::Weekly, 9999, "Weeks", RecurrenceExpiration::Never, false},
      {RecurrenceFrequency::Monthly, 1, "Month", RecurrenceExpiration::Never, false},
      {RecurrenceFrequency::Monthly, 3, "Months", RecurrenceExpiration::ByDate, false},
      {RecurrenceFrequency::Yearly, 1, "Year", RecurrenceExpiration::Never, false},
      {RecurrenceFrequency::Yearly, 2, "Years", RecurrenceExpiration::Never, false},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(calendar_recurrence_unit_label(test.frequency, test.repeat), test.label);
    // A new form per row, so no value from the row before can influence the answer.
    CalendarRecurrenceForm form;
    form.frequency = test.frequency;
    form.repeatEvery = test.repeat;
    form.expiration = test.expiration;
    EXPECT_EQ(calendar_recurrence_lacks_expiration(form), test.refused) << test.label;
  }
}

} // namespace
} // namespace tvx::ui::wx
