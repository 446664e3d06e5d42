// Every id the program's menus, tool bar, context menus and key table carry
// is a command of the command table, and the menu titles' mnemonics leave
// the chart windows' Alt keys alone.

#include "project_view_windows.hpp"

#include "tvx/app/chart/chart_context_menus.hpp"
#include "tvx/app/chart/chart_group_menus.hpp"
#include "tvx/app/chart/chart_menu_popup.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/menu/command_keys.hpp"
#include "tvx/app/menu/command_table.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <gtest/gtest.h>

#include <wx/menu.h>
#include <wx/toolbar.h>

#include <cctype>
#include <set>
#include <string>

namespace {

namespace cmd = tvx::app::cmd;

// The ids of the menu's items and of its submenus' items; the document
// manager's recent files are its own.
void collect_menu_ids(const wxMenu& menu, std::set<int>& ids, std::set<int>& toolkit_ids) {
  for (const wxMenuItem* item : menu.GetMenuItems()) {
    if (item->IsSeparator()) {
      continue;
    }
    // A submenu without an id of its own gets one from the toolkit.
    const bool toolkit = item->IsSubMenu() && item->GetId() >= wxID_AUTO_LOWEST && item->GetId() <= wxID_AUTO_HIGHEST;
    (toolkit ? toolkit_ids : ids).insert(item->GetId());
    if (item->GetId() == cmd::FileRecentProjects) {
      continue;
    }
    if (const wxMenu* submenu = item->GetSubMenu()) {
      collect_menu_ids(*submenu, ids, toolkit_ids);
    }
  }
}

void collect_chart_menu_ids(const tvx::app::ChartMenu& content, std::set<int>& ids, std::set<int>& toolkit_ids) {
  const std::unique_ptr<wxMenu> menu = tvx::app::build_chart_menu(content);
  collect_menu_ids(*menu, ids, toolkit_ids);
}

TEST(CommandIdsWalk, EveryMenuToolContextEntryAndKeyIsInTheCommandTable) {
  tvx::push_config("ui.developer_tools.enable", true, tvx::ConfigLevel::Runtime);
  auto windows = std::make_unique<tvx::testing::ProjectWindows>();
  tvx::app::ProjectView* view = windows->open(tvx::testing::make_project_view_project(3, true));
  ASSERT_NE(view, nullptr);
  std::set<int> ids;
  std::set<int> toolkit_ids;
  const wxMenuBar* bar = view->projectFrame()->GetMenuBar();
  for (std::size_t index = 0; index < bar->GetMenuCount(); ++index) {
    collect_menu_ids(*bar->GetMenu(index), ids, toolkit_ids);
  }
  const std::size_t menu_bar_ids = ids.size();
  collect_menu_ids(*tvx::app::MainTarvenaFrame::buildMainMenu(), ids, toolkit_ids);

  const wxToolBar* tools = view->projectFrame()->toolBar();
  for (std::size_t index = 0; index < tools->GetToolsCount(); ++index) {
    const wxToolBarToolBase* tool = tools->GetToolByPos(static_cast<int>(index));
    if (!tool->IsSeparator()) {
      ids.insert(tool->GetId());
    }
  }

  tvx::app::ChartMenuInputs inputs;
  inputs.selected = 2;
  inputs.focusedCell = true;
  inputs.clearableCell = true;
  inputs.focusedActivity = true;
  inputs.cellsEqualDescription = "Cells equal";
  collect_chart_menu_ids(tvx::app::column_header_menu(), ids, toolkit_ids);
  collect_chart_menu_ids(tvx::app::gantt_cell_menu(inputs), ids, toolkit_ids);
  collect_chart_menu_ids(tvx::app::gantt_columns_menu(inputs), ids, toolkit_ids);
  collect_chart_menu_ids(tvx::app::gantt_bar_menu(inputs), ids, toolkit_ids);
  collect_chart_menu_ids(tvx::app::gantt_diagram_menu(inputs), ids, toolkit_ids);
  collect_chart_menu_ids(tvx::app::network_diagram_menu(inputs), ids, toolkit_ids);
  collect_chart_menu_ids(tvx::app::timescale_menu(inputs), ids, toolkit_ids);
  tvx::app::GroupHeadingMenuInputs heading;
  heading.name = "Area";
  heading.depth = 2;
  collect_chart_menu_ids(tvx::app::group_heading_menu(heading), ids, toolkit_ids);
  tvx::Storepoint* storepoint = view->project()->firstStorepoint();
  ASSERT_NE(storepoint, nullptr);
  ASSERT_GE(storepoint->activities().size(), 2u);
  const tvx::Relationship line(&*storepoint->activities()[0], &*storepoint->activities()[1]);
  collect_chart_menu_ids(tvx::app::relationship_menu(std::span(&line, 1)), ids, toolkit_ids);

  for (const tvx::app::CommandKey& key : tvx::app::project_frame_keys()) {
    ids.insert(key.id);
  }

  for (const int id : ids) {
    EXPECT_NE(tvx::app::find_command(id), nullptr) << id;
  }
  // The walk reached every menu of the bar, the developer menu among them.
  EXPECT_GT(menu_bar_ids, 130u);
  EXPECT_TRUE(ids.count(cmd::DevToggleFpsDisplay) == 1);
  EXPECT_TRUE(ids.count(cmd::GroupKeyQuickFilter) == 1);
  EXPECT_TRUE(ids.count(cmd::LagTo) == 1);
  EXPECT_TRUE(ids.count(cmd::QuickFilterFocus) == 1);
  // The crash submenus and the start page menu's own submenus take the
  // toolkit's ids.
  EXPECT_LE(toolkit_ids.size(), 6u);
  view->GetDocument()->Modify(false);
  windows.reset();
  tvx::push_config("ui.developer_tools.enable", false, tvx::ConfigLevel::Runtime);
}

// GTK opens a menu on its title's Alt mnemonic before the focused chart
// window sees the key: the titles share no letter, and none takes the Fit
// accelerators' S, D or A.
TEST(CommandIdsWalk, MenuTitlesHaveMnemonicsOfTheirOwn) {
  tvx::push_config("ui.developer_tools.enable", true, tvx::ConfigLevel::Runtime);
  auto windows = std::make_unique<tvx::testing::ProjectWindows>();
  tvx::app::ProjectView* view = windows->open(tvx::testing::make_project_view_project(1));
  ASSERT_NE(view, nullptr);
  const wxMenuBar* bar = view->projectFrame()->GetMenuBar();
  std::set<char> letters;
  for (std::size_t index = 0; index < bar->GetMenuCount(); ++index) {
    const std::string title = bar->GetMenuLabel(index).utf8_string();
    const std::size_t amp = title.find('&');
    ASSERT_NE(amp, std::string::npos) << title;
    ASSERT_LT(amp + 1, title.size()) << title;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(title[amp + 1])));
    EXPECT_TRUE(letters.insert(letter).second) << title;
    EXPECT_EQ(std::string("sda").find(letter), std::string::npos) << title;
  }
  EXPECT_EQ(letters.size(), 10u);
  view->GetDocument()->Modify(false);
  windows.reset();
  tvx::push_config("ui.developer_tools.enable", false, tvx::ConfigLevel::Runtime);
}

} // namespace
