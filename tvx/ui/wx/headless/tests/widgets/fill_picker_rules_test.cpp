/*
 * Checks the rules of a fill picker: the mapping between list items and brushes in both
 * directions, the contrast colours, and the opacity steps and percentages.
 */
#include "tvx/testing/log_capture.hpp"
#include "tvx/ui/wx/widgets/fill_picker_rules.hpp"

#include "tvx/core/values/color_models.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

TEST(FillPickerRules, ItemsAndLabels) {
  const auto& labels = fill_item_labels();
  EXPECT_EQ(labels.front(), "Solid");
  EXPECT_EQ(labels[1], "Horizontal");
  EXPECT_EQ(labels[7], "5 Percent");
  EXPECT_EQ(labels[38], "Wave");
  EXPECT_EQ(labels.back(), "Solid Diamond");
  const Color background{0.2f, 0.4f, 0.6f, 1.0f};
  const Color foreground{0.9f, 0.1f, 0.0f, 0.5f};
  EXPECT_EQ(item_fill(0, background, foreground), Brush(SolidBrush{background}));
  // Item 0 is the solid fill, so hatch styles are shifted by one: item 7, "5 Percent", is style 6.
  // The brush takes the foreground first, while item_fill takes the background first.
  for (int item = 1; item < fill_item_count; ++item) {
    SCOPED_TRACE(item);
    const Brush fill = item_fill(item, background, foreground);
    EXPECT_EQ(fill, Brush(HatchBrush{item - 1, foreground, background}));
    EXPECT_EQ(fill_item(fill), item);
  }
  EXPECT_EQ(fill_item(SolidBrush{background}), 0);
}

TEST(FillPickerRules, HatchStylesOutsideTheListSelectTheSolidItem) {
  for (const int style : {-1, 53, 1000}) {
    // A new capture for each style keeps the count at one warning per call. For -1 the shift alone
    // would already give item 0, so only the warning shows that the style was rejected.
    tvx::testing::LogCapture log;
    EXPECT_EQ(fill_item(HatchBrush{style, {}, {}}), 0);
    EXPECT_EQ(log.texts(LogLevel::warning).size(), 1u);
  }
}

struct ContrastCase {
  Color colour;
  float contrastLightness;
  float softLightness;
};

TEST(FillPickerRules, ContrastColours) {
  // The second colour has an HSL lightness of (0.9 + 0.5) / 2 = 0.7 and gets the dark contrast;
  // the fourth has 0.25 and gets the light one. Alpha is carried over unchanged.
  const ContrastCase cases[] = {
      {{1, 1, 1, 1}, 0.0f, 0.66f - 1.0f / 3.0f},
      {{0.9f, 0.9f, 0.5f, 0.5f}, 0.0f, 0.66f - 1.0f / 3.0f},
      {{0, 0, 0, 1}, 1.0f, 0.66f},
      {{0.1f, 0.2f, 0.4f, 0.25f}, 1.0f, 0.66f},
  };
  for (const ContrastCase& c : cases) {
    const Color contrast = contrast_color(c.colour);
    const Color soft = soft_contrast_color(c.colour);
    EXPECT_NEAR(rgb_to_hsl(contrast).lightness, c.contrastLightness, 1e-4);
    EXPECT_NEAR(rgb_to_hsl(soft).lightness, c.softLightness, 1e-4);
    EXPECT_FLOAT_EQ(contrast.alpha, c.colour.alpha);
    EXPECT_FLOAT_EQ(soft.alpha, c.colour.alpha);
  }
}

TEST(FillPickerRules, SliderSteps) {
  // The slider value is cut, from 127.5 to 127, but the percentage is rounded. So 127 / 255, about
  // 49.8 percent, still reads as 50 after a trip through the slider.
  EXPECT_EQ(opacity_slider_value(0.5f), 127);
  EXPECT_EQ(opacity_slider_value(1.0f), 255);
  EXPECT_EQ(opacity_slider_value(0.0f), 0);
  EXPECT_EQ(opacity_percent(0.5f), 50);
  EXPECT_EQ(opacity_percent(127 / 255.0f), 50);
  EXPECT_EQ(opacity_percent(0.125f), 13) << "half away from zero";
}

} // namespace
} // namespace tvx::ui::wx
