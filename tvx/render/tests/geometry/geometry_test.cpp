/*
 * Pins down the geometry helpers with small worked numbers: edge tests, derived and anchored
 * rectangles, fitting, the mapping between pane content and window, hashing, and union, inflation
 * and alignment. Most checks compare whole points or rectangles, so position and size are verified
 * together. The y axis points down, so a bottom edge has the larger y.
 */
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/geometry/rect_operations.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

namespace tvx::render {
namespace {

TEST(GeometryTest, ContainsIncludesAllEdges) {
  const rect_di r{10, 20, 30, 40};
  EXPECT_TRUE(contains({40, 60}, r));
  EXPECT_TRUE(contains({10, 20}, r));
  EXPECT_FALSE(contains({40.01, 60}, r));
  EXPECT_FALSE(contains({40, 60.01}, r));
  EXPECT_FALSE(contains({9.99, 30}, r));
}

TEST(GeometryTest, IntersectsAndEncloses) {
  EXPECT_TRUE(intersects({0, 0, 10, 10}, {10, 0, 5, 5}));
  // Rectangles that merely share an edge, as at x 10 above, count as intersecting; a gap of half a
  // pixel does not.
  EXPECT_FALSE(intersects({0, 0, 10, 10}, {10.5, 0, 5, 5}));
  EXPECT_TRUE(encloses({0, 0, 10, 10}, {0, 0, 10, 10}));
  // The second rectangle starts inside, but its right edge is at 1 + 10 = 11, beyond 10.
  EXPECT_FALSE(encloses({0, 0, 10, 10}, {1, 1, 10, 1}));
}

TEST(GeometryTest, PointArithmeticAndNegationFlipsZeroSign) {
  EXPECT_EQ((point_di{1, 2} + point_di{3, 4}), (point_di{4, 6}));
  EXPECT_EQ((point_di{1, 2} - point_di{3, 5}), (point_di{-2, -3}));
  const point_di negated = -point_di{0.0, 1.0};
  // Equality cannot tell -0.0 from 0.0, so the sign bit is checked. Computing 0 - x instead of a
  // true negation would give +0.0 and fail here.
  EXPECT_TRUE(std::signbit(negated.x));
  EXPECT_EQ((rect_di{1, 2, 3, 4} + point_di{10, 20}), (rect_di{11, 22, 3, 4}));
}

TEST(GeometryTest, DerivedRectangles) {
  const rect_di r{10, 20, 100, 40};
  EXPECT_EQ(top_center(r), (point_di{60, 20}));
  EXPECT_EQ(bottom_center(r), (point_di{60, 60}));
  EXPECT_EQ(left_center(r), (point_di{10, 40}));
  EXPECT_EQ(right_center(r), (point_di{110, 40}));
  // The right edge stays at 110 while the left one moves in by 10; widened does the reverse and
  // keeps the left edge.
  EXPECT_EQ(cut_left(r, 10), (rect_di{20, 20, 90, 40}));
  EXPECT_EQ(widened(r, 5), (rect_di{10, 20, 105, 40}));
  EXPECT_EQ(right_part(r, 30), (rect_di{80, 20, 30, 40}));
  EXPECT_EQ(with_height(r, 7), (rect_di{10, 20, 100, 7}));
  // The spare height is split evenly: 20 + (40 - 10) / 2 = 35.
  EXPECT_EQ(with_height_centered(r, 10), (rect_di{10, 35, 100, 10}));
  EXPECT_EQ(centered_rect(r, 20, 10), (rect_di{50, 35, 20, 10}));
  EXPECT_EQ(r.topRight(), (point_di{110, 20}));
  EXPECT_EQ(r.bottomLeft(), (point_di{10, 60}));
  EXPECT_EQ(r.bottomRight(), (point_di{110, 60}));
}

struct AnchorCase {
  std::int32_t anchor;
  rect_di expected;
};

// Anchors 0 to 7 run clockwise from the top left corner and 8 is the centre. Anchor 4, the bottom
// right, therefore puts the origin at 100 - 20, 50 - 10. Values outside that range, here 9 and -1,
// behave like 0.
TEST(GeometryTest, AnchoredRectPlacesEachReferencePointOnThePoint) {
  const point_di p{100, 50};
  const size_di s{20, 10};
  const AnchorCase cases[] = {
      {0, {100, 50, 20, 10}}, {1, {90, 50, 20, 10}}, {2, {80, 50, 20, 10}}, {3, {80, 45, 20, 10}},
      {4, {80, 40, 20, 10}},  {5, {90, 40, 20, 10}}, {6, {100, 40, 20, 10}}, {7, {100, 45, 20, 10}},
      {8, {90, 45, 20, 10}},  {9, {100, 50, 20, 10}}, {-1, {100, 50, 20, 10}},
  };
  for (const AnchorCase& c : cases) {
    EXPECT_EQ(anchored_rect(static_cast<Anchor>(c.anchor), p, s), c.expected) << "anchor " << c.anchor;
  }
}

TEST(GeometryTest, FitWithinRectKeepsTheAspectRatioCentred) {
  // The smaller of the two ratios wins: min(200 / 50, 100 / 50) = 2 gives 100 by 100, and the 100
  // pixels left over in width are halved to x 50. In the next case 200 / 400 = 0.5 limits the
  // size, so the spare space is vertical.
  EXPECT_EQ(fit_within_rect({0, 0, 200, 100}, {50, 50}), (rect_di{50, 0, 100, 100}));
  EXPECT_EQ(fit_within_rect({0, 0, 200, 100}, {400, 100}), (rect_di{0, 25, 200, 50}));
}

TEST(GeometryTest, FitWithinRectOfAnEmptySizeLogsOnceAndKeepsTheRectangle) {
  // The capture has to exist before the call, or the message would be missed. Comparing the
  // complete list also rules out a second error.
  tvx::testing::LogCapture capture;
  EXPECT_EQ(fit_within_rect({0, 0, 200, 100}, {0, 10}), (rect_di{0, 0, 200, 100}));
  EXPECT_EQ(capture.texts(LogLevel::error), std::vector<std::string>{"invalid size given for fitting"});
}

TEST(GeometryTest, PaneMapsContentToWindowAndBack) {
  const Pane pane{"gantt_diagram", {100, 50, 400, 300}, {30, 10}};
  // Window = content - scroll offset + pane origin: 0 - 30 + 100 = 70 and 0 - 10 + 50 = 40.
  // toContent is the inverse, and mapping a rectangle leaves its size alone.
  EXPECT_EQ(pane.toWindow(point_di{0, 0}), (point_di{70, 40}));
  EXPECT_EQ(pane.toWindow(rect_di{30, 10, 5, 6}), (rect_di{100, 50, 5, 6}));
  EXPECT_EQ(pane.toContent({100, 50}), (point_di{30, 10}));
}

// The zeros compare equal, so they must hash equal for use as keys, and negating a point can
// produce -0.0. The unequal pairs hold the same numbers in another order, which a hash that
// ignores position would confuse.
TEST(GeometryTest, HashesTreatBothZerosAlikeAndDistinguishValues) {
  EXPECT_EQ(hash_point(point_di{0.0, 1.0}), hash_point(point_di{-0.0, 1.0}));
  EXPECT_NE(hash_point(point_di{0.0, 1.0}), hash_point(point_di{1.0, 0.0}));
  EXPECT_EQ(hash_rect({-0.0, 1, 2, 3}), hash_rect({0.0, 1, 2, 3}));
  EXPECT_NE(hash_rect({0, 1, 2, 3}), hash_rect({0, 1, 3, 2}));
}

TEST(RectOperationsTest, UnionSpansBothAndNormalises) {
  const rect_di a{0, 0, 10, 10};
  EXPECT_EQ(rect_union(a, a), a);
  EXPECT_EQ(rect_union(a, {20, 30, 5, 5}), (rect_di{0, 0, 25, 35}));
  // The expected box follows from the smaller x, min(10, 0) = 0, and the larger x + width, max(10
  // - 20, 5) = 5; vertically it runs from 0 to 10 + 5 = 15.
  const rect_di u = rect_union({10, 10, -20, 5}, {0, 0, 5, 5});
  EXPECT_GE(u.width, 0);
  EXPECT_GE(u.height, 0);
  EXPECT_EQ(u, (rect_di{0, 0, 5, 15}));
}

TEST(RectOperationsTest, InflationIsUnclamped) {
  EXPECT_EQ(inflated({1, 2, 3, 4}, 0, 0), (rect_di{1, 2, 3, 4}));
  // Each side moves by the given amount, so the size changes by twice that: 1 - 2 = -1. The
  // negative size is returned as it is.
  EXPECT_EQ(inflated({5, 5, 1, 1}, -1, -1), (rect_di{6, 6, -1, -1}));
  EXPECT_EQ(inflated({5, 5, 10, 10}, 2, 3), (rect_di{3, 2, 14, 16}));
}

struct AlignCase {
  std::uint8_t horizontal;
  std::uint8_t vertical;
  rect_di expected;
};

// Codes 0, 1 and 2 mean start, centre and end on either axis; centring gives 10 + (100 - 20) / 2 =
// 50. With another code that coordinate becomes 0 rather than the edge of r, while the other axis
// is still aligned normally.
TEST(RectOperationsTest, AlignedInPlacesBySizeAndAlignment) {
  const rect_di r{10, 20, 100, 50};
  const size_di s{20, 10};
  const AlignCase cases[] = {
      {0, 0, {10, 20, 20, 10}}, {1, 1, {50, 40, 20, 10}}, {2, 2, {90, 60, 20, 10}}, {3, 0, {0, 20, 20, 10}},
      {0, 7, {10, 0, 20, 10}},
  };
  for (const AlignCase& c : cases) {
    EXPECT_EQ(aligned_in(c.horizontal, c.vertical, r, s), c.expected);
  }
}

TEST(RectOperationsTest, EdgesKeepTopAndHeight) {
  EXPECT_EQ(left_edge({10, 20, 30, 40}), (rect_di{10, 20, 0, 40}));
  EXPECT_EQ(right_edge({10, 20, 30, 40}), (rect_di{40, 20, 0, 40}));
}

} // namespace
} // namespace tvx::render
