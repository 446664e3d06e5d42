#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tvx {

// No project body inflates beyond this, nor beyond this many times its
// compressed size: a larger result is a damaged or hostile file, which would
// otherwise exhaust memory.
inline constexpr std::uint64_t inflated_body_cap = std::uint64_t{2} << 30;
inline constexpr std::uint64_t inflation_ratio_cap = 1000;

// The zlib stream (with its header) inflated; bytes after the stream's end
// are ignored (logged). A damaged or truncated stream, or a result beyond
// the caps, throw
// deserialization_user_error "There was an error loading the file. File may
// be corrupt." (logged first).
std::string inflate_body(std::string_view body);

// The text as a zlib stream (with its header) at the default level, as
// compressed project files hold it.
std::string deflate_body(std::string_view text);

} // namespace tvx
