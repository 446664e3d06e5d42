#pragma once

#include "tvx/core/project/file_version.hpp"

namespace tinyxml2 {
class XMLElement;
} // namespace tinyxml2

namespace tvx {

class Project;

// The project reader's graphs step: appends every graph of the root's
// "graphs" element that reads, in document order, with the histogram and
// line elements that read (against the current storepoint). A graph with a
// missing or unreadable attribute is left out whole (logged). Always true.
bool load_graphs(const tinyxml2::XMLElement& root, FileFormatVersion version, Project& project);

} // namespace tvx
