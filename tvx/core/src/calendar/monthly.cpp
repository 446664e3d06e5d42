/*
 * Finds whether a monthly rule has an occurrence that overlaps a queried time range. It steps
 * forward from the start month by interval() months, derives at most one candidate date per month
 * from the choices held in MonthlyOptions, and stops at the first overlap or once the count, the
 * until date, the query's end or the last supported year is passed. Occurrences are whole days,
 * compared by day number.
 */
#include "tvx/core/calendar/monthly.hpp"

#include "tvx/core/time/year_range.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>

namespace tvx {

namespace {

namespace gr = boost::gregorian;

} // namespace

Monthly::Monthly(Date first, Date end, std::int32_t interval, std::uint32_t count, bool snaps_to_eom,
                 std::uint32_t nth_dow)
    : MonthlyOptions(first, end, interval, count, snaps_to_eom, nth_dow) {}

std::unique_ptr<NonWork> Monthly::clone() const { return std::make_unique<Monthly>(*this); }

bool Monthly::intersects(DateTime first, DateTime last) const {
  if (first.is_not_a_date_time() || last.is_not_a_date_time() || start().is_special()) {
    return false;
  }
  const gr::date start_date = start().date();
  const std::int64_t start_month = std::int64_t{start_date.year()} * 12 + (start_date.month() - 1);
  const std::uint32_t start_day = start_date.day();
  const int start_weekday = start_date.day_of_week();
  const std::uint32_t nth = nthDow();
  const std::int64_t last_day = dayNumberOf(last);
  const std::int64_t until_day = dayNumberOf(until());

  // Candidates in months before the query's first month cannot overlap it,
  // and the stop tests only get stricter: start the walk at that month, unless
  // skipped months would have to be counted.
  const bool skips_months = nth == 0 && !snapsToEom() && start_day > 28;
  std::int64_t k = 0;
  std::int64_t visited = 0;
  // A rule on the 31st from January with count 3 yields January, March and May. Skipped months use
  // up no count, so visited can't be taken from k there.
  if ((count() == 0 || !skips_months) && !first.is_special()) {
    const gr::date first_date = first.date();
    const std::int64_t query_month = std::int64_t{first_date.year()} * 12 + (first_date.month() - 1);
    if (query_month > start_month) {
      // Rounds down so that no candidate is missed: a January start with interval 3 queried in
      // June gives 5 / 3 = 1, April, and the walk goes on to July.
      k = (query_month - start_month) / interval();
      visited = k;
    }
  }
  for (;; ++k) {
    const std::int64_t month_index = start_month + k * interval();
    const std::int64_t year = month_index / 12;
    // Ends walks that no other test stops, before a date is built for the month.
    if (year > last_supported_year) {
      return false;
    }
    const auto y = static_cast<unsigned short>(year);
    const auto m = static_cast<unsigned short>(month_index % 12 + 1);
    gr::date candidate;
    if (nth != 0) {
      // The start itself is the first occurrence, even if it isn't the nth weekday of its month.
      candidate = k == 0 ? start_date : nthWeekdayOfMonth(y, m, start_weekday, nth);
    } else {
      const std::uint32_t month_end = gr::gregorian_calendar::end_of_month_day(y, m);
      if (!snapsToEom() && start_day > month_end) {
        continue; // no such day this month: no candidate
      }
      const std::uint32_t day = snapsToEom() ? snappedDay(month_end) : start_day;
      candidate = gr::date(y, m, static_cast<unsigned short>(day));
    }
    if (count() != 0 && visited >= static_cast<std::int64_t>(count())) {
      return false;
    }
    const auto day_number = static_cast<std::int64_t>(candidate.day_number());
    if (day_number > last_day || day_number >= until_day) {
      return false;
    }
    if (dayOverlaps(day_number, first, last)) {
      return true;
    }
    ++visited;
  }
}

bool Monthly::equals(const NonWork& other) const {
  return dynamic_cast<const Monthly*>(&other) != nullptr && MonthlyOptions::equals(other);
}

} // namespace tvx
