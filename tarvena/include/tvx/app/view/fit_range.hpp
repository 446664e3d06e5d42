#pragma once

// View > Fit to ...: the date ranges the chart is fitted to.

#include "tvx/core/time/span.hpp"

namespace tvx {
class Storepoint;
}

namespace tvx::app {

// The storepoint's stored finish when set, else the latest current finish of
// its activities, else not-a-date-time.
DateTime fit_project_finish(const Storepoint& storepoint);

// Midnight of the day on which the finish moved on by one microsecond falls
// (a last instant of a day ends the range on the next day); special values
// are returned unchanged.
DateTime fit_range_end(const DateTime& finish);

// Whether both ends are ordinary times (not infinite, not not-a-date-time).
bool fit_range_usable(const DateTime& start, const DateTime& end);

} // namespace tvx::app
