#pragma once

#include "tvx/core/checker/check_result.hpp"
#include "tvx/core/checker/cpm_checker_parameters.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

namespace tvx {

// The outcome of one schedule check run. A default record has never run:
// its date is not-a-date-time.
struct CPMCheckerResults {
  boost::posix_time::ptime date;
  bool passed = false;
  CPMCheckerParameters parameters;
  CheckResult open_starts = CheckResult::Failed;
  CheckResult open_finishes = CheckResult::Failed;
  CheckResult excess_duration = CheckResult::Failed;
  CheckResult excess_lag = CheckResult::Failed;
  CheckResult excess_total_float = CheckResult::Failed;
  CheckResult excess_free_float = CheckResult::Failed;
  CheckResult constraints = CheckResult::Failed;
  CheckResult percent_critical = CheckResult::Failed;

  friend bool operator==(const CPMCheckerResults&, const CPMCheckerResults&) = default;
};

} // namespace tvx
