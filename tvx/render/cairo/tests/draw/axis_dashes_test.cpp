#include "tvx/render/cairo/draw/axis_dashes.hpp"

#include "tvx/render/cairo/draw/snapping.hpp"
#include "testing/surface_testing.hpp"

#include <fmt/core.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace tvx::render::cairo {
namespace {

using testing::make_surface;

constexpr int side = 120; // device pixels

// The pen dash patterns of the chart, in multiples of the line width; the
// last is a solid line.
const std::vector<std::vector<double>> patterns{{1, 1}, {5, 1}, {3, 1}, {1, 1, 3, 1}, {}};

struct Look {
  double scale = 1;     // device pixels a user unit
  double width = 2;     // user units, snapped to whole device pixels
  std::size_t pattern = 0;
  cairo_antialias_t antialias = CAIRO_ANTIALIAS_NONE;
  cairo_format_t format = CAIRO_FORMAT_RGB24;
  double alpha = 1;
  bool clipped = true; // to an inner rectangle of whole pixels, else the surface
  double dashOffset = 0;

  std::string name() const {
    return fmt::format("scale {} width {} pattern {} antialias {} format {} alpha {} clipped {} offset {}", scale,
                       width, pattern, static_cast<int>(antialias), static_cast<int>(format), alpha, clipped,
                       dashOffset);
  }
};

// The context state of a stroke with the look, on a surface with a grey
// background so that stores of the wrong value show.
struct Canvas {
  SurfaceHandle surface;
  ContextHandle context;
  SnappedWidth width;
};

Canvas canvas(const Look& look) {
  Canvas c{make_surface(side, side, look.format), nullptr, {}};
  c.context.reset(cairo_create(c.surface.get()));
  cairo_t* cr = c.context.get();
  cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
  cairo_paint(cr);
  cairo_scale(cr, look.scale, look.scale);
  if (look.clipped) {
    // Whole device pixels, as the panes' clips are.
    cairo_rectangle(cr, 13 / look.scale, 9 / look.scale, 90 / look.scale, 97 / look.scale);
    cairo_clip(cr);
  }
  c.width = snap_line_width(look.width, cr);
  cairo_set_source_rgba(cr, 0.8, 0.1, 0.25, look.alpha);
  cairo_set_line_width(cr, c.width.user);
  std::vector<double> lengths;
  for (const double multiple : patterns[look.pattern]) {
    lengths.push_back(multiple * c.width.user);
  }
  cairo_set_dash(cr, lengths.data(), static_cast<int>(lengths.size()), look.dashOffset);
  cairo_set_antialias(cr, look.antialias);
  return c;
}

// Empty when both surfaces hold the same bytes, else the first pixel that
// differs.
std::string byte_difference(cairo_surface_t* a, cairo_surface_t* b) {
  cairo_surface_flush(a);
  cairo_surface_flush(b);
  const int stride = cairo_image_surface_get_stride(a);
  for (int y = 0; y < side; ++y) {
    const unsigned char* rowA = cairo_image_surface_get_data(a) + static_cast<std::ptrdiff_t>(y) * stride;
    const unsigned char* rowB = cairo_image_surface_get_data(b) + static_cast<std::ptrdiff_t>(y) * stride;
    for (int x = 0; x < side; ++x) {
      if (std::memcmp(rowA + x * 4, rowB + x * 4, 4) != 0) {
        return fmt::format("pixel ({}, {})", x, y);
      }
    }
  }
  return {};
}

// Strokes a path at each call of the given stroke.
using Stroke = std::function<void(cairo_t*)>;
using Paths = std::function<void(cairo_t*, const SnappedWidth&, const Stroke&)>;

struct Counts {
  int strokes = 0;
  int painted = 0; // sub-paths the painter took
};

// Draws the same paths with cairo's stroke and with the painter followed by
// cairo's stroke of what it leaves.
Counts expect_same_pixels(const Look& look, const Paths& paths, const std::string& what) {
  const Canvas expected = canvas(look);
  paths(expected.context.get(), expected.width, [](cairo_t* cr) { cairo_stroke(cr); });
  const Canvas painted = canvas(look);
  Counts counts;
  paths(painted.context.get(), painted.width, [&counts](cairo_t* cr) {
    ++counts.strokes;
    counts.painted += paint_axis_dashes(cr);
    cairo_stroke(cr);
  });
  const std::string difference = byte_difference(painted.surface.get(), expected.surface.get());
  EXPECT_EQ(difference, "") << look.name() << ", " << what;
  return counts;
}

// The point on the pen's pixel grid, as the drawing snaps line ends.
point_di snapped(cairo_t* cr, const SnappedWidth& width, double x, double y) {
  return snap_point({x, y}, width.device, cr);
}

struct Direction {
  const char* name;
  double dx, dy;
};
constexpr Direction directions[]{{"right", 1, 0}, {"left", -1, 0}, {"down", 0, 1}, {"up", 0, -1}};

// Lines in every direction, from every eighth of a device pixel through two
// dash periods, some shorter than a dash, some running past the clip's
// edges, for every look the chart strokes with.
TEST(AxisDashesTest, PaintsTheDashesCairoStrokes) {
  Counts all;
  for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
    for (const double width : {1.0, 2.0, 3.0}) {
      for (std::size_t pattern = 0; pattern < patterns.size(); ++pattern) {
        for (const cairo_antialias_t antialias : {CAIRO_ANTIALIAS_NONE, CAIRO_ANTIALIAS_DEFAULT}) {
          const Look look{scale, width, pattern, antialias};
          for (const Direction& d : directions) {
            for (const double length : {0.5, 1.0, 2.5, 7.0, 31.0, 200.0}) {
              const auto paths = [&](cairo_t* cr, const SnappedWidth& w, const Stroke& stroke) {
                double period = 0;
                for (const double multiple : patterns[pattern]) {
                  period += multiple * w.device;
                }
                // Lines side by side, their starts an eighth of a pixel apart
                // along them, each stroked alone as the chart strokes them.
                const int starts = static_cast<int>((period > 0 ? period : 2 * w.device) * 8) + 1;
                for (int k = 0; k < starts; ++k) {
                  const double lane = 6 + (k % 36) * 3.0 + (k / 36);
                  const double along = 60 + d.dx * (k / 8.0) + d.dy * (k / 8.0);
                  const double x = (d.dx != 0 ? along - d.dx * length / 2 : lane) / scale;
                  const double y = (d.dy != 0 ? along - d.dy * length / 2 : lane) / scale;
                  point_di from = snapped(cr, w, x, y);
                  from.x += d.dx * (k % 8) / 8.0 / scale;
                  from.y += d.dy * (k % 8) / 8.0 / scale;
                  cairo_move_to(cr, from.x, from.y);
                  cairo_line_to(cr, from.x + d.dx * length / scale, from.y + d.dy * length / scale);
                  stroke(cr);
                }
              };
              const Counts counts = expect_same_pixels(look, paths, fmt::format("{} length {}", d.name, length));
              all.strokes += counts.strokes;
              all.painted += counts.painted;
            }
          }
        }
      }
    }
  }
  // A good share of the lines lies where the painter is sure of its pixels.
  EXPECT_GT(all.painted, all.strokes / 3);
}

