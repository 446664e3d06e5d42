/*
 * Finds the cairo context behind a DC: the platform layer's own first, else the native one of its
 * graphics context, or null without either.
 */
#include "tvx/ui/wx/cairo_for_dc.hpp"

#include "platform/dc_cairo.hpp"

#include <wx/dc.h>
#include <wx/graphics.h>

namespace tvx::ui::wx {

cairo_t* cairo_for_dc(wxDC& dc) {
  if (cairo_t* own = platform::dc_cairo_context(dc)) {
    return own;
  }
  wxGraphicsContext* graphics = dc.GetGraphicsContext();
  return graphics != nullptr ? static_cast<cairo_t*>(graphics->GetNativeContext()) : nullptr;
}

} // namespace tvx::ui::wx
