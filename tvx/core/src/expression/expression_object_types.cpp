/*
 * Builds the table of object types for expressions: a scope of struct symbols, each holding a
 * scope of members that pair a name with a data tag and a type. Types refer to each other by name
 * only, so the storepoint's "Activity" method can yield "__activity_type" while an activity's
 * storepoint field leads back to "__storepoint_type". Constant tables supply the storepoint,
 * activity and resource fields; the two storepoint methods are added by hand. The scope is built
 * on first use and then shared read-only, while storepoint names can also be looked up by tag
 * without it.
 */
#include "tvx/core/expression/expression_object_types.hpp"

#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/activity_data/storepoint_data.hpp"
#include "tvx/core/expression/builtin_functions.hpp"
#include "tvx/core/expression/symbol_scope.hpp"

#include <array>
#include <cstdint>
#include <utility>

namespace tvx {

namespace {

using T = ActivityDataTarget;

// A row carries no name; activity_member_name derives it from the target when the scope is built.
// The array's size is written out, so a row removed without lowering it leaves a zeroed row with
// an empty type at the end.
struct ActivityMember {
  ActivityDataTarget target;
  std::string_view type;
};

// The activity fields an expression reads, in the order they are listed.
// The member is named like the field, the UUID "Activity Uuid". Dates that
// an activity may lack are optional; the period, path-date, ordinal,
// relationship-list, constraint-type and labor-unit fields are no members.
inline constexpr std::array<ActivityMember, 52> activity_members{{
    {T::Uuid, "uuid"},
    {T::Id, "string"},
    {T::ConstraintDate, "date?"},
    {T::Description, "string"},
    {T::OriginalDuration, "span"},
    {T::DurationAtCompletion, "span"},
    {T::ActualDuration, "span"},
    {T::CurrentStart, "date?"},
    {T::CurrentFinish, "date?"},
    {T::CurrentNext, "date?"},
    {T::RemainingCurrentStart, "date?"},
    {T::ActualStart, "date?"},
    {T::ActualFinish, "date?"},
    {T::ActualNext, "date?"},
    {T::CompletedFinish, "date?"},
    {T::CompletedNext, "date?"},
    {T::Unstarted, "bool"},
    {T::InProgress, "bool"},
    {T::Completed, "bool"},
    {T::EarlyStart, "date?"},
    {T::EarlyFinish, "date?"},
    {T::EarlyNext, "date?"},
    {T::RemainingEarlyStart, "date?"},
    {T::LateStart, "date?"},
    {T::LateFinish, "date?"},
    {T::LateNext, "date?"},
    {T::RemainingLateStart, "date?"},
    {T::Scheduled, "bool"},
    {T::ActivityType, "string"},
    {T::BudgetedCost, "currency"},
    {T::CostToDate, "currency"},
    {T::CostToComplete, "currency"},
    {T::Calendar, "__calendar_type"},
    {T::CostAccount, "__cost_account_type"},
    {T::LaborResourcesOriginalCost, "currency?"},
    {T::LaborResourcesAtCompletionCost, "currency?"},
    {T::LaborResourcesActualCost, "currency?"},
    {T::LaborResourcesRemainingCost, "currency?"},
    {T::FreeFloat, "span?"},
    {T::TotalFloat, "span?"},
    {T::PathFloat, "span?"},
    {T::RemainingDuration, "span"},
    {T::AtCompletionPercentComplete, "percent"},
    {T::OriginalPercentComplete, "percent"},
    {T::PhysicalPercentComplete, "percent"},
    {T::DeepPredecessors, "[__activity_type]"},
    {T::DeepSuccessors, "[__activity_type]"},
    {T::Notes, "string"},
    {T::CriticalPath, "bool"},
    {T::LongestPath, "bool"},
    {T::TopologicalIndex, "integer"},
    {T::Storepoint, "__storepoint_type"},
}};

// A member read through a tag of the object's own fields.
template <class Tag>
struct TaggedMember {
  // The grammar's plain names are identifiers, so a name with a space must be written in brackets,
  // as in [Data Date]. A name must therefore not contain "]".
  std::string_view name;
  Tag tag;
  std::string_view type;
};

// By tag number.
inline constexpr std::array<TaggedMember<StorepointDataTag>, storepoint_data_tag_count> storepoint_members{{
    {"Storepoint Uuid", StorepointDataTag::Uuid, "uuid"},
    {"Storepoint Name", StorepointDataTag::Name, "string"},
    {"Project Start", StorepointDataTag::Start, "date"},
    {"Project Finish", StorepointDataTag::Finish, "date"},
    {"Data Date", StorepointDataTag::DataDate, "date"},
}};

// Only iterated, never indexed by tag, so the row order need not follow the tag numbers as it must
// for storepoint_members.
inline constexpr std::array<TaggedMember<ResourceDataTag>, 4> resource_members{{
    {"Resource Name", ResourceDataTag::Name, "string"},
    {"Resource Uuid", ResourceDataTag::Uuid, "uuid"},
    {"Units Label", ResourceDataTag::UnitsLabel, "string"},
    {"Maximum", ResourceDataTag::Maximum, "number"},
}};

struct MethodOverload {
  std::string_view parameter;
  std::string_view type;
};

// A storepoint method: one body for both keys, a "uuid" (overload 0) or a
// "string" (overload 1).
MethodOverloadSet storepoint_method(std::string_view name, IntrinsicResult (*body)(const Value&, const Value&),
                                    std::array<MethodOverload, 2> overloads, std::string_view result) {
  MethodOverloadSet set{name, "__storepoint_type", {}};
  for (const MethodOverload& overload : overloads) {
    // Index 1 selects the callable's alternative for a body taking two values, though each
    // overload lists just one parameter. The push order fixes the overload numbers: for
    // "Activity", activity_uuid becomes 0 and activity_id becomes 1.
    set.overloads.push_back(
        MethodSymbol{name, MethodCallable{std::in_place_index<1>, body}, {overload.parameter}, {overload.type}, result});
  }
  return set;
}

std::string_view activity_member_name(ActivityDataTarget target) {
  return target == T::Uuid ? std::string_view{"Activity Uuid"} : activity_data_target_name(target);
}

// Starts a type with no members added yet and gives its member scope the type's own name as well.
StructSymbol object_type(std::string_view name) {
  StructSymbol type(name);
  type.members->name = name;
  return type;
}

Scope make_object_types() {
  Scope types;

  // For each type, members go in before the symbol is moved into the scope; the moved-from local
  // must not be used afterwards.
  StructSymbol project = object_type("__project_type");
  insert_symbol(*project.members, ProjectSymbol{"Project Name", ProjectDataTag::Name, "string"});
  insert_symbol(types, std::move(project));

  StructSymbol layout = object_type("__layout_type");
  insert_symbol(*layout.members, LayoutSymbol{"Layout Name", LayoutDataTag::Name, "string"});
  insert_symbol(types, std::move(layout));

  StructSymbol storepoint = object_type("__storepoint_type");
  for (const auto& member : storepoint_members) {
    insert_symbol(*storepoint.members, StorepointSymbol{member.name, member.tag, member.type});
  }
  insert_symbol(*storepoint.members,
                storepoint_method("Activity", intrinsic_storepoint_activity,
                                  {{{"activity_uuid", "uuid"}, {"activity_id", "string"}}}, "__activity_type"));
  insert_symbol(*storepoint.members,
                storepoint_method("Resource", intrinsic_storepoint_resource,
                                  {{{"resource_uuid", "uuid"}, {"resource_name", "string"}}}, "__resource_type"));
  insert_symbol(types, std::move(storepoint));

  StructSymbol activity = object_type("__activity_type");
  for (const ActivityMember& member : activity_members) {
    insert_symbol(*activity.members,
                  ActivitySymbol{activity_member_name(member.target), ActivityDataTag{member.target}, member.type});
  }
  insert_symbol(types, std::move(activity));

  StructSymbol resource = object_type("__resource_type");
  for (const auto& member : resource_members) {
    insert_symbol(*resource.members, ResourceSymbol{member.name, member.tag, member.type});
  }
  insert_symbol(types, std::move(resource));

  // These two have no members, but the activity table names them as the types of its Calendar and
  // CostAccount fields, so they get entries too.
  insert_symbol(types, object_type("__calendar_type"));
  insert_symbol(types, object_type("__cost_account_type"));
  return types;
}

} // namespace

// The result is never null and is the same pointer on each call; callers must not delete it. The
// local static is initialised once, even when several threads make the first call together.
const Scope* expression_object_types() {
  static const Scope types = make_object_types();
  return &types;
}

// Uses the tag's number as an index, which is why storepoint_members must stay in tag order.
// Number 4 gives "Data Date"; -1, or a number at or past the count, gives an empty view. The
// negative test has to come before the cast to std::size_t, which would turn -1 into a huge index.
std::string_view storepoint_symbol_name(StorepointDataTag tag) {
  const auto number = static_cast<std::int32_t>(tag);
  if (number < 0 || number >= storepoint_data_tag_count) {
    return {};
  }
  return storepoint_members[static_cast<std::size_t>(number)].name;
}

} // namespace tvx
