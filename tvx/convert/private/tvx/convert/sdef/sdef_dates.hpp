#pragma once

// The date texts of SDEF records, with a fixed English month table (never the
// process locale).

#include "tvx/core/time/span.hpp"

#include <string>

namespace tvx {

// The day of the time point as "05JAN24" (two-digit day, English month
// abbreviation in capitals, last two digits of the year); empty for
// not-a-date-time and the infinities.
std::string sdef_date_text(DateTime time);

// The day and month followed by two blanks ("25DEC  "); empty for a special
// value.
std::string sdef_yearless_date_text(DateTime time);

// The date of the instant one microsecond after the finish, at midnight: a
// finish held as the last microsecond of a day gives the following day, any
// earlier finish its own day. Special values stay special.
DateTime sdef_project_end_day(DateTime finish);

} // namespace tvx
