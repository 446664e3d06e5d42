/*
 * Checks ResourceLibrary against small hand-built data and, for bulk loading, against a second
 * library filled one item at a time. The library keeps a resource list and two indexes of the same
 * assignments, one sorted by resource UUID and one by activity UUID, so the tests that change
 * assignments look at both. A revision counter rises with accepted changes and stays put on
 * refused ones, which is why many tests note it before acting. The first fixture uses a library
 * alone; the second reaches the library through a storepoint, where activities supply durations
 * and deletions carry over to assignments.
 */
#include "tvx/core/resource/resource_library.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tvx {
namespace {

using Uuid = boost::uuids::uuid;

// A UUID whose first byte orders it.
Uuid ordered_uuid(std::uint8_t first) {
  // UUIDs compare from byte 0 onwards, so 0x10 sorts before 0x20 whatever the random rest holds.
  // The random bytes keep two results with the same first byte distinct.
  Uuid uuid = generate_uuid();
  uuid.data[0] = first;
  return uuid;
}

// Fields not given here keep their defaults. A null resource or a non-finite allocation is passed
// through unchecked, since the refusal tests need such values.
ResourceAssignment assignment(const Uuid& activity, std::shared_ptr<Resource> resource, double allocation = 1.0) {
  ResourceAssignment result;
  result.activity = activity;
  result.resource = std::move(resource);
  result.allocation = allocation;
  return result;
}

// Keeps the order of the range, so a comparison with a literal list checks order as well as
// content. A whole index can be passed too.
std::vector<Uuid> activities_of(ResourceLibrary::AssignmentRange range) {
  std::vector<Uuid> result;
  for (const ResourceAssignment& a : range) {
    result.push_back(a.activity);
  }
  return result;
}

// Names let assignments of two libraries be compared even when each library holds its own Resource
// objects. Each entry must have a resource, as it is dereferenced.
std::vector<std::string> resources_of(ResourceLibrary::AssignmentRange range) {
  std::vector<std::string> result;
  for (const ResourceAssignment& a : range) {
    result.push_back(a.resource->name());
  }
  return result;
}

// Both indexes sorted by their keys, holding the same assignments.
void expect_consistent(const ResourceLibrary& library) {
  // References are enough here: the library is const and nothing changes it during the checks.
  const auto& by_resource = library.assignmentsByResource();
  const auto& by_activity = library.assignmentsByActivity();
  // is_sorted accepts equal neighbours, so this says nothing about the order of assignments that
  // share a key. EqualKeysKeepTheirInsertionOrder covers that.
  EXPECT_TRUE(std::is_sorted(by_resource.begin(), by_resource.end(),
                             [](const auto& a, const auto& b) { return a.resource->uuid() < b.resource->uuid(); }));
  EXPECT_TRUE(std::is_sorted(by_activity.begin(), by_activity.end(),
                             [](const auto& a, const auto& b) { return a.activity < b.activity; }));
  // A failed ASSERT leaves this helper only; the calling test goes on.
  ASSERT_EQ(by_resource.size(), by_activity.size());
  for (const ResourceAssignment& a : by_resource) {
    // An assignment missing from the activity index gives 0 here, and one stored there twice gives
    // 2.
    EXPECT_EQ(std::count(by_activity.begin(), by_activity.end(), a), 1);
  }
}

// Starts each test with two resources and three assignments: a and b on Carpenter, a on Crane. The
// activity UUIDs are random, so whether a or b comes first in the activity index differs between
// runs, and tests must not depend on it.
class ResourceLibraryTest : public ::testing::Test {
protected:
  void SetUp() override {
    carpenter = std::make_shared<Resource>("Carpenter");
    crane = std::make_shared<Resource>("Crane");
    // A fatal failure in SetUp keeps the test body from running on a half-filled library.
    ASSERT_TRUE(library.addResource(carpenter));
    ASSERT_TRUE(library.addResource(crane));
    // The order of these three additions matters: the lookup tests expect a before b for
    // Carpenter, and Carpenter before Crane for a.
    ASSERT_TRUE(library.addAssignment(assignment(a, carpenter)));
    ASSERT_TRUE(library.addAssignment(assignment(b, carpenter)));
    ASSERT_TRUE(library.addAssignment(assignment(a, crane)));
  }

