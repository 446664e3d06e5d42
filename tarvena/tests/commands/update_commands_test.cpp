/*
 * Checks the commands that move a project forward in time: updating a storepoint on schedule, and
 * beginning and ending an update on a copy of the storepoint. The on-schedule tests run their
 * command directly. The workflow tests mostly go through a command processor, because Begin Update
 * also acts on the history that holds it. After Begin Update the layout shows the copy, edits are
 * made there, and undoing back through it must remove the copy and return to the first storepoint.
 */
#include "tvx/app/commands/update_commands.hpp"

#include "tvx/app/commands/relationship_create_command.hpp"
#include "tvx/app/commands/relationship_delete_command.hpp"

#include "command_test_project.hpp"

#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/layout/gantt_layout.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>
#include <wx/cmdproc.h>

#include <string>
#include <vector>

namespace tvx::app {
namespace {

using testing::CommandTestProject;
using tvx::testing::day;

// A1000 runs days 0 to 5, A1010 days 7 to 10, A1070 days 20 to 22.
void schedule_for_update(CommandTestProject& p) {
  struct Row {
    const char* id;
    int start;
    int next;
  };
  for (const Row& row : {Row{"A1000", 0, 5}, Row{"A1010", 7, 10}, Row{"A1070", 20, 22}}) {
    // The dates are set on a copy, which is then written back through the storepoint.
    Activity copy = *p.activity(row.id);
    copy.setCurrentDates(make_date_period(day(row.start), day(row.next)));
    // A fatal assertion needs a function returning void, and it leaves this helper alone: the
    // calling test goes on.
    ASSERT_TRUE(p.storepoint->setActivity(copy, Storepoint::ById));
  }
  p.storepoint->setDataDate(day(0));
}

TEST(UpdateOnScheduleCommand, UndoRestoresEveryActivityAndTheDataDate) {
  CommandTestProject p;
  schedule_for_update(p);
  const Activity* a1000 = p.activity("A1000");
  // With the data date moved to day 8, A1000 has run from day 0 to 5 and gets its actual start.
  // A1070 starts on day 20, so its actual start stays unset, which shows as a special time value.
  UpdateOnScheduleCommand command(&p.host, *p.storepoint, day(8));
  EXPECT_EQ(command.GetName(), "Update on Schedule");
  expect_exact_undo_redo(p, command);
  EXPECT_EQ(p.storepoint->getDataDate(), day(8));
  EXPECT_EQ(p.activity("A1000")->actualStart(), day(0));
  EXPECT_TRUE(p.activity("A1070")->actualStart().is_special());
  // The same objects, written back in place.
  EXPECT_EQ(p.activity("A1000"), a1000);
  // The exact-undo helper runs do, undo and do again, and each run sends one hint.
  const std::vector<std::pair<std::int32_t, std::string>> hints = {{0x31, "update on schedule command do"},
                                                                    {0x31, "update on schedule command undo"},
                                                                    {0x31, "update on schedule command do"}};
  EXPECT_EQ(p.host.hints, hints);
}

TEST(UpdateOnScheduleCommand, InvalidDateChangesNothing) {
  CommandTestProject p;
  schedule_for_update(p);
  const std::string before = p.dump();
  UpdateOnScheduleCommand command(&p.host, *p.storepoint, boost::posix_time::not_a_date_time);
  EXPECT_FALSE(command.Do());
  EXPECT_EQ(p.dump(), before);
  EXPECT_TRUE(p.host.hints.empty());
}

TEST(UpdateOnScheduleCommand, StorepointGone) {
  CommandTestProject p;
  UpdateOnScheduleCommand command(&p.host, *p.storepoint, day(8));
  // Cuts the host off from its project after the command was built. Do and Undo each look the
  // storepoint up again, and each names its own step in the error record.
  p.host.project_ = nullptr;
  tvx::testing::LogCapture log;
  EXPECT_FALSE(command.Do());
  EXPECT_FALSE(command.Undo());
  EXPECT_TRUE(log.contains(LogLevel::info, "Could not thaw necessary storepoint in Update on Schedule"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not thaw necessary storepoint in UpdateOnScheduleCommand do"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not thaw necessary storepoint in UpdateOnScheduleCommand undo"));
}

class UpdateWorkflow : public ::testing::Test {
protected:
  // The selection is filled so that the cancel test can see it emptied. Undoing Begin Update does
  // not bring it back.
  void SetUp() override { p.selection.add(p.activity("A1000")); }

  bool begin() {
    // The command receives the processor as well as being submitted to it, and the processor owns
    // it from here on.
    return processor.Submit(new BeginUpdateCommand(*p.gantt, &p.host, &processor, day(14), "Update 1"));
  }
  // Asked anew each time, because Begin Update, its undo and its redo change which storepoint the
  // layout shows.
  Storepoint* shown() const { return p.gantt->getStorepoint(); }

