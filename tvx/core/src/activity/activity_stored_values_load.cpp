/*
 * Keeps an activity's early, late and late path periods across edits that clear them, as
 * setOriginalDurationValue() does through clearScheduleDates(). The constructor copies the periods
 * and the destructor writes back those that were lost, so the activity must outlive this object.
 */
#include "tvx/core/activity/activity_stored_values_load.hpp"

#include "tvx/core/activity/activity.hpp"

namespace tvx {
namespace {

bool is_unset(const DatePeriod& period) {
  return period.begin().is_not_a_date_time() && period.end().is_not_a_date_time();
}

// Stores the period again through the setter when it was set and is now
// cleared.
template <typename Setter>
void put_back(Activity& activity, const DatePeriod& before, const DatePeriod& now, Setter set) {
  // A period that received new dates in the meantime is left alone.
  if (!is_unset(before) && is_unset(now)) {
    (activity.*set)(before);
  }
}

} // namespace

ActivityStoredValuesLoad::ActivityStoredValuesLoad(Activity& activity)
    : activity_(activity), early_(activity.earlyPeriod()), late_(activity.latePeriod()),
      latePath_(activity.latePathPeriod()) {}

ActivityStoredValuesLoad::~ActivityStoredValuesLoad() {
  put_back(activity_, early_, activity_.earlyPeriod(), &Activity::setEarlyDates);
  put_back(activity_, late_, activity_.latePeriod(), &Activity::setLateDates);
  put_back(activity_, latePath_, activity_.latePathPeriod(), &Activity::setLatePathDates);
}

} // namespace tvx
