/*
 * Implements the link between two activities and the questions asked of it: whether either end is
 * still open, whether the link drives its successor, and whether one activity leads to another.
 * Either activity pointer may be null, and the methods answer for that case instead of
 * dereferencing it. isDriving relies on the stored flag, while computeDriving derives the answer
 * from early dates and calendars. The free functions hash a relationship, search the successor
 * network and order activities by ID.
 */
#include "tvx/core/relationship/relationship.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/program_calendars.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <cstring>
#include <unordered_set>

namespace tvx {

namespace {

using boost::posix_time::ptime;

std::uint64_t fnv1a(const void* data, std::size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 1099511628211ull;
  }
  return hash;
}

// Shifting the running seed makes the result depend on order, so a link from A to B and one from B
// to A will as a rule hash differently.
void hash_combine(std::uint64_t& seed, std::uint64_t value) {
  seed ^= value + 0x9e3779b9 + (seed << 6) + (seed >> 2);
}

bool is_valid_type(RelationshipType type) { return static_cast<std::uint8_t>(type) <= 3; }

bool is_valid_logic(OutOfSequenceLogic logic) {
  return logic == OutOfSequenceLogic::RetainedLogic || logic == OutOfSequenceLogic::ProgressOverride;
}

bool starts_from_predecessor_start(RelationshipType type) {
  return type == RelationshipType::StartToStart || type == RelationshipType::StartToFinish;
}

bool ends_on_successor_finish(RelationshipType type) {
  return type == RelationshipType::StartToFinish || type == RelationshipType::FinishToFinish;
}

// The activity's calendar, or the blank calendar (every unit works) for an
// activity of a storepoint without calendars.
Calendar& calendar_of(const Activity& activity) {
  Calendar* calendar = activity.getCalendar();
  return calendar ? *calendar : blank_calendar();
}

} // namespace

Relationship::Relationship(const Activity* predecessor, const Activity* successor)
    : predecessor_(predecessor), successor_(successor) {}

Relationship::Relationship(const Activity* predecessor, const Activity* successor, RelationshipType type, BaseSpan lag,
                           bool driving)
    : type_(type), predecessor_(predecessor), successor_(successor), lag_(lag), driving_(driving) {}

// Null is logged but still stored, and the end then counts as unset.
void Relationship::setPredecessor(const Activity* activity) {
  if (!activity) {
    TVX_LOG_ERROR("null predecessor");
  }
  predecessor_ = activity;
}

void Relationship::setSuccessor(const Activity* activity) {
  if (!activity) {
    TVX_LOG_ERROR("null successor");
  }
  successor_ = activity;
}

std::string_view Relationship::typeName() const { return relationship_type_name(type_); }

std::string Relationship::description() const {
  return fmt::format("{} to {} ({})", predecessor_ ? predecessor_->getId() : std::string(),
                     successor_ ? successor_->getId() : std::string(), typeName());
}

// Under progress override, a link from the predecessor's start lets go as soon as that activity
// has started; otherwise it must have finished. A Start to Start link from a started, unfinished
// predecessor is thus active under retained logic and inactive under progress override.
bool Relationship::isPredecessorActive(OutOfSequenceLogic logic) const {
  if (!is_valid_logic(logic) || !is_valid_type(type_)) {
    TVX_LOG_ERROR("Invalid OutOfSequenceLogic in isPredecessorActive()");
    return false;
  }
  if (!predecessor_) {
    return false;
  }
  if (logic == OutOfSequenceLogic::ProgressOverride && starts_from_predecessor_start(type_)) {
    return !predecessor_->isStarted();
  }
  return !predecessor_->isFinished();
}

// Mirrors isPredecessorActive: under progress override, a link into the successor's start is
// settled once the successor has started, while one into its finish stays active until it has
// finished.
bool Relationship::isSuccessorActive(OutOfSequenceLogic logic) const {
  if (!is_valid_logic(logic) || !is_valid_type(type_)) {
    TVX_LOG_ERROR("Invalid OutOfSequenceLogic in isSuccessorActive()");
    return false;
  }
  if (!successor_) {
    return false;
  }
  if (logic == OutOfSequenceLogic::ProgressOverride && !ends_on_successor_finish(type_)) {
    return !successor_->isStarted();
  }
  return !successor_->isFinished();
}

