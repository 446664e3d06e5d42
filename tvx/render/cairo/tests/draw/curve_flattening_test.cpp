#include "tvx/render/cairo/draw/curve_flattening.hpp"

#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <string>
#include <vector>

namespace tvx::render::cairo {
namespace {

// The points of the context's path after its first, as cairo_copy_path_flat
// gives them.
std::vector<UserPoint> cairo_flat_points(cairo_t* cr) {
  const PathHandle flat(cairo_copy_path_flat(cr));
  std::vector<UserPoint> points;
  for (int i = 0; i < flat->num_data; i += flat->data[i].header.length) {
    if (i > 0) {
      points.push_back({flat->data[i + 1].point.x, flat->data[i + 1].point.y});
    }
  }
  return points;
}

// The same points found here from the copied path's one curve.
std::vector<UserPoint> own_flat_points(cairo_t* cr) {
  const PathHandle path(cairo_copy_path(cr));
  std::optional<CurveFlattening> flattening = CurveFlattening::of(cr);
  std::vector<UserPoint> points;
  if (!flattening) {
    ADD_FAILURE() << "no flattening";
    return points;
  }
  UserPoint current{};
  for (int i = 0; i < path->num_data; i += path->data[i].header.length) {
    const cairo_path_data_t* p = &path->data[i];
    if (p->header.type == CAIRO_PATH_CURVE_TO) {
      EXPECT_TRUE(flattening->flatten(current, p + 1, points));
      current = points.back();
      continue;
    }
    current = {p[1].point.x, p[1].point.y};
    if (i > 0) {
      points.push_back(current);
    }
  }
  return points;
}

// Empty when both hold the same doubles, else the first that differs.
std::string difference(const std::vector<UserPoint>& got, const std::vector<UserPoint>& expected) {
  if (got.size() != expected.size()) {
    return fmt::format("{} points, cairo {}", got.size(), expected.size());
  }
  for (std::size_t i = 0; i < got.size(); ++i) {
    if (got[i].x != expected[i].x || got[i].y != expected[i].y) {
      return fmt::format("point {}: ({}, {}), cairo ({}, {})", i, got[i].x, got[i].y, expected[i].x, expected[i].y);
    }
  }
  return {};
}

struct Setting {
  double scale;
  double tolerance;
  double deviceX, deviceY; // the surface's device offset, whole pixels or grid steps
};

// The corner arcs of relationship lines, every radius they take and some
// they do not, in each quarter turned either way, at every eighth of a
// device pixel and far down a tall chart, under the zooms, tolerances and
// offsets a window gives: the points are cairo's, to the last bit.
TEST(CurveFlatteningTest, CornerArcsFlattenAsCairoFlattensThem) {
  const std::vector<Setting> settings{{1, 0.1, 0, 0},     {1.25, 0.1, 0, 0},      {1.5, 0.1, 3, -7},
                                      {2, 0.1, 0, 0},     {0.75, 0.25, -12, 40}, {1, 0.1, 0.5, 0.25},
                                      {1, 0.1, 1 / 256.0, 0}};
  const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8));
  for (const Setting& setting : settings) {
    cairo_surface_set_device_offset(surface.get(), setting.deviceX, setting.deviceY);
    const ContextHandle context(cairo_create(surface.get()));
    cairo_t* cr = context.get();
    cairo_scale(cr, setting.scale, setting.scale);
    cairo_translate(cr, 7.5, -1234.25);
    cairo_set_tolerance(cr, setting.tolerance);
    for (const double radius : {1.0, 2.0, 3.0, 4.0, 6.0, 8.0, 8.5, 40.0}) {
      for (int quarter = 0; quarter < 4; ++quarter) {
        for (const bool positive : {true, false}) {
          for (int eighth = 0; eighth < 64; ++eighth) {
            const double cx = 300 + (eighth % 8) / 8.0;
            const double cy = (eighth < 32 ? 40 : 1'600'000) + (eighth / 8) / 8.0;
            const double start = quarter * std::numbers::pi / 2;
            cairo_new_path(cr);
            cairo_move_to(cr, cx - 50, cy - radius);
            if (positive) {
              cairo_arc(cr, cx, cy, radius, start, start + std::numbers::pi / 2);
            } else {
              cairo_arc_negative(cr, cx, cy, radius, start, start - std::numbers::pi / 2);
            }
            cairo_line_to(cr, cx + 3, cy + 900);
            EXPECT_EQ(difference(own_flat_points(cr), cairo_flat_points(cr)), "")
                << fmt::format("scale {} tolerance {} offset ({}, {}) radius {} quarter {} {} at ({}, {})",
                               setting.scale, setting.tolerance, setting.deviceX, setting.deviceY, radius, quarter,
                               positive ? "positive" : "negative", cx, cy);
          }
        }
      }
    }
  }
}

// Curves of any shape on the grid: turning back, looping, with control
// points on their ends, tiny and long.
TEST(CurveFlatteningTest, AnyCurveFlattensAsCairoFlattensIt) {
  const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8));
  const ContextHandle context(cairo_create(surface.get()));
  cairo_t* cr = context.get();
  std::mt19937 random(11);
  std::uniform_int_distribution<int> place(-4000 * 256, 4000 * 256);
  for (const int reach : {2, 64, 16 * 256, 300 * 256}) {
    std::uniform_int_distribution<int> step(-reach, reach);
    for (int k = 0; k < 3000; ++k) {
      const auto grid = [](int v) { return v / 256.0; };
      const int ax = place(random);
      const int ay = place(random);
      const int bx = k % 5 == 0 ? ax : ax + step(random);
      const int by = k % 5 == 0 ? ay : ay + step(random);
      const int cx = ax + step(random);
      const int cy = ay + step(random);
      const int dx = k % 7 == 0 ? cx : ax + step(random);
      const int dy = k % 7 == 0 ? cy : ay + step(random);
      cairo_new_path(cr);
      cairo_move_to(cr, grid(ax), grid(ay));
      cairo_curve_to(cr, grid(bx), grid(by), grid(cx), grid(cy), grid(dx), grid(dy));
      EXPECT_EQ(difference(own_flat_points(cr), cairo_flat_points(cr)), "")
          << fmt::format("reach {} curve {}", reach, k);
    }
  }
}

// Where cairo's grid is not the device's shifted by whole steps, or a curve
// lies beyond it, only cairo knows its flattening.
TEST(CurveFlatteningTest, LeavesToCairoWhatItCannotFollow) {
  struct Case {
    const char* name;
    double scale;  // the surface's device scale
    double offset; // its device offset
  };
  for (const Case& c : {Case{"a device scale", 2, 0}, Case{"an offset off the grid", 1, 0.3}}) {
    const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8));
    cairo_surface_set_device_scale(surface.get(), c.scale, c.scale);
    cairo_surface_set_device_offset(surface.get(), c.offset, c.offset);
    const ContextHandle context(cairo_create(surface.get()));
    EXPECT_FALSE(CurveFlattening::of(context.get()).has_value()) << c.name;
  }
  const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8));
  const ContextHandle context(cairo_create(surface.get()));
  std::optional<CurveFlattening> flattening = CurveFlattening::of(context.get());
  ASSERT_TRUE(flattening.has_value());
  const cairo_path_data_t far[3]{{.point = {0, 5e6}}, {.point = {10, 5e6}}, {.point = {10, 5e6 + 10}}};
  std::vector<UserPoint> points{{1, 2}};
  EXPECT_FALSE(flattening->flatten({0, 5e6 - 10}, far, points));
  EXPECT_EQ(points.size(), 1U);
}

} // namespace
} // namespace tvx::render::cairo
