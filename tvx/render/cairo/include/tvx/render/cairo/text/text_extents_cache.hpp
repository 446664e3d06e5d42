#pragma once

// Measured text extents, per (font face, size, scale), each a bounded
// least-recently-used map from text to extents: scrolling through many
// distinct texts cannot grow it without limit, and a remeasure is cheap.
// The (face, size, scale) entries are bounded the same way, as a smooth
// zoom passes through many scales.

#include "tvx/render/platform/text_metrics.hpp"

#include <cairo.h>

#include <cstddef>
#include <string_view>

namespace tvx::render::cairo {

// Texts kept per (face, size, scale) before the least recently used go.
inline constexpr std::size_t text_extents_per_font_high = 200'000;
inline constexpr std::size_t text_extents_per_font_low = 180'000;
// (face, size, scale) entries kept before the least recently used go.
inline constexpr std::size_t text_extents_fonts_high = 256;
inline constexpr std::size_t text_extents_fonts_low = 224;

// The extents of the text (up to its first zero byte) in the face and size,
// measured on the context scaled by (scale, scale) and kept for later calls.
TextExtents cached_text_extents(std::string_view text, cairo_font_face_t* face, double size, double scale,
                                       cairo_t* context);

// Texts held for one (face, size, scale); 0 when none.
std::size_t cached_text_extents_count(cairo_font_face_t* face, double size, double scale);
// The (face, size, scale) entries held.
std::size_t cached_text_extents_font_count();

} // namespace tvx::render::cairo
