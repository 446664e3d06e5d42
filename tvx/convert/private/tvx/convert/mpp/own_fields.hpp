#pragma once

// What the program's own Microsoft Project files carry beyond the formats'
// own fields, shared by the export that writes them and the import that
// reads them back.

#include <string_view>

namespace mpp {

// The creator the export names in a file.
inline constexpr std::string_view own_creator = "Tarvena";

// MPX has no field for a task's calendar: the export writes the name of a
// task's own calendar into this text field, and the import of a file the
// export wrote reads it back from there.
inline constexpr std::string_view own_mpx_calendar_field = "Text10";

// MPX has no extended attributes either: the export writes a task's
// activity ID into this text field (the one the XML export's "Tarvena ID"
// alias names), and the import of a file the export wrote takes the ID from
// there, as it does from the alias in XML.
inline constexpr std::string_view own_mpx_id_field = "Text1";

} // namespace mpp
