#pragma once

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/relationship_type.hpp"
#include "tvx/core/schedule/lags.hpp"
#include "tvx/core/schedule/schedule_calendar.hpp"
#include "tvx/core/schedule/schedule_record.hpp"
#include "tvx/core/storepoint/scheduling_options.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/utilities/uninitialized_allocator.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

namespace tvx {

class Activity;
class Calendar;
class Storepoint;

// What a run reads of one activity, taken once when the run starts.
struct RunActivity {
  Activity* activity = nullptr;
  // The activity's own calendar, else the storepoint's default (the blank
  // calendar when the storepoint has none).
  ScheduleCalendar* calendar = nullptr;
  // The calendar the passes count the activity's dates on: its calendar, or
  // the "7 day calendar" once it is complete.
  ScheduleCalendar* timing = nullptr;
  // Remaining duration: zero in the base unit for milestones, flags and
  // finished activities.
  BaseSpan remaining;
  // The duration that constraints and the activity's own dates count: the
  // remaining duration, or the original duration under status on master
  // when actuals are ignored.
  BaseSpan duration;
  ActivityType type = ActivityType::Task;
  bool started = false;
  bool finished = false;
  // The activity has no duration in days (milestones, flags and finished
  // activities in a storepoint kept in days, and activities with zero
  // remaining days): its start and finish relationships act on one instant.
  bool zeroInDays = false;
  DateTime actualStart;
  // The end of the actual period (the instant after its last).
  DateTime actualNext;
  Constraint constraint;

  bool complete() const { return started && finished; }
  // Whether passes after the forward pass change the activity's early
  // periods: the backward pass moves an as-late-as-possible activity, the
  // finalize pass settles a hammock again.
  bool earlyMovedLater() const {
    return type == ActivityType::Hammock || std::holds_alternative<constraints::AsLateAsPossible>(constraint);
  }
};

// The early and early-path periods the forward pass gave an activity.
struct ForwardPeriods {
  SchedulePeriod early;
  SchedulePeriod earlyPath;
};

// One relationship as the passes use it. Activities are named by their
// position in the schedule order (before the order is known, by their
// position in the storepoint's list).
struct RunLink {
  static constexpr std::uint32_t none = 0xFFFF'FFFF;

  // none when an end is not an activity of the storepoint (the relationship
  // then takes no part in the run).
  std::uint32_t predecessor = none;
  std::uint32_t successor = none;
  RelationshipType type = default_relationship_type;
  // The lag as stored, and the lags left after the predecessor's progress.
  BaseSpan lag;
  ReducedLags reduced;
};

// An outgoing relationship as the backward pass reads it, with what it reads
// of the successor, so that only the successor's record lies elsewhere.
struct RunSuccessorLink {
  // The successor's own calendar.
  ScheduleCalendar* successorCalendar = nullptr;
  // The successor's position.
  std::uint32_t successor = RunLink::none;
  BaseSpan lag;
  // The reduced lag of the side the type counts from (ReducedLags::forType).
  BaseSpan reduced;
  RelationshipType type = default_relationship_type;
  bool successorStarted = false;
  bool successorFinished = false;
  // The successor is a finish milestone or finish flag.
  bool successorFinishOnly = false;
};

// The project early finish and early-path finish of a forward pass, each the
// last instant of the latest early (early-path) period; negative infinity
// when no activity has one.
struct ProjectFinishes {
  DateTime early;
  DateTime earlyPath;
};

// The run's large arrays: graph creation writes every element of one before
// anything reads it, so growing one writes nothing.
template <class T>
using RunArray = std::vector<T, UninitializedAllocator<T>>;

// Consecutive relationship indexes [first, last), walked like a list of
// them without one being stored.
struct RelationshipStretch {
  struct Iterator {
    std::uint32_t index;
    std::uint32_t operator*() const { return index; }
    Iterator& operator++() {
      ++index;
      return *this;
    }
    bool operator==(const Iterator&) const = default;
  };
  std::uint32_t first = 0;
  std::uint32_t last = 0;
  Iterator begin() const { return {first}; }
  Iterator end() const { return {last}; }
  std::size_t size() const { return last - first; }
  bool empty() const { return first == last; }
  std::uint32_t operator[](std::size_t i) const { return first + static_cast<std::uint32_t>(i); }
};

// The working state of a scheduling run of one storepoint: the activities
// in schedule order with what the passes read of them, the relationships
// with their reduced lags, the incoming and outgoing relationships of every
// activity, and the records the passes fill. Everything is indexed by the
// activity's position in the schedule order, so the passes walk the arrays
// in order. A run object can be prepared again for the next run: every part
// of the state is replaced, only the memory is kept.
class ScheduleRun {
public:
  // An empty run; prepare() before use.
  ScheduleRun() = default;
  // A run prepared for the storepoint.
  ScheduleRun(Storepoint& storepoint, DateTime dataDate);
  ScheduleRun(const ScheduleRun&) = delete;
  ScheduleRun& operator=(const ScheduleRun&) = delete;