// A relationship line of the chart: dotted, two pixels wide, without
// antialiasing, on whole pixels, at the device scales of the window. The
// straight runs crossing the view are the painter's; a route with its
// corner arc, a slant, and a path of runs with a slant among them stay
// cairo's and keep their pixels.
TEST(AxisDashesTest, TakesTheRelationshipRunsAndLeavesTheRest) {
  for (const double scale : {1.0, 2.0}) {
    const Look look{scale, 2.0, 0, CAIRO_ANTIALIAS_NONE};
    const Counts counts = expect_same_pixels(
        look,
        [](cairo_t* cr, const SnappedWidth& w, const Stroke& stroke) {
          const auto run = [&](double x) {
            const point_di top = snapped(cr, w, x, -500.0);
            cairo_move_to(cr, top.x, top.y);
            cairo_line_to(cr, top.x, 900.0);
          };
          for (int i = 0; i < 6; ++i) {
            run(20.0 + i * 4);
            stroke(cr);
          }
          const point_di from = snapped(cr, w, 10.0, 30.0);
          cairo_move_to(cr, from.x, from.y);
          cairo_arc(cr, from.x + 22, from.y + 8, 8, -std::numbers::pi / 2, 0);
          cairo_line_to(cr, from.x + 30, 400.0);
          stroke(cr);
          const auto slant = [cr] {
            cairo_move_to(cr, 5.5, 5.25);
            cairo_line_to(cr, 80.75, 70.5);
          };
          slant();
          stroke(cr);
          for (int i = 0; i < 3; ++i) {
            run(50.0 + i * 4);
          }
          slant();
          stroke(cr);
        },
        "runs, a route and a slant");
    EXPECT_EQ(counts.painted, 6) << "scale " << scale;
  }
}

