#pragma once

#include "tvx/core/values/color.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace tvx {

// A fill colour and the colour of text that reads well on it.
struct ColorPair {
  Color fill;
  Color text;

  friend bool operator==(const ColorPair&, const ColorPair&) = default;
};

// The hues of the Material Design colour palette, in the palette's order.
enum class MaterialHue : std::int32_t {
  Red = 0,
  Pink = 1,
  Purple = 2,
  DeepPurple = 3,
  Indigo = 4,
  Blue = 5,
  LightBlue = 6,
  Cyan = 7,
  Teal = 8,
  Green = 9,
  LightGreen = 10,
  Lime = 11,
  Yellow = 12,
  Amber = 13,
  Orange = 14,
  DeepOrange = 15,
  Brown = 16,
  Grey = 17,
  BlueGrey = 18,
};

// The shades of a hue: 50 to 900 and the accents A100 to A700.
enum class MaterialShade : std::int32_t {
  S50 = 0,
  S100 = 1,
  S200 = 2,
  S300 = 3,
  S400 = 4,
  S500 = 5,
  S600 = 6,
  S700 = 7,
  S800 = 8,
  S900 = 9,
  A100 = 10,
  A200 = 11,
  A400 = 12,
  A700 = 13,
};

inline constexpr int material_hue_count = 19;
inline constexpr int material_shade_count = 14;

struct MaterialSwatch {
  MaterialHue hue = MaterialHue::Red;
  MaterialShade shade = MaterialShade::S50;
  ColorPair pair;
};

// Brown, grey and blue grey have no accent shades.
inline constexpr std::size_t material_palette_size = 16 * 14 + 3 * 10;

// The Material Design palette (2014), sorted by hue, then shade. Each fill
// channel is the 8-bit value divided by 255, rounded to three decimals; the
// text colour is opaque black or opaque white.
extern const std::array<MaterialSwatch, material_palette_size> material_palette;

// The pair of the swatch with that hue and shade; a hue and shade that name no
// swatch give the first swatch's pair (red 50).
ColorPair material_color(MaterialHue hue, MaterialShade shade);

// Takes the next distinct colour pair out of a pool of swatches sorted by hue
// and shade (usually a full copy of the palette): shades in the order 500,
// 900, 50, 800, 100, 700, 200, 600, 300, 400, A700, A100, A400, A200 and,
// within a shade, hues in an order that keeps neighbouring picks apart. The
// swatch taken leaves the pool. An empty or exhausted pool logs an error and
// gives white fill with black text.
ColorPair pick_color_pair(std::vector<MaterialSwatch>& pool);

} // namespace tvx
