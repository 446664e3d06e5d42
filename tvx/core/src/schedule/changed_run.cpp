// A run brought up to date after some activities changed: the passes again
// only where results can change.

#include "tvx/core/schedule/changed_run.hpp"

#include "tvx/core/schedule/backward_pass.hpp"
#include "tvx/core/schedule/finalize_pass.hpp"
#include "tvx/core/schedule/forward_pass.hpp"
#include "tvx/core/schedule/schedule_dates.hpp"

#include <algorithm>
#include <vector>

namespace tvx {

namespace {

// Positions flagged for a pass: the pass walks from the lowest to the
// highest (or back) while flags are added ahead of it.
class PositionFlags {
public:
  explicit PositionFlags(std::size_t count) : flags_(count, 0) {}

  void add(std::uint32_t position) {
    if (flags_[position] == 0) {
      flags_[position] = 1;
      low_ = std::min(low_, position);
      high_ = std::max(high_, position);
      ++count_;
    }
  }
  bool has(std::uint32_t position) const { return flags_[position] != 0; }
  bool empty() const { return count_ == 0; }
  std::uint32_t low() const { return low_; }
  std::uint32_t high() const { return high_; }

private:
  std::vector<std::uint8_t> flags_;
  std::uint32_t low_ = RunLink::none;
  std::uint32_t high_ = 0;
  std::size_t count_ = 0;
};

// The records of the activities as the last run left them, taken before a
// pass changes them.
class RecordsBefore {
public:
  explicit RecordsBefore(std::size_t count) : at_(count, RunLink::none) {}

