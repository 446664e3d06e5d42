#pragma once

#include <bit>
#include <cstdint>

namespace tvx {

// Counting and selecting the set bits of 64-bit words, inline. The baseline
// x86-64 target has no population-count instruction, where std::popcount
// becomes a library call; these use it when the target has it and a few
// word operations otherwise.

namespace detail {

constexpr std::uint64_t bytes_of_ones = 0x0101010101010101ULL;

// Each byte holds the number of set bits of that byte of the word.
constexpr std::uint64_t byte_counts(std::uint64_t word) {
  word = word - ((word >> 1) & 0x5555555555555555ULL);
  word = (word & 0x3333333333333333ULL) + ((word >> 2) & 0x3333333333333333ULL);
  return (word + (word >> 4)) & 0x0f0f0f0f0f0f0f0fULL;
}

} // namespace detail

// The number of set bits of the word.
constexpr int popcount64(std::uint64_t word) {
#if defined(__POPCNT__)
  return std::popcount(word);
#else
  return static_cast<int>((detail::byte_counts(word) * detail::bytes_of_ones) >> 56);
#endif
}

// The position of the set bit of the given rank (0 for the lowest set bit);
// the word must have more than `rank` set bits.
constexpr int select_bit64(std::uint64_t word, int rank) {
  // Byte i of the product counts the set bits of bytes 0 to i.
  const std::uint64_t running = detail::byte_counts(word) * detail::bytes_of_ones;
  int byte = 0;
  while (static_cast<int>((running >> (8 * byte)) & 0xff) <= rank) {
    ++byte;
  }
  if (byte > 0) {
    rank -= static_cast<int>((running >> (8 * (byte - 1))) & 0xff);
  }
  std::uint64_t bits = (word >> (8 * byte)) & 0xff;
  for (; rank > 0; --rank) {
    bits &= bits - 1;
  }
  return 8 * byte + std::countr_zero(bits);
}

} // namespace tvx
