/*
 * Checks the commands that edit the resource library and the assignments of resources to
 * activities. The tests share a fixture whose project holds two resources, Crew and Crane, and
 * each builds a command from resource objects or assignment values, runs it and compares project
 * dumps. Successful commands go through expect_exact_undo_redo, which leaves the command done, so
 * later checks see the state after Do. Refused commands must leave the dump unchanged, and several
 * tests also check the log, the hints or the modified count.
 */
#include "tvx/app/commands/resource_assignment_commands.hpp"
#include "tvx/app/commands/resources_manip_command.hpp"

#include "command_test_project.hpp"

#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tvx::app {
namespace {

using testing::CommandTestProject;

std::shared_ptr<Resource> resource_named(const CommandTestProject& p, const char* name) {
  return p.storepoint->resources().getResourceByName(name, true);
}

// The activity is looked up by ID and stored by uuid, so it must exist in the project. The units
// end up as the assignment's allocation.
ResourceAssignment resource_assignment_of(const CommandTestProject& p, const char* activity,
                                          std::shared_ptr<Resource> resource, double units) {
  return ResourceAssignment{p.activity(activity)->getUuid(), std::move(resource), ResourceAssignment::FixedType::Total,
                            units};
}

std::vector<std::string> resource_names_of(const CommandTestProject& p) {
  std::vector<std::string> names;
  for (const auto& resource : p.storepoint->resources().resources()) {
    names.push_back(resource->name());
  }
  return names;
}

// Crew comes with the test project and is assigned to A1000 and A1010. The constructor adds Crane
// after it and assigns it to A1020. The member p is built before the constructor body runs,
// although it is declared below it.
struct ResourceLibraryFixture : ::testing::Test {
  ResourceLibraryFixture() {
    p.storepoint->resources().addResource(std::make_shared<Resource>("Crane"));
    p.storepoint->resources().addAssignment(resource_assignment_of(p, "A1020", resource_named(p, "Crane"), 3.0));
  }
  CommandTestProject p;
};

using ResourcesManipCommandTest = ResourceLibraryFixture;

TEST_F(ResourcesManipCommandTest, DeleteAddAndEditUndoExactly) {
  // Crew goes and a new Crew takes its name, with an assignment; Crane is
  // renamed in place.
  auto crew = resource_named(p, "Crew");
  auto crane = resource_named(p, "Crane");
  auto fresh = std::make_shared<Resource>("Crew");
  // The edit is made on a copy, so crane itself keeps its name until Do. The command takes the
  // pair of the existing object and its wanted content.
  auto edited = std::make_shared<Resource>(*crane);
  edited->setName("Tower Crane");
  // The three lists are additions, deletions and edits. The library refuses a second resource of
  // the same name, so fresh can enter as "Crew" only once the old Crew is out.
  ResourcesManipCommand command(&p.host, p.storepoint, {fresh}, {crew}, {{crane, edited}});
  command.setNewAssignments({resource_assignment_of(p, "A1070", fresh, 1.0)});
  EXPECT_EQ(command.GetName(), "Resources modification");
  const std::string before = p.dump();
  testing::expect_exact_undo_redo(p, command);
  // Deleting Crew leaves Crane first, and the new Crew goes to the end. Undo must therefore put
  // the old one back at the front and not append it.
  EXPECT_EQ(resource_names_of(p), (std::vector<std::string>{"Tower Crane", "Crew"}));
  EXPECT_EQ(resource_named(p, "Tower Crane"), crane);  // the same object
  EXPECT_EQ(p.storepoint->resources().assignmentsOf(fresh).size(), 1u);
  // The helper left the command done, so this is a second Undo, and its hint is the last one
  // recorded.
  ASSERT_TRUE(command.Undo());
  // Crew is back at its former place, with both its assignments.
  EXPECT_EQ(resource_names_of(p), (std::vector<std::string>{"Crew", "Crane"}));
  EXPECT_EQ(p.storepoint->resources().assignmentsOf(crew).size(), 2u);
  EXPECT_EQ(p.dump(), before);
  EXPECT_EQ(p.host.hints.front(), (std::pair<std::int32_t, std::string>{0x34, "resources manipulation command do"}));
  EXPECT_EQ(p.host.hints.back(), (std::pair<std::int32_t, std::string>{0x34, "resources manipulation command undo"}));
}

TEST_F(ResourcesManipCommandTest, ARefusedResourceTakesNoAssignments) {
  // A second "Crane" is refused by the library; its assignment is not made
  // and Undo removes only what Do added.
  auto twin = std::make_shared<Resource>("Crane");
  auto other = std::make_shared<Resource>("Hoist");
  ResourcesManipCommand command(&p.host, p.storepoint, {twin, other}, {}, {});
  // Both assignments are for the same activity, so the one difference between them is whether
  // their resource was accepted. Do succeeds although part of its list was refused.
  command.setNewAssignments({resource_assignment_of(p, "A1000", twin, 1.0), resource_assignment_of(p, "A1000", other, 1.0)});
  testing::expect_exact_undo_redo(p, command);
  EXPECT_TRUE(p.storepoint->resources().assignmentsOf(twin).empty());
  EXPECT_EQ(p.storepoint->resources().assignmentsOf(other).size(), 1u);
}

TEST_F(ResourcesManipCommandTest, NoChangeIsNothingDone) {
  ResourcesManipCommand command(&p.host, p.storepoint, {}, {}, {});
  tvx::testing::LogCapture log;
  // With three empty lists Do returns false, so a command processor would not store an undo step
  // that does nothing.
  EXPECT_FALSE(command.Do());
  EXPECT_EQ(p.host.modified, 0);
  EXPECT_TRUE(log.contains(LogLevel::info, "- New Resources: "));
  EXPECT_TRUE(log.contains(LogLevel::info, "No resource was changed"));
}

TEST_F(ResourcesManipCommandTest, FailsWithoutItsStorepoint) {
  // A null storepoint is accepted at construction, and the failure comes with Do. It leaves two
  // records: an info one with the command's display name and an error one with the class and the
  // step.
  ResourcesManipCommand command(&p.host, nullptr, {std::make_shared<Resource>("Hoist")}, {}, {});
  tvx::testing::LogCapture log;
  EXPECT_FALSE(command.Do());
  EXPECT_TRUE(log.contains(LogLevel::info, "Could not thaw necessary storepoint in Resources modification"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not thaw necessary storepoint in ResourcesManipCommand do"));
  EXPECT_TRUE(p.host.hints.empty());
}

using ResourceAssignmentCommandsTest = ResourceLibraryFixture;

TEST_F(ResourceAssignmentCommandsTest, PaneEditsUndoExactly) {
  auto crew = resource_named(p, "Crew");
  auto crane = resource_named(p, "Crane");
  // The lists are additions, removals and pairs of old and new values. One command uses all three,
  // so Undo has to reverse a mix of steps.
  ResourceAssignmentsManipCommand command(
      &p.host, p.storepoint, {resource_assignment_of(p, "A1070", crane, 1.0)},
      {resource_assignment_of(p, "A1010", crew, 1.0)},
      {{resource_assignment_of(p, "A1000", crew, 2.0), resource_assignment_of(p, "A1000", crew, 4.0)}});
  EXPECT_EQ(command.GetName(), "Modify resource assignments");
  testing::expect_exact_undo_redo(p, command);
  // Relies on the do, undo and redo that the line above has just run.
  testing::expect_do_undo_redo_hints(p, 0x38, "resource assignments manipulation command");
}


TEST_F(ResourceAssignmentCommandsTest, AChangedAllocationKeepsTheAssignmentsPlace) {
  auto crew = resource_named(p, "Crew");
  // Reads the library afresh on each call, so the same lambda serves before Do, after it and after
  // Undo.
  const auto order = [&] {
    std::vector<boost::uuids::uuid> activities;
    for (const ResourceAssignment& a : p.storepoint->resources().assignmentsOf(crew)) {
      activities.push_back(a.activity);
    }
    return activities;
  };
  const std::vector<boost::uuids::uuid> before = order();
  // With a single assignment the order could not change and the comparisons below would prove
  // nothing.
  ASSERT_GE(before.size(), 2U);
  ResourceAssignmentsManipCommand command(
      &p.host, p.storepoint, {}, {},
      {{resource_assignment_of(p, "A1000", crew, 2.0), resource_assignment_of(p, "A1000", crew, 4.0)}});
  ASSERT_TRUE(command.Do());
  EXPECT_EQ(order(), before);
  EXPECT_EQ(p.storepoint->resources().getAssignment(p.activity("A1000")->getUuid(), crew->uuid())->allocation, 4.0);
  ASSERT_TRUE(command.Undo());
  EXPECT_EQ(order(), before);
}

TEST_F(ResourceAssignmentCommandsTest, ARefusedStepChangesNothing) {
  auto crew = resource_named(p, "Crew");
  // A removal of an assignment that is not there, listed after a valid
  // addition: nothing is applied.
  ResourceAssignmentsManipCommand command(&p.host, p.storepoint, {resource_assignment_of(p, "A1070", crew, 1.0)},
                                          {resource_assignment_of(p, "A1020", crew, 1.0)}, {});
  // One dump serves both refused commands. In the first, Crew is not assigned to A1020, which has
  // Crane. In the second, A1000 already has Crew, and the 9.0 units must not overwrite the
  // existing allocation.
  const std::string before = p.dump();
  EXPECT_FALSE(command.Do());
  EXPECT_EQ(p.dump(), before);
  EXPECT_EQ(p.host.modified, 0);
  // A duplicate addition.
  ResourceAssignmentsManipCommand duplicate(&p.host, p.storepoint, {resource_assignment_of(p, "A1000", crew, 9.0)},
                                            {}, {});
  EXPECT_FALSE(duplicate.Do());
  EXPECT_EQ(p.dump(), before);
  // A command with nothing to do also returns false and does not mark the project as modified.
  ResourceAssignmentsManipCommand empty(&p.host, p.storepoint, {}, {}, {});
  EXPECT_FALSE(empty.Do());
  EXPECT_EQ(p.host.modified, 0);
}

TEST_F(ResourceAssignmentCommandsTest, UnassignAndReplaceOne) {
  auto crew = resource_named(p, "Crew");
  ResourceUnassignCommand unassign(&p.host, p.storepoint, resource_assignment_of(p, "A1000", crew, 2.0));
  EXPECT_EQ(unassign.GetName(), "Resource unassignment");
  testing::expect_exact_undo_redo(p, unassign);
  EXPECT_FALSE(p.storepoint->resources().getAssignment(p.activity("A1000")->getUuid(), crew->uuid()));
  {
    tvx::testing::LogCapture log;
    // The first command is still done, so the assignment is already gone and a second unassignment
    // has nothing to remove.
    ResourceUnassignCommand gone(&p.host, p.storepoint, resource_assignment_of(p, "A1000", crew, 2.0));
    EXPECT_FALSE(gone.Do());
    EXPECT_TRUE(log.contains(LogLevel::error, "Activity does not have assignment for this resource"));
  }
  // The replacement may name another activity: Crew moves from A1010 to A1070.
  ResourceAssignmentManipCommand replace(&p.host, p.storepoint, resource_assignment_of(p, "A1010", crew, 1.0),
                                         resource_assignment_of(p, "A1070", crew, 1.0));
  EXPECT_EQ(replace.GetName(), "Resource Manipulation");
  testing::expect_exact_undo_redo(p, replace);
}

TEST_F(ResourceAssignmentCommandsTest, ARefusedReplacementKeepsTheOldAssignment) {
  auto crew = resource_named(p, "Crew");
  // The new assignment duplicates A1010's own.
  ResourceAssignmentManipCommand replace(&p.host, p.storepoint, resource_assignment_of(p, "A1000", crew, 2.0),
                                         resource_assignment_of(p, "A1010", crew, 5.0));
  const std::string before = p.dump();
  tvx::testing::LogCapture log;
  EXPECT_FALSE(replace.Do());
  // A1000 must still have its 2 units. A replacement that removed the old assignment and then
  // stopped at the refused addition would lose them.
  EXPECT_EQ(p.dump(), before);
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not add resource assignment"));
  EXPECT_TRUE(p.host.hints.empty());
}

} // namespace
} // namespace tvx::app
