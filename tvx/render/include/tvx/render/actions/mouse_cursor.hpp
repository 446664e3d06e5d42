#pragma once

#include <cstdint>

namespace tvx::render {

// The toolkit's stock cursors under their stock numbers 1 to 26.
enum class MouseCursor : std::int32_t {
  Arrow = 1,
  RightArrow = 2,
  Bullseye = 3,
  Char = 4,
  Cross = 5,
  Hand = 6,
  IBeam = 7,
  LeftButton = 8,
  Magnifier = 9,
  MiddleButton = 10,
  NoEntry = 11,
  PaintBrush = 12,
  Pencil = 13,
  PointLeft = 14,
  PointRight = 15,
  QuestionArrow = 16,
  RightButton = 17,
  SizeNESW = 18,
  SizeNS = 19,
  SizeNWSE = 20,
  SizeWE = 21,
  Sizing = 22,
  SprayCan = 23,
  Wait = 24,
  Watch = 25,
  Blank = 26,
};

// The stock number a window sets for a cursor value: the value itself for 1
// to 26, else 0 (the empty cursor).
constexpr std::int32_t stock_cursor_number(MouseCursor cursor) {
  const auto value = static_cast<std::int32_t>(cursor);
  return value >= 1 && value <= 26 ? value : 0;
}

} // namespace tvx::render
