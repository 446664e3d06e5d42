#pragma once

#include <cstdint>

namespace tvx {

// The thresholds of the schedule checker's rules.
struct CPMCheckerParameters {
  std::int64_t open_starts = 1;
  std::int64_t open_finishes = 1;
  std::int64_t excess_free_float = 45;
  std::int64_t excess_total_float = 45;
  std::int64_t excess_duration = 45;
  // Bounds of the percent-critical rule, in percent.
  std::int64_t minimum_percent_critical = 10;
  std::int64_t maximum_percent_critical = 25;
  std::int64_t constraints = 1;
  std::int64_t excess_lag = 30;

  friend bool operator==(const CPMCheckerParameters&, const CPMCheckerParameters&) = default;
};

} // namespace tvx
