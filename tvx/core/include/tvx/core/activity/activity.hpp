#pragma once

#include "tvx/core/utilities/stored_text.hpp"
#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity/cost_to_date_calculation.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/activity/id_fragments.hpp"
#include "tvx/core/relationship/add_successor_result.hpp"
#include "tvx/core/relationship/link.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/utilities/change_count.hpp"
#include "tvx/core/values/currency.hpp"
#include "tvx/core/values/percent.hpp"
#include "tvx/core/values/user_defined_value.hpp"

#include <boost/container/small_vector.hpp>
#include <boost/uuid/uuid.hpp>
#include <boost/uuid/uuid_hash.hpp>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tvx {

class Calendar;
class Storepoint;

// What a scheduling run writes into one activity, in the forms the setters
// of the same names take.
struct ActivityScheduleResults {
  DatePeriod early;
  DatePeriod earlyPath;
  DatePeriod late;
  DatePeriod latePath;
  BaseSpan freeFloat;
  BaseSpan totalFloat;
  BaseSpan pathFloat;
  std::int32_t topologicalIndex = 0;
  DatePeriod current;
  BaseSpan atCompletionDuration;
  BaseSpan actualDuration;
};

// The outgoing links of an activity, in order; up to four (what nearly every
// activity has) without a heap allocation.
using SuccessorList = boost::container::small_vector<Successor, 4>;

// User-defined values of an activity by field UUID.
using UserDefinedValueMap =
    std::unordered_map<boost::uuids::uuid, UserDefinedValue, boost::hash<boost::uuids::uuid>>;

// A member of an activity that moves the successor-link epoch of the
// storepoint holding the activity on whenever the activity's links are
// replaced wholesale or go away: on copy or move assignment, on a move (the
// source loses its links) and on destruction. The storepoint's caches derived
// from the links (reverse-link index, closures) compare that epoch to know
// when they are stale. Only the storepoint that takes the activity in sets
// the holder: copies and moves start without one, so an activity held
// elsewhere (a copy kept for undo, say) moves no storepoint's epoch.
class SuccessorLinksNotice {
public:
  SuccessorLinksNotice() = default;
  SuccessorLinksNotice(const SuccessorLinksNotice&) noexcept {}
  SuccessorLinksNotice(SuccessorLinksNotice&& other) noexcept { other.changed(); }
  // An assignment keeps the target's holder (the target stays where it is).
  SuccessorLinksNotice& operator=(const SuccessorLinksNotice&) noexcept {
    changed();
    return *this;
  }
  SuccessorLinksNotice& operator=(SuccessorLinksNotice&& other) noexcept {
    changed();
    other.changed();
    return *this;
  }
  ~SuccessorLinksNotice() { changed(); }

  void hold(std::uint64_t* epoch) { epoch_ = epoch; }
  bool held() const { return epoch_ != nullptr; }
  // Moves the holder's epoch on, when there is a holder.
  void changed() const {
    if (epoch_) {
      ++*epoch_;
    }
  }

private:
  std::uint64_t* epoch_ = nullptr;
};

// Whether the storepoint's date index holds the activity under its current
// dates as they are now, so that the scheduler's write-back, which mostly
// leaves them as they were, need not look the activity up in the index to
// know that. The index sets it when it indexes the activity; any change of
// the current dates clears it, and so does every copy or move (a copy is in
// no index; an assignment replaces the dates behind the index's back).
class IndexedDatesMark {
public:
  IndexedDatesMark() = default;
  IndexedDatesMark(const IndexedDatesMark&) noexcept {}
  IndexedDatesMark& operator=(const IndexedDatesMark&) noexcept {
    bits_ &= ~indexed_bit;
    return *this;
  }
  ~IndexedDatesMark() = default;

  bool indexed() const { return (bits_ & indexed_bit) != 0; }
  // The index keeps the mark of activities it holds as const.
  void set(bool indexed) const { bits_ = indexed ? bits_ | indexed_bit : bits_ & ~indexed_bit; }

  // Where the index last put the activity's dates to wait until they are
  // sorted in (its low 31 bits): a hint only the index reads, and trusts
  // only when its list holds the activity there. It shares the flag's word,
  // so that the activity grows by no word for it.
  std::uint32_t waitingPlace() const { return bits_ & ~indexed_bit; }
  void setWaitingPlace(std::uint32_t place) const { bits_ = (bits_ & indexed_bit) | (place & ~indexed_bit); }

private:
  static constexpr std::uint32_t indexed_bit = std::uint32_t{1} << 31;
  mutable std::uint32_t bits_ = 0;
};

