#pragma once

#include <boost/date_time/posix_time/ptime.hpp>

#include <string_view>

namespace tvx {

// The date-time of a current project file's text: ISO 8601 basic
// ("20240101T080000", optional fraction after ".") or extended
// ("2024-01-01T08:00:00"), or a special value's name ("not-a-date-time",
// "+infinity", "-infinity"). Files of both forms exist, so both are read.
// Throws a std::exception for any other text, the empty text included.
boost::posix_time::ptime file_date_time(std::string_view text);

} // namespace tvx