  // Set when the fixture object is built, before SetUp uses them. Each test has its own fixture
  // object and so its own UUIDs.
  Uuid a = generate_uuid();
  Uuid b = generate_uuid();
  std::shared_ptr<Resource> carpenter;
  std::shared_ptr<Resource> crane;
  ResourceLibrary library;
};

TEST_F(ResourceLibraryTest, ResourcesAreUniqueByNameAndUuid) {
  // SetUp made five accepted additions, two resources and three assignments, and each counted one.
  EXPECT_EQ(library.revision(), 5);
  // Created after SetUp, so that the expected messages below come from this test's calls alone.
  testing::LogCapture log;
  // The name test is byte for byte: another case is another name.
  EXPECT_TRUE(library.addResource(std::make_shared<Resource>("CARPENTER")));
  EXPECT_FALSE(library.addResource(std::make_shared<Resource>("Crane")));
  // This copy clashes by both name and UUID, yet gives one message.
  EXPECT_FALSE(library.addResource(std::make_shared<Resource>(*carpenter)));
  // Copying keeps the UUID, so after the renaming only the UUID clashes. The message then names
  // the refused resource, Joiner, and not the Carpenter already held.
  auto same_uuid = std::make_shared<Resource>(*carpenter);
  same_uuid->setName("Joiner");
  EXPECT_FALSE(library.addResource(same_uuid));
  EXPECT_FALSE(library.addResource(nullptr));
  // Five from SetUp plus one for CARPENTER; the four refusals add nothing.
  EXPECT_EQ(library.revision(), 6);
  ASSERT_EQ(library.resources().size(), 3u);
  EXPECT_EQ(library.resources()[2]->name(), "CARPENTER");
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{"Attempt to add resource 'Crane' that has already been added",
                                      "Attempt to add resource 'Carpenter' that has already been added",
                                      "Attempt to add resource 'Joiner' that has already been added",
                                      "Attempt to add a resource that does not exist"}));
  // The record carries the path of the source file that logged it, so moving that file means
  // changing this text.
  EXPECT_EQ(log.records().front().file, "tvx/core/src/resource/resource_library.cpp");
}

TEST_F(ResourceLibraryTest, AddingManyResourcesAppliesTheSameRules) {
  testing::LogCapture log;
  auto joiner = std::make_shared<Resource>("Joiner");
  // Two of the five are taken. Crane clashes with a resource already held, the null is refused,
  // and the copy of joiner clashes with an element earlier in the same batch. A refusal does not
  // stop the ones after it.
  const std::size_t added = library.addResources({joiner, std::make_shared<Resource>("Crane"), nullptr,
                                                  std::make_shared<Resource>(*joiner),
                                                  std::make_shared<Resource>("Welder")});
  EXPECT_EQ(added, 2u);
  // One revision for each resource taken: 5 + 2 = 7.
  EXPECT_EQ(library.revision(), 7);
  ASSERT_EQ(library.resources().size(), 4u);
  // The library holds the very object passed in, not a copy, and new resources go to the end of
  // the list.
  EXPECT_EQ(library.resources()[2], joiner);
  EXPECT_EQ(library.resources()[3]->name(), "Welder");
  EXPECT_EQ(log.texts(LogLevel::error).size(), 3u);
}

TEST_F(ResourceLibraryTest, ResourceLookups) {
  EXPECT_EQ(library.getResourceByName("Crane", true), crane);
  EXPECT_EQ(library.getResourceByName("crane", true), nullptr);
  // With false as the second argument case is ignored, but the whole name must still match: "Cran"
  // below finds nothing.
  EXPECT_EQ(library.getResourceByName("cRANE", false), crane);
  EXPECT_EQ(library.getResourceByName("Cran", false), nullptr);
  EXPECT_EQ(library.getResource(carpenter->uuid()), carpenter);
  EXPECT_EQ(library.getResource(generate_uuid()), nullptr);
}

TEST_F(ResourceLibraryTest, AssignmentLookups) {
  // Both have the same resource key, so they come in the order SetUp added them, whatever their
  // random UUIDs are.
  EXPECT_EQ(activities_of(library.assignmentsOf(carpenter)), (std::vector<Uuid>{a, b}));
  EXPECT_EQ(activities_of(library.assignmentsOf(crane->uuid())), (std::vector<Uuid>{a}));
  // The empty handle is given its type so that the call goes to the handle overload. It yields an
  // empty range.
  EXPECT_TRUE(library.assignmentsOf(std::shared_ptr<Resource>()).empty());
  // The UUID overload looks the resource up in the list first.
  EXPECT_TRUE(library.assignmentsOf(generate_uuid()).empty());
  EXPECT_EQ(resources_of(library.assignmentsOfActivity(a)), (std::vector<std::string>{"Carpenter", "Crane"}));
  EXPECT_TRUE(library.assignmentsOfActivity(generate_uuid()).empty());

  // The result is tested before use, since a pair that is not held gives an empty one.
  const auto found = library.getAssignment(b, carpenter->uuid());
  ASSERT_TRUE(found);
  EXPECT_EQ(found->activity, b);
  EXPECT_EQ(found->resource, carpenter);
  // Activity b and the crane both have assignments, but not with each other; the pair has to match
  // as a whole.
  EXPECT_FALSE(library.getAssignment(b, crane->uuid()));
}

