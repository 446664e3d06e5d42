#pragma once

// The two submenus that follow the active Gantt layout: Edit > Copy Cells To
// (the columns the focused column's values can be copied into, commands
// EditCopyCellsToFirst + k) and View > Collapse To (the grouping levels
// keyed by an activity code, ViewCollapseToFirst + level index). The lists
// are window-free; the populate steps touch a menu only where its items
// differ.

#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/layout/gantt_columns.hpp"

#include <optional>
#include <string>
#include <vector>

class wxMenu;

namespace tvx {
class GanttLayout;
class Layout;
struct GroupLevel;
} // namespace tvx

namespace tvx::app {

// The layout's columns that take the focused column's values: plain field
// columns, editable, other than the focused one, of its value kind or text.
std::vector<Column> copy_cells_to_targets(const GanttLayout& layout, const std::optional<ColumnDataTag>& focused);

// Fills the menu with the targets (text: the caption on one line; help:
// the column's default caption) unless they equal `previous`; returns them.
std::vector<Column> populate_copy_cells_to_menu(wxMenu& menu, const GanttLayout& layout,
                                                const std::optional<ColumnDataTag>& focused,
                                                const std::vector<Column>& previous);

struct CollapseToEntry {
  int id = 0;
  std::string name;

  friend bool operator==(const CollapseToEntry&, const CollapseToEntry&) = default;
};

// One entry per grouping level keyed by a code the layout's storepoint
// knows, named after the code, ViewCollapseToFirst + the level's index.
std::vector<CollapseToEntry> collapse_to_entries(const std::vector<GroupLevel>& levels, const Layout& layout);

// Brings the menu to the entries: an item in place with the right id is
// relabelled only when its name changed, others are replaced, and items
// past the entries are deleted.
void populate_collapse_to_menu(wxMenu& menu, const std::vector<GroupLevel>& levels, const Layout& layout);

} // namespace tvx::app
