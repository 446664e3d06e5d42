#pragma once

// A small storepoint builder for the scheduler's tests: a storepoint that
// starts on Monday 2024-01-01 with the calendars "5 Day" (the default),
// "6 Day" and "7 Day", activities with durations in the base unit, and
// relationships.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/date_time_printers.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <ostream>
#include <string>

namespace tvx::schedule_testing {

using boost::gregorian::date;
using boost::posix_time::ptime;

using tvx::testing::SS;
using tvx::testing::SF;
using tvx::testing::FS;
using tvx::testing::FF;

// Midnight (or the hour) of a day of 2024.
inline ptime at(int month, int day, int hour = 0) {
  return ptime(date(2024, month, day), boost::posix_time::hours(hour));
}
// Midnight of a day of January 2024 (December 2023 for days below 1).
inline ptime jan(int day) { return ptime(date(2024, 1, 1) + boost::gregorian::days(day - 1)); }

inline BaseSpan days(std::int32_t count) { return BaseSpan{count, BaseUnit::Days}; }
inline BaseSpan hours(std::int32_t count) { return BaseSpan{count, BaseUnit::Hours}; }

class Network {
public:
  explicit Network(BaseUnit unit = BaseUnit::Days) : clock_(jan(1)), storepoint_("Schedule", unit, nullptr) {
    for (auto& calendar : default_calendars()) {
      storepoint_.addCalendar(std::move(calendar));
    }
    fiveDay = storepoint_.getCalendar("5 Day");
    sixDay = storepoint_.getCalendar("6 Day");
    sevenDay = storepoint_.getCalendar("7 Day");
    storepoint_.setDefaultCalendar(fiveDay);
    storepoint_.setStartDate(jan(1));
    storepoint_.setDataDate(jan(1));
  }

  Storepoint& storepoint() { return storepoint_; }
  SchedulingOptions& options() { return storepoint_.options(); }

  // An activity with the duration in the base unit (milestones and flags
  // read zero).
  Activity& add(const std::string& id, std::int32_t duration, ActivityType type = ActivityType::Task,
                Calendar* calendar = nullptr) {
    Activity activity(id, &storepoint_);
    activity.setCalendar(calendar);
    if (is_zero_duration_type(type)) {
      activity.setType(type);
    } else {
      activity.setType(type);
      activity.setOriginalDurationValue(BaseSpan{duration, storepoint_.getBaseUnit()});
      activity.setRemainingDuration(BaseSpan{duration, storepoint_.getBaseUnit()}, 0);
    }
    Activity* stored = storepoint_.createActivity(std::move(activity));
    return *stored;
  }

  void link(Activity& predecessor, Activity& successor, RelationshipType type = FS, BaseSpan lag = days(0)) {
    storepoint_.createRelationship(Relationship(&predecessor, &successor, type, lag, false), false);
  }

  // Progress: started on a date with some work left, or finished.
  void started(Activity& activity, ptime start, std::int32_t remaining) {
    activity.setActualStart(start);
    activity.setRemainingDuration(BaseSpan{remaining, storepoint_.getBaseUnit()}, 0);
  }
  void finished(Activity& activity, ptime start, ptime next) {
    activity.setActualStart(start);
    activity.setActualNextDate(next);
  }

  void schedule() { schedule_cpm(storepoint_, storepoint_.getDataDate()); }
  void schedule(ptime dataDate) { schedule_cpm(storepoint_, dataDate); }

  Calendar* fiveDay = nullptr;
  Calendar* sixDay = nullptr;
  Calendar* sevenDay = nullptr;

private:
  testing::ScopedFixedClock clock_;
  Storepoint storepoint_;
};

// The link of the predecessor to the successor (the first, or the one of
// that type): whether it is flagged driving.
inline bool driving(const Activity& predecessor, const Activity& successor) {
  for (const Successor& link : predecessor.successorLinks()) {
    if (link.activity == &successor) {
      return link.driving;
    }
  }
  return false;
}
inline bool driving(const Activity& predecessor, const Activity& successor, RelationshipType type) {
  for (const Successor& link : predecessor.successorLinks()) {
    if (link.activity == &successor && link.type == type) {
      return link.driving;
    }
  }
  return false;
}

} // namespace tvx::schedule_testing
