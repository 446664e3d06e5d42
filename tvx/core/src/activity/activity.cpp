/*
 * Works out an activity's progress, durations, percent complete and cost to date from its stored
 * fields. The duration getters filter the stored values by type and progress, so a stored duration
 * can outlive a getter that reports zero. Percent complete builds on those getters, and cost to
 * date builds on percent complete unless an amount was entered. Setters report to the storepoint
 * through countChange(); without a storepoint nothing is counted and the base unit is days. Notes
 * and user-defined values share one block behind rare_, which may be absent, and their getters
 * then return a static empty object.
 */
#include "tvx/core/activity/activity.hpp"

#include "tvx/core/activity/owning_storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <algorithm>
#include <cmath>

namespace tvx {

namespace {

// Compares the links in list order, so the same links in another order are unequal. Passing both
// end iterators makes lists of different length unequal without reading past the shorter one.
bool same_links(const SuccessorList& a, const SuccessorList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Successor& x, const Successor& y) {
    return x.activity == y.activity && x.type == y.type && x.lag == y.lag;
  });
}

} // namespace

Activity::Activity(std::string id, Storepoint* storepoint)
    : Activity(std::move(id), generate_uuid(), storepoint) {}

Activity::Activity(std::string id, const boost::uuids::uuid& uuid, Storepoint* storepoint)
    : Activity(std::move(id), uuid, storepoint, local_now_to_the_second()) {}

// The fragments are split from the member id_, because the parameter has been moved from by then.
// This needs id_ to be declared before fragments_ in the class, since members are initialised in
// declaration order.
Activity::Activity(std::string id, const boost::uuids::uuid& uuid, Storepoint* storepoint,
                   boost::posix_time::ptime creationTime)
    : uuid_(uuid), id_(std::move(id)), fragments_(IdFragments::split(id_)), creationTime_(creationTime),
      storepoint_(storepoint) {}

// ---- Calendar and base unit ----

Calendar* Activity::getCalendar() const {
  if (calendar_) {
    return calendar_;
  }
  return storepoint_ ? default_calendar_of(*storepoint_) : nullptr;
}

BaseUnit Activity::baseUnit() const { return storepoint_ ? base_unit_of(*storepoint_) : BaseUnit::Days; }

// Counts one change in the storepoint and stamps this activity with the count that comes back.
// Setters call it even when the new value equals the old one.
void Activity::countChange() {
  if (storepoint_) {
    written_.stamp(count_change_of(*storepoint_));
  }
}

// Counts without stamping: storeScheduleResults() calls stampWritten() itself, and only if a field
// really changed.
void Activity::countChanges(std::uint32_t count) {
  if (storepoint_) {
    count_changes_of(*storepoint_, count);
  }
}

void Activity::stampWritten() const {
  if (storepoint_) {
    written_.stamp(own_change_count_of(*storepoint_));
  }
}

void Activity::stampLinkEnd(const Activity& end) const {
  if (storepoint_) {
    end.written_.stamp(own_change_count_of(*storepoint_));
  }
}

bool Activity::hasEarlyDates() const { return is_real_time(earlyStart()) && is_real_time(earlyFinish()); }

// ---- Progress ----

bool Activity::isStarted() const {
  // A finish-only type has no start of its own to report, so it counts as started exactly when it
  // is finished.
  if (is_finish_only_type(type_)) {
    return isFinished();
  }
  return is_real_time(actualStart());
}

bool Activity::isFinished() const {
  const bool begins = is_real_time(actualStart());
  if (is_start_only_type(type_)) {
    return begins;
  }
  // A finish without a start does not count as finished. A start-only type has returned above: its
  // start alone finishes it.
  return begins && is_real_time(actualNext());
}

// ---- Durations ----

BaseSpan Activity::getOriginalDuration() const {
  // The stored duration is hidden, not erased, for a zero-duration type, so setType() can find it
  // again when the type changes back.
  return is_zero_duration_type(type_) ? zeroSpan() : originalDuration_;
}

BaseSpan Activity::getAtCompletionDuration() const {
  return is_zero_duration_type(type_) ? zeroSpan() : atCompletionDuration_;
}

BaseSpan Activity::getActualDuration() const {
  return is_zero_duration_type(type_) || isUnstarted() ? zeroSpan() : actualDuration_;
}

BaseSpan Activity::getRemainingDuration() const {
  return is_zero_duration_type(type_) || isFinished() ? zeroSpan() : remainingDuration_;
}

// Converts by counting from the reference date, which matters where the length of a unit depends
// on the date, as with months. A span already in the base unit is returned untouched.
BaseSpan Activity::toBaseUnit(BaseSpan span, boost::posix_time::ptime reference) const {
  const BaseUnit unit = baseUnit();
  if (span.unit == unit) {
    return span;
  }
  // A reference that is not a date (an activity without dates yet) would
  // turn every converted span into zero; count from the data date instead,
  // which gives the same result for every unit up to weeks.
  if (reference.is_special()) {
    reference = storepoint_ && !data_date_of(*storepoint_).is_special()
                    ? data_date_of(*storepoint_)
                    : boost::posix_time::ptime(boost::gregorian::date(2000, 1, 3));
  }
  return convert_span(span, unit, reference);
}

