#pragma once

// The text of how a Gantt layout sets compared rows apart ("row_formatting"
// of the "comparisons" element): "none", "tab", "foreground_color", or
// "background_color { minimum_lightness: 0.9 }".

#include "tvx/core/layout/gantt_layout.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tvx {

// The lightness in the shortest text that reads back as the same float; a
// mode outside the three is written "none".
std::string comparison_row_formatting_to_str(const ComparisonRowFormatting& formatting);
// The formatting of the text, starting from a background at 0.9: the three
// mode words, or a text beginning with "background_color" scanned for its
// lightness (0.9, logged, when the scan fails). Absent and other texts give
// the starting value.
ComparisonRowFormatting comparison_row_formatting_from_str(std::optional<std::string_view> text);

} // namespace tvx
