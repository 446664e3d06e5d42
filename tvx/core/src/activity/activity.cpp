#include "tvx/core/activity/activity.hpp"

#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace tvx {

namespace {

std::atomic<std::uint64_t> links_epoch{1};

boost::posix_time::ptime now_to_the_second() {
  const boost::posix_time::ptime now = local_now();
  if (now.is_special()) {
    return now;
  }
  return boost::posix_time::ptime(now.date(), boost::posix_time::seconds(now.time_of_day().total_seconds()));
}

bool same_links(const SuccessorList& a, const SuccessorList& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const Successor& x, const Successor& y) {
    return x.activity == y.activity && x.type == y.type && x.lag == y.lag;
  });
}

} // namespace

std::uint64_t successor_links_epoch() { return links_epoch.load(std::memory_order_relaxed); }

void note_successor_links_changed() { links_epoch.fetch_add(1, std::memory_order_relaxed); }

Activity::Activity(std::string id, Storepoint* storepoint)
    : Activity(std::move(id), generate_uuid(), storepoint) {}

Activity::Activity(std::string id, const boost::uuids::uuid& uuid, Storepoint* storepoint)
    : uuid_(uuid), storepoint_(storepoint), id_(std::move(id)), fragments_(IdFragments::split(id_)),
      creationTime_(now_to_the_second()) {}

Activity::Activity(const Activity& other) = default;

Activity& Activity::operator=(const Activity& other) {
  if (this != &other) {
    uuid_ = other.uuid_;
    storepoint_ = other.storepoint_;
    description_ = other.description_;
    id_ = other.id_;
    fragments_ = other.fragments_;
    calendar_ = other.calendar_;
    current_ = other.current_;
    actual_ = other.actual_;
    early_ = other.early_;
    late_ = other.late_;
    earlyPath_ = other.earlyPath_;
    latePath_ = other.latePath_;
    originalDuration_ = other.originalDuration_;
    actualDuration_ = other.actualDuration_;
    atCompletionDuration_ = other.atCompletionDuration_;
    remainingDuration_ = other.remainingDuration_;
    physicalPercentComplete_ = other.physicalPercentComplete_;
    freeFloat_ = other.freeFloat_;
    totalFloat_ = other.totalFloat_;
    pathFloat_ = other.pathFloat_;
    pathFloatInvalid_ = other.pathFloatInvalid_;
    type_ = other.type_;
    constraint_ = other.constraint_;
    budgetedCost_ = other.budgetedCost_;
    costToDate_ = other.costToDate_;
    costToDateEntered_ = other.costToDateEntered_;
    costAccount_ = other.costAccount_;
    notes_ = other.notes_;
    creationTime_ = other.creationTime_;
    userDefinedValues_ = other.userDefinedValues_;
    successors_ = other.successors_;
    topologicalIndex_ = other.topologicalIndex_;
    note_successor_links_changed();
  }
  return *this;
}

Activity::Activity(Activity&& other) noexcept
    : uuid_(other.uuid_), storepoint_(other.storepoint_), description_(std::move(other.description_)),
      id_(std::move(other.id_)), fragments_(std::move(other.fragments_)), calendar_(other.calendar_),
      current_(other.current_), actual_(other.actual_), early_(other.early_), late_(other.late_),
      earlyPath_(other.earlyPath_), latePath_(other.latePath_), originalDuration_(other.originalDuration_),
      actualDuration_(other.actualDuration_), atCompletionDuration_(other.atCompletionDuration_),
      remainingDuration_(other.remainingDuration_), physicalPercentComplete_(other.physicalPercentComplete_),
      freeFloat_(other.freeFloat_), totalFloat_(other.totalFloat_), pathFloat_(other.pathFloat_),
      pathFloatInvalid_(other.pathFloatInvalid_), type_(other.type_), constraint_(other.constraint_),
      budgetedCost_(other.budgetedCost_), costToDate_(other.costToDate_),
      costToDateEntered_(other.costToDateEntered_), costAccount_(other.costAccount_),
      notes_(std::move(other.notes_)), creationTime_(other.creationTime_),
      userDefinedValues_(std::move(other.userDefinedValues_)), successors_(std::move(other.successors_)),
      topologicalIndex_(other.topologicalIndex_) {
  other.successors_.clear();
  note_successor_links_changed();
}

