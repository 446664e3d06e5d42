#pragma once

// The hash vocabulary of the render scene: 64-bit FNV-1a of scalars and texts
// and the golden-ratio combine step. Interaction identifiers, cache keys and
// the display-list hash are all built from these, so equal inputs give equal
// hashes in every frame and every run.

#include "tvx/core/time/date_time_hash.hpp"

#include <bit>
#include <cstdint>
#include <string_view>

namespace tvx::render {

inline constexpr std::uint64_t fnv_offset_basis = 0xcbf29ce484222325ULL;
inline constexpr std::uint64_t fnv_prime = 0x100000001b3ULL;

// FNV-1a of the characters of a text (no terminating zero).
constexpr std::uint64_t fnv1a_text(std::string_view text) {
  std::uint64_t hash = fnv_offset_basis;
  for (const char c : text) {
    hash ^= static_cast<unsigned char>(c);
    hash *= fnv_prime;
  }
  return hash;
}

// FNV-1a of the low `byte_count` bytes of an integer, least significant first.
constexpr std::uint64_t fnv1a_integer(std::uint64_t value, int byte_count) { return fnv1a_64(value, byte_count); }

constexpr std::uint64_t fnv1a_u64(std::uint64_t value) { return fnv1a_64(value, 8); }
constexpr std::uint64_t fnv1a_i32(std::int32_t value) { return fnv1a_64(static_cast<std::uint32_t>(value), 4); }
constexpr std::uint64_t fnv1a_u8(std::uint8_t value) { return fnv1a_64(value, 1); }

// FNV-1a of a double's eight bytes; -0.0 hashes as +0.0.
inline std::uint64_t fnv1a_double(double value) {
  return fnv1a_64(std::bit_cast<std::uint64_t>(value == 0.0 ? 0.0 : value), 8);
}

// FNV-1a of a float's four bytes; -0.0 hashes as +0.0.
inline std::uint64_t fnv1a_float(float value) {
  return fnv1a_64(std::bit_cast<std::uint32_t>(value == 0.0f ? 0.0f : value), 4);
}

// seed ^ (hash + 0x9E3779B9 + (seed << 6) + (seed >> 2)), the constant taken
// as 32 bits.
constexpr std::uint64_t hash_combine(std::uint64_t seed, std::uint64_t hash) { return hash_combine_64(seed, hash); }

} // namespace tvx::render
