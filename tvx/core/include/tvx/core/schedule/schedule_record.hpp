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
// into the activity, in two parts. The periods, which the passes also read
// from the activity's predecessors and successors, lie alone in one cache
// line, so that reading another activity's periods fetches one line; the
// rest, read only by the activity's own steps, lies in a record of its own.
//
// Fresh periods: the early periods at negative infinity, the late periods at
// positive infinity.
struct alignas(64) ScheduleRecord {
  // Forward pass; moved later by the backward pass for an as-late-as-possible
  // activity.
  SchedulePeriod earlyDates{DateTime(boost::posix_time::neg_infin), DateTime(boost::posix_time::neg_infin)};
  // Forward pass, without constraints.
  SchedulePeriod earlyPathDates{DateTime(boost::posix_time::neg_infin), DateTime(boost::posix_time::neg_infin)};
  // Backward pass (hammocks: finalize pass).
  SchedulePeriod lateDates{DateTime(boost::posix_time::pos_infin), DateTime(boost::posix_time::pos_infin)};
  SchedulePeriod latePathDates{DateTime(boost::posix_time::pos_infin), DateTime(boost::posix_time::pos_infin)};
};

static_assert(sizeof(ScheduleRecord) == 64);

// The rest of an activity's results, half a cache line: a fresh one has
// zero-day floats and no drivers. (The topological index is the activity's
// place in the schedule order, a hammock's 0: the run knows it without a
// record.)
struct alignas(32) ScheduleOwnRecord {
  BaseSpan freeFloat{0, BaseUnit::Days};
  BaseSpan totalFloat{0, BaseUnit::Days};
  BaseSpan pathFloat{0, BaseUnit::Days};
  // The relationships that set the early dates: the entries
  // [driversBegin, driversEnd) of the run's driver list, each the index of a
  // relationship in the run's relationship list. Start drivers come first,
  // then finish drivers; a relationship that sets both is listed twice.
  std::uint32_t driversBegin = 0;
  std::uint32_t driversEnd = 0;
};

static_assert(sizeof(ScheduleOwnRecord) == 32);

} // namespace tvx
