#pragma once

// What the chart windows' context menus hold, window-free: rows of the menu
// table form with their submenus and the ids that start disabled, built
// afresh for each right-click from what the window's selection holds. The
// windows turn them into pop-up menus (chart_menu_popup.hpp); almost every
// entry carries the id of the menu-bar command it stands for.

#include "tvx/app/chart/chart_kind.hpp"
#include "tvx/app/view/menu_table.hpp"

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

  std::vector<MenuRow> rows;
  // One per submenu row, in row order.
  std::vector<ChartMenu> submenus;
  // Entries of this menu (not of its submenus) shown disabled.
  std::vector<int> disabled;
  ChartSubmenuFill fill = ChartSubmenuFill::None;
  // The formatted labels the rows point to (a deque keeps them in place).
  std::deque<std::string> texts;

  void append(std::span<const MenuRow> block);
  void separator();
  // A row whose label is formatted text, kept here.
  void item(int id, std::string label, const char* help = "");
  void submenu(int id, const char* label, ChartMenu content);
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
