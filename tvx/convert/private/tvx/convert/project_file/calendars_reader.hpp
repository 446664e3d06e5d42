#pragma once

#include "tvx/convert/project_file/version_text.hpp"
#include "tvx/core/calendar/calendar.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

struct LoadedCalendars {
  // In document order.
  std::vector<std::unique_ptr<Calendar>> calendars;
  // The name of the last calendar flagged "default", resolved by whoever
  // adds the calendars (a refused duplicate must not be pointed at).
  std::optional<std::string> defaultName;
};

// Reads the calendars of a storepoint element. False ("<calendars> not
// loaded") only for files before 0.25. A number or date-time in the wrong
// form throws (the file is damaged).
bool load_calendars(const tinyxml2::XMLElement& storepoint_element, FileFormatVersion version, LoadedCalendars& loaded);

} // namespace tvx
