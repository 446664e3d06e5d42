#pragma once

// The window-free rules of the fill picker: its 54 items (solid, then the
// 53 hatch styles), the colours a solid fill offers as its foreground, and
// the opacity sliders' steps.

#include "tvx/core/layout/brush.hpp"
#include "tvx/core/layout/hatch_styles.hpp"

#include <array>
#include <string_view>

namespace tvx::ui::wx {

inline constexpr int fill_item_count = hatch_style_count + 1;

// The combo's item labels, in item order.
const std::array<std::string_view, fill_item_count>& fill_item_labels();

// Lightness 1 - round(lightness): black for light colours, white for dark ones.
Color contrast_color(const Color& colour);
// Lightness 0.33 - round(lightness) / 3 + 0.33.
Color soft_contrast_color(const Color& colour);

// The combo item of a fill: 0 solid, style + 1 hatched. A style outside
// 0..52 selects item 0 and is logged as a warning.
int fill_item(const Brush& fill);
// Item 0 is the solid background colour, item n the hatch style n - 1.
Brush item_fill(int item, const Color& background, const Color& foreground);

// alpha × 255, truncated.
int opacity_slider_value(float alpha);
// The alpha a slider stands for: the alpha last put into the picker while the
// slider still shows its step (the slider cannot hold 0.15 exactly), else the
// slider's own value / 255.
float slider_opacity(int sliderValue, float kept);
// Rounded percent of an alpha, for the sliders' tool tips.
int opacity_percent(float alpha);

} // namespace tvx::ui::wx
