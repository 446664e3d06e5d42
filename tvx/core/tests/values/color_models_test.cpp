/*
 * Checks the conversions from RGB to HSL and HSV and back, then the shade helpers, whose results
 * are partly read back through rgb_to_hsl. Hue is a fraction of a full turn, so green lies at 1/3,
 * blue at 2/3, and 1 is red again. The other components run from 0 to 1, and alpha passes through
 * the conversions unchanged.
 */
#include "tvx/core/values/color_models.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

// Leaves room for float rounding and for expected values written to seven digits, such as
// 0.6111111 for 11/18.
constexpr float tolerance = 1e-5f;

TEST(ColorModels, GreyHasNoHueOrSaturation) {
  const Color grey{0.5f, 0.5f, 0.5f, 0.75f};
  const HslColor hsl = rgb_to_hsl(grey);
  // Grey has no largest channel to take a hue from, so zero is a convention and is compared
  // exactly.
  EXPECT_EQ(hsl.hue, 0.0f);
  EXPECT_EQ(hsl.saturation, 0.0f);
  EXPECT_FLOAT_EQ(hsl.lightness, 0.5f);
  EXPECT_EQ(hsl.alpha, 0.75f);
  const HsvColor hsv = rgb_to_hsv(grey);
  EXPECT_EQ(hsv.hue, 0.0f);
  EXPECT_EQ(hsv.saturation, 0.0f);
  EXPECT_FLOAT_EQ(hsv.value, 0.5f);
  EXPECT_EQ(hsl_to_rgb(hsl), grey);
  EXPECT_EQ(hsv_to_rgb(hsv), grey);
}

TEST(ColorModels, PrimaryAndMixedColours) {
  struct Case {
    Color rgb;
    HslColor hsl;
    HsvColor hsv;
  };
  // In the last row the channels span 0.9 - 0.1 = 0.8, so the hue is (0.8 - 0.1) / 0.8 / 6 =
  // 0.1458333. The HSL saturation is 0.8 at lightness 0.5, while the HSV one is 0.8 / 0.9 =
  // 0.8888889.
  const Case cases[] = {
      {{1, 0, 0, 1}, {0.0f, 1.0f, 0.5f, 1}, {0.0f, 1.0f, 1.0f, 1}},
      {{0, 1, 0, 1}, {1.0f / 3, 1.0f, 0.5f, 1}, {1.0f / 3, 1.0f, 1.0f, 1}},
      {{0, 0, 1, 1}, {2.0f / 3, 1.0f, 0.5f, 1}, {2.0f / 3, 1.0f, 1.0f, 1}},
      {{1, 0, 1, 0.5f}, {5.0f / 6, 1.0f, 0.5f, 0.5f}, {5.0f / 6, 1.0f, 1.0f, 0.5f}},
      {{0.5f, 0.25f, 0.25f, 1}, {0.0f, 1.0f / 3, 0.375f, 1}, {0.0f, 0.5f, 0.5f, 1}},
      {{0.2f, 0.4f, 0.8f, 1}, {0.6111111f, 0.6f, 0.5f, 1}, {0.6111111f, 0.75f, 0.8f, 1}},
      {{0.9f, 0.8f, 0.1f, 1}, {0.1458333f, 0.8f, 0.5f, 1}, {0.1458333f, 0.8888889f, 0.9f, 1}},
  };
  for (const Case& c : cases) {
    const HslColor hsl = rgb_to_hsl(c.rgb);
    EXPECT_NEAR(hsl.hue, c.hsl.hue, tolerance);
    EXPECT_NEAR(hsl.saturation, c.hsl.saturation, tolerance);
    EXPECT_NEAR(hsl.lightness, c.hsl.lightness, tolerance);
    EXPECT_EQ(hsl.alpha, c.hsl.alpha);
    // This call and hsl_to_rgb below take four floats, the other two conversions a struct, so the
    // loop exercises both forms of call.
    const HsvColor hsv = rgb_to_hsv(c.rgb.red, c.rgb.green, c.rgb.blue, c.rgb.alpha);
    EXPECT_NEAR(hsv.hue, c.hsv.hue, tolerance);
    EXPECT_NEAR(hsv.saturation, c.hsv.saturation, tolerance);
    EXPECT_NEAR(hsv.value, c.hsv.value, tolerance);
    EXPECT_EQ(hsl_to_rgb(hsl.hue, hsl.saturation, hsl.lightness, hsl.alpha), c.rgb);
    EXPECT_EQ(hsv_to_rgb(hsv), c.rgb);
  }
}

