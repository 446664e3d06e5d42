// The project frame's View menu with its Quick Filter and Collapse To
// submenus.

#include "tvx/app/view/project_menu_builders.hpp"

#include "tvx/app/menu/project_menus.hpp"

#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_rows.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

// The rows appear in this order, and build_view_menu() finds submenus by position: Quick Filter is
// 0, Collapse To is 1. A submenu added before Collapse To shifts that number. Collapse To has no
// rows here because its entries depend on the grouping of the active layout; the view fills it
// through populateCollapseToMenuHook().
constexpr MenuRow view_menu_rows[] = {
    menu_item(cmd::ViewCreateLayout),
    menu_item(cmd::ViewManageLayouts),
    menu_separator,
    menu_item(cmd::ViewActivityCodes),
    MenuRow{cmd::ViewActivityEditor, MenuRowKind::Command, nullptr, true, true},
    menu_item(cmd::ViewPredecessors),
    menu_item(cmd::ViewSuccessors),
    menu_item(cmd::ViewTaskNotes),
    menu_item(cmd::ViewResourceAssignments),
    menu_item(cmd::ViewTimescaledGraphs),
    menu_item(cmd::ViewUserDefinedFields),
    menu_separator,
    menu_item(cmd::ViewShowRelationships),
    menu_item(cmd::ViewShowNonDrivingRelationships),
    menu_item(cmd::ViewShowRetainedLogicRelationships),
    menu_separator,
    menu_submenu(cmd::ViewQuickFilter),
    menu_item(cmd::ViewQuickFilterSelectedActivity),
    menu_item(cmd::ViewQuickFilterPredecessorsPath),
    menu_item(cmd::ViewQuickFilterSuccessorsPath),
    menu_item(cmd::ViewQuickFilterPath),
    menu_submenu_end,
    menu_separator,
    menu_item(cmd::ViewHideRevealedActivities),
    menu_item(cmd::ViewHideCompletedActivities),
    menu_item(cmd::ViewShowOnlyCriticalActivities),
    menu_separator,
    menu_item(cmd::ViewHighlightLastChange),
    menu_separator,
    menu_item(cmd::ViewFitToProjectStartAndFinish),
    menu_item(cmd::ViewFitToDataDateAndFinish),
    menu_item(cmd::ViewFitToSelectedActivities),
    menu_separator,
    menu_submenu(cmd::ViewCollapseTo),
    menu_submenu_end,
    menu_item(cmd::ViewExpandAll),
};

} // namespace

// Builds the menu from the table and records in menus the two parts needed later, the menu itself
// and Collapse To.
wxMenu* build_view_menu(ProjectMenus& menus) {
  std::vector<wxMenu*> submenus;
  menus.view = append_menu_rows(new wxMenu, view_menu_rows, &submenus);
  // Quick Filter, at 0, has fixed rows and is not recorded. at() throws if the table has no second
  // submenu.
  menus.collapse_to = submenus.at(1);
  return menus.view;
}

} // namespace tvx::app
