/*
 * Picks an icon by the layout's dynamic type; a null pointer fails both casts and so gets the
 * fallback icon.
 */
#include "tvx/ui/wx/dialogs/layout_icon.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"

namespace tvx::ui::wx {

const char* layout_icon_name(const Layout* layout) {
  if (dynamic_cast<const GanttLayout*>(layout) != nullptr) {
    return "gantt-layout-32.svg";
  }
  if (dynamic_cast<const NetworkLayout*>(layout) != nullptr) {
    return "network-layout-32.svg";
  }
  return "icon-remove-image.svg";
}

} // namespace tvx::ui::wx
