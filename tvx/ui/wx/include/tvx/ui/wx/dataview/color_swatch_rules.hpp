#pragma once

// What a colour cell of a data-view list shows and where it takes a click,
// without the toolkit: the cell holds a colour text ("rgb(...)" or
// "rgba(...)"), an empty text for no colour.

#include "tvx/core/values/color.hpp"

#include <array>
#include <optional>
#include <string_view>

namespace tvx::ui::wx {

// The swatch's size in pixels, whatever the column's width.
inline constexpr int swatch_width = 50;
inline constexpr int swatch_height = 20;

// A cell's value read from its text: `accepted` is false for a text that is
// neither empty nor a colour text (the cell then shows no colour).
struct SwatchValue {
  std::optional<Color> color;
  bool accepted = true;
};
SwatchValue swatch_value_from_text(std::string_view text);

// Near-white colours get a light grey edge so the swatch stays visible:
// (1 - red) + (1 - green) + (1 - blue) below 0.1.
bool swatch_needs_edge(const Color& color);

// The components times 255, rounded to the nearest whole number (alpha
// included), for the toolkit's colours.
std::array<unsigned char, 4> swatch_rgba_bytes(const Color& color);

// Whether an activation opens the colour dialog: a click inside the swatch
// at the cell's top left; an activation from the keyboard (no position)
// always does.
bool swatch_click_opens_dialog(std::optional<std::array<int, 2>> positionInCell);

} // namespace tvx::ui::wx
