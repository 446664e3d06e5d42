/*
 * Checks how settings for critical activities become row words, two check boxes and a spin value,
 * and how boxes and spin turn back into the stored setting.
 */
#include "tvx/ui/wx/dialogs/format_critical_rules.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

TEST(FormatCriticalRules, RowWords) {
  // The spaces at the ends belong to the labels, so trimming them fails here.
  EXPECT_EQ(format_critical_unit_label(BaseUnit::Days), "days ");
  EXPECT_EQ(format_critical_unit_label(BaseUnit::Hours), "hours ");
  EXPECT_EQ(format_critical_float_label(true), " Path Float ");
  EXPECT_EQ(format_critical_float_label(false), " Total Float ");
}

TEST(FormatCriticalRules, OutlinesBothWays) {
  using O = Timescaling::CriticalBarOutlines;
  struct Case {
    O stored;
    bool useOutline;
    bool onlyIfOverridden;
  };
  // Two boxes stand for three stored values, and each value must survive the way there and back.
  const Case cases[] = {{O::No, false, false}, {O::Yes, true, false}, {O::YesIfBarColorOverridden, true, true}};
  for (const Case& c : cases) {
    const FormatCriticalOutlineChecks checks = format_critical_outline_checks(c.stored);
    EXPECT_EQ(checks.useOutline, c.useOutline);
    EXPECT_EQ(checks.onlyIfOverridden, c.onlyIfOverridden);
    EXPECT_EQ(format_critical_outlines(checks), c.stored);
  }
  // Without the outline the second box does not count.
  EXPECT_EQ(format_critical_outlines({false, true}), O::No);
}

TEST(FormatCriticalRules, AThresholdTheSpinCannotShowIsKeptUntilChanged) {
  struct Case {
    std::int32_t stored;
    int spin;
    std::int32_t expected;
  };
  // The spin covers -10000 to 10000. For a stored 20000 it shows 10000, which counts as untouched
  // and keeps 20000, while 9999 is a change and is written.
  const Case cases[] = {{5, 5, 5}, {5, 7, 7}, {20000, 10000, 20000}, {20000, 9999, 9999}, {-20000, -10000, -20000}};
  for (const Case& c : cases) {
    EXPECT_EQ(format_critical_threshold_to_store(c.stored, c.spin), c.expected) << c.stored << " " << c.spin;
  }
  EXPECT_EQ(format_critical_shown_threshold(20000), 10000);
}

} // namespace
} // namespace tvx::ui::wx
