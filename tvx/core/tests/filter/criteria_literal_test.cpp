/*
 * Checks how the literal of a criteria, which refers to project objects by uuid or name, is turned
 * into a value holding the objects themselves. Most tests call the resolver directly and compare
 * the result, then the log, since missing activities are warned about while other missing objects
 * are dropped silently. The last tests go through a FilterPass, which keeps resolved literals
 * until the project changes. There the address of the returned entry shows whether the literal was
 * resolved again.
 */
#include "tvx/core/filter/criteria_literal.hpp"

#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/log.hpp"

#include "../activity_data/activity_data_fixture.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

class CriteriaLiteral : public testing::ActivityDataFixture {
public:
  std::optional<ActivityData> resolve(const IndirectData& literal) const {
    return resolve_criteria_literal(literal, context(nullptr));
  }
  ActivityRef ref(const Activity* activity) const { return ActivityRef{activity->getUuid(), activity->getId()}; }
  // Must match the logged text exactly, including the quotes around the uuid.
  std::string warning(const boost::uuids::uuid& uuid) const {
    return "Invalid Activity requested \"" + cached_uuid_to_string(uuid) + "\"";
  }
  // Takes the activity as a bare uuid so that a reference to an activity that does not exist can
  // be built too.
  ResourceAssignmentRef assignment(const boost::uuids::uuid& activity, const std::shared_ptr<Resource>& resource) {
    ResourceAssignmentRef ref;
    ref.activity = activity;
    ref.resource = resource->uuid();
    ref.resourceName = resource->name();
    ref.units = 2.0;
    return ref;
  }

  // Freshly generated, so no activity of the project has it.
  const boost::uuids::uuid gone = generate_uuid();
  testing::LogCapture log;
};

TEST_F(CriteriaLiteral, PlainValuesAndCodeValuesAsTheyAre) {
  const ActivityCodeValue unknown("Elsewhere", generate_uuid());
  for (const IndirectData& value : {IndirectData{true}, IndirectData{std::int32_t{-3}}, IndirectData{std::string()},
                                    IndirectData{testing::days(2)}, IndirectData{ConstraintType::MustFinishOn},
                                    IndirectData{unknown}}) {
    const std::optional<ActivityData> resolved = resolve(value);
    ASSERT_TRUE(resolved);
    // The resolved value is converted back for the comparison, which shows that nothing was lost
    // on the way, even for a code value made up for this test.
    EXPECT_EQ(to_indirect(*resolved), value);
  }
  EXPECT_TRUE(log.texts().empty());
}

TEST_F(CriteriaLiteral, MissingActivitiesAreLeftOutAndWarned) {
  EXPECT_EQ(resolve(IndirectData{ActivityRef{gone, "A999"}}), std::nullopt);
  EXPECT_EQ(log.texts(LogLevel::warning), std::vector<std::string>{warning(gone)});
  log.clear();

  // Missing entries are taken out one by one with a warning each: X, A100, Y leaves just A100 and
  // two warnings.
  const std::optional<ActivityData> one =
      resolve(IndirectData{std::vector<ActivityRef>{{gone, "X"}, ref(unstarted), {gone, "Y"}}});
  ASSERT_TRUE(one);
  EXPECT_EQ(std::get<std::vector<const Activity*>>(*one), std::vector<const Activity*>{unstarted});
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 2u);
  log.clear();

  // A list that loses all its entries becomes no value. The list below that was empty from the
  // start stays a value, so the two cases must not be merged.
  EXPECT_EQ(resolve(IndirectData{std::vector<ActivityRef>{{gone, "X"}, {generate_uuid(), "Y"}}}), std::nullopt);
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 2u);
  log.clear();

  const std::optional<ActivityData> none = resolve(IndirectData{std::vector<ActivityRef>{}});
  ASSERT_TRUE(none);
  EXPECT_TRUE(std::get<std::vector<const Activity*>>(*none).empty());

  // Relationship lists keep what resolves and are always a value.
  const std::optional<ActivityData> links = resolve(IndirectData{std::vector<PredecessorRef>{
      PredecessorRef{gone, "X", RelationshipType::FinishToStart, testing::days(1), false},
      PredecessorRef{generate_uuid(), "Y", RelationshipType::FinishToStart, testing::days(1), false}}});
  ASSERT_TRUE(links);
  EXPECT_TRUE(std::get<std::vector<Predecessor>>(*links).empty());
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 2u);
}