// One activity of a storepoint: identity, description, type, calendar, six
// date periods, durations and floats, progress, costs, constraint, notes,
// user-defined values and the links to its successors.
//
// The storepoint owns its activities; every activity points back to it and
// takes from it the base unit of its durations and, when it has no calendar
// of its own, its calendar. An activity owns its texts, ID fragments,
// user-defined values and successor list; it owns neither its storepoint,
// nor its calendar, nor the activities its links point to (copies share
// those pointers).
//
// Reads derive values from the stored fields: milestones and flags read zero
// durations, started and finished follow from the actual period. The ID,
// type, dates, durations, floats and budgeted cost change only through the
// editing operations, which keep the record consistent (zero-length periods
// for milestones and flags, durations in the base unit, and so on).
//
// Every edit counts a change of the activity's storepoint (copy and move
// assignment aside: the storepoint operation that assigns counts it).
class Activity {
public:
  // A new activity with a new random UUID. The ID is split into fragments;
  // a split failure propagates (std::runtime_error).
  Activity(std::string id, Storepoint* storepoint);
  // The same with the given UUID (the project-file reader keeps UUIDs).
  Activity(std::string id, const boost::uuids::uuid& uuid, Storepoint* storepoint);
  // The same created at the given time (a bulk import reads the clock once).
  Activity(std::string id, const boost::uuids::uuid& uuid, Storepoint* storepoint,
           boost::posix_time::ptime creationTime);

  // Copies copy every field, the successor links included; moves leave the
  // source without successor links.
  Activity(const Activity& other) = default;
  Activity& operator=(const Activity& other) = default;
  Activity(Activity&& other) noexcept = default;
  Activity& operator=(Activity&& other) noexcept = default;
  ~Activity() = default;

  // ---- Identity and texts ----
  const boost::uuids::uuid& getUuid() const { return uuid_; }
  void setUuid(const boost::uuids::uuid& uuid) {
    uuid_ = uuid;
    countChange();
  }
  Storepoint* getStorepoint() const { return storepoint_; }
  // Whether a storepoint took this object in: every activity a storepoint
  // holds is, never a copy or one still being built.
  bool isHeldByStorepoint() const { return linksNotice_.held(); }
  // Only the storepoint that takes the activity in sets this.
  void setStorepoint(Storepoint* storepoint) {
    storepoint_ = storepoint;
    countChange();
  }
  const std::string& getId() const { return id_; }
  const IdFragments& getIdFragments() const { return fragments_; }
  const std::string& getDescription() const { return description_; }
  // A text a project file cannot hold is refused (false) and logged.
  bool setDescription(std::string description) {
    if (!accept_stored_text(description, "activity description")) {
      return false;
    }
    description_ = std::move(description);
    countChange();
    return true;
  }
  const std::string& getNotes() const;
  bool setNotes(std::string notes);
  const boost::posix_time::ptime& getCreationTime() const { return creationTime_; }
  void setCreationTime(boost::posix_time::ptime time) {
    creationTime_ = time;
    countChange();
  }

  // Sets the ID without its control characters (bytes 0 to 31 and 127).
  // False with nothing changed when nothing is left or the text cannot be
  // split into fragments (logged). The storepoint's ID index is not touched:
  // the storepoint re-indexes when the activity is handed back to it.
  bool setId(std::string_view id);
  // The same, keeping the text given as the ID rather than a copy of it:
  // `id` is taken (left empty) when it is set; when not, it is left
  // without its control characters.
  bool takeId(std::string& id);

  // ---- Type ----
  ActivityType getType() const { return type_; }
  // Stores the type and rebuilds the actual period for it: leaving a
  // milestone or flag turns a zero original duration into one base unit;
  // a milestone or flag keeps a single actual instant.
  void setType(ActivityType type);

  // ---- Calendar and base unit ----
  // The own calendar when set, else the storepoint's default calendar.
  Calendar* getCalendar() const;
  // The own calendar; null means the storepoint's default.
  Calendar* getOwnCalendar() const { return calendar_; }
  void setCalendar(Calendar* calendar) {
    calendar_ = calendar;
    countChange();
  }
  // The storepoint's base unit (Days without a storepoint).
  BaseUnit baseUnit() const;

