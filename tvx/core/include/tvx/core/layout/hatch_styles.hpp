#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace tvx {

// The hatch patterns of a hatched fill, by style number.
inline constexpr std::int32_t hatch_style_count = 53;

// "Horizontal" (0) ... "Solid Diamond" (52): the names files store and the
// fill picker lists.
const std::array<std::string_view, hatch_style_count>& hatch_style_names();

} // namespace tvx
