/*
 * Holds the swatch rules that need no wx types: parsing the cell text, choosing an edge,
 * converting to bytes and testing a click.
 */
#include "tvx/ui/wx/dataview/color_swatch_rules.hpp"

#include <algorithm>
#include <cmath>

namespace tvx::ui::wx {

SwatchValue swatch_value_from_text(std::string_view text) {
  if (text.empty()) {
    return {};
  }
  std::optional<Color> color = color_from_str(text);
  const bool accepted = color.has_value();
  return {color, accepted};
}

bool swatch_needs_edge(const Color& color) {
  // Sums how far the channels fall short of white: 0.98 three times gives 0.06 and an edge, 0.95
  // three times gives 0.15 and none. Alpha does not count.
  return (1.0 - color.red) + (1.0 - color.green) + (1.0 - color.blue) < 0.1;
}

std::array<unsigned char, 4> swatch_rgba_bytes(const Color& color) {
  const auto byte = [](float component) {
    const double scaled = std::lround(static_cast<double>(component) * 255.0);
    // Clamping comes before the narrowing cast, so 1.2 scales to 306 and ends as 255 instead of
    // wrapping.
    return static_cast<unsigned char>(std::clamp(scaled, 0.0, 255.0));
  };
  return {byte(color.red), byte(color.green), byte(color.blue), byte(color.alpha)};
}

bool swatch_click_opens_dialog(std::optional<std::array<int, 2>> positionInCell) {
  if (!positionInCell) {
    return true;
  }
  const auto [x, y] = *positionInCell;
  return x >= 0 && y >= 0 && x < swatch_width && y < swatch_height;
}

} // namespace tvx::ui::wx
