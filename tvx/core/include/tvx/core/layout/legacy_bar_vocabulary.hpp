#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// The words of bars in older project files: the kinds and shapes of bar
// ends, the body type and the body's look over non-working time. The
// converter of older layouts reads them from the "type" and "shape"
// attributes of a bar's "left" and "right" points and the "type" and
// "non_works" attributes of its "center".
namespace tvx::legacy {

enum class BarEndType : std::int32_t {
  None = 0,
  Vector = 1,
  Bitmap = 2,
  Text = 3,
};

enum class BarEndShape : std::int32_t {
  Rectangle = 0,
  Circle = 1,
  Triangle = 2,
  InvertedTriangle = 3,
};

enum class BarMiddleType : std::int32_t {
  None = 0,
  Rectangle = 1,
};

enum class NonWorkBehavior : std::int32_t {
  Ignored = 0,
  Neck = 1,
  Lighten = 2,
  Darken = 3,
};

// The word of a value; the empty text for a value outside the enumeration.
std::string_view bar_end_type_name(BarEndType type);
std::string_view bar_end_shape_name(BarEndShape shape);
std::string_view bar_middle_type_name(BarMiddleType type);

// The value of a word; never fails. End types compare exactly (any other
// word: None); shapes compare exactly, "None" and "Rounded Rectangle" also
// giving Rectangle (any other word: Rectangle); body types take
// "Rectangle" in any letter case (any other word: None).
BarEndType bar_end_type_from_string(std::string_view text);
BarEndShape bar_end_shape_from_string(std::string_view text);
BarMiddleType bar_middle_type_from_string(std::string_view text);

// Written as "ignored", "neck", "lighten" or "darken". Read as one
// blank-delimited word in any letter case; any other word sets the
// stream's fail state.
std::ostream& operator<<(std::ostream& out, NonWorkBehavior behavior);
std::istream& operator>>(std::istream& in, NonWorkBehavior& behavior);

} // namespace tvx::legacy
