/*
 * These tests pin down the colour values: reading them from text, writing them as text or hex
 * digits, comparing, blending and hashing them. The text tests work in both directions, with
 * channels as whole numbers from 0 to 255 in the text and as floats from 0 to 1 in the value. Many
 * checks compare whole colours with an equality that allows a small tolerance, which the value
 * tests fix at one hundred-thousandth. Writing and hex output treat out-of-range channels
 * differently: the first keeps them, the second clamps them.
 */
#include "tvx/core/values/color.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

namespace tvx {
namespace {

constexpr Color red{1.0f, 0.0f, 0.0f, 1.0f};

TEST(ColorFromText, ReadsTheRgbAndRgbaForms) {
  struct Case {
    std::string_view text;
    Color color;
  };
  // Leading zeros do not count against a channel, and white space, tabs and line breaks included,
  // may follow a comma in any amount. A channel is its number divided by 255, so 128 becomes about
  // 0.50196 and not 0.5.
  const Case cases[] = {
      {"rgb(255, 0, 0)", red},
      {"rgb(255,0,0)", red},
      {"rgb(255,\t\n 0,   0)", red},
      {"rgb(0000255, 000, 0)", red},
      {"rgb(0, 128, 255)", Color{0.0f, 128.0f / 255.0f, 1.0f, 1.0f}},
      {"rgba(0, 0, 255, 128)", Color{0.0f, 0.0f, 1.0f, 128.0f / 255.0f}},
      {"rgba(0, 0, 255, 1)", Color{0.0f, 0.0f, 1.0f, 1.0f / 255.0f}},
      {"rgba(1,2,3,255)", Color{1.0f / 255.0f, 2.0f / 255.0f, 3.0f / 255.0f, 1.0f}},
  };
  for (const Case& c : cases) {
    const std::optional<Color> color = color_from_str(c.text);
    // The assertion ends the test on an empty result, so the dereference on the next line is never
    // reached without a value.
    ASSERT_TRUE(color) << c.text;
    // One step of a channel is 1/255, about 0.0039, far above the tolerance of the comparison, so
    // a channel that is off by one still fails here.
    EXPECT_EQ(*color, c.color) << c.text;
  }
  // Alpha 1 of the rgba() form is one 255th, not opaque.
  EXPECT_NE(color_from_str("rgba(0, 0, 255, 1)")->alpha, 1.0f);
}

TEST(ColorFromText, RefusesEverythingElse) {
  // White space is accepted after a comma only: not after the opening bracket, before a comma,
  // before the closing bracket or round the whole text. The name must be lower case and must match
  // the number of channels, signs and fractions are refused, and 255 is the largest channel.
  for (std::string_view text : {
           "rgb( 255, 0, 0)", "RGB(255, 0, 0)", "rgb(255, 0, 0) ", " rgb(255, 0, 0)", "#ff0000",
           "rgb(256, 0, 0)", "rgb(99999999999, 0, 0)", "rgb(255 , 0, 0)", "rgb(255, 0, 0 )",
           "rgb(255, 0)", "rgb(255, 0, 0, 0)", "rgba(255, 0, 0)", "rgba(0, 0, 255, 0.5)",
           "rgb(-1, 0, 0)", "rgb(+1, 0, 0)", "rgb(,0,0)", "rgb(255, 0, 0", "rgb", "", "rgb()",
           "rgb(255, 0, 0)x", "rgba(0, 0, 0, 256)", "rgb(1,,2,3)",
       }) {
    EXPECT_EQ(color_from_str(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(ColorFromText, LongInputsAreScannedWithoutTrouble) {
  // 1 << 20 is 1,048,576 characters. A reader that recursed once for each character could run out
  // of stack on such inputs.
  const std::size_t megabyte = 1 << 20;
  // A megabyte of leading zeros still names one channel value.
  std::string zeros = "rgb(" + std::string(megabyte, '0') + "7, 0, 0)";
  ASSERT_TRUE(color_from_str(zeros));
  EXPECT_EQ(*color_from_str(zeros), (Color{7.0f / 255.0f, 0.0f, 0.0f, 1.0f}));
  // A megabyte of white space after a comma is allowed.
  std::string spaces = "rgb(1," + std::string(megabyte, ' ') + "2, 3)";
  EXPECT_TRUE(color_from_str(spaces));
  // A megabyte of digits is a number too large for a channel.
  std::string digits = "rgb(" + std::string(megabyte, '9') + ", 0, 0)";
  EXPECT_EQ(color_from_str(digits), std::nullopt);
  // A megabyte of text that is no colour.
  std::string junk = "rgb(1, 2, 3" + std::string(megabyte, ',');
  // The text begins like a valid colour and fails only after the third channel, where a comma
  // stands in place of the closing bracket.
  EXPECT_EQ(color_from_str(junk), std::nullopt);
}

TEST(ColorText, WritesRgbWhenOpaqueElseRgba) {
  struct Case {
    Color color;
    std::string_view text;
  };
  // Channels are scaled by 255 and rounded half away from zero without clamping: 1.2 gives 306,
  // -0.1 gives -25.5 and so -26, 0.5 gives 127.5 and so 128. The short form needs an alpha of 1
  // before rounding: 0.99999 still takes the rgba() form although it is written as 255. NaN is
  // written as 0.
  const Case cases[] = {
      {red, "rgb(255, 0, 0)"},
      {Color{0.0f, 0.0f, 1.0f, 128.0f / 255.0f}, "rgba(0, 0, 255, 128)"},
      {Color{0.0f, 0.0f, 0.0f, 0.99999f}, "rgba(0, 0, 0, 255)"},
      {Color{1.2f, 0.0f, 0.0f, 1.0f}, "rgb(306, 0, 0)"},
      {Color{-0.1f, 0.5f, 0.5f / 255.0f, 1.0f}, "rgb(-26, 128, 1)"},
      {Color{0.0f, 0.0f, 0.0f, std::nanf("")}, "rgba(0, 0, 0, 0)"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(color_to_str(c.color), c.text);
  }
}

TEST(ColorText, EveryChannelValueReadsBack) {
  for (int value = 0; value <= 255; ++value) {
    // Red and green run in opposite directions and can't be equal, since their sum 255 is odd, so
    // swapping the two would show. Only the last value, 255, has alpha 1 and goes through the
    // rgb() form; the other 255 go through rgba().
    const Color color{value / 255.0f, (255 - value) / 255.0f, value / 255.0f, value / 255.0f};
    const std::optional<Color> back = color_from_str(color_to_str(color));
    ASSERT_TRUE(back) << value;
    EXPECT_EQ(*back, color) << value;
  }
}

TEST(ColorHex, SixOrEightClampedLowerCaseDigits) {
  EXPECT_EQ(color_to_hex(red), "ff0000");
  // Here opacity is expected to follow the rounded byte: 0.99999 * 255 is 254.997, which becomes
  // 255, so the alpha digits are dropped. color_to_str keeps the alpha of the same colour.
  EXPECT_EQ(color_to_hex(Color{0.0f, 0.0f, 0.0f, 0.99999f}), "000000");
  // 1.2 is clamped to ff and -0.5 to 00, and 171 is 10 * 16 + 11, hence ab.
  EXPECT_EQ(color_to_hex(Color{1.2f, -0.5f, 171.0f / 255.0f, 1.0f}), "ff00ab");
  EXPECT_EQ(color_to_hex(Color{0.0f, 0.0f, 1.0f, 128.0f / 255.0f}), "0000ff80");
  EXPECT_EQ(color_to_hex(Color{std::nanf(""), 0.0f, 0.0f, 1.0f}), "000000");
}

TEST(ColorChannel, ClampsScalesAndRoundsHalfAway) {
  EXPECT_EQ(color_channel_to_byte(0.0f), 0);
  EXPECT_EQ(color_channel_to_byte(1.0f), 255);
  EXPECT_EQ(color_channel_to_byte(2.0f), 255);
  EXPECT_EQ(color_channel_to_byte(-1.0f), 0);
  // 0.5 * 255 is 127.5, a tie that goes up to 128.
  EXPECT_EQ(color_channel_to_byte(0.5f), 128);
  EXPECT_EQ(color_channel_to_byte(std::nanf("")), 0);
}

TEST(ColorValue, EqualWithinOneHundredThousandth) {
  EXPECT_EQ(red, (Color{1.0f, 0.0f, 0.0f}));
  // Both differences are 0.000005, half the tolerance; the next line differs by 0.00002, twice the
  // tolerance.
  EXPECT_EQ(red, (Color{0.999995f, 0.000005f, 0.0f, 1.0f}));
  EXPECT_NE(red, (Color{0.99998f, 0.0f, 0.0f, 1.0f}));
  EXPECT_NE(red, with_alpha(red, 0.5f));
  const Color nan{std::nanf(""), 0.0f, 0.0f, 1.0f};
  // A NaN channel makes a colour unequal even to itself, so such a colour can't be checked with
  // EXPECT_EQ.
  EXPECT_NE(nan, nan);
}

TEST(ColorValue, InterpolationAndAlpha) {
  EXPECT_EQ(lerp(0.0f, 1.0f, 0.25), 0.25f);
  EXPECT_EQ(lerp(2.0f, 4.0f, 1.0), 4.0f);
  // Alpha is blended like the other channels: halfway from 1 to 0 is 0.5.
  EXPECT_EQ(lerp(red, Color{0.0f, 1.0f, 0.0f, 0.0f}, 0.5), (Color{0.5f, 0.5f, 0.0f, 0.5f}));
  EXPECT_EQ(with_alpha(red, 0.25f).alpha, 0.25f);
  EXPECT_EQ(with_alpha(red, 0.25f).red, 1.0f);
}

TEST(ColorHash, CombinesTheComponentsInOrder) {
  EXPECT_EQ(hash_color(red), hash_color(Color{1.0f, 0.0f, 0.0f, 1.0f}));
  // -0.0f and 0.0f compare equal but differ in their sign bit, so a hash of the raw bytes has to
  // bring both to one form first.
  EXPECT_EQ(hash_color(Color{-0.0f, 0.0f, -0.0f, 1.0f}), hash_color(Color{0.0f, 0.0f, 0.0f, 1.0f}));
  // The two colours hold the same four numbers with red and green swapped, so the hash must depend
  // on position.
  EXPECT_NE(hash_color(red), hash_color(Color{0.0f, 1.0f, 0.0f, 1.0f}));
  // Equal colours may hash differently.
  const Color near{1.0f - 1e-6f, 0.0f, 0.0f, 1.0f};
  EXPECT_EQ(near, red);
  // The colours differ by 0.000001, within the tolerance of ==, but their float bytes differ and
  // the hash works on those bytes.
  EXPECT_NE(hash_color(near), hash_color(red));

  // The combination written out for one colour.
  const auto fnv = [](float value) {
    unsigned char bytes[4];
    std::memcpy(bytes, &value, 4);
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char b : bytes) {
      h = (h ^ b) * 0x100000001b3ULL;
    }
    return h;
  };
  std::uint64_t seed = 0;
  for (float component : {0.25f, 0.5f, 0.75f, 1.0f}) {
    // The right side reads the seed as it was before this step. For the first component it is 0,
    // so both shifts vanish and the seed becomes the component's hash plus the constant; later
    // steps mix in what came before, which makes the order red, green, blue, alpha matter.
    seed ^= fnv(component) + 0x9e3779b9ULL + (seed << 6) + (seed >> 2);
  }
  EXPECT_EQ(hash_color(Color{0.25f, 0.5f, 0.75f, 1.0f}), seed);
}

} // namespace
} // namespace tvx
