#pragma once

#include "tvx/core/time/span.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>

namespace tvx {

// A period as the scheduler computes it: its first instant and its end, the
// instant after its last (where a following period would begin).
struct SchedulePeriod {
  DateTime begin;
  DateTime end;

  friend bool operator==(const SchedulePeriod&, const SchedulePeriod&) = default;
};

// The results of one activity in one scheduling run, before they are written
// into the activity. A fresh record has its early periods at negative
// infinity, its late periods at positive infinity, zero-day floats,
// topological index 0 and no drivers.
struct ScheduleRecord {
  // Forward pass; moved later by the backward pass for an as-late-as-possible
  // activity.
  SchedulePeriod earlyDates{DateTime(boost::posix_time::neg_infin), DateTime(boost::posix_time::neg_infin)};
  // Forward pass, without constraints.
  SchedulePeriod earlyPathDates{DateTime(boost::posix_time::neg_infin), DateTime(boost::posix_time::neg_infin)};
  // Backward pass (hammocks: finalize pass).
  SchedulePeriod lateDates{DateTime(boost::posix_time::pos_infin), DateTime(boost::posix_time::pos_infin)};
  SchedulePeriod latePathDates{DateTime(boost::posix_time::pos_infin), DateTime(boost::posix_time::pos_infin)};
  BaseSpan freeFloat{0, BaseUnit::Days};
  BaseSpan totalFloat{0, BaseUnit::Days};
  BaseSpan pathFloat{0, BaseUnit::Days};
  // The activity's place in the schedule order, from 0 (hammocks: 0).
  std::uint32_t topologicalIndex = 0;
  // The relationships that set the early dates: the entries
  // [driversBegin, driversEnd) of the run's driver list, each the index of a
  // relationship in the run's relationship list. Start drivers come first,
  // then finish drivers; a relationship that sets both is listed twice.
  std::uint32_t driversBegin = 0;
  std::uint32_t driversEnd = 0;
};

} // namespace tvx