  // ---- Date periods ----
  const DatePeriod& currentPeriod() const { return current_; }
  const DatePeriod& actualPeriod() const { return actual_; }
  const DatePeriod& earlyPeriod() const { return early_; }
  const DatePeriod& latePeriod() const { return late_; }
  const DatePeriod& earlyPathPeriod() const { return earlyPath_; }
  const DatePeriod& latePathPeriod() const { return latePath_; }

  // Start = first instant, finish = last instant, next = last + one tick.
  boost::posix_time::ptime currentStart() const { return current_.begin(); }
  boost::posix_time::ptime currentFinish() const { return current_.last(); }
  boost::posix_time::ptime currentNext() const { return current_.end(); }
  boost::posix_time::ptime actualStart() const { return actual_.begin(); }
  boost::posix_time::ptime actualFinish() const { return actual_.last(); }
  boost::posix_time::ptime actualNext() const { return actual_.end(); }
  boost::posix_time::ptime earlyStart() const { return early_.begin(); }
  boost::posix_time::ptime earlyFinish() const { return early_.last(); }
  boost::posix_time::ptime earlyNext() const { return early_.end(); }
  boost::posix_time::ptime lateStart() const { return late_.begin(); }
  boost::posix_time::ptime lateFinish() const { return late_.last(); }
  boost::posix_time::ptime lateNext() const { return late_.end(); }
  boost::posix_time::ptime earlyPathStart() const { return earlyPath_.begin(); }
  boost::posix_time::ptime earlyPathFinish() const { return earlyPath_.last(); }
  boost::posix_time::ptime earlyPathNext() const { return earlyPath_.end(); }
  boost::posix_time::ptime latePathStart() const { return latePath_.begin(); }
  boost::posix_time::ptime latePathFinish() const { return latePath_.last(); }
  boost::posix_time::ptime latePathNext() const { return latePath_.end(); }

  // Period setters. A start setter keeps the period's next, a next setter its
  // start, a period setter stores the period as given; milestones and flags
  // get a zero-length period at the given start (or next). No order check.
  void setCurrentStartDate(boost::posix_time::ptime start);
  void setCurrentNextDate(boost::posix_time::ptime next);
  void setCurrentDates(const DatePeriod& period);
  // Clearing the actual start (not-a-date-time) also clears the actual next.
  void setActualStart(boost::posix_time::ptime start);
  void setActualNextDate(boost::posix_time::ptime next);
  void setActualDates(const DatePeriod& period);
  void setEarlyStart(boost::posix_time::ptime start);
  void setEarlyNext(boost::posix_time::ptime next);
  void setEarlyDates(const DatePeriod& period);
  void setLateStart(boost::posix_time::ptime start);
  void setLateNext(boost::posix_time::ptime next);
  void setLateDates(const DatePeriod& period);
  void setEarlyPathStart(boost::posix_time::ptime start);
  void setEarlyPathNext(boost::posix_time::ptime next);
  void setEarlyPathDates(const DatePeriod& period);
  void setLatePathStart(boost::posix_time::ptime start);
  void setLatePathNext(boost::posix_time::ptime next);
  void setLatePathDates(const DatePeriod& period);

  // Sets the actual next; an activity that had not started starts at its
  // current start.
  void setActualNext(boost::posix_time::ptime next);
  // Unsets the actual period (start and next).
  void clearActualStart();
  // Unsets the actual next and re-applies the original duration, which the
  // remaining duration may follow.
  void clearActualFinish();
  // Unsets the early, late and late-path periods (not the early-path and
  // current periods).
  void clearScheduleDates();

  // Other spellings of the next setters used by the scheduling and data
  // code; each takes the instant after the period's last, as the next
  // setters do.
  void setCurrentFinishDate(boost::posix_time::ptime next) { setCurrentNextDate(next); }
  void setActualFinishDate(boost::posix_time::ptime next) { setActualNextDate(next); }
  void setEarlyFinish(boost::posix_time::ptime next) { setEarlyNext(next); }
  void setLateFinish(boost::posix_time::ptime next) { setLateNext(next); }
  void setActualFinish(boost::posix_time::ptime next) { setActualNext(next); }

  // Both instants of the early period are real time points.
  bool hasEarlyDates() const;

  // Whether the storepoint's date index holds the activity under its current
  // dates as they are now (IndexedDatesMark); the index marks the activities
  // it (re)indexes.
  bool currentDatesIndexed() const { return datesIndexed_.indexed(); }
  void markCurrentDatesIndexed() const { datesIndexed_.set(true); }
  // The date index's hint of where the activity's dates wait (IndexedDatesMark).
  std::uint32_t indexedDatesWaitingPlace() const { return datesIndexed_.waitingPlace(); }
  void setIndexedDatesWaitingPlace(std::uint32_t place) const { datesIndexed_.setWaitingPlace(place); }

