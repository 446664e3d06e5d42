#pragma once

// The "date_format" element of a layout (older files: "dateformat"): the
// six settings of a date format as attributes "order", "military",
// "date_separator", "time_separator", "full_year" and "month_format".

#include "tvx/convert/project_file/project_xml_printer.hpp"
#include "tvx/core/format/date_format.hpp"

#include <optional>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

void write_date_format(ProjectXmlPrinter& printer, const DateFormat& format);

// The format stored under the layout element, from the defaults: unknown
// order and month words keep the defaults, the flags are false only for
// "false". None, with an error record, without the element or with one of
// the six attributes missing.
std::optional<DateFormat> read_date_format(const tinyxml2::XMLElement& layout_element);

} // namespace tvx
