#include "tvx/ui/wx/widgets/fill_picker_rules.hpp"

#include "tvx/core/utilities/log.hpp"
#include "tvx/core/values/color_models.hpp"

#include <cmath>

namespace tvx::ui::wx {
namespace {

constexpr std::array<std::string_view, fill_item_count> fill_picker_labels{
    "Solid",
    "Horizontal",
    "Vertical",
    "Forward Diagonal",
    "Backward Diagonal",
    "Cross",
    "Diagonal Cross",
    "5 Percent",
    "10 Percent",
    "20 Percent",
    "25 Percent",
    "30 Percent",
    "40 Percent",
    "50 Percent",
    "60 Percent",
    "70 Percent",
    "75 Percent",
    "80 Percent",
    "90 Percent",
    "Light Downward Diagonal",
    "Light Upward Diagonal",
    "Dark Downward Diagonal",
    "Dark Upward Diagonal",
    "Wide Downward Diagonal",
    "Wide Upward Diagonal",
    "Light Vertical",
    "Light Horizontal",
    "Narrow Vertical",
    "Narrow Horizontal",
    "Dark Vertical",
    "Dark Horizontal",
    "Dashed Downward Diagonal",
    "Dashed Upward Diagonal",
    "Dashed Horizontal",
    "Dashed Vertical",
    "Small Confetti",
    "Large Confetti",
    "Zig Zag",
    "Wave",
    "Diagonal Brick",
    "Horizontal Brick",
    "Weave",
    "Plaid",
    "Divot",
    "Dotted Grid",
    "Dotted Diamond",
    "Shingle",
    "Trellis",
    "Sphere",
    "Small Grid",
    "Small Checker Board",
    "Large Checker Board",
    "Outlined Diamond",
    "Solid Diamond",
};

Color with_lightness(const Color& colour, float lightness) {
  HslColor hsl = rgb_to_hsl(colour);
  hsl.lightness = lightness;
  return hsl_to_rgb(hsl);
}

} // namespace

const std::array<std::string_view, fill_item_count>& fill_item_labels() { return fill_picker_labels; }

Color contrast_color(const Color& colour) {
  return with_lightness(colour, 1.0f - std::round(rgb_to_hsl(colour).lightness));
}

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

int opacity_percent(float alpha) { return static_cast<int>(std::round(alpha * 100.0)); }

} // namespace tvx::ui::wx
