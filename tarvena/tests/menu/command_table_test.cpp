#include "tvx/app/menu/command_table.hpp"

#include <gtest/gtest.h>

#include <wx/defs.h>

#include <set>
#include <string_view>

namespace {

using tvx::app::Command;
using tvx::app::CommandKind;
using tvx::app::find_command;
namespace cmd = tvx::app::cmd;

// One row a name: no id twice, no range over another row's id (but the
// network menu's entry and the group heading's own entries, stored inside
// the Copy Cells To run and never on the same menu), and each row found
// again by its id.
TEST(CommandTable, EachIdHasOneRowAndRangesHoldNoOtherCommand) {
  std::set<int> seen;
  for (const Command& command : tvx::app::command_table()) {
    EXPECT_TRUE(seen.insert(command.id).second) << command.id;
    EXPECT_EQ(find_command(command.id), &command) << command.id;
  }
  for (const Command& range : tvx::app::command_table()) {
    if (range.kind != CommandKind::Range) {
      continue;
    }
    EXPECT_LT(range.id, range.last);
    for (const Command& other : tvx::app::command_table()) {
      const bool within_by_design = other.id == cmd::NetworkOrganizeByGrouping ||
                                    (other.id >= cmd::GroupToggle && other.id <= cmd::GroupKeyQuickFilter);
      if (&other == &range || within_by_design) {
        continue;
      }
      EXPECT_FALSE(other.id >= range.id && other.id <= range.last) << other.id << " in " << range.id;
    }
  }
  EXPECT_EQ(find_command(cmd::EditCopyCellsToFirst + 3)->id, cmd::EditCopyCellsToFirst);
  EXPECT_EQ(find_command(cmd::ViewCollapseToFirst + 2)->id, cmd::ViewCollapseToFirst);
  EXPECT_EQ(find_command(cmd::ViewExpandLevelLast)->id, cmd::ViewExpandLevelFirst);
  EXPECT_EQ(find_command(99999), nullptr);
}

// The standard commands keep the toolkit's ids, so that the document
// manager and the command processor serve them.
TEST(CommandTable, StandardCommandsKeepTheToolkitsIds) {
  EXPECT_EQ(cmd::FileNew, wxID_NEW);
  EXPECT_EQ(cmd::FileOpen, wxID_OPEN);
  EXPECT_EQ(cmd::FileClose, wxID_CLOSE);
  EXPECT_EQ(cmd::FileSave, wxID_SAVE);
  EXPECT_EQ(cmd::FileSaveAs, wxID_SAVEAS);
  EXPECT_EQ(cmd::FilePrint, wxID_PRINT);
  EXPECT_EQ(cmd::FileExit, wxID_EXIT);
  EXPECT_EQ(cmd::EditUndo, wxID_UNDO);
  EXPECT_EQ(cmd::EditRedo, wxID_REDO);
  EXPECT_EQ(cmd::HelpAbout, wxID_ABOUT);
  EXPECT_EQ(cmd::DevCrashMenu, wxID_ANY);
}

// A menu label carries its accelerator after a tab; a tool has both texts;
// the tool bar's picture is the menu's icon unless the row names its own.
TEST(CommandTable, LabelsKeysAndToolTexts) {
  EXPECT_EQ(tvx::app::command_menu_label(*find_command(cmd::EditCut)), "&Cut\tCtrl+X");
  EXPECT_EQ(tvx::app::command_menu_label(*find_command(cmd::FileClose)), "&Close\tCtrl+W");
  EXPECT_EQ(tvx::app::command_menu_label(*find_command(cmd::FileSaveAs)), "Save &As...");
  for (const Command& command : tvx::app::command_table()) {
    EXPECT_EQ(command.tool_label == nullptr, command.tool_help == nullptr) << command.id;
  }
  EXPECT_EQ(std::string_view(tvx::app::command_tool_icon(*find_command(cmd::EditCut))), "icon-cut-50.svg");
  EXPECT_EQ(std::string_view(tvx::app::command_tool_icon(*find_command(cmd::ScheduleNow))), "icon-future-50.svg");
  EXPECT_EQ(std::string_view(find_command(cmd::ScheduleNow)->icon), "");
}

} // namespace
