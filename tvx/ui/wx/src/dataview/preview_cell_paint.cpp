/*
 * Paints one preview cell in a fixed order: the platform is made on first use, the painter opens a
 * cairo context on the device context, build fills the pack, the pack is drawn and the painter
 * closes the context.
 */
#include "preview_cell_paint.hpp"

#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"
#include "tvx/ui/wx/image_decoding.hpp"

#include <wx/dc.h>

namespace tvx::ui::wx {

void paint_preview_cell(wxDC& dc, DirectCairoPaint& painter, render::RenderPack& pack,
                        const std::function<void(double s, render::point_di origin)>& build) {
  if (!pack.platform) {
    pack.platform = create_platform_specifics();
  }
  const double s = preview_cell_scale;
  cairo_t* context = painter.begin(dc);
  auto* cairoPlatform = dynamic_cast<render::cairo::CairoPlatformSpecifics*>(pack.platform.get());
  if (cairoPlatform != nullptr) {
    cairoPlatform->context = context;
    // With the scale of 1.0 this gives 96 dpi.
    cairoPlatform->dpi = static_cast<std::int32_t>(s * 96.0);
  }
  const wxPoint origin = dc.GetDeviceOrigin();
  build(s, render::point_di{static_cast<double>(origin.x), static_cast<double>(origin.y)});
  render::cairo::draw(context, pack, painter.deviceScale(), s, static_cast<int>(render::cairo::TextMode::cached),
                      nullptr);
  painter.end();
  // The pack outlives this call but the context ends with painter.end(), so the platform must not
  // keep the pointer.
  if (cairoPlatform != nullptr) {
    cairoPlatform->context = nullptr;
  }
}

} // namespace tvx::ui::wx