Activity& Activity::operator=(Activity&& other) noexcept {
  if (this != &other) {
    uuid_ = other.uuid_;
    storepoint_ = other.storepoint_;
    description_ = std::move(other.description_);
    id_ = std::move(other.id_);
    fragments_ = std::move(other.fragments_);
    calendar_ = other.calendar_;
    current_ = other.current_;
    actual_ = other.actual_;
    early_ = other.early_;
    late_ = other.late_;
    earlyPath_ = other.earlyPath_;
    latePath_ = other.latePath_;
    originalDuration_ = other.originalDuration_;
    actualDuration_ = other.actualDuration_;
    atCompletionDuration_ = other.atCompletionDuration_;
    remainingDuration_ = other.remainingDuration_;
    physicalPercentComplete_ = other.physicalPercentComplete_;
    freeFloat_ = other.freeFloat_;
    totalFloat_ = other.totalFloat_;
    pathFloat_ = other.pathFloat_;
    pathFloatInvalid_ = other.pathFloatInvalid_;
    type_ = other.type_;
    constraint_ = other.constraint_;
    budgetedCost_ = other.budgetedCost_;
    costToDate_ = other.costToDate_;
    costToDateEntered_ = other.costToDateEntered_;
    costAccount_ = other.costAccount_;
    notes_ = std::move(other.notes_);
    creationTime_ = other.creationTime_;
    userDefinedValues_ = std::move(other.userDefinedValues_);
    successors_ = std::move(other.successors_);
    other.successors_.clear();
    topologicalIndex_ = other.topologicalIndex_;
    note_successor_links_changed();
  }
  return *this;
}

Activity::~Activity() { note_successor_links_changed(); }

// ---- Calendar and base unit ----

Calendar* Activity::getCalendar() const {
  if (calendar_) {
    return calendar_;
  }
  return storepoint_ ? storepoint_->getDefaultCalendar() : nullptr;
}

BaseUnit Activity::baseUnit() const { return storepoint_ ? storepoint_->getBaseUnit() : BaseUnit::Days; }

bool Activity::hasEarlyDates() const { return is_real_time(earlyStart()) && is_real_time(earlyFinish()); }

// ---- Progress ----

bool Activity::isStarted() const {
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
  return begins && is_real_time(actualNext());
}

// ---- Durations ----

BaseSpan Activity::getOriginalDuration() const {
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

BaseSpan Activity::toBaseUnit(BaseSpan span, boost::posix_time::ptime reference) const {
  const BaseUnit unit = baseUnit();
  if (span.unit == unit) {
    return span;
  }
  // A reference that is not a date (an activity without dates yet) would
  // turn every converted span into zero; count from the data date instead,
  // which gives the same result for every unit up to weeks.
  if (reference.is_special()) {
    reference = storepoint_ && !storepoint_->getDataDate().is_special()
                    ? storepoint_->getDataDate()
                    : boost::posix_time::ptime(boost::gregorian::date(2000, 1, 3));
  }
  return convert_span(span, unit, reference);
}

percent_t Activity::durationPercentComplete(BaseSpan duration) const {
  if (isFinished()) {
    return percent_t{1.0};
  }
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
  physicalPercentComplete_ = percent;
  return true;
}

// ---- Costs ----

currency_t Activity::getCostToDate(CostToDateCalculation kind) const {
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
  default:
    return costToDate_;
  }
  return round_currency_to_hundredth(budgetedCost_ * percent);
}

void Activity::setCostToDate(currency_t amount, bool entered) {
  costToDate_ = amount;
  costToDateEntered_ = entered;
}

// ---- User-defined values ----

std::optional<UserDefinedValue> Activity::getUserDefinedValue(const boost::uuids::uuid& field) const {
  const auto it = userDefinedValues_.find(field);
  if (it == userDefinedValues_.end()) {
    return std::nullopt;
  }
  return it->second;
}

void Activity::setUserDefinedValue(const boost::uuids::uuid& field, UserDefinedValue value) {
  userDefinedValues_.insert_or_assign(field, std::move(value));
}

bool Activity::eraseUserDefinedValue(const boost::uuids::uuid& field) {
  return userDefinedValues_.erase(field) > 0;
}

// ---- Equality ----

bool operator==(const Activity& a, const Activity& b) {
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
         a.notes_ == b.notes_ && a.creationTime_ == b.creationTime_ &&
         a.userDefinedValues_ == b.userDefinedValues_ && a.topologicalIndex_ == b.topologicalIndex_ &&
         same_links(a.successors_, b.successors_);
}

} // namespace tvx
