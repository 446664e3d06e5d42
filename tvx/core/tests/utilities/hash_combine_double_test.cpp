#include "tvx/core/utilities/hash_combine_double.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

namespace tvx {
namespace {

// The rule written out byte by byte from the value's memory on this
// (little-endian) machine.
std::uint64_t reference(std::uint64_t seed, double value) {
  unsigned char bytes[8];
  std::memcpy(bytes, &value, 8);
  std::uint64_t hash = 0xcbf29ce484222325ULL;
  for (unsigned char byte : bytes) {
    hash ^= byte;
    hash *= 0x100000001b3ULL;
  }
  return seed ^ (hash + 0x9e3779b9ULL + (seed << 6) + (seed >> 2));
}

TEST(HashCombineDouble, FnvOfTheBytesCombinedIntoTheSeed) {
  for (const double value : {1.0, -2.5, 1e300, 0.1, std::numeric_limits<double>::infinity()}) {
    for (const std::uint64_t seed : {0ULL, 1ULL, 0xffffffffffffffffULL, 0x0123456789abcdefULL}) {
      EXPECT_EQ(hash_combine_double(seed, value), reference(seed, value)) << value << " " << seed;
    }
  }
  // FNV-1a of the eight zero bytes of +0.0, combined into 0.
  EXPECT_EQ(hash_combine_double(0, 0.0), 0xa8c7f832281a39c5ULL + 0x9e3779b9ULL);
}

TEST(HashCombineDouble, BothZerosHashAlike) {
  EXPECT_EQ(hash_combine_double(42, -0.0), hash_combine_double(42, 0.0));
  EXPECT_NE(hash_combine_double(42, 1.0), hash_combine_double(42, -1.0));
  EXPECT_NE(hash_combine_double(1, 1.0), hash_combine_double(2, 1.0));
}

} // namespace
} // namespace tvx
