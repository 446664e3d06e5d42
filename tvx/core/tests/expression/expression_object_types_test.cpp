/*
 * Checks the built-in table that gives the expression language its object types, from the members'
 * names and types down to the data they yield. The first tests compare the table with fixed lists
 * through members_of and typed_members. Whole expressions then go through the type checker, which
 * shows that lookup finds the same members. The MemberData tests finish the path: they read
 * fixture objects through each member's tag and compare the kind of the resulting Value with the
 * declared type name. The tests share the one table and only read it, so a changed member must be
 * matched by the counts and lists here.
 */
#include "tvx/core/expression/expression_object_types.hpp"

#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/resource_data.hpp"
#include "tvx/core/activity_data/storepoint_data.hpp"
#include "tvx/core/expression/builtin_functions.hpp"
#include "tvx/core/expression/object_data_getters.hpp"
#include "tvx/core/expression/symbol_scope.hpp"
#include "tvx/core/expression/value_from_activity_data.hpp"
#include "tvx/core/expression/value_type_names.hpp"

#include "activity_data/activity_data_fixture.hpp"
#include "expression/builtin_scope_chain.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tvx {
namespace {

using testing::builtin_checked_type;
using testing::builtin_chosen_overload;
using testing::CheckedTypeCase;

// The reference points into the shared table, so it outlives the call. An unknown type name makes
// at() throw, and an entry that is not a StructSymbol makes std::get throw, so a misspelt name
// fails the test instead of yielding an empty scope.
const Scope& members_of(std::string_view type) {
  return *std::get<StructSymbol>(expression_object_types()->symbols.at(type)).members;
}

// The members of a type by name, with each member's type, for the symbols
// of one kind.
template <class Member>
std::vector<std::pair<std::string_view, std::string_view>> typed_members(std::string_view type) {
  std::vector<std::pair<std::string_view, std::string_view>> found;
  for (const auto& [name, symbol] : members_of(type).symbols) {
    // Symbols of other kinds are passed over without an error. For "__storepoint_type" and
    // StorepointSymbol this gives five of the seven entries, since Activity and Resource are
    // method overload sets.
    if (const auto* member = std::get_if<Member>(&symbol)) {
      // The name is held twice, as the key that lookup uses and inside the symbol, and the two
      // must agree.
      EXPECT_EQ(member->name, name);
      found.emplace_back(name, member->type);
    }
  }
  // Sorting makes the result independent of the order in which the scope iterates its symbols. The
  // expected lists must therefore be written in sorted order, as "Data Date" before "Project
  // Finish".
  std::sort(found.begin(), found.end());
  return found;
}

TEST(ExpressionObjectTypes, HoldsTheSevenTypesWithTheirMembers) {
  const Scope& types = *expression_object_types();
  // Two calls must give the same address, not just equal contents, because references taken from
  // the table are kept across calls.
  EXPECT_EQ(expression_object_types(), &types) << "built once";
  EXPECT_EQ(types.name, "");
  const struct {
    std::string_view type;
    std::size_t members;
  } expected[] = {
      {"__project_type", 1},  {"__layout_type", 1},   {"__storepoint_type", 7},   {"__activity_type", 52},
      {"__resource_type", 4}, {"__calendar_type", 0}, {"__cost_account_type", 0},
  };
  // The count together with the lookup of every row below proves that the table holds exactly
  // these seven types: an extra one breaks the count, a missing one makes at() throw.
  EXPECT_EQ(types.symbols.size(), std::size(expected));
  for (const auto& row : expected) {
    const auto& type = std::get<StructSymbol>(types.symbols.at(row.type));
    EXPECT_EQ(type.name, row.type);
    EXPECT_EQ(type.members->name, row.type);
    // Symbols of every kind count here, unlike in typed_members: the 7 of "__storepoint_type" are
    // 5 data members plus 2 methods.
    EXPECT_EQ(type.members->symbols.size(), row.members) << row.type;
  }
  // The list of activities is a valid type name, the one [Deep Predecessors] has, but it has no
  // members and so no entry of its own.
  EXPECT_FALSE(types.symbols.contains("[__activity_type]"));

  using Members = std::vector<std::pair<std::string_view, std::string_view>>;
  EXPECT_EQ(typed_members<ProjectSymbol>("__project_type"), (Members{{"Project Name", "string"}}));
  EXPECT_EQ(typed_members<LayoutSymbol>("__layout_type"), (Members{{"Layout Name", "string"}}));
  EXPECT_EQ(typed_members<StorepointSymbol>("__storepoint_type"), (Members{{"Data Date", "date"},
                                                                           {"Project Finish", "date"},
                                                                           {"Project Start", "date"},
                                                                           {"Storepoint Name", "string"},
                                                                           {"Storepoint Uuid", "uuid"}}));
  EXPECT_EQ(typed_members<ResourceSymbol>("__resource_type"), (Members{{"Maximum", "number"},
                                                                       {"Resource Name", "string"},
                                                                       {"Resource Uuid", "uuid"},
                                                                       {"Units Label", "string"}}));
  // This equals the full member count checked above, so every activity member is an
  // ActivitySymbol. The later loops depend on that when they call std::get<ActivitySymbol> without
  // a test.
  EXPECT_EQ(typed_members<ActivitySymbol>("__activity_type").size(), 52U);
}

TEST(ExpressionObjectTypes, MembersReadTheirOwnTags) {
  const Scope& storepoint = members_of("__storepoint_type");
  // Walks the tags by number from 0 and looks up the name of each. A tag without a name, or with a
  // name that is not in the table, makes at() throw, so a new tag needs both.
  for (int number = 0; number < storepoint_data_tag_count; ++number) {
    const auto tag = static_cast<StorepointDataTag>(number);
    const auto& member = std::get<StorepointSymbol>(storepoint.symbols.at(storepoint_symbol_name(tag)));
    EXPECT_EQ(member.tag, tag);
  }
  // Numbers just past either end of the tags, 5 and -1, give an empty name instead of reading out
  // of range.
  EXPECT_EQ(storepoint_symbol_name(static_cast<StorepointDataTag>(5)), "");
  EXPECT_EQ(storepoint_symbol_name(static_cast<StorepointDataTag>(-1)), "");

  const Scope& resource = members_of("__resource_type");
  const std::pair<std::string_view, ResourceDataTag> resources[] = {{"Resource Name", ResourceDataTag::Name},
                                                                    {"Resource Uuid", ResourceDataTag::Uuid},
                                                                    {"Units Label", ResourceDataTag::UnitsLabel},
                                                                    {"Maximum", ResourceDataTag::Maximum}};
  for (const auto& [name, tag] : resources) {
    EXPECT_EQ(std::get<ResourceSymbol>(resource.symbols.at(name)).tag, tag) << name;
  }

  // Every activity member holds a built-in field named like the member.
  for (const auto& [name, symbol] : members_of("__activity_type").symbols) {
    const auto& member = std::get<ActivitySymbol>(symbol);
    // The tag is a variant, and std::get throws if a member holds anything other than a built-in
    // field.
    const auto target = std::get<ActivityDataTarget>(member.tag);
    // Uuid is the one field whose member has another name: [Activity Uuid] resolves on an
    // activity, while a plain Uuid does not.
    EXPECT_EQ(name, target == ActivityDataTarget::Uuid ? "Activity Uuid" : activity_data_target_name(target));
  }
}

TEST(ExpressionObjectTypes, StorepointMethodsTakeAUuidOrAString) {
  const Scope& storepoint = members_of("__storepoint_type");
  const struct {
    std::string_view name;
    std::vector<std::string_view> parameters;
    std::string_view result;
    IntrinsicResult (*body)(const Value&, const Value&);
  } methods[] = {
      {"Activity", {"activity_uuid", "activity_id"}, "__activity_type", intrinsic_storepoint_activity},
      {"Resource", {"resource_uuid", "resource_name"}, "__resource_type", intrinsic_storepoint_resource},
  };
  for (const auto& expected : methods) {
    const auto& set = std::get<MethodOverloadSet>(storepoint.symbols.at(expected.name));
    EXPECT_EQ(set.name, expected.name);
    EXPECT_EQ(set.owner_type, "__storepoint_type");
    // Must be an ASSERT, because the loop below indexes both overloads.
    ASSERT_EQ(set.overloads.size(), 2U);
    // The order is part of the contract: uuid is overload 0 and string is overload 1, the numbers
    // that the chosen-overload checks further down expect.
    const std::string_view types[] = {"uuid", "string"};
    for (std::size_t index = 0; index < 2; ++index) {
      const MethodSymbol& overload = set.overloads[index];
      EXPECT_EQ(overload.name, expected.name);
      EXPECT_EQ(overload.parameter_names, std::vector<std::string_view>{expected.parameters[index]});
      EXPECT_EQ(overload.parameter_types, std::vector<std::string_view>{types[index]});
      EXPECT_EQ(overload.result_type, expected.result);
      // Stops the test before std::get<1> below would throw on a callable of another form.
      ASSERT_EQ(overload.callable.index(), 1U);
      // The shared body: a null storepoint gives its first refusal.
      const Value none = TvxObject<Storepoint>{};
      // Compares results, since the stored callable is tried by running it. Both overloads have to
      // give what the expected function gives for the same arguments, so the uuid and string forms
      // share one body that sorts out the argument itself.
      EXPECT_EQ(std::get<1>(overload.callable)(none, none), expected.body(none, none));
    }
  }
}

// Each row gives an expression and either its checked type or the error text. A trailing "?" marks
// a type that may have no value, and brackets mark a list. The storepoint methods are called
// inside "with", because the parser refuses a call on a dotted member such as a.b(1).
TEST(ExpressionObjectTypes, MemberAccessIsTypeChecked) {
  const std::vector<CheckedTypeCase> cases{
      {"[This Activity].[Activity Uuid]", "uuid"},
      {"[This Activity].Id", "string"},
      {"[This Activity].[Constraint Date]", "date?"},
      {"[This Activity].[Current Start]", "date?"},
      {"[This Activity].[Completed Next]", "date?"},
      {"[This Activity].[Remaining Late Start]", "date?"},
      {"[This Activity].[Original Duration]", "span"},
      {"[This Activity].[Total Float]", "span?"},
      {"[This Activity].[In Progress]", "bool"},
      {"[This Activity].[Activity Type]", "string"},
      {"[This Activity].[Labor Resources Remaining Cost]", "currency?"},
      {"[This Activity].[At Completion Percent Complete]", "percent"},
      {"[This Activity].[Deep Predecessors]", "[__activity_type]"},
      {"[This Activity].[Deep Successors] contains [This Activity]", "bool"},
      {"[This Activity].[Topological Index]", "integer"},
      {"[This Activity].Storepoint.[Data Date]", "date"},
      {"[This Activity].Calendar", "__calendar_type"},
      {"[This Activity].[Cost Account]", "__cost_account_type"},
      {"[This Activity].Notes + [This Activity].Description", "string"},
      {"[This Activity].[Critical Path] and [This Activity].[Longest Path]", "bool"},
      // Fields that are no members.
      {"[This Activity].Predecessors", "error: Could not resolve symbol 'Predecessors'"},
      {"[This Activity].Successors", "error: Could not resolve symbol 'Successors'"},
      {"[This Activity].[Constraint Type]", "error: Could not resolve symbol 'Constraint Type'"},
      {"[This Activity].[Early Period]", "error: Could not resolve symbol 'Early Period'"},
      {"[This Activity].[Early Path Start]", "error: Could not resolve symbol 'Early Path Start'"},
      {"[This Activity].[Early Start Calendar Ordinal]",
       "error: Could not resolve symbol 'Early Start Calendar Ordinal'"},
      {"[This Activity].Resources", "error: Could not resolve symbol 'Resources'"},
      {"[This Activity].Uuid", "error: Could not resolve symbol 'Uuid'"},
      {"[This Activity].Calendar.Name", "error: Could not resolve symbol 'Name'"},
      {"[This Activity].[Cost Account].Name", "error: Could not resolve symbol 'Name'"},
      {"[This Storepoint].[Storepoint Uuid]", "uuid"},
      {"[This Storepoint].[Storepoint Name]", "string"},
      {"[This Storepoint].[Project Start]", "date"},
      {"[This Storepoint].[Project Finish]", "date"},
      {"[This Project].[Project Name]", "string"},
      {"[This Layout].[Layout Name]", "string"},
      {"[This Resource].Maximum", "number"},
      {"[This Resource].[Units Label] + [This Resource].[Resource Name]", "string"},
      {"[This Resource].[Resource Uuid]", "uuid"},
      {"[This Resource].Type", "error: Could not resolve symbol 'Type'"},
      {"with ([This Activity]) [Early Start]", "date?"},
      {"with ([This Storepoint]) Activity(\"A100\")", "__activity_type"},
      {"with ([This Storepoint]) Activity(make_uuid(\"00112233445566778899aabbccddeeff\")).Id", "string"},
      {"with ([This Storepoint]) Activity(1)", "error: No overload of 'Activity' matches argument types"},
      {"with ([This Storepoint]) Resource(\"Alice\").Maximum", "number"},
      {"with ([This Storepoint]) Resource(2.5)", "error: No overload of 'Resource' matches argument types"},
  };
  for (const CheckedTypeCase& row : cases) {
    EXPECT_EQ(builtin_checked_type(row.text), row.expected) << row.text;
  }
  // The choice depends on the argument's type alone. "x" is no valid uuid, yet make_uuid("x") has
  // type uuid and so picks overload 0; nothing is evaluated here.
  EXPECT_EQ(builtin_chosen_overload("with ([This Storepoint]) Activity(make_uuid(\"x\"))"), 0);
  EXPECT_EQ(builtin_chosen_overload("with ([This Storepoint]) Activity(\"A100\")"), 1);
  EXPECT_EQ(builtin_chosen_overload("with ([This Storepoint]) Resource([This Resource].[Resource Uuid])"), 0);
  EXPECT_EQ(builtin_chosen_overload("with ([This Storepoint]) Resource(\"Alice\")"), 1);
}

// Every activity member's field, read from activities in every state,
// converts to the member's declared type: no member's type disagrees with
// the data its field gives.
class MemberData : public testing::ActivityDataFixture {};

TEST_F(MemberData, EveryActivityMemberGivesDataOfItsDeclaredType) {
  // Gathers the kinds met over all activities, so that the final count shows the loop covered a
  // wide range: 7 plain kinds, 3 optionals, 3 objects (storepoint, calendar, cost account) and 1
  // list make 14. A member of a new kind changes that number.
  std::set<std::size_t> kinds;
  for (const Activity* activity : {complete, unstarted, inProgress, startMilestone, finishMilestone, hammock}) {
    for (const auto& [name, symbol] : members_of("__activity_type").symbols) {
      const auto& member = std::get<ActivitySymbol>(symbol);
      // Takes the same two steps for each member: the tag picks the raw datum for this activity,
      // then the declared type name steers its conversion.
      const Value value = to_value(activity_data_get(member.tag, context(activity)), member.type);
      // Turns the type name into the index of the matching Value alternative. An unknown name
      // gives no index, and the ASSERT then ends the whole test before the optional is read.
      const auto expected = value_kind_of_type_name(member.type);
      ASSERT_TRUE(expected) << name;
      EXPECT_EQ(value.index(), *expected) << activity->getId() << " " << name;
      kinds.insert(value.index());
    }
  }
  // Bool, integer, string, span, uuid, currency, percent and the optionals
  // of date, span and currency, the object kinds and the activity list.
  EXPECT_EQ(kinds.size(), 14U);
}

// The same for the members of the other object types, read through the
// getters of their tags.
TEST_F(MemberData, EveryOtherMemberGivesDataOfItsDeclaredType) {
  // The ASSERT inside returns from this lambda only, so one bad type name does not stop the
  // remaining members from being checked. It also requires the lambda to return void.
  const auto expect_type = [](std::string_view name, const std::optional<ActivityData>& datum,
                              std::string_view type) {
    const auto expected = value_kind_of_type_name(type);
    ASSERT_TRUE(expected) << name;
    EXPECT_EQ(to_value(datum, type).index(), *expected) << name;
  };
  std::size_t checked = 0;
  // Calendar and cost account are left out because they have no members, and activities have their
  // own test above.
  for (const std::string_view type :
       {"__project_type", "__layout_type", "__storepoint_type", "__resource_type"}) {
    for (const auto& [name, symbol] : members_of(type).symbols) {
      if (const auto* member = std::get_if<ProjectSymbol>(&symbol)) {
        // Project and layout getters take an address, while the storepoint and resource getters
        // below take the object itself.
        expect_type(name, data_get_fn(member->tag)(&project), member->type);
      } else if (const auto* member = std::get_if<LayoutSymbol>(&symbol)) {
        expect_type(name, data_get_fn(member->tag)(&layout), member->type);
      } else if (const auto* member = std::get_if<StorepointSymbol>(&symbol)) {
        expect_type(name, data_get_fn(member->tag)(*storepoint), member->type);
      } else if (const auto* member = std::get_if<ResourceSymbol>(&symbol)) {
        expect_type(name, data_get_fn(member->tag)(*alice), member->type);
      } else {
        // Reached by the storepoint's Activity and Resource methods, which have no tag to read and
        // must not be counted.
        continue;
      }
      ++checked;
    }
  }
  // 1 project, 1 layout, 5 storepoint and 4 resource members. Without this count, a member of an
  // unexpected kind would be skipped unnoticed.
  EXPECT_EQ(checked, 11U);
}

} // namespace
} // namespace tvx
