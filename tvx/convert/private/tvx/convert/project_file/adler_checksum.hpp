#pragma once

// The Adler-32 check value of a zlib stream (RFC 1950), in vector steps:
// zlib's own sum takes a byte at a time, a tenth of opening a large
// compressed project file.

#include <cstddef>
#include <cstdint>

namespace tvx {

inline constexpr std::uint32_t adler_checksum_start = 1;

// The check value `adler` carried on over `size` more bytes.
std::uint32_t adler_checksum(std::uint32_t adler, const unsigned char* data, std::size_t size);

} // namespace tvx
