#pragma once

#include "tvx/core/schedule/schedule_record.hpp"
#include "tvx/core/schedule/schedule_run.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/time/ticks.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace tvx {

class ScheduleCalendar;

// The candidates for one date of an activity that keep only the latest
// date: a later candidate empties the list, an equal one joins it, an
// earlier one is dropped. Each candidate names the relationship that gave it
// (its index in the run's relationship list). Missing dates
// (not-a-date-time) and negative infinity are never candidates; positive
// infinity, a date beyond the date range, is. The latest date of an empty
// list is negative infinity. Holds 32 candidates without allocating.
class DriverList {
public:
  // The inline entries are left unset until used: a list is made four times
  // per activity and pass, and mostly holds one or two candidates. Copies
  // take only the entries in use.
  DriverList() {}
  DriverList(const DriverList& other) : date_(other.date_), size_(other.size_), overflow_(other.overflow_) {
    copyInline(other);
  }
  DriverList(DriverList&& other) noexcept
      : date_(other.date_), size_(other.size_), overflow_(std::move(other.overflow_)) {
    copyInline(other);
  }
  DriverList& operator=(const DriverList& other) {
    if (this != &other) {
      date_ = other.date_;
      size_ = other.size_;
      overflow_ = other.overflow_;
      copyInline(other);
    }
    return *this;
  }
  DriverList& operator=(DriverList&& other) noexcept {
    if (this != &other) {
      date_ = other.date_;
      size_ = other.size_;
      overflow_ = std::move(other.overflow_);
      copyInline(other);
    }
    return *this;
  }

  // Inlined into the passes, which add a candidate or two for every
  // relationship; a list past its inline entries grows out of line.
  [[gnu::always_inline]] void add(DateTime date, std::uint32_t relationship) {
    if (date.is_not_a_date_time() || date.is_neg_infinity()) {
      return;
    }
    // Neither date is missing: they compare as their tick counts.
    if (size_ == 0 || tick_count(date) > tick_count(date_)) {
      date_ = date;
      size_ = 0;
      overflow_.clear();
    } else if (tick_count(date) < tick_count(date_)) {
      return;
    }
    if (size_ < inline_capacity) {
      inline_[size_] = relationship;
    } else {
      addOverflow(relationship);
    }
    ++size_;
  }

  DateTime latest() const { return size_ == 0 ? DateTime(boost::posix_time::neg_infin) : date_; }
  std::span<const std::uint32_t> relationships() const {
    return size_ <= inline_capacity ? std::span<const std::uint32_t>(inline_.data(), size_)
                                    : std::span<const std::uint32_t>(overflow_);
  }
  bool empty() const { return size_ == 0; }

private:
  static constexpr std::size_t inline_capacity = 32;
  [[gnu::noinline]] void addOverflow(std::uint32_t relationship) {
    if (size_ == inline_capacity) {
      overflow_.assign(inline_.begin(), inline_.end());
    }
    overflow_.push_back(relationship);
  }

  void copyInline(const DriverList& other) {
    std::copy_n(other.inline_.begin(), std::min(size_, inline_capacity), inline_.begin());
  }

  DateTime date_;
  std::size_t size_ = 0;
  std::array<std::uint32_t, inline_capacity> inline_;
  // All candidates once there are more than fit inline.
  std::vector<std::uint32_t> overflow_;
};

// The start and the finish candidates that an activity's relationships give.
struct DriverSet {
  DriverList starts;
  DriverList finishes;
};

// The forward pass: every activity in schedule order gets its early and
// early-path periods and its drivers. Logs "Forward Pass" with its time. Returns the project early
// and early-path finishes.
ProjectFinishes forward_pass(ScheduleRun& run);

// The first working start at or after the storepoint's start, and the one
// at or after the schedule date, on each calendar of a run: the same for
// every activity counted on the calendar, so each is asked of it once.
class CalendarStarts {
public:
  explicit CalendarStarts(const ScheduleRun& run) : run_(run) {}

  // nextWorkingStart of the run's start date (schedule date) on the calendar.
  DateTime start(ScheduleCalendar& calendar);
  DateTime scheduleDateStart(ScheduleCalendar& calendar);

private:
  struct Entry {
    ScheduleCalendar* calendar = nullptr;
    DateTime start;
    DateTime scheduleDateStart;
    bool scheduleDateStartKnown = false;
  };
  // Calendars beyond this many are asked every time.
  static constexpr std::size_t capacity = 16;

  // The calendar's entry (its start known), or null past the capacity; the
  // entry of the calendar asked last is found inline.
  [[gnu::always_inline]] Entry* find(ScheduleCalendar& calendar) {
    if (last_ < entries_.size() && entries_[last_].calendar == &calendar) {
      return &entries_[last_];
    }
    return findOther(calendar);
  }
  Entry* findOther(ScheduleCalendar& calendar);

  const ScheduleRun& run_;
  std::vector<Entry> entries_;
  std::size_t last_ = 0;
};

// The forward pass for the activity at a position: its early and early-path
// periods and its drivers (the relationships whose candidate date is the
// chosen early start, then those whose candidate is the chosen early finish).
void forward_step(ScheduleRun& run, std::uint32_t position, CalendarStarts& starts);
void forward_step(ScheduleRun& run, std::uint32_t position);

// The candidates of the activity's incoming relationships, counted on the
// calendar, from the predecessors' early periods (source 0) or early-path
// periods (source 1). A hammock takes its starts only from SS and FS and its
// finishes only from SF and FF relationships.
DriverSet collect_drivers(const ScheduleRun& run, std::uint32_t position, ScheduleCalendar& calendar, int source);

// The bounds of the activity's early constraint (start no earlier than,
// finish no earlier than) on the calendar; negative infinity when none.
SchedulePeriod early_constraint_dates(const ScheduleRun& run, const RunActivity& activity, ScheduleCalendar& calendar);

// The dates a must-start-on or must-finish-on constraint fixes in the
// forward pass; negative infinity when none.
SchedulePeriod mandatory_early_dates(const ScheduleRun& run, const RunActivity& activity, ScheduleCalendar& calendar);

} // namespace tvx
