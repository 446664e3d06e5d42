// The project frame's View menu with its Quick Filter and Collapse To
// submenus.

#include "tvx/app/project_view.hpp"

#include "tvx/app/view/menu_table.hpp"

#include <wx/menu.h>

namespace tvx::app {
namespace {

const MenuEntry view_menu_table[] = {
    {1078, "&Create Layout...", MenuEntryKind::Item, "Create a new layout of your project information."},
    {1079, "Manage &Layouts...", MenuEntryKind::Item, "Manage different views of your project information."},
    menu_separator_entry,
    {1102, "Activity Codes\tF3", MenuEntryKind::Check, "Toggle the visibility of the Activity Code window"},
    {1084, "&Activity Editor\tF4", MenuEntryKind::Check, "Toggle visibility of the Activity Editor.", nullptr, true},
    {1080, "&Predecessors\tF5", MenuEntryKind::Check, "Toggle visibility of the Predecessors window."},
    {1081, "&Successors\tF6", MenuEntryKind::Check, "Toggle visibility of the Successors window."},
    {1085, "Task &Notes\tF8", MenuEntryKind::Check, "Toggle the visibility of the Task Notes editor"},
    {1082, "Resource &Assignments", MenuEntryKind::Check, "Toggle visibility of the resource assignment window."},
    {1083, "Timescaled &Graphs\tCtrl+G", MenuEntryKind::Check, "Toggle visibility of the timescaled graphs window."},
    {1086, "User Defined &Fields", MenuEntryKind::Check, "Toggle the visibility of the User Defined Fields editor"},
    menu_separator_entry,
    {1089, "Show &Relationships\tCtrl+T", MenuEntryKind::Check, "Toggle visibility of relationships."},
    {1090, "Show Non-&Driving Relationships", MenuEntryKind::Check, "Toggle visibility of non-driving relationships."},
    {1091, "Show Retained &Logic Relationships", MenuEntryKind::Check,
     "Toggle visibility of retained logic relationships."},
    menu_separator_entry,
    {1096, "Quick Filter", MenuEntryKind::SubmenuBegin},
    {1097, "Selected Activity"},
    {1099, "Predecessors Path"},
    {1100, "Successors Path"},
    {1101, "Path"},
    menu_submenu_end_entry,
    menu_separator_entry,
    {1092, "Hide R&evealed Activities", MenuEntryKind::Item,
     "Clear the list of activities that were shown despite being filtered."},
    {1093, "&Hide Completed Activities", MenuEntryKind::Check, "Toggle visibility of completed activities."},
    {1094, "Show Only &Critical Activities", MenuEntryKind::Check, "Toggle visibility of non-critical activities."},
    menu_separator_entry,
    {1095, "H&ighlight Last Change", MenuEntryKind::Check,
     "Highlight the cells that changed after the last modification"},
    menu_separator_entry,
    {1103, "Fit to Project Start and Finish\tAlt+S"},
    {1104, "Fit to Data Date and Finish\tAlt+D"},
    {1105, "Fit to Selected Activities\tAlt+A"},
    menu_separator_entry,
    {1106, "Collapse To", MenuEntryKind::SubmenuBegin},
    menu_submenu_end_entry,
    {1309, "Expand All"},
};

} // namespace

bool ProjectView::createViewMenu() {
  std::vector<wxMenu*> submenus;
  view_menu_ = build_menu_from_table(view_menu_table, &submenus);
  collapse_to_menu_ = submenus.at(1);
  return true;
}

} // namespace tvx::app
