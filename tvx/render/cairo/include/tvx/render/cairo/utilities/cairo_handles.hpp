#pragma once

// Owning handles of cairo objects: each releases its object with cairo's own
// destroy call, so caches and draws cannot leak or double-free them.

#include <cairo.h>

#include <memory>

namespace tvx::render::cairo {

struct SurfaceRelease {
  void operator()(cairo_surface_t* surface) const noexcept { cairo_surface_destroy(surface); }
};
struct ContextRelease {
  void operator()(cairo_t* context) const noexcept { cairo_destroy(context); }
};
struct PatternRelease {
  void operator()(cairo_pattern_t* pattern) const noexcept { cairo_pattern_destroy(pattern); }
};
struct FontFaceRelease {
  void operator()(cairo_font_face_t* face) const noexcept { cairo_font_face_destroy(face); }
};

using SurfaceHandle = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using ContextHandle = std::unique_ptr<cairo_t, ContextRelease>;
using PatternHandle = std::unique_ptr<cairo_pattern_t, PatternRelease>;
using FontFaceHandle = std::unique_ptr<cairo_font_face_t, FontFaceRelease>;

} // namespace tvx::render::cairo
