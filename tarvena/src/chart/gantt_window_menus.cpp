// The Gantt window's context menus: built from the selection, shown at the
// pointer, their entries sent as the menu bar's commands to the view.

#include "tvx/app/chart/gantt_window.hpp"

#include "tvx/app/chart/chart_context_menus.hpp"
#include "tvx/app/chart/chart_group_menus.hpp"
#include "tvx/app/chart/chart_menu_popup.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/app/chart/layout_submenus.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/filter/quick_filter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"

#include <wx/menu.h>

#include <algorithm>

namespace tvx::app {
namespace {

// The relationships of a line in a steady order: by predecessor, then
// successor ID.
std::vector<Relationship> ordered_relationships(const RelationshipSet& relationships) {
  // Sorting makes the result independent of the set's own iteration order. IDs compare as text, so
  // A100 comes before A20, and a null predecessor or successor counts as an empty ID and sorts
  // first. With equal predecessors the successor decides: (A10, B5) comes before (A10, B7).
  std::vector<Relationship> ordered(relationships.begin(), relationships.end());
  const auto id = [](const Activity* activity) { return activity != nullptr ? activity->getId() : std::string(); };
  std::sort(ordered.begin(), ordered.end(), [&](const Relationship& a, const Relationship& b) {
    return std::pair(id(a.predecessor()), id(a.successor())) < std::pair(id(b.predecessor()), id(b.successor()));
  });
  return ordered;
}

} // namespace

// Returns null when the subject opens no menu. The group heading's handler keeps a reference to
// `raised`, so the caller's variable must outlive the returned menu; the bits that handler raises
// are added to it when an entry is chosen, not while the menu is built.
std::unique_ptr<wxMenu> GanttWindow::buildContextMenu(const render::ContextMenuSubject& subject, std::int32_t& raised) {
  const std::size_t kind = subject.index();
  if (!chart_opens_menu(ChartKind::Gantt, kind)) {
    return nullptr;
  }
  ChartMenuInputs inputs = chart_menu_inputs(selection());
  ChartMenuFillers fillers;
  fillers.copyCellsTo = [this](wxMenu& submenu) {
    // The submenu gets no entries from here unless there is a context, a focused column and a
    // dialog function to fill it.
    const std::optional<ColumnDataTag>& focused = selection().focusedColumn();
    if (context() != nullptr && focused && context()->dialogs().populateCopyCellsTo) {
      context()->dialogs().populateCopyCellsTo(submenu, ganttLayout(), *focused);
    }
  };
  fillers.collapseTo = [this](wxMenu& submenu) {
    populate_collapse_to_menu(submenu, parameters_.groupingKeys, ganttLayout());
  };
  // The case numbers are positions in the ContextMenuSubject variant. Reordering its alternatives
  // would pair subjects with the wrong menus, and std::get would throw in cases 3 and 8.
  switch (kind) {
  case 0: return build_chart_menu(column_header_menu());
  case 1:
    // The description of the quick filter is worked out only when something is selected and a cell
    // has the focus.
    if (inputs.selected != 0 && inputs.focusedCell) {
      inputs.cellsEqualDescription = quick_filter_description(selection(), ganttLayout());
    }
    return build_chart_menu(gantt_cell_menu(inputs), fillers);
  case 2: return build_chart_menu(gantt_columns_menu(inputs));
  case 3: {
    const auto& heading = std::get<render::GanttGroupHeadingSubject>(subject);
    std::unique_ptr<wxMenu> menu = build_chart_menu(
        group_heading_menu(group_heading_menu_inputs(ganttLayout(), parameters_.groups, heading.path, heading.heading)),
        fillers);
    // The handler runs after this function has returned, so it holds its own copy of the heading.
    // The layout, groups and selection are read when the entry is chosen.
    const auto run = [this, heading, &raised](wxCommandEvent& event) {
      const int id = event.GetId();
      raised |= run_group_heading_command(id, ganttLayout(), parameters_.groups, heading.path, heading.heading,
                                          selection());
      // Roll-ups are part of the layout the document saves.
      if (id >= cmd::GroupToggle && id <= cmd::GroupCollapseSiblings) {
        modifyDocument();
      }
    };
    // The group entries on the menu, the two quick filters on their submenu: a
    // submenu's choice reaches its own handlers, not its parent's.
    menu->Bind(wxEVT_MENU, run, cmd::GroupToggle, cmd::GroupSelectActivities);
    if (wxMenuItem* quick = menu->FindChildItem(cmd::ViewQuickFilter); quick != nullptr && quick->GetSubMenu() != nullptr) {
      quick->GetSubMenu()->Bind(wxEVT_MENU, run, cmd::GroupQuickFilter, cmd::GroupKeyQuickFilter);
    }
    return menu;
  }
  case 4: return build_chart_menu(gantt_bar_menu(inputs));
  case 5: return build_chart_menu(timescale_menu(inputs));
  case 6: return build_chart_menu(gantt_diagram_menu(inputs));
  case 8: {
    const auto& lines = std::get<render::RelationshipsSubject>(subject);
    ChartMenu content = relationship_menu(ordered_relationships(lines.relationships));
    return content.rows.empty() ? nullptr : build_chart_menu(content);
  }
  default: return nullptr;
  }
}

std::int32_t GanttWindow::showContextMenu(const render::ContextMenuSubject& subject) {
  std::int32_t raised = 0;
  const auto* lines = std::get_if<render::RelationshipsSubject>(&subject);
  // The line's relationships are published before the menu is built and shown, so that they are in
  // the shared state while its commands run.
  if (lines != nullptr && context() != nullptr) {
    context()->state().selected_relationships = ordered_relationships(lines->relationships);
  }
  if (const std::unique_ptr<wxMenu> menu = buildContextMenu(subject, raised)) {
    PopupMenu(menu.get());
  }
  // Cleared even when no menu was shown, so that a later command does not find the relationships
  // of a line clicked earlier.
  if (lines != nullptr && context() != nullptr) {
    context()->state().selected_relationships.clear();
  }
  // Relies on PopupMenu returning only once the menu is dismissed; until then `raised` may still
  // be zero.
  return raised;
}

} // namespace tvx::app
