#include "tvx/app/chart/chart_menu_popup.hpp"

#include "tvx/app/chart/chart_context_menus.hpp"
#include "tvx/app/view/menu_table.hpp"

#include <wx/menu.h>

#include <vector>

namespace tvx::app {
namespace {

wxMenu* build_chart_menu_level(const ChartMenu& content, const ChartMenuFillers& fillers) {
  auto* menu = new wxMenu;
  std::vector<wxMenu*> submenus;
  submenus.reserve(content.submenus.size());
  for (const ChartMenu& submenu : content.submenus) {
    submenus.push_back(build_chart_menu_level(submenu, fillers));
  }
  append_menu_rows(menu, content.rows, submenus);
  if (content.fill == ChartSubmenuFill::CopyCellsTo && fillers.copyCellsTo) {
    fillers.copyCellsTo(*menu);
  } else if (content.fill == ChartSubmenuFill::CollapseTo && fillers.collapseTo) {
    fillers.collapseTo(*menu);
  }
  for (const int id : content.disabled) {
    // Only this level: an id may also stand in a submenu (Collapse To).
    for (wxMenuItem* item : menu->GetMenuItems()) {
      if (item->GetId() == id) {
        item->Enable(false);
      }
    }
  }
  return menu;
}

} // namespace

std::unique_ptr<wxMenu> build_chart_menu(const ChartMenu& content, const ChartMenuFillers& fillers) {
  return std::unique_ptr<wxMenu>(build_chart_menu_level(content, fillers));
}

} // namespace tvx::app
