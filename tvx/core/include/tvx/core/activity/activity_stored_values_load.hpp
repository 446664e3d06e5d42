#pragma once

// Importers load an activity's stored values through the editing setters,
// keeping their rules, but a stored row's schedule dates belong with its
// stored durations: a duration setter that clears them while a row is
// loaded must not lose them.

#include "tvx/core/activity/date_period.hpp"

namespace tvx {

class Activity;

// For its lifetime, the activity's schedule dates outlast the duration
// setters: at its end each of the early, late and late-path periods that was
// set at its start and has been cleared since is stored again as it was.
// For importers only; editing keeps its rule that a changed duration
// outdates the schedule.
class ActivityStoredValuesLoad {
public:
  explicit ActivityStoredValuesLoad(Activity& activity);
  ~ActivityStoredValuesLoad();
  ActivityStoredValuesLoad(const ActivityStoredValuesLoad&) = delete;
  ActivityStoredValuesLoad& operator=(const ActivityStoredValuesLoad&) = delete;

private:
  Activity& activity_;
  DatePeriod early_;
  DatePeriod late_;
  DatePeriod latePath_;
};

} // namespace tvx
