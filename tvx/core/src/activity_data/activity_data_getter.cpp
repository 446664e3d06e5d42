#include "tvx/core/activity_data/activity_data_getter.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/activity_values.hpp"
#include "tvx/core/activity_data/critical_path.hpp"
#include "tvx/core/activity_data/relationship_lists.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <utility>

namespace tvx {

namespace {

template <std::size_t Kind, class T>
std::optional<ActivityData> present(T&& value) {
  return ActivityData(std::in_place_index<Kind>, std::forward<T>(value));
}

template <std::size_t Kind, class T>
std::optional<ActivityData> present_if(std::optional<T> value) {
  if (!value) {
    return std::nullopt;
  }
  return ActivityData(std::in_place_index<Kind>, std::move(*value));
}

// A stored date that is absent only when it is not-a-date-time.
std::optional<ActivityData> date_unless_unset(DateTime date) {
  if (date.is_not_a_date_time()) {
    return std::nullopt;
  }
  return present<5>(date);
}

template <std::size_t Kind>
std::optional<ActivityData> labor_total(const Activity& activity, ResourceAssignmentDataTarget field,
                                        const DataContext& context) {
  std::optional<ActivityData> total = labor_resources_total(activity, field, context.project);
  if (total && total->index() != Kind) {
    return std::nullopt;
  }
  return total;
}

std::optional<ActivityData> target_value(ActivityDataTarget target, const Activity& activity,
                                         const DataContext& context) {
  using T = ActivityDataTarget;
  using Field = ResourceAssignmentDataTarget;
  const ActivityType type = activity.getType();
  switch (target) {
  case T::Uuid:
    return present<4>(activity.getUuid());
  case T::Id:
    return present<3>(activity.getId());
  case T::ConstraintType:
    return present<12>(constraint_type(activity.getConstraint()));
  case T::ConstraintDate:
    return present_if<5>(constraint_date(activity.getConstraint()));
  case T::Description:
    return present<3>(activity.getDescription());
  case T::OriginalDuration:
    return present<7>(activity.getOriginalDuration());
  case T::DurationAtCompletion:
    return present<7>(activity.getAtCompletionDuration());
  case T::ActualDuration:
    return present<7>(activity.getActualDuration());

  case T::CurrentStart:
    if (is_finish_only_type(type)) {
      return std::nullopt;
    }
    return present<5>(activity.currentStart());
  case T::CurrentFinish:
    if (is_start_only_type(type)) {
      return std::nullopt;
    }
    return present<5>(activity.currentFinish());
  case T::CurrentNext:
    if (is_start_only_type(type)) {
      return std::nullopt;
    }
    return present<5>(activity.currentNext());
  case T::CurrentPeriod:
    return present<6>(activity.currentPeriod());
  case T::RemainingCurrentStart:
    return present_if<5>(remaining_current_start(activity));
  case T::ActualStart:
    if (is_finish_only_type(type)) {
      return std::nullopt;
    }
    return date_unless_unset(activity.actualStart());
  case T::ActualFinish:
    if (is_start_only_type(type)) {
      return std::nullopt;
    }
    return date_unless_unset(activity.actualFinish());
  case T::ActualNext:
    if (activity.actualFinish().is_not_a_date_time()) {
      return std::nullopt;
    }
    return present<5>(activity.actualNext());
  case T::ActualPeriod:
    return present<6>(activity.actualPeriod());
  case T::CompletedFinish:
    return present_if<5>(completed_finish(activity));
  case T::CompletedNext:
    return present_if<5>(completed_next(activity));
  case T::Unstarted:
    return present<0>(activity.isUnstarted());
  case T::InProgress:
    return present<0>(activity.isInProgress());
  case T::Completed:
    return present<0>(activity.isComplete());

  case T::EarlyStart:
    return date_unless_unset(activity.earlyStart());
  case T::EarlyFinish:
    return date_unless_unset(activity.earlyFinish());
  case T::EarlyNext:
    return date_unless_unset(activity.earlyNext());
  case T::EarlyPeriod:
    return present<6>(activity.earlyPeriod());
  case T::RemainingEarlyStart:
    return present_if<5>(remaining_early_start(activity));
  case T::LateStart:
    return date_unless_unset(activity.lateStart());
  case T::LateFinish:
    return date_unless_unset(activity.lateFinish());
  case T::LateNext:
    return date_unless_unset(activity.lateNext());
  case T::LatePeriod:
    return present<6>(activity.latePeriod());
  case T::RemainingLateStart:
    return present_if<5>(remaining_late_start(activity));
  case T::EarlyPathStart:
    return date_unless_unset(activity.earlyPathStart());
  case T::EarlyPathFinish:
    return date_unless_unset(activity.earlyPathFinish());
  case T::EarlyPathNext:
    return date_unless_unset(activity.earlyPathNext());
  case T::EarlyPathPeriod:
    return present<6>(activity.earlyPathPeriod());
  case T::LatePathStart:
    return date_unless_unset(activity.latePathStart());
  case T::LatePathFinish:
    return date_unless_unset(activity.latePathFinish());
  case T::LatePathNext:
    return date_unless_unset(activity.latePathNext());
  case T::LatePathPeriod:
    return present<6>(activity.latePathPeriod());
  case T::Scheduled:
    return present<0>(is_scheduled(activity));

  case T::CurrentStartCalendarOrdinal:
    return present_if<8>(start_calendar_ordinal(activity, activity.currentStart()));
  case T::CurrentFinishCalendarOrdinal:
    return present_if<8>(finish_calendar_ordinal(activity, activity.currentNext()));
  case T::ActualStartCalendarOrdinal:
    if (!activity.isStarted()) {
      return std::nullopt;
    }
    return present_if<8>(start_calendar_ordinal(activity, activity.actualStart()));
  case T::ActualFinishCalendarOrdinal:
    if (!activity.isFinished()) {
      return std::nullopt;
    }
    return present_if<8>(finish_calendar_ordinal(activity, activity.actualNext()));
  case T::EarlyStartCalendarOrdinal:
    return present_if<8>(start_calendar_ordinal(activity, activity.earlyStart()));
  case T::EarlyFinishCalendarOrdinal:
    return present_if<8>(finish_calendar_ordinal(activity, activity.earlyNext()));
  case T::LateStartCalendarOrdinal:
    return present_if<8>(start_calendar_ordinal(activity, activity.lateStart()));
  case T::LateFinishCalendarOrdinal:
    return present_if<8>(finish_calendar_ordinal(activity, activity.lateNext()));

  case T::CurrentStartWorkingOrdinal:
    return present_if<9>(start_working_ordinal(activity, activity.currentStart()));
  case T::CurrentFinishWorkingOrdinal:
    return present_if<9>(finish_working_ordinal(activity, activity.currentNext()));
  case T::ActualStartWorkingOrdinal:
    return present_if<9>(start_working_ordinal(activity, activity.actualStart()));
  case T::ActualFinishWorkingOrdinal:
    return present_if<9>(finish_working_ordinal(activity, activity.actualNext()));
  case T::EarlyStartWorkingOrdinal:
    return present_if<9>(start_working_ordinal(activity, activity.earlyStart()));
  case T::EarlyFinishWorkingOrdinal:
    return present_if<9>(finish_working_ordinal(activity, activity.earlyNext()));
  case T::LateStartWorkingOrdinal:
    return present_if<9>(start_working_ordinal(activity, activity.lateStart()));
  case T::LateFinishWorkingOrdinal:
    return present_if<9>(finish_working_ordinal(activity, activity.lateNext()));

  case T::ActivityType:
    return present<13>(type);
  case T::BudgetedCost:
    return present<11>(activity.getBudgetedCost());
  case T::CostToDate:
    return present_if<11>(cost_to_date(activity));
  case T::CostToDateCalculated:
    return present<0>(!activity.isCostToDateEntered());
  case T::CostToComplete:
    return present_if<11>(cost_to_complete(activity));
  case T::Calendar:
    return present<18>(activity.getCalendar());
  case T::CostAccount:
    // Present also when no account matches: a null reference.
    return present<19>(activity_cost_account(activity));
  case T::Resources:
    return present<26>(activity_resources(activity));

  case T::LaborResourcesOriginalUnits:
    return labor_total<2>(activity, Field::OriginalUnits, context);
  case T::LaborResourcesAtCompletionUnits:
    return labor_total<2>(activity, Field::AtCompletionUnits, context);
  case T::LaborResourcesActualUnits:
    return labor_total<2>(activity, Field::ActualUnits, context);
  case T::LaborResourcesRemainingUnits:
    return labor_total<2>(activity, Field::RemainingUnits, context);
  case T::LaborResourcesOriginalCost:
    return labor_total<11>(activity, Field::OriginalCost, context);
  case T::LaborResourcesAtCompletionCost:
    return labor_total<11>(activity, Field::AtCompletionCost, context);
  case T::LaborResourcesActualCost:
    return labor_total<11>(activity, Field::ActualCost, context);
  case T::LaborResourcesRemainingCost:
    return labor_total<11>(activity, Field::RemainingCost, context);

  case T::FreeFloat:
    if (activity.isComplete()) {
      return std::nullopt;
    }
    return present<7>(activity.getFreeFloat());
  case T::TotalFloat:
    if (activity.isComplete()) {
      return std::nullopt;
    }
    return present<7>(activity.getTotalFloat());
  case T::PathFloat:
    if (activity.isComplete()) {
      return std::nullopt;
    }
    return present<7>(activity.getPathFloat());
  case T::RemainingDuration:
    return present<7>(activity.getRemainingDuration());
  case T::AtCompletionPercentComplete:
    return present<10>(activity.getAtCompletionPercentComplete());
  case T::OriginalPercentComplete:
    return present<10>(activity.getOriginalDurationPercentComplete());
  case T::PhysicalPercentComplete:
    return present<10>(activity.getPhysicalPercentComplete());

  case T::Predecessors:
    return present<23>(get_predecessors(activity));
  case T::Successors:
    return present<24>(get_successors(activity));
  case T::DeepPredecessors:
    return present<22>(get_deep_predecessors(activity));
  case T::DeepSuccessors:
    return present<22>(get_deep_successors(activity));
  case T::Notes:
    return present<3>(activity.getNotes());
  case T::CriticalPath:
    return present<0>(get_critical_path(activity, context.layout));
  case T::LongestPath:
    return present<0>(activity.isOnLongestPath(context.layout));
  case T::TopologicalIndex:
    return present<1>(activity.getTopologicalIndex());
  case T::Storepoint:
    return present<17>(activity.getStorepoint());
  }
  return std::nullopt;
}

} // namespace

std::optional<ActivityData> activity_data_get(const ActivityDataTag& tag, const DataContext& context) {
  return std::visit(
      [&context](const auto& kind) -> std::optional<ActivityData> {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, ActivityDataTarget>) {
          return activity_data_get_target(kind, context);
        } else if constexpr (std::is_same_v<Kind, ResourceAssignmentTag>) {
          return activity_data_get_resource_assignment(kind, context);
        } else if constexpr (std::is_same_v<Kind, CodeAssignmentTag>) {
          if (!context.activity) {
            return std::nullopt;
          }
          return present_if<20>(get_code_value(*context.activity, kind.code));
        } else {
          if (!context.activity) {
            return std::nullopt;
          }
          return user_defined_value_to_activity_data(get_user_defined_value(*context.activity, kind.field));
        }
      },
      tag);
}

