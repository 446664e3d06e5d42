#pragma once

#include "tvx/core/time/span.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace tvx {

// The hash of date-times and time periods used by every hash map keyed by
// them, fixed here rather than by a library so that equal values hash equally
// everywhere and across versions.

// 64-bit FNV-1a over the little-endian bytes of the low `byte_count` bytes of
// a value.
constexpr std::uint64_t fnv1a_64(std::uint64_t value, int byte_count) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (int i = 0; i < byte_count; ++i) {
    hash ^= (value >> (8 * i)) & 0xffU;
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// 64-bit FNV-1a over a run of bytes (texts hash by their bytes).
constexpr std::uint64_t fnv1a_64_bytes(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (const char byte : bytes) {
    hash ^= static_cast<unsigned char>(byte);
    hash *= 0x100000001b3ULL;
  }
  return hash;
}

// The golden-ratio combining step (with the 32-bit constant 0x9e3779b9).
constexpr std::uint64_t hash_combine_64(std::uint64_t seed, std::uint64_t hash) {
  return seed ^ (hash + 0x9e3779b9ULL + (seed << 6) + (seed >> 2));
}

// FNV-1a of the 32-bit day number and of the time of day in nanoseconds,
// combined. Total, never throws: every instant hashes, those outside the
// years the date library can name (the midnight ending 9999-12-31) too, and
// special values hash by their special representation.
std::uint64_t hash_value_ptime(const DateTime& t);

// The hashes of the period's begin and of its end (last instant plus one
// tick), combined.
std::uint64_t hash_value_period(const boost::posix_time::time_period& p);

struct DateTimeHash {
  std::size_t operator()(const DateTime& t) const noexcept { return hash_value_ptime(t); }
};

struct TimePeriodHash {
  std::size_t operator()(const boost::posix_time::time_period& p) const noexcept {
    return hash_value_period(p);
  }
};

} // namespace tvx
