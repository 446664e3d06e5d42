#pragma once

#include "tvx/core/values/color.hpp"

namespace tvx {

// Hue as a fraction of a full turn (0 to 1), saturation and lightness 0 to 1;
// alpha is carried through unchanged.
struct HslColor {
  float hue = 0.0f;
  float saturation = 0.0f;
  float lightness = 0.0f;
  float alpha = 1.0f;
};

// Hue as a fraction of a full turn, saturation and value 0 to 1.
struct HsvColor {
  float hue = 0.0f;
  float saturation = 0.0f;
  float value = 0.0f;
  float alpha = 1.0f;
};

HslColor rgb_to_hsl(const Color& color);
HslColor rgb_to_hsl(float red, float green, float blue, float alpha);
Color hsl_to_rgb(const HslColor& color);
Color hsl_to_rgb(float hue, float saturation, float lightness, float alpha);

HsvColor rgb_to_hsv(const Color& color);
HsvColor rgb_to_hsv(float red, float green, float blue, float alpha);
Color hsv_to_rgb(const HsvColor& color);
Color hsv_to_rgb(float hue, float saturation, float value, float alpha);

// HSL lightness raised by the amount, clamped to 0 to 1.
Color lighten(const Color& color, float amount);
// HSV value lowered by the amount, clamped to 0 to 1.
Color darken(const Color& color, float amount);
// Bright colours darkened, dark ones lightened: the HSL lightness moved by
// the amount away from the colour's side, clamped to 0 to 1.
Color shade_color(const Color& color, float amount);

// Whether 2 * red + 5 * green + blue exceeds 4.
bool is_bright(const Color& color);

// The HSL lightness kept within [lower, upper]: above the upper bound it
// becomes the upper bound, else it is at least the lower bound.
Color clamp_lightness(const Color& color, float lower, float upper);

// The first colour's HSV hue, value and alpha with the mean of both colours'
// HSV saturations.
Color mix_saturation(const Color& a, const Color& b);

} // namespace tvx
