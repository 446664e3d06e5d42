#include "focus_chain.hpp"

#include <wx/app.h>
#include <wx/window.h>

namespace tvx::ui::wx::platform {

namespace {

void mark_focus_chains_stale(wxWindow& window) {
  if (window.GetChildren().empty()) {
    return;
  }
#ifdef __WXGTK__
  // The toolkit's own flag for a changed tab order: the chain is built again
  // at the window's next idle time.
  window.m_dirtyTabOrder = true;
#endif
  for (wxWindow* child : window.GetChildren()) {
    if (!child->IsTopLevel()) {
      mark_focus_chains_stale(*child);
    }
  }
}

} // namespace

void rebuild_focus_chain(wxWindow& window) {
  mark_focus_chains_stale(window);
  wxWakeUpIdle();
}

} // namespace tvx::ui::wx::platform
