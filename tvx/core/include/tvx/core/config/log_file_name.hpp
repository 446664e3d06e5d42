#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <string>
#include <string_view>

namespace tvx {

// The name of the run's log file from the "logging.filename_template"
// setting: {0} is the start time (strftime fields such as
// "{0:%Y-%m-%d--%H-%M-%S}"), {1} the process id. A template that does not
// format, or whose result is not a single file name (empty, "." or "..", a
// path separator, a control character, longer than 255 bytes), is logged as
// a warning and the default template of the setting is used instead, so the
// result is always a plain file name to join to "logging.directory".
std::string log_file_name(std::string_view name_template, const boost::posix_time::ptime& start_time,
                          std::int64_t process_id);

} // namespace tvx
