#include "tvx/render/cairo/draw/disc_dilation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace tvx::render::cairo {
namespace {

SurfaceHandle blank_a8_surface(int width, int height) {
  SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
  cairo_surface_flush(surface.get());
  return surface;
}

unsigned char& coverage_at(cairo_surface_t* surface, int x, int y) {
  return cairo_image_surface_get_data(surface)[y * cairo_image_surface_get_stride(surface) + x];
}

// A vertical edge at `edge` pixels (antialiased where it is fractional)
// moves right by exactly the radius, its antialiasing kept.
TEST(DiscDilation, AStraightEdgeMovesByTheRadius) {
  struct Case {
    double edge;
    double radius;
  };
  const Case cases[] = {{4.0, 1.5}, {4.5, 1.5}, {4.25, 2.0}, {4.75, 3.0}, {4.0, 0.5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "edge " << c.edge << " radius " << c.radius);
    const SurfaceHandle mask = blank_a8_surface(16, 12);
    for (int y = 0; y < 12; ++y) {
      for (int x = 0; x < 16; ++x) {
        coverage_at(mask.get(), x, y) = static_cast<unsigned char>(std::lround(std::clamp(c.edge - x, 0.0, 1.0) * 255));
      }
    }
    cairo_surface_mark_dirty(mask.get());
    const SurfaceHandle grown = dilate_by_disc(mask.get(), c.radius);
    for (int x = 0; x < 16; ++x) {
      const int expected = static_cast<int>(std::lround(std::clamp(c.edge + c.radius - x, 0.0, 1.0) * 255));
      EXPECT_NEAR(coverage_at(grown.get(), x, 6), expected, 1) << "column " << x;
    }
  }
}

// One full pixel grows into a disc: full within the radius, nothing beyond
// radius + 1, and nothing where the mask was empty and far.
TEST(DiscDilation, OnePixelGrowsIntoADisc) {
  const SurfaceHandle mask = blank_a8_surface(15, 15);
  coverage_at(mask.get(), 7, 7) = 255;
  cairo_surface_mark_dirty(mask.get());
  const SurfaceHandle grown = dilate_by_disc(mask.get(), 2.0);
  for (int y = 0; y < 15; ++y) {
    for (int x = 0; x < 15; ++x) {
      const double distance = std::hypot(x - 7, y - 7);
      if (distance <= 2.0) {
        EXPECT_EQ(coverage_at(grown.get(), x, y), 255) << x << "," << y;
      } else if (distance >= 3.0) {
        EXPECT_EQ(coverage_at(grown.get(), x, y), 0) << x << "," << y;
      }
    }
  }
}

} // namespace
} // namespace tvx::render::cairo
