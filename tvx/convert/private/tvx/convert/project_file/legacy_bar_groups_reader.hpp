#pragma once

// Reads the bars of layouts of files below version 5.1: a Gantt layout's
// "bar_group" elements, converted into bars whose filters are adopted into
// the project; a network layout gets the fixed older network bar set.

#include "tvx/convert/project_file/timescaling_reader.hpp"

namespace tvx {

// Gantt: replaces the bars by the converted groups of "bars" (emptied first).
// Network: replaces them by the older network bar set; its new filters go to
// `collected_filters`, or into the project when that is null. A width,
// height or non-working text that does not read throws
// attribute_conversion_error.
void load_legacy_bar_groups(Timescaling& timescaling, const tinyxml2::XMLElement& layout_element,
                            FileFormatVersion version, TimescalingLayoutKind kind,
                            std::span<const Comparison> comparisons, Project& project,
                            std::vector<std::unique_ptr<Filter>>* collected_filters);

} // namespace tvx
