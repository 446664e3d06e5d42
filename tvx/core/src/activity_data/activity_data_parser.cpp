#include "tvx/core/activity_data/activity_data_parser.hpp"

#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/user_input.hpp"
#include "tvx/core/expression/type_keywords.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship_text.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <utility>

namespace tvx {

namespace {

using Result = std::optional<ActivityData>;

template <std::size_t Kind, class T>
Result present_if(std::optional<T> value) {
  if (!value) {
    return std::nullopt;
  }
  return ActivityData(std::in_place_index<Kind>, std::move(*value));
}

Result as_text(std::string_view text, const DataContext&) { return ActivityData(std::in_place_index<3>, text); }

Result as_date(std::string_view text, const DataContext& context) {
  return present_if<5>(date_from_user_input(text, context.activity, context.layout));
}

// The instant after the day typed: the end of a period finishing that day.
Result as_next(std::string_view text, const DataContext& context) {
  const std::optional<DateTime> date = date_from_user_input(text, context.activity, context.layout);
  if (!date) {
    return std::nullopt;
  }
  return ActivityData(std::in_place_index<5>, add_span(*date, BaseSpan{1, BaseUnit::Days}));
}

Result as_duration(std::string_view text, const DataContext& context) {
  return present_if<7>(duration_from_user_input(text, context.activity, context.layout));
}

// The number typed is the ordinal itself, as the getters number them.
Result as_working_ordinal(std::string_view text, const DataContext& context) {
  const std::optional<BaseSpan> span = duration_from_user_input(text, context.activity, context.layout);
  if (!span) {
    return std::nullopt;
  }
  return ActivityData(std::in_place_index<9>, WorkingOrdinal{span->count, span->unit});
}

Result as_bool(std::string_view text, const DataContext&) { return present_if<0>(bool_from_user_input(text)); }

Result as_currency(std::string_view text, const DataContext&) {
  return present_if<11>(currency_from_user_input(text));
}

Result as_number(std::string_view text, const DataContext&) { return present_if<2>(number_from_user_input(text)); }

Result as_percent(std::string_view text, const DataContext&) { return present_if<10>(percent_from_str(text)); }

Result as_integer(std::string_view text, const DataContext&) { return present_if<1>(integer_from_user_input(text)); }

Result as_uuid(std::string_view text, const DataContext&) { return present_if<4>(uuid_from_user_input(text)); }

Result as_constraint_type(std::string_view text, const DataContext&) {
  return present_if<12>(constraint_from_keyword(text));
}

Result as_activity_type(std::string_view text, const DataContext&) {
  return present_if<13>(activity_type_from_keyword(text));
}

Result as_accrual(std::string_view text, const DataContext&) { return present_if<15>(accrue_at_from_string(text)); }

Result as_calendar(std::string_view text, const DataContext& context) {
  if (!context.storepoint) {
    return std::nullopt;
  }
  Calendar* calendar = context.storepoint->getCalendar(text);
  if (!calendar) {
    return std::nullopt;
  }
  return ActivityData(std::in_place_index<18>, calendar);
}

Result as_storepoint(std::string_view text, const DataContext& context) {
  if (!context.project) {
    return std::nullopt;
  }
  for (const auto& storepoint : context.project->storepoints()) {
    if (storepoint->getName() == text) {
      return ActivityData(std::in_place_index<17>, storepoint.get());
    }
  }
  return std::nullopt;
}

Result as_cost_account(std::string_view text, const DataContext& context) {
  CostAccount* account = cost_account_from_user_input(text, context.storepoint);
  if (!account) {
    return std::nullopt;
  }
  return ActivityData(std::in_place_index<19>, account);
}

Result as_resources(std::string_view text, const DataContext& context) {
  return present_if<26>(resources_from_user_input(text, context.storepoint));
}

Result as_predecessors(std::string_view text, const DataContext& context) {
  if (!context.storepoint) {
    return std::nullopt;
  }
  return present_if<23>(links_from_str<Predecessor>(text, *context.storepoint));
}

Result as_successors(std::string_view text, const DataContext& context) {
  if (!context.storepoint) {
    return std::nullopt;
  }
  return present_if<24>(links_from_str<Successor>(text, *context.storepoint));
}

// Fields computed from others take no typed value.
Result nothing(std::string_view, const DataContext&) { return std::nullopt; }

} // namespace

ActivityDataParser activity_data_from_user_string_fn_visitor::operator()(ActivityDataTarget target) const {
  using T = ActivityDataTarget;
  switch (target) {
  case T::Id:
  case T::Description:
  case T::Notes:
    return as_text;
  case T::ConstraintDate:
  case T::CurrentStart:
  case T::CurrentFinish:
  case T::RemainingCurrentStart:
  case T::ActualStart:
  case T::ActualFinish:
  case T::CompletedFinish:
  case T::EarlyStart:
  case T::EarlyFinish:
  case T::RemainingEarlyStart:
  case T::LateStart:
  case T::LateFinish:
  case T::RemainingLateStart:
  case T::EarlyPathStart:
  case T::EarlyPathFinish:
  case T::LatePathStart:
  case T::LatePathFinish:
    return as_date;
  case T::CurrentNext:
  case T::ActualNext:
  case T::CompletedNext:
  case T::EarlyNext:
  case T::LateNext:
  case T::EarlyPathNext:
  case T::LatePathNext:
    return as_next;
  case T::OriginalDuration:
  case T::DurationAtCompletion:
  case T::ActualDuration:
  case T::FreeFloat:
  case T::TotalFloat:
  case T::PathFloat:
  case T::RemainingDuration:
    return as_duration;
  case T::Unstarted:
  case T::InProgress:
  case T::Completed:
  case T::Scheduled:
  case T::CostToDateCalculated:
  case T::CriticalPath:
  case T::LongestPath:
    return as_bool;
  case T::BudgetedCost:
  case T::CostToDate:
  case T::CostToComplete:
  case T::LaborResourcesOriginalCost:
  case T::LaborResourcesAtCompletionCost:
  case T::LaborResourcesActualCost:
  case T::LaborResourcesRemainingCost:
    return as_currency;
  case T::LaborResourcesOriginalUnits:
  case T::LaborResourcesAtCompletionUnits:
  case T::LaborResourcesActualUnits:
  case T::LaborResourcesRemainingUnits:
    return as_number;
  case T::AtCompletionPercentComplete:
  case T::OriginalPercentComplete:
  case T::PhysicalPercentComplete:
    return as_percent;
  case T::ConstraintType:
    return as_constraint_type;
  case T::ActivityType:
    return as_activity_type;
  case T::TopologicalIndex:
    return as_integer;
  case T::Uuid:
    return as_uuid;
  case T::CurrentStartWorkingOrdinal:
  case T::CurrentFinishWorkingOrdinal:
  case T::ActualStartWorkingOrdinal:
  case T::ActualFinishWorkingOrdinal:
  case T::EarlyStartWorkingOrdinal:
  case T::EarlyFinishWorkingOrdinal:
  case T::LateStartWorkingOrdinal:
  case T::LateFinishWorkingOrdinal:
    return as_working_ordinal;
  case T::Calendar:
    return as_calendar;
  case T::Storepoint:
    return as_storepoint;
  case T::CostAccount:
    return as_cost_account;
  case T::Resources:
    return as_resources;
  case T::Predecessors:
    return as_predecessors;
  case T::Successors:
    return as_successors;
  case T::CurrentPeriod:
  case T::ActualPeriod:
  case T::EarlyPeriod:
  case T::LatePeriod:
  case T::EarlyPathPeriod:
  case T::LatePathPeriod:
  case T::CurrentStartCalendarOrdinal:
  case T::CurrentFinishCalendarOrdinal:
  case T::ActualStartCalendarOrdinal:
  case T::ActualFinishCalendarOrdinal:
  case T::EarlyStartCalendarOrdinal:
  case T::EarlyFinishCalendarOrdinal:
  case T::LateStartCalendarOrdinal:
  case T::LateFinishCalendarOrdinal:
  case T::DeepPredecessors:
  case T::DeepSuccessors:
    return nothing;
  }
  return {};
}

ActivityDataParser activity_data_from_user_string_fn_visitor::operator()(const ResourceAssignmentTag& tag) const {
  using F = ResourceAssignmentDataTarget;
  switch (tag.target) {
  case F::DailyUnits:
  case F::OriginalUnits:
  case F::AtCompletionUnits:
  case F::ActualUnits:
  case F::RemainingUnits:
    return as_number;
  case F::AccrueAt:
    return as_accrual;
  case F::OriginalCost:
  case F::AtCompletionCost:
  case F::ActualCost:
  case F::RemainingCost:
  case F::DailyCost:
    return as_currency;
  case F::AccrueStart:
    return as_date;
  case F::AccrueFinish:
    return as_next;
  }
  return {};
}

ActivityDataParser activity_data_from_user_string_fn_visitor::operator()(const CodeAssignmentTag& tag) const {
  return [code = tag.code](std::string_view text, const DataContext& context) -> Result {
    return present_if<20>(code_value_from_user_input(text, context.storepoint, code));
  };
}

ActivityDataParser activity_data_from_user_string_fn_visitor::operator()(const UserDefinedFieldTag& tag) const {
  return [field = tag.field](std::string_view text, const DataContext& context) -> Result {
    return user_defined_value_to_activity_data(
        user_defined_value_from_user_input(text, field, context.activity, context.layout, context.storepoint));
  };
}

ActivityDataParser activity_data_from_user_string_fn(const ActivityDataTag& tag) {
  return std::visit(activity_data_from_user_string_fn_visitor{}, tag);
}

std::optional<ActivityData> activity_data_from_user_string(std::string_view text, const ActivityDataTag& tag,
                                                           const DataContext& context) {
  const ActivityDataParser parser = activity_data_from_user_string_fn(tag);
  if (!parser) {
    return std::nullopt;
  }
  return parser(text, context);
}

} // namespace tvx
