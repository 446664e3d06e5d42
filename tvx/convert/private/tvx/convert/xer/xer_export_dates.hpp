#pragma once

// Date texts of exported XER fields. A date that is not set, or lies outside
// the years an XER file may hold (which the import refuses), is written as
// the empty text; the latter is logged with the field's name.

#include "tvx/core/time/span.hpp"

#include <string>
#include <string_view>

namespace tvx::xer {

// Whether the date is set and lies within those years (nothing logged).
bool is_exportable_date(DateTime t);

// The day at 08:00.
std::string export_start_text(DateTime t, std::string_view field);
// The day at 17:00.
std::string export_finish_text(DateTime t, std::string_view field);
// The moment itself.
std::string export_moment_text(DateTime t, std::string_view field);

} // namespace tvx::xer
