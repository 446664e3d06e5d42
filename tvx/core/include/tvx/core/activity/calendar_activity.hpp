#pragma once

#include "tvx/core/time/span.hpp"
#include "tvx/core/values/percent.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>

namespace tvx {

class Activity;
class Calendar;

// What an edit of an activity's current dates keeps fixed.
enum class LockMode : std::int32_t {
  // The start stays: start edits are refused; a next before the start is
  // refused.
  LockStart = 0,
  // The next stays: next edits are refused; a start after the next is
  // refused.
  LockFinish = 1,
  // The duration stays: the other end follows.
  LockDuration = 2,
  // As LockStart, but a next before the start keeps the duration instead.
  LockStartElseDuration = 3,
  // As LockFinish, but a start after the next keeps the duration instead.
  LockFinishElseDuration = 4,
};

// Edits of an activity's current dates, durations and percent complete that
// move the other dates and durations through the activity's calendar (the
// blank calendar when it has none), in its storepoint's base unit.
// Milestones and flags always edit with LockDuration.
//
// A short-lived handle: it keeps a reference to the activity, owns nothing
// and keeps no state between calls. Every operation returns true when the
// edit was applied and false when it was refused (with a logged reason)
// and nothing changed. Start and next instants that are not dates (an
// unscheduled activity) pass through the calendar unchanged.
class CalendarActivity {
public:
  explicit CalendarActivity(Activity& activity) : activity_(&activity) {}

  // A negative count is refused. LockStart keeps the start and recomputes
  // the next; LockFinish (and LockFinishElseDuration) keeps the next and,
  // while unstarted, recomputes the start; LockDuration and
  // LockStartElseDuration recompute the start from the next, then the next
  // from that start.
  bool setOriginalDuration(BaseSpan duration, LockMode mode);
  // A negative count is refused (error). Zero finishes a task or hammock at
  // its current next; a calculated cost to date follows, truncated to
  // thousandths.
  bool setRemainingDuration(BaseSpan duration);
  // Percent of the working time of the current period done, taken off the
  // at-completion duration (of the original duration). Outside 0 to 1
  // refused; false also when the resulting remaining duration is refused.
  bool setAtCompletionPercentComplete(percent_t percent);
  bool setOriginalDurationPercentComplete(percent_t percent);
  bool setCurrentStart(boost::posix_time::ptime start, LockMode mode);
  // `next` is the instant after the new finish.
  bool setCurrentNext(boost::posix_time::ptime next, LockMode mode);
  bool setCurrentFinish(boost::posix_time::ptime next, LockMode mode) { return setCurrentNext(next, mode); }

private:
  Calendar& calendar() const;
  BaseUnit unit() const;
  // Working time between two instants in the base unit; 0 when either is
  // not a date.
  BaseSpan workingTime(boost::posix_time::ptime start, boost::posix_time::ptime next) const;
  // At-completion duration: the original while unstarted, else the working
  // time of the current period.
  void updateAtCompletionDuration();
  bool setRemainingFromPercent(BaseSpan done, BaseSpan total);

  Activity* activity_;
};

} // namespace tvx