  // ---- Progress ----
  // Start and finish milestones and flags count as started and finished by
  // their single actual instant; other types start with a real actual start
  // and finish with a real actual next as well.
  bool isStarted() const;
  bool isFinished() const;
  bool isUnstarted() const { return !isStarted(); }
  bool isNotStarted() const { return isUnstarted(); }
  bool isComplete() const { return isStarted() && isFinished(); }
  bool isInProgress() const { return isStarted() && !isFinished(); }

  // ---- Durations and floats ----
  // Zero in the base unit for milestones and flags (actual also when
  // unstarted, remaining also when finished), else the stored value.
  BaseSpan getOriginalDuration() const;
  BaseSpan getAtCompletionDuration() const;
  BaseSpan getActualDuration() const;
  BaseSpan getRemainingDuration() const;
  // The stored values, as the file writers keep them.
  BaseSpan storedOriginalDuration() const { return originalDuration_; }
  BaseSpan storedAtCompletionDuration() const { return atCompletionDuration_; }
  BaseSpan storedActualDuration() const { return actualDuration_; }
  BaseSpan storedRemainingDuration() const { return remainingDuration_; }

  BaseSpan getFreeFloat() const { return freeFloat_; }
  BaseSpan getTotalFloat() const { return totalFloat_; }
  BaseSpan getPathFloat() const { return pathFloat_; }
  void setPathFloat(BaseSpan span) {
    pathFloat_ = span;
    countChange();
  }
  bool isPathFloatInvalid() const { return pathFloatInvalid_; }
  void setPathFloatInvalid(bool invalid) {
    pathFloatInvalid_ = invalid;
    countChange();
  }

  // Stored converted to the base unit, from the current start (original,
  // at completion), the actual start when started else the current start
  // (actual), the current finish (floats). A new original duration is also
  // taken by a remaining duration that equalled the old one (the schedule
  // dates are then cleared).
  void setOriginalDurationValue(BaseSpan duration);
  void setAtCompletionDuration(BaseSpan duration);
  void setActualDuration(BaseSpan duration);
  void setFreeFloat(BaseSpan span);
  void setTotalFloat(BaseSpan span);

  // Stores the remaining duration as given (0 base units once finished). A
  // task whose remaining count reaches 0 finishes at its current next when
  // finishWhenZero is 1; a calculated cost to date follows; an unstarted
  // activity's original duration follows when the project links them; a
  // changed value clears the schedule dates. A negative count is refused
  // (logged, false).
  bool setRemainingDuration(BaseSpan duration, std::int32_t finishWhenZero = 1);

  // Percent complete from durations: 1 when finished; 0 for milestones and
  // flags and a zero at-completion (original) duration; otherwise
  // (D - remaining) / D clamped to [0, 1], both measured in one unit.
  percent_t getAtCompletionPercentComplete() const;
  percent_t getOriginalDurationPercentComplete() const;
  percent_t getPhysicalPercentComplete() const { return physicalPercentComplete_; }
  // No range check; true.
  bool setPhysicalPercentComplete(percent_t percent);

  // Sets the remaining duration for a percent complete of the at-completion
  // (original) duration, rounded down. Outside [0, 1] refused (logged,
  // false); a finished activity keeps 0 remaining.
  bool setAtCompletionPercentComplete(percent_t percent);
  bool setOriginalDurationPercentComplete(percent_t percent);

  // ---- Costs ----
  currency_t getBudgetedCost() const { return budgetedCost_; }
  // Stores the budget; a calculated cost to date follows it.
  void setBudgetedCost(currency_t amount);
  // The entered cost to date, or the budget times the chosen percent
  // complete rounded to hundredths; any other kind gives the stored amount.
  currency_t getCostToDate(CostToDateCalculation kind) const;
  currency_t storedCostToDate() const { return costToDate_; }
  bool isCostToDateEntered() const { return costToDateEntered_; }
  void setCostToDate(currency_t amount, bool entered);
  // Nil means none.
  const boost::uuids::uuid& getCostAccount() const { return costAccount_; }
  void setCostAccount(const boost::uuids::uuid& account) {
    costAccount_ = account;
    countChange();
  }

