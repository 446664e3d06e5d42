#pragma once

// The duration record of the Microsoft Project file model and the codes
// that go with durations, work and rates.

#include <cstdint>

namespace mpp {

// Every duration, amount of work, slack, variance, delay and lag, and every
// time of day (seconds from midnight, both flags clear). The readers set
// `negative` only for lags; a lag may also come as signed seconds with the
// flag clear, so lags are read through signed_seconds.
struct duration {
  bool elapsed{};         // runs in elapsed time, not working time
  std::int64_t seconds{}; // magnitude in seconds
  bool negative{};        // a negative value (a lead)
};

// The longest duration a reader takes: ten thousand years of whole days,
// longer than any schedule the program can hold. A longer one is damage.
inline constexpr std::int64_t longest_duration_seconds = std::int64_t{10000} * 366 * 86400;

// The duration as signed seconds: the negated magnitude when the negative
// flag is set, else the seconds as stored.
constexpr std::int64_t signed_seconds(const duration& value) {
  if (!value.negative) {
    return value.seconds;
  }
  return value.seconds < 0 ? value.seconds : -value.seconds;
}

// The unit a duration or amount of work is shown in: 0 minutes, 1 hours,
// 2 days, 3 weeks, 4 months, 5 years (work only), 6 percent, 7 none; plus 16
// for an estimated duration and 32 for an elapsed one.
using units_code = std::int32_t;
inline constexpr units_code estimated_units = 16;
inline constexpr units_code elapsed_units = 32;

// The time unit of a rate: 1 minute, 2 hour, 3 day, 4 week, 5 month, 6 year.
using rate_unit_code = std::int32_t;

// When fixed and resource costs accrue: 0 at the start, 1 at the end, 2
// prorated.
using accrual_code = std::int32_t;

// Dates and date-times: seconds from 1970-01-01 00:00 of the file's own
// clock; 0 means none.
using date = std::int64_t;

// Money in ten-thousandths of the currency unit.
using currency = std::int64_t;

} // namespace mpp
