#pragma once

// XER hour counts (durations, floats, lags) as model spans.

#include "tvx/convert/xer/xer_import_maps.hpp"
#include "tvx/core/time/span.hpp"

namespace tvx {

class Calendar;

// The hours of one working day of the calendar: its entry in hoursPerDay,
// else 8.
double hours_per_day_of(const Calendar* calendar, const XerHoursPerDay& hoursPerDay);

// An hour count as a span of the unit, rounded to whole units with halves
// away from zero: seconds, minutes and hours as elapsed time; days as
// working days of hoursPerDay hours; weeks, months and years as those days
// converted from the reference time point. Not-finite counts give 0; counts
// beyond the span's range are held at its ends.
BaseSpan xer_hours_to_span(double hours, double hoursPerDay, BaseUnit unit, DateTime reference);

// Whether xer_hours_to_span reads its reference in the unit (weeks, months
// and years): a caller may spare itself finding one for any other.
bool xer_span_needs_reference(BaseUnit unit);

} // namespace tvx
