/*
 * Checks that the unit values, counted up from 0, give their capitalised plurals in order, and
 * that 7 and 255, past the last unit, give empty text.
 */
#include "tvx/core/time/base_unit_label.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(BaseUnitLabel, CapitalisedPluralOfEveryUnit) {
  const char* expected[] = {"Seconds", "Minutes", "Hours", "Days", "Weeks", "Months", "Years"};
  for (int unit = 0; unit < base_unit_count; ++unit) {
    EXPECT_EQ(base_unit_label(static_cast<BaseUnit>(unit)), expected[unit]);
  }
  EXPECT_EQ(base_unit_label(static_cast<BaseUnit>(7)), "");
  EXPECT_EQ(base_unit_label(static_cast<BaseUnit>(255)), "");
}

} // namespace
} // namespace tvx