  // Declared before the processor and so destroyed after it: the stored commands go while the
  // project and host they refer to still exist.
  CommandTestProject p;
  wxCommandProcessor processor;
};

TEST_F(UpdateWorkflow, CancelledUpdateLeavesNoTrace) {
  const std::string before = p.dump();
  const std::size_t storepoints = p.project.storepoints().size();
  ASSERT_TRUE(begin());
  Storepoint* copy = shown();
  ASSERT_NE(copy, p.storepoint);
  EXPECT_EQ(copy->getName(), "Update 1");
  EXPECT_EQ(copy->getDataDate(), day(14));
  EXPECT_EQ(p.project.updateStorepoint(), copy->getUuid());
  EXPECT_TRUE(p.host.updateModeMenus);
  // Kept by value, because the copy is removed by the last Undo and its pointer must not be used
  // after that.
  const boost::uuids::uuid first_copy = copy->getUuid();

  // Both edits are made on the copy's own activities, found there by ID, and not on those of the
  // first storepoint.
  ASSERT_TRUE(processor.Submit(new RelationshipCreateCommand(
      {Relationship(copy->findActivityById("A1010"), copy->findActivityById("A1070"), tvx::testing::FS,
                    tvx::testing::days(0), false)},
      &p.host, true)));
  ASSERT_TRUE(processor.Submit(new RelationshipDeleteCommand(
      {Relationship(copy->findActivityById("A1010"), copy->findActivityById("A1020"), tvx::testing::SS,
                    tvx::testing::days(0), false)},
      &p.host)));
  EXPECT_EQ(processor.GetCommands().GetCount(), 3u);

  // Cancel Update: undo back through Begin Update.
  ASSERT_TRUE(processor.Undo());
  ASSERT_TRUE(processor.Undo());
  ASSERT_TRUE(processor.Undo());
  EXPECT_EQ(p.project.storepoints().size(), storepoints);
  EXPECT_EQ(p.project.getStorepoint(first_copy), nullptr);
  EXPECT_EQ(shown(), p.storepoint);
  EXPECT_FALSE(p.project.isUpdating());
  EXPECT_FALSE(p.host.updateModeMenus);
  EXPECT_TRUE(p.selection.empty());
  EXPECT_EQ(p.dump(), before);
  // Only Begin Update is left to redo.
  EXPECT_EQ(processor.GetCommands().GetCount(), 1u);
  EXPECT_EQ(processor.GetRedoMenuLabel().BeforeFirst('\t'), "&Redo Begin Update");
  ASSERT_TRUE(processor.Redo());
  EXPECT_FALSE(processor.CanRedo());
  ASSERT_NE(shown(), p.storepoint);
  // Redo makes a new copy with a new uuid. The two relationship commands were recorded against the
  // first copy and could not find it again, which is why they must be gone from the history.
  EXPECT_NE(shown()->getUuid(), first_copy);
  EXPECT_TRUE(p.project.isUpdating());
}

TEST_F(UpdateWorkflow, EndUpdateAndItsUndo) {
  ASSERT_TRUE(begin());
  const boost::uuids::uuid copy = shown()->getUuid();
  // The pointer is kept to read the name before Submit, which takes ownership of the command.
  auto* end = new EndUpdateCommand(&p.host);
  EXPECT_EQ(end->GetName(), "End Update");
  ASSERT_TRUE(processor.Submit(end));
  EXPECT_FALSE(p.project.isUpdating());
  EXPECT_FALSE(p.host.updateModeMenus);
  // Ending the update keeps the copy and makes it the current storepoint. The first Undo resumes
  // updating on that same copy, and the second removes it.
  EXPECT_EQ(p.project.currentStorepoint()->getUuid(), copy);
  ASSERT_TRUE(processor.Undo());
  EXPECT_EQ(p.project.updateStorepoint(), copy);
  EXPECT_TRUE(p.host.updateModeMenus);
  ASSERT_TRUE(processor.Undo());
  EXPECT_EQ(p.project.getStorepoint(copy), nullptr);
  EXPECT_FALSE(p.project.isUpdating());
  const std::vector<std::pair<std::int32_t, std::string>> hints = {{0x39, "begin update command do"},
                                                                    {0x30, "end update command do"},
                                                                    {0x30, "end update command undo"},
                                                                    {0x39, "begin update command undo"}};
  EXPECT_EQ(p.host.hints, hints);
}

TEST_F(UpdateWorkflow, RefusedStarts) {
  const std::string before = p.dump();
  // While updating: logged, nothing changes.
  ASSERT_TRUE(begin());
  // This count includes the copy made by the running update, hence the "- 1" at the end of the
  // test, after that update has been undone.
  const std::size_t storepoints = p.project.storepoints().size();
  const boost::uuids::uuid copy = shown()->getUuid();
  // The refused command is not stored, so the single Undo below reaches the first Begin Update.
  EXPECT_FALSE(begin());
  EXPECT_EQ(p.project.storepoints().size(), storepoints);
  EXPECT_EQ(shown()->getUuid(), copy);
  EXPECT_EQ(processor.GetCommands().GetCount(), 1u);
  ASSERT_TRUE(processor.Undo());
  EXPECT_EQ(p.dump(), before);

  // An invalid date, a layout showing no storepoint, End Update without an
  // update.
  EXPECT_FALSE(processor.Submit(
      new BeginUpdateCommand(*p.gantt, &p.host, &processor, boost::posix_time::not_a_date_time, "Update 2")));
  GanttLayout empty(testing::command_test_uuid(140), "Empty");
  // Run directly on a temporary, without the processor, so just the command's own refusal is
  // tested.
  EXPECT_FALSE(BeginUpdateCommand(empty, &p.host, &processor, day(14), "Update 3").Do());
  EXPECT_FALSE(processor.Submit(new EndUpdateCommand(&p.host)));
  EXPECT_FALSE(p.project.isUpdating());
  EXPECT_EQ(p.project.storepoints().size(), storepoints - 1);
  EXPECT_EQ(p.dump(), before);
}

} // namespace
} // namespace tvx::app
