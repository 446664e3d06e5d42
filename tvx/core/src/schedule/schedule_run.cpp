// Graph creation of a scheduling run: the activities and relationships of a
// storepoint, their schedule order, and what the passes read of them.

#include "tvx/core/schedule/schedule_run.hpp"

#include "pass_support.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/program_calendars.hpp"
#include "tvx/core/schedule/relationship_loop_error.hpp"
#include "tvx/core/schedule/schedule_dates.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <bit>
#include <span>
#include <utility>

namespace tvx {

namespace {

// Positions of the activities of the storepoint by address: an open-addressed
// table in storage the run keeps, sized once, so that filling and reading it
// allocates nothing per activity.
class PositionIndex {
public:
  using Slot = std::pair<const Activity*, std::uint32_t>;

  PositionIndex(std::vector<Slot>& slots, std::size_t count) : slots_(slots) {
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(count * 2, 16));
    shift_ = 64 - std::countr_zero(capacity);
    slots_.assign(capacity, Slot{nullptr, 0});
  }

  void insert(const Activity* activity, std::uint32_t position) {
    for (std::size_t i = home(activity);; i = (i + 1) & (slots_.size() - 1)) {
      if (!slots_[i].first) {
        slots_[i] = Slot{activity, position};
        return;
      }
    }
  }

  std::uint32_t find(const Activity* activity) const {
    if (!activity) {
      return RunLink::none;
    }
    for (std::size_t i = home(activity);; i = (i + 1) & (slots_.size() - 1)) {
      if (slots_[i].first == activity) {
        return slots_[i].second;
      }
      if (!slots_[i].first) {
        return RunLink::none;
      }
    }
  }

  // Asks for the slot a find for the activity starts at.
  void prefetch(const Activity* activity) const { __builtin_prefetch(&slots_[home(activity)]); }

private:
  std::size_t home(const Activity* activity) const {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(activity) * 0x9E37'79B9'7F4A'7C15ull) >> shift_);
  }

  std::vector<Slot>& slots_;
  int shift_ = 0;
};

// The schedule order of the vertices 0 .. count - 1, the edges of vertex v
// being targets[starts[v]] .. targets[starts[v + 1] - 1] (none: no edge): a
// depth-first search from each vertex in number order, following each
// vertex's edges in order, the finishing order reversed, so that every
// predecessor comes before its successors. The search keeps its own stack,
// so that a long chain needs no deep call stack. False when an edge leads
// back to a vertex still being searched (the edges form a loop).
bool depth_first_order(std::span<const std::uint32_t> starts, std::span<const std::uint32_t> targets,
                       std::vector<std::uint8_t>& state, std::vector<std::pair<std::uint32_t, std::uint32_t>>& stack,
                       std::vector<std::uint32_t>& order) {
  enum : std::uint8_t { unseen, open, done };
  const std::size_t count = starts.size() - 1;
  state.assign(count, unseen);
  order.resize(count);
  std::size_t placed = count;
  stack.clear();
  for (std::uint32_t root = 0; root < count; ++root) {
    if (state[root] != unseen) {
      continue;
    }
    state[root] = open;
    stack.emplace_back(root, starts[root]);
    while (!stack.empty()) {
      const std::uint32_t vertex = stack.back().first;
      std::uint32_t edge = stack.back().second;
      const std::uint32_t end = starts[vertex + 1];
      std::uint32_t entered = RunLink::none;
      while (edge < end) {
        const std::uint32_t target = targets[edge++];
        if (target == RunLink::none || state[target] == done) {
          continue;
        }
        if (state[target] == open) {
          return false;
        }
        entered = target;
        break;
      }
      if (entered == RunLink::none) {
        state[vertex] = done;
        order[--placed] = vertex;
        stack.pop_back();
        continue;
      }
      stack.back().second = edge;
      state[entered] = open;
      stack.emplace_back(entered, starts[entered]);
    }
  }
  return true;
}

} // namespace

ScheduleRun::ScheduleRun(Storepoint& storepoint, DateTime dataDate) { prepare(storepoint, dataDate); }

