/*
 * Builds the context menus of the Gantt and network charts as flat lists of rows. A builder
 * appends shared blocks and single items, nests other menus between begin and end rows, and lastly
 * disables what the selection rules out; that step comes last because it only touches rows already
 * present. Each submenu's begin row has one entry in fills, in row order. Labels made at run time
 * live in the menu's own deques, and the rows hold raw pointers to them, so rows must not outlive
 * their menu.
 */
#include "tvx/app/chart/chart_context_menus.hpp"

#include "tvx/app/menu/command_table.hpp"
#include "tvx/app/view/edit_menu_blocks.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_columns.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace tvx::app {

// Copies the rows and adds a None entry for each submenu they open. Without it, fills would fall
// out of step with the begin rows and a later marker would land on the wrong submenu.
void ChartMenu::append(std::span<const MenuRow> block) {
  for (const MenuRow& row : block) {
    rows.push_back(row);
    if (row.kind == MenuRowKind::SubmenuBegin) {
      fills.push_back(ChartSubmenuFill::None);
    }
  }
}

void ChartMenu::separator() { rows.push_back(menu_separator); }

void ChartMenu::item(int id) { rows.push_back(menu_context_item(id)); }

// The label is stored before the row takes its c_str(). A deque keeps existing elements in place
// when it grows at the end, so earlier rows keep valid pointers; a vector could move short strings
// and break them.
void ChartMenu::item(int id, std::string label) {
  texts.push_back(std::move(label));
  rows.push_back(MenuRow{id, MenuRowKind::ContextCommand, texts.back().c_str()});
}

// Flattens the content into this menu as begin row, content rows, end row. The heading gets the
// command's context label, or null when the id has no command.
void ChartMenu::submenu(int id, ChartMenu content) {
  const Command* command = find_command(id);
  rows.push_back(MenuRow{id, MenuRowKind::SubmenuBegin,
                         command != nullptr ? command->context_label : nullptr});
  // The submenu's own marker goes before those of its nested menus, matching the order of the
  // begin rows: a submenu A holding B gives A, B.
  fills.push_back(content.fill);
  rows.insert(rows.end(), content.rows.begin(), content.rows.end());
  fills.insert(fills.end(), content.fills.begin(), content.fills.end());
  rows.push_back(menu_submenu_end);
  // Moving a deque leaves its strings where they are, so the rows keep
  // pointing at them.
  submenuTexts.push_back(std::move(content.texts));
  for (std::deque<std::string>& kept : content.submenuTexts) {
    submenuTexts.push_back(std::move(kept));
  }
}

namespace {

// Calls `visit` with each row of the menu's own level.
template <typename Rows, typename Visit>
void for_each_own_row(Rows& rows, Visit visit) {
  // Rows are flat, so depth tells whose they are. A begin row is visited before depth rises and
  // therefore belongs to the outer level; the rows inside it and the end row are not visited.
  int depth = 0;
  for (auto& row : rows) {
    if (row.kind == MenuRowKind::SubmenuEnd) {
      --depth;
      continue;
    }
    if (depth == 0) {
      visit(row);
    }
    if (row.kind == MenuRowKind::SubmenuBegin) {
      ++depth;
    }
  }
}

} // namespace

// Only turns rows off: a true condition returns at once without re-enabling anything, so several
// conditions on one id combine as a logical and. Rows inside submenus are left alone, even with
// the same id.
void ChartMenu::disableUnless(bool enabled, int id) {
  if (enabled) {
    return;
  }
  for_each_own_row(rows, [id](MenuRow& row) {
    if (row.id == id && row.kind != MenuRowKind::Separator) {
      row.enabled = false;
    }
  });
}

// An id with no row at this level counts as enabled; one disabled row among duplicates makes the
// answer false.
bool ChartMenu::isEnabled(int id) const {
  bool enabled = true;
  for_each_own_row(rows, [id, &enabled](const MenuRow& row) {
    if (row.id == id && row.kind != MenuRowKind::Separator && !row.enabled) {
      enabled = false;
    }
  });
  return enabled;
}

