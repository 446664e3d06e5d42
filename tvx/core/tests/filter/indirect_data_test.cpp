/*
 * Converts activity values to references that hold uuids, names and texts (to_indirect), and
 * resolves those references against a project and a storepoint (to_direct). The fixture builds one
 * filled storepoint and one that stays empty, so that the same reference can be resolved in the
 * first and fail in the second. The tests cover the round trip of each kind of value, null and
 * empty values, and references whose object does not exist. LogCapture shows which failures warn
 * and which stay silent. The last tests need no project: they compare references directly and fix
 * which fields count for equality.
 */
#include "tvx/core/filter/indirect_data.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/log_capture.hpp"

#include <boost/date_time/posix_time/time_parsers.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_from_string;


// The comparison is on the exact text, so a change to the wording of the warning has to be made
// here too.
std::string missing_activity_warning(const boost::uuids::uuid& uuid) {
  return "Invalid Activity requested \"" + cached_uuid_to_string(uuid) + "\"";
}

// The leading :: is needed: inside tvx, plain testing finds tvx::testing, where LogCapture lives,
// and not the namespace of GoogleTest.
class IndirectDataTest : public ::testing::Test {
protected:
  // The storepoints come first because everything else is created in one of them. Nothing is added
  // to the storepoint "Other", which is what lets the tests show that calendars and cost accounts
  // are looked up in the given storepoint only.
  IndirectDataTest() {
    planned = project.createStorepoint("Planned", false);
    other = project.createStorepoint("Other", false);
    a = planned->createActivity(Activity("A", planned));
    b = planned->createActivity(Activity("B", planned));
    c = planned->createActivity(Activity("C", planned));
    auto standard = std::make_unique<Calendar>("Standard");
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. "Night"
    // is added without keeping a pointer; the test that needs it asks for it by name.
    calendar = standard.get();
    planned->addCalendar(std::move(standard));
    planned->addCalendar(std::make_unique<Calendar>("Night"));
    // The account lies two levels below the root (root, "Design", "Drawings"), so finding it takes
    // a search that goes deeper than the direct children.
    account = &planned->costAccounts().addChild(CostAccount("Design")).addChild(CostAccount("Drawings"));
    crew = std::make_shared<Resource>("Crew");
    crane = std::make_shared<Resource>("Crane");
    planned->resources().addResource(crew);
    planned->resources().addResource(crane);
  }

  // Converts to a reference and straight back, through the optional overload of to_indirect. A
  // value whose reference does not resolve comes back as nullopt, so callers compare with the
  // original value or with nullopt.
  std::optional<ActivityData> roundTrip(ActivityData data) {
    return to_direct(to_indirect(std::optional<ActivityData>(std::move(data))), project, *planned);
  }

  // Every assignment is for activity a, which is stored by uuid and not by pointer. The resource
  // may be null; the test of null objects relies on that. Two calls with the same arguments give
  // equal assignments, so expected values can be built afresh.
  ResourceAssignment assignment(std::shared_ptr<Resource> resource, double units) const {
    ResourceAssignment made;
    made.activity = a->getUuid();
    made.resource = std::move(resource);
    made.fixedType = ResourceAssignment::FixedType::Base;
    made.allocation = units;
    made.accrueAt = ResourceAssignmentAccrueAt::End;
    return made;
  }

  // The raw pointers below point to objects held through this project, so they are good only as
  // long as it lives. Members are destroyed in reverse order, so the project goes last.
  Project project;
  Storepoint* planned = nullptr;
  Storepoint* other = nullptr;
  Activity* a = nullptr;
  Activity* b = nullptr;
  Activity* c = nullptr;
  Calendar* calendar = nullptr;
  CostAccount* account = nullptr;
  std::shared_ptr<Resource> crew;
  std::shared_ptr<Resource> crane;
};

