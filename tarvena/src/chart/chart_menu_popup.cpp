/*
 * Turns a ChartMenu into a wxMenu, then lets the supplied callbacks fill the submenus marked for
 * them.
 */
#include "tvx/app/chart/chart_menu_popup.hpp"

#include "tvx/app/chart/chart_context_menus.hpp"
#include "tvx/app/menu/menu_rows.hpp"

#include <wx/menu.h>

#include <vector>

namespace tvx::app {

std::unique_ptr<wxMenu> build_chart_menu(const ChartMenu& content, const ChartMenuFillers& fillers) {
  auto menu = std::make_unique<wxMenu>();
  std::vector<wxMenu*> submenus;
  append_menu_rows(menu.get(), content.rows, &submenus);
  // Submenus and fills are paired by index, so both must follow the order of the begin rows; a
  // marker without a callback leaves its submenu as built.
  for (std::size_t index = 0; index < submenus.size() && index < content.fills.size(); ++index) {
    if (content.fills[index] == ChartSubmenuFill::CopyCellsTo && fillers.copyCellsTo) {
      fillers.copyCellsTo(*submenus[index]);
    } else if (content.fills[index] == ChartSubmenuFill::CollapseTo && fillers.collapseTo) {
      fillers.collapseTo(*submenus[index]);
    }
  }
  return menu;
}

} // namespace tvx::app