namespace {

// Writes the rows as text, indented two spaces per level. next_submenu advances with each begin
// row to find its marker in fills, and the note about filling is indented below the heading
// because depth has already risen.
void dump_rows(const ChartMenu& menu, std::string& out) {
  std::size_t next_submenu = 0;
  int depth = 0;
  const auto indent = [&depth] { return std::string(static_cast<std::size_t>(depth) * 2, ' '); };
  if (menu.fill != ChartSubmenuFill::None) {
    out += "(filled by the view)\n";
  }
  for (const MenuRow& row : menu.rows) {
    switch (row.kind) {
    case MenuRowKind::Separator: out += indent() + "----\n"; break;
    case MenuRowKind::SubmenuEnd: --depth; break;
    default: {
      const bool begins = row.kind == MenuRowKind::SubmenuBegin;
      out += fmt::format("{}{} {} \"{}\" \"{}\"{}\n", indent(), row.id, begins ? "submenu" : "normal",
                         menu_row_label(row), menu_row_help(row), row.enabled ? "" : " disabled");
      if (begins) {
        ++depth;
        if (next_submenu < menu.fills.size() && menu.fills[next_submenu++] != ChartSubmenuFill::None) {
          out += indent() + "(filled by the view)\n";
        }
      }
      break;
    }
    }
  }
}

// Cut, copy, delete and invert act on the selection.
void disable_selection_edits(ChartMenu& menu, std::size_t n) {
  for (const int id : {cmd::EditCut, cmd::EditCopy, cmd::EditDelete, cmd::EditInvertSelection}) {
    menu.disableUnless(n != 0, id);
  }
}

void append_link_submenus(ChartMenu& menu) {
  menu.append(link_selection_rows);
  menu.append(unlink_selection_rows);
}

constexpr MenuRow format_diagram_rows[] = {
    menu_context_item(cmd::FormatTimescale),
    menu_context_item(cmd::FormatBars),
    menu_context_item(cmd::FormatSightlines),
};

constexpr MenuRow format_columns_row = menu_context_item(cmd::FormatColumns);

constexpr MenuRow path_filter_rows[] = {
    menu_context_item(cmd::ViewQuickFilterPredecessorsPath),
    menu_context_item(cmd::ViewQuickFilterSuccessorsPath),
    menu_context_item(cmd::ViewQuickFilterPath),
};

const char* selected_activity_label(std::size_t n) { return n == 1 ? "Selected Activity" : "Selected Activities"; }

// Editing block, separator, selection block, separator.
ChartMenu activity_menu_start() {
  ChartMenu menu;
  menu.append(editing_block_rows);
  menu.separator();
  menu.append(selection_block_rows);
  menu.separator();
  return menu;
}

} // namespace

std::string dump_chart_menu(const ChartMenu& menu) {
  std::string out;
  dump_rows(menu, out);
  return out;
}

// Reduces the selection to the count and flags the builders need. cellsEqualDescription is not set
// here, and while it is empty gantt_cell_menu omits the cells-equal filter.
ChartMenuInputs chart_menu_inputs(const ActivitySelection& selection) {
  ChartMenuInputs inputs;
  inputs.selected = selection.size();
  inputs.focusedCell = selection.focusedColumn().has_value();
  // The focused column is dereferenced only after focusedCell has confirmed it is present.
  inputs.clearableCell = inputs.focusedCell && Column::isClearableCell(*selection.focusedColumn());
  inputs.focusedActivity = selection.focused() != nullptr;
  return inputs;
}

// wxWidgets reads & in a menu label as the mnemonic mark and && as a plain &, so R&D becomes R&&D.
std::string menu_literal_text(std::string_view text) {
  std::string literal;
  literal.reserve(text.size());
  for (const char c : text) {
    literal += c;
    if (c == '&') {
      literal += '&';
    }
  }
  return literal;
}

ChartMenu column_header_menu() {
  ChartMenu menu;
  menu.append(std::span(&format_columns_row, 1));
  return menu;
}

ChartMenu gantt_cell_menu(const ChartMenuInputs& inputs) {
  const std::size_t n = inputs.selected;
  ChartMenu menu;
  menu.append(editing_block_rows);
  menu.separator();
  // Enabled whatever the count: with one activity the command has nothing
  // to fill and enters no history.
  menu.item(cmd::EditFillCell);
  menu.item(cmd::EditClearCells, n == 1 ? "Clear Cell\tCtrl+Delete" : "Clear Cells\tCtrl+Delete");
  if (inputs.focusedCell) {
    ChartMenu copyTo;
    copyTo.fill = ChartSubmenuFill::CopyCellsTo;
    menu.submenu(cmd::EditCopyCellsTo, std::move(copyTo));
  }
  menu.separator();
  ChartMenu quick;
  quick.item(cmd::ViewQuickFilterSelectedActivity, selected_activity_label(n));
  quick.separator();
  if (n != 0 && inputs.focusedCell && !inputs.cellsEqualDescription.empty()) {
    quick.item(cmd::ViewQuickFilterSelectedCellsEqual, menu_literal_text(inputs.cellsEqualDescription));
    quick.separator();
  }
  quick.append(path_filter_rows);
  menu.submenu(cmd::ViewQuickFilter, std::move(quick));
  menu.separator();
  menu.item(cmd::EditRenumberSelectedActivities);
  menu.separator();
  menu.append(selection_block_rows);
  menu.separator();
  menu.append(std::span(&format_columns_row, 1));
  menu.separator();
  append_link_submenus(menu);
  disable_selection_edits(menu, n);
  menu.disableUnless(n != 0, cmd::EditRenumberSelectedActivities);
  // Three selected activities with a focused, clearable column leave this enabled; a column that
  // cannot be cleared disables it whatever the count.
  menu.disableUnless(n != 0 && inputs.focusedCell && inputs.clearableCell, cmd::EditClearCells);
  menu.disableUnless(n > 1, cmd::EditLinkSelection);
  menu.disableUnless(n > 1, cmd::EditUnlinkSelection);
  return menu;
}

