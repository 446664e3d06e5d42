#include "tvx/core/layout/default_logo.hpp"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace tvx {
namespace {

std::vector<std::uint8_t> best_compression_of(const std::vector<std::uint8_t>& bytes) {
  uLongf size = compressBound(static_cast<uLong>(bytes.size()));
  std::vector<std::uint8_t> packed(size);
  EXPECT_EQ(compress2(packed.data(), &size, bytes.data(), static_cast<uLong>(bytes.size()), Z_BEST_COMPRESSION),
            Z_OK);
  packed.resize(size);
  return packed;
}

// The kept image data is the picture the logo draws: it inflates to the
// drawn scanlines, and compressing them now gives the same bytes, so the
// file is the one made by compressing the drawing on every first use.
TEST(DefaultLogo, KeptImageDataIsTheDrawnPictureCompressedAtTheBestLevel) {
  const std::vector<std::uint8_t> scanlines = default_logo_scanlines();
  ASSERT_EQ(scanlines.size(), 408u * (1 + 784u * 4));
  const std::span<const std::uint8_t> kept = default_logo_deflated();
  std::vector<std::uint8_t> inflated(scanlines.size() + 1);
  uLongf inflated_size = static_cast<uLongf>(inflated.size());
  ASSERT_EQ(uncompress(inflated.data(), &inflated_size, kept.data(), static_cast<uLong>(kept.size())), Z_OK);
  inflated.resize(inflated_size);
  EXPECT_EQ(inflated, scanlines);

  const std::vector<std::uint8_t> compressed = best_compression_of(scanlines);
  EXPECT_EQ(compressed, std::vector<std::uint8_t>(kept.begin(), kept.end()));
  EXPECT_EQ(default_logo_file(compressed), default_logo_image());
}

// The picture itself: a bar's corners, the diamond's tips and the ground.
TEST(DefaultLogo, ScanlinesHoldTheBarsAndTheDiamondOnAClearGround) {
  const std::vector<std::uint8_t> scanlines = default_logo_scanlines();
  const auto at = [&](std::uint32_t x, std::uint32_t y) {
    const std::size_t start = y * (1 + 784u * 4) + 1 + x * 4;
    return std::vector<std::uint8_t>(scanlines.begin() + static_cast<std::ptrdiff_t>(start),
                                     scanlines.begin() + static_cast<std::ptrdiff_t>(start + 4));
  };
  const std::vector<std::uint8_t> clear{0, 0, 0, 0};
  const std::vector<std::uint8_t> first_bar{0x30, 0x3f, 0x9f, 0xff};
  const std::vector<std::uint8_t> diamond{0x21, 0x21, 0x21, 0xff};
  const struct {
    std::uint32_t x, y;
    const std::vector<std::uint8_t>& colour;
  } cases[] = {
      {0, 0, clear},       {40, 40, first_bar}, {519, 109, first_bar}, {520, 109, clear}, {39, 40, clear},
      {720, 345, diamond}, {755, 345, diamond}, {756, 345, clear},     {720, 310, diamond}, {783, 407, clear},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(at(c.x, c.y), c.colour) << c.x << ", " << c.y;
  }
  for (std::uint32_t y = 0; y < 408; ++y) {
    EXPECT_EQ(scanlines[y * (1 + 784u * 4)], 0) << "row " << y;
  }
}

} // namespace
} // namespace tvx
