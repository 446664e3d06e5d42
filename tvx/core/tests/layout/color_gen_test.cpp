/*
 * Checks the material palette, its lookup by hue and shade, and the pool that hands out colour
 * pairs. The palette tests walk the constant table and compare fills and text colours with hex
 * codes and a table of expected white-text shades. The pool tests copy the table, whole or
 * filtered, into a vector that pick_color_pair shortens by one swatch per call, so the order of
 * the calls decides what each one returns. A log capture shows that an error is reported when the
 * pool runs dry and not before.
 */
#include "tvx/core/layout/color_gen.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace tvx {
namespace {

constexpr Color black{0, 0, 0, 1};
constexpr Color white{1, 1, 1, 1};

// Orders by hue first and shade second. Fill and text take no part, so two swatches with the same
// key count as equal even if their colours differ.
bool key_less(const MaterialSwatch& a, const MaterialSwatch& b) {
  return std::pair(a.hue, a.shade) < std::pair(b.hue, b.shade);
}

TEST(MaterialPalette, SortedWithAccentsForSixteenHues) {
  // 16 hues with 14 swatches and 3 hues with 10 make 224 + 30 = 254.
  ASSERT_EQ(material_palette.size(), 254u);
  EXPECT_TRUE(std::is_sorted(material_palette.begin(), material_palette.end(), key_less));
  // is_sorted accepts equal neighbours. Searching for a neighbour that is not strictly greater
  // also rules out two swatches with the same key.
  EXPECT_EQ(std::adjacent_find(material_palette.begin(), material_palette.end(),
                               [](const MaterialSwatch& a, const MaterialSwatch& b) {
                                 return !key_less(a, b);
                               }),
            material_palette.end());
  for (int hue = 0; hue < material_hue_count; ++hue) {
    const auto count = std::count_if(material_palette.begin(), material_palette.end(),
                                     [hue](const MaterialSwatch& s) { return static_cast<int>(s.hue) == hue; });
    // The first sixteen hues have ten shades and four accents; the last three have the ten shades
    // alone.
    EXPECT_EQ(count, hue < 16 ? 14 : 10) << hue;
  }
}

TEST(MaterialPalette, ChannelsAreEighthBitValuesRoundedToThousandths) {
  for (const MaterialSwatch& swatch : material_palette) {
    for (float channel : {swatch.pair.fill.red, swatch.pair.fill.green, swatch.pair.fill.blue}) {
      const float thousandths = channel * 1000.0f;
      // A float times 1000 is rarely a whole number exactly, hence the tolerance. An unrounded
      // 235/255 would give about 921.57 and miss by far more than 0.001.
      EXPECT_NEAR(thousandths, std::round(thousandths), 1e-3f);
    }
    EXPECT_EQ(swatch.pair.fill.alpha, 1.0f);
    EXPECT_TRUE(swatch.pair.text == black || swatch.pair.text == white);
  }
  // 235 is stored as 0.922, 205 as 0.804 (red 50 is #FFEBEE, red 100 #FFCDD2).
  EXPECT_EQ(material_palette[0].pair.fill.green, 0.922f);
  // Indexes 0 and 1 are red 50 and red 100 because the table is sorted by key.
  EXPECT_EQ(material_palette[1].pair.fill.green, 0.804f);
}

TEST(MaterialPalette, TellingSwatches) {
  struct Case {
    MaterialHue hue;
    MaterialShade shade;
    std::string_view hex;
    bool white_text;
  };
  const Case cases[] = {
      {MaterialHue::Red, MaterialShade::S50, "ffebee", false},
      {MaterialHue::Red, MaterialShade::S500, "f44336", true},
      {MaterialHue::Red, MaterialShade::A700, "d50000", true},
      {MaterialHue::Red, MaterialShade::A100, "ff8a80", false},
      {MaterialHue::Green, MaterialShade::S500, "4caf50", true},
      {MaterialHue::Blue, MaterialShade::S100, "bbdefb", false},
      {MaterialHue::Yellow, MaterialShade::S100, "fff9c4", false},
      {MaterialHue::Cyan, MaterialShade::S500, "00bcd4", false},
      {MaterialHue::Grey, MaterialShade::S500, "9e9e9e", false},
      {MaterialHue::BlueGrey, MaterialShade::S900, "263238", true},
      {MaterialHue::DeepPurple, MaterialShade::A700, "6200ea", true},
      {MaterialHue::LightBlue, MaterialShade::A400, "00b0ff", false},
      {MaterialHue::DeepOrange, MaterialShade::A200, "ff6e40", false},
      {MaterialHue::Brown, MaterialShade::S300, "a1887f", true},
  };
  for (const Case& c : cases) {
    const ColorPair pair = material_color(c.hue, c.shade);
    // The hex code must survive the rounding to thousandths, which shifts a channel by at most
    // 0.13 of a byte step. The last channel of ffebee is 238, stored as 0.933; 0.933 * 255 is
    // 237.9, so color_to_hex has to round, as cutting off would give ed.
    EXPECT_EQ(color_to_hex(pair.fill), c.hex) << static_cast<int>(c.hue) << '/' << static_cast<int>(c.shade);
    EXPECT_EQ(pair.text, c.white_text ? white : black) << c.hex;
  }
  EXPECT_FLOAT_EQ(material_color(MaterialHue::Grey, MaterialShade::S500).fill.red, 0.62f);
}

TEST(MaterialPalette, WhiteTextShadesOfEachHue) {
  using S = MaterialShade;
  // Both ends are included, so range(9, 9) holds one shade.
  const auto range = [](int first, int last) {
    std::set<MaterialShade> shades;
    for (int shade = first; shade <= last; ++shade) {
      shades.insert(static_cast<MaterialShade>(shade));
    }
    return shades;
  };
  const auto with = [](std::set<MaterialShade> shades, std::initializer_list<MaterialShade> more) {
    shades.insert(more);
    return shades;
  };
  // Indexed by the numeric value of the hue, so the rows must stay in the order of the MaterialHue
  // enumerators. An empty set means that every swatch of that hue has black text.
  const std::set<MaterialShade> expected[material_hue_count] = {
      with(range(4, 9), {S::A200, S::A400, S::A700}), // red
      with(range(3, 9), {S::A200, S::A400, S::A700}), // pink
      with(range(3, 9), {S::A200, S::A400, S::A700}), // purple
      with(range(3, 9), {S::A200, S::A400, S::A700}), // deep purple
      with(range(3, 9), {S::A200, S::A400, S::A700}), // indigo
      with(range(5, 9), {S::A200, S::A400, S::A700}), // blue
      with(range(6, 9), {S::A700}),                   // light blue
      range(7, 9),                                    // cyan
      range(5, 9),                                    // teal
      range(5, 9),                                    // green (500 reads in white as published)
      range(7, 9),                                    // light green
      range(9, 9),                                    // lime
      {},                                             // yellow
      {},                                             // amber
      range(8, 9),                                    // orange
      with(range(5, 9), {S::A400, S::A700}),          // deep orange
      range(3, 9),                                    // brown
      range(6, 9),                                    // grey
      range(4, 9),                                    // blue grey
  };
  for (const MaterialSwatch& swatch : material_palette) {
    const bool white_text = expected[static_cast<int>(swatch.hue)].contains(swatch.shade);
    EXPECT_EQ(swatch.pair.text, white_text ? white : black)
        << static_cast<int>(swatch.hue) << '/' << static_cast<int>(swatch.shade);
  }
}

TEST(MaterialPalette, KeyWithoutSwatchGivesTheFirstPair) {
  const ColorPair first = material_palette.front().pair;
  // Brown and blue grey have no accents, 19 is one past the last hue, and -1 lies below the first
  // shade. The lookup answers each of them with the red 50 pair instead of failing.
  EXPECT_EQ(material_color(MaterialHue::Brown, MaterialShade::A100), first);
  EXPECT_EQ(material_color(MaterialHue::BlueGrey, MaterialShade::A700), first);
  EXPECT_EQ(material_color(static_cast<MaterialHue>(19), MaterialShade::S50), first);
  EXPECT_EQ(material_color(MaterialHue::Red, static_cast<MaterialShade>(-1)), first);
  EXPECT_EQ(color_to_hex(first.fill), "ffebee");
}

TEST(ColorPool, HandsOutEverySwatchOnceInPickOrder) {
  testing::LogCapture log;
  // A copy, because pick_color_pair removes what it returns from the vector it is given.
  std::vector<MaterialSwatch> pool(material_palette.begin(), material_palette.end());
  std::vector<std::string> picked;
  std::set<std::string> distinct;
  for (std::size_t i = 0; i < material_palette.size(); ++i) {
    const ColorPair pair = pick_color_pair(pool);
    picked.push_back(color_to_hex(pair.fill));
    // The key joins fill and text, so 254 distinct keys prove that no pair was handed out twice.
    distinct.insert(color_to_hex(pair.fill) + color_to_hex(pair.text));
  }
  EXPECT_TRUE(pool.empty());
  EXPECT_EQ(distinct.size(), 254u);
  EXPECT_TRUE(log.records().empty());

  // Green, blue, deep purple, red, indigo, lime, ... of shade 500 first.
  const std::vector<std::string> first_picks = {"4caf50", "2196f3", "673ab7", "f44336", "3f51b5", "cddc39"};
  EXPECT_EQ(std::vector<std::string>(picked.begin(), picked.begin() + 6), first_picks);
  // All nineteen 500 shades, then green 900; the accents last, A200 of pink the very last.
  EXPECT_EQ(picked[19], "1b5e20");
  EXPECT_EQ(picked.back(), "ff4081");

  // The 255th call finds the pool exhausted.
  const ColorPair fallback = pick_color_pair(pool);
  // An empty pool still yields a usable pair, black on white, along with one error record.
  EXPECT_EQ(fallback.fill, white);
  EXPECT_EQ(fallback.text, black);
  const auto records = log.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, LogLevel::error);
  EXPECT_EQ(records[0].text, "Color pool exhausted");
  EXPECT_EQ(records[0].function, "tvx::pick_color_pair");
}

