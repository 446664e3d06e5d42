/*
 * Paints a test scene with Cairo through a back buffer and keeps a record of paints and mouse
 * states. A mouse event updates the state, is recorded and forces a paint at once, before the
 * double-click flags are cleared. SceneWindow wraps one such panel in a frame and yields until
 * idle after each change of size, so its buffer is ready to read.
 */
#include "testing/scene_panel.hpp"

#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/interaction/frame_loop.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/image_decoding.hpp"
#include "tvx/ui/wx/mouse_state_update.hpp"

#include <wx/dcclient.h>

namespace tvx::ui::wx::testing {

ScenePanel::ScenePanel(wxWindow* parent) : wxPanel(parent, wxID_ANY) {
  // Leaves the background to onPaint; wxWidgets would otherwise erase it first, which flickers.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  Bind(wxEVT_PAINT, &ScenePanel::onPaint, this);
  bind_scene_mouse_events(*this, [this](wxMouseEvent& event) { onMouse(event); });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &ScenePanel::onCaptureLost, this);
}

void ScenePanel::onPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  // Created on the first paint and kept for later ones.
  if (!pack.platform) {
    pack.platform = create_platform_specifics();
  }
  cairo_t* context = paint.begin(dc);
  if (auto* cairoPlatform = dynamic_cast<render::cairo::CairoPlatformSpecifics*>(pack.platform.get())) {
    // Set on every paint, since the context comes from this paint's begin(). A scale of 1.5 gives
    // 144 dpi.
    cairoPlatform->context = context;
    cairoPlatform->dpi = static_cast<std::int32_t>(paint.deviceScale() * 96.0);
  }
  paintedDoubleClicks.push_back(pack.mouse.leftDoubleClick);
  render::build_frame(pack, [this](render::RenderPack& p) {
    if (scene) {
      scene(p);
    }
  });
  paint.clear();
  render::cairo::draw(paint.surface(), pack, paint.deviceScale(), zoom,
                      static_cast<int>(render::cairo::TextMode::cached), nullptr);
  paint.end();
  render::end_frame(pack);
  ++paints;
}

void ScenePanel::onMouse(wxMouseEvent& event) {
  update_mouse_state(pack.mouse, *this, event, zoom);
  seen.push_back(pack.mouse);
  if (event.ButtonDown()) {
    SetFocus();
  }
  Refresh(false);
  // Paints now rather than at the next idle, so this paint still sees the double-click flag that
  // the next line clears.
  Update();
  render::clear_double_clicks(pack.mouse);
  event.Skip();
}

void ScenePanel::onCaptureLost(wxMouseCaptureLostEvent&) {
  mouse_capture_lost(pack.mouse);
  seen.push_back(pack.mouse);
}

SceneWindow::SceneWindow(int width, int height) {
  frame = new wxFrame(nullptr, wxID_ANY, "scene", wxPoint(40, 40), wxDefaultSize, wxBORDER_NONE);
  panel = new ScenePanel(frame);
  panel->scene = probe_scene;
  frame->SetClientSize(width, height);
  frame->Show();
  frame->Raise();
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*panel);
}

SceneWindow::~SceneWindow() {
  // Destroy also deletes the panel, which is a child of the frame.
  frame->Destroy();
  tvx::testing::yield_until_idle();
}

void SceneWindow::resize(int width, int height) {
  frame->SetClientSize(width, height);
  tvx::testing::yield_until_idle();
  tvx::testing::repaint_now(*panel);
}

void probe_scene(render::RenderPack& pack) {
  pack.push(render::DrawRectangle{{20, 10, 100, 40}, std::nullopt, SolidBrush{Color{1, 0, 0, 1}}});
  Pen line;
  line.width = 1;
  line.color = Color{0, 0, 0, 1};
  pack.push(render::DrawLine{{150.5, 0}, {150.5, 60}, line});
}

} // namespace tvx::ui::wx::testing
