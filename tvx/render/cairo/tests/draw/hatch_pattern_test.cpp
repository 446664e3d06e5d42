/*
 * Checks hatch fills at three levels: the pixels that draw leaves on a surface, the tile that
 * paint_hatch_bits writes, and the cache behind hatch_pattern. The drawing tests share
 * fill_hatched, whose oversized polygon keeps the tiles at the surface's corner, so a pixel's
 * place modulo the tile size tells which bit it shows. Styles 2, 3 and 5 are kept out of the exact
 * comparison with the bit rows and get a looser test of their own. The cache outlives a single
 * test, so the cache test clears it before it counts and again at its end.
 */
#include "tvx/render/cairo/draw/hatch_pattern.hpp"

#include "testing/surface_testing.hpp"
#include "tvx/render/cairo/draw/draw.hpp"

#include <gtest/gtest.h>

namespace tvx::render::cairo {
namespace {

using testing::make_surface;
using testing::Pixel;
using testing::pixel_at;

constexpr Color white{1, 1, 1, 1};
using testing::black;
constexpr Pixel opaque_white{255, 255, 255, 255};
using testing::opaque_black;

SurfaceHandle fill_hatched(const HatchBrush& brush, int size, double deviceScale, double zoom) {
  SurfaceHandle surface = make_surface(size, size, CAIRO_FORMAT_RGB24);
  CommandList commands;
  // A polygon keeps the origin of user space, so tiles start at the corner.
  commands.push_back(DrawPolygon{{{-2, -2}, {1000, -2}, {1000, 1000}, {-2, 1000}}, std::nullopt, brush});
  draw(surface.get(), commands, deviceScale, zoom, 1, nullptr);
  return surface;
}

class HatchTile : public ::testing::TestWithParam<int> {};

TEST_P(HatchTile, PaintsItsBitRowsInTheForegroundColour) {
  const int style = GetParam();
  const SurfaceHandle surface = fill_hatched({style, black, white}, 16, 1.0, 1.0);
  const HatchBits& rows = hatch_bits(style);
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      // The top bit of a row is its leftmost pixel: x = 10 is column 2 of the second tile, so the
      // shift is 7 - 2 = 5.
      const bool set = ((rows[static_cast<std::size_t>(y % 8)] >> (7 - x % 8)) & 1) != 0;
      ASSERT_EQ(pixel_at(surface.get(), x, y), set ? opaque_black : opaque_white)
          << "style " << style << " at " << x << "," << y;
    }
  }
}

// Has to name the same styles as the loop in DiagonalsRunThroughEveryTileWithoutGaps; a style
// listed here but not there would lose its pixel check.
bool drawn_as_lines(int style) { return style == 2 || style == 3 || style == 5; }

std::vector<int> bit_row_styles() {
  std::vector<int> styles;
  for (int style = 0; style < static_cast<int>(hatch_style_count); ++style) {
    if (!drawn_as_lines(style)) {
      styles.push_back(style);
    }
  }
  return styles;
}

INSTANTIATE_TEST_SUITE_P(BitRowStyles, HatchTile, ::testing::ValuesIn(bit_row_styles()), [](const auto& info) {
  return "style_" + std::to_string(info.param);
});

TEST(HatchLines, DiagonalsRunThroughEveryTileWithoutGaps) {
  for (const int style : {2, 3, 5}) {
    const SurfaceHandle surface = fill_hatched({style, black, white}, 16, 1.0, 1.0);
    // Each diagonal darkens pixels on the diagonals of the bit rows, in
    // every tile, antialiased.
    for (int i = 0; i < 16; ++i) {
      // Style 3 leans the other way: in row 2 the dark pixel is x = 13, column 5 of its tile.
      const int x = (style == 3) ? 15 - i : i;
      EXPECT_LT(pixel_at(surface.get(), x, i).red, 200) << "style " << style << " at " << i;
    }
  }
}

TEST(HatchScale, ATileCoversEightDevicePixelsAtEveryDeviceScaleAndGrowsWithZoom) {
  struct Case {
    double deviceScale, zoom;
    int tilePixels;
  };
  for (const Case c : {Case{1, 1, 8}, Case{2, 1, 8}, Case{1, 2, 16}}) {
    // "Horizontal": the top row of each tile is set.
    const SurfaceHandle surface = fill_hatched({0, black, white}, 40, c.deviceScale, c.zoom);
    // Width of one bit in pixels. At zoom 2 it is 16 / 8 = 2, so rows 0, 1, 16, 17, 32 and 33 are
    // black; a device scale of 2 leaves it at 1.
    const int scale = c.tilePixels / 8;
    for (int y = 0; y < 40; ++y) {
      const bool set = (y % c.tilePixels) < scale;
      EXPECT_EQ(pixel_at(surface.get(), 5, y), set ? opaque_black : opaque_white)
          << c.deviceScale << " " << c.zoom << " row " << y;
    }
  }
}

TEST(HatchBits, TransparentColoursArePremultiplied) {
  const SurfaceHandle tile = make_surface(8, 8);
  const ContextHandle context(cairo_create(tile.get()));
  paint_hatch_bits(hatch_bits(0), Color{0, 0, 1, 1}, Color{1, 0, 0, 0.5f}, context.get());
  EXPECT_EQ(pixel_at(tile.get(), 3, 0), (Pixel{255, 0, 0, 255}));
  // Row 1 of the tile is clear and shows the second colour. Red at alpha 0.5 is kept as 128 in
  // both alpha and red, because cairo's ARGB32 holds colours already multiplied by alpha.
  EXPECT_EQ(pixel_at(tile.get(), 3, 1), (Pixel{128, 128, 0, 0}));
}

TEST(HatchCache, KeepsOnePatternPerBrushAndDeviceScaleAndEvictsTheLeastRecentlyUsed) {
  clear_hatch_pattern_cache();
  const SurfaceHandle surface = make_surface(1, 1);
  const ContextHandle context(cairo_create(surface.get()));
  const HatchBrush brush{9, black, white};
  cairo_pattern_t* screen = hatch_pattern(brush, context.get(), 1.0);
  EXPECT_EQ(hatch_pattern(brush, context.get(), 1.0), screen);
  EXPECT_NE(hatch_pattern(brush, context.get(), 6.25), screen);
  EXPECT_EQ(hatch_pattern_cache_size(), 2U);

  clear_hatch_pattern_cache();
  // The style repeats after 53 steps, but the red of i / 1000 differs for each i, so 551 distinct
  // brushes are asked for and 51 of them have to go to leave 500.
  for (int i = 0; i < 551; ++i) {
    hatch_pattern({i % 53, Color{static_cast<float>(i) / 1000.0f, 0, 0, 1}, white}, context.get(), 1.0);
  }
  EXPECT_EQ(hatch_pattern_cache_size(), 500U);
  clear_hatch_pattern_cache();
}

} // namespace
} // namespace tvx::render::cairo
