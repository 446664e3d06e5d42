#pragma once

#include "tvx/core/values/color.hpp"

#include <cstdint>
#include <variant>

namespace tvx {

// A fill of one colour.
struct SolidBrush {
  Color color;

  friend bool operator==(const SolidBrush&, const SolidBrush&) = default;
};

// A hatched fill: a pattern (0 to 52, in the order of the hatch pattern
// list) drawn in the foreground colour over the background colour.
struct HatchBrush {
  std::int32_t style = 0;
  Color foreground;
  Color background;

  friend bool operator==(const HatchBrush&, const HatchBrush&) = default;
};

// The fill of bars, end-point symbols and sightline bands.
using Brush = std::variant<SolidBrush, HatchBrush>;

} // namespace tvx
