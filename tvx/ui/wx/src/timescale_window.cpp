/*
 * Paints the timescale of a layout into a panel and feeds it the mouse. setTiers supplies the
 * layout and the tiers, onMouse records input in pack_, and onPaint builds a frame from both,
 * draws it with cairo and closes it. When the built frame reports another scale, the panel adopts
 * it, tells its owner and paints again.
 */
#include "tvx/ui/wx/timescale_window.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/image/cairo_image_cache.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/interaction/frame_loop.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/render/timescale/timescale.hpp"
#include "tvx/ui/wx/image_decoding.hpp"
#include "tvx/ui/wx/mouse_state_update.hpp"

#include <wx/dcclient.h>
#include <wx/sizer.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <cmath>

namespace tvx::ui::wx {
namespace {

// One flag for every instance: a height update that causes another one
// returns at once.
bool timescale_height_updating = false;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(TimescaleWindow, wxPanel)
  EVT_PAINT(TimescaleWindow::onPaint)
  EVT_SIZE(TimescaleWindow::onSize)
wxEND_EVENT_TABLE()
// clang-format on

TimescaleWindow::TimescaleWindow(wxWindow* parent, ScaleChanged scaleChanged, const wxString& name)
    : wxPanel(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxBORDER_SIMPLE, name),
      scaleChanged_(std::move(scaleChanged)),
      imageCache_(std::make_unique<render::cairo::CairoImageCache>(std::make_unique<ImageDecoderWX>())) {
  // onPaint covers the whole area, so the background is not erased beforehand, which would
  // flicker.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  bind_scene_mouse_events(*this, [this](wxMouseEvent& event) { onMouse(event); });
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &TimescaleWindow::onCaptureLost, this);
  SetCursor(wxCursor(wxCURSOR_SIZEWE));
}

TimescaleWindow::~TimescaleWindow() = default;

int TimescaleWindow::updateHeight() {
  const int height = FromDIP(heightDip);
  if (timescale_height_updating) {
    return height;
  }
  timescale_height_updating = true;
  // Least width 1 and least height as computed, with no upper limits. SetSize and Layout below can
  // raise a size event, and onSize may call back into this method.
  SetSizeHints(1, height, -1, -1, -1, -1);
  const wxRect rect = GetRect();
  SetSize(rect.x, rect.y, rect.width, height);
  if (wxSizer* sizer = GetContainingSizer()) {
    sizer->Layout();
  }
  timescale_height_updating = false;
  return height;
}

// Both objects are kept by address and read at each paint, so they must stay alive until replaced
// by another call.
void TimescaleWindow::setTiers(const tvx::Layout* shownLayout, const Timescaling* shownTimescaling) {
  layout = shownLayout;
  timescaling = shownTimescaling;
  updateHeight();
  Refresh();
}

void TimescaleWindow::resetView() {
  horizontalOffset = 0;
  Refresh();
}

void TimescaleWindow::onSize(wxSizeEvent& event) {
  if (get_config_or(config_keys::renderer_type) == "legacy") {
    updateHeight();
    event.Skip();
  }
}

void TimescaleWindow::onPaint(wxPaintEvent&) {
  // Has to be created even when there is nothing to draw: on Windows the area would otherwise stay
  // invalid and paint events would keep coming.
  wxPaintDC dc(this);
  const Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (timescaling == nullptr || layout == nullptr || storepoint == nullptr) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    ++paints_;
    return;
  }
  if (!pack_.platform) {
    pack_.platform = create_platform_specifics();
  }
  const double s = GetContentScaleFactor();
  cairo_t* context = paint_.begin(dc);
  if (auto* cairoPlatform = dynamic_cast<render::cairo::CairoPlatformSpecifics*>(pack_.platform.get())) {
    // The platform object outlives the paint but the cairo context does not, so it is set anew
    // each time. A scale of 1.5 gives 144 dpi.
    cairoPlatform->context = context;
    cairoPlatform->dpi = static_cast<std::int32_t>(s * 96.0);
  }
  // Starts a week before the earlier date: 15 and 10 January give 3 January.
  origin_ = std::min(storepoint->projectStart(), storepoint->getStartDate()) - boost::gregorian::days(7);
  const wxSize client = ToDIP(GetClientSize());
  paint_.clear();
  render::UIActions actions;
  double shown = scale_;
  render::build_frame(pack_, [&](render::RenderPack& pack) {
    const render::Pane pane{"timescale",
                            {0, 0, static_cast<double>(client.x), static_cast<double>(client.y)},
                            {horizontalOffset / s, 0}};
    shown = render::timescale(timescaling->tiers(), render::TimeScale{origin_, scale_}, *layout, stretchAnchor_, pane,
                              actions, pack);
  });
  render::cairo::draw(paint_.surface(), pack_, s, 1.0, static_cast<int>(render::cairo::TextMode::cached),
                      imageCache_.get());
  paint_.end();
  render::end_frame(pack_);
  ++paints_;
  // The tolerance keeps rounding noise from requesting one repaint after another.
  if (std::abs(shown - scale_) > 0.0001) {
    scale_ = shown;
    if (scaleChanged_) {
      scaleChanged_(scale_);
    }
    Refresh();
  }
  // The actions (the timescale's menu on a right click) are not applied here.
}

void TimescaleWindow::onMouse(wxMouseEvent& event) {
  update_mouse_state(pack_.mouse, *this, event, 1.0);
  if (event.ButtonDown()) {
    SetFocus();
  }
  Refresh(true);
  // Paints at once, so a frame sees this mouse state before the next event alters it. Double
  // clicks are cleared only after that frame, and later repaints do not see them again.
  Update();
  render::clear_double_clicks(pack_.mouse);
}

void TimescaleWindow::onCaptureLost(wxMouseCaptureLostEvent&) { mouse_capture_lost(pack_.mouse); }

} // namespace tvx::ui::wx
