#pragma once

// Reads everything of a layout's timescaling that a project file keeps on
// the layout element: relationship and critical-path display, the three
// tiers, the sightlines, the bars, the code that colours the bars and the
// loose texts and images.

#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/file_version.hpp"

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace tvx {

class Layout;
class Project;
class Timescaling;

// The kind of layout whose element is read; older files store the bars of
// each differently.
enum class TimescalingLayoutKind : std::int32_t {
  Gantt = 1,
  Network = 2,
};

// Reads the timescaling of a "gantt_layout", "network_layout" or older
// "layout" element. `comparisons` are the Gantt layout's (older Gantt bars
// only); `collected_filters` receives the filters of the fixed bar set of an
// older network layout (null: they are added to the project, so that no bar
// points at a filter nobody keeps). The project's filters may grow. A whole number that does
// not read throws attribute_conversion_error; what was read until then
// stays.
void load_layout_timescaling(Timescaling& timescaling, const Layout& layout,
                             const tinyxml2::XMLElement& layout_element, FileFormatVersion version,
                             TimescalingLayoutKind kind, std::span<const Comparison> comparisons, Project& project,
                             std::vector<std::unique_ptr<Filter>>* collected_filters);

} // namespace tvx