  void keep(const ScheduleRun& run, std::uint32_t position) {
    if (at_[position] == RunLink::none) {
      at_[position] = static_cast<std::uint32_t>(records_.size());
      records_.push_back(run.record(position));
    }
  }
  const ScheduleRecord& operator[](std::uint32_t position) const { return records_[at_[position]]; }

private:
  std::vector<std::uint32_t> at_;
  std::vector<ScheduleRecord> records_;
};

bool early_periods_equal(const ScheduleRecord& a, const ScheduleRecord& b) {
  return a.earlyDates == b.earlyDates && a.earlyPathDates == b.earlyPathDates;
}

// The driving flags of the relationships into the activity at a position,
// kept before a step sets them again.
std::vector<std::uint8_t> incoming_flags(const ScheduleRun& run, std::uint32_t position) {
  const RelationshipStretch incoming = run.incoming(position);
  return {run.driving().begin() + incoming.first, run.driving().begin() + incoming.last};
}

// Flags the predecessors whose links into the activity at a position changed
// their driving flags since they were kept: their write-back sets them.
void flag_driving_changes(const ScheduleRun& run, std::uint32_t position, const std::vector<std::uint8_t>& before,
                          PositionFlags& written) {
  const RelationshipStretch incoming = run.incoming(position);
  for (const std::uint32_t index : incoming) {
    if (run.driving()[index] != before[index - incoming.first]) {
      written.add(run.link(index).predecessor);
    }
  }
}

// Sets the driving flags of the relationships into the activity at a
// position to its drivers; flags the predecessors whose links changed.
void flag_drivers(ScheduleRun& run, std::uint32_t position, PositionFlags& written) {
  const std::vector<std::uint8_t> before = incoming_flags(run, position);
  std::vector<std::uint8_t>& driving = run.driving();
  for (const std::uint32_t index : run.incoming(position)) {
    driving[index] = 0;
  }
  for (const std::uint32_t index : run.drivers(run.ownRecord(position))) {
    driving[index] = 1;
  }
  flag_driving_changes(run, position, before, written);
}

} // namespace

bool rerun_changed(ScheduleRun& run, std::span<const std::uint32_t> changed, std::span<const std::uint32_t> stamped,
                   const ProjectFinishes& finishes) {
  const std::size_t count = run.size();
  RecordsBefore before(count);
  // The activities whose early periods later passes moved (as the last run
  // knew them) take back those of their forward pass, which their
  // successors' forward steps read.
  std::vector<std::uint32_t>& moved = run.movedLater();
  for (const std::uint32_t position : moved) {
    before.keep(run, position);
    ScheduleRecord& record = run.record(position);
    const ForwardPeriods& periods = run.forwardPeriods(position);
    record.earlyDates = periods.early;
    record.earlyPathDates = periods.earlyPath;
  }

  // The forward pass from the changed activities on.
  PositionFlags forward(count);
  for (const std::uint32_t position : changed) {
    forward.add(position);
  }
  CalendarStarts starts(run);
  std::vector<std::uint32_t> stepped;
  for (std::uint32_t position = forward.low(); !forward.empty() && position <= forward.high(); ++position) {
    if (!forward.has(position)) {
      continue;
    }
    before.keep(run, position);
    ScheduleRecord& record = run.record(position);
    const ScheduleRecord old = record;
    record = ScheduleRecord{};
    run.ownRecord(position) = ScheduleOwnRecord{};
    forward_step(run, position, starts);
    stepped.push_back(position);
    if (run.activity(position).earlyMovedLater()) {
      run.forwardPeriods(position) = ForwardPeriods{record.earlyDates, record.earlyPathDates};
    }
    if (!early_periods_equal(record, old)) {
      for (const std::uint32_t index : run.outgoing(position)) {
        forward.add(run.link(index).successor);
      }
    }
  }

  // The project's finishes as the forward pass gives them.
  DateTime latest(boost::posix_time::neg_infin);
  DateTime latest_path(boost::posix_time::neg_infin);
  for (std::uint32_t position = 0; position < count; ++position) {
    const ScheduleRecord& record = run.record(position);
    latest = later_date(latest, record.earlyDates.end);
    latest_path = later_date(latest_path, record.earlyPathDates.end);
  }
  if (one_tick_before(latest) != finishes.early || one_tick_before(latest_path) != finishes.earlyPath) {
    return false;
  }

  // The moved activities not stepped forward take their final periods back;
  // those the backward pass steps again take their forward periods there.
  for (const std::uint32_t position : moved) {
    if (!forward.has(position)) {
      ScheduleRecord& record = run.record(position);
      record.earlyDates = before[position].earlyDates;
      record.earlyPathDates = before[position].earlyPathDates;
    }
  }

  // The backward pass from the last activity stepped forward back, on to the
  // predecessors of every activity whose periods changed.
  const ProjectEnds ends = project_ends(finishes);
  PositionFlags backward(count);
  for (const std::uint32_t position : stepped) {
    backward.add(position);
  }
  PositionFlags written(count);
  for (const std::uint32_t position : stamped) {
    written.add(position);
  }
  for (std::uint32_t position = backward.high(); !backward.empty() && position + 1 > backward.low(); --position) {
    if (backward.has(position)) {
      before.keep(run, position);
      ScheduleRecord& record = run.record(position);
      if (run.activity(position).earlyMovedLater()) {
        const ForwardPeriods& periods = run.forwardPeriods(position);
        record.earlyDates = periods.early;
        record.earlyPathDates = periods.earlyPath;
      }
      backward_activity_step(run, position, ends);
      written.add(position);
      const ScheduleRecord& old = before[position];
      if (!early_periods_equal(record, old) || !(record.lateDates == old.lateDates) ||
          !(record.latePathDates == old.latePathDates)) {
        for (const std::uint32_t index : run.incoming(position)) {
          backward.add(run.link(index).predecessor);
        }
      }
    }
    if (position == 0) {
      break;
    }
  }

  // The driving flags of the relationships into the activities stepped, and
  // the hammocks settled again from their predecessors' final dates, in
  // schedule order.
  for (const std::uint32_t position : stepped) {
    if (run.activity(position).type != ActivityType::Hammock) {
      flag_drivers(run, position, written);
    }
  }
  // Every hammock is one of the moved activities, already in schedule
  // order.
  std::vector<std::uint32_t> hammocks;
  for (const std::uint32_t position : moved) {
    if (run.activity(position).type == ActivityType::Hammock) {
      hammocks.push_back(position);
    }
  }
  for (const std::uint32_t position : hammocks) {
    const std::vector<std::uint8_t> before = incoming_flags(run, position);
    settle_hammock(run, position, starts);
    flag_driving_changes(run, position, before, written);
    written.add(position);
  }

  // The list of moved activities as this run leaves them.
  std::vector<std::uint32_t> now_moved;
  for (const std::uint32_t position : moved) {
    if (run.activity(position).earlyMovedLater()) {
      now_moved.push_back(position);
    }
  }
  for (const std::uint32_t position : changed) {
    if (run.activity(position).earlyMovedLater() &&
        std::find(moved.begin(), moved.end(), position) == moved.end()) {
      now_moved.push_back(position);
    }
  }
  std::sort(now_moved.begin(), now_moved.end());
  moved.swap(now_moved);

  // The write-back, in storepoint order.
  std::vector<std::uint32_t> vertices;
  for (std::uint32_t position = written.low(); !written.empty() && position <= written.high(); ++position) {
    if (written.has(position)) {
      vertices.push_back(run.order()[position]);
    }
  }
  std::sort(vertices.begin(), vertices.end());
  std::vector<std::uint8_t> flags;
  for (const std::uint32_t vertex : vertices) {
    write_back(run, vertex, ends, flags);
  }
  return true;
}

} // namespace tvx