  // ---- Constraint ----
  const Constraint& getConstraint() const { return constraint_; }
  void setConstraint(const Constraint& constraint) {
    constraint_ = constraint;
    countChange();
  }
  // As soon as possible.
  void clearConstraint() {
    constraint_ = constraints::AsSoonAsPossible{};
    countChange();
  }

  // ---- User-defined values ----
  std::optional<UserDefinedValue> getUserDefinedValue(const boost::uuids::uuid& field) const;
  const UserDefinedValueMap& userDefinedValues() const;
  // Inserts the value, or replaces the stored one of that field.
  void setUserDefinedValue(const boost::uuids::uuid& field, UserDefinedValue value);
  // True when a value was stored.
  bool eraseUserDefinedValue(const boost::uuids::uuid& field);

  // ---- Scheduling results ----
  std::int32_t getTopologicalIndex() const { return topologicalIndex_; }
  void setTopologicalIndex(std::int32_t index) {
    topologicalIndex_ = index;
    countChange();
  }

  // The results as setTopologicalIndex, setEarlyDates, setEarlyPathDates,
  // setLateDates, setLatePathDates, setFreeFloat, setTotalFloat,
  // setPathFloat, setPathFloatInvalid(false), setCurrentDates,
  // setAtCompletionDuration and setActualDuration, called in that order,
  // store them, with their changes counted alike; a field that keeps its
  // value is not written, so that rescheduling an unchanged network leaves
  // the activity's memory untouched.
  void storeScheduleResults(const ActivityScheduleResults& results);

  // Recomputes the at-completion duration (when its count is exactly 1) and
  // the actual duration from the dates, through the calendar.
  void updateDerivedDurations(const Storepoint& storepoint);
  void updateDurationsFromDates(const Storepoint& storepoint) { updateDerivedDurations(storepoint); }

  // ---- Successor links ----
  const SuccessorList& successorLinks() const { return successors_; }
  // The relationships of the links, in order.
  std::vector<Relationship> getSuccessors() const;

  // Appends a link unless it is refused, checked in this order (each refusal
  // logs a warning): a link with the same successor and type (Duplicate);
  // a link to itself (Loop); a null successor (SuccessorNotFound); when
  // validate is 1: a successor the storepoint does not hold as this very
  // object (SuccessorNotFound), a hammock predecessor or a type not valid for
  // the two activity types (NotAllowed), a successor from which this activity
  // is reachable (Loop). Without validation a hammock predecessor is refused
  // too (NotAllowed): nothing may be scheduled from a hammock.
  AddSuccessorResult addSuccessor(const Successor& link, std::int32_t validate);
  // Removes every link to the activity; true when one was removed.
  bool removeSuccessorsTo(const Activity* activity);
  // Removes every link to the activity of that type (whatever the lag).
  bool removeSuccessor(const Activity* activity, RelationshipType type);
  // Removes every link; true when there was one.
  bool clearSuccessors();
  // Sets the driving flag of one link (the scheduler's write-back).
  void setSuccessorDriving(std::size_t index, bool driving);
  // Clears the driving flag of every link.
  void clearSuccessorDriving();
  // The driving flags clearSuccessorDriving followed by `sets` calls of
  // setSuccessorDriving(i, true), one for each flagged link i (a link may be
  // flagged by several calls), would leave, with their changes counted
  // alike; flags beyond the links are ignored, missing ones are clear. Only
  // the flags that change are written.
  void storeSuccessorDriving(std::span<const std::uint8_t> driving, std::uint32_t sets);

  // Every field equal except the early-path period and the links' driving
  // flags (links compared pairwise in order).
  friend bool operator==(const Activity& a, const Activity& b);

private:
  // The storepoint keeps an activity's links when it replaces its data and
  // removes links in bulk.
  friend class Storepoint;

  // Every edit of the activity counts one change at its storepoint's change
  // point (Storepoint::countChange) and stamps the activity written then;
  // nothing without a storepoint.
  void countChange();
  // The scheduler's write-backs count their changes whether or not a field
  // changes: they stamp the activity only when they write one (stampWritten).
  void countChanges(std::uint32_t count);
  void stampWritten() const;
  // A link between this activity and `end` came or went: `end` changed too.
  void stampLinkEnd(const Activity& end) const;
  // addSuccessor; without the loop search when the caller knows that the
  // link cannot close a loop.
  AddSuccessorResult addSuccessorChecked(const Successor& link, std::int32_t validate, bool searchForLoop);
  // The two halves of addSuccessorChecked, for a caller that has checked for
  // a duplicate itself (and counted the change): the refusal of a duplicate
  // with its log record, and the checks and adding of a link that is none,
  // at `place` in the list (appended from the end on).
  AddSuccessorResult refuseDuplicateSuccessor(const Successor& link) const;
  AddSuccessorResult addUniqueSuccessor(const Successor& link, std::int32_t validate, bool searchForLoop,
                                        std::size_t place = std::numeric_limits<std::size_t>::max());

