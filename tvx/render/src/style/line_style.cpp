/*
 * Maps a line style name to its code by an exact, case-sensitive search; an unknown name gets 0,
 * the same code as "Solid".
 */
#include "tvx/render/style/line_style.hpp"

#include <array>
#include <utility>

namespace tvx {

std::int32_t line_style_from_name(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, std::int32_t>, 5> styles{{
      {"Solid", 0},
      {"Dotted", 1},
      {"Long Dash", 2},
      {"Short Dash", 3},
      {"Dot Dash", 4},
  }};
  for (const auto& [style_name, code] : styles) {
    if (style_name == name) {
      return code;
    }
  }
  return 0;
}

} // namespace tvx
