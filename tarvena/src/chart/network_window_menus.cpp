// The network window's context menus: the timescale's and the diagram's.

#include "tvx/app/chart/network_window.hpp"

#include "tvx/app/chart/chart_context_menus.hpp"
#include "tvx/app/chart/chart_menu_popup.hpp"
#include "tvx/app/menu_commands/command_context.hpp"

#include <wx/menu.h>

namespace tvx::app {

// The index of the subject's alternative serves as the menu kind: 5 opens the timescale menu and
// every other permitted kind the diagram menu. Reordering the alternatives would therefore change
// which menu appears. Null means that this kind opens no menu here.
std::unique_ptr<wxMenu> NetworkWindow::buildContextMenu(const render::ContextMenuSubject& subject) {
  const std::size_t kind = subject.index();
  if (!chart_opens_menu(ChartKind::Network, kind)) {
    return nullptr;
  }
  const ChartMenuInputs inputs = chart_menu_inputs(selection());
  return build_chart_menu(kind == 5 ? timescale_menu(inputs) : network_diagram_menu(inputs));
}

void NetworkWindow::showContextMenu(const render::ContextMenuSubject& subject) {
  const std::unique_ptr<wxMenu> menu = buildContextMenu(subject);
  if (menu == nullptr) {
    return;
  }
  if (context() != nullptr) {
    // Set only while the menu is open: PopupMenu returns after the menu closes, and the pointer is
    // then cleared so that no later command finds a stale activity.
    context()->state().context_activity = selection().focused();
  }
  PopupMenu(menu.get());
  if (context() != nullptr) {
    context()->state().context_activity = nullptr;
  }
}

} // namespace tvx::app
