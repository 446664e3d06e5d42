#pragma once

// Helpers shared by the tests of the non-work rules.

#include "tvx/core/calendar/non_work.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>

#include <string>
#include <vector>

namespace tvx::rule_test {

namespace pt = boost::posix_time;
namespace gr = boost::gregorian;

inline gr::date date(int y, int m, int d) {
  return gr::date(static_cast<unsigned short>(y), static_cast<unsigned short>(m), static_cast<unsigned short>(d));
}

using tvx::testing::at;

inline DateTime day_last(gr::date d) { return DateTime(d) + pt::hours(24) - pt::microseconds(1); }

// Whether the rule makes the whole day non-working.
inline bool day_is_off(const NonWork& rule, gr::date d) { return rule.intersects(DateTime(d), day_last(d)); }

// ISO dates of days.
using Days = std::vector<std::string>;

// The ISO dates of the days from `from` to `to` (inclusive) the rule makes non-working.
inline Days days_off(const NonWork& rule, gr::date from, gr::date to) {
  std::vector<std::string> result;
  for (gr::date d = from; d <= to; d += gr::days(1)) {
    if (day_is_off(rule, d)) {
      result.push_back(gr::to_iso_extended_string(d));
    }
  }
  return result;
}

// The n-th (5: the last) given weekday of a month, by counting its days.
inline gr::date nth_weekday(int year, int month, int weekday, std::uint32_t nth) {
  std::vector<gr::date> matches;
  for (gr::date d = date(year, month, 1); d.month() == month; d += gr::days(1)) {
    if (d.day_of_week() == weekday) {
      matches.push_back(d);
    }
  }
  return matches[std::min<std::size_t>(nth, matches.size()) - 1];
}

// The walk from start as the rules define it: the candidates are visited in order from
// the first; before each one the walk answers false when `count` candidates
// were visited, or when the candidate (or, through `stop_date`, another date)
// lies after the query's last date or on or after the date of `until`.
// `candidate(k)` gives the k-th candidate date, or not-a-date-time for a
// skipped one; `stop_date(k, candidate)` the date the stop tests use.
template <typename Candidate, typename StopTest>
bool literal_walk(const NonWork& rule, DateTime first, DateTime last, Candidate candidate, StopTest stops) {
  std::uint32_t visited = 0;
  for (std::int64_t k = 0;; ++k) {
    const gr::date c = candidate(k);
    if (c.is_infinity()) {
      return false; // beyond the date range
    }
    if (c.is_not_a_date()) {
      continue;
    }
    if (rule.count() != 0 && visited >= rule.count()) {
      return false;
    }
    if (stops(k, c)) {
      return false;
    }
    const DateTime b(c);
    const DateTime l = day_last(c);
    if ((first >= b && first <= l) || (b >= first && b <= last) || (first < b && last >= b)) {
      return true;
    }
    ++visited;
  }
}

// The stop test of every rule but the yearly n-th weekday mode.
inline auto date_stop(const NonWork& rule, DateTime last) {
  return [&rule, last](std::int64_t, gr::date c) { return c > last.date() || c >= rule.until().date(); };
}

} // namespace tvx::rule_test
