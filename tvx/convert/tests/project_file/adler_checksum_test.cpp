#include "tvx/convert/project_file/adler_checksum.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace tvx {
namespace {

// Against the library's sum: lengths and offsets either side of the
// sixteen- and sixty-four-byte steps and the reduction blocks, bytes of
// every value (all high bytes give the largest sums before a reduction),
// and the sum carried on across calls.
TEST(AdlerChecksum, AgreesWithTheLibrary) {
  std::vector<unsigned char> bytes(3 * 5552 + 100);
  std::uint32_t state = 99;
  for (auto& byte : bytes) {
    state = state * 1664525u + 1013904223u;
    byte = static_cast<unsigned char>(state >> 24);
  }
  const std::vector<unsigned char> all_high(200000, 0xFF);
  for (const std::vector<unsigned char>* text : {&std::as_const(bytes), &all_high}) {
    for (const std::size_t size : {0, 1, 15, 16, 17, 31, 63, 64, 65, 127, 128, 5503, 5504, 5505, 5551, 5552, 5553,
                                    11008, 11104, 11120, 16756, 199990}) {
      for (const std::size_t offset : {0, 1, 7}) {
        if (offset + size > text->size()) {
          continue;
        }
        const unsigned char* data = text->data() + offset;
        const auto expected = static_cast<std::uint32_t>(adler32(1, data, static_cast<uInt>(size)));
        EXPECT_EQ(adler_checksum(adler_checksum_start, data, size), expected) << size << " " << offset;
        const std::size_t half = size / 3;
        EXPECT_EQ(adler_checksum(adler_checksum(adler_checksum_start, data, half), data + half, size - half), expected)
            << size << " " << offset;
      }
    }
  }
}

} // namespace
} // namespace tvx
