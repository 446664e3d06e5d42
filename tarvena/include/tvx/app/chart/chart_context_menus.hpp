#pragma once

// What the chart windows' context menus hold, window-free: rows of the one
// menu row form (each naming its command), with the entries that start
// disabled and the submenus the view fills, built afresh for each
// right-click from what the window's selection holds. The windows turn
// them into pop-up menus (chart_menu_popup.hpp); almost every entry
// carries the id of the menu-bar command it stands for.

#include "tvx/app/chart/chart_kind.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_rows.hpp"

#include <cstddef>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
class ActivitySelection;
}

namespace tvx::app {

// A submenu that the project view's own routine fills when the menu is
// built: Edit > Copy Cells To or View > Collapse To.
enum class ChartSubmenuFill { None, CopyCellsTo, CollapseTo };

struct ChartMenu {
  ChartMenu() = default;
  // Rows point into `texts`: a copy would point into the original.
  ChartMenu(const ChartMenu&) = delete;
  ChartMenu& operator=(const ChartMenu&) = delete;
  ChartMenu(ChartMenu&&) = default;
  ChartMenu& operator=(ChartMenu&&) = default;

  // The rows in the one menu row form: a submenu's rows stand between its
  // begin and end rows.
  std::vector<MenuRow> rows;
  // What fills each submenu, in the order of their begin rows.
  std::vector<ChartSubmenuFill> fills;
  // What fills this menu when it becomes a submenu.
  ChartSubmenuFill fill = ChartSubmenuFill::None;
  // The formatted labels the rows point to (a deque keeps them in place),
  // and those of the submenus taken in.
  std::deque<std::string> texts;
  std::vector<std::deque<std::string>> submenuTexts;

  // Rows of a shared block (its submenus filled by nobody).
  void append(std::span<const MenuRow> block);
  void separator();
  // The command in the context menus' form.
  void item(int id);
  // The command under a text made for this menu, kept here.
  void item(int id, std::string label);
  // The command's submenu holding the content's rows.
  void submenu(int id, ChartMenu content);
  // Disables the entries of this menu (not of its submenus) with the id.
  void disableUnless(bool enabled, int id);
  bool isEnabled(int id) const;
};

// One line per entry as dump_menu writes a built menu, with " disabled"
// after a disabled entry and "(filled by the view)" under a submenu the
// view fills: the golden form of a context menu.
std::string dump_chart_menu(const ChartMenu& menu);

// What the activity menus read from the window.
struct ChartMenuInputs {
  // The number of selected activities.
  std::size_t selected = 0;
  // The selection has a focused cell, and its column holds clearable cells.
  bool focusedCell = false;
  bool clearableCell = false;
  // The cells-equal quick filter's description (computed only with a
  // selection and a focused cell).
  std::string cellsEqualDescription;
  // The network menu's node dates act on the focused activity.
  bool focusedActivity = false;
};

// The count, focused cell (and whether its column clears) and focus of the
// selection; no description.
ChartMenuInputs chart_menu_inputs(const ActivitySelection& selection);

// The menu text that shows the text literally: every "&" doubled.
std::string menu_literal_text(std::string_view text);

ChartMenu column_header_menu();
ChartMenu gantt_cell_menu(const ChartMenuInputs& inputs);
ChartMenu gantt_columns_menu(const ChartMenuInputs& inputs);
ChartMenu gantt_bar_menu(const ChartMenuInputs& inputs);
ChartMenu gantt_diagram_menu(const ChartMenuInputs& inputs);
ChartMenu network_diagram_menu(const ChartMenuInputs& inputs);
// The same in both windows.
ChartMenu timescale_menu(const ChartMenuInputs& inputs);

// The subject kinds (the index of the context menu's subject) a window
// opens a menu for: the Gantt window all but the network diagram (7), the
// network window only the timescale (5) and its diagram (7).
bool chart_opens_menu(ChartKind window, std::size_t subjectKind);

} // namespace tvx::app