TEST_F(CriteriaLiteral, AssignmentsAndResources) {
  // An assignment resolves by its resource alone; in a list its activity
  // must exist as well.
  const std::optional<ActivityData> single = resolve(IndirectData{assignment(gone, bob)});
  ASSERT_TRUE(single);
  EXPECT_EQ(std::get<ResourceAssignment>(*single).resource, bob);
  EXPECT_EQ(std::get<ResourceAssignment>(*single).activity, gone);
  // The list as a whole gives no value; it is not shortened to the entries that resolve, as a list
  // of activities would be.
  EXPECT_EQ(resolve(IndirectData{std::vector<ResourceAssignmentRef>{assignment(unstarted->getUuid(), bob),
                                                                    assignment(gone, bob)}}),
            std::nullopt);
  const std::optional<ActivityData> list =
      resolve(IndirectData{std::vector<ResourceAssignmentRef>{assignment(unstarted->getUuid(), alice)}});
  ASSERT_TRUE(list);
  EXPECT_EQ(std::get<std::vector<ResourceAssignment>>(*list).size(), 1u);
  // The activity exists, but the resource is created on the spot and never added to the project,
  // so the assignment does not resolve.
  EXPECT_EQ(resolve(IndirectData{assignment(unstarted->getUuid(), std::make_shared<Resource>(
                                                                      "Nobody", ResourceType::Labor, "h", 1.0,
                                                                      BaseUnit::Hours, 1, currency_t{}, currency_t{}))}),
            std::nullopt);

  // Resource lists follow the rule of activity lists, dropping what is unknown and giving no value
  // when nothing is left, but without warnings.
  const std::optional<ActivityData> resources =
      resolve(IndirectData{std::vector<ResourceRef>{{generate_uuid(), "Nobody"}, {steel->uuid(), "Steel"}}});
  ASSERT_TRUE(resources);
  EXPECT_EQ(std::get<std::vector<std::shared_ptr<Resource>>>(*resources),
            std::vector<std::shared_ptr<Resource>>{steel});
  EXPECT_EQ(resolve(IndirectData{std::vector<ResourceRef>{{generate_uuid(), "Nobody"}}}), std::nullopt);
  EXPECT_TRUE(log.texts().empty());
}

