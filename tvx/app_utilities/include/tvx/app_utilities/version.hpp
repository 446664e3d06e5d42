#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tvx::app_utilities {

// A program version of four numbers, ordered part by part.
struct Version {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t build = 0;
  std::uint32_t revision = 0;

  friend auto operator<=>(const Version&, const Version&) = default;
};

// "major.minor.build.revision".
std::string version_to_string(const Version& version);

// Reads "5.6.3" as 5.6.3.0 and "5-6-3-2" as 5.6.3.2: three numbers, each
// after one separator character of any kind, and an optional fourth;
// whatever follows is ignored. Each number reads as a signed 32-bit integer
// (optional minus sign, digits); one that overflows counts 0, a negative one
// is taken as its unsigned 32-bit pattern. Empty when one of the first three
// numbers has no digits.
std::optional<Version> parse_version(std::string_view text);

// True only when `text` parses and is greater than `version`.
bool is_newer_version(std::string_view text, const Version& version);

} // namespace tvx::app_utilities
