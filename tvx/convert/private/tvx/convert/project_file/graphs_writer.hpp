#pragma once

#include "tvx/convert/project_file/project_xml_printer.hpp"
#include "tvx/core/project/project.hpp"

namespace tvx {

// "graphs" with each graph's settings and elements; nothing when the
// project has no graph.
void write_graphs(ProjectXmlPrinter& printer, const Project& project);

} // namespace tvx
