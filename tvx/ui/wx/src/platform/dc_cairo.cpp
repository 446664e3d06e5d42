/*
 * Gives paint code the cairo context behind a device context, or a way to put a finished cairo
 * image onto it as a bitmap. For the latter, blit_image_surface checks its arguments,
 * image_of_surface turns the 32-bit pixels into separate RGB and alpha buffers, and the result is
 * drawn as a wxBitmap. Nothing is kept between calls.
 */
#include "dc_cairo.hpp"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tvx::ui::wx::platform {

cairo_t* dc_cairo_context(wxDC& dc) {
  wxDCImpl* impl = dc.GetImpl();
  return impl != nullptr ? static_cast<cairo_t*>(impl->GetCairoContext()) : nullptr;
}

double dc_content_scale(const wxDC& dc) {
  const double scale = dc.GetContentScaleFactor();
  return scale > 0.0 ? scale : 1.0;
}

// Halves round away from zero: 15 at scale 1.5 is 22.5 and gives 23.
int dc_device_pixels(int size, double scale) { return std::max(0, static_cast<int>(std::lround(size * scale))); }

namespace {

// The top-left width × height pixels of a cairo image surface as a toolkit
// image; alpha is kept for ARGB32 (un-premultiplied).
wxImage image_of_surface(cairo_surface_t* surface, int width, int height) {
  // Pending cairo drawing is sure to be in the pixel memory only after the flush, so it comes
  // before the data is read.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  wxImage image(width, height, false);
  if (alpha) {
    image.InitAlpha();
  }
  unsigned char* rgb = image.GetData();
  unsigned char* alphas = alpha ? image.GetAlpha() : nullptr;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = row[x];
      unsigned a = alpha ? pixel >> 24 : 255u;
      auto channel = [&](unsigned shift) {
        const unsigned value = (pixel >> shift) & 0xffu;
        // Divides the alpha out of the stored colour, rounding to nearest: a = 128 and value = 64
        // give (64 * 255 + 64) / 128 = 128. Zero alpha gives 0, which avoids a division by zero.
        return static_cast<unsigned char>(a == 0 ? 0 : (a == 255 ? value : (value * 255u + a / 2) / a));
      };
      *rgb++ = channel(16);
      *rgb++ = channel(8);
      *rgb++ = channel(0);
      if (alphas != nullptr) {
        *alphas++ = static_cast<unsigned char>(a);
      }
    }
  }
  return image;
}

} // namespace

void blit_image_surface(wxDC& dc, cairo_surface_t* surface, int width, int height, double scale) {
  if (width <= 0 || height <= 0 || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    return;
  }
  const wxBitmap bitmap(image_of_surface(surface, width, height), -1, scale);
  dc.DrawBitmap(bitmap, 0, 0, true);
}

} // namespace tvx::ui::wx::platform
