/*
 * Decides whether a rule that repeats every interval() years touches a span of time. The walk in
 * intersects takes candidate years from the start date, or from close to the query's first year
 * when it may jump ahead, turns a year into one day and asks dayOverlaps about it. It ends with
 * true at the first overlap, and with false once the count, the until date, the query's end or the
 * last supported year is passed. The options and the snapping of days come from MonthlyOptions.
 */
#include "tvx/core/calendar/yearly.hpp"

#include "tvx/core/time/year_range.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>

#include <limits>

namespace tvx {

namespace {

namespace gr = boost::gregorian;

} // namespace

Yearly::Yearly(Date first, Date end, std::int32_t interval, std::uint32_t count, bool snaps_to_eom,
               std::uint32_t nth_dow)
    : MonthlyOptions(first, end, interval, count, snaps_to_eom, nth_dow) {}

std::unique_ptr<NonWork> Yearly::clone() const { return std::make_unique<Yearly>(*this); }

bool Yearly::intersects(DateTime first, DateTime last) const {
  if (first.is_not_a_date_time() || last.is_not_a_date_time() || start().is_special()) {
    return false;
  }
  const gr::date start_date = start().date();
  const std::int64_t start_year = start_date.year();
  const auto month = static_cast<unsigned short>(start_date.month());
  const std::uint32_t start_day = start_date.day();
  const int start_weekday = start_date.day_of_week();
  const bool starts_on_28_february = month == 2 && start_day == 28;
  const std::uint32_t nth = nthDow();
  const std::int64_t last_day = dayNumberOf(last);
  const std::int64_t until_day = dayNumberOf(until());
  // Used only for the nth-weekday form, which stops by whole years. A candidate later in the same
  // year than `last` is left to dayOverlaps to reject, and the next year ends the walk.
  std::int64_t last_query_year = std::numeric_limits<std::int64_t>::max();
  if (last.is_neg_infinity()) {
    last_query_year = std::numeric_limits<std::int64_t>::min();
  } else if (!last.is_special()) {
    last_query_year = last.date().year();
  }

  // Candidates in years before the query's first year cannot overlap it, and
  // the stop tests only get stricter: start the walk at that year, unless
  // skipped years (29 February) would have to be counted.
  const bool skips_years = nth == 0 && !snapsToEom() && month == 2 && start_day == 29;
  std::int64_t k = 0;
  std::int64_t visited = 0;
  if ((count() == 0 || !skips_years) && !first.is_special()) {
    const std::int64_t query_year = first.date().year();
    if (query_year > start_year) {
      // Rounds down, so the walk never begins too late: start 2000, interval 3 and query year 2007
      // give k = 2, the year 2006, and then 2009. The years jumped over count as visited, or a
      // limited count would last too long.
      k = (query_year - start_year) / interval();
      visited = k;
    }
  }
  for (;; ++k) {
    const std::int64_t year = start_year + k * interval();
    // Must come before the cast and the date constructors below; it also bounds the walk when the
    // query has no end.
    if (year > last_supported_year) {
      return false;
    }
    const auto y = static_cast<unsigned short>(year);
    const std::uint32_t month_end = gr::gregorian_calendar::end_of_month_day(y, month);
    gr::date candidate;
    bool stops = false;
    if (nth != 0) {
      // The walk stops by start's date moved by whole years, not by the
      // candidate, which can lie before it.
      candidate = nthWeekdayOfMonth(y, month, start_weekday, nth);
      const gr::date moved(y, month, static_cast<unsigned short>(snappedDay(month_end)));
      stops = year > last_query_year || static_cast<std::int64_t>(moved.day_number()) >= until_day;
    } else {
      std::uint32_t day = start_day;
      if (!snapsToEom()) {
        if (start_day > month_end) {
          // Leaves `visited` alone, so a missing day uses up none of the count: from 29 February
          // 2020, every year with count 2, the second visit is 2024.
          continue; // 29 February outside leap years: no candidate
        }
      } else if (!starts_on_28_february) {
        day = snappedDay(month_end);
      }
      candidate = gr::date(y, month, static_cast<unsigned short>(day));
      const auto day_number = static_cast<std::int64_t>(candidate.day_number());
      stops = day_number > last_day || day_number >= until_day;
    }
    if (count() != 0 && visited >= static_cast<std::int64_t>(count())) {
      return false;
    }
    if (stops) {
      return false;
    }
    if (dayOverlaps(static_cast<std::int64_t>(candidate.day_number()), first, last)) {
      return true;
    }
    ++visited;
  }
}

bool Yearly::equals(const NonWork& other) const {
  return dynamic_cast<const Yearly*>(&other) != nullptr && MonthlyOptions::equals(other);
}

} // namespace tvx