// The values stand in the order of the alternatives of ActivityData, because the loop compares the
// position in the list with the index of the variant. A new alternative needs a value here at the
// same position.
TEST_F(IndirectDataTest, EveryAlternativeComesBackFromARoundTrip) {
  const ptime start = time_from_string("2023-10-15 08:00:00");
  const std::vector<ActivityData> values{
      ActivityData{true},
      ActivityData{std::int32_t{-7}},
      ActivityData{2.5},
      ActivityData{std::string("text: with colon")},
      ActivityData{generate_uuid()},
      ActivityData{start},
      ActivityData{make_date_period(start, start + boost::posix_time::hours(8))},
      ActivityData{BaseSpan{3, BaseUnit::Weeks}},
      ActivityData{Ordinal{4, BaseUnit::Hours}},
      ActivityData{WorkingOrdinal{5, BaseUnit::Weeks}},
      ActivityData{percent_t{0.25}},
      ActivityData{currency_t{123456}},
      ActivityData{ConstraintType::MustFinishOn},
      ActivityData{ActivityType::Hammock},
      ActivityData{ResourceType::Material},
      ActivityData{ResourceAssignmentAccrueAt::Start},
      ActivityData{static_cast<const Activity*>(b)},
      ActivityData{other},
      ActivityData{calendar},
      ActivityData{account},
      ActivityData{ActivityCodeValue("North", generate_uuid(), Color{0.1f, 0.2f, 0.3f, 1.0f})},
      ActivityData{assignment(crane, 2.0)},
      ActivityData{std::vector<const Activity*>{c, a}},
      ActivityData{std::vector<Predecessor>{{a, RelationshipType::StartToStart, BaseSpan{2, BaseUnit::Days}, true},
                                            {b, RelationshipType::FinishToStart, BaseSpan{0, BaseUnit::Days}, false}}},
      ActivityData{std::vector<Successor>{{c, RelationshipType::FinishToFinish, BaseSpan{-1, BaseUnit::Hours}, false}}},
      ActivityData{std::vector<ResourceAssignment>{assignment(crew, 1.5), assignment(crane, 3.0)}},
      ActivityData{std::vector<std::shared_ptr<Resource>>{crane, crew}},
  };
  // Fails as soon as an alternative is added without a value in the list. It asserts, since a list
  // of the wrong length would make the index checks in the loop meaningless.
  ASSERT_EQ(values.size(), activity_data_kind_count);
  const testing::LogCapture log;
  for (std::size_t kind = 0; kind < values.size(); ++kind) {
    const IndirectData indirect = to_indirect(values[kind]);
    // The direct and the indirect variant keep the same order of alternatives: the value at
    // position 3, a text, must become a reference with index 3.
    EXPECT_EQ(indirect.index(), kind);
    // For pointers this compares addresses, so the round trip has to find the very same object and
    // not one that looks like it.
    EXPECT_EQ(roundTrip(values[kind]), values[kind]) << kind;
    EXPECT_EQ(to_indirect(*roundTrip(values[kind])), indirect) << kind;
  }
  // Resolving references to objects that exist must not log anything.
  EXPECT_TRUE(log.records().empty());
}

// A reference copies the name or ID of its object when it is made. These texts do not take part in
// the comparison of references, so the equality checks of the round trip would not notice a wrong
// one; they are read here one by one.
TEST_F(IndirectDataTest, ReferencesCarryTheirTextsOfTheMoment) {
  EXPECT_EQ(std::get<ActivityRef>(to_indirect(ActivityData{static_cast<const Activity*>(a)})).id, "A");
  EXPECT_EQ(std::get<StorepointRef>(to_indirect(ActivityData{planned})).name, "Planned");
  EXPECT_EQ(std::get<CalendarRef>(to_indirect(ActivityData{calendar})).name, "Standard");
  EXPECT_EQ(std::get<CostAccountRef>(to_indirect(ActivityData{account})).name, "Drawings");
  const auto held = std::get<ResourceAssignmentRef>(to_indirect(ActivityData{assignment(crew, 1.0)}));
  EXPECT_EQ(held.activity, a->getUuid());
  // The assignment knows its activity by uuid only, and to_indirect is given no project to look it
  // up in, so the ID text stays empty while the resource, held by pointer, supplies its name.
  EXPECT_EQ(held.activityId, "");
  EXPECT_EQ(held.resource, crew->uuid());
  EXPECT_EQ(held.resourceName, "Crew");
  const auto resources = std::get<std::vector<ResourceRef>>(to_indirect(ActivityData{std::vector{crane}}));
  ASSERT_EQ(resources.size(), 1u);
  EXPECT_EQ(resources[0].name, "Crane");
}

