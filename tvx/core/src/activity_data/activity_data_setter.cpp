#include "tvx/core/activity_data/activity_data_setter.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <fmt/format.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cmath>
#include <unordered_set>
#include <utility>
#include <vector>

namespace tvx {

namespace {

using boost::posix_time::ptime;
using T = ActivityDataTarget;

bool takes_empty_value(T target) {
  switch (target) {
  case T::ActualStart:
  case T::ActualNext:
  case T::EarlyStart:
  case T::EarlyNext:
  case T::LateStart:
  case T::LateNext:
  case T::EarlyPathStart:
  case T::EarlyPathNext:
  case T::LatePathStart:
  case T::LatePathNext:
    return true;
  default:
    return false;
  }
}

bool is_read_only(T target) {
  switch (target) {
  case T::CompletedFinish:
  case T::CompletedNext:
  case T::Unstarted:
  case T::InProgress:
  case T::Completed:
  case T::RemainingEarlyStart:
  case T::RemainingLateStart:
  case T::Scheduled:
  case T::CurrentStartCalendarOrdinal:
  case T::CurrentFinishCalendarOrdinal:
  case T::ActualStartCalendarOrdinal:
  case T::ActualFinishCalendarOrdinal:
  case T::EarlyStartCalendarOrdinal:
  case T::EarlyFinishCalendarOrdinal:
  case T::LateStartCalendarOrdinal:
  case T::LateFinishCalendarOrdinal:
  case T::CurrentStartWorkingOrdinal:
  case T::CurrentFinishWorkingOrdinal:
  case T::ActualStartWorkingOrdinal:
  case T::ActualFinishWorkingOrdinal:
  case T::EarlyStartWorkingOrdinal:
  case T::EarlyFinishWorkingOrdinal:
  case T::LateStartWorkingOrdinal:
  case T::LateFinishWorkingOrdinal:
  case T::CostToComplete:
  case T::LaborResourcesOriginalUnits:
  case T::LaborResourcesAtCompletionUnits:
  case T::LaborResourcesActualUnits:
  case T::LaborResourcesRemainingUnits:
  case T::LaborResourcesOriginalCost:
  case T::LaborResourcesAtCompletionCost:
  case T::LaborResourcesActualCost:
  case T::LaborResourcesRemainingCost:
  case T::Predecessors:
  case T::Successors:
  case T::DeepPredecessors:
  case T::DeepSuccessors:
  case T::CriticalPath:
  case T::LongestPath:
  case T::TopologicalIndex:
  case T::Storepoint:
    return true;
  default:
    return false;
  }
}

// A date-time that is none of the special values.
bool is_real(const ptime& time) { return !time.is_special(); }

// The end of the day a finish lies in: 00:00 of the following day.
ptime finish_end(const ptime& finish) {
  if (finish.is_special()) {
    return finish;
  }
  return ptime(add_span(finish, BaseSpan{1, BaseUnit::Days}).date());
}

// One call of the setter: the activity, its storepoint (or the caller's),
// the field and the value.
class FieldSetter {
public:
  FieldSetter(Activity& activity, Storepoint* fallback, T target, const std::optional<ActivityData>& value,
              ActivityDataSetMode mode, std::string* reason)
      : activity_(activity), storepoint_(activity.getStorepoint() ? activity.getStorepoint() : fallback),
        target_(target), value_(value), mode_(mode), reason_(reason) {}

  bool set() {
    if (!is_valid_activity_data_target(target_)) {
      return refuse(fmt::format("There is no activity field numbered {}.", static_cast<std::int32_t>(target_)));
    }
    if (is_read_only(target_)) {
      return refuse(fmt::format("'{}' is read-only.", name()));
    }
    if (!value_) {
      if (!takes_empty_value(target_)) {
        return refuse(fmt::format("'{}' does not accept an empty value.", name()));
      }
    } else if (!acceptsKind(static_cast<int>(value_->index()))) {
      return refuse(fmt::format("'{}' does not accept a value of this kind.", name()));
    }
    return write();
  }

private:
  std::string_view name() const { return activity_data_target_name(target_); }

  bool refuse(std::string why) {
    if (reason_) {
      *reason_ = std::move(why);
    }
    return false;
  }

  bool acceptsKind(int kind) const {
    if (target_ == T::Resources) {
      return kind == activity_data_kind_of<std::vector<ResourceAssignment>> ||
             kind == activity_data_kind_of<std::vector<std::shared_ptr<Resource>>>;
    }
    return kind == activity_data_target_kind(target_);
  }

