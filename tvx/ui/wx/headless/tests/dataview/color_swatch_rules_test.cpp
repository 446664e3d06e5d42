/*
 * Pins the rules behind a colour cell: parsing its text, deciding on an edge, converting a colour
 * to bytes and deciding whether a click opens the dialog. The tests call free functions on literal
 * values and share no state.
 */
#include "tvx/ui/wx/dataview/color_swatch_rules.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

TEST(ColorSwatchRules, ReadsEmptyAndColourTextsAndRefusesOthers) {
  struct Case {
    const char* text;
    bool accepted;
    std::optional<Color> color;
  };
  const Case cases[] = {
      {"", true, std::nullopt},
      {"rgb(255, 0, 0)", true, Color{1, 0, 0, 1}},
      {"rgba(0, 0, 255, 0)", true, Color{0, 0, 1, 0}},
      {"red", false, std::nullopt},
      {"rgb(300, 0, 0)", false, std::nullopt},
  };
  for (const Case& c : cases) {
    const SwatchValue value = swatch_value_from_text(c.text);
    // Both fields are needed: "" and "red" each give no colour, but only "" is accepted.
    EXPECT_EQ(value.accepted, c.accepted) << c.text;
    EXPECT_EQ(value.color, c.color) << c.text;
  }
}

TEST(ColorSwatchRules, OnlyNearWhiteColoursGetAnEdge) {
  EXPECT_TRUE(swatch_needs_edge(colors::white));
  // The cut-off lies between 0.96 and 0.97.
  EXPECT_TRUE(swatch_needs_edge(Color{0.97f, 0.97f, 0.97f, 1}));
  EXPECT_FALSE(swatch_needs_edge(Color{0.96f, 0.96f, 0.96f, 1}));
  EXPECT_FALSE(swatch_needs_edge(colors::black));
}

TEST(ColorSwatchRules, BytesRoundToTheNearestWholeNumber) {
  const auto bytes = swatch_rgba_bytes(Color{0.5f, 0.0f, 1.0f, 0.2f});
  // 0.5 * 255 is 127.5, which rounds up to 128; 0.2 * 255 gives 51.
  EXPECT_EQ(bytes[0], 128);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[2], 255);
  EXPECT_EQ(bytes[3], 51);
}

TEST(ColorSwatchRules, TheClickAreaIsFiftyByTwentyAndTheKeyboardAlwaysOpens) {
  EXPECT_TRUE(swatch_click_opens_dialog(std::array<int, 2>{0, 0}));
  EXPECT_TRUE(swatch_click_opens_dialog(std::array<int, 2>{49, 19}));
  // Bounds are half-open: x runs from 0 to 49 and y from 0 to 19.
  EXPECT_FALSE(swatch_click_opens_dialog(std::array<int, 2>{50, 5}));
  EXPECT_FALSE(swatch_click_opens_dialog(std::array<int, 2>{60, 5}));
  EXPECT_FALSE(swatch_click_opens_dialog(std::array<int, 2>{5, 20}));
  EXPECT_FALSE(swatch_click_opens_dialog(std::array<int, 2>{-1, 5}));
  // No position stands for opening by keyboard.
  EXPECT_TRUE(swatch_click_opens_dialog(std::nullopt));
}

} // namespace
} // namespace tvx::ui::wx