// The fraction done is (duration - remaining) / duration: 10 days with 4 remaining give 0.6. With
// 12 remaining the raw result is -0.2, which the clamp turns into 0.
percent_t Activity::durationPercentComplete(BaseSpan duration) const {
  if (isFinished()) {
    return percent_t{1.0};
  }
  // This also guards the division below against a zero count.
  if (is_zero_duration_type(type_) || duration.count == 0) {
    return percent_t{0.0};
  }
  BaseSpan remaining = getRemainingDuration();
  if (remaining.unit != duration.unit) {
    // Both counts in one unit, so that a change of base unit does not mix
    // days with hours.
    boost::posix_time::ptime reference = currentStart();
    if (reference.is_special()) {
      reference = boost::posix_time::ptime(boost::gregorian::date(2000, 1, 3));
    }
    remaining = convert_span(remaining, duration.unit, reference);
  }
  const double fraction = (static_cast<double>(duration.count) - static_cast<double>(remaining.count)) /
                          static_cast<double>(duration.count);
  return percent_t{std::clamp(fraction, 0.0, 1.0)};
}

percent_t Activity::getAtCompletionPercentComplete() const {
  return durationPercentComplete(getAtCompletionDuration());
}

percent_t Activity::getOriginalDurationPercentComplete() const {
  return durationPercentComplete(getOriginalDuration());
}

bool Activity::setPhysicalPercentComplete(percent_t percent) {
  countChange();
  physicalPercentComplete_ = percent;
  return true;
}

// ---- Costs ----

currency_t Activity::getCostToDate(CostToDateCalculation kind) const {
  // An entered amount wins over every kind of calculation.
  if (costToDateEntered_) {
    return costToDate_;
  }
  percent_t percent;
  switch (kind) {
  case CostToDateCalculation::AtCompletionPercentComplete:
    percent = getAtCompletionPercentComplete();
    break;
  case CostToDateCalculation::OriginalPercentComplete:
    percent = getOriginalDurationPercentComplete();
    break;
  case CostToDateCalculation::PhysicalPercentComplete:
    percent = physicalPercentComplete_;
    break;
  // Any other kind gets the stored amount, which updateCalculatedCostToDate() or setCostToDate()
  // wrote last.
  default:
    return costToDate_;
  }
  return round_currency_to_hundredth(budgetedCost_ * percent);
}

void Activity::setCostToDate(currency_t amount, bool entered) {
  countChange();
  costToDate_ = amount;
  costToDateEntered_ = entered;
}

// ---- User-defined values ----

const UserDefinedValueMap& Activity::userDefinedValues() const {
  // One shared empty map lets the getter return a reference without creating the rare block for a
  // mere read.
  static const UserDefinedValueMap none;
  return rare_.get() ? rare_.get()->userDefinedValues : none;
}

std::optional<UserDefinedValue> Activity::getUserDefinedValue(const boost::uuids::uuid& field) const {
  const UserDefinedValueMap& values = userDefinedValues();
  const auto it = values.find(field);
  if (it == values.end()) {
    return std::nullopt;
  }
  return it->second;
}

void Activity::setUserDefinedValue(const boost::uuids::uuid& field, UserDefinedValue value) {
  countChange();
  rare_.make().userDefinedValues.insert_or_assign(field, std::move(value));
}

bool Activity::eraseUserDefinedValue(const boost::uuids::uuid& field) {
  countChange();
  // The block is checked first so that erasing from an activity without one does not create it.
  // The change is counted even when the field had no value.
  return rare_.get() && rare_.make().userDefinedValues.erase(field) > 0;
}

// ---- Notes ----

const std::string& Activity::getNotes() const {
  static const std::string none;
  return rare_.get() ? rare_.get()->notes : none;
}

bool Activity::setNotes(std::string notes) {
  // A refused text leaves the stored notes and the change count as they were.
  if (!accept_stored_text(notes, "activity notes")) {
    return false;
  }
  countChange();
  // Empty notes on an activity without the block need no write, since getNotes() already returns
  // an empty text there.
  if (!notes.empty() || rare_.get()) {
    rare_.make().notes = std::move(notes);
  }
  return true;
}

// ---- Equality ----

bool operator==(const Activity& a, const Activity& b) {
  // Notes and user-defined values are compared through their getters, so an absent block equals
  // one with empty contents. The bookkeeping marks written_ and datesIndexed_ take no part.
  return a.storepoint_ == b.storepoint_ && a.id_ == b.id_ && a.fragments_ == b.fragments_ &&
         a.uuid_ == b.uuid_ && a.description_ == b.description_ && a.calendar_ == b.calendar_ &&
         a.current_ == b.current_ && a.actual_ == b.actual_ && a.early_ == b.early_ && a.late_ == b.late_ &&
         a.latePath_ == b.latePath_ && a.originalDuration_ == b.originalDuration_ &&
         a.actualDuration_ == b.actualDuration_ && a.atCompletionDuration_ == b.atCompletionDuration_ &&
         a.remainingDuration_ == b.remainingDuration_ &&
         a.physicalPercentComplete_ == b.physicalPercentComplete_ && a.freeFloat_ == b.freeFloat_ &&
         a.totalFloat_ == b.totalFloat_ && a.pathFloat_ == b.pathFloat_ &&
         a.pathFloatInvalid_ == b.pathFloatInvalid_ && a.type_ == b.type_ && a.constraint_ == b.constraint_ &&
         a.budgetedCost_ == b.budgetedCost_ && a.costToDate_ == b.costToDate_ &&
         a.costToDateEntered_ == b.costToDateEntered_ && a.costAccount_ == b.costAccount_ &&
         a.getNotes() == b.getNotes() && a.creationTime_ == b.creationTime_ &&
         a.userDefinedValues() == b.userDefinedValues() && a.topologicalIndex_ == b.topologicalIndex_ &&
         same_links(a.successors_, b.successors_);
}

} // namespace tvx
