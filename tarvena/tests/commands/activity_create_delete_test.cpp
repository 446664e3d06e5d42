/*
 * Checks that creating and deleting activities can be undone and redone exactly, including
 * selection, view hints and the places of links. The commands reach the storepoint through the
 * host of a CommandTestProject, and expect_exact_undo_redo runs Do, Undo and Do again, so the
 * checks after it see the command done. The refusal tests compare dumps of the project to show
 * that a failed Do left nothing behind.
 */
#include "tvx/app/commands/activity_create_command.hpp"
#include "tvx/app/commands/activity_delete_command.hpp"

#include "command_test_project.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::app {
namespace {

using testing::CommandTestProject;

// Sorted, so that a comparison does not depend on the order in which the selection lists its
// members.
std::vector<std::string> selected_ids(const ActivitySelection& selection) {
  std::vector<std::string> ids;
  for (const Activity* activity : selection.members()) {
    ids.push_back(activity->getId());
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

TEST(ActivityCreateCommand, CreatesSelectsAndUndoesByUuid) {
  CommandTestProject p;
  Activity fresh("A1080", testing::command_test_uuid(80), p.storepoint);
  ActivityCreateCommand command(fresh, &p.host);
  EXPECT_EQ(command.GetName(), "New Activity");
  expect_exact_undo_redo(p, command);
  EXPECT_EQ(selected_ids(p.selection), std::vector<std::string>{"A1080"});
  // The hints are recorded in the order of the calls: index 0 is the first Do, index 1 the Undo.
  EXPECT_EQ(p.host.hints[0], (std::pair<std::int32_t, std::string>{0x78, "activity create command do"}));
  EXPECT_EQ(p.host.hints[1], (std::pair<std::int32_t, std::string>{0x38, "activity create command undo"}));
  // Undo of the last activity selects the one before it.
  ASSERT_TRUE(command.Undo());
  EXPECT_EQ(selected_ids(p.selection), std::vector<std::string>{"A1070"});
}

TEST(ActivityCreateCommand, TakenIdIsRefusedAndUndoNeverRemovesTheOther) {
  CommandTestProject p;
  const std::string before = p.dump();
  // The ID belongs to a stored activity but the UUID is new. An Undo that searched by ID would
  // delete the stored A1000; searching by UUID finds nothing, so it fails and logs.
  Activity taken("A1000", testing::command_test_uuid(81), p.storepoint);
  ActivityCreateCommand command(taken, &p.host);
  tvx::testing::LogCapture log;
  EXPECT_FALSE(command.Do());
  EXPECT_EQ(p.dump(), before);
  EXPECT_TRUE(p.host.hints.empty());
  EXPECT_FALSE(command.Undo());
  EXPECT_EQ(p.dump(), before);
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not delete activity in activity create command Undo"));

  // The ID "-1" is refused as invalid data, a different refusal from that of a taken ID.
  Activity placeholder("-1", testing::command_test_uuid(82), p.storepoint);
  ActivityCreateCommand invalid(placeholder, &p.host);
  EXPECT_FALSE(invalid.Do());
  EXPECT_TRUE(log.contains(LogLevel::error, "Invalid data in activity create command do"));
}

TEST(ActivityDeleteCommand, RestoresEverythingInPlace) {
  struct Case {
    const char* name;
    std::vector<const char*> ids;
  };
  const Case cases[] = {
      {"linked pair", {"A1010", "A1000"}},
      {"with codes and resources", {"A1000"}},
      {"hammock and milestone", {"H1050", "M1030", "F1040"}},
      {"all", {"A1070", "A1000", "A1010", "A1020", "M1030", "F1040", "H1050", "FL1060"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandTestProject p;
    std::vector<const Activity*> doomed;
    for (const char* id : c.ids) {
      // The pointers are collected before the command runs, as the activities can no longer be
      // looked up by ID once it is done.
      doomed.push_back(p.activity(id));
    }
    ActivityDeleteCommand command(doomed, &p.host);
    EXPECT_EQ(command.GetName(), "Delete Activities");
    expect_exact_undo_redo(p, command);
    for (const char* id : c.ids) {
      EXPECT_EQ(p.activity(id), nullptr) << id;
    }
    EXPECT_EQ(p.host.hints[0], (std::pair<std::int32_t, std::string>{0x39, "activity delete command do"}));
    EXPECT_EQ(p.host.hints[1], (std::pair<std::int32_t, std::string>{0x39, "activity delete command undo"}));
    // Emptied first, so the count below can only come from the activities that Undo selects again.
    p.selection.clear();
    ASSERT_TRUE(command.Undo());
    EXPECT_EQ(p.selection.size(), c.ids.size());
  }
}

// Links of the neighbours before and after the deleted ones in their lists,
// two links from one activity to another, and a loop as files bring them.
TEST(ActivityDeleteCommand, UndoPutsLinksBackAtTheirPlaces) {
  using tvx::testing::days;
  struct Case {
    const char* name;
    std::vector<const char*> ids;
  };
  const Case cases[] = {
      {"one in the middle of its neighbours' lists", {"A1010"}},
      {"several at once", {"A1020", "A1010"}},
      {"linked twice from one activity", {"A1000"}},
      {"on a loop", {"F1040"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandTestProject p;
    struct Link {
      const char* from;
      const char* to;
      RelationshipType type;
    };
    // The two links from A1070 to A1000 differ in type and are added with a link to A1010 between
    // them. Deleting A1000 therefore takes out links on both sides of one that stays, and Undo has
    // to put them back around it.
    const Link extra[] = {{"A1070", "A1000", tvx::testing::FS}, {"A1070", "A1010", tvx::testing::FS},
                          {"A1070", "A1000", tvx::testing::SS}, {"A1070", "A1020", tvx::testing::FS},
                          {"M1030", "A1010", tvx::testing::SS}, {"A1010", "F1040", tvx::testing::FF}};
    // A link that is not made would leave a case without the shape it is named after, so any
    // result other than 4 ends the test.
    for (const Link& link : extra) {
      ASSERT_EQ(p.storepoint->createRelationship(
                    Relationship(p.activity(link.from), p.activity(link.to), link.type, days(0), false), true),
                4)
          << link.from << " to " << link.to;
    }
    // F1040 back to A1000 closes a loop: only an unchecked link (a file's)
    // makes it.
    ASSERT_EQ(p.storepoint->createRelationship(
                  Relationship(p.activity("F1040"), p.activity("A1000"), tvx::testing::FS, days(0), false), false),
              4);
    std::vector<const Activity*> doomed;
    for (const char* id : c.ids) {
      doomed.push_back(p.activity(id));
    }
    // Built only after the extra links are in place, so that they belong to the state which Undo
    // must restore.
    ActivityDeleteCommand command(doomed, &p.host);
    expect_exact_undo_redo(p, command);
  }
}

TEST(ActivityDeleteCommand, NothingLeftToDeleteIsNoCommand) {
  CommandTestProject p;
  // The command is built while A1070 exists, and the activity is then deleted directly in the
  // storepoint. Do finds nothing to delete and returns false, and wxCommandProcessor stores only
  // commands whose Do returns true, so the user gets no empty undo step.
  ActivityDeleteCommand command(std::vector<const Activity*>{p.activity("A1070")}, &p.host);
  const std::vector<const Activity*> doomed{p.activity("A1070")};
  p.storepoint->deleteActivities(doomed);
  const std::string before = p.dump();
  EXPECT_FALSE(command.Do());
  EXPECT_EQ(p.dump(), before);
  EXPECT_TRUE(p.host.hints.empty());
}

TEST(ActivityDeleteCommand, UndoWithoutHostFails) {
  CommandTestProject p;
  // Without a host the command cannot reach a storepoint. Do fails and logs twice: at info level
  // under the command's name and at error level under its class name.
  ActivityDeleteCommand command(std::vector<const Activity*>{p.activity("A1070")}, nullptr);
  tvx::testing::LogCapture log;
  EXPECT_FALSE(command.Do());
  EXPECT_TRUE(log.contains(LogLevel::info, "Could not thaw necessary storepoint in Delete Activities"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not thaw necessary storepoint in ActivityDeleteCommand"));
}

} // namespace
} // namespace tvx::app