TEST_F(ResourceLibraryTest, RefusedAssignmentsChangeNothing) {
  testing::LogCapture log;
  const std::int32_t before = library.revision();
  // The pair is already held with allocation 1.0. Adding it again with 5.0 is a refusal, not an
  // update; replaceAssignment is the way to change values.
  EXPECT_FALSE(library.addAssignment(assignment(a, carpenter, 5.0)));
  // The pair is matched by resource UUID, whatever the object.
  EXPECT_FALSE(library.addAssignment(assignment(a, std::make_shared<Resource>(*carpenter))));
  // A repeated pair is refused silently. This has to be checked before the next calls, which do
  // log.
  EXPECT_TRUE(log.records().empty());
  EXPECT_FALSE(library.addAssignment(assignment(b, nullptr)));
  // Neither b with Crane nor the resource is at fault here: the pair is free, so the allocation
  // alone causes the refusal.
  EXPECT_FALSE(library.addAssignment(assignment(b, crane, std::numeric_limits<double>::quiet_NaN())));
  EXPECT_FALSE(library.addAssignment(assignment(b, crane, std::numeric_limits<double>::infinity())));
  EXPECT_EQ(library.revision(), before);
  EXPECT_EQ(library.assignmentsByActivity().size(), 3u);
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{"Attempt to add a resource assignment without a resource",
                                      "Attempt to add an assignment of resource 'Crane' whose units are not a finite number",
                                      "Attempt to add an assignment of resource 'Crane' whose units are not a finite number"}));
}

TEST(ResourceLibrary, EqualKeysKeepTheirInsertionOrder) {
  ResourceLibrary library;
  const auto r1 = std::make_shared<Resource>("R1");
  const auto r2 = std::make_shared<Resource>("R2");
  const auto r3 = std::make_shared<Resource>("R3");
  library.addResources({r1, r2, r3});
  // The first bytes fix the order A < B < C. Adding C, A, B therefore differs from the sorted
  // order, and an index that also sorted by activity within one resource would be noticed.
  const Uuid activity_a = ordered_uuid(0x10);
  const Uuid activity_b = ordered_uuid(0x20);
  const Uuid activity_c = ordered_uuid(0x30);
  // One resource for C, A and B; one activity with R3, R1 and R2.
  ASSERT_TRUE(library.addAssignment(assignment(activity_c, r1)));
  ASSERT_TRUE(library.addAssignment(assignment(activity_a, r1)));
  ASSERT_TRUE(library.addAssignment(assignment(activity_b, r1)));
  ASSERT_TRUE(library.addAssignment(assignment(activity_a, r3)));
  ASSERT_TRUE(library.addAssignment(assignment(activity_a, r2)));
  // All three share R1's key, so the order of adding decides.
  EXPECT_EQ(activities_of(library.assignmentsOf(r1)), (std::vector<Uuid>{activity_c, activity_a, activity_b}));
  // R1 was added for A before R3, and R3 before R2. The resources' own random UUIDs play no part
  // within one activity.
  EXPECT_EQ(resources_of(library.assignmentsOfActivity(activity_a)), (std::vector<std::string>{"R1", "R3", "R2"}));
  expect_consistent(library);

  // Loaded at once, the same order.
  ResourceLibrary bulk;
  bulk.addResources({r1, r2, r3});
  // Bulk loading has to sort stably, or entries with equal keys could change places and differ
  // from the result above.
  bulk.addAssignments({assignment(activity_c, r1), assignment(activity_a, r1), assignment(activity_b, r1),
                       assignment(activity_a, r3), assignment(activity_a, r2)});
  EXPECT_EQ(activities_of(bulk.assignmentsOf(r1)), (std::vector<Uuid>{activity_c, activity_a, activity_b}));
  EXPECT_EQ(resources_of(bulk.assignmentsOfActivity(activity_a)), (std::vector<std::string>{"R1", "R3", "R2"}));
}

