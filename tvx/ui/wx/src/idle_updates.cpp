/*
 * Adds the flag for idle UI updates, keeping the window's other extra styles.
 */
#include "tvx/ui/wx/idle_updates.hpp"

#include <wx/window.h>

namespace tvx::ui::wx {

void ask_for_idle_updates(wxWindow& window) {
  window.SetExtraStyle(window.GetExtraStyle() | wxWS_EX_PROCESS_UI_UPDATES);
}

} // namespace tvx::ui::wx