std::optional<ActivityData> activity_data_get_target(ActivityDataTarget target, const DataContext& context) {
  if (!is_valid_activity_data_target(target) || !context.activity) {
    return std::nullopt;
  }
  return target_value(target, *context.activity, context);
}

std::optional<ActivityData> activity_data_get_resource_assignment(const ResourceAssignmentTag& tag,
                                                                  const DataContext& context) {
  if (!is_valid_resource_assignment_data_target(tag.target) || !context.activity || !context.storepoint) {
    return std::nullopt;
  }
  const Activity& activity = *context.activity;
  const Storepoint* own = activity.getStorepoint();
  if (!own) {
    return std::nullopt;
  }
  const std::shared_ptr<Resource> resource = context.storepoint->resources().getResource(tag.resource);
  if (!resource) {
    return std::nullopt;
  }
  const std::optional<ResourceAssignment> assignment = own->resources().getAssignment(activity.getUuid(), tag.resource);
  if (!assignment) {
    return std::nullopt;
  }
  return resource_assignment_value(*assignment, activity, tag.target, context.project);
}

std::optional<ActivityCodeValue> get_code_value(const Activity& activity, const boost::uuids::uuid& code) {
  const Storepoint* storepoint = activity.getStorepoint();
  if (!storepoint) {
    return std::nullopt;
  }
  const ActivityCode* found = storepoint->findActivityCode(code);
  if (!found) {
    return std::nullopt;
  }
  const boost::uuids::uuid value = storepoint->getAssignedValue(activity.getUuid(), code);
  if (value == found->noneUuid()) {
    return found->noneValue();
  }
  if (value.is_nil()) {
    return std::nullopt;
  }
  const ActivityCodeValue* listed = found->getValue(value);
  if (!listed) {
    return std::nullopt;
  }
  return *listed;
}

