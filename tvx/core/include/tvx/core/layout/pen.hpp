#pragma once

#include "tvx/core/values/color.hpp"

#include <cstdint>

namespace tvx {

// A stroke. Style: 0 solid, 1 dot, 2 long dash, 3 short dash, 4 dot-dash,
// 5 transparent (no dash pattern). Antialias: 0 default, 1 none, 2 fast,
// 3 good, 4 best; other values leave the back end's setting alone. Widths are
// in the drawing client's pixels.
struct Pen {
  Color color;
  double width = 1.0;
  std::int32_t style = 0;
  std::int32_t antialias = 0;

  friend bool operator==(const Pen&, const Pen&) = default;
};

} // namespace tvx
