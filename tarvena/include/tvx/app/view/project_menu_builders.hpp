#pragma once

// The builders of a project frame's menus, one a menu unit: each builds its
// menu from its rows, keeps the handles of it and of its submenus in the
// menus, and returns it for the menu bar.

class wxDocManager;
class wxDocument;
class wxMenu;

namespace tvx {
class Project;
} // namespace tvx

namespace tvx::app {

struct ProjectMenus;

// The File menu lists the manager's recent projects, the document's first.
wxMenu* build_file_menu(ProjectMenus& menus, wxDocManager* manager, wxDocument* document);
wxMenu* build_edit_menu(ProjectMenus& menus);
wxMenu* build_view_menu(ProjectMenus& menus);
wxMenu* build_insert_menu(ProjectMenus& menus);
wxMenu* build_format_menu(ProjectMenus& menus);
wxMenu* build_tools_menu(ProjectMenus& menus);
// The Schedule menu shows the project's update mode and automatic
// scheduling (none without a project).
wxMenu* build_schedule_menu(ProjectMenus& menus, const Project* project);
wxMenu* build_info_menu(ProjectMenus& menus);
wxMenu* build_help_menu(ProjectMenus& menus);

// In update mode Update on Schedule and Begin Update are off, End Update
// and Cancel Update on; out of it the other way round.
void show_update_mode(ProjectMenus& menus, bool update_mode);

} // namespace tvx::app
