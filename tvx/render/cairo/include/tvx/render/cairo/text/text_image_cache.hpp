#pragma once

// Rendered text images: a text is drawn once into an offscreen surface keyed
// by everything that affects its pixels (text, font, colour, device scale,
// outline) and later frames paint that surface at whole device pixels.
// Least recently used images go when 3,300 are held, down to 3,000.

#include "tvx/core/values/color.hpp"
#include "tvx/render/display_list/native_font.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/style/pen.hpp"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tvx::render::cairo {

inline constexpr std::size_t text_image_cache_high = 3'300;
inline constexpr std::size_t text_image_cache_low = 3'000;

// The image key: a hash of the text, font, colour, horizontal device scale
// and outline. The position takes no part.
std::uint64_t text_image_key(std::string_view text, const NativeFont& font, const Color& color, double deviceScale,
                             const std::optional<Pen>& outline);

// Draws the text with its baseline starting at the position, through the
// cache; returns the nanoseconds it took.
std::int64_t cached_text_draw(cairo_t* context, point_di position, std::string_view text, const NativeFont& font,
                              const Color& color, const std::optional<Pen>& outline);

std::size_t text_image_cache_size();
bool text_image_cached(std::uint64_t key);
void clear_text_image_cache();

} // namespace tvx::render::cairo
