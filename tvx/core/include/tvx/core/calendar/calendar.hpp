#pragma once

#include "tvx/core/calendar/non_work.hpp"
#include "tvx/core/calendar/real_cache.hpp"
#include "tvx/core/calendar/work_mask.hpp"
#include "tvx/core/calendar/working_day_index.hpp"
#include "tvx/core/time/base_unit.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/utilities/change_count.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tvx {

// A named set of non-work rules deciding which time is working time, with the
// working-time arithmetic of the scheduler and the activity edits.
//
// Every unit of time is working unless a rule makes its day non-working; the
// rules are whole days, so in Weeks, Months and Years all time is working.
// Working-time questions count whole units of one base unit on a grid that
// begins at the calendar's origin, a midnight fixed by the first question.
//
// Not synchronised: every question may fill caches, so a calendar is used by
// one thread at a time. Owned through a pointer and never moved: its rules
// hold it as their listener.
class Calendar {
public:
  explicit Calendar(std::string name);
  // An empty calendar without origin, then assignment.
  Calendar(const Calendar& other);
  // Copies the name and clones the rules (equal rules collapse); the origin is
  // not copied.
  Calendar& operator=(const Calendar& other);
  Calendar(Calendar&&) = delete;
  Calendar& operator=(Calendar&&) = delete;
  ~Calendar();

  // Equal names and, in any order, equal rules.
  bool operator==(const Calendar& other) const;

  const std::string& name() const { return name_; }
  // The rules in the order they were added. A rule may be changed in place
  // through its setters; the calendar hears of it.
  const std::vector<std::unique_ptr<NonWork>>& nonWork() const { return rules_; }

  // Takes the rule; refuses it (and destroys it) when an equal rule is present
  // or it is null.
  bool addNonWork(std::unique_ptr<NonWork> rule);
  // Removes and destroys the rule; false when it is not one of this calendar's.
  bool removeNonWork(const NonWork* rule);
  // Removes and destroys every rule with a non-working day in [first, last];
  // true when at least one was removed.
  bool removeNonWorkIn(DateTime first, DateTime last);

  // Whether some rule makes part of [first, last] non-working, for questions
  // in `unit`: rules are whole days, so Weeks, Months and Years are never
  // non-working. Answers are cached until the rules change.
  bool isNonWorking(DateTime first, DateTime last, BaseUnit unit) const;
  bool isWorking(DateTime first, DateTime last, BaseUnit unit) const { return !isNonWorking(first, last, unit); }

  // Drops every cached answer that depends on the rules; run after each change
  // of them. The origin stays.
  void resetCaches();

  // --- Working time ---------------------------------------------------------
  //
  // Special time points (not-a-date-time, the infinities) are returned
  // unchanged and set no origin. A unit outside 0..6 throws std::range_error
  // "invalid base unit type". When no working unit lies within about 50 years
  // (or before the end of the date range) in the direction searched, the
  // answer is +infinity going forward and -infinity going back, and a warning
  // is logged once until the rules change. Month and year grids beyond the
  // years 1400..9999 throw std::out_of_range.

  // The origin: not-a-date-time until the first working-time question.
  DateTime origin() const { return origin_; }
  // Sets the origin, once: midnight of the first working day on or after t.
  void ensureOrigin(DateTime t) const;

  // The start of the working unit n working units after the first working unit
  // at or after t (before it for a negative n). The position of t within its
  // unit is dropped: the result is a unit boundary of the grid.
  DateTime addWorkingTime(DateTime t, BaseSpan n) const;
  void addWorkingTime(DateTime t, BaseSpan n, DateTime& result) const { result = addWorkingTime(t, n); }
  // addWorkingTime(t, n - 1) plus one unit: the end (exclusive) of the n-th
  // working unit counted from the first one at or after t.
  DateTime finishFromStart(DateTime t, BaseSpan n) const;
  // finishFromStart minus one tick.
  DateTime finishLastInstant(DateTime t, BaseSpan n) const;
  // addWorkingTime(t, 0 units).
  DateTime nextWorkingStart(DateTime t, BaseUnit unit) const;
  // nextWorkingStart plus one unit.
  DateTime nextWorkingEnd(DateTime t, BaseUnit unit) const;
  // t moved back over the non-working units directly before it.
  DateTime previousWorkingEnd(DateTime t, BaseUnit unit) const;
  // The working units between the dates of the period's ends (times of day
  // are dropped), in the period's unit; negative when the finish lies before
  // the start.
  BaseSpan workingDuration(const Period& period) const;
  // The same for a period from start to finish in the unit, not made.
  BaseSpan workingDuration(DateTime start, DateTime finish, BaseUnit unit) const;
  // A mask from the earlier to the later end of the period in the period's
  // unit; a set bit stands for a working unit.
  WorkMask workMask(const Period& period) const;

  // --- Cached state, for inspection ----------------------------------------

  std::size_t answerCacheSize() const { return answers_.size(); }
  // The mask of working days covered so far.
  const WorkMask& workingDayMask() const { return days_.mask(); }

  // The storepoint links the calendars it holds to its change count, which
  // every change of the rules (also a rule changed in place) then counts.
  // Questions fill caches only and count nothing.
  void linkChangeCount(ChangeCount* owner) { changes_.link(owner); }

private:
  struct AnswerKey {
    DateTime first;
    DateTime last;
    BaseUnit unit;
    bool operator==(const AnswerKey&) const = default;
  };
  struct AnswerKeyHash {
    std::size_t operator()(const AnswerKey& key) const noexcept;
  };
  // A time point split into its day and its time of day.
  struct DayTime {
    std::int64_t day;
    std::int64_t tick;
  };

  static void onRuleChanged(void* context, const NonWork& rule);
  // The day mask's fill: see WorkingDayIndex::DaysFill.
  void fillWorkingDays(std::int64_t from, std::int64_t to, WorkMask::Bits& bits, std::size_t position) const;
  void noteSearchLimit(DateTime from) const;

  // Grid of the units Weeks, Months and Years from the origin.
  std::int64_t unitIndexOf(DateTime t, BaseUnit unit) const;
  std::optional<DateTime> unitStart(std::int64_t index, BaseUnit unit) const;
  // The first time point t + k units (k >= 0) whose one-unit period is
  // working, for the units up to Days; none when there is none.
  std::optional<DayTime> skipForward(DayTime t, BaseUnit unit) const;
  std::optional<DayTime> skipBackward(DayTime t, BaseUnit unit) const;

  std::string name_;
  std::vector<std::unique_ptr<NonWork>> rules_;
  // The rules by a hash of their shared fields, so that addNonWork meets only
  // the rules that may equal the new one; built when an add first needs it
  // and dropped when a rule changes or goes.
  std::unordered_multimap<std::uint64_t, const NonWork*> rule_index_;
  bool rule_index_valid_ = false;
  // Caches the questions fill (and the grid they are kept on): questions
  // are const, and a calendar is asked on one thread at a time.
  mutable DateTime origin_;
  mutable std::array<RealStartCache, base_unit_count> start_caches_;
  mutable WorkingDayIndex days_;
  mutable std::unordered_map<AnswerKey, bool, AnswerKeyHash> answers_;
  mutable bool search_limit_logged_ = false;
  ChangeCountLink changes_;
};

} // namespace tvx
