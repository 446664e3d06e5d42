/*
 * Translates between non-work rules and the flat form that the recurrence dialog shows.
 * calendar_recurrence_form_of turns a rule into a form, and build_calendar_recurrence turns a form
 * and a start date into a new rule. Both use the same conventions: a count of 0 means no
 * occurrence limit, an infinite end date means no end, and week number 0 means that the rule goes
 * by day of the month. A change to one direction needs the matching change in the other.
 */
#include "tvx/ui/wx/dialogs/calendar_recurrence_form.hpp"

#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/calendar/monthly.hpp"
#include "tvx/core/calendar/monthly_options.hpp"
#include "tvx/core/calendar/weekly.hpp"
#include "tvx/core/calendar/yearly.hpp"
#include "tvx/core/time/base_unit_words.hpp"

#include <array>

namespace tvx::ui::wx {
namespace {

// Indexed by the numeric value of RecurrenceFrequency, so the order must follow that enum.
constexpr std::array<BaseUnit, 4> recurrence_units = {BaseUnit::Days, BaseUnit::Weeks, BaseUnit::Months,
                                                      BaseUnit::Years};

bool recurrence_is_monthly(RecurrenceFrequency frequency) {
  return frequency == RecurrenceFrequency::Monthly || frequency == RecurrenceFrequency::Yearly;
}

} // namespace

std::unique_ptr<NonWork> default_calendar_recurrence(Date day) {
  // Repeats each month without end: interval 1, count 0 for no limit, snapping to the month's end
  // switched on, and week 0 for day-of-month mode.
  return std::make_unique<Monthly>(day, Date(boost::gregorian::pos_infin), 1, 0, true, 0);
}

// Returns nullopt for a rule that is none of the four known types, which the dialog reports as
// unsupported.
std::optional<CalendarRecurrenceForm> calendar_recurrence_form_of(const NonWork& rule) {
  CalendarRecurrenceForm form;
  if (dynamic_cast<const Daily*>(&rule) != nullptr) {
    form.frequency = RecurrenceFrequency::Daily;
  } else if (dynamic_cast<const Weekly*>(&rule) != nullptr) {
    form.frequency = RecurrenceFrequency::Weekly;
  } else if (dynamic_cast<const Monthly*>(&rule) != nullptr) {
    form.frequency = RecurrenceFrequency::Monthly;
  } else if (dynamic_cast<const Yearly*>(&rule) != nullptr) {
    form.frequency = RecurrenceFrequency::Yearly;
  } else {
    return std::nullopt;
  }
  form.repeatEvery = rule.interval();
  form.dayOfMonth = true;
  form.snapToMonthEnd = true;
  // The start day supplies an ordinal and weekday even for rules that do not use them, so the
  // weekday choices open on something sensible. The 15th gives 14 / 7 = 2, "Third"; the 29th gives
  // 28 / 7 = 4, "Last".
  const Date day = rule.start().date();
  // The whole weeks since the month's first day of that weekday: a fifth
  // occurrence shows as "Last".
  form.ordinal = (day.day() - 1) / 7;
  form.weekday = day.day_of_week().as_number();
  if (const auto* monthly = dynamic_cast<const MonthlyOptions*>(&rule)) {
    form.snapToMonthEnd = monthly->snapsToEom();
    if (monthly->nthDow() != 0) {
      form.dayOfMonth = false;
      // Rules number the weeks from 1 and the choice counts from 0, so a stored 5 selects entry 4,
      // "Last". build_calendar_recurrence adds the 1 back.
      form.ordinal = static_cast<int>(monthly->nthDow()) - 1;
    }
  }
  // The count is tested first, so a rule with both a count and an end date is shown as ending
  // after its occurrences.
  if (rule.count() != 0) {
    form.expiration = RecurrenceExpiration::After;
    form.occurrences = static_cast<std::int32_t>(rule.count());
  } else if (rule.until().is_pos_infinity()) {
    form.expiration = RecurrenceExpiration::Never;
  } else {
    form.expiration = RecurrenceExpiration::ByDate;
    form.endDate = rule.until().date();
  }
  return form;
}

std::string calendar_recurrence_unit_label(RecurrenceFrequency frequency, std::int32_t repeatEvery) {
  return std::string(base_unit_noun(recurrence_units.at(static_cast<std::size_t>(frequency)), false, repeatEvery));
}

// Such a rule would make each day from its start non-working. An interval of 2 passes, as it
// leaves working days in between.
bool calendar_recurrence_lacks_expiration(const CalendarRecurrenceForm& form) {
  return form.frequency == RecurrenceFrequency::Daily && form.repeatEvery == 1 &&
         form.expiration == RecurrenceExpiration::Never;
}

std::unique_ptr<NonWork> build_calendar_recurrence(const CalendarRecurrenceForm& form, DateTime start) {
  Date first = start.date();
  const std::int32_t interval = form.repeatEvery;
  const std::uint32_t count =
      form.expiration == RecurrenceExpiration::After ? static_cast<std::uint32_t>(form.occurrences) : 0U;
  // An end date that is not a real calendar day is treated like no end date, giving an infinite
  // end.
  const Date last = form.expiration == RecurrenceExpiration::ByDate && !form.endDate.is_special()
                        ? form.endDate
                        : Date(boost::gregorian::pos_infin);
  const std::uint32_t week = form.dayOfMonth ? 0U : static_cast<std::uint32_t>(form.ordinal + 1);
  // The start moves to the chosen weekday within its own month, earlier or later: with a start on
  // the 15th and "First Monday" falling on the 6th, the rule begins on the 6th. The frequency is
  // tested too, because a daily or weekly form still carries the values of the hidden weekday
  // controls.
  if (!form.dayOfMonth && recurrence_is_monthly(form.frequency)) {
    first = MonthlyOptions::nthWeekdayOfMonth(first.year(), first.month(), form.weekday, week);
  }
  // Monthly leaves the switch for the return below it, so a rule comes back for each frequency.
  // Daily and weekly rules take neither the snap setting nor the week.
  switch (form.frequency) {
  case RecurrenceFrequency::Daily:
    return std::make_unique<Daily>(first, last, interval, count);
  case RecurrenceFrequency::Weekly:
    return std::make_unique<Weekly>(first, last, interval, count);
  case RecurrenceFrequency::Yearly:
    return std::make_unique<Yearly>(first, last, interval, count, form.snapToMonthEnd, week);
  case RecurrenceFrequency::Monthly:
    break;
  }
  return std::make_unique<Monthly>(first, last, interval, count, form.snapToMonthEnd, week);
}

} // namespace tvx::ui::wx
