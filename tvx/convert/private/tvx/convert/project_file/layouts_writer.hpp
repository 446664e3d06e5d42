#pragma once

#include "tvx/convert/project_file/project_xml_printer.hpp"
#include "tvx/core/project/project.hpp"

namespace tvx {

// "layouts", also when empty: one "gantt_layout" or "network_layout" per
// layout of the project, in order (other kinds are skipped). Each holds the
// shared settings, the timescaling, the code options and then its own kind's
// settings. The printer streams, so every attribute of a layout element
// comes before its children. Before writing, each layout's code options are
// brought in line with its storepoint's codes (which changes the layout).
void write_layouts(ProjectXmlPrinter& printer, const Project& project);

} // namespace tvx