// Splitting the wheel into six sectors puts hue 1 at index 6, past the last one, yet it has to
// give the same red as hue 0.
TEST(ColorModels, FullTurnHueIsRed) {
  EXPECT_EQ(hsv_to_rgb(HsvColor{1.0f, 1.0f, 1.0f, 1.0f}), (Color{1, 0, 0, 1}));
  EXPECT_EQ(hsl_to_rgb(HslColor{1.0f, 1.0f, 0.5f, 1.0f}), (Color{1, 0, 0, 1}));
}

TEST(ColorShades, LightenDarkenAndShade) {
  const Color grey{0.5f, 0.5f, 0.5f, 1.0f};
  // The sum 0.5 + 0.6 exceeds 1 and stops at white; darkening by the same amount below stops at
  // black.
  EXPECT_EQ(lighten(grey, 0.6f), (Color{1, 1, 1, 1}));
  EXPECT_EQ(lighten(grey, 0.1f), (Color{0.6f, 0.6f, 0.6f, 1}));
  EXPECT_EQ(darken(grey, 0.6f), (Color{0, 0, 0, 1}));
  // Half red remains, not black: the amount comes off the HSV value, 1 - 0.5, whereas red's HSL
  // lightness of 0.5 would have dropped to 0.
  EXPECT_EQ(darken(Color{1, 0, 0, 0.5f}, 0.5f), (Color{0.5f, 0, 0, 0.5f}));

  const Color white{1, 1, 1, 1};
  const Color black{0, 0, 0, 1};
  EXPECT_TRUE(is_bright(white));
  EXPECT_FALSE(is_bright(black));
  // Shading moves away from the nearer extreme: a bright colour gets darker, a dark one lighter.
  EXPECT_NEAR(rgb_to_hsl(shade_color(white, 0.1f)).lightness, 0.9f, tolerance);
  EXPECT_NEAR(rgb_to_hsl(shade_color(black, 0.1f)).lightness, 0.1f, tolerance);
  // Hue and saturation stay.
  const Color blue{0.2f, 0.4f, 0.8f, 1.0f};
  const HslColor shaded = rgb_to_hsl(lighten(blue, 0.1f));
  EXPECT_NEAR(shaded.hue, rgb_to_hsl(blue).hue, tolerance);
  EXPECT_NEAR(shaded.saturation, rgb_to_hsl(blue).saturation, tolerance);
  EXPECT_NEAR(shaded.lightness, 0.6f, tolerance);
}

TEST(ColorShades, ClampLightnessAndMixSaturation) {
  const Color dark{0.1f, 0.1f, 0.1f, 1};
  const Color light{0.9f, 0.9f, 0.9f, 1};
  // A grey's lightness equals its channels, so the bounds show up directly in the result.
  EXPECT_EQ(clamp_lightness(dark, 0.3f, 0.7f), (Color{0.3f, 0.3f, 0.3f, 1}));
  EXPECT_EQ(clamp_lightness(light, 0.3f, 0.7f), (Color{0.7f, 0.7f, 0.7f, 1}));
  EXPECT_EQ(clamp_lightness(Color{0.5f, 0.5f, 0.5f, 1}, 0.3f, 0.7f), (Color{0.5f, 0.5f, 0.5f, 1}));

  // Full red mixed with grey: half the saturation, red's hue and value.
  const Color mixed = mix_saturation(Color{1, 0, 0, 0.5f}, Color{0.5f, 0.5f, 0.5f, 1});
  // At value 1 and saturation 0.5, green and blue become 1 - 0.5 = 0.5. Alpha is that of the first
  // colour.
  EXPECT_EQ(mixed, (Color{1, 0.5f, 0.5f, 0.5f}));
}

} // namespace
} // namespace tvx