void ScheduleRun::prepare(Storepoint& storepoint, DateTime dataDate) {
  storepoint_ = &storepoint;
  options_ = storepoint.getOptions();
  current_ = options_.statusOn == StatusOn::Current;
  unit_ = storepoint.getBaseUnit();
  calendars_.clear();
  defaultCalendar_ =
      &calendar(storepoint.getDefaultCalendar() ? *storepoint.getDefaultCalendar() : blank_calendar());
  const DateTime start = storepoint.getStartDate();
  // A data date that is not a date (either infinity too) is left out.
  scheduleDate_ = later_date(dataDate.is_special() ? DateTime() : dataDate, start);
  startDate_ = start.is_special() ? scheduleDate_ : start;

  readLinks();
  const std::size_t count = storepoint.activities().size();
  if (!depth_first_order(linkStart_, targets_, searchState_, searchStack_, order_)) {
    throw RelationshipLoopError(storepoint.findLoop());
  }
  position_.resize(count);
  for (std::size_t p = 0; p < count; ++p) {
    position_[order_[p]] = static_cast<std::uint32_t>(p);
  }
  readActivities();
  readRelationships();
  // The forward pass writes each record whole, in schedule order.
  records_.resize(count);
  ownRecords_.resize(count);
  forwardPeriods_.resize(count);
  drivers_.clear();
  drivers_.reserve(count + links_.size() / 2);
}

ScheduleCalendar& ScheduleRun::calendar(Calendar& calendar) {
  std::unique_ptr<ScheduleCalendar>& slot = calendars_[&calendar];
  if (!slot) {
    slot = std::make_unique<ScheduleCalendar>(calendar);
  }
  return *slot;
}

Relationship ScheduleRun::relationship(std::size_t index) const {
  const RunLink& link = links_[index];
  if (link.predecessor == RunLink::none || link.successor == RunLink::none) {
    return Relationship(nullptr, nullptr, link.type, link.lag, false);
  }
  return Relationship(activities_[link.predecessor].activity, activities_[link.successor].activity, link.type,
                      link.lag, false);
}

void ScheduleRun::retainedLogicStarts(std::vector<std::uint8_t>& starts) const {
  const std::size_t count = activities_.size();
  starts.assign(count, 0);
  // The finished flags by vertex first, as the activities were read (a byte
  // each, in vertex order) except for hammocks, whose progress the finalize
  // pass settles; then each vertex's successors in the storepoint's order
  // (targets_ holds their vertices).
  for (std::size_t v = 0; v < count; ++v) {
    const std::uint8_t read = readProgress_[v];
    const bool finished =
        (read & read_hammock) != 0 ? activities_[position_[v]].finished : (read & read_finished) != 0;
    starts[v] = finished ? 2 : 0;
  }
  for (std::size_t v = 0; v < count; ++v) {
    if (starts[v] == 2) {
      continue;
    }
    for (std::uint32_t i = linkStart_[v]; i < linkStart_[v + 1]; ++i) {
      const std::uint32_t target = targets_[i];
      if (target == RunLink::none || (starts[target] & 2) != 0) {
        starts[v] = 1;
        break;
      }
    }
  }
  for (std::uint8_t& start : starts) {
    start &= 1;
  }
}

void ScheduleRun::readLinks() {
  // Every successor link, activities in storepoint order and links in order;
  // the ends by their storepoint positions for now.
  const Storepoint::ActivityList& list = storepoint_->activities();
  PositionIndex index(positionSlots_, list.size());
  std::size_t total = 0;
  constexpr std::size_t distance = schedule_detail::prefetch_distance;
  linkStart_.resize(list.size() + 1);
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i + distance < list.size()) {
      __builtin_prefetch(&list[i + distance]->successorLinks());
      index.prefetch(list[i + distance].get());
    }
    index.insert(list[i].get(), static_cast<std::uint32_t>(i));
    linkStart_[i] = static_cast<std::uint32_t>(total);
    total += list[i]->successorLinks().size();
  }
  linkStart_[list.size()] = static_cast<std::uint32_t>(total);
  links_.clear();
  links_.reserve(total);
  targets_.clear();
  targets_.reserve(total);
  bool unknown = false;
  // The successors' slots lie anywhere in the index: those of an activity
  // some activities ahead are asked for first, and the links of one twice as
  // far ahead before that.
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i + 2 * distance < list.size()) {
      const char* links = reinterpret_cast<const char*>(&list[i + 2 * distance]->successorLinks());
      __builtin_prefetch(links);
      __builtin_prefetch(links + 64);
    }
    if (i + distance < list.size()) {
      for (const Successor& ahead : list[i + distance]->successorLinks()) {
        if (ahead.activity) {
          index.prefetch(ahead.activity);
        }
      }
    }
    for (const Successor& successor : list[i]->successorLinks()) {
      // Written in its place, every field (the run's arrays construct
      // nothing): a link put together apart and copied is read back whole
      // right after its fields were written one by one, which stalls.
      RunLink& link = links_.emplace_back();
      link.predecessor = static_cast<std::uint32_t>(i);
      link.successor = index.find(successor.activity);
      link.type = successor.type;
      link.lag = successor.lag;
      link.reduced = ReducedLags{};
      unknown = unknown || link.successor == RunLink::none;
      targets_.push_back(link.successor);
    }
  }
  if (unknown) {
    TVX_LOG_ERROR("Relationships to activities outside the storepoint '{}' are left out of scheduling",
                  storepoint_->getName());
  }
}