// An empty list is a value of its own and comes back as an empty list. That differs from a list
// whose elements all fail to resolve, which gives nullopt.
TEST_F(IndirectDataTest, EmptyValuesAndEmptyLists) {
  EXPECT_EQ(to_indirect(std::optional<ActivityData>{}), std::nullopt);
  EXPECT_EQ(to_direct(std::nullopt, project, *planned), std::nullopt);
  const std::vector<ActivityData> lists{
      ActivityData{std::vector<const Activity*>{}}, ActivityData{std::vector<Predecessor>{}},
      ActivityData{std::vector<Successor>{}}, ActivityData{std::vector<ResourceAssignment>{}},
      ActivityData{std::vector<std::shared_ptr<Resource>>{}}};
  for (const ActivityData& list : lists) {
    EXPECT_EQ(roundTrip(list), list) << list.index();
  }
}

// A null object (an activity without a cost account, say) is a reference to
// no object: read without touching the null pointer, never resolved.
TEST_F(IndirectDataTest, NullObjectsAreReferencesToNoObject) {
  const testing::LogCapture log;
  // The casts choose the alternative, as a bare nullptr does not say which pointer type is meant.
  // The last value has a real activity and only its resource is null.
  const std::vector<ActivityData> nulls{
      ActivityData{static_cast<const Activity*>(nullptr)}, ActivityData{static_cast<const Storepoint*>(nullptr)},
      ActivityData{static_cast<const Calendar*>(nullptr)}, ActivityData{static_cast<const CostAccount*>(nullptr)},
      ActivityData{assignment(nullptr, 1.0)}};
  for (const ActivityData& null : nulls) {
    // The kind of the value survives although there is no object: a null calendar still becomes a
    // calendar reference.
    EXPECT_EQ(to_indirect(null).index(), null.index());
    // For the assignment too the whole value is lost: a null resource is enough, even though its
    // activity exists.
    EXPECT_EQ(roundTrip(null), std::nullopt) << null.index();
  }
  // Two references to no object are equal.
  EXPECT_EQ(to_indirect(ActivityData{static_cast<const CostAccount*>(nullptr)}),
            to_indirect(ActivityData{static_cast<const CostAccount*>(nullptr)}));
  // The nil uuid marks the reference to no object.
  EXPECT_TRUE(
      std::get<CostAccountRef>(to_indirect(ActivityData{static_cast<const CostAccount*>(nullptr)})).uuid.is_nil());
  EXPECT_TRUE(log.records().empty());

  // Null elements of lists are left out.
  EXPECT_EQ(to_indirect(ActivityData{std::vector<const Activity*>{a, nullptr, b}}),
            to_indirect(ActivityData{std::vector<const Activity*>{a, b}}));
  // Only the activity is given and the other fields keep their defaults on both sides, so the
  // lists can differ only by the null element.
  EXPECT_EQ(to_indirect(ActivityData{std::vector<Predecessor>{{nullptr}, {c}}}),
            to_indirect(ActivityData{std::vector<Predecessor>{{c}}}));
  // Needs its type spelled out: a nullptr beside a shared_ptr leaves the element type of
  // std::vector open to no deduction.
  const std::vector<std::shared_ptr<Resource>> with_null{nullptr, crew};
  EXPECT_EQ(to_indirect(ActivityData{with_null}), to_indirect(ActivityData{std::vector{crew}}));
}

