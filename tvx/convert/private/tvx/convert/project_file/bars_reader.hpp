#pragma once

// Reads the bar definitions of a layout element of files of version 5.1 and
// later: "bars" with one "bar" each, its "bar_label"s, its two "bar_point"s
// and their "bar_target"s.

#include "tvx/core/layout/bar.hpp"
#include "tvx/core/project/file_version.hpp"

#include <optional>
#include <string_view>
#include <vector>

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace tvx {

class Layout;
class Project;
class Timescaling;

// Replaces the bars by those of "bars" (an empty list when it holds none);
// without "bars" the bars stay. A bar whose filter the project lacks draws
// the project's "All" filter. Words outside their tables are logged and
// replaced by the first word of the table. A "row" or "height" that is not a
// whole number throws attribute_conversion_error; the bars then stay.
void load_timescaling_bars(Timescaling& timescaling, const Layout& layout, const tinyxml2::XMLElement& layout_element,
                           FileFormatVersion version, const Project& project);

// The labels of a bar element; a label whose expression does not compile is
// left out.
std::vector<BarLabel> load_bar_labels(const tinyxml2::XMLElement& bar_element);

// The first "bar_point" of the type ("start" or "finish"); none when there is
// none or its date does not compile (logged).
std::optional<BarPoint> load_bar_point(const tinyxml2::XMLElement& bar_element, std::string_view type,
                                       std::string_view bar_name, FileFormatVersion version);

// The targets of a bar point element; one of an unknown kind or field is
// left out (logged).
std::vector<BarTarget> load_bar_targets(const tinyxml2::XMLElement& point_element);

} // namespace tvx