TEST(ResourceLibrary, BulkLoadEqualsAddingOneByOne) {
  // The fixed seed repeats the same picks in each run of a build. The UUIDs are still random, so
  // the sorted positions vary.
  std::mt19937 random(7);
  std::vector<std::shared_ptr<Resource>> resources;
  for (int i = 0; i < 12; ++i) {
    resources.push_back(std::make_shared<Resource>("R" + std::to_string(i)));
  }
  std::vector<Uuid> activities;
  for (int i = 0; i < 40; ++i) {
    activities.push_back(generate_uuid());
  }
  // 40 activities and 12 resources give 480 possible pairs. The three rounds draw 450 times, so
  // pairs recur both within a batch and across batches.
  auto pick = [&random](const auto& list) { return list[random() % list.size()]; };
  auto random_batch = [&](std::size_t count) {
    std::vector<ResourceAssignment> batch;
    for (std::size_t i = 0; i < count; ++i) {
      // Repeated pairs, with their own allocations, are frequent.
      ResourceAssignment item = assignment(pick(activities), pick(resources), static_cast<double>(i));
      item.fixedType = i % 2 ? ResourceAssignment::FixedType::Base : ResourceAssignment::FixedType::Total;
      // In a batch of 150 this hits items 5, 42, 79 and 116.
      if (i % 37 == 5) {
        item.allocation = std::numeric_limits<double>::quiet_NaN();
      }
      // Items 7, 48, 89 and 130, none of which has a NaN allocation as well.
      if (i % 41 == 7) {
        item.resource = nullptr;
      }
      batch.push_back(item);
    }
    return batch;
  };

  ResourceLibrary one_by_one;
  ResourceLibrary bulk;
  // Both libraries get the same resource handles, which lets their assignment lists be compared
  // directly.
  one_by_one.addResources(resources);
  bulk.addResources(resources);
  testing::LogCapture log;
  // From the second round on, the bulk load meets a library that already has assignments, so it
  // must merge with them and find repeats among them as well as inside the batch.
  for (int round = 0; round < 3; ++round) {
    const std::vector<ResourceAssignment> batch = random_batch(150);
    std::size_t added = 0;
    std::vector<bool> taken_one_by_one;
    for (const ResourceAssignment& item : batch) {
      // Adding one at a time sets the expected outcome: the first usable item of a repeated pair
      // wins and later ones are refused.
      taken_one_by_one.push_back(one_by_one.addAssignment(item));
      added += taken_one_by_one.back() ? 1 : 0;
    }
    std::vector<bool> taken;
    // The optional second argument receives one flag per item, in the order of the batch, refused
    // items included.
    EXPECT_EQ(bulk.addAssignments(batch, &taken), added);
    EXPECT_EQ(taken, taken_one_by_one) << "which ones were added";
    // A bulk load counts one revision per assignment taken, not one per call.
    EXPECT_EQ(bulk.revision(), one_by_one.revision());
    EXPECT_EQ(bulk.assignmentsByActivity(), one_by_one.assignmentsByActivity());
    EXPECT_EQ(bulk.assignmentsByResource(), one_by_one.assignmentsByResource());
    expect_consistent(bulk);
  }
  // An empty batch adds nothing, and the flag list may be left out.
  EXPECT_EQ(bulk.addAssignments({}), 0u);
}

TEST(ResourceLibrary, BulkLoadLogsUnusableAssignmentsOnce) {
  ResourceLibrary library;
  const auto crew = std::make_shared<Resource>("Crew");
  library.addResource(crew);
  testing::LogCapture log;
  // Two of the three items are unusable, one without a resource and one with infinite units. They
  // share one message with their count, where addAssignment logs each by itself. The third is
  // still added.
  EXPECT_EQ(library.addAssignments({assignment(generate_uuid(), nullptr),
                                    assignment(generate_uuid(), crew, -std::numeric_limits<double>::infinity()),
                                    assignment(generate_uuid(), crew)}),
            1u);
  EXPECT_EQ(log.texts(LogLevel::error),
            (std::vector<std::string>{
                "Refused 2 resource assignments without a resource or whose units are not a finite number"}));
}

TEST_F(ResourceLibraryTest, RemovingAResourceRemovesItsAssignments) {
  const std::int32_t before = library.revision();
  // The copy is a different object with the same UUID, and that is enough to remove the held one.
  EXPECT_TRUE(library.removeResource(std::make_shared<Resource>(*carpenter))); // matched by UUID
  // One revision in all, although two assignments go with the resource.
  EXPECT_EQ(library.revision(), before + 1);
  ASSERT_EQ(library.resources().size(), 1u);
  EXPECT_EQ(library.resources()[0], crane);
  EXPECT_FALSE(library.getAssignment(a, carpenter->uuid()));
  EXPECT_FALSE(library.getAssignment(b, carpenter->uuid()));
  // What is left is a on Crane, and it must be the same in both indexes.
  EXPECT_EQ(library.assignmentsByResource().size(), 1u);
  EXPECT_EQ(library.assignmentsByActivity().size(), 1u);
  expect_consistent(library);

  // Already removed, so refused without a revision; a null handle is treated alike.
  EXPECT_FALSE(library.removeResource(carpenter));
  EXPECT_FALSE(library.removeResource(nullptr));
  EXPECT_EQ(library.revision(), before + 1);
}

TEST_F(ResourceLibraryTest, RemovingManyResourcesEqualsRemovingThemOneByOne) {
  const auto welder = std::make_shared<Resource>("Welder");
  ASSERT_TRUE(library.addResource(welder));
  ASSERT_TRUE(library.addAssignment(assignment(b, welder)));
  // Copied before anything is removed, so both start from equal contents. The copy owns separate
  // Resource objects, hence the lookup by name in it and the comparison by names further down.
  ResourceLibrary oneByOne = library;
  ASSERT_TRUE(oneByOne.removeResource(oneByOne.getResourceByName("Carpenter", true)));
  ASSERT_TRUE(oneByOne.removeResource(oneByOne.getResourceByName("Welder", true)));

  const std::int32_t before = library.revision();
  // Matched by UUID; one not held and a null are passed over.
  const std::vector<ResourceLibrary::ResourceHandle> doomed = {
      std::make_shared<Resource>(*carpenter), welder, std::make_shared<Resource>("Nobody"), nullptr};
  EXPECT_EQ(library.removeResources(doomed), 2u);
  // Two revisions, one per resource removed, the same as two single calls. The three assignments
  // that go with them are not counted.
  EXPECT_EQ(library.revision(), before + 2);
  ASSERT_EQ(library.resources().size(), 1u);
  EXPECT_EQ(library.resources()[0], crane);
  EXPECT_EQ(resources_of(library.assignmentsOfActivity(a)), resources_of(oneByOne.assignmentsOfActivity(a)));
  EXPECT_EQ(library.assignmentsByResource().size(), oneByOne.assignmentsByResource().size());
  // Activity b had Carpenter and Welder, and both are gone.
  EXPECT_TRUE(library.assignmentsOfActivity(b).empty());
  expect_consistent(library);
  // With none of them held any more, the same list changes nothing.
  EXPECT_EQ(library.removeResources(doomed), 0u);
  EXPECT_EQ(library.revision(), before + 2);
}

