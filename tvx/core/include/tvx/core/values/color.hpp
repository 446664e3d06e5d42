#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// A colour as four components, each nominally in 0 to 1: red, green, blue
// and alpha (1 is opaque). Nothing clamps on construction.
struct Color {
  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
  float alpha = 1.0f;

  // Equal when every component differs by less than 1e-5.
  friend bool operator==(const Color& a, const Color& b);
};

// The opaque black and white that defaults and file readers fall back to.
namespace colors {
inline constexpr Color black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color white{1.0f, 1.0f, 1.0f, 1.0f};
} // namespace colors

// "rgb(255, 0, 0)" or "rgba(0, 0, 255, 128)": the lower-case keyword, no
// blank after the opening bracket or before a comma, any white space after
// each comma, whole numbers 0 to 255 (alpha too). Empty for anything else.
std::optional<Color> color_from_str(std::string_view text);

// "rgb(r, g, b)" when alpha is exactly 1, else "rgba(r, g, b, a)"; each
// component times 255, rounded half away from zero, not clamped (a NaN
// component is written 0).
std::string color_to_str(const Color& color);

// Six lower-case hexadecimal digits "rrggbb", or eight "rrggbbaa" when alpha
// differs from 1 by more than 1e-4; components clamped to 0 to 1.
std::string color_to_hex(const Color& color);

// A component clamped to 0 to 1, times 255, rounded half away from zero
// (a NaN component gives 0).
std::uint8_t color_channel_to_byte(float component);

// (1 - t) * a + t * b in double precision.
float lerp(float a, float b, double t);
// Componentwise interpolation of two colours.
Color lerp(const Color& a, const Color& b, double t);

// The colour with its alpha replaced.
Color with_alpha(const Color& color, float alpha);

// A hash for caches keyed by colour: FNV-1a of each component's bytes
// (zero of either sign as +0), combined in the order red, green, blue,
// alpha. Colours equal within the tolerance may hash differently.
std::uint64_t hash_color(const Color& color);

} // namespace tvx
