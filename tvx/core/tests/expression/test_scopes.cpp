/*
 * Builds the fixed symbol tables that expression tests resolve names against: global values and
 * functions, object types with their members, and the context objects of activities and layouts.
 * Types are given by name, so a value of "__activity_type" in one scope leads to its members only
 * when test_object_types is at hand too. The callables all return an empty Value, which makes the
 * scopes fit for checking names and types, not computed results. Each accessor builds its scope on
 * the first call and then returns the same constant object.
 */
#include "expression/test_scopes.hpp"

#include "tvx/core/expression/value_type_names.hpp"

#include <initializer_list>
#include <string_view>
#include <utility>

namespace tvx::testing {

namespace {

// Stands behind the functions, the methods and Today alike, whatever result type they declare.
IntrinsicResult nothing() { return Value{}; }

// Names and types run in parallel, one type for each parameter name. The first alternative of
// FunctionCallable is chosen for each function, even those that declare parameters, since
// nothing() takes none.
FunctionSymbol function(std::string_view name, std::initializer_list<std::string_view> names,
                        std::initializer_list<std::string_view> types, std::string_view result) {
  return FunctionSymbol{name, FunctionCallable{std::in_place_index<0>, nothing}, names, types, result};
}

// Builds a method with exactly one declared parameter. The second alternative of MethodCallable
// takes a callable with two Values, and the lambda ignores both.
MethodSymbol method(std::string_view name, std::string_view parameter, std::string_view type,
                    std::string_view result) {
  return MethodSymbol{name, MethodCallable{std::in_place_index<1>, [](const Value&, const Value&) { return nothing(); }},
                      {parameter}, {type}, result};
}

// The result of insert_symbol is dropped, so a name listed twice would silently keep its first
// type.
void add_values(Scope& scope, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
  for (const auto& [name, type] : values) {
    insert_symbol(scope, TypedSymbol{name, type});
  }
}

Scope make_global_scope() {
  Scope scope;
  // Many types appear both plain and with a question mark, and the activity type also as a list in
  // brackets, so that tests can set one form against another. The type of ca has no entry in
  // make_object_types, so its members cannot be looked up there.
  add_values(scope, {{"b", "bool"},
                     {"bq", "bool?"},
                     {"i", "integer"},
                     {"iq", "integer?"},
                     {"n", "number"},
                     {"nq", "number?"},
                     {"s", "string"},
                     {"sq", "string?"},
                     {"sp", "span"},
                     {"spq", "span?"},
                     {"d", "date"},
                     {"dq", "date?"},
                     {"u", "uuid"},
                     {"c", "currency"},
                     {"cq", "currency?"},
                     {"p", "percent"},
                     {"pq", "percent?"},
                     {"a", "__activity_type"},
                     {"aq", "__activity_type?"},
                     {"al", "[__activity_type]"},
                     {"alq", "[__activity_type]?"},
                     {"r", "__resource_type"},
                     {"pr", "__project_type"},
                     {"ca", "__cost_account_type"}});
  // Unlike the values above, Today carries a callable that yields its value, here an empty one
  // despite the date type.
  insert_symbol(scope, ComputedValueSymbol{"Today", nothing, "date"});
  insert_symbol(scope, function("f", {"a", "b"}, {"integer", "string"}, "number"));
  insert_symbol(scope, function("ymd", {"year", "month", "day"}, {"integer", "integer", "integer"}, "date"));
  insert_symbol(scope, function("now", {}, {}, "date"));
  // The two overloads swap their parameter types and differ in result, so the result type tells
  // which was chosen: an integer and a string give a string, a string and an integer give an
  // integer.
  insert_symbol(scope, FunctionOverloadSet{"pick",
                                           {function("pick", {"a", "b"}, {"integer", "string"}, "string"),
                                            function("pick", {"a", "b"}, {"string", "integer"}, "integer")}});
  // Only the last overload accepts a question mark, and only on its first parameter: date? with
  // date matches it exactly and gives date?.
  insert_symbol(scope, FunctionOverloadSet{"max",
                                           {function("max", {"a", "b"}, {"integer", "integer"}, "integer"),
                                            function("max", {"a", "b"}, {"number", "number"}, "number"),
                                            function("max", {"a", "b"}, {"date", "date"}, "date"),
                                            function("max", {"a", "b"}, {"date?", "date"}, "date?")}});
  return scope;
}

StructSymbol object_type(std::string_view name) {
  StructSymbol type(name);
  type.members->name = name;
  return type;
}

Scope make_object_types() {
  StructSymbol activity = object_type("__activity_type");
  // Each row is a member name, the data it reads and its type. The max row shares its name with
  // the global function, so a member and a function of one name can be told apart in tests.
  for (const auto& [name, target, type] :
       std::initializer_list<std::tuple<std::string_view, ActivityDataTarget, std::string_view>>{
           {"Id", ActivityDataTarget::Id, "string"},
           {"Early Start", ActivityDataTarget::EarlyStart, "date"},
           {"Actual Start", ActivityDataTarget::ActualStart, "date?"},
           {"Original Duration", ActivityDataTarget::OriginalDuration, "span"},
           {"Total Float", ActivityDataTarget::TotalFloat, "span?"},
           {"Physical Percent Complete", ActivityDataTarget::PhysicalPercentComplete, "percent"},
           {"Budgeted Cost", ActivityDataTarget::BudgetedCost, "currency"},
           {"Deep Predecessors", ActivityDataTarget::DeepPredecessors, "[__activity_type]"},
           {"max", ActivityDataTarget::Description, "integer"}}) {
    insert_symbol(*activity.members, ActivitySymbol{name, target, type});
  }

  StructSymbol storepoint = object_type("__storepoint_type");
  insert_symbol(*storepoint.members, StorepointSymbol{"Storepoint Name", StorepointDataTag::Name, "string"});
  insert_symbol(*storepoint.members, StorepointSymbol{"Data Date", StorepointDataTag::DataDate, "date"});
  // The order of the overloads matters: a test reads the second one and expects its parameter to
  // be a string. Both lead to the same activity type, found by uuid or by id.
  insert_symbol(*storepoint.members,
                MethodOverloadSet{"Activity",
                                  "__storepoint_type",
                                  {method("Activity", "activity_uuid", "uuid", "__activity_type"),
                                   method("Activity", "activity_id", "string", "__activity_type")}});
  // Added as a lone method rather than a set of one, so both forms of method symbol occur among
  // the members.
  insert_symbol(*storepoint.members, method("Resource", "resource_name", "string", "__resource_type"));

  StructSymbol project = object_type("__project_type");
  insert_symbol(*project.members, ProjectSymbol{"Project Name", ProjectDataTag::Name, "string"});
  StructSymbol layout = object_type("__layout_type");
  insert_symbol(*layout.members, LayoutSymbol{"Layout Name", LayoutDataTag::Name, "string"});
  StructSymbol resource = object_type("__resource_type");
  insert_symbol(*resource.members, ResourceSymbol{"Resource Name", ResourceDataTag::Name, "string"});

  // The types are moved in only after their members are complete, as the locals must not be used
  // afterwards.
  Scope scope;
  insert_symbol(scope, std::move(project));
  insert_symbol(scope, std::move(layout));
  insert_symbol(scope, std::move(storepoint));
  insert_symbol(scope, std::move(activity));
  insert_symbol(scope, std::move(resource));
  return scope;
}

} // namespace

// The local static is initialised once, even with several threads, and its address stays valid
// until the program ends, so a ScopeChain may hold a pointer to it.
const Scope& test_global_scope() {
  static const Scope scope = make_global_scope();
  return scope;
}

const Scope& test_object_types() {
  static const Scope scope = make_object_types();
  return scope;
}

namespace {

// The context objects every context beside the activity one has.
void add_storepoint_context(Scope& context) {
  // These are plain typed values that only name their object type. [Previous Storepoint].[Data
  // Date], for example, takes its second step among the members of "__storepoint_type".
  add_values(context, {{"This Project", "__project_type"},
                       {"This Layout", "__layout_type"},
                       {"This Storepoint", "__storepoint_type"},
                       {"Baseline Storepoint", "__storepoint_type"},
                       {"Previous Storepoint", "__storepoint_type"}});
}

} // namespace

// Holds the two activity objects besides the five shared ones. The lambda lets the scope be filled
// step by step and still be constant afterwards.
const Scope& test_activity_context() {
  static const Scope scope = [] {
    Scope context;
    add_values(context, {{"This Activity", "__activity_type"}, {"Baseline", "__activity_type"}});
    add_storepoint_context(context);
    return context;
  }();
  return scope;
}

// Has the shared objects alone, so "This Activity" and "Baseline" are not found in this context.
const Scope& test_layout_context() {
  static const Scope scope = [] {
    Scope context;
    add_storepoint_context(context);
    return context;
  }();
  return scope;
}

} // namespace tvx::testing
