#pragma once

// The preview strip of a timescale settings page: a panel 40
// device-independent pixels high that draws the timescale tiers being
// edited with the chart scenes' own code, and stretches horizontally under
// a left drag. The scale stays with the window; each change is reported
// through the callback.

#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/image/image.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"

#include <wx/panel.h>

#include <functional>
#include <memory>

namespace tvx {
class Layout;
}

namespace tvx::ui::wx {

class TimescaleWindow : public wxPanel {
public:
  using ScaleChanged = std::function<void(double)>;

  static constexpr int heightDip = 40;
  static constexpr double initialScale = 6.0;

  TimescaleWindow(wxWindow* parent, ScaleChanged scaleChanged, const wxString& name);
  ~TimescaleWindow() override;

  // 40 device-independent pixels in this window's pixels; applies it as
  // the minimum and the height (width and position kept) and lays out the
  // containing sizer, unless a height update of any instance is running.
  int updateHeight();

  // Thin forms for the settings page: show these tiers of this layout
  // (both kept alive by the owner), take the height, start unscrolled.
  void setTiers(const tvx::Layout* shownLayout, const Timescaling* shownTimescaling);
  int fitHeight() { return updateHeight(); }
  void resetView();

  double scale() const { return scale_; }
  // The preview's origin in the last paint that drew tiers.
  const DateTime& origin() const { return origin_; }
  int paints() const { return paints_; }
  const BufferedCairoPaint& bufferedPaint() const { return paint_; }
  const render::RenderPack& renderPack() const { return pack_; }

  // Set by the owner: the layout before the timescaling.
  int horizontalOffset = 0; // device pixels
  const tvx::Layout* layout = nullptr;
  const Timescaling* timescaling = nullptr;

private:
  void onPaint(wxPaintEvent& event);
  void onSize(wxSizeEvent& event);
  void onMouse(wxMouseEvent& event);
  void onCaptureLost(wxMouseCaptureLostEvent& event);

  double scale_ = initialScale;
  ScaleChanged scaleChanged_;
  double stretchAnchor_ = 0.0;
  BufferedCairoPaint paint_;
  render::RenderPack pack_;
  std::unique_ptr<render::ImageCache> imageCache_;
  DateTime origin_;
  int paints_ = 0;

  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
