/*
 * Fills two chart submenus: the columns to which the focused column's cells can be copied, and the
 * activity codes among the grouping levels. Item ids are a base id plus an index, into the
 * returned targets for the first menu and into the levels for the second, so an id has meaning
 * only with the list it was made from. The copy menu is rebuilt whole when its targets change,
 * while the collapse menu is adjusted item by item.
 */
#include "tvx/app/chart/layout_submenus.hpp"

#include "tvx/app/commands/copy_cells_to_command.hpp"
#include "tvx/app/menu/command_id.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <wx/menu.h>

#include <algorithm>
#include <cstddef>

namespace tvx::app {
namespace {

// Makes a caption fit one menu line: "Early\r\nStart" becomes "Early Start".
std::string copy_cells_menu_text(std::string caption) {
  std::replace(caption.begin(), caption.end(), '\n', ' ');
  std::erase(caption, '\r');
  return caption;
}

} // namespace

std::vector<Column> copy_cells_to_targets(const GanttLayout& layout, const std::optional<ColumnDataTag>& focused) {
  std::vector<Column> targets;
  if (!focused) {
    return targets;
  }
  for (const Column& column : layout.columns().columns()) {
    if (column.data != *focused && is_copy_cells_compatible(*focused, column.data, layout.getStorepoint())) {
      targets.push_back(column);
    }
  }
  return targets;
}

std::vector<Column> populate_copy_cells_to_menu(wxMenu& menu, const GanttLayout& layout,
                                                const std::optional<ColumnDataTag>& focused,
                                                const std::vector<Column>& previous) {
  std::vector<Column> targets = copy_cells_to_targets(layout, focused);
  // The menu is left alone if the targets are unchanged. The caller must therefore pass back the
  // list returned by the last call for this same menu.
  if (targets == previous) {
    return targets;
  }
  while (menu.GetMenuItemCount() > 0) {
    menu.Destroy(menu.FindItemByPosition(0));
  }
  const Storepoint* storepoint = layout.getStorepoint();
  for (std::size_t k = 0; k < targets.size(); ++k) {
    const Column& column = targets[k];
    const std::string help = storepoint != nullptr ? column_default_label(column.data, *storepoint, layout)
                                                   : copy_cells_menu_text(column.label);
    menu.Append(cmd::EditCopyCellsToFirst + static_cast<int>(k), wxString::FromUTF8(copy_cells_menu_text(column.label)),
                wxString::FromUTF8(help));
  }
  return targets;
}

std::vector<CollapseToEntry> collapse_to_entries(const std::vector<GroupLevel>& levels, const Layout& layout) {
  std::vector<CollapseToEntry> entries;
  const Storepoint* storepoint = layout.getStorepoint();
  if (storepoint == nullptr) {
    return entries;
  }
  for (std::size_t i = 0; i < levels.size(); ++i) {
    const auto* code_tag = std::get_if<CodeAssignmentTag>(&levels[i].tag);
    if (code_tag == nullptr) {
      continue;
    }
    if (const ActivityCode* code = storepoint->getActivityCode(code_tag->code)) {
      // The offset is the level's index, not the entry's position: with levels code, other, code
      // the two entries get offsets 0 and 2.
      entries.push_back({cmd::ViewCollapseToFirst + static_cast<int>(i), code->name()});
    }
  }
  return entries;
}

void populate_collapse_to_menu(wxMenu& menu, const std::vector<GroupLevel>& levels, const Layout& layout) {
  const std::vector<CollapseToEntry> entries = collapse_to_entries(levels, layout);
  for (std::size_t position = 0; position < entries.size(); ++position) {
    const CollapseToEntry& entry = entries[position];
    const wxString name = wxString::FromUTF8(entry.name);
    if (position < menu.GetMenuItemCount()) {
      wxMenuItem* item = menu.FindItemByPosition(position);
      // An item with the right id stays and is relabelled only if its name differs; one with
      // another id is replaced at the same position, which keeps later positions valid.
      if (item->GetId() == entry.id) {
        if (item->GetItemLabelText() != name) {
          item->SetItemLabel(name);
        }
        continue;
      }
      menu.Destroy(item);
      menu.Insert(position, entry.id, name, wxEmptyString);
      continue;
    }
    menu.Append(entry.id, name, wxEmptyString);
  }
  // Trims leftovers from the end: 3 items for 1 entry lose the third, then the second.
  while (menu.GetMenuItemCount() > entries.size()) {
    menu.Destroy(menu.FindItemByPosition(menu.GetMenuItemCount() - 1));
  }
}

} // namespace tvx::app
