#pragma once

// The version texts of project files: the file-format version ("5.8", read
// from the header line and from the project element) and the version of the
// application that saved the file ("5.2.0.118").

#include "tvx/core/project/file_version.hpp"

#include <optional>
#include <string_view>

namespace tvx {

// The newest file format this reader knows, the one the writer writes.
inline constexpr FileFormatVersion current_file_format_version{5, 8};
// From this version on a resource billed by the day keeps the units per
// base the file holds; older files hold a stale number there and read 1.
inline constexpr FileFormatVersion day_units_per_base_kept{5, 8};

// "{}.{}": none (logged) when the text does not start with two numbers.
std::optional<FileFormatVersion> parse_file_format_version(std::string_view text);
// "{}.{}.{}.{}": none (logged) otherwise; a negative part is refused too.
std::optional<ApplicationVersion> parse_application_version(std::string_view text);

} // namespace tvx
