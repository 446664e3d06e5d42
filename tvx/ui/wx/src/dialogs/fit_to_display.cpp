#include "tvx/ui/wx/dialogs/fit_to_display.hpp"

#include <wx/display.h>
#include <wx/window.h>

#include <algorithm>

namespace tvx::ui::wx {

void fit_to_display(wxWindow& window) {
  const int index = wxDisplay::GetFromWindow(&window);
  fit_to_area(window, wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea());
}

void fit_to_area(wxWindow& window, const wxRect& area) {
  const wxSize size = window.GetSize();
  const wxSize fitted(std::min(size.x, area.width), std::min(size.y, area.height));
  const wxSize minimum = window.GetMinSize();
  window.SetMinSize(wxSize(minimum.x < 0 ? minimum.x : std::min(minimum.x, area.width),
                           minimum.y < 0 ? minimum.y : std::min(minimum.y, area.height)));
  if (fitted != size) {
    window.SetSize(fitted);
  }
  // Moved as little as keeps it inside the area.
  const wxPoint at = window.GetScreenPosition();
  const wxPoint inside(std::clamp(at.x, area.x, area.GetRight() + 1 - fitted.x),
                       std::clamp(at.y, area.y, area.GetBottom() + 1 - fitted.y));
  if (inside != at) {
    window.Move(window.GetParent() != nullptr && !window.IsTopLevel() ? window.GetParent()->ScreenToClient(inside)
                                                                       : inside);
  }
}

} // namespace tvx::ui::wx
