/*
 * Parses the two version texts of a project file, two numbers for the format and four for the
 * application. Failures are logged and returned as nullopt, so the caller decides what a bad
 * version means.
 */
#include "tvx/convert/project_file/version_text.hpp"

#include "tvx/convert/project_file/text_scan.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace tvx {

std::optional<FileFormatVersion> parse_file_format_version(std::string_view text) {
  std::array<std::int32_t, 2> numbers{};
  std::string error;
  if (!scan_numbers(text, "{}.{}", numbers, error)) {
    TVX_LOG_ERROR("Could not parse file format version. Error: {}", error);
    return std::nullopt;
  }
  return FileFormatVersion{numbers[0], numbers[1]};
}

std::optional<ApplicationVersion> parse_application_version(std::string_view text) {
  std::array<std::int32_t, 4> numbers{};
  std::string error;
  // The sign is checked only after a successful scan. Both failures meet in error, which the next
  // test relies on: a failed scan has to leave its message there.
  if (scan_numbers(text, "{}.{}.{}.{}", numbers, error) &&
      std::any_of(numbers.begin(), numbers.end(), [](std::int32_t n) { return n < 0; })) {
    error = "Negative version number";
  }
  if (!error.empty()) {
    TVX_LOG_ERROR("Could not parse application version. Error: {}", error);
    return std::nullopt;
  }
  ApplicationVersion version{};
  // The cast needs the sign check above; -1 would otherwise become 4294967295.
  std::transform(numbers.begin(), numbers.end(), version.begin(),
                 [](std::int32_t n) { return static_cast<std::uint32_t>(n); });
  return version;
}

} // namespace tvx
