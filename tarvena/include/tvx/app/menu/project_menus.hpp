#pragma once

// The menus of a project frame's menu bar, and the submenus the program
// refills from the active chart page (Recent Projects, Copy Cells To,
// Collapse To, the Link and Unlink submenus, Import and Export). The bar
// owns them; these are only the handles.

#include "tvx/core/layout/gantt_columns.hpp"

#include <vector>

class wxMenu;

namespace tvx::app {

struct ProjectMenus {
  wxMenu* file = nullptr;
  wxMenu* recent_projects = nullptr;
  wxMenu* edit = nullptr;
  wxMenu* copy_cells_to = nullptr;
  wxMenu* link_selection = nullptr;
  wxMenu* unlink_selection = nullptr;
  wxMenu* view = nullptr;
  wxMenu* collapse_to = nullptr;
  wxMenu* insert = nullptr;
  wxMenu* format = nullptr;
  wxMenu* tools = nullptr;
  wxMenu* tools_import = nullptr;
  wxMenu* tools_export = nullptr;
  wxMenu* schedule = nullptr;
  wxMenu* info = nullptr;
  wxMenu* help = nullptr;
  // The Gantt columns the Copy Cells To submenu offers, in item order.
  std::vector<Column> copy_cells_to_columns;
};

} // namespace tvx::app
