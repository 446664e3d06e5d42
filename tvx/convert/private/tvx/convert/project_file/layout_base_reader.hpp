#pragma once

#include "tvx/core/project/file_version.hpp"

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Layout;
class Project;

// The settings every layout kind shares, from the layout element: the view
// switches, baseline, active and quick filters (5.1 and later), date
// format, page settings (0.27 and later), criticality and currency. An
// integer attribute that is no integer throws attribute_conversion_error.
void load_layout_base(Layout& layout, const tinyxml2::XMLElement& element, FileFormatVersion version,
                      const Project& project);

} // namespace tvx
