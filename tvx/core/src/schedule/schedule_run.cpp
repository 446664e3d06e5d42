// Graph creation of a scheduling run: the activities and relationships of a
// storepoint, their schedule order, and what the passes read of them.

#include "tvx/core/schedule/schedule_run.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/program_calendars.hpp"
#include "tvx/core/schedule/schedule_dates.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/topological_sort.hpp>

#include <algorithm>
#include <bit>
#include <iterator>
#include <utility>

namespace tvx {

namespace {

// Positions of the activities of the storepoint by address: an open-addressed
// table sized once, so that filling and reading it allocates nothing per
// activity.
class PositionIndex {
public:
  explicit PositionIndex(std::size_t count) {
    const std::size_t capacity = std::bit_ceil(std::max<std::size_t>(count * 2, 16));
    shift_ = 64 - std::countr_zero(capacity);
    slots_.assign(capacity, Slot{});
  }

  void insert(const Activity* activity, std::uint32_t position) {
    for (std::size_t i = home(activity);; i = (i + 1) & (slots_.size() - 1)) {
      if (!slots_[i].activity) {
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
      if (slots_[i].activity == activity) {
        return slots_[i].position;
      }
      if (!slots_[i].activity) {
        return RunLink::none;
      }
    }
  }

private:
  struct Slot {
    const Activity* activity = nullptr;
    std::uint32_t position = 0;
  };

  std::size_t home(const Activity* activity) const {
    return static_cast<std::size_t>((reinterpret_cast<std::uintptr_t>(activity) * 0x9E37'79B9'7F4A'7C15ull) >> shift_);
  }

  std::vector<Slot> slots_;
  int shift_ = 0;
};

// The schedule order of the vertices 0 .. count - 1 under the edges
// (predecessors[i], successors[i]) that join two vertices: Boost's
// depth-first topological sort, which visits the vertices in number order
// and their edges in insertion order and throws not_a_dag on a loop, then
// reversed.
std::vector<std::uint32_t> schedule_order(std::size_t count, const std::vector<std::uint32_t>& predecessors,
                                          const std::vector<std::uint32_t>& successors) {
  // Only the out-edges are needed for the order; the passes keep their own
  // lists of incoming and outgoing relationships.
  using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::directedS>;
  Graph graph(count);
  for (std::size_t i = 0; i < predecessors.size(); ++i) {
    if (predecessors[i] != RunLink::none && successors[i] != RunLink::none) {
      boost::add_edge(predecessors[i], successors[i], graph);
    }
  }
  std::vector<std::uint32_t> finished;
  finished.reserve(count);
  boost::topological_sort(graph, std::back_inserter(finished));
  std::reverse(finished.begin(), finished.end());
  return finished;
}

} // namespace

ScheduleRun::ScheduleRun(Storepoint& storepoint, DateTime dataDate)
    : storepoint_(&storepoint),
      options_(storepoint.getOptions()),
      current_(options_.statusOn == StatusOn::Current),
      unit_(storepoint.getBaseUnit()),
      defaultCalendar_(storepoint.getDefaultCalendar() ? storepoint.getDefaultCalendar() : &blank_calendar()) {
  const DateTime start = storepoint.getStartDate();
  scheduleDate_ = later_date(dataDate, start);
  startDate_ = start.is_special() ? scheduleDate_ : start;

  const Storepoint::ActivityList& list = storepoint.activities();
  const std::size_t count = list.size();
  PositionIndex index(count);
  for (std::size_t i = 0; i < count; ++i) {
    index.insert(list[i].get(), static_cast<std::uint32_t>(i));
  }
  storepoint.collectRelationships(relationships_);
  std::vector<std::uint32_t> predecessors(relationships_.size());
  std::vector<std::uint32_t> successors(relationships_.size());
  bool unknown = false;
  for (std::size_t i = 0; i < relationships_.size(); ++i) {
    predecessors[i] = index.find(relationships_[i].predecessor());
    successors[i] = index.find(relationships_[i].successor());
    unknown = unknown || predecessors[i] == RunLink::none || successors[i] == RunLink::none;
  }
  if (unknown) {
    TVX_LOG_ERROR("Relationships to activities outside the storepoint '{}' are left out of scheduling",
                  storepoint.getName());
  }

  order_ = schedule_order(count, predecessors, successors);
  position_.resize(count);
  for (std::size_t p = 0; p < count; ++p) {
    position_[order_[p]] = static_cast<std::uint32_t>(p);
  }
  readActivities();
  readRelationships(predecessors, successors);
  records_.assign(count, ScheduleRecord{});
  drivers_.reserve(count + relationships_.size() / 2);
}

void ScheduleRun::readActivities() {
  const Storepoint::ActivityList& list = storepoint_->activities();
  activities_.resize(order_.size());
  for (std::size_t p = 0; p < order_.size(); ++p) {
    Activity& activity = *list[order_[p]];
    RunActivity& a = activities_[p];
    a.activity = &activity;
    a.vertex = order_[p];
    a.calendar = activity.getCalendar() ? activity.getCalendar() : defaultCalendar_;
    a.type = activity.getType();
    a.started = activity.isStarted();
    a.finished = activity.isFinished();
    a.timing = a.complete() ? &seven_day_calendar() : a.calendar;
    a.remaining = activity.getRemainingDuration();
    a.duration = appliesActuals() ? a.remaining : activity.getOriginalDuration();
    // Milestones, flags and finished activities read zero in the base unit.
    if (is_zero_duration_type(a.type) || a.finished) {
      a.zeroInDays = unit_ == BaseUnit::Days;
    } else {
      a.zeroInDays = a.remaining.count == 0 && a.remaining.unit == BaseUnit::Days;
    }
  }
}

void ScheduleRun::readRelationships(const std::vector<std::uint32_t>& predecessors,
                                    const std::vector<std::uint32_t>& successors) {
  const std::size_t count = activities_.size();
  links_.resize(relationships_.size());
  incomingStart_.assign(count + 1, 0);
  outgoingStart_.assign(count + 1, 0);
  for (std::size_t i = 0; i < relationships_.size(); ++i) {
    if (predecessors[i] == RunLink::none || successors[i] == RunLink::none) {
      continue;
    }
    RunLink& link = links_[i];
    link.predecessor = position_[predecessors[i]];
    link.successor = position_[successors[i]];
    link.type = relationships_[i].type();
    link.lag = relationships_[i].lag();
    const RunActivity& predecessor = activities_[link.predecessor];
    Calendar* calendar = lag_calendar(options_.lagCalendar, *predecessor.calendar,
                                      *activities_[link.successor].calendar, *defaultCalendar_);
    link.reduced = reduce_lags(link.lag, *predecessor.activity, options_, scheduleDate_, calendar);
    ++incomingStart_[link.successor + 1];
    ++outgoingStart_[link.predecessor + 1];
  }
  for (std::size_t p = 0; p < count; ++p) {
    incomingStart_[p + 1] += incomingStart_[p];
    outgoingStart_[p + 1] += outgoingStart_[p];
  }
  incoming_.resize(incomingStart_[count]);
  outgoing_.resize(outgoingStart_[count]);
  std::vector<std::uint32_t> nextIn(incomingStart_.begin(), incomingStart_.end() - 1);
  std::vector<std::uint32_t> nextOut(outgoingStart_.begin(), outgoingStart_.end() - 1);
  for (std::size_t i = 0; i < links_.size(); ++i) {
    const RunLink& link = links_[i];
    if (link.predecessor == RunLink::none) {
      continue;
    }
    incoming_[nextIn[link.successor]++] = static_cast<std::uint32_t>(i);
    outgoing_[nextOut[link.predecessor]++] = static_cast<std::uint32_t>(i);
  }
}

} // namespace tvx
