#pragma once

#include "tvx/convert/file_format/file_progress.hpp"
#include "tvx/core/project/file_version.hpp"

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Layout;
class Project;

// The most layouts a file may hold: real projects have a few dozen, and
// each costs some 27 KB. A file with more is refused as corrupt.
inline constexpr std::size_t max_file_layouts = 5000;

// Replaces the project's layouts by those of the root's "layouts" element
// (the layout sets are left alone). False, logged "<layouts> not loaded",
// for files before 0.25, which are not read. Integer attributes that are no
// integers throw attribute_conversion_error: the file is damaged.
bool load_layouts(const tinyxml2::XMLElement& root, FileFormatVersion version, Project& project,
                  const FileProgress& progress);

// One "gantt_layout" or "network_layout" element; null for another name.
// The project's storepoints and filters are looked up; the layout is not
// added.
std::unique_ptr<Layout> load_layout(const tinyxml2::XMLElement& element, FileFormatVersion version,
                                    Project& project);

} // namespace tvx
