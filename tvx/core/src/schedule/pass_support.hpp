#pragma once

// Small rules shared by the scheduler's passes.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/schedule/schedule_run.hpp"
#include "tvx/core/time/span.hpp"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace tvx::schedule_detail {

// Whether progress has passed an end of a relationship: the predecessor's end
// (its start for SS and SF, its finish for FS and FF) or the successor's end
// (its start for SS and FS, its finish for SF and FF). Under progress
// override such a relationship is measured from the schedule date.
inline bool relationship_progressed(RelationshipType type, bool predecessorStarted, bool predecessorFinished,
                                    bool successorStarted, bool successorFinished) {
  switch (type) {
  case RelationshipType::StartToStart:
    return predecessorStarted || successorStarted;
  case RelationshipType::StartToFinish:
    return predecessorStarted || successorFinished;
  case RelationshipType::FinishToStart:
    return predecessorFinished || successorStarted;
  case RelationshipType::FinishToFinish:
    return predecessorFinished || successorFinished;
  }
  return true;
}

inline bool relationship_progressed(RelationshipType type, const RunActivity& predecessor,
                                    const RunActivity& successor) {
  return relationship_progressed(type, predecessor.started, predecessor.finished, successor.started,
                                 successor.finished);
}

inline bool is_ordinary(DateTime date) { return !date.is_special(); }

// Activities visited in schedule order lie all over the storepoint's memory:
// loops over them ask for each activity's record some activities ahead.
constexpr std::size_t prefetch_distance = 8;

// The lines of an activity the write-back touches: those from the first of
// the fields a run reads (the line of its storepoint, calendar, type and
// constraint) to the end of its successor links (dates, durations, floats,
// links). Its names, texts and costs before them are left alone, so that the
// fetches ahead of the write-back ask for no line it does not use.
inline void prefetch_activity(const Activity* activity) {
  const char* first = reinterpret_cast<const char*>(&activity->getConstraint());
  const char* end = reinterpret_cast<const char*>(&activity->successorLinks() + 1);
  for (const char* line = first; line < end; line += 64) {
    __builtin_prefetch(line);
  }
  __builtin_prefetch(end - 1);
}

} // namespace tvx::schedule_detail