  template <class V>
  const V& get() const {
    return std::get<V>(*value_);
  }

  // The date given, not-a-date-time for an empty value.
  ptime date() const { return value_ ? get<ptime>() : ptime(); }

  bool knownMode() const { return mode_ == ActivityDataSetMode::Raw || mode_ == ActivityDataSetMode::Edit; }

  bool refuseMode() {
    return refuse(fmt::format("'{}' cannot be set in edit mode {}: only Raw (0) and Edit (1) are known.", name(),
                              static_cast<std::int32_t>(mode_)));
  }

  // Runs a calendar edit that may refuse (it logs why); a refusal restores
  // the activity and gives `why` as the reason.
  template <class Edit>
  bool checked(Edit&& edit, std::string why) {
    const Activity before = activity_;
    if (edit()) {
      return true;
    }
    activity_ = before;
    return refuse(std::move(why));
  }

  bool write() {
    switch (target_) {
    case T::Uuid:
      return setUuid(get<boost::uuids::uuid>());
    case T::Id:
      return setId(get<std::string>());
    case T::ConstraintType:
      return setConstraintType(get<ConstraintType>());
    case T::ConstraintDate:
      activity_.setConstraint(constraint_with_date(activity_.getConstraint(), get<ptime>()));
      return true;
    case T::Description:
      activity_.setDescription(get<std::string>());
      return true;
    case T::OriginalDuration:
      if (mode_ == ActivityDataSetMode::Raw) {
        activity_.setOriginalDurationValue(get<BaseSpan>());
        return true;
      }
      if (mode_ == ActivityDataSetMode::Edit) {
        return checked(
            [&] { return CalendarActivity(activity_).setOriginalDuration(get<BaseSpan>(), LockMode::LockStart); },
            fmt::format("Attempt to set original duration to negative value {}", get<BaseSpan>().count));
      }
      return refuseMode();
    case T::DurationAtCompletion:
      activity_.setAtCompletionDuration(get<BaseSpan>());
      return true;
    case T::ActualDuration:
      activity_.setActualDuration(get<BaseSpan>());
      return true;
    case T::CurrentStart:
      return setCurrentStart(get<ptime>());
    case T::CurrentFinish:
      return setCurrentNext(finish_end(get<ptime>()));
    case T::CurrentNext:
      return setCurrentNext(get<ptime>());
    case T::CurrentPeriod:
      activity_.setCurrentDates(get<DatePeriod>());
      return true;
    case T::RemainingCurrentStart:
      if (!activity_.isUnstarted()) {
        return refuse(fmt::format("'{}' can be set only while the activity is unstarted.", name()));
      }
      return setCurrentStart(get<ptime>());
    case T::ActualStart:
      return setActualStart(date());
    case T::ActualFinish:
      return setActualNext(finish_end(get<ptime>()));
    case T::ActualNext:
      return setActualNext(date());
    case T::ActualPeriod:
      activity_.setActualDates(get<DatePeriod>());
      return true;
    case T::EarlyStart:
      activity_.setEarlyStart(date());
      return true;
    case T::EarlyFinish:
      activity_.setEarlyFinish(finish_end(get<ptime>()));
      return true;
    case T::EarlyNext:
      activity_.setEarlyFinish(date());
      return true;
    case T::EarlyPeriod:
      activity_.setEarlyDates(get<DatePeriod>());
      return true;
    case T::LateStart:
      activity_.setLateStart(date());
      return true;
    case T::LateFinish:
      activity_.setLateFinish(finish_end(get<ptime>()));
      return true;
    case T::LateNext:
      activity_.setLateFinish(date());
      return true;
    case T::LatePeriod:
      activity_.setLateDates(get<DatePeriod>());
      return true;
    case T::EarlyPathStart:
      activity_.setEarlyPathStart(date());
      return true;
    case T::EarlyPathFinish:
      activity_.setEarlyPathNext(finish_end(get<ptime>()));
      return true;
    case T::EarlyPathNext:
      activity_.setEarlyPathNext(date());
      return true;
    case T::EarlyPathPeriod:
      activity_.setEarlyPathDates(get<DatePeriod>());
      return true;
    case T::LatePathStart:
      activity_.setLatePathStart(date());
      return true;
    case T::LatePathFinish:
      activity_.setLatePathNext(finish_end(get<ptime>()));
      return true;
    case T::LatePathNext:
      activity_.setLatePathNext(date());
      return true;
    case T::LatePathPeriod:
      activity_.setLatePathDates(get<DatePeriod>());
      return true;
    case T::ActivityType: {
      const ActivityType type = get<ActivityType>();
      const auto number = static_cast<std::int32_t>(type);
      if (number < 0 || number >= activity_type_count) {
        return refuse(fmt::format("There is no activity type numbered {}.", number));
      }
      activity_.setType(type);
      return true;
    }
    case T::BudgetedCost:
      activity_.setBudgetedCost(get<currency_t>());
      return true;
    case T::CostToDate:
      activity_.setCostToDate(get<currency_t>(), true);
      return true;
    case T::CostToDateCalculated:
      if (get<bool>()) {
        activity_.setCostToDate(activity_.storedCostToDate(), false);
        // The calculated amount follows the budget and progress again.
        activity_.setBudgetedCost(activity_.getBudgetedCost());
      } else {
        activity_.setCostToDate(activity_.storedCostToDate(), true);
      }
      return true;
    case T::Calendar:
      return setCalendar(get<Calendar*>());
    case T::CostAccount: {
      CostAccount* account = get<CostAccount*>();
      if (!account) {
        return refuse("The cost account is missing.");
      }
      activity_.setCostAccount(account->uuid());
      return true;
    }
    case T::Resources:
      if (value_->index() == static_cast<std::size_t>(activity_data_kind_of<std::vector<ResourceAssignment>>)) {
        return setAssignments(get<std::vector<ResourceAssignment>>());
      }
      return setResources(get<std::vector<std::shared_ptr<Resource>>>());
    case T::FreeFloat:
      activity_.setFreeFloat(get<BaseSpan>());
      return true;
    case T::TotalFloat:
      activity_.setTotalFloat(get<BaseSpan>());
      return true;
    case T::PathFloat:
      activity_.setPathFloat(get<BaseSpan>());
      return true;
    case T::RemainingDuration: {
      const BaseSpan remaining = get<BaseSpan>();
      if (remaining.count <= 0) {
        return refuse(fmt::format("The remaining duration must be above 0, not {}.", remaining.count));
      }
      return activity_.setRemainingDuration(remaining, 1);
    }
    case T::AtCompletionPercentComplete:
    case T::OriginalPercentComplete:
      return setPercentComplete(get<percent_t>());
    case T::PhysicalPercentComplete:
      activity_.setPhysicalPercentComplete(get<percent_t>());
      return true;
    case T::Notes:
      activity_.setNotes(get<std::string>());
      return true;
    default:
      break;
    }
    return refuse(fmt::format("'{}' cannot be set.", name()));
  }

