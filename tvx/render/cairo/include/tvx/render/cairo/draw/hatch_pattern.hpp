#pragma once

// Hatch fills: 8 × 8 two-colour tiles repeated without smoothing. One tile
// pixel covers one device pixel at zoom 1 whatever the device scale; the zoom
// enlarges it. Patterns live in a process-wide cache (550 → 500 entries).

#include "tvx/core/layout/brush.hpp"

#include <cairo.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace tvx::render::cairo {

inline constexpr int hatch_tile_size = 8;
inline constexpr std::size_t hatch_style_count = 53;

using HatchBits = std::array<std::uint8_t, hatch_tile_size>;

// The eight rows of a style, top first; the most significant bit is the
// leftmost pixel. Styles outside 0..52 read as style 3.
const HatchBits& hatch_bits(std::int32_t style);

// The brush's pattern for the device scale, owned by the cache: set it as the
// source at once and do not keep it.
cairo_pattern_t* hatch_pattern(const HatchBrush& brush, cairo_t* context, double deviceScale);

// Paints one tile on a context whose target is the 8 × 8 tile surface.
void paint_hatch_tile(const HatchBrush& brush, cairo_t* context);

// Writes bit rows into the pixels of the context's 8 × 8 image target.
void paint_hatch_bits(const HatchBits& rows, const Color& foreground, const Color& background, cairo_t* context);

// The number of cached patterns.
std::size_t hatch_pattern_cache_size();
void clear_hatch_pattern_cache();

} // namespace tvx::render::cairo