TEST_F(ResourceLibraryTest, RemovingOneAssignment) {
  const std::int32_t before = library.revision();
  // The held assignment has allocation 1.0; the 99.0 here does not prevent the match on activity
  // and resource.
  EXPECT_TRUE(library.removeAssignment(assignment(a, carpenter, 99.0))); // only the key fields count
  EXPECT_FALSE(library.getAssignment(a, carpenter->uuid()));
  EXPECT_TRUE(library.getAssignment(a, crane->uuid()));
  EXPECT_TRUE(library.removeAssignment(a, crane));
  EXPECT_TRUE(library.removeAssignment(b, carpenter->uuid()));
  // The three forms of the call, by assignment, by handle and by UUID, each count one revision.
  EXPECT_EQ(library.revision(), before + 3);
  EXPECT_TRUE(library.assignmentsByActivity().empty());
  EXPECT_TRUE(library.assignmentsByResource().empty());

  EXPECT_FALSE(library.removeAssignment(b, carpenter));
  EXPECT_FALSE(library.removeAssignment(b, generate_uuid()));
  // A default assignment has no resource and so matches nothing.
  EXPECT_FALSE(library.removeAssignment(ResourceAssignment{}));
  EXPECT_EQ(library.revision(), before + 3);
}

TEST_F(ResourceLibraryTest, ReplacingAnAssignmentKeepsItsPlace) {
  // Gives Carpenter a third assignment, so the one replaced below has two entries behind it.
  ASSERT_TRUE(library.addAssignment(assignment(generate_uuid(), carpenter)));
  const std::vector<Uuid> carpenters = activities_of(library.assignmentsOf(carpenter));
  const std::vector<std::string> ofA = resources_of(library.assignmentsOfActivity(a));
  const std::int32_t before = library.revision();
  // The replaced entry stands first in both lists. Removing it and adding it again would put it
  // last, giving Crane before Carpenter for a.
  EXPECT_TRUE(library.replaceAssignment(assignment(a, carpenter, 7.5)));
  EXPECT_EQ(library.getAssignment(a, carpenter->uuid())->allocation, 7.5);
  EXPECT_EQ(activities_of(library.assignmentsOf(carpenter)), carpenters);
  EXPECT_EQ(resources_of(library.assignmentsOfActivity(a)), ofA);
  EXPECT_EQ(library.revision(), before + 1);
  expect_consistent(library);

  // Refused, nothing changed: no such assignment, no resource, no finite units.
  EXPECT_FALSE(library.replaceAssignment(assignment(b, crane, 2.0)));
  EXPECT_FALSE(library.replaceAssignment(assignment(a, nullptr, 2.0)));
  EXPECT_FALSE(library.replaceAssignment(assignment(a, crane, std::numeric_limits<double>::quiet_NaN())));
  EXPECT_EQ(library.revision(), before + 1);
  // The refused NaN left the old allocation in place.
  EXPECT_EQ(library.getAssignment(a, crane->uuid())->allocation, 1.0);
}

TEST_F(ResourceLibraryTest, RemovingAnActivitysAssignmentsCountsOneRevision) {
  const std::int32_t before = library.revision();
  // Takes out both assignments of a, on Carpenter and on Crane, as one change.
  library.removeAssignmentsOf(a);
  EXPECT_EQ(library.revision(), before + 1);
  ASSERT_EQ(library.assignmentsByActivity().size(), 1u);
  ASSERT_EQ(library.assignmentsByResource().size(), 1u);
  EXPECT_EQ(library.assignmentsByActivity().front().activity, b);
  EXPECT_EQ(library.assignmentsByResource().front().activity, b);
  // Neither an unknown activity nor one already emptied counts as a change.
  library.removeAssignmentsOf(generate_uuid());
  library.removeAssignmentsOf(a);
  EXPECT_EQ(library.revision(), before + 1);

  // Added again, each is there once.
  EXPECT_TRUE(library.addAssignment(assignment(a, carpenter)));
  EXPECT_TRUE(library.addAssignment(assignment(a, crane)));
  EXPECT_EQ(library.assignmentsByActivity().size(), 3u);
  expect_consistent(library);
}

