/*
 * Builds a table of Material colours at compile time, each fill paired with black or white text,
 * and hands out colours from it. The rows per hue are flattened into material_palette, sorted by
 * hue and then shade, and the lookups are binary searches that depend on this order.
 * material_color() reads a fixed entry, while pick_color_pair() takes entries out of a pool owned
 * by the caller, in a set order of preference, until none is left.
 */
#include "tvx/core/layout/color_gen.hpp"

#include "tvx/core/utilities/log.hpp"

#include <algorithm>

namespace tvx {

namespace {

// One hue of the palette: its fills as 0xRRGGBB in shade order and the
// shades (bit n for shade n) whose text is white.
struct HueRow {
  MaterialHue hue;
  // Number of leading fills in use. A row with 10 leaves its last four fills at zero, and
  // build_palette() stops before them.
  std::size_t shades;
  std::array<std::uint32_t, material_shade_count> fills;
  std::uint16_t white_text;
};

// Both ends are included: shades_from(4, 9) sets bits 4 to 9, which is 0x3F0.
constexpr std::uint16_t shades_from(int first, int last) {
  std::uint16_t bits = 0;
  for (int shade = first; shade <= last; ++shade) {
    bits = static_cast<std::uint16_t>(bits | (1u << shade));
  }
  return bits;
}

// The enumerator's value is the bit position, so MaterialShade must be numbered in the order of
// the fills.
constexpr std::uint16_t shade_bit(MaterialShade shade) {
  return static_cast<std::uint16_t>(1u << static_cast<int>(shade));
}

constexpr std::uint16_t dark_accents =
    shade_bit(MaterialShade::A200) | shade_bit(MaterialShade::A400) | shade_bit(MaterialShade::A700);

// The rows must stand in ascending order of MaterialHue, because they are copied in this order and
// searched by bisection afterwards. Sixteen rows of 14 shades and three of 10 make 254 swatches.
constexpr std::array<HueRow, material_hue_count> hue_rows{{
    {MaterialHue::Red, 14,
     {0xFFEBEE, 0xFFCDD2, 0xEF9A9A, 0xE57373, 0xEF5350, 0xF44336, 0xE53935, 0xD32F2F, 0xC62828,
      0xB71C1C, 0xFF8A80, 0xFF5252, 0xFF1744, 0xD50000},
     static_cast<std::uint16_t>(shades_from(4, 9) | dark_accents)},
    {MaterialHue::Pink, 14,
     {0xFCE4EC, 0xF8BBD0, 0xF48FB1, 0xF06292, 0xEC407A, 0xE91E63, 0xD81B60, 0xC2185B, 0xAD1457,
      0x880E4F, 0xFF80AB, 0xFF4081, 0xF50057, 0xC51162},
     static_cast<std::uint16_t>(shades_from(3, 9) | dark_accents)},
    {MaterialHue::Purple, 14,
     {0xF3E5F5, 0xE1BEE7, 0xCE93D8, 0xBA68C8, 0xAB47BC, 0x9C27B0, 0x8E24AA, 0x7B1FA2, 0x6A1B9A,
      0x4A148C, 0xEA80FC, 0xE040FB, 0xD500F9, 0xAA00FF},
     static_cast<std::uint16_t>(shades_from(3, 9) | dark_accents)},
    {MaterialHue::DeepPurple, 14,
     {0xEDE7F6, 0xD1C4E9, 0xB39DDB, 0x9575CD, 0x7E57C2, 0x673AB7, 0x5E35B1, 0x512DA8, 0x4527A0,
      0x311B92, 0xB388FF, 0x7C4DFF, 0x651FFF, 0x6200EA},
     static_cast<std::uint16_t>(shades_from(3, 9) | dark_accents)},
    {MaterialHue::Indigo, 14,
     {0xE8EAF6, 0xC5CAE9, 0x9FA8DA, 0x7986CB, 0x5C6BC0, 0x3F51B5, 0x3949AB, 0x303F9F, 0x283593,
      0x1A237E, 0x8C9EFF, 0x536DFE, 0x3D5AFE, 0x304FFE},
     static_cast<std::uint16_t>(shades_from(3, 9) | dark_accents)},
    {MaterialHue::Blue, 14,
     {0xE3F2FD, 0xBBDEFB, 0x90CAF9, 0x64B5F6, 0x42A5F5, 0x2196F3, 0x1E88E5, 0x1976D2, 0x1565C0,
      0x0D47A1, 0x82B1FF, 0x448AFF, 0x2979FF, 0x2962FF},
     static_cast<std::uint16_t>(shades_from(5, 9) | dark_accents)},
    {MaterialHue::LightBlue, 14,
     {0xE1F5FE, 0xB3E5FC, 0x81D4FA, 0x4FC3F7, 0x29B6F6, 0x03A9F4, 0x039BE5, 0x0288D1, 0x0277BD,
      0x01579B, 0x80D8FF, 0x40C4FF, 0x00B0FF, 0x0091EA},
     static_cast<std::uint16_t>(shades_from(6, 9) | shade_bit(MaterialShade::A700))},
    {MaterialHue::Cyan, 14,
     {0xE0F7FA, 0xB2EBF2, 0x80DEEA, 0x4DD0E1, 0x26C6DA, 0x00BCD4, 0x00ACC1, 0x0097A7, 0x00838F,
      0x006064, 0x84FFFF, 0x18FFFF, 0x00E5FF, 0x00B8D4},
     shades_from(7, 9)},
    {MaterialHue::Teal, 14,
     {0xE0F2F1, 0xB2DFDB, 0x80CBC4, 0x4DB6AC, 0x26A69A, 0x009688, 0x00897B, 0x00796B, 0x00695C,
      0x004D40, 0xA7FFEB, 0x64FFDA, 0x1DE9B6, 0x00BFA5},
     shades_from(5, 9)},
    {MaterialHue::Green, 14,
     {0xE8F5E9, 0xC8E6C9, 0xA5D6A7, 0x81C784, 0x66BB6A, 0x4CAF50, 0x43A047, 0x388E3C, 0x2E7D32,
      0x1B5E20, 0xB9F6CA, 0x69F0AE, 0x00E676, 0x00C853},
     shades_from(5, 9)},
    {MaterialHue::LightGreen, 14,
     {0xF1F8E9, 0xDCEDC8, 0xC5E1A5, 0xAED581, 0x9CCC65, 0x8BC34A, 0x7CB342, 0x689F38, 0x558B2F,
      0x33691E, 0xCCFF90, 0xB2FF59, 0x76FF03, 0x64DD17},
     shades_from(7, 9)},
    {MaterialHue::Lime, 14,
     {0xF9FBE7, 0xF0F4C3, 0xE6EE9C, 0xDCE775, 0xD4E157, 0xCDDC39, 0xC0CA33, 0xAFB42B, 0x9E9D24,
      0x827717, 0xF4FF81, 0xEEFF41, 0xC6FF00, 0xAEEA00},
     shades_from(9, 9)},
    {MaterialHue::Yellow, 14,
     {0xFFFDE7, 0xFFF9C4, 0xFFF59D, 0xFFF176, 0xFFEE58, 0xFFEB3B, 0xFDD835, 0xFBC02D, 0xF9A825,
      0xF57F17, 0xFFFF8D, 0xFFFF00, 0xFFEA00, 0xFFD600},
     0},
    {MaterialHue::Amber, 14,
     {0xFFF8E1, 0xFFECB3, 0xFFE082, 0xFFD54F, 0xFFCA28, 0xFFC107, 0xFFB300, 0xFFA000, 0xFF8F00,
      0xFF6F00, 0xFFE57F, 0xFFD740, 0xFFC400, 0xFFAB00},
     0},
    {MaterialHue::Orange, 14,
     {0xFFF3E0, 0xFFE0B2, 0xFFCC80, 0xFFB74D, 0xFFA726, 0xFF9800, 0xFB8C00, 0xF57C00, 0xEF6C00,
      0xE65100, 0xFFD180, 0xFFAB40, 0xFF9100, 0xFF6D00},
     shades_from(8, 9)},
    {MaterialHue::DeepOrange, 14,
     {0xFBE9E7, 0xFFCCBC, 0xFFAB91, 0xFF8A65, 0xFF7043, 0xFF5722, 0xF4511E, 0xE64A19, 0xD84315,
      0xBF360C, 0xFF9E80, 0xFF6E40, 0xFF3D00, 0xDD2C00},
     static_cast<std::uint16_t>(shades_from(5, 9) | shade_bit(MaterialShade::A400) |
                                shade_bit(MaterialShade::A700))},
    {MaterialHue::Brown, 10,
     {0xEFEBE9, 0xD7CCC8, 0xBCAAA4, 0xA1887F, 0x8D6E63, 0x795548, 0x6D4C41, 0x5D4037, 0x4E342E,
      0x3E2723},
     shades_from(3, 9)},
    {MaterialHue::Grey, 10,
     {0xFAFAFA, 0xF5F5F5, 0xEEEEEE, 0xE0E0E0, 0xBDBDBD, 0x9E9E9E, 0x757575, 0x616161, 0x424242,
      0x212121},
     shades_from(6, 9)},
    {MaterialHue::BlueGrey, 10,
     {0xECEFF1, 0xCFD8DC, 0xB0BEC5, 0x90A4AE, 0x78909C, 0x607D8B, 0x546E7A, 0x455A64, 0x37474F,
      0x263238},
     shades_from(4, 9)},
}};

// An 8-bit channel divided by 255 and rounded to three decimals (235 gives
// 0.922): the nearest float to that decimal.
constexpr float palette_channel(std::uint32_t byte) {
  // Doubling both sides of byte * 1000 / 255 lets half the divisor be added as a whole number, so
  // the division rounds to nearest. For 235 it is 470255 / 510, giving 922; 255 gives 1000 and so
  // exactly 1.0.
  const std::uint32_t thousandths = (byte * 2000 + 255) / 510;
  return static_cast<float>(thousandths) / 1000.0f;
}

constexpr Color palette_fill(std::uint32_t rgb) {
  return Color{palette_channel((rgb >> 16) & 0xFF), palette_channel((rgb >> 8) & 0xFF),
               palette_channel(rgb & 0xFF), 1.0f};
}

using colors::black;
using colors::white;

// material_palette_size must equal the sum of the rows' shade counts. A smaller size would make
// the index run out of range, which stops the compile-time evaluation; a larger one would leave
// default swatches after the sorted run.
constexpr std::array<MaterialSwatch, material_palette_size> build_palette() {
  std::array<MaterialSwatch, material_palette_size> palette{};
  std::size_t next = 0;
  for (const HueRow& row : hue_rows) {
    for (std::size_t shade = 0; shade < row.shades; ++shade) {
      const bool white_text = (row.white_text >> shade) & 1u;
      palette[next++] = MaterialSwatch{row.hue, static_cast<MaterialShade>(shade),
                                       ColorPair{palette_fill(row.fills[shade]),
                                                 white_text ? white : black}};
    }
  }
  return palette;
}

// Hue decides first and shade only breaks ties, the same order in which build_palette() emits the
// swatches.
bool key_less(const MaterialSwatch& swatch, MaterialHue hue, MaterialShade shade) {
  if (swatch.hue != hue) {
    return swatch.hue < hue;
  }
  return swatch.shade < shade;
}

// The first swatch whose (hue, shade) is not less than the key.
template <class Iterator>
Iterator find_swatch(Iterator first, Iterator last, MaterialHue hue, MaterialShade shade) {
  // The key travels in the lambda's capture; the 0 merely fills the value parameter that
  // lower_bound requires.
  const Iterator found = std::lower_bound(
      first, last, 0, [hue, shade](const MaterialSwatch& swatch, int) { return key_less(swatch, hue, shade); });
  // For an absent key the search stops at the next greater swatch, so equality has to be checked.
  // Brown with A200 lands on the first Grey swatch of the full table and is reported as last.
  if (found != last && found->hue == hue && found->shade == shade) {
    return found;
  }
  return last;
}

// The outer order of picking: a shade is used up across all hues before the next one starts, so a
// full pool yields 19 different hues first, and the accents come last.
constexpr std::array<MaterialShade, material_shade_count> pick_shade_order{
    MaterialShade::S500, MaterialShade::S900, MaterialShade::S50,  MaterialShade::S800,
    MaterialShade::S100, MaterialShade::S700, MaterialShade::S200, MaterialShade::S600,
    MaterialShade::S300, MaterialShade::S400, MaterialShade::A700, MaterialShade::A100,
    MaterialShade::A400, MaterialShade::A200,
};

constexpr std::array<MaterialHue, material_hue_count> pick_hue_order{
    MaterialHue::Green,     MaterialHue::Blue,   MaterialHue::DeepPurple, MaterialHue::Red,
    MaterialHue::Indigo,    MaterialHue::Lime,   MaterialHue::Cyan,       MaterialHue::Purple,
    MaterialHue::Teal,      MaterialHue::Amber,  MaterialHue::BlueGrey,   MaterialHue::Orange,
    MaterialHue::LightBlue, MaterialHue::Yellow, MaterialHue::DeepOrange, MaterialHue::Brown,
    MaterialHue::Grey,      MaterialHue::LightGreen, MaterialHue::Pink,
};

} // namespace

// constinit guarantees that the table is complete before any dynamic initialiser in another source
// file can read it.
constinit const std::array<MaterialSwatch, material_palette_size> material_palette = build_palette();

// A pair the table lacks, such as an accent of Grey, falls back to the first swatch, the lightest
// red with black text.
ColorPair material_color(MaterialHue hue, MaterialShade shade) {
  const auto found = find_swatch(material_palette.begin(), material_palette.end(), hue, shade);
  return found == material_palette.end() ? material_palette.front().pair : found->pair;
}

// The pool must be sorted by hue and shade like material_palette, or the search can miss entries.
// Erasing keeps the order of the rest, so the same pool can be passed again and again. From a full
// pool the first pick is Green S500, the second Blue S500 and the twentieth Green S900.
ColorPair pick_color_pair(std::vector<MaterialSwatch>& pool) {
  for (const MaterialShade shade : pick_shade_order) {
    for (const MaterialHue hue : pick_hue_order) {
      const auto found = find_swatch(pool.begin(), pool.end(), hue, shade);
      if (found != pool.end()) {
        // Copied before the erase, which moves the later swatches down and invalidates the
        // iterator.
        const ColorPair pair = found->pair;
        pool.erase(found);
        return pair;
      }
    }
  }
  TVX_LOG_ERROR("Color pool exhausted");
  return ColorPair{white, black};
}

} // namespace tvx