  // Reads the storepoint and puts its activities in schedule order: a
  // depth-first search from each activity in storepoint order, following
  // its relationships in order, then reversed, so that every predecessor
  // comes before its successors. A relationship loop throws
  // RelationshipLoopError, a boost::not_a_dag ("The graph must be a DAG."
  // followed by the IDs of one loop); nothing of the storepoint has changed
  // then.
  // The schedule date is the later of the data date and the storepoint's
  // start; a data date that is not a date (not-a-date-time or infinite) is
  // no data date.
  void prepare(Storepoint& storepoint, DateTime dataDate);

  Storepoint& storepoint() const { return *storepoint_; }
  const SchedulingOptions& options() const { return options_; }
  BaseUnit unit() const { return unit_; }
  DateTime scheduleDate() const { return scheduleDate_; }
  // The storepoint's start date (the schedule date when it has none).
  DateTime startDate() const { return startDate_; }
  ScheduleCalendar& defaultCalendar() const { return *defaultCalendar_; }
  // The run's view of a calendar (one per calendar for the whole run).
  ScheduleCalendar& calendar(Calendar& calendar);

  // The options as the passes test them: status on current, or the flag set.
  bool appliesActuals() const { return current_ || options_.useActuals; }
  bool appliesDataDate() const { return current_ || options_.useDataDate; }
  bool appliesConstraints() const { return current_ || options_.useConstraints; }
  bool progressOverride() const { return options_.outOfSequenceLogic == OutOfSequenceLogic::ProgressOverride; }
  // Whether a pushed finish pushes the start too (and the mirror backwards).
  // Under interruptible progress only activities with remaining work are
  // interrupted: one without remaining duration keeps start and finish
  // together.
  bool contiguous(const RunActivity& activity) const {
    return options_.progressContinuity != ProgressContinuity::Interruptible || activity.remaining.count == 0;
  }

  // What reading an activity again after a run found.
  enum class Reread {
    // Nothing the run reads of it changed.
    Same,
    // Its durations or constraint changed; the run now holds them.
    Changed,
    // It is no longer the activity the run read at its vertex, or its own
    // links, its calendar, type or progress (what its relationships read of
    // it) changed: only a whole run can follow.
    NeedsWholeRun,
  };
  // Reads the activity at a vertex of the storepoint again, after the run.
  Reread reread(std::size_t vertex);

  std::size_t size() const { return activities_.size(); }
  // Vertex numbers (storepoint positions) in schedule order.
  const std::vector<std::uint32_t>& order() const { return order_; }
  // The schedule position of a vertex (order's inverse).
  std::uint32_t position(std::size_t vertex) const { return position_[vertex]; }
  RunActivity& activity(std::size_t position) { return activities_[position]; }
  const RunActivity& activity(std::size_t position) const { return activities_[position]; }
  // An activity's records, written by the passes: the forward pass makes
  // them fresh when it reaches the activity, and until then they hold
  // anything.
  ScheduleRecord& record(std::size_t position) { return records_[position]; }
  const ScheduleRecord& record(std::size_t position) const { return records_[position]; }
  ScheduleOwnRecord& ownRecord(std::size_t position) { return ownRecords_[position]; }
  const ScheduleOwnRecord& ownRecord(std::size_t position) const { return ownRecords_[position]; }

  // Every relationship of the storepoint, ordered by successor (in schedule
  // order) and, for one successor, in the storepoint's relationship order
  // (activities in storepoint order, links in order); those to activities
  // outside the storepoint come last. The index in this list names a
  // relationship for the whole run.
  std::size_t relationshipCount() const { return links_.size(); }
  const RunLink& link(std::size_t index) const { return links_[index]; }
  // The relationship with that index (driving flag clear); its ends are null
  // when it takes no part in the run.
  Relationship relationship(std::size_t index) const;
  // The relationships into (out of) the activity at a position, in the
  // storepoint's relationship order. The list is ordered by successor, so
  // the relationships into one activity are a stretch of its indexes.
  RelationshipStretch incoming(std::size_t position) const {
    return {incomingStart_[position], incomingStart_[position + 1]};
  }
  std::span<const std::uint32_t> outgoing(std::size_t position) const {
    return {outgoing_.data() + outgoingStart_[position], outgoing_.data() + outgoingStart_[position + 1]};
  }

  // The relationships of the successor links of the activity at a vertex,
  // link by link in the activity's own order (links to activities outside
  // the storepoint included: they name relationships that take no part).
  std::span<const std::uint32_t> linksOfVertex(std::size_t vertex) const {
    return {storepointLinks_.data() + linkStart_[vertex], storepointLinks_.data() + linkStart_[vertex + 1]};
  }