TEST_F(ResourceLibraryTest, RemovingTheAssignmentsOfManyActivities) {
  const Uuid c = generate_uuid();
  ASSERT_TRUE(library.addAssignment(assignment(c, crane)));
  const std::int32_t before = library.revision();
  // The UUID in the middle belongs to no assignment and is passed over.
  const std::vector<Uuid> doomed{a, generate_uuid(), c};
  library.removeAssignmentsOf(doomed);
  // Three assignments of two activities go, yet the whole call counts one revision.
  EXPECT_EQ(library.revision(), before + 1);
  EXPECT_EQ(activities_of(library.assignmentsByActivity()), (std::vector<Uuid>{b}));
  EXPECT_EQ(activities_of(library.assignmentsByResource()), (std::vector<Uuid>{b}));
  library.removeAssignmentsOf(doomed);
  // An empty list is no change either.
  library.removeAssignmentsOf(std::vector<Uuid>{});
  EXPECT_EQ(library.revision(), before + 1);
}

TEST_F(ResourceLibraryTest, ClearEmptiesEverything) {
  const std::int32_t before = library.revision();
  library.clear();
  // Clearing goes on counting from the old revision, 5 to 6, and does not start again at zero.
  EXPECT_EQ(library.revision(), before + 1);
  EXPECT_TRUE(library.resources().empty());
  EXPECT_TRUE(library.assignmentsByActivity().empty());
  EXPECT_TRUE(library.assignmentsByResource().empty());
}

TEST_F(ResourceLibraryTest, CopiesOwnTheirResources) {
  ResourceLibrary copy;
  // Assigned to an existing library, so this tests copy assignment and not copy construction.
  copy = library;
  EXPECT_EQ(copy.revision(), library.revision());
  ASSERT_EQ(copy.resources().size(), 2u);
  // Another object with equal values: the resources are cloned, not shared.
  EXPECT_NE(copy.resources()[0].get(), carpenter.get());
  EXPECT_EQ(*copy.resources()[0], *carpenter);
  // Every assignment of the copy refers to the copy's resources.
  for (const ResourceAssignment& assignment : copy.assignmentsByActivity()) {
    EXPECT_TRUE(assignment.resource == copy.resources()[0] || assignment.resource == copy.resources()[1]);
  }
  // Each index stores its own handles, so both have to be pointed at the cloned resources.
  // Checking one would not cover the other.
  for (const ResourceAssignment& assignment : copy.assignmentsByResource()) {
    EXPECT_TRUE(assignment.resource == copy.resources()[0] || assignment.resource == copy.resources()[1]);
  }
  // Editing the copy leaves the source alone.
  copy.resources()[0]->setName("Joiner");
  EXPECT_EQ(carpenter->name(), "Carpenter");
  copy.removeAssignmentsOf(a);
  // The assignment lists are separate too: the source still has its three.
  EXPECT_EQ(library.assignmentsByActivity().size(), 3u);
}

// ---- With a storepoint ----

class ResourceLibraryStorepointTest : public ::testing::Test {
protected:
  ResourceLibraryStorepointTest()
      : clock(boost::gregorian::date(2024, 1, 1)), storepoint("Current", BaseUnit::Days, nullptr) {}

  // Builds the activity locally and moves it into the storepoint. The tests keep the returned
  // pointer across later calls of add and never delete it.
  Activity* add(const std::string& id, std::int32_t at_completion, ActivityType type = ActivityType::Task) {
    Activity activity(id, &storepoint);
    activity.setType(type);
    activity.setAtCompletionDuration(BaseSpan{at_completion, BaseUnit::Days});
    return storepoint.createActivity(std::move(activity));
  }

  // The storepoint's own library, by reference, so changes the storepoint makes to it are seen
  // here.
  ResourceLibrary& library() { return storepoint.resources(); }

  // Declared before the storepoint, so the clock is in place before the storepoint is built and is
  // released after it is destroyed.
  testing::ScopedFixedClock clock;
  Storepoint storepoint;
};

