#include "tvx/core/activity_data/activity_data_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/data_texts.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/relationship/relationship_text.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include <fmt/format.h>

#include <cmath>

namespace tvx {

namespace {

const DateFormat* format_of(const DataContext& context) {
  return context.layout ? &context.layout->dateFormat() : nullptr;
}

template <class T>
const T* held(const std::optional<ActivityData>& value) {
  return value ? std::get_if<T>(&*value) : nullptr;
}

std::string true_false(const std::optional<ActivityData>& value) {
  const bool* flag = held<bool>(value);
  if (!flag) {
    return {};
  }
  return *flag ? "True" : "False";
}

std::string span_text(const std::optional<ActivityData>& value) {
  const BaseSpan* span = held<BaseSpan>(value);
  return span ? span_to_string(*span) : std::string{};
}

std::string currency_text(const std::optional<ActivityData>& value) {
  const currency_t* amount = held<currency_t>(value);
  return amount ? currency_to_decimal_str(*amount) : std::string{};
}

std::string percent_text(const std::optional<ActivityData>& value) {
  const percent_t* percent = held<percent_t>(value);
  return percent ? percent_to_str(*percent) : std::string{};
}

std::string text_as_stored(const std::optional<ActivityData>& value) {
  const std::string* text = held<std::string>(value);
  return text ? *text : std::string{};
}

} // namespace

std::string date_data_text(const std::optional<ActivityData>& value, const DateFormat* format) {
  const DateTime* date = held<DateTime>(value);
  return date ? date_text(*date, format) : std::string{};
}

std::string period_data_text(const std::optional<ActivityData>& value, const DateFormat* format) {
  const DatePeriod* period = held<DatePeriod>(value);
  if (!period) {
    return {};
  }
  std::string text = "(";
  text += date_text(period->begin(), format);
  text += ", ";
  text += date_text(period->last(), format);
  text += ')';
  return text;
}

std::string number_data_text(const std::optional<ActivityData>& value) {
  const double* number = held<double>(value);
  if (!number) {
    return {};
  }
  const double rounded = std::round(*number);
  // No "-0" for small negative values.
  return fmt::format("{:.0f}", rounded == 0.0 ? 0.0 : rounded);
}

std::string integer_data_text(const std::optional<ActivityData>& value) {
  const std::int32_t* number = held<std::int32_t>(value);
  return number ? std::to_string(*number) : std::string{};
}

std::string activity_data_target_text(const std::optional<ActivityData>& value, ActivityDataTarget target,
                                      const DataContext& context) {
  if (!value) {
    return {};
  }
  using T = ActivityDataTarget;
  switch (target) {
  case T::Uuid: {
    const boost::uuids::uuid* uuid = held<boost::uuids::uuid>(value);
    return uuid ? cached_uuid_to_string(*uuid) : std::string{};
  }
  case T::Id:
  case T::Description:
  case T::Notes:
    return text_as_stored(value);
  case T::ConstraintType: {
    const ConstraintType* type = held<ConstraintType>(value);
    return type ? std::string(constraint_type_name(*type)) : std::string{};
  }
  case T::ConstraintDate:
  case T::CurrentStart:
  case T::CurrentFinish:
  case T::CurrentNext:
  case T::RemainingCurrentStart:
  case T::ActualStart:
  case T::ActualFinish:
  case T::ActualNext:
  case T::CompletedFinish:
  case T::CompletedNext:
  case T::EarlyStart:
  case T::EarlyFinish:
  case T::EarlyNext:
  case T::RemainingEarlyStart:
  case T::LateStart:
  case T::LateFinish:
  case T::LateNext:
  case T::RemainingLateStart:
  case T::EarlyPathStart:
  case T::EarlyPathFinish:
  case T::EarlyPathNext:
  case T::LatePathStart:
  case T::LatePathFinish:
  case T::LatePathNext:
    return date_data_text(value, format_of(context));
  case T::OriginalDuration:
  case T::DurationAtCompletion:
  case T::ActualDuration:
  case T::FreeFloat:
  case T::TotalFloat:
  case T::PathFloat:
  case T::RemainingDuration:
    return span_text(value);
  case T::CurrentPeriod:
  case T::ActualPeriod:
  case T::EarlyPeriod:
  case T::LatePeriod:
  case T::EarlyPathPeriod:
  case T::LatePathPeriod:
    return period_data_text(value, format_of(context));
  case T::Unstarted:
  case T::InProgress:
  case T::Completed:
  case T::Scheduled:
  case T::CostToDateCalculated:
  case T::CriticalPath:
  case T::LongestPath:
    return true_false(value);
  case T::CurrentStartCalendarOrdinal:
  case T::CurrentFinishCalendarOrdinal:
  case T::ActualStartCalendarOrdinal:
  case T::ActualFinishCalendarOrdinal:
  case T::EarlyStartCalendarOrdinal:
  case T::EarlyFinishCalendarOrdinal:
  case T::LateStartCalendarOrdinal:
  case T::LateFinishCalendarOrdinal: {
    const Ordinal* ordinal = held<Ordinal>(value);
    return ordinal ? std::to_string(ordinal->count) : std::string{};
  }
  case T::CurrentStartWorkingOrdinal:
  case T::CurrentFinishWorkingOrdinal:
  case T::ActualStartWorkingOrdinal:
  case T::ActualFinishWorkingOrdinal:
  case T::EarlyStartWorkingOrdinal:
  case T::EarlyFinishWorkingOrdinal:
  case T::LateStartWorkingOrdinal:
  case T::LateFinishWorkingOrdinal: {
    const WorkingOrdinal* ordinal = held<WorkingOrdinal>(value);
    return ordinal ? std::to_string(ordinal->count) : std::string{};
  }
  case T::ActivityType: {
    const ActivityType* type = held<ActivityType>(value);
    return type ? std::string(activity_type_name(*type)) : std::string{};
  }
  case T::BudgetedCost:
  case T::CostToDate:
  case T::CostToComplete:
  case T::LaborResourcesOriginalCost:
  case T::LaborResourcesAtCompletionCost:
  case T::LaborResourcesActualCost:
  case T::LaborResourcesRemainingCost:
    return currency_text(value);
  case T::Calendar: {
    Calendar* const* calendar = held<Calendar*>(value);
    return calendar && *calendar ? (*calendar)->name() : std::string{};
  }
  case T::CostAccount: {
    CostAccount* const* account = held<CostAccount*>(value);
    return account && *account ? (*account)->name() : std::string{};
  }
  case T::Resources: {
    const auto* resources = held<std::vector<std::shared_ptr<Resource>>>(value);
    return resources ? resource_names_text(*resources) : std::string{};
  }
  case T::LaborResourcesOriginalUnits:
  case T::LaborResourcesAtCompletionUnits:
  case T::LaborResourcesActualUnits:
  case T::LaborResourcesRemainingUnits:
    return number_data_text(value);
  case T::AtCompletionPercentComplete:
  case T::OriginalPercentComplete:
  case T::PhysicalPercentComplete:
    return percent_text(value);
  case T::Predecessors: {
    const auto* links = held<std::vector<Predecessor>>(value);
    return links ? links_to_str(std::span<const Predecessor>(*links)) : std::string{};
  }
  case T::Successors: {
    const auto* links = held<std::vector<Successor>>(value);
    return links ? links_to_str(std::span<const Successor>(*links)) : std::string{};
  }
  case T::DeepPredecessors:
  case T::DeepSuccessors: {
    const auto* activities = held<std::vector<const Activity*>>(value);
    return activities ? activity_ids_to_str(*activities) : std::string{};
  }
  case T::TopologicalIndex:
    return integer_data_text(value);
  case T::Storepoint: {
    Storepoint* const* storepoint = held<Storepoint*>(value);
    return storepoint && *storepoint ? (*storepoint)->getName() : std::string{};
  }
  }
  return {};
}

std::string resource_assignment_data_text(const std::optional<ActivityData>& value,
                                          ResourceAssignmentDataTarget field, const DataContext& context) {
  if (!value) {
    return {};
  }
  using Field = ResourceAssignmentDataTarget;
  switch (field) {
  case Field::DailyUnits:
  case Field::OriginalUnits:
  case Field::AtCompletionUnits:
  case Field::ActualUnits:
  case Field::RemainingUnits:
    return number_data_text(value);
  case Field::AccrueAt: {
    const ResourceAssignmentAccrueAt* accrueAt = held<ResourceAssignmentAccrueAt>(value);
    if (!accrueAt) {
      return {};
    }
    switch (*accrueAt) {
    case ResourceAssignmentAccrueAt::End:
      return "End";
    case ResourceAssignmentAccrueAt::Prorated:
      return "Prorated";
    default:
      return "Start";
    }
  }
  case Field::OriginalCost:
  case Field::AtCompletionCost:
  case Field::ActualCost:
  case Field::RemainingCost:
  case Field::DailyCost:
    return currency_text(value);
  case Field::AccrueStart:
  case Field::AccrueFinish:
    return date_data_text(value, format_of(context));
  }
  return {};
}

std::string user_defined_field_data_text(const std::optional<ActivityData>& value, const DataContext& context) {
  if (!value) {
    return {};
  }
  switch (value->index()) {
  case 3:
    return std::get<3>(*value);
  case 5:
    return date_data_text(value, format_of(context));
  case 7:
    return span_text(value);
  case 10:
    return percent_text(value);
  case 11:
    return currency_text(value);
  case 0:
    return true_false(value);
  case 2:
    return fmt::format("{:f}", std::get<2>(*value));
  default:
    return {};
  }
}

std::string activity_data_text(const std::optional<ActivityData>& value, const ActivityDataTag& tag,
                               const DataContext& context) {
  if (!value) {
    return {};
  }
  return std::visit(
      [&](const auto& kind) -> std::string {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, ActivityDataTarget>) {
          return activity_data_target_text(value, kind, context);
        } else if constexpr (std::is_same_v<Kind, ResourceAssignmentTag>) {
          return resource_assignment_data_text(value, kind.target, context);
        } else if constexpr (std::is_same_v<Kind, CodeAssignmentTag>) {
          if (!context.storepoint || !context.storepoint->getActivityCode(kind.code)) {
            return {};
          }
          const ActivityCodeValue* codeValue = held<ActivityCodeValue>(value);
          return codeValue ? codeValue->name() : std::string{};
        } else {
          return user_defined_field_data_text(value, context);
        }
      },
      tag);
}

} // namespace tvx
