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
struct PathRelease {
  void operator()(cairo_path_t* path) const noexcept { cairo_path_destroy(path); }
};
struct RectangleListRelease {
  void operator()(cairo_rectangle_list_t* list) const noexcept { cairo_rectangle_list_destroy(list); }
};

using SurfaceHandle = std::unique_ptr<cairo_surface_t, SurfaceRelease>;
using ContextHandle = std::unique_ptr<cairo_t, ContextRelease>;
using PatternHandle = std::unique_ptr<cairo_pattern_t, PatternRelease>;
using FontFaceHandle = std::unique_ptr<cairo_font_face_t, FontFaceRelease>;
using PathHandle = std::unique_ptr<cairo_path_t, PathRelease>;
using RectangleListHandle = std::unique_ptr<cairo_rectangle_list_t, RectangleListRelease>;

} // namespace tvx::render::cairo