TEST_F(ResourceLibraryStorepointTest, PeakUnitsPerBase) {
  const auto crew = std::make_shared<Resource>("Crew");
  ASSERT_TRUE(library().addResource(crew));
  // Without assignments the peak is 0.
  EXPECT_EQ(library().peakPerBaseAssignment(crew, storepoint), 0.0);

  Activity* ten_days = add("A", 10);
  Activity* other = add("B", 10);
  Activity* finish = add("M", 0, ActivityType::FinishMilestone);
  // Left at the default type, the 40 units are a total spread over 10 days, 4 a day.
  ResourceAssignment total = assignment(ten_days->getUuid(), crew, 40);
  ResourceAssignment base = assignment(other->getUuid(), crew, 3);
  // A Base assignment already states its units per day, so its 3 is not divided by the duration.
  base.fixedType = ResourceAssignment::FixedType::Base;
  ASSERT_TRUE(library().addAssignment(total));
  ASSERT_TRUE(library().addAssignment(base));
  // The peak is the larger of 4 and 3, not their sum.
  EXPECT_DOUBLE_EQ(library().peakPerBaseAssignment(crew, storepoint), 4.0);

  // A milestone's duration counts as 1.
  ASSERT_TRUE(library().addAssignment(assignment(finish->getUuid(), crew, 5)));
  EXPECT_DOUBLE_EQ(library().peakPerBaseAssignment(crew, storepoint), 5.0);

  // Negative values never beat 0.
  const auto refund = std::make_shared<Resource>("Refund");
  ASSERT_TRUE(library().addResource(refund));
  // -10 over 10 days is -1, below the starting value 0.
  ASSERT_TRUE(library().addAssignment(assignment(ten_days->getUuid(), refund, -10)));
  EXPECT_EQ(library().peakPerBaseAssignment(refund, storepoint), 0.0);
}

TEST_F(ResourceLibraryStorepointTest, PeakUnitsLeaveOutAssignmentsOfMissingActivities) {
  const auto crew = std::make_shared<Resource>("Crew");
  ASSERT_TRUE(library().addResource(crew));
  const Uuid gone = generate_uuid();
  // The library takes an assignment without asking whether its activity exists.
  ASSERT_TRUE(library().addAssignment(assignment(gone, crew, 50)));
  ASSERT_TRUE(library().addAssignment(assignment(add("A", 2)->getUuid(), crew, 8)));
  testing::LogCapture log;
  // 8 units over 2 days make 4. The 50 units of the missing activity would have given a higher
  // peak, had they counted.
  EXPECT_DOUBLE_EQ(library().peakPerBaseAssignment(crew, storepoint), 4.0);
  // Two messages for one missing activity: a warning from the failed lookup and an error about the
  // assignment left out.
  EXPECT_EQ(log.texts(LogLevel::warning),
            (std::vector<std::string>{"Invalid Activity requested \"" + boost::uuids::to_string(gone) + "\""}));
  EXPECT_EQ(log.texts(LogLevel::error), (std::vector<std::string>{"Could not get activity from assignment"}));
}

TEST_F(ResourceLibraryStorepointTest, CopyForActivities) {
  // Resource UUIDs ordered R1 < R2 < R3, added in another order.
  auto make = [](const char* name, std::uint8_t first) {
    // Uses the long constructor because it accepts a UUID; the short one by name would give a
    // random order.
    return std::make_shared<Resource>(name, ResourceType::NonLabor, "ea", 1.0, BaseUnit::Days, 1, currency_t{5000},
                                      currency_t{0}, ordered_uuid(first));
  };
  const auto r3 = make("R3", 0x30);
  const auto r1 = make("R1", 0x10);
  const auto r2 = make("R2", 0x20);
  library().addResources({r3, r1, r2});
  Activity* a = add("A", 1);
  Activity* b = add("B", 1);
  Activity* c = add("C", 1);
  // Values other than the defaults, so that a field forgotten in copying would show.
  ResourceAssignment special = assignment(a->getUuid(), r3, 2.5);
  special.fixedType = ResourceAssignment::FixedType::Base;
  special.accrueAt = ResourceAssignmentAccrueAt::End;
  library().addAssignments({special, assignment(b->getUuid(), r1), assignment(a->getUuid(), r1),
                            assignment(c->getUuid(), r2)});

  // From itself: nothing happens.
  const std::int32_t before = library().revision();
  // Copying starts by clearing the target, so without a check for the same library this call would
  // wipe its own source.
  library().copyForActivities(library(), std::vector<const Activity*>{a});
  EXPECT_EQ(library().revision(), before);
  EXPECT_EQ(library().resources().size(), 3u);

  // For A: its assignments and the resources they use, in UUID order.
  ResourceLibrary clipboard;
  clipboard.copyForActivities(library(), std::vector<const Activity*>{a});
  // A uses R3 and R1 but not R2, so R2 stays behind.
  ASSERT_EQ(clipboard.resources().size(), 2u);
  EXPECT_EQ(clipboard.resources()[0]->name(), "R1");
  EXPECT_EQ(clipboard.resources()[1]->name(), "R3");
  // The clipboard gets copies, equal in value but separate objects.
  EXPECT_NE(clipboard.resources()[0], r1);
  EXPECT_EQ(*clipboard.resources()[0], *r1);
  EXPECT_EQ(*clipboard.resources()[1], *r3);
  EXPECT_EQ(activities_of(clipboard.assignmentsByActivity()), (std::vector<Uuid>{a->getUuid(), a->getUuid()}));
  const auto copied = clipboard.getAssignment(a->getUuid(), r3->uuid());
  ASSERT_TRUE(copied);
  // The copied assignment points to the clipboard's own R3, not to the source's.
  EXPECT_EQ(copied->resource, clipboard.resources()[1]);
  EXPECT_EQ(copied->fixedType, ResourceAssignment::FixedType::Base);
  EXPECT_EQ(copied->allocation, 2.5);
  EXPECT_EQ(copied->accrueAt, ResourceAssignmentAccrueAt::End);
  // One revision for the clearing, one per resource and one per assignment.
  EXPECT_EQ(clipboard.revision(), 1 + 2 + 2);
  expect_consistent(clipboard);

  // An empty list copies every assignment and exactly the resources used.
  const auto unused = std::make_shared<Resource>("Unused");
  library().addResource(unused);
  // The clipboard still holds the copy for A. It is replaced and not added to, which gives exactly
  // four assignments and three resources, without Unused.
  clipboard.copyForActivities(library(), {});
  EXPECT_EQ(clipboard.assignmentsByResource().size(), 4u);
  ASSERT_EQ(clipboard.resources().size(), 3u);
  EXPECT_EQ(clipboard.resources()[0]->name(), "R1");
  EXPECT_EQ(clipboard.resources()[1]->name(), "R2");
  EXPECT_EQ(clipboard.resources()[2]->name(), "R3");
  expect_consistent(clipboard);
}

