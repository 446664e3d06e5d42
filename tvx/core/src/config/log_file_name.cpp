/*
 * Builds a log file name by formatting a template with the start time and the process id. The
 * result is accepted only as a single plain file name. A template that throws or gives a refused
 * name is logged with its reason, and the configured default then goes through the same steps.
 */
#include "tvx/core/config/log_file_name.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <array>
#include <ctime>
#include <optional>

namespace tvx {

namespace {

constexpr std::size_t longest_file_name = 255;

std::tm to_calendar_time(const boost::posix_time::ptime& time) {
  // Boost's to_tm throws for not-a-date-time and the infinities, so these become midnight on 1
  // January 1970.
  if (time.is_special()) {
    return boost::posix_time::to_tm(boost::posix_time::ptime(boost::gregorian::date(1970, 1, 1)));
  }
  return boost::posix_time::to_tm(time);
}

// Why the name is not a single plain file name, or empty when it is one.
std::string_view name_problem(std::string_view name, std::size_t full_size) {
  if (name.empty()) return "the name is empty";
  if (full_size > longest_file_name) return "the name is too long";
  if (name == "." || name == "..") return "the name is not a file name";
  for (const char c : name) {
    if (c == '/' || c == '\\') return "the name holds a path separator";
    // Where char is signed, a UTF-8 byte such as 0xC3 is -61 and would pass for a control
    // character without the cast.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return "the name holds a control character";
  }
  return {};
}

// The formatted name, or empty with the reason.
std::optional<std::string> format_name(std::string_view name_template, const std::tm& time, std::int64_t process_id,
                                       std::string& reason) {
  std::array<char, longest_file_name + 1> buffer{};
  std::size_t size = 0;
  try {
    // Formats into a fixed buffer, so a huge width cannot make a huge string.
    size = fmt::format_to_n(buffer.data(), buffer.size(), fmt::runtime(name_template), time, process_id).size;
  } catch (const std::exception& error) {
    reason = error.what();
    return std::nullopt;
  }
  // format_to_n returns the untruncated length: for 300 characters the view stops at the buffer's
  // 256, while size stays 300 and gets the name refused as too long.
  const std::string_view name(buffer.data(), std::min(size, buffer.size()));
  if (const auto problem = name_problem(name, size); !problem.empty()) {
    reason = problem;
    return std::nullopt;
  }
  return std::string(name);
}

} // namespace

std::string log_file_name(std::string_view name_template, const boost::posix_time::ptime& start_time,
                          std::int64_t process_id) {
  const std::tm time = to_calendar_time(start_time);
  std::string reason;
  if (auto name = format_name(name_template, time, process_id, reason)) {
    return *name;
  }
  const std::string_view fallback = config_keys::logging_filename_template.default_value;
  TVX_LOG_WARN("The log file name template '{}' cannot be used ({}); the template '{}' is used instead.", name_template,
               reason, fallback);
  std::string ignored;
  // The fixed name is the last resort, so the caller gets a name even if the default template
  // fails too.
  return format_name(fallback, time, process_id, ignored).value_or("tvx.log");
}

} // namespace tvx
