#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/uuid/uuid.hpp>

#include <string>
#include <string_view>

namespace tvx {

// Process-wide caches of the text forms of UUIDs and date-times. Each distinct
// value is converted once; the references returned stay valid until the
// program ends (entries are never removed or replaced). Every lookup takes the
// cache's lock, so the caches may be used from several threads.

// "00112233-4455-6677-8899-aabbccddeeff" (36 lower-case characters).
const std::string& cached_uuid_to_string(const boost::uuids::uuid& id);

// ISO 8601 extended text: "2023-10-15T08:00:00", with fractional seconds only
// when they are not zero ("2023-10-15T08:00:00.001500"); the special values by
// their names ("not-a-date-time", "+infinity", "-infinity").
const std::string& cached_ptime_to_string(const boost::posix_time::ptime& time);

// The date-time of an ISO 8601 extended text (date and time joined by "T",
// "," or "." before fractional seconds) or of the name of a special value
// ("not-a-date-time", "+infinity", "-infinity", "minimum-date-time",
// "maximum-date-time"). Throws the date-time reader's error (a
// std::exception) for any other text; nothing is cached then.
const boost::posix_time::ptime& cached_ptime_from_string(std::string_view text);

} // namespace tvx