// Activities are treated more strictly than resources: one activity that cannot be found empties
// the whole result, even if the others in the list exist. The three blocks check a single
// reference, a list of activities and a list of links, each with its own log capture so that
// warnings are counted separately.
TEST_F(IndirectDataTest, MissingActivitiesEmptyTheWholeResultWithOneWarning) {
  const boost::uuids::uuid gone = generate_uuid();
  {
    const testing::LogCapture log;
    EXPECT_EQ(to_direct(IndirectData{ActivityRef{gone, "Z"}}, project, *planned), std::nullopt);
    EXPECT_EQ(log.texts(LogLevel::warning), std::vector<std::string>{missing_activity_warning(gone)});
  }
  {
    const testing::LogCapture log;
    // Also unknown, but placed after the first missing activity. Resolving stops at that one, so
    // this uuid must not show up in a second warning.
    const boost::uuids::uuid never_looked_up = generate_uuid();
    const IndirectData list{std::vector<ActivityRef>{{a->getUuid(), "A"}, {gone, "Z"}, {never_looked_up, "Y"}}};
    EXPECT_EQ(to_direct(list, project, *planned), std::nullopt);
    EXPECT_EQ(log.texts(LogLevel::warning), std::vector<std::string>{missing_activity_warning(gone)});
  }
  {
    const testing::LogCapture log;
    // The link to b would resolve, yet it is not returned on its own.
    const IndirectData links{std::vector<SuccessorRef>{{b->getUuid(), "B"}, {gone, "Z"}}};
    EXPECT_EQ(to_direct(links, project, *planned), std::nullopt);
    EXPECT_EQ(log.texts(LogLevel::warning), std::vector<std::string>{missing_activity_warning(gone)});
  }
}

// Resources that cannot be found are dropped one by one and without a warning, and the rest keep
// their order: crane, gone, crew gives crane, crew. If nothing is left, the result is nullopt and
// not an empty list.
TEST_F(IndirectDataTest, ResourceListsLeaveOutWhatDoesNotResolve) {
  const testing::LogCapture log;
  const ResourceRef gone{generate_uuid(), "Gone"};
  const IndirectData resources{std::vector<ResourceRef>{{crane->uuid(), "Crane"}, gone, {crew->uuid(), "Crew"}}};
  const std::vector<std::shared_ptr<Resource>> both{crane, crew};
  EXPECT_EQ(to_direct(resources, project, *planned), std::optional<ActivityData>(both));
  EXPECT_EQ(to_direct(IndirectData{std::vector<ResourceRef>{gone}}, project, *planned), std::nullopt);

  // Starts as a valid reference and then gets a resource uuid that no resource has, so the
  // resource is the only reason for it to fail.
  ResourceAssignmentRef missing = std::get<ResourceAssignmentRef>(to_indirect(ActivityData{assignment(crew, 1.0)}));
  missing.resource = gone.uuid;
  const ResourceAssignmentRef kept = std::get<ResourceAssignmentRef>(to_indirect(ActivityData{assignment(crane, 2.0)}));
  const std::vector<ResourceAssignment> resolved_one{assignment(crane, 2.0)};
  EXPECT_EQ(to_direct(IndirectData{std::vector<ResourceAssignmentRef>{missing, kept}}, project, *planned),
            std::optional<ActivityData>(resolved_one));
  EXPECT_EQ(to_direct(IndirectData{std::vector<ResourceAssignmentRef>{missing}}, project, *planned), std::nullopt);
  // A single assignment has no list to be left out of, so the missing resource empties the result.
  EXPECT_EQ(to_direct(IndirectData{missing}, project, *planned), std::nullopt);

  // The assignment's activity is not checked.
  ResourceAssignmentRef elsewhere = kept;
  // No activity has this uuid. The assignment still resolves, because its resource does, and the
  // uuid is handed through unchanged.
  elsewhere.activity = generate_uuid();
  const auto resolved = to_direct(IndirectData{elsewhere}, project, *planned);
  // Asserts because the next check reads the value.
  ASSERT_TRUE(resolved);
  EXPECT_EQ(std::get<ResourceAssignment>(*resolved).activity, elsewhere.activity);
  EXPECT_TRUE(log.records().empty());
}

