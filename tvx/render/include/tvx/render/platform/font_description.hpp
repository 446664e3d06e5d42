#pragma once

#include <cstdint>
#include <string>

namespace tvx::render {

// What the scene asks the platform to turn into a native font: face, point
// size, weight (0 thin ... 3 normal ... 6 bold ... 9 extra heavy), style and
// underline. The face "<default gui>" stands for the platform's default
// user-interface font.
struct FontDescription {
  std::string faceName = "Tahoma";
  std::int32_t pointSize = 8;
  std::uint8_t weight = 3;
  std::int32_t style = 0;
  bool underline = false;

  friend bool operator==(const FontDescription&, const FontDescription&) = default;
};

inline constexpr std::uint8_t font_weight_bold = 6;

} // namespace tvx::render
