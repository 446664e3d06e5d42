/*
 * Pins the five style names to 0 through 4 and checks that a name in the wrong case or an empty
 * one falls back to 0, like Solid.
 */
#include "tvx/render/style/line_style.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(LineStyleTest, NamesMapExactly) {
  EXPECT_EQ(line_style_from_name("Solid"), 0);
  EXPECT_EQ(line_style_from_name("Dotted"), 1);
  EXPECT_EQ(line_style_from_name("Long Dash"), 2);
  EXPECT_EQ(line_style_from_name("Short Dash"), 3);
  EXPECT_EQ(line_style_from_name("Dot Dash"), 4);
  EXPECT_EQ(line_style_from_name("dotted"), 0);
  EXPECT_EQ(line_style_from_name(""), 0);
}

} // namespace
} // namespace tvx