  // Whether the activity is the storepoint's own stored object (not a copy
  // being edited): its indexes must then follow a new ID or UUID at once.
  bool isStored() const {
    return activity_.getStorepoint() && activity_.getStorepoint()->findActivity(activity_.getUuid()) == &activity_;
  }

  bool setUuid(const boost::uuids::uuid& uuid) {
    if (uuid == activity_.getUuid()) {
      return true;
    }
    if (uuid.is_nil()) {
      return refuse("An activity cannot have the nil UUID.");
    }
    if (storepoint_ && storepoint_->findActivity(uuid)) {
      return refuse(fmt::format("UUID {} is already in use.", cached_uuid_to_string(uuid)));
    }
    if (isStored()) {
      // The storepoint re-indexes the activity and moves its resource and
      // code assignments to the new UUID.
      Activity changed = activity_;
      changed.setUuid(uuid);
      if (!activity_.getStorepoint()->setActivity(changed, Storepoint::ById)) {
        return refuse(fmt::format("The UUID {} could not be given.", cached_uuid_to_string(uuid)));
      }
      return true;
    }
    activity_.setUuid(uuid);
    return true;
  }

  bool setId(const std::string& text) {
    const std::string id = remove_cntrl(text);
    if (id.empty()) {
      return refuse("An activity ID cannot be empty (control characters are removed).");
    }
    if (storepoint_ && storepoint_->findActivityById(id)) {
      return refuse(fmt::format("ID '{}' is already in use.", id));
    }
    if (isStored()) {
      Activity changed = activity_;
      if (!changed.setId(id)) {
        return refuse(fmt::format("'{}' is no activity ID.", id));
      }
      if (!activity_.getStorepoint()->setActivity(changed, Storepoint::ByUuid)) {
        return refuse(fmt::format("The ID '{}' could not be given.", id));
      }
      return true;
    }
    if (!activity_.setId(id)) {
      return refuse(fmt::format("'{}' is no activity ID.", id));
    }
    return true;
  }

