#include "tvx/app_utilities/version.hpp"

#include <fmt/format.h>

#include <charconv>
#include <system_error>

namespace tvx::app_utilities {

namespace {

// One number of a version text at `at`: a signed 32-bit integer, 0 when it
// overflows, negative ones as their unsigned pattern. Empty without digits;
// `at` moves past the digits.
std::optional<std::uint32_t> read_version_part(std::string_view text, std::size_t& at) {
  std::int32_t value = 0;
  const char* begin = text.data() + at;
  const auto [end, error] = std::from_chars(begin, text.data() + text.size(), value);
  if (error == std::errc::invalid_argument) {
    return std::nullopt;
  }
  at += static_cast<std::size_t>(end - begin);
  return error == std::errc::result_out_of_range ? 0u : static_cast<std::uint32_t>(value);
}

} // namespace

std::string version_to_string(const Version& version) {
  return fmt::format("{}.{}.{}.{}", version.major, version.minor, version.build, version.revision);
}

std::optional<Version> parse_version(std::string_view text) {
  Version version;
  std::uint32_t* const parts[] = {&version.major, &version.minor, &version.build, &version.revision};
  std::size_t at = 0;
  for (std::size_t index = 0; index < 4; ++index) {
    if (index > 0 && at < text.size()) {
      ++at; // the separator, whatever it is
    }
    const auto part = read_version_part(text, at);
    if (!part) {
      if (index == 3) {
        break; // the revision may be missing
      }
      return std::nullopt;
    }
    *parts[index] = *part;
  }
  return version;
}

bool is_newer_version(std::string_view text, const Version& version) {
  const auto parsed = parse_version(text);
  return parsed && *parsed > version;
}

} // namespace tvx::app_utilities
