#pragma once

// The date texts of old project files, in English and independent of the
// process locale. Each converter reads its form from the start of the text
// (what follows the last field is not examined) and gives none for text it
// cannot read.

#include <boost/date_time/posix_time/ptime.hpp>

#include <optional>
#include <string_view>

namespace tvx {

// "Tue, 15 Dec 2026 14:45:56".
std::optional<boost::posix_time::ptime> date_time_from_text(std::string_view text);
// "2024-02-29": midnight of that day.
std::optional<boost::posix_time::ptime> date_from_iso_text(std::string_view text);
// The classic locale's short date "12/31/24" (month, day, two-digit year of
// 1900 to 1999 for 70 to 99 and 2000 to 2069 otherwise): midnight of that day.
std::optional<boost::posix_time::ptime> date_from_locale_text(std::string_view text);
// "Tue, 15 Dec 2026": midnight of that day.
std::optional<boost::posix_time::ptime> date_from_day_text(std::string_view text);

} // namespace tvx
