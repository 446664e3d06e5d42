#pragma once

// How GoogleTest prints Boost's date-times, dates and durations in failure
// messages. Without these, a test source that happens not to include Boost's
// date-time I/O would print such values as raw bytes while another prints
// them as text: two different definitions of the same printer. The tests'
// precompiled header includes this header, so every test source sees it; the
// definitions live in one source of the testing library, which includes the
// I/O.
//
// GoogleTest finds these by argument-dependent lookup, so they are declared
// in the namespaces of the types they print.

#include <boost/date_time/gregorian/greg_date.hpp>
#include <boost/date_time/gregorian/greg_duration.hpp>
#include <boost/date_time/posix_time/ptime.hpp>
#include <boost/date_time/posix_time/posix_time_duration.hpp>

#include <concepts>
#include <iosfwd>

namespace boost::gregorian {

void PrintTo(const date& value, std::ostream* stream);
void PrintTo(const date_duration& value, std::ostream* stream);

// `weeks` and any other duration derived from date_duration (see below).
template <class Duration>
  requires(std::derived_from<Duration, date_duration> && !std::same_as<Duration, date_duration>)
void PrintTo(const Duration& value, std::ostream* stream) {
  PrintTo(static_cast<const date_duration&>(value), stream);
}

} // namespace boost::gregorian

namespace boost::posix_time {

void PrintTo(const ptime& value, std::ostream* stream);
void PrintTo(const time_duration& value, std::ostream* stream);

// The duration types derived from time_duration (`hours`, `minutes`,
// `seconds`, `milliseconds`, ...) would otherwise match GoogleTest's own
// template exactly and be printed without the overload above.
template <class Duration>
  requires(std::derived_from<Duration, time_duration> && !std::same_as<Duration, time_duration>)
void PrintTo(const Duration& value, std::ostream* stream) {
  PrintTo(static_cast<const time_duration&>(value), stream);
}

} // namespace boost::posix_time
