/*
 * Pins down how rectangles, line widths and points are rounded to device pixels and returned in
 * user units, using a small context whose scale sets the device pixels in a unit.
 */
#include "tvx/render/cairo/draw/snapping.hpp"

#include "testing/surface_testing.hpp"

#include <gtest/gtest.h>

namespace tvx::render::cairo {
namespace {

// The surface must stay declared before the context: members are initialised in that order, and
// the context is created from the surface. The scale is set after both exist.
struct ScaledContext {
  explicit ScaledContext(double scale) {
    cairo_scale(context.get(), scale, scale);
  }
  SurfaceHandle surface = testing::make_surface(4, 4);
  ContextHandle context{cairo_create(surface.get())};
};

struct PenRectCase {
  double penWidth;
  SnappedCorners expected;
};

class SnapRectForPen : public ::testing::TestWithParam<PenRectCase> {};

TEST_P(SnapRectForPen, PutsOddWidthsOnPixelCentres) {
  ScaledContext scaled(1.0);
  // The edges are at 10.2 and 30.2 across, 10.2 and 20.2 down. They round to 10, 30, 10 and 20,
  // and an odd width then takes off half a pixel, giving 9.5, 29.5, 9.5 and 19.5.
  const SnappedPenRect snapped = snap_rect_for_pen({10.2, 10.2, 20, 10}, GetParam().penWidth, scaled.context.get());
  EXPECT_DOUBLE_EQ(snapped.corners.x0, GetParam().expected.x0);
  EXPECT_DOUBLE_EQ(snapped.corners.y0, GetParam().expected.y0);
  EXPECT_DOUBLE_EQ(snapped.corners.x1, GetParam().expected.x1);
  EXPECT_DOUBLE_EQ(snapped.corners.y1, GetParam().expected.y1);
}

// Width 0 stands for a shape without a pen: it keeps the half-pixel offset.
INSTANTIATE_TEST_SUITE_P(Widths, SnapRectForPen,
                         ::testing::Values(PenRectCase{1.0, {9.5, 9.5, 29.5, 19.5}},
                                           PenRectCase{2.0, {10, 10, 30, 20}},
                                           PenRectCase{0.0, {9.5, 9.5, 29.5, 19.5}}));

TEST(SnapLineWidth, RoundsToWholeDevicePixelsOfAtLeastOne) {
  struct Case {
    double scale, width, device, user;
  };
  // At scale 2 a width of 1.4 is 2.8 device pixels, rounded to 3, or 1.5 units. A width of 2.5
  // gives 2, so a half does not round up here as it does for points.
  for (const Case c : {Case{1.0, 0.3, 1, 1}, Case{2.0, 1.4, 3, 1.5}, Case{1.0, 0.0, 1, 1}, Case{1.0, 2.5, 2, 2},
                       Case{3.0, 1.0, 3, 1}}) {
    ScaledContext scaled(c.scale);
    const SnappedWidth width = snap_line_width(c.width, scaled.context.get());
    EXPECT_DOUBLE_EQ(width.device, c.device) << c.scale << " " << c.width;
    EXPECT_DOUBLE_EQ(width.user, c.user) << c.scale << " " << c.width;
  }
}

TEST(SnapPoint, RoundsHalfAwayFromZeroWithTheOffsetOfOddWidths) {
  ScaledContext scaled(2.0);
  const point_di odd = snap_point({1.25, -1.25}, 1, scaled.context.get());
  EXPECT_DOUBLE_EQ(odd.x, 1.25);   // 2.5 → 3 − 0.5 = 2.5 device
  EXPECT_DOUBLE_EQ(odd.y, -1.75);  // −2.5 → −3 − 0.5 = −3.5 device
  const point_di even = snap_point({1.3, 1.3}, 2, scaled.context.get());
  // 1.3 is 2.6 device pixels, rounded to 3 with no offset for the even width: 1.5 units.
  EXPECT_DOUBLE_EQ(even.x, 1.5);
  // snap_rect takes no pen and so no offset: the edges at 0.6 and 2.6 device pixels go to 1 and 3.
  const SnappedCorners whole = snap_rect({0.3, 0.3, 1.0, 1.0}, scaled.context.get());
  EXPECT_DOUBLE_EQ(whole.x0, 0.5);
  EXPECT_DOUBLE_EQ(whole.x1, 1.5);
}

} // namespace
} // namespace tvx::render::cairo
