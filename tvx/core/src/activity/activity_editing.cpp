// The editing rules of an activity: ID, type, date periods, durations,
// floats, remaining duration, percent complete and budget.

#include "tvx/core/activity/activity.hpp"

#include "tvx/core/activity/owning_storepoint.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/program_calendars.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <cmath>
#include <exception>
#include <limits>

namespace tvx {

namespace {

using boost::posix_time::ptime;

ptime not_a_date_time() { return ptime(boost::posix_time::not_a_date_time); }

// Rounding of a remaining count. The products of percent arithmetic carry
// binary noise (10 x (1 - 0.9) is 0.99999999999999978), which a plain floor
// would turn into a whole unit less; a count within a billionth of a whole
// number is that number.
double floor_count(double x) { return std::floor(x + 1e-9); }
// The mirror of floor_count() for negative counts: -10 x (1 - 0.9) is -0.99999999999999978, which
// a plain ceil would turn into 0 instead of -1.
double ceil_count(double x) { return std::ceil(x - 1e-9); }

} // namespace

// ---- ID and type ----

bool Activity::setId(std::string_view id) {
  // takeId() edits and empties the string it is given, so it gets a copy.
  std::string text(id);
  return takeId(text);
}

// Takes over the text of id and leaves the string empty on success. On failure the activity keeps
// its old ID and the caller keeps the text as strip_cntrl() left it. The change is counted in both
// cases.
bool Activity::takeId(std::string& id) {
  countChange();
  strip_cntrl(id);
  if (id.empty()) {
    return false;
  }
  // Split in the activity's own list; should the split fail, the list is
  // split again from the ID kept.
  try {
    // The fragments are replaced before id_, so that on failure id_ still holds the old ID from
    // which they can be rebuilt.
    fragments_.assignSplit(id);
  } catch (const std::exception& error) {
    TVX_LOG_ERROR("Could not break up '{}' into components: {}", id_, error.what());
    fragments_ = IdFragments::split(id_);
    return false;
  } catch (...) {
    TVX_LOG_ERROR("Could not break up '{}' into components. Unknown exception", id_);
    fragments_ = IdFragments::split(id_);
    return false;
  }
  id_ = std::move(id);
  // A moved-from string has an unspecified value, so it is emptied explicitly.
  id.clear();
  if (storepoint_) {
    note_id_change_of(*storepoint_);
  }
  return true;
}

void Activity::setType(ActivityType type) {
  countChange();
  const ActivityType old = type_;
  // The new type must be in place before the setters below run, because they decide by type_
  // whether a period collapses to one instant.
  type_ = type;
  if (is_zero_duration_type(old) && !is_zero_duration_type(type)) {
    if (originalDuration_.count == 0) {
      setOriginalDurationValue(BaseSpan{1, baseUnit()});
    }
    // A start-only activity with an actual start was already finished, so the start becomes the
    // finish as well and it stays finished under the new type. Without a start, any leftover
    // finish is cleared.
    if (is_start_only_type(old)) {
      if (is_real_time(actualStart())) {
        actual_ = make_date_period(actualStart(), actualStart());
      } else {
        clearActualFinish();
      }
    } else if (is_finish_only_type(old)) {
      // A finished activity takes its finish as its start. Otherwise the start is cleared, and
      // setActualStart() clears the finish with it.
      if (isFinished()) {
        setActualStart(actualNext());
      } else {
        clearActualStart();
      }
    }
  }
  // Storing the dates again applies the new type's period rule. On a change to a zero-duration
  // type, a period from 1 to 5 March becomes the single instant 1 March: the start is stored first
  // and overwrites the finish.
  if (is_real_time(actualStart())) {
    setActualStart(actualStart());
  }
  if (is_real_time(actualNext())) {
    setActualNextDate(actualNext());
  }
}

// ---- Period setters ----

void Activity::setPeriodStart(DatePeriod& period, ptime start) {
  countChange();
  // A zero-duration type keeps begin and end equal, so setting either one sets both.
  period = is_zero_duration_type(type_) ? make_date_period(start, start) : make_date_period(start, period.end());
}

void Activity::setPeriodNext(DatePeriod& period, ptime next) {
  countChange();
  period = is_zero_duration_type(type_) ? make_date_period(next, next) : make_date_period(period.begin(), next);
}

void Activity::setPeriod(DatePeriod& period, const DatePeriod& value) {
  countChange();
  // For a zero-duration type the end of the given period is dropped and its begin used twice.
  period = is_zero_duration_type(type_) ? make_date_period(value.begin(), value.begin()) : value;
}

// The date index no longer holds the activity under its current dates.
void Activity::setCurrentStartDate(ptime start) {
  datesIndexed_.set(false);
  setPeriodStart(current_, start);
}
void Activity::setCurrentNextDate(ptime next) {
  datesIndexed_.set(false);
  setPeriodNext(current_, next);
}
void Activity::setCurrentDates(const DatePeriod& period) {
  datesIndexed_.set(false);
  setPeriod(current_, period);
}

void Activity::setActualStart(ptime start) {
  setPeriodStart(actual_, start);
  // Clearing the start clears the finish too, so that no finish is left without a start.
  if (start.is_not_a_date_time() && !actualNext().is_not_a_date_time()) {
    setActualNextDate(not_a_date_time());
  }
}

void Activity::setActualNextDate(ptime next) { setPeriodNext(actual_, next); }
void Activity::setActualDates(const DatePeriod& period) { setPeriod(actual_, period); }
void Activity::setEarlyStart(ptime start) { setPeriodStart(early_, start); }
void Activity::setEarlyNext(ptime next) { setPeriodNext(early_, next); }
void Activity::setEarlyDates(const DatePeriod& period) { setPeriod(early_, period); }
void Activity::setLateStart(ptime start) { setPeriodStart(late_, start); }
void Activity::setLateNext(ptime next) { setPeriodNext(late_, next); }
void Activity::setLateDates(const DatePeriod& period) { setPeriod(late_, period); }
void Activity::setEarlyPathStart(ptime start) { setPeriodStart(earlyPath_, start); }
void Activity::setEarlyPathNext(ptime next) { setPeriodNext(earlyPath_, next); }
void Activity::setEarlyPathDates(const DatePeriod& period) { setPeriod(earlyPath_, period); }
void Activity::setLatePathStart(ptime start) { setPeriodStart(latePath_, start); }
void Activity::setLatePathNext(ptime next) { setPeriodNext(latePath_, next); }
void Activity::setLatePathDates(const DatePeriod& period) { setPeriod(latePath_, period); }

// Unlike setActualNextDate(), this also gives an activity that has not started an actual start,
// taken from its current start, so that it counts as finished.
void Activity::setActualNext(ptime next) {
  setActualNextDate(next);
  if (!isStarted()) {
    setActualStart(currentStart());
  }
}

void Activity::clearActualStart() { setActualStart(not_a_date_time()); }

void Activity::clearActualFinish() {
  setActualNextDate(not_a_date_time());
  // Sending the original duration through its setter again brings it to the present base unit,
  // along with a remaining duration that equals it.
  setOriginalDurationValue(getOriginalDuration());
}

void Activity::clearScheduleDates() {
  countChange();
  early_ = unset_date_period();
  late_ = unset_date_period();
  latePath_ = unset_date_period();
}

// ---- Durations and floats ----

void Activity::setOriginalDurationValue(BaseSpan duration) {
  countChange();
  const BaseSpan converted = toBaseUnit(duration, currentStart());
  // A remaining duration equal to the old original follows the new one: 5 and 5 become 8 and 8,
  // and the schedule dates are cleared, while a remaining 3 of 5 stays 3. The test needs the old
  // value, so originalDuration_ is written last.
  if (remainingDuration_ != converted && remainingDuration_ == originalDuration_) {
    remainingDuration_ = converted;
    clearScheduleDates();
  }
  originalDuration_ = converted;
}

void Activity::setAtCompletionDuration(BaseSpan duration) {
  countChange();
  atCompletionDuration_ = toBaseUnit(duration, currentStart());
}

void Activity::setActualDuration(BaseSpan duration) {
  countChange();
  // Actual work is counted from the actual start once there is one.
  actualDuration_ = toBaseUnit(duration, isStarted() ? actualStart() : currentStart());
}

void Activity::setFreeFloat(BaseSpan span) {
  countChange();
  freeFloat_ = toBaseUnit(span, currentFinish());
}

void Activity::setTotalFloat(BaseSpan span) {
  countChange();
  totalFloat_ = toBaseUnit(span, currentFinish());
}

// Returns false only for a negative duration. A finished activity is given zero whatever was
// asked, and the call still succeeds.
bool Activity::setRemainingDuration(BaseSpan duration, std::int32_t finishWhenZero) {
  countChange();
  const BaseSpan old = remainingDuration_;
  if (duration.count < 0) {
    TVX_LOG_ERROR("Attempt to set a negative remaining duration.");
    return false;
  }
  if (isFinished()) {
    duration = zeroSpan();
  }
  remainingDuration_ = duration;
  const auto type_value = static_cast<std::int32_t>(type_);
  // Type values 1 to 5 are not finished by reaching zero here;
  // CalendarActivity::setRemainingDuration() handles the hammock itself.
  const bool finishes_itself = type_value == 0 || type_value > 5;
  if (finishes_itself && !isFinished() && remainingDuration_.count == 0 && finishWhenZero == 1) {
    setActualNext(currentNext());
  }
  // This comes after a possible finish, because a finished activity is 100 percent complete and
  // its calculated cost is then the whole budget.
  updateCalculatedCostToDate();
  if (isUnstarted() && storepoint_ != nullptr && links_unstarted_original_duration(*storepoint_)) {
    setOriginalDurationValue(remainingDuration_);
  }
  // Schedule dates are dropped only on a real change, so writing the same remaining duration again
  // keeps them.
  if (remainingDuration_ != old) {
    clearScheduleDates();
  }
  return true;
}

// ---- Percent complete ----

bool Activity::setPercentCompleteOf(BaseSpan duration, percent_t percent) {
  countChange();
  // A finished activity accepts any percent, even one out of range, and stays at zero remaining.
  if (isFinished()) {
    setRemainingDuration(zeroSpan(), 1);
    return true;
  }
  // Written as a negated range test so that NaN, which fails every comparison, is refused too.
  if (!(percent.value >= 0.0 && percent.value <= 1.0)) {
    TVX_LOG_WARN("Activity {}: Invalid percent value ( {} ).", id_, percent.value);
    return false;
  }
  BaseSpan remaining = zeroSpan();
  if (!is_zero_duration_type(type_)) {
    // The remaining count is rounded toward zero: 10 days at 0.25 leave 7.5, stored as 7. At 0.96
    // they leave 0.4, stored as 0, which can finish the activity in setRemainingDuration().
    const double x = static_cast<double>(duration.count) * (1.0 - percent.value);
    const double n = duration.count > 0 ? floor_count(x) : ceil_count(x);
    remaining = BaseSpan{static_cast<std::int32_t>(n), duration.unit};
  }
  return setRemainingDuration(remaining, 1);
}

bool Activity::setAtCompletionPercentComplete(percent_t percent) {
  return setPercentCompleteOf(getAtCompletionDuration(), percent);
}

bool Activity::setOriginalDurationPercentComplete(percent_t percent) {
  return setPercentCompleteOf(getOriginalDuration(), percent);
}

// ---- Budget ----

void Activity::updateCalculatedCostToDate() {
  // The stored amount follows the at-completion percent, whichever kind getCostToDate() is later
  // asked for. An entered amount is left alone.
  if (!costToDateEntered_) {
    costToDate_ = round_currency_to_hundredth(budgetedCost_ * getAtCompletionPercentComplete());
  }
}

void Activity::setBudgetedCost(currency_t amount) {
  countChange();
  budgetedCost_ = amount;
  updateCalculatedCostToDate();
}

// ---- Durations from dates ----

void Activity::updateDerivedDurations(const Storepoint& storepoint) {
  countChange();
  // Falls back from the activity's own calendar to the storepoint's default and then to the blank
  // one, so the counting below has a calendar in every case.
  const Calendar* calendar = calendar_ ? calendar_ : default_calendar_of(storepoint);
  const Calendar& on = calendar ? *calendar : blank_calendar();
  const BaseUnit unit = base_unit_of(storepoint);
  // Working durations run to the end of a period (the instant after its
  // last): the calendar counts whole days up to the later date, so counting
  // to the last instant would leave out the period's final day.
  if (!is_zero_duration_type(type_) && atCompletionDuration_.count == 1) {
    if (isUnstarted()) {
      setAtCompletionDuration(getOriginalDuration());
    } else if (is_real_time(currentStart()) && is_real_time(currentNext())) {
      setAtCompletionDuration(on.workingDuration(Period(currentStart(), currentNext(), unit)));
    }
  }
  if (isStarted()) {
    // Work on an unfinished activity is counted up to the data date.
    const ptime until = isFinished() ? actualNext() : data_date_of(storepoint);
    if (is_real_time(actualStart()) && is_real_time(until)) {
      setActualDuration(on.workingDuration(Period(actualStart(), until, unit)));
    }
  }
}

} // namespace tvx