ChartMenu gantt_columns_menu(const ChartMenuInputs& inputs) {
  ChartMenu menu = activity_menu_start();
  menu.append(std::span(&format_columns_row, 1));
  disable_selection_edits(menu, inputs.selected);
  return menu;
}

ChartMenu gantt_bar_menu(const ChartMenuInputs& inputs) {
  const std::size_t n = inputs.selected;
  ChartMenu menu = activity_menu_start();
  ChartMenu quick;
  quick.item(cmd::ViewQuickFilterSelectedActivity, selected_activity_label(n));
  quick.append(path_filter_rows);
  menu.submenu(cmd::ViewQuickFilter, std::move(quick));
  menu.separator();
  menu.append(format_diagram_rows);
  menu.separator();
  append_link_submenus(menu);
  disable_selection_edits(menu, n);
  menu.disableUnless(n > 1, cmd::EditLinkSelection);
  // Linking needs two activities, but unlinking is offered from one here, unlike in the cell and
  // network menus, which ask for two.
  menu.disableUnless(n != 0, cmd::EditUnlinkSelection);
  return menu;
}

ChartMenu gantt_diagram_menu(const ChartMenuInputs& inputs) {
  const std::size_t n = inputs.selected;
  ChartMenu menu = activity_menu_start();
  menu.append(format_diagram_rows);
  menu.separator();
  append_link_submenus(menu);
  disable_selection_edits(menu, n);
  menu.disableUnless(n > 1, cmd::EditLinkSelection);
  menu.disableUnless(n != 0, cmd::EditUnlinkSelection);
  return menu;
}

ChartMenu network_diagram_menu(const ChartMenuInputs& inputs) {
  const std::size_t n = inputs.selected;
  ChartMenu menu = activity_menu_start();
  menu.append(format_diagram_rows);
  menu.separator();
  append_link_submenus(menu);
  menu.separator();
  menu.item(cmd::NetworkOrganizeByGrouping);
  // The node dates of the focused activity (the view's context activity).
  menu.separator();
  menu.item(cmd::ViewShowStartNodeDate);
  menu.item(cmd::ViewShowFinishNodeDate);
  disable_selection_edits(menu, n);
  menu.disableUnless(n > 1, cmd::EditLinkSelection);
  menu.disableUnless(n > 1, cmd::EditUnlinkSelection);
  menu.disableUnless(inputs.focusedActivity, cmd::ViewShowStartNodeDate);
  menu.disableUnless(inputs.focusedActivity, cmd::ViewShowFinishNodeDate);
  return menu;
}

ChartMenu timescale_menu(const ChartMenuInputs& inputs) {
  constexpr MenuRow fit_rows[] = {
      menu_context_item(cmd::ViewFitToProjectStartAndFinish),
      menu_context_item(cmd::ViewFitToDataDateAndFinish),
      menu_context_item(cmd::ViewFitToSelectedActivities),
  };
  ChartMenu menu;
  // Takes only the first format row, the timescale one, so the order of format_diagram_rows
  // matters here.
  menu.append(std::span(format_diagram_rows, 1));
  menu.separator();
  menu.append(fit_rows);
  menu.disableUnless(inputs.selected != 0, cmd::ViewFitToSelectedActivities);
  return menu;
}

// Subject kinds are compared as raw numbers: Gantt accepts 0 to 6 and 8, network only 5 and 7, and
// other chart kinds open no menu.
bool chart_opens_menu(ChartKind window, std::size_t subjectKind) {
  switch (window) {
  case ChartKind::Gantt: return subjectKind <= 8 && subjectKind != 7;
  case ChartKind::Network: return subjectKind == 5 || subjectKind == 7;
  default: return false;
  }
}

} // namespace tvx::app