TEST_F(ResourceLibraryStorepointTest, DuplicatedStorepointsHoldTheirOwnResources) {
  const auto crew = std::make_shared<Resource>("Crew", ResourceType::Labor, "h", 4.0, BaseUnit::Hours, 8,
                                               currency_t{50000}, currency_t{0});
  ASSERT_TRUE(library().addResource(crew));
  Activity* a = add("A", 5);
  ASSERT_TRUE(library().addAssignment(assignment(a->getUuid(), crew, 40)));

  const std::unique_ptr<Storepoint> baseline = storepoint.duplicate("Baseline");
  const ResourceLibrary& kept = baseline->resources();
  ASSERT_EQ(kept.resources().size(), 1u);
  const std::shared_ptr<Resource> kept_crew = kept.resources()[0];
  EXPECT_NE(kept_crew, crew);
  EXPECT_EQ(*kept_crew, *crew);
  ASSERT_EQ(kept.assignmentsByActivity().size(), 1u);
  // As with copied libraries, the handles of both indexes must lead to the duplicate's own
  // resource.
  EXPECT_EQ(kept.assignmentsByActivity()[0].resource, kept_crew);
  EXPECT_EQ(kept.assignmentsByResource()[0].resource, kept_crew);
  // The duplicate takes over the revision instead of counting from zero.
  EXPECT_EQ(kept.revision(), library().revision());

  // Editing the current schedule's resource, as the edit commands do by
  // assigning new values, leaves the snapshot as it was.
  *crew = Resource("Crew", ResourceType::Labor, "h", 4.0, BaseUnit::Hours, 8, currency_t{75000}, currency_t{0},
                   crew->uuid());
  crew->setName("Day crew");
  EXPECT_EQ(kept_crew->name(), "Crew");
  EXPECT_EQ(kept_crew->monetaryRate(), currency_t{50000});
  library().removeAssignment(a->getUuid(), crew);
  EXPECT_EQ(kept.assignmentsByActivity().size(), 1u);
  // The duplicate's activity has the same UUID, so the original's UUID finds it there.
  const Activity* kept_a = baseline->findActivity(a->getUuid());
  ASSERT_NE(kept_a, nullptr);
  // Uses the old rate: 40 * 8 * 50000 = 16000000. With the new rate of 75000 it would be 24000000.
  EXPECT_EQ(kept.assignmentsByActivity()[0].totalCost(*kept_a, ResourceStatusing::AtCompletion),
            currency_t{40 * 8 * 50000});
}

TEST_F(ResourceLibraryStorepointTest, DeletingActivitiesRemovesTheirAssignments) {
  const auto crew = std::make_shared<Resource>("Crew");
  ASSERT_TRUE(library().addResource(crew));
  std::vector<const Activity*> doomed;
  for (int i = 0; i < 20; ++i) {
    Activity* activity = add("A" + std::to_string(i), 1);
    ASSERT_TRUE(library().addAssignment(assignment(activity->getUuid(), crew)));
    // Picks every second activity, 10 of the 20, so the removed assignments lie scattered among
    // the kept ones.
    if (i % 2 == 0) {
      doomed.push_back(activity);
    }
  }
  const std::int32_t before = library().revision();
  // The deletion goes through the storepoint, which removes the assignments from its library as
  // well.
  EXPECT_EQ(storepoint.deleteActivities(doomed), 10u);
  EXPECT_EQ(library().assignmentsByActivity().size(), 10u);
  // Ten assignments go in one revision.
  EXPECT_EQ(library().revision(), before + 1);
  // No assignment may be left that refers to a deleted activity.
  for (const ResourceAssignment& left : library().assignmentsByResource()) {
    EXPECT_NE(storepoint.findActivity(left.activity), nullptr);
  }
  expect_consistent(library());
}

} // namespace
} // namespace tvx