  bool setConstraintType(ConstraintType kind) {
    const auto number = static_cast<std::int32_t>(kind);
    if (number < 0 || number >= constraint_type_count) {
      return refuse(fmt::format("There is no constraint type numbered {}.", number));
    }
    const auto type = static_cast<std::int32_t>(activity_.getType());
    const ConstraintType effective =
        type >= 0 && type < activity_type_count ? constraint_type_for_activity_type(kind, activity_.getType()) : kind;
    activity_.setConstraint(constraint_with_type(effective, activity_.getConstraint()));
    return true;
  }

  bool setCurrentStart(ptime start) {
    if (mode_ == ActivityDataSetMode::Raw) {
      activity_.setCurrentStartDate(start);
      return true;
    }
    if (mode_ != ActivityDataSetMode::Edit) {
      return refuseMode();
    }
    return checked(
        [&] {
          activity_.clearScheduleDates();
          return CalendarActivity(activity_).setCurrentStart(start, LockMode::LockFinishElseDuration);
        },
        "Attempt to set current start to not_a_date_time. Aborting.");
  }

  bool setCurrentNext(ptime next) {
    if (mode_ == ActivityDataSetMode::Raw) {
      activity_.setCurrentFinishDate(next);
      return true;
    }
    if (mode_ != ActivityDataSetMode::Edit) {
      return refuseMode();
    }
    return checked(
        [&] {
          activity_.clearScheduleDates();
          return CalendarActivity(activity_).setCurrentNext(next, LockMode::LockStartElseDuration);
        },
        "Attempt to set current finish to not_a_date_time. Aborting.");
  }

  // After an actual date was removed in an edit: the work is to be done
  // again, so the remaining duration is the original duration.
  void restoreRemainingDuration() { activity_.setRemainingDuration(activity_.getOriginalDuration(), 1); }

  bool setActualStart(ptime start) {
    // An actual period never runs backwards (milestones and flags move as
    // a whole).
    if (has_duration_type(activity_.getType()) && is_real(start) && is_real(activity_.actualNext()) &&
        activity_.actualNext() < start) {
      return refuse("The actual start cannot be after the actual finish.");
    }
    const bool had = is_real(activity_.actualStart());
    activity_.setActualStart(start);
    if (mode_ != ActivityDataSetMode::Edit) {
      return true;
    }
    activity_.clearScheduleDates();
    if (is_real(activity_.actualStart())) {
      activity_.setCurrentStartDate(activity_.actualStart());
    }
    if (had && !is_real(start)) {
      restoreRemainingDuration();
    }
    return true;
  }

  bool setActualNext(ptime next) {
    if (has_duration_type(activity_.getType()) && is_real(next) && is_real(activity_.actualStart()) &&
        next < activity_.actualStart()) {
      return refuse("The actual finish cannot be before the actual start.");
    }
    const bool had = is_real(activity_.actualNext());
    activity_.setActualFinishDate(next);
    if (mode_ != ActivityDataSetMode::Edit) {
      return true;
    }
    activity_.clearScheduleDates();
    if (is_real(activity_.actualNext())) {
      activity_.setCurrentFinishDate(activity_.actualNext());
    }
    if (had && !is_real(next)) {
      restoreRemainingDuration();
    }
    return true;
  }

  bool setPercentComplete(percent_t percent) {
    // Checked before anything is written.
    if (!(percent.value >= 0.0 && percent.value <= 1.0)) {
      TVX_LOG_WARN("Activity {}: Invalid percent value ( {} ).", activity_.getId(), percent.value);
      return refuse(fmt::format("Activity {}: Invalid percent value ( {} ).", activity_.getId(), percent.value));
    }
    if (!activity_.isStarted() && percent.value > 0.0) {
      activity_.setActualStart(activity_.currentStart());
    }
    if (target_ == T::AtCompletionPercentComplete) {
      activity_.setAtCompletionPercentComplete(percent);
    } else {
      activity_.setOriginalDurationPercentComplete(percent);
    }
    return true;
  }

  bool setCalendar(const Calendar* calendar) {
    if (!storepoint_) {
      return refuse("The activity belongs to no storepoint.");
    }
    if (!calendar) {
      return refuse("The calendar is missing.");
    }
    Calendar* own = storepoint_->getCalendar(calendar->name());
    if (!own) {
      return refuse(fmt::format("Calendar '{}' not found in the storepoint.", calendar->name()));
    }
    activity_.setCalendar(own);
    return true;
  }

