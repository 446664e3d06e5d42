#pragma once

// Date-time texts of XER files: "yyyy-mm-dd hh:mm" (seconds optional).

#include "tvx/core/time/span.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace tvx::xer {

// Reads "yyyy-mm-dd hh:mm[:ss]" (at most one blank between date and time;
// runs of digits for the time fields; minutes and seconds may be 60 and
// carry). Empty for an empty text (silently) and for any other text (logged
// at error level: unknown format, date fields or time fields out of range).
std::optional<DateTime> date_from_str(std::string_view text);

// "yyyy-mm-dd hh:mm" with the time, "yyyy-mm-dd" without; seconds are never
// written. Special values are written "not-a-date-time", "+infinity",
// "-infinity".
std::string date_to_str(DateTime t, bool withTime);
// With the time; the empty text for an empty argument.
std::string date_to_str(const std::optional<DateTime>& t);

// The day of the time point at 08:00 (the time of day is dropped).
std::string start_date_to_str(DateTime t, bool withTime);
std::string start_date_to_str(const std::optional<DateTime>& t, bool withTime);

// The day of the time point at 17:00, always with the time.
std::string end_date_to_str(DateTime t);
std::string end_date_to_str(const std::optional<DateTime>& t);

} // namespace tvx::xer