bool Relationship::isDriving() const {
  // The flag first: a link made without it reads neither activity.
  return driving_ && predecessor_ && successor_ && predecessor_->hasEarlyDates() && successor_->hasEarlyDates();
}

// Compares the instant the link imposes on the successor with the one the successor has; equality
// under either activity's calendar is enough. The stored flag is neither read nor changed.
bool Relationship::computeDriving() const {
  if (!predecessor_ || !successor_ || !is_valid_type(type_)) {
    return false;
  }
  if (!is_real_time(predecessor_->earlyStart()) || !is_real_time(predecessor_->earlyNext()) ||
      !is_real_time(successor_->earlyStart()) || !is_real_time(successor_->earlyNext())) {
    return false;
  }
  // Finishes here are the ends of the early periods (the instant after the
  // last), the instants the calendar arithmetic yields.
  const ptime p = starts_from_predecessor_start(type_) ? predecessor_->earlyStart() : predecessor_->earlyNext();
  ptime s;
  if (ends_on_successor_finish(type_)) {
    s = successor_->earlyNext();
  } else if (successor_->isStarted()) {
    // For a started successor, the remaining duration is stepped back from its early end to find
    // where the remaining work begins. With 3 days remaining, that is 3 working days before
    // earlyNext.
    const BaseSpan remaining = successor_->getRemainingDuration();
    s = calendar_of(*successor_).addWorkingTime(successor_->earlyNext(), BaseSpan{-remaining.count, remaining.unit});
  } else {
    s = successor_->earlyStart();
  }
  for (Calendar* calendar : {&calendar_of(*predecessor_), &calendar_of(*successor_)}) {
    ptime candidate;
    if (ends_on_successor_finish(type_)) {
      candidate = calendar->finishFromStart(p, lag_);
    } else {
      // The step of zero length comes first, so the lag is counted from the instant the calendar
      // gives for p in the lag's unit, not from p itself.
      const ptime q = calendar->addWorkingTime(p, BaseSpan{0, lag_.unit});
      candidate = calendar->addWorkingTime(q, lag_);
    }
    if (candidate == s) {
      return true;
    }
  }
  return false;
}

// Hashes the bytes of the pointers, not the activities, so a value is meaningful only within one
// run. Lag and driving flag are left out, and links that differ only there share a hash.
std::uint64_t hash_relationship(const Relationship& relationship) {
  const Activity* predecessor = relationship.predecessor();
  const Activity* successor = relationship.successor();
  const auto type = static_cast<std::uint8_t>(relationship.type());
  std::uint64_t seed = 0;
  hash_combine(seed, fnv1a(&predecessor, sizeof predecessor));
  hash_combine(seed, fnv1a(&successor, sizeof successor));
  hash_combine(seed, fnv1a(&type, sizeof type));
  return seed;
}

std::vector<Predecessor> predecessor_links(const Activity& activity, const Storepoint& storepoint) {
  return storepoint.predecessorLinks(activity);
}

// Walks depth first along successor links with an explicit stack, so a long chain does not deepen
// the call stack. An activity counts as reaching itself.
bool reaches_through_successors(const Activity& target, const Activity& start) {
  if (&target == &start) {
    return true;
  }
  // Work areas of this thread, emptied but kept between calls. The visited
  // set is emptied key by key: clearing a set that once held a whole large
  // network would cost its bucket count on every call.
  thread_local std::vector<const Successor*> stack;
  thread_local std::unordered_set<const Activity*> visited;
  thread_local std::vector<const Activity*> visited_keys;
  stack.clear();
  for (const Activity* key : visited_keys) {
    visited.erase(key);
  }
  visited_keys.clear();
  for (const Successor& link : start.successorLinks()) {
    stack.push_back(&link);
  }
  while (!stack.empty()) {
    const Activity* activity = stack.back()->activity;
    stack.pop_back();
    if (activity == &target) {
      return true;
    }
    if (!activity) {
      continue;
    }
    for (const Successor& link : activity->successorLinks()) {
      // Marking on push keeps an activity from being queued again from here, which ends the walk
      // even when links form a loop. The start's own links are pushed unmarked, so a direct
      // successor may be expanded more than once.
      if (visited.insert(link.activity).second) {
        visited_keys.push_back(link.activity);
        stack.push_back(&link);
      }
    }
  }
  return false;
}

bool activity_id_less(const Activity& a, const Activity& b) {
  return id_fragments_less(a.getIdFragments(), b.getIdFragments());
}

} // namespace tvx