// Each kind of reference has its own place to look: storepoints in the whole project, calendars
// and cost accounts only in the storepoint passed in.
TEST_F(IndirectDataTest, WhereReferencesResolve) {
  // Any storepoint of the project, not only the one given.
  EXPECT_EQ(to_direct(IndirectData{StorepointRef{other->getUuid(), "Other"}}, project, *planned),
            std::optional<ActivityData>(other));
  // The name "Other" exists, but storepoints are found by uuid, so the name does not help.
  EXPECT_EQ(to_direct(IndirectData{StorepointRef{generate_uuid(), "Other"}}, project, *planned), std::nullopt);
  // Calendars by exact name.
  EXPECT_EQ(to_direct(IndirectData{CalendarRef{"Night"}}, project, *planned),
            std::optional<ActivityData>(planned->getCalendar("Night")));
  EXPECT_EQ(to_direct(IndirectData{CalendarRef{"night"}}, project, *planned), std::nullopt);
  // "Standard" exists in the planned storepoint only, and the search does not fall back to it.
  EXPECT_EQ(to_direct(IndirectData{CalendarRef{"Standard"}}, project, *other), std::nullopt);
  // Cost accounts from the root down.
  CostAccount* root = &planned->costAccounts();
  // The root itself can be the account that is meant, so the search has to test it before its
  // children. The name "x" matches no account, which shows that only the uuid counts.
  EXPECT_EQ(to_direct(IndirectData{CostAccountRef{root->uuid(), "x"}}, project, *planned),
            std::optional<ActivityData>(root));
  EXPECT_EQ(to_direct(IndirectData{CostAccountRef{account->uuid(), "x"}}, project, *planned),
            std::optional<ActivityData>(account));
  EXPECT_EQ(to_direct(IndirectData{CostAccountRef{account->uuid(), "x"}}, project, *other), std::nullopt);
}

