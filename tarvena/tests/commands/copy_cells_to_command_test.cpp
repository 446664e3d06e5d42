/*
 * Checks which pairs of columns a copy may join, and then runs the copy command between such
 * columns. The successful copies come from a table and go through the shared undo and redo helper,
 * each on a fresh project. The other tests pin down failure: a value refused halfway takes the
 * whole copy back, and an incompatible destination gives a command that refuses to run. The source
 * is the focused column of the selection, while the destination is passed to the constructor.
 */
#include "tvx/app/commands/copy_cells_to_command.hpp"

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

ColumnDataTag copy_plain_tag(T target) { return ColumnDataTag{ActivityDataTag{target}}; }

// The pairs fix the direction of the rule: a date may go into text, but text may not go into a
// date. Text into the ID column passes too, although single values can still be refused when the
// command runs. A blank column is no source.
TEST(CopyCellsToCommand, CompatibleColumns) {
  CommandTestProject p;
  const ColumnDataTag code{ActivityDataTag{CodeAssignmentTag{p.phase}}};
  EXPECT_TRUE(is_copy_cells_compatible(copy_plain_tag(T::Description), copy_plain_tag(T::Notes), p.storepoint));
  EXPECT_TRUE(is_copy_cells_compatible(copy_plain_tag(T::EarlyStart), copy_plain_tag(T::Description), p.storepoint));
  EXPECT_TRUE(is_copy_cells_compatible(copy_plain_tag(T::Description), copy_plain_tag(T::Id), p.storepoint));
  EXPECT_FALSE(is_copy_cells_compatible(copy_plain_tag(T::Description), copy_plain_tag(T::ActualStart), p.storepoint));
  EXPECT_FALSE(is_copy_cells_compatible(copy_plain_tag(T::EarlyStart), copy_plain_tag(T::TotalFloat), p.storepoint));
  EXPECT_FALSE(is_copy_cells_compatible(ColumnDataTag{Blank{}}, copy_plain_tag(T::Description), p.storepoint));
  EXPECT_TRUE(is_copy_cells_compatible(code, code, p.storepoint));
}

struct CopyCase {
  const char* name;
  T from;
  T to;
  const char* label;
  // Called without a test for null, so every row has to supply one.
  std::function<void(CommandTestProject&)> prepare;
  std::function<void(const CommandTestProject&)> check;
};

TEST(CopyCellsToCommand, CopiesAndUndoesExactly) {
  const CopyCase cases[] = {
      {"text into text", T::Description, T::Notes, "Copy Description to Notes",
       [](CommandTestProject& p) { p.activity("A1010")->setDescription("Pour"); },
       [](const CommandTestProject& p) { EXPECT_EQ(p.activity("A1010")->getNotes(), "Pour"); }},
      // A date into text: the date as the cell shows it.
      {"date into text", T::ActualStart, T::Description, "Copy Actual Start to Description",
       [](CommandTestProject& p) { p.activity("A1010")->setActualStart(tvx::testing::monday); },
       [](const CommandTestProject& p) {
         EXPECT_FALSE(p.activity("A1010")->getDescription().empty());
         // Only a fragment of the text is compared, which leaves the rest of the date format free
         // to change.
         EXPECT_NE(p.activity("A1010")->getDescription().find("24"), std::string::npos);
       }},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.name);
    CommandTestProject p;
    c.prepare(p);
    // Only A1010 is given a value. A1000 is selected with nothing set in the source column, and
    // this must not make the copy fail.
    testing::select_with_focused_column(p, {"A1000", "A1010"}, ColumnDataTag{ActivityDataTag{c.from}});
    CopyCellsToCommand command(copy_plain_tag(c.to), *p.gantt, &p.host);
    EXPECT_TRUE(command.valid());
    EXPECT_EQ(command.GetName().utf8_string(), c.label);
    testing::expect_exact_undo_redo(p, command);
    c.check(p);
    testing::expect_do_undo_redo_hints(p, 0x39, "copy cells to command");
  }
}

TEST(CopyCellsToCommand, ARefusedValueUndoesTheWholeCopy) {
  // Descriptions into IDs: one is the ID of an activity outside the
  // selection.
  CommandTestProject p;
  p.activity("A1000")->setDescription("B2000");
  // A1000 could become B2000, but A1070 is taken, so the second value is refused. Do has to return
  // false with the first change taken back as well.
  p.activity("A1010")->setDescription("A1070");
  p.activity("A1020")->setDescription("B2020");
  testing::select_with_focused_column(p, {"A1000", "A1010", "A1020"}, ColumnDataTag{ActivityDataTag{T::Description}});
  CopyCellsToCommand command(copy_plain_tag(T::Id), *p.gantt, &p.host);
  ASSERT_TRUE(command.valid());
  const std::string before = p.dump();
  EXPECT_FALSE(command.Do());
  EXPECT_EQ(p.dump(), before);
  // Reading the last element of an empty list would be undefined, so the test stops here if no
  // hint came.
  ASSERT_FALSE(p.host.hints.empty());
  // The last hint being that of an undo shows that the failed Do tells the host about taking its
  // changes back.
  EXPECT_EQ(p.host.hints.back().second, "copy cells to command undo");
}

TEST(CopyCellsToCommand, IntoIdsAndIntoTheActivityType) {
  {
    CommandTestProject p;
    p.activity("A1000")->setDescription("B2000");
    p.activity("A1010")->setDescription("B2010");
    testing::select_with_focused_column(p, {"A1000", "A1010"}, ColumnDataTag{ActivityDataTag{T::Description}});
    CopyCellsToCommand command(copy_plain_tag(T::Id), *p.gantt, &p.host);
    testing::expect_exact_undo_redo(p, command);
    // After the Redo the activities answer to their new IDs only, so the lookups use B2010 and
    // expect null for A1010.
    EXPECT_NE(p.activity("B2010"), nullptr);
    EXPECT_EQ(p.activity("A1010"), nullptr);
  }
  {
    // A codes column into itself passes the test; the field writer takes
    // no code, so the first activity fails and nothing changes.
    CommandTestProject p;
    const ColumnDataTag code{ActivityDataTag{CodeAssignmentTag{p.phase}}};
    p.selection.add(p.activity("A1000"));
    p.selection.setFocusedColumn(code);
    CopyCellsToCommand command(code, *p.gantt, &p.host);
    ASSERT_TRUE(command.valid());
    const std::string before = p.dump();
    // The column test in the constructor and the writing of values are separate steps: a valid
    // command can still fail in Do, and must then leave the dump unchanged.
    EXPECT_FALSE(command.Do());
    EXPECT_EQ(p.dump(), before);
  }
}

TEST(CopyCellsToCommand, AnIncompatibleDestinationIsInvalid) {
  CommandTestProject p;
  testing::select_with_focused_column(p, {"A1000"}, ColumnDataTag{ActivityDataTag{T::Description}});
  CopyCellsToCommand command(copy_plain_tag(T::TotalFloat), *p.gantt, &p.host);
  // Description text cannot go into a float column. The constructor only marks the command
  // invalid; the error is logged when Do is called.
  EXPECT_FALSE(command.valid());
  tvx::testing::LogCapture log;
  EXPECT_FALSE(command.Do());
  EXPECT_TRUE(log.contains(LogLevel::error, "Invalid copy cells to command"));
  EXPECT_EQ(p.host.modified, 0);
}

} // namespace
} // namespace tvx::app
