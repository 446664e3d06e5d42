/*
 * Runs the clear cells command on the small shared project and compares text dumps of that project
 * around Do, Undo and Redo. A table drives the clears that succeed: each row gets a fresh project,
 * an optional preparation, a selection with a focused column, and its own check of the cleared
 * state. The other tests cover the edges: Do succeeding without a change, Do finding nothing to
 * clear, a column that is refused, and an Undo that fails and has to leave the project as it
 * stood.
 */
#include "tvx/app/commands/clear_cells_command.hpp"

#include "command_test_project.hpp"

#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/layout/gantt_layout.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tvx::app {
namespace {

using testing::CommandTestProject;
using T = ActivityDataTarget;

struct ClearCase {
  const char* name;
  // The list does not own its ids. Their backing array lives as long as the local table of cases,
  // so a case must not be copied out to outlive that table.
  std::initializer_list<const char*> selection;
  T column;
  const char* label;
  std::function<void(CommandTestProject&)> prepare;
  std::function<void(const CommandTestProject&, const ClearCellsCommand&)> check;
};

TEST(ClearCellsCommand, ClearsAndUndoesExactly) {
  const ClearCase cases[] = {
      // Also the link between two selected activities, recorded once.
      {"predecessors", {"A1010", "A1020"}, T::Predecessors, "Predecessors", nullptr,
       [](const CommandTestProject& p, const ClearCellsCommand& c) {
         // A1000 to A1010 and A1010 to A1020 make two. The count is read after a second Do, so a
         // list that kept growing on Redo would fail here.
         EXPECT_EQ(c.deletedRelationships().size(), 2u);
         EXPECT_EQ(p.storepoint->predecessorCount(*p.activity("A1020")), 0u);
         EXPECT_EQ(p.storepoint->predecessorCount(*p.activity("A1010")), 0u);
       }},
      {"successors", {"A1000", "A1020"}, T::Successors, "Successors", nullptr,
       [](const CommandTestProject& p, const ClearCellsCommand& c) {
         // A1000 leads to A1010 and H1050, and A1020 to F1040 and FL1060, which makes four. The
         // link from M1030 does not count, as A1000 is its successor.
         EXPECT_EQ(c.deletedRelationships().size(), 4u);
         EXPECT_TRUE(p.activity("A1000")->getSuccessors().empty());
       }},
      {"description", {"A1000", "A1010"}, T::Description, "Description",
       [](CommandTestProject& p) { p.activity("A1010")->setDescription("Pour"); },
       [](const CommandTestProject& p, const ClearCellsCommand&) {
         EXPECT_EQ(p.activity("A1010")->getDescription(), "");
       }},
      {"actual start", {"A1000"}, T::ActualStart, "Actual Start",
       [](CommandTestProject& p) { p.activity("A1000")->setActualStart(tvx::testing::monday); },
       [](const CommandTestProject& p, const ClearCellsCommand&) {
         EXPECT_NE(p.activity("A1000")->actualStart(), tvx::testing::monday);
       }},
  };
  for (const ClearCase& c : cases) {
    SCOPED_TRACE(c.name);
    CommandTestProject p;
    // The link cases prepare nothing because the project already has links; calling an empty
    // std::function would throw.
    if (c.prepare) {
      c.prepare(p);
    }
    testing::select_with_focused_column(p, c.selection, ColumnDataTag{ActivityDataTag{c.column}});
    ClearCellsCommand command(*p.gantt, &p.host);
    EXPECT_TRUE(command.valid());
    EXPECT_EQ(command.GetName().utf8_string(), std::string("Clear ") + c.label + " cells");
    testing::expect_exact_undo_redo(p, command);
    // The undo and redo helper ends on a second Do, so the check sees the cleared cells.
    c.check(p, command);
    testing::expect_do_undo_redo_hints(p, 0x39, "clear cells command");
  }
}

TEST(ClearCellsCommand, SuccessorsOfAnActivityWithoutThemStillNotify) {
  CommandTestProject p;
  // F1040 has a predecessor but no successor. Do still returns true and sends one hint, while the
  // dump stays equal, which is why the undo and redo helper, with its demand for a changed dump,
  // is not used.
  testing::select_with_focused_column(p, {"F1040"}, ColumnDataTag{ActivityDataTag{T::Successors}});
  ClearCellsCommand command(*p.gantt, &p.host);
  const std::string before = p.dump();
  EXPECT_TRUE(command.Do());
  EXPECT_EQ(p.dump(), before);
  EXPECT_EQ(p.host.hints.size(), 1u);
}

TEST(ClearCellsCommand, NothingClearedIsNothingDone) {
  // An empty description and a constraint that is not set: no change, so
  // the command does not enter the history.
  const T columns[] = {T::Description, T::ConstraintType, T::ActualFinish};
  for (const T column : columns) {
    SCOPED_TRACE(static_cast<int>(column));
    CommandTestProject p;
    testing::select_with_focused_column(p, {"A1010", "A1020"}, ColumnDataTag{ActivityDataTag{column}});
    ClearCellsCommand command(*p.gantt, &p.host);
    ASSERT_TRUE(command.valid());
    const std::string before = p.dump();
    tvx::testing::LogCapture log;
    EXPECT_FALSE(command.Do());
    EXPECT_EQ(p.dump(), before);
    EXPECT_EQ(p.host.modified, 0);
    EXPECT_TRUE(log.contains(LogLevel::info, "No cell was cleared"));
  }
}

TEST(ClearCellsCommand, AColumnThatCannotBeClearedIsInvalid) {
  const T columns[] = {T::Id, T::Uuid, T::OriginalDuration};
  for (const T column : columns) {
    CommandTestProject p;
    testing::select_with_focused_column(p, {"A1000"}, ColumnDataTag{ActivityDataTag{column}});
    ClearCellsCommand command(*p.gantt, &p.host);
    // The refusal is settled in the constructor, which collects no activities; Do then only logs
    // the error and returns false without telling the host.
    EXPECT_FALSE(command.valid());
    EXPECT_TRUE(command.activityIds().empty());
    tvx::testing::LogCapture log;
    EXPECT_FALSE(command.Do());
    EXPECT_TRUE(log.contains(LogLevel::error, "Invalid clear cells command"));
    EXPECT_EQ(p.host.modified, 0);
  }
}

TEST(ClearCellsCommand, UndoChangesNothingWhenASnapshotCannotBeThawed) {
  CommandTestProject p;
  p.activity("A1070")->setDescription("Pour");
  p.activity("A1000")->setDescription("Dig");
  testing::select_with_focused_column(p, {"A1000", "A1070"}, ColumnDataTag{ActivityDataTag{T::Description}});
  ClearCellsCommand command(*p.gantt, &p.host);
  ASSERT_TRUE(command.Do());
  // A1070 is the one activity set to this calendar, so its snapshot can no longer be restored.
  // A1000 could be, but Undo has to be all or nothing. The dump to compare with is taken after the
  // removal, so that it isolates what Undo does.
  ASSERT_TRUE(p.storepoint->removeCalendar(p.storepoint->getCalendar("7 Day")));
  const std::string after = p.dump();
  tvx::testing::LogCapture log;
  EXPECT_FALSE(command.Undo());
  EXPECT_EQ(p.dump(), after);
  EXPECT_TRUE(log.contains(LogLevel::info, "Could not revive activity: A1070"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not revive activity in ClearCellsCommand"));
}

} // namespace
} // namespace tvx::app
