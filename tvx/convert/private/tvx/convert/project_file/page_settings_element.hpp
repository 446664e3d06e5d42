#pragma once

// The page settings of a layout in project files: the "page_layout" child
// of the layout's element.

#include "tvx/core/layout/page_settings.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <string>
#include <string_view>

namespace tinyxml2 {
class XMLElement;
}

namespace tvx {

// Appends a "page_layout" child to the layout's element.
void serialize_page_settings(const PageSettings& settings, tinyxml2::XMLElement& layout);
// Reads the "page_layout" (or older "pagelayout") child of the layout's
// element over the current values; nothing without one. Malformed
// numbers, footer choices and alignments throw std::invalid_argument
// naming the attribute (the settings are then partly read).
void deserialize_page_settings(PageSettings& settings, const tinyxml2::XMLElement& layout);

// The date-time text of page settings: "Mon, 16 Oct 2023 00:00:00" (English
// names whatever the user's locale).
std::string page_settings_date_text(const boost::posix_time::ptime& time);
// Not-a-date-time for a text that does not parse.
boost::posix_time::ptime page_settings_date_from_text(std::string_view text);

} // namespace tvx
