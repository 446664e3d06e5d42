/*
 * Checks ease(), which turns a time into a value on a curve from a start to start plus change, in
 * its double and its 64-bit integer form. Calls pass type, time, start, change and duration in
 * that order, with a duration of 500. The double tests pin curves to computed points; the integer
 * tests pin halving, truncation and saturation.
 */
#include "tvx/render/animation/easing.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tvx {
namespace {

// The loop casts 0 to 27 to EasingType, so a type added to the enumeration is covered only once
// this count grows; 28 also serves below as an unknown type.
constexpr int easing_count = 28;

TEST(EasingTest, EveryCurveStartsAtTheStartAndEndsAtTheTarget) {
  for (int type = 0; type < easing_count; ++type) {
    const auto easing = static_cast<EasingType>(type);
    EXPECT_NEAR(ease(easing, 0, 10.0, 90.0, 500), 10.0, 1e-9) << "type " << type;
    EXPECT_NEAR(ease(easing, 500, 10.0, 90.0, 500), 100.0, 1e-9) << "type " << type;
  }
}

struct MidCase {
  EasingType type;
  double t;
  double expected;
};

TEST(EasingTest, CurvesAtChosenTimes) {
  const MidCase cases[] = {
      {EasingType::Linear, 125, 25},
      {EasingType::QuadIn, 250, 25},
      {EasingType::QuadOut, 250, 75},
      {EasingType::CubicIn, 250, 12.5},
      {EasingType::CubicOut, 250, 87.5},
      {EasingType::CubicInOut, 250, 50},
      {EasingType::CubicInOut, 125, 6.25},
      {EasingType::SineInOut, 250, 50},
      {EasingType::QuartIn, 250, 6.25},
      {EasingType::QuintIn, 250, 3.125},
      {EasingType::ExpoIn, 250, 100 * std::pow(2.0, -5)},
      {EasingType::BounceOut, 500, 100},
      {EasingType::BackIn, 250, 100 * 0.25 * (2.70158 * 0.5 - 1.70158)},
  };
  // At half the duration QuadIn gives 100 * 0.5 * 0.5 = 25, while BackIn gives about -8.77, below
  // the start.
  for (const MidCase& c : cases) {
    EXPECT_NEAR(ease(c.type, c.t, 0.0, 100.0, 500), c.expected, 1e-9) << static_cast<int>(c.type);
  }
}

TEST(EasingTest, ElasticOutWithoutChangeStaysAtTheStart) {
  for (const double t : {0.0, 50.0, 250.0, 499.0, 500.0}) {
    EXPECT_DOUBLE_EQ(ease(EasingType::ElasticOut, t, 7.0, 0.0, 500), 7.0);
  }
}

TEST(EasingTest, UnknownTypeGivesZero) {
  EXPECT_EQ(ease(static_cast<EasingType>(28), 100, 5.0, 10.0, 500), 0.0);
  EXPECT_EQ(ease(static_cast<EasingType>(-1), 100, std::int64_t{5}, std::int64_t{10}, 500), 0);
}

TEST(EasingTest, IntegerVariantHalvesInIntegersAndTruncates) {
  // h = 1: half change 3 / 2 = 1 in integers, not 1.5.
  EXPECT_EQ(ease(EasingType::QuadInOut, 250, std::int64_t{100}, std::int64_t{3}, 500), 101);
  // -7 * 100 / 500 is -1.4, which truncates towards zero to -1, not down to -2.
  EXPECT_EQ(ease(EasingType::Linear, 100, std::int64_t{0}, std::int64_t{-7}, 500), -1);
  // A double cannot hold 2^60 + 1 exactly, so the ends must not pass through one.
  const std::int64_t big = std::int64_t{1} << 60;
  EXPECT_EQ(ease(EasingType::ExpoOut, 500, big, std::int64_t{1}, 500), big + 1);
  EXPECT_EQ(ease(EasingType::ExpoIn, 0, big + 1, std::int64_t{5}, 500), big + 1);
}

TEST(EasingTest, IntegerResultsSaturateInsteadOfOverflowing) {
  const std::int64_t top = std::numeric_limits<std::int64_t>::max();
  EXPECT_EQ(ease(EasingType::BackOut, 250, top - 10, std::int64_t{1} << 62, 500), top);
  EXPECT_EQ(ease(EasingType::BackIn, 100, std::numeric_limits<std::int64_t>::min() + 10, std::int64_t{1} << 62, 500),
            std::numeric_limits<std::int64_t>::min());
}

} // namespace
} // namespace tvx
