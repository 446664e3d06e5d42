/*
 * Creates image surfaces, reads their pixels and compares them with each other or with golden PNG
 * files. pixel_at is the common base: counting and comparing both go through it, so they share its
 * view of formats and byte order. The comparison functions report by string, empty meaning a
 * match, which lets a test print the first difference directly.
 */
#include "surface_testing.hpp"

#include <fmt/core.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace tvx::render::cairo::testing {

SurfaceHandle make_surface(int width, int height, cairo_format_t format) {
  return SurfaceHandle(cairo_image_surface_create(format, width, height));
}

SurfaceHandle make_white_surface(int width, int height) {
  SurfaceHandle surface = make_surface(width, height);
  const ContextHandle white(cairo_create(surface.get()));
  cairo_set_source_rgb(white.get(), 1, 1, 1);
  cairo_paint(white.get());
  return surface;
}

// Takes coordinates inside the surface, without checking them, and a format of four bytes per
// pixel. Reading a whole word and shifting it works on either byte order: 0x80402010 gives alpha
// 128, red 64, green 32 and blue 16.
Pixel pixel_at(cairo_surface_t* surface, int x, int y) {
  // Pending drawing must reach the memory before it is read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  std::uint32_t word = 0;
  std::memcpy(&word, data + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface) + x * 4,
              sizeof word);
  // RGB24 leaves the top byte undefined. Setting it to 255 makes such a pixel compare as opaque
  // against ARGB32.
  if (cairo_image_surface_get_format(surface) == CAIRO_FORMAT_RGB24) {
    word |= 0xFF000000u;
  }
  return {static_cast<std::uint8_t>(word >> 24), static_cast<std::uint8_t>(word >> 16),
          static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)};
}

int painted_pixels(cairo_surface_t* surface) {
  int count = 0;
  for (int y = 0; y < cairo_image_surface_get_height(surface); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(surface); ++x) {
      count += pixel_at(surface, x, y).alpha != 0 ? 1 : 0;
    }
  }
  return count;
}

std::string compare_with_golden(cairo_surface_t* surface, const std::string& name, int tolerance) {
  const std::filesystem::path path = std::filesystem::path(TVX_TEST_GOLDEN_DIR) / (name + ".png");
  // Being set is enough, whatever the value. The run then compares nothing and reports a match.
  if (std::getenv("TVX_UPDATE_GOLDEN") != nullptr) {
    std::filesystem::create_directories(path.parent_path());
    cairo_surface_write_to_png(surface, path.c_str());
    return {};
  }
  const SurfaceHandle golden(cairo_image_surface_create_from_png(path.c_str()));
  // cairo returns an error surface rather than null when the file cannot be read, so the status
  // has to be asked.
  if (cairo_surface_status(golden.get()) != CAIRO_STATUS_SUCCESS) {
    return fmt::format("cannot read {}", path.string());
  }
  return compare_surfaces(surface, golden.get(), tolerance);
}

// The same seed and size give the same pixels, as the sequence is plain unsigned arithmetic that
// wraps at 32 bits.
SurfaceHandle noisy_surface(int width, int height, cairo_format_t format, std::uint32_t seed) {
  SurfaceHandle surface = make_surface(width, height, format);
  cairo_surface_flush(surface.get());
  unsigned char* data = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      seed = seed * 1664525u + 1013904223u;
      // Of the four kinds, 0 is clear, 1 is opaque, and 2 and 3 take their alpha from other bits
      // of the seed.
      const std::uint32_t kind = (seed >> 28) % 4;
      const std::uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : (seed >> 20) & 0xFF;
      // Scaling by alpha keeps each channel no larger than alpha, as premultiplied pixels require:
      // 200 at alpha 128 becomes 200 × 128 / 255 = 100.
      const auto channel = [&](int shift) { return alpha == 0 ? 0u : ((seed >> shift) & 0xFF) * alpha / 255; };
      const std::uint32_t word = (alpha << 24) | (channel(0) << 16) | (channel(8) << 8) | channel(4);
      std::memcpy(data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, &word, sizeof word);
    }
  }
  // Tells cairo that the memory was changed behind its back; it pairs with the flush before the
  // writes.
  cairo_surface_mark_dirty(surface.get());
  return surface;
}

std::string compare_surfaces(cairo_surface_t* surface, cairo_surface_t* expected, int tolerance) {
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  if (cairo_image_surface_get_width(expected) != width || cairo_image_surface_get_height(expected) != height) {
    return "the sizes differ";
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Pixel a = pixel_at(surface, x, y);
      const Pixel b = pixel_at(expected, x, y);
      // The bytes are promoted to int, so a difference can be negative. With a tolerance of 8, a
      // difference of 8 passes and 9 fails.
      const int differences[] = {a.alpha - b.alpha, a.red - b.red, a.green - b.green, a.blue - b.blue};
      for (const int d : differences) {
        if (std::abs(d) > tolerance) {
          return fmt::format("pixel ({}, {}) differs by {}", x, y, d);
        }
      }
    }
  }
  return {};
}

} // namespace tvx::render::cairo::testing