// Strokes the painter leaves alone keep cairo's pixels; it paints nothing.
TEST(AxisDashesTest, LeavesStrokesItCannotReproduce) {
  struct Case {
    const char* name;
    Look look;
    std::function<void(cairo_t*)> setUp;
  };
  Look translucent;
  translucent.alpha = 0.5;
  const std::vector<Case> cases{
      {"translucent colour", translucent, [](cairo_t*) {}},
      {"round caps", Look{}, [](cairo_t* cr) { cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND); }},
      {"square caps", Look{}, [](cairo_t* cr) { cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE); }},
      {"another operator", Look{}, [](cairo_t* cr) { cairo_set_operator(cr, CAIRO_OPERATOR_XOR); }},
      {"a rotation", Look{}, [](cairo_t* cr) { cairo_rotate(cr, std::numbers::pi / 2); }},
      {"an antialiased clip off the pixels", Look{},
       [](cairo_t* cr) {
         cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
         cairo_rectangle(cr, 10.5, 10.5, 50, 50);
         cairo_clip(cr);
         cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
       }},
  };
  for (const Case& c : cases) {
    const auto paths = [&](cairo_t* cr, const SnappedWidth& w, const Stroke& stroke) {
      c.setUp(cr);
      const point_di from = snapped(cr, w, 20, 20);
      cairo_move_to(cr, from.x, from.y);
      cairo_line_to(cr, from.x, from.y + 60);
      stroke(cr);
    };
    EXPECT_EQ(expect_same_pixels(c.look, paths, c.name).painted, 0) << c.name;
  }
}

// Other surfaces and states the painter handles: a dash offset, an odd
// count of lengths (on and off swap every round), an ARGB target, no dash
// (solid lines), no clip, and a group whose surface has a device offset.
TEST(AxisDashesTest, PaintsOnEveryPlainTarget) {
  struct Case {
    const char* name;
    Look look;
    bool group;
    std::vector<double> dashes{}; // replacing the look's
    bool solid = false;
  };
  Look offset;
  offset.dashOffset = 3;
  Look argb;
  argb.format = CAIRO_FORMAT_ARGB32;
  Look unclipped;
  unclipped.clipped = false;
  const std::vector<Case> cases{
      {"dash offset", offset, false},
      {"odd count", Look{}, false, {2, 2, 6}},
      {"odd count with an offset", offset, false, {4, 2, 2}},
      {"ARGB", argb, false},
      {"solid", Look{}, false, {}, true},
      {"no clip", unclipped, false},
      {"group", Look{}, true}};
  for (const Case& c : cases) {
    const auto path = [&](cairo_t* cr, const SnappedWidth& w) {
      if (!c.dashes.empty() || c.solid) {
        cairo_set_dash(cr, c.dashes.data(), static_cast<int>(c.dashes.size()), c.look.dashOffset);
      }
      if (c.group) {
        cairo_rectangle(cr, 17, 21, 60, 70);
        cairo_clip(cr);
        cairo_push_group(cr);
      }
      for (int i = 0; i < 5; ++i) {
        const point_di from = snapped(cr, w, 15.0 + i * 5, -20.0);
        cairo_move_to(cr, from.x, from.y);
        cairo_line_to(cr, from.x, 200);
        const point_di left = snapped(cr, w, 130, 30.0 + i * 5);
        cairo_move_to(cr, left.x, left.y);
        cairo_line_to(cr, -10, left.y);
      }
    };
    const Canvas expected = canvas(c.look);
    path(expected.context.get(), expected.width);
    cairo_stroke(expected.context.get());
    const Canvas painted = canvas(c.look);
    path(painted.context.get(), painted.width);
    EXPECT_EQ(paint_axis_dashes(painted.context.get()), 10) << c.name;
    cairo_stroke(painted.context.get());
    if (c.group) {
      for (cairo_t* cr : {expected.context.get(), painted.context.get()}) {
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
      }
    }
    EXPECT_EQ(byte_difference(painted.surface.get(), expected.surface.get()), "") << c.name;
  }
}

} // namespace
} // namespace tvx::render::cairo
