#pragma once

// The "columns" element of a Gantt layout: the table's colours, font,
// alignments and nest padding, then one "column" per column ("label",
// "width", "data"). Older files called it "tablemanager" or kept its
// attributes on the layout element itself.

#include "tvx/convert/project_file/project_xml_printer.hpp"
#include "tvx/core/layout/gantt_columns.hpp"
#include "tvx/core/project/file_version.hpp"

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

class Storepoint;

void write_gantt_columns(ProjectXmlPrinter& printer, const GanttColumns& columns);

// Reads the column set of the layout element over `columns`. Colours absent
// or unreadable become white (background) and black (text). A "columns"
// element without column children gives no columns; a file without any
// column element keeps the columns as they were. Older column names are
// resolved in the storepoint. A "nest_padding" that is no integer throws
// attribute_conversion_error.
void read_gantt_columns(GanttColumns& columns, const tinyxml2::XMLElement& layout_element, FileFormatVersion version,
                        const Storepoint* storepoint);

} // namespace tvx
