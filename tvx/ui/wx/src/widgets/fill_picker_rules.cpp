/*
 * Holds the fill picker's arithmetic: brush to list item and back, opacity to slider and percent,
 * and contrast colours made from HSL lightness. Item 0 stands for a solid fill and item n for
 * hatch style n - 1; the labels, fill_item and item_fill share that shift and must change
 * together. The functions work on their arguments and keep no state but the label table, built on
 * first use.
 */
#include "tvx/ui/wx/widgets/fill_picker_rules.hpp"

#include "tvx/core/layout/hatch_styles.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/values/color_models.hpp"

#include <algorithm>
#include <cmath>

namespace tvx::ui::wx {
namespace {

// "Solid", then the hatch styles' names.
std::array<std::string_view, fill_item_count> make_fill_item_labels() {
  std::array<std::string_view, fill_item_count> labels{};
  labels[0] = "Solid";
  std::copy(hatch_style_names().begin(), hatch_style_names().end(), labels.begin() + 1);
  return labels;
}

Color with_lightness(const Color& colour, float lightness) {
  HslColor hsl = rgb_to_hsl(colour);
  hsl.lightness = lightness;
  return hsl_to_rgb(hsl);
}

} // namespace

const std::array<std::string_view, fill_item_count>& fill_item_labels() {
  static const std::array<std::string_view, fill_item_count> labels = make_fill_item_labels();
  return labels;
}

// Rounding leaves lightness 0 or 1, so the result is black or white: 0.3 gives 1 - 0 = 1, white,
// and 0.7 gives 1 - 1 = 0, black.
Color contrast_color(const Color& colour) {
  return with_lightness(colour, 1.0f - std::round(rgb_to_hsl(colour).lightness));
}

// Hue and saturation stay; a dark colour gets lightness 0.33 - 0 + 0.33 = 0.66, a light one 0.33 -
// 0.333 + 0.33 = about 0.327.
Color soft_contrast_color(const Color& colour) {
  return with_lightness(colour, 0.33f - std::round(rgb_to_hsl(colour).lightness) / 3.0f + 0.33f);
}

int fill_item(const Brush& fill) {
  const auto* hatch = std::get_if<HatchBrush>(&fill);
  if (hatch == nullptr) {
    std::get<SolidBrush>(fill); // a valueless fill is refused
    return 0;
  }
  if (hatch->style < 0 || hatch->style >= fill_item_count - 1) {
    TVX_LOG_WARN("Hatch style {} is not offered by the fill picker; showing a solid fill", hatch->style);
    return 0;
  }
  return hatch->style + 1;
}

Brush item_fill(int item, const Color& background, const Color& foreground) {
  if (item <= 0) {
    return SolidBrush{background};
  }
  return HatchBrush{item - 1, foreground, background};
}

int opacity_slider_value(float alpha) { return static_cast<int>(alpha * 255.0); }

// The slider has whole steps, so 0.5 shows as 127 and would come back as 0.498. While the slider
// still stands where the kept opacity puts it, the exact value is returned.
float slider_opacity(int sliderValue, float kept) {
  if (opacity_slider_value(kept) == sliderValue) {
    return kept;
  }
  return static_cast<float>(sliderValue / 255.0);
}

int opacity_percent(float alpha) { return static_cast<int>(std::round(alpha * 100.0)); }

} // namespace tvx::ui::wx
