#pragma once

// The version texts of project files: the file-format version ("5.7", read
// from the header line and from the project element) and the version of the
// application that saved the file ("5.2.0.118").

#include "tvx/core/project/file_version.hpp"

#include <compare>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tvx {

// A file-format version as written: two signed numbers compared major first.
struct WrittenVersion {
  std::int32_t major = 0;
  std::int32_t minor = 0;

  friend bool operator==(const WrittenVersion&, const WrittenVersion&) = default;
  friend auto operator<=>(const WrittenVersion&, const WrittenVersion&) = default;
};

// The newest file format this reader knows.
inline constexpr WrittenVersion current_file_format_version{5, 7};

// "{}.{}": none (logged) when the text does not start with two numbers.
std::optional<WrittenVersion> parse_file_format_version(std::string_view text);
// "{}.{}.{}.{}": none (logged) otherwise; a negative part is refused too.
std::optional<ApplicationVersion> parse_application_version(std::string_view text);

} // namespace tvx