TEST_F(CriteriaLiteral, CalendarsCostAccountsAndStorepoints) {
  // Guards the call to front below, which is undefined on an empty list.
  ASSERT_FALSE(storepoint->calendars().empty());
  const std::string name = storepoint->calendars().front()->name();
  const std::optional<ActivityData> calendar = resolve(IndirectData{CalendarRef{name}});
  ASSERT_TRUE(calendar);
  EXPECT_EQ(std::get<const Calendar*>(*calendar), storepoint->calendars().front().get());
  std::string shouted = name;
  for (char& c : shouted) {
    // The cast to unsigned char is needed because std::toupper is undefined for negative values
    // other than EOF.
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  // Makes sure the name had a letter to change; otherwise the lookup below would not test that
  // calendar names are case-sensitive.
  ASSERT_NE(shouted, name);
  EXPECT_EQ(resolve(IndirectData{CalendarRef{shouted}}), std::nullopt);

  CostAccount& root = storepoint->costAccounts();
  CostAccount& drawings = design->addChild(CostAccount("Drawings"));
  EXPECT_EQ(std::get<const CostAccount*>(*resolve(IndirectData{CostAccountRef{root.uuid(), ""}})), &root);
  // Accounts are found at the root and also below it, so the search has to descend the tree.
  EXPECT_EQ(std::get<const CostAccount*>(*resolve(IndirectData{CostAccountRef{drawings.uuid(), ""}})), &drawings);
  EXPECT_EQ(resolve(IndirectData{CostAccountRef{generate_uuid(), "Gone"}}), std::nullopt);

  Storepoint* other = project.createStorepoint("Other", false);
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(std::get<const Storepoint*>(*resolve(IndirectData{StorepointRef{other->getUuid(), ""}})), other);
  EXPECT_EQ(resolve(IndirectData{StorepointRef{generate_uuid(), ""}}), std::nullopt);
  EXPECT_TRUE(log.texts().empty());
}

TEST_F(CriteriaLiteral, APassResolvesOncePerRevisionAndStillWarnsPerUse) {
  const IndirectData literal{std::vector<ActivityRef>{ref(unstarted), ref(inProgress)}};
  FilterPass pass(context(nullptr));
  const ResolvedLiteral& first = pass.resolved(literal, &project, storepoint);
  // The same address means that the second request was answered from the kept entry.
  EXPECT_EQ(&pass.resolved(literal, &project, storepoint), &first);
  ASSERT_TRUE(first.value);
  EXPECT_EQ(std::get<std::vector<const Activity*>>(*first.value).size(), 2u);

  // Deleting an activity is a new revision: the literal is resolved again.
  const boost::uuids::uuid deleted = inProgress->getUuid();
  const std::string id = inProgress->getId();
  ASSERT_TRUE(storepoint->deleteActivity(id));
  const ResolvedLiteral& again = pass.resolved(literal, &project, storepoint);
  ASSERT_TRUE(again.value);
  EXPECT_EQ(std::get<std::vector<const Activity*>>(*again.value), std::vector<const Activity*>{unstarted});
  // The entry remembers which activities were missing, so the warning can be repeated without
  // resolving again.
  EXPECT_EQ(again.missingActivities, std::vector<boost::uuids::uuid>{deleted});

  DataContext within = context(nullptr);
  // With the pass set in the context, the resolver uses its kept entries. Three uses must still
  // warn three times, once each, as they would without a pass.
  within.filterPass = &pass;
  log.clear();
  for (int i = 0; i < 3; ++i) {
    resolve_criteria_literal(literal, within);
  }
  EXPECT_EQ(log.texts(LogLevel::warning), std::vector<std::string>(3, warning(deleted)));
}

// More literals than the pass keeps at hand: each still gets its own value,
// resolved once.
TEST_F(CriteriaLiteral, APassKeepsEachOfManyLiteralsApart) {
  std::vector<IndirectData> literals;
  // The list is complete before the pass sees any element, so no literal moves in memory while the
  // pass is in use.
  for (std::int32_t i = 0; i < 300; ++i) literals.emplace_back(i);
  FilterPass pass(context(nullptr));
  std::vector<const ResolvedLiteral*> first;
  for (const IndirectData& literal : literals) first.push_back(&pass.resolved(literal, &project, storepoint));
  for (int round = 0; round < 2; ++round) {
    // The first round visits all 300 literals in order, the second every other one (0, 2, up to
    // 298), so the entries are also asked for in a different pattern.
    for (std::size_t i = 0; i < literals.size(); i += round + 1) {
      const ResolvedLiteral& again = pass.resolved(literals[i], &project, storepoint);
      // Entries handed out earlier must keep their address however many literals follow, since
      // callers hold references to them.
      EXPECT_EQ(&again, first[i]) << i;
      ASSERT_TRUE(again.value);
      EXPECT_EQ(std::get<std::int32_t>(*again.value), static_cast<std::int32_t>(i));
    }
  }
}

} // namespace
} // namespace tvx
