/*
 * Runs the commands that renumber activities' lines in a network layout and compares the project
 * before and after. Commands are built from one activity, a list or a line map, and the tests read
 * the old lines, Do's result and what Undo puts back. The blocks of the first test share one
 * project, so each has to end undone before the next begins. Failures are provoked with a damaged
 * form, a removed layout and a layout of the wrong kind under the same UUID; they must leave no
 * hint on the host.
 */
#include "tvx/app/commands/change_network_line_command.hpp"
#include "tvx/app/commands/insert_network_lines_command.hpp"

#include "command_test_project.hpp"

#include "tvx/core/layout/gantt_layout.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::app {
namespace {

using testing::CommandTestProject;

// A command whose form field was damaged.
class DamagedLineCommand : public ChangeNetworkLineCommand {
public:
  using ChangeNetworkLineCommand::ChangeNetworkLineCommand;
  // Sends Do and Undo into their unknown-type branches, which the constructors used here do not
  // lead to.
  void damage() { setForm(7); }
};

TEST(ChangeNetworkLineCommand, FormsUndoToTheExactLines) {
  CommandTestProject p;
  const auto a1000 = p.activity("A1000")->getUuid();
  const auto a1010 = p.activity("A1010")->getUuid();
  const auto a1020 = p.activity("A1020")->getUuid();  // has no line yet
  {
    const std::string before = p.dump();
    ChangeNetworkLineCommand one(a1000, 9, *p.network, &p.host);
    EXPECT_EQ(one.GetName(), "Change activity line number");
    // Known before Do has run, so the line to return to is recorded while the command is built.
    EXPECT_EQ(one.oldLine(), 2);
    expect_exact_undo_redo(p, one);
    EXPECT_EQ(p.network->getHighestLine(), 9);
    // The helper leaves the command redone; this Undo gives the next block the original lines.
    ASSERT_TRUE(one.Undo());
    EXPECT_EQ(p.dump(), before);  // the highest line is lowered again
    EXPECT_EQ(p.host.hints.back(), (std::pair<std::int32_t, std::string>{0x34, "change network line command undo"}));
  }
  {
    // Reading A1020's line hands it one; Undo takes it away again.
    const std::string before = p.dump();
    ChangeNetworkLineCommand several(std::vector<boost::uuids::uuid>{a1010, a1020}, 5, *p.network, &p.host);
    EXPECT_EQ(several.GetName(), "Change multiple activity line numbers");
    EXPECT_EQ(several.oldLines(), (std::vector<std::int32_t>{3, 4}));
    ASSERT_TRUE(several.Do());
    EXPECT_EQ(p.network->activityLine(a1020), 5);
    ASSERT_TRUE(several.Undo());
    EXPECT_EQ(p.dump(), before);
    // 0 reads as having no line, so A1020 is back to none and not left on the 4 it was handed.
    EXPECT_EQ(p.network->activityLine(a1020), 0);
  }
  {
    const std::string before = p.dump();
    NetworkLayout::LineMap lines;
    lines[a1000] = 4;
    lines[a1010] = 0;  // below 1: ignored
    ChangeNetworkLineCommand map(lines, *p.network, &p.host);
    ASSERT_TRUE(map.Do());
    EXPECT_EQ(p.network->activityLine(a1000), 4);
    // A1010 keeps its 3: the entry of 0 is skipped, neither stored nor taken as a request to
    // remove the line.
    EXPECT_EQ(p.network->activityLine(a1010), 3);
    ASSERT_TRUE(map.Undo());
    EXPECT_EQ(p.dump(), before);
  }
}

TEST(ChangeNetworkLineCommand, FailuresChangeNothing) {
  CommandTestProject p;
  const auto a1000 = p.activity("A1000")->getUuid();
  DamagedLineCommand damaged(a1000, 4, *p.network, &p.host);
  damaged.damage();
  tvx::testing::LogCapture log;
  const std::string before = p.dump();
  EXPECT_FALSE(damaged.Do());
  EXPECT_TRUE(log.contains(LogLevel::error, "Unknown type in change network line command do"));
  EXPECT_FALSE(damaged.Undo());
  EXPECT_TRUE(log.contains(LogLevel::error, "Unknown type in change network line command Undo"));

  // Has to be built while the layout exists, since the constructor takes a reference to it; Do
  // then fails to find it.
  ChangeNetworkLineCommand orphan(a1000, 4, *p.network, &p.host);
  ASSERT_TRUE(p.project.removeLayout(p.network->getUuid()));
  EXPECT_FALSE(orphan.Do());
  EXPECT_TRUE(log.contains(LogLevel::info, "Could not thaw necessary layout in Change activity line number"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not thaw necessary layout in ChangeNetworkLineCommand"));
  EXPECT_TRUE(p.host.hints.empty());
}

TEST(InsertNetworkLinesCommand, UndoRestoresTheFirstDosLines) {
  CommandTestProject p;
  InsertNetworkLinesCommand insert(2, 3, true, *p.network, &p.host);
  EXPECT_EQ(insert.GetName(), "Insert Lines");
  const std::string before = p.dump();
  ASSERT_TRUE(insert.Do());
  EXPECT_EQ(p.network->activityLine(p.activity("A1010")->getUuid()), 6);
  EXPECT_EQ(p.host.hints.back(), (std::pair<std::int32_t, std::string>{0x38, "insert network lines command do"}));
  ASSERT_TRUE(insert.Undo());
  EXPECT_EQ(p.dump(), before);
  ASSERT_TRUE(insert.Do());
  // An activity given its first line after Do keeps it.
  p.network->setActivityLine(p.activity("A1070")->getUuid(), 2);
  ASSERT_TRUE(insert.Undo());
  // A1070 had no line when Do first ran, so Undo has nothing recorded for it and leaves the 2,
  // while A1010 goes from 6 back to 3.
  EXPECT_EQ(p.network->activityLine(p.activity("A1070")->getUuid()), 2);
  EXPECT_EQ(p.network->activityLine(p.activity("A1010")->getUuid()), 3);
}

TEST(InsertNetworkLinesCommand, RefusesAGanttLayout) {
  CommandTestProject p;
  // A command made for the network layout whose UUID now names a Gantt one.
  InsertNetworkLinesCommand insert(2, 1, true, *p.network, &p.host);
  // Copied before the removal, as the impostor must carry the same UUID: the lookup then succeeds
  // and only the conversion to a network layout can fail.
  const auto uuid = p.network->getUuid();
  ASSERT_TRUE(p.project.removeLayout(uuid));
  p.project.addLayout(std::make_unique<GanttLayout>(uuid, "Impostor"));
  tvx::testing::LogCapture log;
  EXPECT_FALSE(insert.Do());
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not convert layout to network layout in InsertNetworkLinesCommand"));
  EXPECT_TRUE(p.host.hints.empty());
  EXPECT_EQ(p.host.modified, 0);
}

} // namespace
} // namespace tvx::app