// Each case gives two references and whether they must be equal. Identity decides, by uuid or by
// calendar name, while the texts copied along are ignored. A reference never equals one of another
// kind, even when both hold an empty list.
TEST(IndirectDataEquality, TheEqualityTable) {
  const boost::uuids::uuid u = generate_uuid();
  const boost::uuids::uuid v = generate_uuid();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // The base that the assignment cases vary. Its units are 1.0, so the small differences added
  // below are also relative ones.
  const ResourceAssignmentRef units{u, "A", v, "Crew", ResourceAssignment::FixedType::Total, 1.0,
                                    ResourceAssignmentAccrueAt::Start};
  // Changes the units and, if asked, the ID text of the activity. The equal case uses "other" as
  // the ID to show that it is ignored together with the rounding difference.
  const auto with_units = [&units](double value, std::string id = "A") {
    ResourceAssignmentRef changed = units;
    changed.units = value;
    changed.activityId = std::move(id);
    return changed;
  };
  // The uuid is the same in every code value made here, so only the colour and the name can make
  // two of them differ.
  const auto code = [&u](std::optional<Color> color, std::string name = "North") {
    return ActivityCodeValue(std::move(name), u, color);
  };
  struct Case {
    IndirectData a;
    IndirectData b;
    bool equal;
  };
  // Units and colours are compared with a tolerance: units that differ by 5e-8 are equal and by
  // 2e-7 are not; a colour channel may differ by 0.000005 but not by 0.0001. Spans are compared by
  // count and unit without conversion, so 7 days is not 1 week. A text counts in full, so "abc"
  // differs from the four characters that end in a zero. Links compare activity, relationship type
  // and span; the flag at their end is ignored. Lists compare element by element, in order.
  const std::vector<Case> cases{
      {IndirectData{true}, IndirectData{true}, true},
      {IndirectData{true}, IndirectData{std::int32_t{1}}, false},
      {IndirectData{2.0}, IndirectData{2.0}, true},
      {IndirectData{nan}, IndirectData{nan}, false},
      {IndirectData{percent_t{nan}}, IndirectData{percent_t{nan}}, false},
      {IndirectData{std::string("abc")}, IndirectData{std::string("abc")}, true},
      {IndirectData{std::string("abc")}, IndirectData{std::string("abc\0", 4)}, false},
      {IndirectData{BaseSpan{1, BaseUnit::Weeks}}, IndirectData{BaseSpan{1, BaseUnit::Weeks}}, true},
      {IndirectData{BaseSpan{7, BaseUnit::Days}}, IndirectData{BaseSpan{1, BaseUnit::Weeks}}, false},
      {IndirectData{ActivityRef{u, "A1"}}, IndirectData{ActivityRef{u, "B2"}}, true},
      {IndirectData{ActivityRef{u, "A1"}}, IndirectData{ActivityRef{v, "A1"}}, false},
      {IndirectData{StorepointRef{u, "x"}}, IndirectData{StorepointRef{u, "y"}}, true},
      {IndirectData{CostAccountRef{u, "x"}}, IndirectData{CostAccountRef{u, "y"}}, true},
      {IndirectData{CalendarRef{"Std"}}, IndirectData{CalendarRef{"std"}}, false},
      {IndirectData{code(std::nullopt)}, IndirectData{code(std::nullopt)}, true},
      {IndirectData{code(Color{0.5f, 0.5f, 0.5f, 1.0f})}, IndirectData{code(Color{0.500005f, 0.5f, 0.5f, 1.0f})}, true},
      {IndirectData{code(Color{0.5f, 0.5f, 0.5f, 1.0f})}, IndirectData{code(Color{0.5001f, 0.5f, 0.5f, 1.0f})}, false},
      {IndirectData{code(Color{0.5f, 0.5f, 0.5f, 1.0f})}, IndirectData{code(std::nullopt)}, false},
      {IndirectData{code(std::nullopt)}, IndirectData{code(std::nullopt, "South")}, false},
      {IndirectData{units}, IndirectData{with_units(1.0 + 5e-8, "other")}, true},
      {IndirectData{units}, IndirectData{with_units(1.0 + 2e-7)}, false},
      {IndirectData{std::vector<ResourceAssignmentRef>{units}},
       IndirectData{std::vector<ResourceAssignmentRef>{with_units(1.0 - 5e-8)}}, true},
      {IndirectData{std::vector<ResourceAssignmentRef>{units}},
       IndirectData{std::vector<ResourceAssignmentRef>{units, units}}, false},
      {IndirectData{std::vector<ActivityRef>{{u, "A"}, {v, "B"}}},
       IndirectData{std::vector<ActivityRef>{{u, "x"}, {v, "y"}}}, true},
      {IndirectData{std::vector<ActivityRef>{{u, "A"}, {v, "B"}}},
       IndirectData{std::vector<ActivityRef>{{v, "B"}, {u, "A"}}}, false},
      {IndirectData{std::vector<PredecessorRef>{{u, "A", RelationshipType::FinishToStart, {1, BaseUnit::Days}, true}}},
       IndirectData{std::vector<PredecessorRef>{{u, "Z", RelationshipType::FinishToStart, {1, BaseUnit::Days}, false}}},
       true},
      {IndirectData{std::vector<PredecessorRef>{{u, "A", RelationshipType::FinishToStart, {1, BaseUnit::Days}, true}}},
       IndirectData{std::vector<PredecessorRef>{{u, "A", RelationshipType::StartToStart, {1, BaseUnit::Days}, true}}},
       false},
      {IndirectData{std::vector<SuccessorRef>{{u, "A", RelationshipType::FinishToStart, {1, BaseUnit::Days}, true}}},
       IndirectData{std::vector<SuccessorRef>{{u, "A", RelationshipType::FinishToStart, {1, BaseUnit::Hours}, true}}},
       false},
      {IndirectData{std::vector<PredecessorRef>{}}, IndirectData{std::vector<SuccessorRef>{}}, false},
      {IndirectData{std::vector<ResourceRef>{{u, "a"}}}, IndirectData{std::vector<ResourceRef>{{u, "b"}}}, true},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    // Both directions and != are checked, because comparisons with a tolerance or between
    // different alternatives could be written so that they disagree.
    EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal) << i;
    EXPECT_EQ(cases[i].b == cases[i].a, cases[i].equal) << i;
    EXPECT_EQ(cases[i].a != cases[i].b, !cases[i].equal) << i;
  }
  // Optional values: two empty ones are equal, an empty one equals no value.
  EXPECT_EQ(std::optional<IndirectData>{}, std::optional<IndirectData>{});
  EXPECT_NE(std::optional<IndirectData>{}, std::optional<IndirectData>{IndirectData{false}});
  // Same uuid but different IDs: the rule that texts are ignored also holds inside an optional.
  const std::optional<IndirectData> first(IndirectData(ActivityRef{u, "1"}));
  const std::optional<IndirectData> second(IndirectData(ActivityRef{u, "2"}));
  EXPECT_EQ(first, second);
}

// A text stays a text and is not read as another kind of value. Index 3 is its place after bool,
// integer and floating point number, the same order as in the round trip test.
TEST(IndirectDataEquality, ATextMakesTheTextAlternative) {
  const IndirectData text{std::string("not a date")};
  EXPECT_EQ(text.index(), 3u);
  EXPECT_EQ(std::get<std::string>(text), "not a date");
}

} // namespace
} // namespace tvx
