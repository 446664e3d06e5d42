/*
 * Keeps windows within the usable area of their display by shrinking them and then moving them. A
 * top-level window can also have this repeated for a short time after each showing, while the
 * window manager may still be placing it.
 */
#include "tvx/ui/wx/dialogs/fit_to_display.hpp"

#include <wx/display.h>
#include <wx/toplevel.h>
#include <wx/window.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>

namespace tvx::ui::wx {
namespace {

// How long after showing a frame its moves are the window manager's.
constexpr std::chrono::milliseconds placing_time{1500};

} // namespace

void fit_to_display(wxWindow& window) {
  // A window that lies on no display is fitted to the first one.
  const int index = wxDisplay::GetFromWindow(&window);
  fit_to_area(window, wxDisplay(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index)).GetClientArea());
}

void fit_to_area(wxWindow& window, const wxRect& area) {
  const wxSize size = window.GetSize();
  const wxSize fitted(std::min(size.x, area.width), std::min(size.y, area.height));
  const wxSize minimum = window.GetMinSize();
  // The minimum is lowered before the size, as it could otherwise hold the window larger than the
  // area. A negative value means no minimum and is kept.
  window.SetMinSize(wxSize(minimum.x < 0 ? minimum.x : std::min(minimum.x, area.width),
                           minimum.y < 0 ? minimum.y : std::min(minimum.y, area.height)));
  if (fitted != size) {
    window.SetSize(fitted);
  }
  // Moved as little as keeps it inside the area.
  const wxPoint at = window.GetScreenPosition();
  // GetRight() is the last pixel inside, hence the + 1. In an area from 0 to 1279, a window 1000
  // wide may start at 280 at most, so one at 500 moves to 280. As fitted never exceeds the area,
  // the upper bound is not below the lower.
  const wxPoint inside(std::clamp(at.x, area.x, area.GetRight() + 1 - fitted.x),
                       std::clamp(at.y, area.y, area.GetBottom() + 1 - fitted.y));
  if (inside != at) {
    // Move() takes screen coordinates for a top-level window but parent coordinates for a child.
    window.Move(window.GetParent() != nullptr && !window.IsTopLevel() ? window.GetParent()->ScreenToClient(inside)
                                                                       : inside);
  }
}

void fit_to_display_when_placed(wxTopLevelWindow& window) {
  // When the window was last shown; moves in the time after are placing.
  auto shown_at = std::make_shared<std::optional<std::chrono::steady_clock::time_point>>();
  const auto fit_while_placing = [&window, shown_at] {
    if (shown_at->has_value() && std::chrono::steady_clock::now() - **shown_at <= placing_time && window.IsShown() &&
        !window.IsIconized() && !window.IsMaximized() && !window.IsFullScreen()) {
      fit_to_display(window);
    }
  };
  window.Bind(wxEVT_MOVE, [&window, fit_while_placing](wxMoveEvent& event) {
    event.Skip();
    // Deferred until the current event is done. The fit's own move may bring another event, but a
    // window already inside is not moved again, so this settles.
    window.CallAfter(fit_while_placing);
  });
  window.Bind(wxEVT_SHOW, [&window, shown_at, fit_while_placing](wxShowEvent& event) {
    event.Skip();
    if (event.IsShown()) {
      *shown_at = std::chrono::steady_clock::now();
      window.CallAfter(fit_while_placing);
    }
  });
}

} // namespace tvx::ui::wx
