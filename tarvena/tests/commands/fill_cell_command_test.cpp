/*
 * Feeds the fill cell command a selection whose first activity is the source and checks what the
 * other selected activities hold afterwards. The selection has to be made first, because the
 * constructor takes it together with the Gantt layout and the host. Results are read from the
 * project dump, the host's hints and modified count, and the captured log. One table holds fills
 * that succeed, another those Do refuses. The last two tests remove a calendar or the layout
 * between calls, to see the next call fail.
 */
#include "tvx/app/commands/fill_cell_command.hpp"

#include "command_test_project.hpp"

#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"

#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tvx::app {
namespace {

using testing::CommandTestProject;
using T = ActivityDataTarget;

struct FillCase {
  const char* name;
  // The backing array lives as long as the brace-initialized cases array that holds the row;
  // copying a row elsewhere would not extend it.
  std::initializer_list<const char*> selection;  // source first
  T column;
  const char* label;
  // May be null when a fresh project already holds a usable source value; check has no such guard
  // and must be set.
  std::function<void(CommandTestProject&)> prepare;
  std::function<void(const CommandTestProject&)> check;  // after Do
};

TEST(FillCellCommand, FillsTheTargetsAndUndoesExactly) {
  using tvx::testing::days;
  const FillCase cases[] = {
      {"description", {"A1000", "A1010", "A1020"}, T::Description, "Description",
       [](CommandTestProject& p) { p.activity("A1000")->setDescription("Pour"); },
       [](const CommandTestProject& p) {
         EXPECT_EQ(p.activity("A1010")->getDescription(), "Pour");
         EXPECT_EQ(p.activity("A1020")->getDescription(), "Pour");
       }},
      {"original duration", {"A1000", "A1010", "A1070"}, T::OriginalDuration, "Original Duration", nullptr,
       [](const CommandTestProject& p) {
         // Nothing is prepared for this row, so the five days are what A1000 has in a fresh
         // project.
         EXPECT_EQ(p.activity("A1010")->getOriginalDuration(), days(5));
         EXPECT_EQ(p.activity("A1070")->getOriginalDuration(), days(5));
       }},
      // A start milestone into a task: its FS and SS successors turn SS, its
      // SS predecessor stays.
      {"activity type", {"M1030", "A1000"}, T::ActivityType, "Activity Type", nullptr,
       [](const CommandTestProject& p) {
         EXPECT_EQ(p.activity("A1000")->getType(), ActivityType::StartMilestone);
         EXPECT_EQ(testing::link_texts_of(p, "A1000"),
                   (std::vector<std::string>{"A1000 SS A1010", "A1000 SS H1050", "M1030 SS A1000"}));
       }},
      // Two related targets: each is coerced against the other's state.
      {"activity type of related targets", {"M1030", "A1000", "A1010"}, T::ActivityType, "Activity Type", nullptr,
       [](const CommandTestProject& p) {
         EXPECT_EQ(p.activity("A1010")->getType(), ActivityType::StartMilestone);
         EXPECT_EQ(testing::link_texts_of(p, "A1010"), (std::vector<std::string>{"A1000 SS A1010", "A1010 SS A1020"}));
       }},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    CommandTestProject p;
    if (c.prepare) {
      c.prepare(p);
    }
    testing::select_with_focused_column(p, c.selection, ColumnDataTag{ActivityDataTag{c.column}});
    FillCellCommand command(p.selection, *p.gantt, &p.host);
    EXPECT_EQ(command.GetName().utf8_string(), std::string("Fill Cell (") + c.label + ")");
    // The source is not a target of its own fill: three selected activities give two targets.
    EXPECT_EQ(command.targetIds().size(), c.selection.size() - 1);
    // Ends on Redo, so the check below sees the filled state and not the undone one.
    testing::expect_exact_undo_redo(p, command);
    c.check(p);
    testing::expect_do_undo_redo_hints(p, 0x39, "fill cell command");
    // Do, Undo and Redo mark the project modified once each, so the count is 3 although Undo
    // brings back the old content.
    EXPECT_EQ(p.host.modified, 3);
  }
}

TEST(FillCellCommand, AnEmptySourceValueClearsWhatTakesIt) {
  CommandTestProject p;
  // The target needs a value first, or clearing it could not be told from doing nothing.
  p.activity("A1010")->setActualStart(tvx::testing::monday);
  testing::select_with_focused_column(p, {"A1000", "A1010"}, ColumnDataTag{ActivityDataTag{T::ActualStart}});
  FillCellCommand command(p.selection, *p.gantt, &p.host);
  testing::expect_exact_undo_redo(p, command);
  // Asks only that Monday is gone, not what the cleared field reads as.
  EXPECT_NE(p.activity("A1010")->actualStart(), tvx::testing::monday);
}

struct FillRefusal {
  const char* name;
  std::initializer_list<const char*> selection;
  T column;
  const char* logged;
};

TEST(FillCellCommand, RefusesWhatItCannotFill) {
  const FillRefusal cases[] = {
      {"Id", {"A1000", "A1010"}, T::Id, "Unsupported column"},
      {"Uuid", {"A1000", "A1010"}, T::Uuid, "Unsupported column"},
      {"not editable", {"A1000", "A1010"}, T::TotalFloat, "Unsupported column"},
      {"only the source", {"A1000"}, T::Description, "No activities to fill"},
  };
  for (const FillRefusal& c : cases) {
    SCOPED_TRACE(c.name);
    CommandTestProject p;
    testing::select_with_focused_column(p, c.selection, ColumnDataTag{ActivityDataTag{c.column}});
    FillCellCommand command(p.selection, *p.gantt, &p.host);
    // Capture starts after construction, so the refusal text expected below has to come from Do.
    tvx::testing::LogCapture log;
    const std::string before = p.dump();
    EXPECT_FALSE(command.Do());
    EXPECT_EQ(p.dump(), before);
    EXPECT_TRUE(p.host.hints.empty());
    EXPECT_EQ(p.host.modified, 0);
    EXPECT_TRUE(log.contains(LogLevel::info, c.logged));
  }
}

TEST(FillCellCommand, UndoChangesNothingWhenASnapshotCannotBeThawed) {
  CommandTestProject p;
  p.activity("A1000")->setDescription("Pour");
  testing::select_with_focused_column(p, {"A1000", "A1010", "A1070"}, ColumnDataTag{ActivityDataTag{T::Description}});
  FillCellCommand command(p.selection, *p.gantt, &p.host);
  ASSERT_TRUE(command.Do());
  // A1070's calendar goes: its snapshot no longer thaws.
  ASSERT_TRUE(p.storepoint->removeCalendar(p.storepoint->getCalendar("7 Day")));
  // Taken after the fill and the calendar's removal: a match later means the filled descriptions
  // still stand, even on A1010, whose snapshot does not depend on what was removed from A1070.
  const std::string after = p.dump();
  tvx::testing::LogCapture log;
  EXPECT_FALSE(command.Undo());
  EXPECT_EQ(p.dump(), after);
  EXPECT_TRUE(log.contains(LogLevel::info, "Could not revive activity: A1070"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not revive activity in FillCellCommand undo"));
}

TEST(FillCellCommand, FailsWithoutItsLayoutAndLogsTheBanner) {
  CommandTestProject p;
  testing::select_with_focused_column(p, {"A1000", "A1010"}, ColumnDataTag{ActivityDataTag{T::Description}});
  FillCellCommand command(p.selection, *p.gantt, &p.host);
  tvx::testing::LogCapture log;
  ASSERT_TRUE(command.Do());
  EXPECT_EQ(log.texts(LogLevel::info).front(), "-----------------");
  EXPECT_EQ(log.texts(LogLevel::info).at(1), "Fill Cell Command");
  EXPECT_EQ(log.texts(LogLevel::info).back(), "-----------------");
  // The command was built while the layout existed and has already run once; the failure below
  // shows that Do looks the layout up again on each run.
  ASSERT_TRUE(p.project.removeLayout(p.gantt->getUuid()));
  // Without this the texts of the successful Do would still be there for the checks below to
  // match.
  log.clear();
  EXPECT_FALSE(command.Do());
  EXPECT_TRUE(log.contains(LogLevel::info, "Could not thaw necessary layout in Fill Cell (Description)"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not thaw necessary layout in FillCellCommand do"));
}

} // namespace
} // namespace tvx::app
