#include "tvx/app/chart/chart_context_menus.hpp"

#include "tvx/app/view/edit_menu_blocks.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_columns.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <utility>

namespace tvx::app {

void ChartMenu::append(std::span<const MenuRow> block) { rows.insert(rows.end(), block.begin(), block.end()); }

void ChartMenu::separator() { rows.push_back(menu_separator_row); }

void ChartMenu::item(int id, std::string label, const char* help) {
  texts.push_back(std::move(label));
  rows.push_back(MenuRow{id, texts.back().c_str(), help, ""});
}

void ChartMenu::submenu(int id, const char* label, ChartMenu content) {
  rows.push_back(MenuRow{id, label, "", "", MenuRowKind::Submenu});
  submenus.push_back(std::move(content));
}

void ChartMenu::disableUnless(bool enabled, int id) {
  if (!enabled) {
    disabled.push_back(id);
  }
}

bool ChartMenu::isEnabled(int id) const { return std::find(disabled.begin(), disabled.end(), id) == disabled.end(); }

namespace {

void dump_rows(const ChartMenu& menu, int depth, std::string& out) {
  const std::string indent(static_cast<std::size_t>(depth) * 2, ' ');
  if (menu.fill != ChartSubmenuFill::None) {
    out += indent + "(filled by the view)\n";
  }
  std::size_t next_submenu = 0;
  for (const MenuRow& row : menu.rows) {
    if (row.kind == MenuRowKind::Separator) {
      out += indent + "----\n";
      continue;
    }
    const char* kind = row.kind == MenuRowKind::Submenu ? "submenu" : "normal";
    out += fmt::format("{}{} {} \"{}\" \"{}\"{}\n", indent, row.id, kind, row.label, row.help,
                       menu.isEnabled(row.id) ? "" : " disabled");
    if (row.kind == MenuRowKind::Submenu && next_submenu < menu.submenus.size()) {
      dump_rows(menu.submenus[next_submenu++], depth + 1, out);
    }
  }
}

void append_link_submenus(ChartMenu& menu) {
  ChartMenu link;
  link.append(link_selection_rows);
  menu.submenu(link_selection_row.id, link_selection_row.label, std::move(link));
  ChartMenu unlink;
  unlink.append(unlink_selection_rows);
  menu.submenu(unlink_selection_row.id, unlink_selection_row.label, std::move(unlink));
}

// Cut, copy, delete and invert act on the selection.
void disable_selection_edits(ChartMenu& menu, std::size_t n) {
  for (const int id : {48, 49, 53, 58}) {
    menu.disableUnless(n != 0, id);
  }
}

constexpr MenuRow format_diagram_rows[] = {
    {1323, "Format Timescale...", "", ""},
    {1318, "Format Bars...", "", ""},
    {1319, "Format Sightlines...", "", ""},
};

constexpr MenuRow format_columns_row{1317, "Format Columns...", "", ""};

constexpr MenuRow path_filter_rows[] = {
    {1099, "Predecessors Path", "", ""},
    {1100, "Successors Path", "", ""},
    {1101, "Path", "", ""},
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
  dump_rows(menu, 0, out);
  return out;
}

ChartMenuInputs chart_menu_inputs(const ActivitySelection& selection) {
  ChartMenuInputs inputs;
  inputs.selected = selection.size();
  inputs.focusedCell = selection.focusedColumn().has_value();
  inputs.clearableCell = inputs.focusedCell && Column::isClearableCell(*selection.focusedColumn());
  inputs.focusedActivity = selection.focused() != nullptr;
  return inputs;
}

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
  menu.item(51, "Fill Cell\tCtrl+E");
  menu.item(52, n == 1 ? "Clear Cell\tCtrl+Delete" : "Clear Cells\tCtrl+Delete");
  if (inputs.focusedCell) {
    ChartMenu copyTo;
    copyTo.fill = ChartSubmenuFill::CopyCellsTo;
    menu.submenu(75, "Copy Cells To", std::move(copyTo));
  }
  menu.separator();
  ChartMenu quick;
  quick.item(1097, selected_activity_label(n));
  quick.separator();
  if (n != 0 && inputs.focusedCell && !inputs.cellsEqualDescription.empty()) {
    quick.item(1098, menu_literal_text(inputs.cellsEqualDescription));
    quick.separator();
  }
  quick.append(path_filter_rows);
  menu.submenu(1096, "Quick Filter", std::move(quick));
  menu.separator();
  menu.item(73, "Renumber...");
  menu.separator();
  menu.append(selection_block_rows);
  menu.separator();
  menu.append(std::span(&format_columns_row, 1));
  menu.separator();
  append_link_submenus(menu);
  disable_selection_edits(menu, n);
  menu.disableUnless(n != 0, 73);
  menu.disableUnless(n != 0 && inputs.focusedCell && inputs.clearableCell, 52);
  menu.disableUnless(n > 1, 61);
  menu.disableUnless(n > 1, 66);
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
  quick.item(1097, selected_activity_label(n));
  quick.append(path_filter_rows);
  menu.submenu(1096, "Quick Filter", std::move(quick));
  menu.separator();
  menu.append(format_diagram_rows);
  menu.separator();
  append_link_submenus(menu);
  disable_selection_edits(menu, n);
  menu.disableUnless(n > 1, 61);
  menu.disableUnless(n != 0, 66);
  return menu;
}

ChartMenu gantt_diagram_menu(const ChartMenuInputs& inputs) {
  const std::size_t n = inputs.selected;
  ChartMenu menu = activity_menu_start();
  menu.append(format_diagram_rows);
  menu.separator();
  append_link_submenus(menu);
  disable_selection_edits(menu, n);
  menu.disableUnless(n > 1, 61);
  menu.disableUnless(n != 0, 66);
  return menu;
}

ChartMenu network_diagram_menu(const ChartMenuInputs& inputs) {
  const std::size_t n = inputs.selected;
  ChartMenu menu = activity_menu_start();
  menu.append(format_diagram_rows);
  menu.separator();
  append_link_submenus(menu);
  menu.separator();
  menu.item(1000, "Organize activities by grouping");
  // The node dates of the focused activity (the view's context activity).
  menu.separator();
  menu.item(1087, "Show Start Node Date");
  menu.item(1088, "Show Finish Node Date");
  disable_selection_edits(menu, n);
  menu.disableUnless(n > 1, 61);
  menu.disableUnless(n > 1, 66);
  menu.disableUnless(inputs.focusedActivity, 1087);
  menu.disableUnless(inputs.focusedActivity, 1088);
  return menu;
}

ChartMenu timescale_menu(const ChartMenuInputs& inputs) {
  constexpr MenuRow fit_rows[] = {
      {1103, "Fit to Project Start and Finish", "", ""},
      {1104, "Fit to Data Date and Finish", "", ""},
      {1105, "Fit to Selected Activities", "", ""},
  };
  ChartMenu menu;
  menu.append(std::span(format_diagram_rows, 1));
  menu.separator();
  menu.append(fit_rows);
  menu.disableUnless(inputs.selected != 0, 1105);
  return menu;
}

bool chart_opens_menu(ChartKind window, std::size_t subjectKind) {
  switch (window) {
  case ChartKind::Gantt: return subjectKind <= 8 && subjectKind != 7;
  case ChartKind::Network: return subjectKind == 5 || subjectKind == 7;
  default: return false;
  }
}

} // namespace tvx::app
