#pragma once

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

namespace tvx {

// Vertical placement of text in a box.
enum class VAlign : std::uint8_t {
  Top = 0,
  Center = 1,
  Bottom = 2,
};

// Horizontal placement of text in a box.
enum class HAlign : std::uint8_t {
  Left = 0,
  Center = 1,
  Right = 2,
};

// "top", "center", "bottom"; empty for any other value.
std::string_view valign_name(VAlign align);
// "left", "center", "right"; empty for any other value.
std::string_view halign_name(HAlign align);

// Write the name; nothing for a value outside 0 to 2.
std::ostream& operator<<(std::ostream& stream, VAlign align);
std::ostream& operator<<(std::ostream& stream, HAlign align);

// Read one word, in any letter case. Any other word is logged, sets the
// stream's fail state and leaves the destination unchanged.
std::istream& operator>>(std::istream& stream, VAlign& align);
std::istream& operator>>(std::istream& stream, HAlign& align);

// The whole text as exactly one alignment name, with nothing before or after
// it (not even a blank); empty otherwise.
std::optional<VAlign> valign_from_string(std::string_view text);
std::optional<HAlign> halign_from_string(std::string_view text);

} // namespace tvx