  // The library's own handle of a resource (by UUID); null when the
  // library lacks it.
  std::shared_ptr<Resource> libraryResource(const std::shared_ptr<Resource>& resource) const {
    return resource ? storepoint_->resources().getResource(resource->uuid()) : nullptr;
  }

  bool refuseResource(const std::shared_ptr<Resource>& resource) {
    if (!resource) {
      return refuse("An assignment names no resource.");
    }
    return refuse(fmt::format("Resource '{}' is not in the storepoint's resources.", resource->name()));
  }

  // The activity's assignments become copies of the given ones (the first
  // of a resource given twice), each re-pointed to the library's resource.
  bool setAssignments(const std::vector<ResourceAssignment>& assignments) {
    if (!storepoint_) {
      return refuse("The activity belongs to no storepoint.");
    }
    std::vector<ResourceAssignment> fresh;
    std::unordered_set<const Resource*> taken;
    for (const ResourceAssignment& assignment : assignments) {
      std::shared_ptr<Resource> resource = libraryResource(assignment.resource);
      if (!resource) {
        return refuseResource(assignment.resource);
      }
      if (!std::isfinite(assignment.allocation)) {
        return refuse(fmt::format("The allocation of resource '{}' is not a number.", resource->name()));
      }
      if (!taken.insert(resource.get()).second) {
        continue;
      }
      ResourceAssignment copy = assignment;
      copy.activity = activity_.getUuid();
      copy.resource = std::move(resource);
      fresh.push_back(std::move(copy));
    }
    ResourceLibrary& library = storepoint_->resources();
    library.removeAssignmentsOf(activity_.getUuid());
    for (const ResourceAssignment& assignment : fresh) {
      library.addAssignment(assignment);
    }
    return true;
  }

  // The activity is assigned exactly the listed resources: an assignment of
  // a resource still listed is kept as it is, a new resource gets a total of
  // no units accrued prorated, a resource no longer listed loses its
  // assignment.
  bool setResources(const std::vector<std::shared_ptr<Resource>>& resources) {
    if (!storepoint_) {
      return refuse("The activity belongs to no storepoint.");
    }
    std::vector<ResourceAssignment> wanted;
    std::unordered_set<const Resource*> taken;
    ResourceLibrary& library = storepoint_->resources();
    for (const std::shared_ptr<Resource>& listed : resources) {
      std::shared_ptr<Resource> resource = libraryResource(listed);
      if (!resource) {
        return refuseResource(listed);
      }
      if (!taken.insert(resource.get()).second) {
        continue;
      }
      if (std::optional<ResourceAssignment> held = library.getAssignment(activity_.getUuid(), resource->uuid())) {
        wanted.push_back(std::move(*held));
      } else {
        wanted.push_back(ResourceAssignment{activity_.getUuid(), std::move(resource),
                                            ResourceAssignment::FixedType::Total, 0.0,
                                            ResourceAssignmentAccrueAt::Prorated});
      }
    }
    library.removeAssignmentsOf(activity_.getUuid());
    for (const ResourceAssignment& assignment : wanted) {
      library.addAssignment(assignment);
    }
    return true;
  }

  Activity& activity_;
  Storepoint* storepoint_;
  T target_;
  const std::optional<ActivityData>& value_;
  ActivityDataSetMode mode_;
  std::string* reason_;
};

} // namespace

bool activity_data_set(Activity& activity, Storepoint* storepoint, const ActivityDataTag& tag,
                       const std::optional<ActivityData>& value, ActivityDataSetMode mode, std::string* reason) {
  if (tag.valueless_by_exception()) {
    throw std::bad_variant_access();
  }
  const auto* target = std::get_if<ActivityDataTarget>(&tag);
  if (!target) {
    if (reason) {
      *reason = "Only the activity's own fields can be set this way.";
    }
    return false;
  }
  // The setter works on its own copy of the value.
  const std::optional<ActivityData> copy = value;
  return FieldSetter(activity, storepoint, *target, copy, mode, reason).set();
}

bool activity_data_set_target(Activity& activity, ActivityDataTarget target, const std::optional<ActivityData>& value,
                              ActivityDataSetMode mode, std::string* reason) {
  const std::optional<ActivityData> copy = value;
  return FieldSetter(activity, nullptr, target, copy, mode, reason).set();
}

} // namespace tvx
