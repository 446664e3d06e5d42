#pragma once

// The header line in front of a project file's XML:
// "TQD!!!!|VERSION=5.8|COMPRESSION=yes|!!!!DQT".

#include "tvx/convert/project_file/version_text.hpp"

#include <cstddef>
#include <string_view>

namespace tvx {

// The header line is looked for in this many first bytes.
inline constexpr std::size_t tqd_header_search_length = 127;

// Begins with "TQD!!!!" and ends with "!!!!DQT" (the two may overlap).
bool is_tqd_header(std::string_view line);
// The first "VERSION=<digits>.<digits>|"; (0, 0) when there is none (logged).
// Throws deserialization_user_error when a number exceeds 32 bits.
FileFormatVersion tqd_header_version(std::string_view line);
// "COMPRESSION=yes|" or "COMPRESSION=no|"; compressed when neither occurs
// (logged).
bool tqd_header_is_compressed(std::string_view line);

} // namespace tvx
