#pragma once

// What the "Non-Work Recurrence" dialog shows of one recurring non-work rule
// and how it builds the rule back: window-free, shared by the dialog and its
// tests.

#include "tvx/core/time/span.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace tvx {
class NonWork;
} // namespace tvx

namespace tvx::ui::wx {

// Frequency choice positions.
enum class RecurrenceFrequency { Daily = 0, Weekly = 1, Monthly = 2, Yearly = 3 };
enum class RecurrenceExpiration { Never, After, ByDate };

// The controls' values; the defaults are those the controls are built with.
struct CalendarRecurrenceForm {
  RecurrenceFrequency frequency = RecurrenceFrequency::Monthly;
  std::int32_t repeatEvery = 1;
  bool dayOfMonth = false; // else "Day of the Week"
  bool snapToMonthEnd = false;
  int ordinal = 0; // "First" to "Last"
  int weekday = 1; // 0 Sunday to 6 Saturday
  RecurrenceExpiration expiration = RecurrenceExpiration::Never;
  std::int32_t occurrences = 10;
  Date endDate; // shown only with "By Date:"
};

// The rule a new recurrence starts from: monthly on the day's day of the
// month, every month, without end, snapping to the month's end.
std::unique_ptr<NonWork> default_calendar_recurrence(Date day);

// The form showing a daily, weekly, monthly or yearly rule; nothing for any
// other kind of rule.
std::optional<CalendarRecurrenceForm> calendar_recurrence_form_of(const NonWork& rule);

// "Day", "Weeks", ... for the frequency and the repeat value.
std::string calendar_recurrence_unit_label(RecurrenceFrequency frequency, std::int32_t repeatEvery);

// Daily every day without end would leave no working day: OK refuses it.
bool calendar_recurrence_lacks_expiration(const CalendarRecurrenceForm& form);

// The rule the form defines, first on `start`'s date, or for an ordinal
// weekday of a monthly or yearly rule on that weekday of `start`'s month.
std::unique_ptr<NonWork> build_calendar_recurrence(const CalendarRecurrenceForm& form, DateTime start);

} // namespace tvx::ui::wx
