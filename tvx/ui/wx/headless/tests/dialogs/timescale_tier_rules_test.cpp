/*
 * Checks the texts that stand for timescale tiers, in both directions. Offered scales must survive
 * the way to a label and back, while other scales and texts fall back to an offered form.
 */
#include "tvx/ui/wx/dialogs/timescale_tier_rules.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

TEST(TimescaleTierRulesTest, EveryOfferedLabelParsesBackToItsScale) {
  // The count also guards the loop, which would pass without checking anything if the list were
  // empty.
  ASSERT_EQ(offered_tier_scales().size(), 12u);
  for (const TierScale& scale : offered_tier_scales()) {
    EXPECT_EQ(parse_tier_scale(tier_scale_label(scale)), scale) << tier_scale_label(scale);
  }
  struct Case {
    const char* text;
    TierScale scale;
  };
  const Case cases[] = {
      {"Years", GregorianScale{BaseUnit::Years}},
      {"Days", GregorianScale{BaseUnit::Days}},
      {"Ordinal Months from Project Start", OrdinalScale{BaseUnit::Months, 0, 0}},
      {"Ordinal Weeks until Project Finish", OrdinalScale{BaseUnit::Weeks, 1, 1}},
      // Compared exactly; anything else is days.
      {"years", GregorianScale{BaseUnit::Days}},
      {"Hours", GregorianScale{BaseUnit::Days}},
      {"", GregorianScale{BaseUnit::Days}},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(parse_tier_scale(test.text), test.scale) << test.text;
  }
}

// Units finer than days read as days, plain or ordinal. For an ordinal scale a 1 in the second
// place is enough for the "until Project Finish" wording, even with 0 in the third.
TEST(TimescaleTierRulesTest, ScalesNotOfferedReadAsTheirNearestOfferedForm) {
  EXPECT_EQ(tier_scale_label(GregorianScale{BaseUnit::Hours}), "Days");
  EXPECT_EQ(tier_scale_label(OrdinalScale{BaseUnit::Minutes, 0, 0}), "Ordinal Days from Project Start");
  EXPECT_EQ(tier_scale_label(OrdinalScale{BaseUnit::Years, 1, 0}), "Ordinal Years until Project Finish");
}

} // namespace
} // namespace tvx::ui::wx
