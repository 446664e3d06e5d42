/*
 * Holds the two choices that shape a monthly rule, month-end snapping and the nth weekday, and
 * does the date arithmetic for them. The setters notify listeners only on a real change. Choosing
 * an nth weekday can also move the start, so that it becomes an occurrence of its own rule.
 */
#include "tvx/core/calendar/monthly_options.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <algorithm>

namespace tvx {

namespace {

namespace gr = boost::gregorian;

constexpr std::uint32_t last_nth = 5;

} // namespace

// An nth_dow above 5 becomes 0 here, while setNthDow() rejects it. The start is not moved.
MonthlyOptions::MonthlyOptions(Date first, Date end, std::int32_t interval, std::uint32_t count, bool snaps_to_eom,
                               std::uint32_t nth_dow)
    : NonWork(DateTime(first), DateTime(end), interval, count), snaps_to_eom_(snaps_to_eom),
      nth_dow_(nth_dow > last_nth ? 0 : nth_dow) {}

bool MonthlyOptions::setSnapsToEom(bool snaps) {
  if (snaps != snaps_to_eom_) {
    snaps_to_eom_ = snaps;
    notify();
  }
  return true;
}

bool MonthlyOptions::setNthDow(std::uint32_t nth) {
  if (nth > last_nth) {
    return false;
  }
  bool changed = nth != nth_dow_;
  nth_dow_ = nth;
  if (nth != 0 && !start().is_special()) {
    const Date first = start().date();
    const Date occurrence = nthWeekdayOfMonth(first.year(), first.month(), first.day_of_week(), nth);
    if (occurrence != first) {
      // Silences setStart() so that listeners get one notification, sent below once both values
      // are in place.
      NotificationSuppressor suppressor(*this);
      setStart(DateTime(occurrence));
      changed = true;
    }
  }
  if (changed) {
    notify();
  }
  return true;
}

Date MonthlyOptions::nthWeekdayOfMonth(int year, int month, int weekday, std::uint32_t nth) {
  const gr::date first(static_cast<unsigned short>(year), static_cast<unsigned short>(month), 1);
  const int ahead = (weekday - first.day_of_week().as_number() + 7) % 7;
  // A missing fifth weekday falls back to the last one: the fifth Friday of April 2024 gives 1 + 4
  // + 28 = 33, past 30, so the 26th.
  int day = 1 + ahead + 7 * (static_cast<int>(std::clamp<std::uint32_t>(nth, 1, last_nth)) - 1);
  if (day > first.end_of_month().day()) {
    day -= 7;
  }
  return gr::date(first.year(), first.month(), static_cast<unsigned short>(day));
}

bool MonthlyOptions::startsOnLastDayOfMonth() const {
  const Date first = start().date();
  return first.day() == first.end_of_month().day();
}

std::uint32_t MonthlyOptions::snappedDay(std::uint32_t last_day_of_month) const {
  // A start on 30 April gives 31 in May, whereas a start on 30 January gives 29 in February 2024.
  if (startsOnLastDayOfMonth()) {
    return last_day_of_month;
  }
  return std::min<std::uint32_t>(start().date().day(), last_day_of_month);
}

bool MonthlyOptions::equals(const NonWork& other) const {
  const auto* options = dynamic_cast<const MonthlyOptions*>(&other);
  return options != nullptr && NonWork::equals(other) && options->snaps_to_eom_ == snaps_to_eom_ &&
         options->nth_dow_ == nth_dow_;
}

} // namespace tvx
