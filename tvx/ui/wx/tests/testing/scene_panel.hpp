#pragma once

// A panel that paints a scene as every chart window does (paint device
// context, buffered paint, platform specifics, frame loop, draw, end) and
// feeds its mouse events to the mouse state. Tests read its back buffer
// and the mouse states it saw.

#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"

#include <wx/frame.h>
#include <wx/panel.h>

#include <functional>
#include <vector>

namespace tvx::ui::wx::testing {

class ScenePanel : public wxPanel {
public:
  using Scene = std::function<void(render::RenderPack&)>;

  explicit ScenePanel(wxWindow* parent);

  Scene scene;
  double zoom = 1.0;
  render::RenderPack pack;
  BufferedCairoPaint paint;
  int paints = 0;
  // The mouse state after each event, before the double-click flags clear.
  std::vector<render::MouseState> seen;
  // The double-click flag as each paint saw it.
  std::vector<bool> paintedDoubleClicks;

private:
  void onPaint(wxPaintEvent& event);
  void onMouse(wxMouseEvent& event);
  void onCaptureLost(wxMouseCaptureLostEvent& event);
};

// A top-level frame at a fixed place holding one scene panel of the given
// client size; shown and painted once.
struct SceneWindow {
  SceneWindow(int width, int height);
  ~SceneWindow();
  SceneWindow(const SceneWindow&) = delete;
  SceneWindow& operator=(const SceneWindow&) = delete;

  void resize(int width, int height);

  wxFrame* frame = nullptr;
  ScenePanel* panel = nullptr;
};

// A red filled rectangle at (20, 10, 100, 40) and a black vertical line at
// x = 150.5 from y 0 to 60, in device-independent pixels.
void probe_scene(render::RenderPack& pack);

} // namespace tvx::ui::wx::testing