  void setPeriodStart(DatePeriod& period, boost::posix_time::ptime start);
  void setPeriodNext(DatePeriod& period, boost::posix_time::ptime next);
  void setPeriod(DatePeriod& period, const DatePeriod& value);
  BaseSpan toBaseUnit(BaseSpan span, boost::posix_time::ptime reference) const;
  BaseSpan zeroSpan() const { return BaseSpan{0, baseUnit()}; }
  percent_t durationPercentComplete(BaseSpan duration) const;
  void updateCalculatedCostToDate();
  bool setPercentCompleteOf(BaseSpan duration, percent_t percent);

  // Texts and values few activities have, kept apart so that the common
  // record stays small; absent until one is set.
  struct RareFields {
    std::string notes;
    UserDefinedValueMap userDefinedValues;
  };
  // Owns the rare fields and copies them with the activity.
  class RareFieldsPtr {
  public:
    RareFieldsPtr() = default;
    RareFieldsPtr(const RareFieldsPtr& other)
        : fields_(other.fields_ ? std::make_unique<RareFields>(*other.fields_) : nullptr) {}
    RareFieldsPtr(RareFieldsPtr&&) noexcept = default;
    RareFieldsPtr& operator=(const RareFieldsPtr& other) {
      if (this != &other) {
        fields_ = other.fields_ ? std::make_unique<RareFields>(*other.fields_) : nullptr;
      }
      return *this;
    }
    RareFieldsPtr& operator=(RareFieldsPtr&&) noexcept = default;
    ~RareFieldsPtr() = default;

    const RareFields* get() const { return fields_.get(); }
    // The fields, made on first use.
    RareFields& make() {
      if (!fields_) {
        fields_ = std::make_unique<RareFields>();
      }
      return *fields_;
    }

  private:
    std::unique_ptr<RareFields> fields_;
  };

  // What a scheduling run reads and writes of every activity (storepoint,
  // calendar, type, constraint, dates, durations, floats and successor
  // links) lies together at the end, beginning a cache line, the inputs
  // first: the load of a run reads that first line only, and the whole run
  // touches five whole lines of each activity rather than all of it. The
  // texts, ID fragments and costs, which it never reads, come first. Small
  // members share words.
  boost::uuids::uuid uuid_;
  std::string description_;
  std::string id_;
  IdFragments fragments_;
  SuccessorLinksNotice linksNotice_;
  percent_t physicalPercentComplete_{0.0};
  currency_t budgetedCost_;
  currency_t costToDate_;
  boost::uuids::uuid costAccount_{};
  boost::posix_time::ptime creationTime_;
  RareFieldsPtr rare_;
  // When the activity, its links or a link into it were last written
  // (Storepoint::activityChangedSince).
  ChangeStamp written_;
  alignas(64) Storepoint* storepoint_ = nullptr;
  Calendar* calendar_ = nullptr;
  ActivityType type_ = ActivityType::Task;
  std::int32_t topologicalIndex_ = 0;
  Constraint constraint_;
  DatePeriod actual_ = unset_date_period();
  BaseSpan remainingDuration_{1, BaseUnit::Days};
  // Read by a run only under status on master without actuals.
  BaseSpan originalDuration_{1, BaseUnit::Days};
  DatePeriod current_ = unset_date_period();
  DatePeriod early_ = unset_date_period();
  DatePeriod late_ = unset_date_period();
  DatePeriod earlyPath_ = unset_date_period();
  DatePeriod latePath_ = unset_date_period();
  BaseSpan actualDuration_{0, BaseUnit::Days};
  BaseSpan atCompletionDuration_{1, BaseUnit::Days};
  BaseSpan freeFloat_{1, BaseUnit::Days};
  BaseSpan totalFloat_{1, BaseUnit::Days};
  BaseSpan pathFloat_{1, BaseUnit::Days};
  bool pathFloatInvalid_ = false;
  bool costToDateEntered_ = false;
  IndexedDatesMark datesIndexed_;
  SuccessorList successors_;
};

} // namespace tvx