TEST(ColorPool, PartialPoolKeepsTheOrderOfWhatRemains) {
  testing::LogCapture log;
  // A pool without any 500 shade and without green and blue 900.
  std::vector<MaterialSwatch> pool;
  for (const MaterialSwatch& swatch : material_palette) {
    const bool shade500 = swatch.shade == MaterialShade::S500;
    const bool skipped900 = swatch.shade == MaterialShade::S900 &&
                            (swatch.hue == MaterialHue::Green || swatch.hue == MaterialHue::Blue);
    // Leaves out the first 21 picks of a full pool, so the next in line is the third hue of the
    // pick order at shade 900.
    if (!shade500 && !skipped900) {
      pool.push_back(swatch);
    }
  }
  EXPECT_EQ(pick_color_pair(pool), material_color(MaterialHue::DeepPurple, MaterialShade::S900));
  EXPECT_EQ(pick_color_pair(pool), material_color(MaterialHue::Red, MaterialShade::S900));
  // Taking swatches out must not reorder the others; filling a gap with the last element would
  // break this.
  EXPECT_TRUE(std::is_sorted(pool.begin(), pool.end(), key_less));
  // 19 shades of 500 and two of 900 were never added, and two more were picked, which leaves 231.
  EXPECT_EQ(pool.size(), 254u - 19u - 2u - 2u);

  std::vector<MaterialSwatch> empty;
  EXPECT_EQ(pick_color_pair(empty), (ColorPair{white, black}));
  // A single error for the whole test: the two picks from the filled pool logged none.
  EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{"Color pool exhausted"});
}

} // namespace
} // namespace tvx
