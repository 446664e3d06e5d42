#pragma once

// Image surfaces for pixel tests: creation, pixel reads and comparison with
// golden PNG files.

#include "tvx/core/values/color.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include <cstdint>
#include <string>

namespace tvx::render::cairo::testing {

// Bytes of one pixel as stored (colour premultiplied by alpha).
struct Pixel {
  std::uint8_t alpha = 0, red = 0, green = 0, blue = 0;
  friend bool operator==(const Pixel&, const Pixel&) = default;
};

inline constexpr Pixel transparent{0, 0, 0, 0};
inline constexpr Pixel opaque_black{255, 0, 0, 0};

inline constexpr Color black{0, 0, 0, 1};

// How far each channel of a picture may stray from its golden file: text
// and curves are anti-aliased a little differently from one cairo build to
// the next.
inline constexpr int golden_tolerance = 8;

// How a chart's pane draws into a picture test's surface: the device scale,
// the zoom and the pane's translation.
struct PaneState {
  double deviceScale = 1.0;
  double zoom = 1.0;
  double dx = 0.0, dy = 0.0;
};

// A transparent ARGB32 surface.
SurfaceHandle make_surface(int width, int height, cairo_format_t format = CAIRO_FORMAT_ARGB32);

// An ARGB32 surface painted opaque white, as a chart window's background.
SurfaceHandle make_white_surface(int width, int height);

// A surface of valid premultiplied pixels of every kind, opaque,
// translucent and clear, from the seed: a background that shows any
// blending that strays from cairo's.
SurfaceHandle noisy_surface(int width, int height, cairo_format_t format, std::uint32_t seed);

Pixel pixel_at(cairo_surface_t* surface, int x, int y);

// Pixels whose alpha is not 0.
int painted_pixels(cairo_surface_t* surface);

// Empty when the two surfaces have the same size and every channel of every
// pixel agrees within the tolerance, else the first difference.
std::string compare_surfaces(cairo_surface_t* surface, cairo_surface_t* expected, int tolerance);

// Empty when the surface matches the golden PNG of that name within the
// per-channel tolerance, else what differs. With TVX_UPDATE_GOLDEN set in
// the environment the file is written instead.
std::string compare_with_golden(cairo_surface_t* surface, const std::string& name, int tolerance);

} // namespace tvx::render::cairo::testing