  // By vertex, whether a retained-logic bridge can begin at the activity as
  // the run leaves its progress: it is unfinished and has a finished
  // successor, or one outside the storepoint, which the run does not know.
  void retainedLogicStarts(std::vector<std::uint8_t>& starts) const;

  // The outgoing relationships of the activity at a position as the backward
  // pass reads them, in the storepoint's relationship order; hammock
  // successors, which follow their predecessors, are left out.
  std::span<const RunSuccessorLink> successorLinks(std::size_t position) const {
    return {successorLinks_.data() + successorLinkRange_[position].first,
            successorLinks_.data() + successorLinkRange_[position].second};
  }

  // By position, the periods the forward pass gave each activity whose
  // early periods later passes change (RunActivity::earlyMovedLater); unset
  // for the others, whose records keep them.
  ForwardPeriods& forwardPeriods(std::size_t position) { return forwardPeriods_[position]; }
  // The positions of those activities, in schedule order: the forward pass
  // lists them.
  std::vector<std::uint32_t>& movedLater() { return movedLater_; }

  // By relationship index, whether it drives its successor, as the last
  // finalize pass left it.
  std::vector<std::uint8_t>& driving() { return driving_; }
  const std::vector<std::uint8_t>& driving() const { return driving_; }

  // The driver list the records' driver ranges point into.
  std::vector<std::uint32_t>& drivers() { return drivers_; }
  const std::vector<std::uint32_t>& drivers() const { return drivers_; }
  std::span<const std::uint32_t> drivers(const ScheduleOwnRecord& record) const {
    return {drivers_.data() + record.driversBegin, drivers_.data() + record.driversEnd};
  }

private:
  // The calendar views met while reading activities, so that most
  // activities need no look-up.
  struct ActivityReading {
    const Calendar* last = nullptr;
    ScheduleCalendar* lastView = nullptr;
    ScheduleCalendar* sevenDay = nullptr;
  };
  void readLinks();
  void readActivities();
  void readActivity(Activity& activity, RunActivity& a, ActivityReading& reading);
  void readRelationships();

  Storepoint* storepoint_ = nullptr;
  SchedulingOptions options_;
  bool current_ = true;
  BaseUnit unit_ = BaseUnit::Days;
  DateTime scheduleDate_;
  DateTime startDate_;
  std::unordered_map<const Calendar*, std::unique_ptr<ScheduleCalendar>> calendars_;
  ScheduleCalendar* defaultCalendar_ = nullptr;
  std::vector<std::uint32_t> order_;
  std::vector<std::uint32_t> position_;
  RunArray<RunActivity> activities_;
  RunArray<ScheduleRecord> records_;
  RunArray<ScheduleOwnRecord> ownRecords_;
  RunArray<ForwardPeriods> forwardPeriods_;
  std::vector<std::uint32_t> movedLater_;
  std::vector<std::uint8_t> driving_;
  RunArray<RunLink> links_;
  std::vector<std::uint32_t> incomingStart_;
  std::vector<std::uint32_t> outgoingStart_;
  RunArray<std::uint32_t> outgoing_;
  std::vector<std::uint32_t> drivers_;
  // The relationship index of every successor link, activities in
  // storepoint order and links in order.
  RunArray<std::uint32_t> storepointLinks_;
  // The successor links of each predecessor lie together, in the order the
  // relationships are read (predecessors in storepoint order).
  std::vector<RunSuccessorLink> successorLinks_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> successorLinkRange_;
  // The links of vertex v in storepoint order are links_[linkStart_[v]] ..
  // links_[linkStart_[v + 1] - 1] until they are sorted (and
  // storepointLinks_ at those indexes after), their successors' vertices
  // (none outside the storepoint) targets_ at the same indexes.
  std::vector<std::uint32_t> linkStart_;
  // Scratch of graph creation, kept for the next run.
  std::vector<std::uint32_t> targets_;
  std::vector<std::uint8_t> searchState_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> searchStack_;
  // What the relationships read of their ends, by vertex: the relationships
  // come in storepoint order, so the predecessors' entries are read in
  // order.
  struct LinkEnd {
    ScheduleCalendar* calendar = nullptr;
    PredecessorProgress progress;
    ActivityType type = ActivityType::Task;
  };
  RunArray<LinkEnd> linkEnds_;
  // By vertex, what retained logic reads of the activity as the run read it:
  // whether it was finished, whether it is a hammock.
  static constexpr std::uint8_t read_finished = 1;
  static constexpr std::uint8_t read_hammock = 2;
  RunArray<std::uint8_t> readProgress_;
  std::vector<std::uint32_t> next_;
  std::vector<std::uint32_t> nextOutgoing_;
  RunArray<RunLink> sorted_;
  std::vector<std::pair<const Activity*, std::uint32_t>> positionSlots_;
};

} // namespace tvx
