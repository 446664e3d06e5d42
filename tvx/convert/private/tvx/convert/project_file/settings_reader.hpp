#pragma once

#include "tvx/convert/project_file/version_text.hpp"
#include "tvx/core/project/project.hpp"

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

// Reads the project-wide settings from the "settings" child; false
// ("<settings> not loaded") for files before 0.25 or without the element.
bool load_settings(const tinyxml2::XMLElement& project_element, Project& project, FileFormatVersion version);

} // namespace tvx
