/*
 * Converts colours between RGB and the HSL and HSV models, with hue as a fraction of a turn, and
 * adjusts colours through them. An adjustment converts to one model, changes a single component
 * there and converts back, passing alpha through. Greys are handled apart in both directions: they
 * get hue and saturation 0, and a saturation near 0 is turned back without looking at the hue.
 */
#include "tvx/core/values/color_models.hpp"

#include <algorithm>
#include <cmath>

namespace tvx {

namespace {

constexpr float epsilon = 1e-6f;

// The hue of a colour from its channels, their maximum and their spread d,
// as a fraction of a turn.
float hue_of(float red, float green, float blue, float max, float d) {
  // Divides by d, so callers return early for a spread below epsilon. For red 1, green 0.5, blue
  // 0, delta(blue) is 0.667 and delta(green) 0.583, which gives a hue of 0.083, or 30 degrees.
  const auto delta = [&](float channel) { return ((max - channel) / 6.0f + d / 2.0f) / d; };
  float hue = 0.0f;
  // Exact comparison works here because max is a copy of one of the channels.
  if (red == max) {
    hue = delta(blue) - delta(green);
  } else if (green == max) {
    hue = 1.0f / 3.0f + delta(red) - delta(blue);
  } else if (blue == max) {
    hue = 2.0f / 3.0f + delta(green) - delta(red);
  }
  // With red largest and blue above green the difference is negative: magenta gives -1/6, which
  // wraps to 5/6.
  if (hue < 0.0f) {
    hue += 1.0f;
  }
  if (hue > 1.0f) {
    hue -= 1.0f;
  }
  return hue;
}

// One channel along the hue circle: it climbs from m1 to m2 in the first sixth, stays at m2 up to
// one half, falls back by two thirds and then rests at m1. A single wrap is enough because callers
// shift a hue within 0 to 1 by at most a third.
float hue_to_channel(float m1, float m2, float h) {
  if (h < 0.0f) {
    h += 1.0f;
  }
  if (h > 1.0f) {
    h -= 1.0f;
  }
  if (6.0f * h < 1.0f) {
    return m1 + (m2 - m1) * 6.0f * h;
  }
  if (2.0f * h < 1.0f) {
    return m2;
  }
  if (3.0f * h < 2.0f) {
    return m1 + (m2 - m1) * (2.0f / 3.0f - h) * 6.0f;
  }
  return m1;
}

float clamp_unit(float value) { return std::clamp(value, 0.0f, 1.0f); }

} // namespace

HslColor rgb_to_hsl(float red, float green, float blue, float alpha) {
  const float max = std::max({red, green, blue});
  const float min = std::min({red, green, blue});
  HslColor hsl{0.0f, 0.0f, (max + min) / 2.0f, alpha};
  const float d = max - min;
  if (d < epsilon) {
    return hsl;
  }
  hsl.saturation = hsl.lightness < 0.5f ? d / (max + min) : d / (2.0f - max - min);
  hsl.hue = hue_of(red, green, blue, max, d);
  return hsl;
}

HslColor rgb_to_hsl(const Color& color) {
  return rgb_to_hsl(color.red, color.green, color.blue, color.alpha);
}

Color hsl_to_rgb(float hue, float saturation, float lightness, float alpha) {
  if (std::fabs(saturation) < epsilon) {
    return Color{lightness, lightness, lightness, alpha};
  }
  // m2 is the largest channel and m1 the smallest, with the lightness midway between. Saturation 1
  // and lightness 0.5 give 1 and 0.
  const float m2 = lightness < 0.5f ? lightness * (1.0f + saturation)
                                    : (lightness + saturation) - saturation * lightness;
  const float m1 = 2.0f * lightness - m2;
  return Color{hue_to_channel(m1, m2, hue + 1.0f / 3.0f), hue_to_channel(m1, m2, hue),
               hue_to_channel(m1, m2, hue - 1.0f / 3.0f), alpha};
}

Color hsl_to_rgb(const HslColor& color) {
  return hsl_to_rgb(color.hue, color.saturation, color.lightness, color.alpha);
}

HsvColor rgb_to_hsv(float red, float green, float blue, float alpha) {
  const float max = std::max({red, green, blue});
  const float min = std::min({red, green, blue});
  HsvColor hsv{0.0f, 0.0f, max, alpha};
  const float d = max - min;
  if (std::fabs(d) < epsilon) {
    return hsv;
  }
  hsv.saturation = d / max;
  hsv.hue = hue_of(red, green, blue, max, d);
  return hsv;
}

HsvColor rgb_to_hsv(const Color& color) {
  return rgb_to_hsv(color.red, color.green, color.blue, color.alpha);
}

Color hsv_to_rgb(float hue, float saturation, float value, float alpha) {
  if (std::fabs(saturation) < epsilon) {
    return Color{value, value, value, alpha};
  }
  float h6 = hue * 6.0f;
  // Hue 1 is the same red as hue 0. Without this it would miss sector 0 and take the last branch,
  // which gives magenta.
  if (std::fabs(h6 - 6.0f) < epsilon) {
    h6 = 0.0f;
  }
  const float i = std::floor(h6);
  const float f = h6 - i;
  const float v = value;
  const float p = v * (1.0f - saturation);
  const float q = v * (1.0f - saturation * f);
  const float t = v * (1.0f - saturation * (1.0f - f));
  // Sectors 0 to 5; any other value (a hue outside 0 to 1, or NaN) takes
  // the last branch.
  const int sector = std::isfinite(i) && i >= 0.0f && i < 6.0f ? static_cast<int>(i) : 6;
  switch (sector) {
  case 0:
    return Color{v, t, p, alpha};
  case 1:
    return Color{q, v, p, alpha};
  case 2:
    return Color{p, v, t, alpha};
  case 3:
    return Color{p, q, v, alpha};
  case 4:
    return Color{t, p, v, alpha};
  default:
    return Color{v, p, q, alpha};
  }
}

Color hsv_to_rgb(const HsvColor& color) {
  return hsv_to_rgb(color.hue, color.saturation, color.value, color.alpha);
}

Color lighten(const Color& color, float amount) {
  HslColor hsl = rgb_to_hsl(color);
  hsl.lightness = clamp_unit(hsl.lightness + amount);
  return hsl_to_rgb(hsl);
}

Color darken(const Color& color, float amount) {
  // Lowering the HSV value scales the three channels alike: (0.8, 0.4, 0.4) darkened by 0.4
  // becomes (0.4, 0.2, 0.2).
  HsvColor hsv = rgb_to_hsv(color);
  hsv.value = clamp_unit(hsv.value - amount);
  return hsv_to_rgb(hsv);
}

bool is_bright(const Color& color) {
  // The weights add up to 8 and the limit is half of that: pure green (5) is bright, pure red (2)
  // is not, nor is a middle grey at exactly 4.
  return 2.0f * color.red + 5.0f * color.green + color.blue > 4.0f;
}

Color shade_color(const Color& color, float amount) {
  HslColor hsl = rgb_to_hsl(color);
  hsl.lightness = clamp_unit(is_bright(color) ? hsl.lightness - amount : hsl.lightness + amount);
  return hsl_to_rgb(hsl);
}

Color clamp_lightness(const Color& color, float lower, float upper) {
  HslColor hsl = rgb_to_hsl(color);
  // The upper bound is tested first, so the result stays defined even when lower exceeds upper,
  // which std::clamp does not allow.
  hsl.lightness = hsl.lightness > upper ? upper : std::max(hsl.lightness, lower);
  return hsl_to_rgb(hsl);
}

Color mix_saturation(const Color& a, const Color& b) {
  // Hue, value and alpha come from a alone, so the order of the arguments matters.
  HsvColor hsv = rgb_to_hsv(a);
  hsv.saturation = (hsv.saturation + rgb_to_hsv(b).saturation) / 2.0f;
  return hsv_to_rgb(hsv);
}

} // namespace tvx
