#pragma once

#include <cstdint>
#include <string_view>

namespace tvx {

// The pen style code of a line-style name from older layouts: "Solid" 0,
// "Dotted" 1, "Long Dash" 2, "Short Dash" 3, "Dot Dash" 4, compared exactly;
// any other name gives 0.
std::int32_t line_style_from_name(std::string_view name);

} // namespace tvx
