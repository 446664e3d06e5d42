/*
 * Reads one pixel back from a cairo image surface for comparison in tests.
 */
#include "data_view_recorder.hpp"

#include <cairo.h>

#include <cstdint>
#include <cstring>

namespace tvx::ui::wx {

// The position must lie inside a surface with four bytes per pixel.
unsigned data_view_preview_pixel(cairo_surface_t* surface, int x, int y) {
  // Pending drawing has to reach memory before it is read.
  cairo_surface_flush(surface);
  const unsigned char* row = cairo_image_surface_get_data(surface) + y * cairo_image_surface_get_stride(surface);
  std::uint32_t pixel = 0;
  std::memcpy(&pixel, row + 4 * x, sizeof pixel);
  // Masks off the top byte, leaving 0xRRGGBB.
  return pixel & 0xFFFFFFu;
}

} // namespace tvx::ui::wx