void ScheduleRun::readActivities() {
  // The activities lie in storepoint order in memory: they are read in that
  // order, each written to its schedule position (the positions some
  // activities ahead are asked for first), and what the relationships read
  // of their ends to its vertex.
  const Storepoint::ActivityList& list = storepoint_->activities();
  constexpr std::size_t distance = schedule_detail::prefetch_distance;
  activities_.resize(list.size());
  linkEnds_.resize(list.size());
  readProgress_.resize(list.size());
  // Activities mostly share a few calendars: the view of the last calendar
  // met is reused without a look-up.
  ActivityReading reading;
  for (std::size_t v = 0; v < list.size(); ++v) {
    if (v + distance < list.size()) {
      // The run's activity may straddle two lines.
      const char* ahead = reinterpret_cast<const char*>(&activities_[position_[v + distance]]);
      __builtin_prefetch(ahead, 1);
      __builtin_prefetch(ahead + sizeof(RunActivity) - 1, 1);
      // The line of the activity's fields read here (calendar, type,
      // constraint, progress, durations).
      __builtin_prefetch(&list[v + distance]->getConstraint());
    }
    RunActivity& a = activities_[position_[v]];
    readActivity(*list[v], a, reading);
    linkEnds_[v] = LinkEnd{a.calendar, PredecessorProgress{a.started, a.finished, a.actualStart, a.actualNext},
                           a.type};
    readProgress_[v] = static_cast<std::uint8_t>((a.finished ? read_finished : 0) |
                                                 (a.type == ActivityType::Hammock ? read_hammock : 0));
  }
}

void ScheduleRun::readActivity(Activity& activity, RunActivity& a, ActivityReading& reading) {
  a.activity = &activity;
  Calendar* own = activity.getCalendar();
  if (own && own != reading.last) {
    reading.last = own;
    reading.lastView = &calendar(*own);
  }
  a.calendar = own ? reading.lastView : defaultCalendar_;
  a.type = activity.getType();
  a.started = activity.isStarted();
  a.finished = activity.isFinished();
  a.actualStart = activity.actualStart();
  a.actualNext = activity.actualNext();
  a.constraint = activity.getConstraint();
  if (a.complete() && !reading.sevenDay) {
    reading.sevenDay = &calendar(seven_day_calendar());
  }
  a.timing = a.complete() ? reading.sevenDay : a.calendar;
  a.remaining = activity.getRemainingDuration();
  a.duration = appliesActuals() ? a.remaining : activity.getOriginalDuration();
  // Milestones, flags and finished activities read zero in the base unit.
  if (is_zero_duration_type(a.type) || a.finished) {
    a.zeroInDays = unit_ == BaseUnit::Days;
  } else {
    a.zeroInDays = a.remaining.count == 0 && a.remaining.unit == BaseUnit::Days;
  }
}

ScheduleRun::Reread ScheduleRun::reread(std::size_t vertex) {
  const Storepoint::ActivityList& list = storepoint_->activities();
  if (vertex >= list.size() || list[vertex].get() != activities_[position_[vertex]].activity) {
    return Reread::NeedsWholeRun;
  }
  Activity& activity = *list[vertex];
  // The links as the run read them, link by link.
  const SuccessorList& links = activity.successorLinks();
  const std::span<const std::uint32_t> read = linksOfVertex(vertex);
  if (links.size() != read.size()) {
    return Reread::NeedsWholeRun;
  }
  for (std::size_t k = 0; k < links.size(); ++k) {
    const RunLink& link = links_[read[k]];
    const Activity* successor = link.successor == RunLink::none ? nullptr : activities_[link.successor].activity;
    if (link.successor == RunLink::none || successor != links[k].activity || link.type != links[k].type ||
        link.lag != links[k].lag) {
      return Reread::NeedsWholeRun;
    }
  }
  RunActivity fresh;
  ActivityReading reading;
  readActivity(activity, fresh, reading);
  // What the relationships read of their ends stays as it was read.
  const LinkEnd& end = linkEnds_[vertex];
  if (fresh.calendar != end.calendar || fresh.type != end.type || fresh.started != end.progress.started ||
      fresh.finished != end.progress.finished || fresh.actualStart != end.progress.actualStart ||
      fresh.actualNext != end.progress.actualNext) {
    return Reread::NeedsWholeRun;
  }
  RunActivity& a = activities_[position_[vertex]];
  if (fresh.remaining == a.remaining && fresh.duration == a.duration && fresh.zeroInDays == a.zeroInDays &&
      fresh.constraint == a.constraint && fresh.timing == a.timing) {
    return Reread::Same;
  }
  // A hammock settled by the last run keeps its progress as settled: it is
  // what the activity holds now too.
  a = fresh;
  return Reread::Changed;
}

