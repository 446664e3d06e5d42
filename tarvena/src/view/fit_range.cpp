/*
 * Derives the finish and end of a date range from a storepoint, passing special dates through for
 * fit_range_usable to reject.
 */
#include "tvx/app/view/fit_range.hpp"

#include "tvx/core/storepoint/storepoint.hpp"

namespace tvx::app {

DateTime fit_project_finish(const Storepoint& storepoint) {
  if (!storepoint.getFinishDate().is_special()) {
    return storepoint.getFinishDate();
  }
  // Without activities this is the stored finish: not a date.
  return storepoint.projectFinish();
}

DateTime fit_range_end(const DateTime& finish) {
  if (finish.is_special()) {
    return finish;
  }
  // A finish at 23:59:59.999999 moves to the next day, while one at midnight keeps its date.
  const DateTime moved = finish + boost::posix_time::microseconds(1);
  return DateTime(moved.date());
}

bool fit_range_usable(const DateTime& start, const DateTime& end) { return !start.is_special() && !end.is_special(); }

} // namespace tvx::app
