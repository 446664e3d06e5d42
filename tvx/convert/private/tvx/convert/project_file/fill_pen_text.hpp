#pragma once

// The attributes under which layouts keep fills and pens, the names of the
// hatch patterns and the optional colour text. A caller may put a prefix
// before every attribute name ("brush_" gives "brush_style",
// "brush_color", ...).

#include "tvx/core/layout/brush.hpp"
#include "tvx/core/layout/pen.hpp"
#include "tvx/core/values/color.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include "tvx/core/layout/hatch_styles.hpp"

#include <string_view>

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace tvx {

class ProjectXmlPrinter;

inline constexpr std::int32_t backward_diagonal_hatch = 3;

// "Horizontal" (0) ... "Solid Diamond" (52); "Backward Diagonal" for a
// value outside the list.
std::string_view hatch_style_name(std::int32_t style);
// The pattern of the name, compared exactly.
std::optional<std::int32_t> hatch_style_from_name(std::string_view name);

// "solid" (0), "dot", "longdash", "shortdash", "dotdash", "transparent" (5);
// empty for any other style.
std::string_view pen_style_name(std::int32_t style);

// "null" for no colour, else the colour text.
std::string optional_color_to_str(const std::optional<Color>& color);

// The text a project file holds for a colour: each component is clamped to
// 0..1 (NaN as 0), so that the reader, which refuses components outside
// 0..255, reads back what was written.
std::string file_color_text(const Color& color);
// Writes a colour attribute in that form; the first colour of a file that
// had to be clamped is logged as an error.
void write_color_attribute(ProjectXmlPrinter& printer, std::string_view name, const Color& color);

// No fill: style "transparent". A solid fill: style "solid" and "color". A
// hatch: style "hatch", "hatch", "foreground_color", "background_color".
void serializeBrush(ProjectXmlPrinter& printer, const std::optional<Brush>& fill, std::string_view prefix);
// No fill for an absent, "transparent" or unknown style; a colour or hatch
// that does not read gets its default (grey for a solid fill; backward
// diagonal, black on white for a hatch).
std::optional<Brush> deserializeBrush(const tinyxml2::XMLElement& element, std::string_view prefix);

// "style", "color", "width" (17 significant digits, "1" for 1.0).
void serializePen(ProjectXmlPrinter& printer, const Pen& pen, std::string_view prefix);
// Without a style attribute the transparent black pen of width 1, whatever
// else the element says. An unknown style reads as solid, a colour that does
// not read as black, a missing width as 1. A width that is not a number
// ("nan" and "inf" are) throws attribute_conversion_error.
Pen deserializePen(const tinyxml2::XMLElement& element, std::string_view prefix);

} // namespace tvx