void ScheduleRun::readRelationships() {
  // The ends by their schedule positions and the reduced lags; then the list
  // is put in the order the forward pass reads it: by successor in schedule
  // order and, for one successor, in relationship order. The outgoing lists
  // keep relationship order too.
  const std::size_t count = activities_.size();
  incomingStart_.assign(count + 2, 0);
  outgoingStart_.assign(count + 1, 0);
  // The links come in storepoint order, their ends by vertex: the
  // predecessors' entries are read in order, the successors' lie anywhere
  // (those of a link some links ahead are fetched first). The links of one
  // predecessor come together: its successor links are one stretch of their
  // list.
  successorLinks_.clear();
  successorLinks_.reserve(links_.size());
  successorLinkRange_.assign(count, {0, 0});
  std::uint32_t filling = RunLink::none;
  for (std::size_t i = 0; i < links_.size(); ++i) {
    if (i + schedule_detail::prefetch_distance < links_.size()) {
      const RunLink& ahead = links_[i + schedule_detail::prefetch_distance];
      if (ahead.successor != RunLink::none) {
        __builtin_prefetch(&linkEnds_[ahead.successor]);
        __builtin_prefetch(&position_[ahead.successor]);
      }
    }
    RunLink& link = links_[i];
    if (link.successor == RunLink::none) {
      link.predecessor = RunLink::none;
      ++incomingStart_[count + 1];
      continue;
    }
    const LinkEnd& predecessor = linkEnds_[link.predecessor];
    const LinkEnd& successor = linkEnds_[link.successor];
    ScheduleCalendar* lag_on =
        lag_calendar(options_.lagCalendar, *predecessor.calendar, *successor.calendar, *defaultCalendar_);
    link.predecessor = position_[link.predecessor];
    link.successor = position_[link.successor];
    link.reduced = reduce_lags(link.lag, predecessor.progress, options_, scheduleDate_, lag_on);
    if (successor.type != ActivityType::Hammock) {
      if (link.predecessor != filling) {
        filling = link.predecessor;
        successorLinkRange_[filling].first = static_cast<std::uint32_t>(successorLinks_.size());
      }
      successorLinks_.push_back(RunSuccessorLink{successor.calendar, link.successor, link.lag,
                                                 link.reduced.forType(link.type),
                                                 link.type, successor.progress.started, successor.progress.finished,
                                                 is_finish_only_type(successor.type)});
      successorLinkRange_[filling].second = static_cast<std::uint32_t>(successorLinks_.size());
    }
    ++incomingStart_[link.successor + 1];
    ++outgoingStart_[link.predecessor + 1];
  }
  for (std::size_t p = 0; p <= count; ++p) {
    incomingStart_[p + 1] += incomingStart_[p];
  }
  for (std::size_t p = 0; p < count; ++p) {
    outgoingStart_[p + 1] += outgoingStart_[p];
  }
  // Relationships outside the storepoint go last, after every list. Each
  // relationship goes to its place in the sorted list and into its
  // predecessor's outgoing list in one walk over the list.
  next_.assign(incomingStart_.begin(), incomingStart_.end() - 1);
  nextOutgoing_.assign(outgoingStart_.begin(), outgoingStart_.end() - 1);
  sorted_.resize(links_.size());
  outgoing_.resize(outgoingStart_[count]);
  RunArray<std::uint32_t>& moved_to = storepointLinks_;
  moved_to.resize(links_.size());
  // The places lie anywhere in both lists: those of the link some links
  // ahead are fetched first (a link of the same successor or predecessor in
  // between moves its place by one).
  for (std::size_t i = 0; i < links_.size(); ++i) {
    if (i + schedule_detail::prefetch_distance < links_.size()) {
      const RunLink& ahead = links_[i + schedule_detail::prefetch_distance];
      if (ahead.successor != RunLink::none) {
        __builtin_prefetch(&sorted_[next_[ahead.successor]], 1);
        __builtin_prefetch(&outgoing_[nextOutgoing_[ahead.predecessor]], 1);
      }
    }
    const RunLink& link = links_[i];
    const std::uint32_t list = link.successor == RunLink::none ? static_cast<std::uint32_t>(count) : link.successor;
    const std::uint32_t place = next_[list]++;
    moved_to[i] = place;
    sorted_[place] = link;
    if (link.predecessor != RunLink::none) {
      outgoing_[nextOutgoing_[link.predecessor]++] = place;
    }
  }
  links_.swap(sorted_);
  incomingStart_.pop_back();
}

} // namespace tvx