std::optional<UserDefinedValue> get_user_defined_value(const Activity& activity, const boost::uuids::uuid& field) {
  const Storepoint* storepoint = activity.getStorepoint();
  if (!storepoint || !storepoint->containsUserDefinedField(field)) {
    return std::nullopt;
  }
  return activity.getUserDefinedValue(field);
}

std::optional<ActivityData> user_defined_value_to_activity_data(const std::optional<UserDefinedValue>& value) {
  if (!value) {
    return std::nullopt;
  }
  return std::visit(
      [](const auto& content) -> std::optional<ActivityData> {
        using Content = std::decay_t<decltype(content)>;
        if constexpr (std::is_same_v<Content, std::string>) {
          return present<3>(content);
        } else if constexpr (std::is_same_v<Content, DateTime>) {
          return present<5>(content);
        } else if constexpr (std::is_same_v<Content, BaseSpan>) {
          return present<7>(content);
        } else if constexpr (std::is_same_v<Content, percent_t>) {
          return present<10>(content);
        } else if constexpr (std::is_same_v<Content, currency_t>) {
          return present<11>(content);
        } else if constexpr (std::is_same_v<Content, bool>) {
          return present<0>(content);
        } else {
          return present<2>(content);
        }
      },
      *value);
}

} // namespace tvx
