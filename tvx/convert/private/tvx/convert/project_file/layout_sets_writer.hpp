#pragma once

#include "tvx/convert/project_file/project_xml_printer.hpp"
#include "tvx/core/project/project.hpp"

namespace tvx {

// "layout_sets": each set with its layouts by UUID, the active one marked.
// A project without sets gets a "Default" set of every layout (logged), as
// the reader would make one.
void write_layout_sets(ProjectXmlPrinter& printer, const Project& project);

} // namespace tvx
