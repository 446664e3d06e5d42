#include "tvx/render/cairo/draw/path_trimming.hpp"

#include "testing/surface_testing.hpp"
#include "tvx/render/cairo/draw/painted_runs.hpp"
#include "tvx/render/cairo/draw/pixel_target.hpp"
#include "tvx/render/cairo/draw/snapping.hpp"
#include "tvx/render/cairo/draw/stroke_and_fill.hpp"

#include <fmt/core.h>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

namespace tvx::render::cairo {
namespace {

using testing::compare_surfaces;
using testing::make_surface;
using testing::painted_pixels;

constexpr int view_width = 160;
constexpr int view_height = 90;
constexpr int tolerance = 8;
constexpr double far = 100'000;

struct Point {
  double x, y;
};

// A point `length` from `from` in the direction of `degrees`.
Point toward(Point from, double degrees, double length) {
  const double radians = degrees * std::numbers::pi / 180;
  return {from.x + length * std::cos(radians), from.y + length * std::sin(radians)};
}

struct StrokeCase {
  std::string name;
  std::vector<Point> points; // one open polyline
  double width = 1;
  std::vector<double> dashes; // empty: solid
  cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT;
  cairo_line_join_t join = CAIRO_LINE_JOIN_MITER;
  double scale = 1;
  bool clipped = false; // to an inner rectangle, else the surface bounds
};

StrokeCase stroke(std::string name, std::vector<Point> points, double width = 1, std::vector<double> dashes = {},
                  cairo_line_cap_t cap = CAIRO_LINE_CAP_BUTT) {
  StrokeCase c;
  c.name = std::move(name);
  c.points = std::move(points);
  c.width = width;
  c.dashes = std::move(dashes);
  c.cap = cap;
  return c;
}

// Sets up the stroke of the case on a fresh surface, trims when asked and
// strokes; the path's extents just before the stroke go to `extents`, and
// whether the trimming kept any of it to `kept`.
SurfaceHandle paint(const StrokeCase& c, bool trim, double* extentsWidth = nullptr, bool* kept = nullptr) {
  SurfaceHandle surface = make_surface(view_width, view_height);
  cairo_t* cr = cairo_create(surface.get());
  cairo_scale(cr, c.scale, c.scale);
  if (c.clipped) {
    cairo_rectangle(cr, 20.5, 10.25, 70, 40);
    cairo_clip(cr);
  }
  cairo_set_source_rgba(cr, 0.1, 0.2, 0.7, 0.8);
  cairo_set_line_width(cr, c.width);
  cairo_set_dash(cr, c.dashes.data(), static_cast<int>(c.dashes.size()), 0.0);
  cairo_set_line_cap(cr, c.cap);
  cairo_set_line_join(cr, c.join);
  cairo_move_to(cr, c.points.front().x, c.points.front().y);
  for (std::size_t i = 1; i < c.points.size(); ++i) {
    cairo_line_to(cr, c.points[i].x, c.points[i].y);
  }
  if (trim) {
    const bool left = trim_path_to_clip(cr);
    if (kept != nullptr) {
      *kept = left;
    }
  }
  if (extentsWidth != nullptr) {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    cairo_path_extents(cr, &x0, &y0, &x1, &y1);
    *extentsWidth = std::max(x1 - x0, y1 - y0);
  }
  cairo_stroke(cr);
  cairo_destroy(cr);
  return surface;
}

// Long lines through the view at several angles: crossing it, starting
// inside, bending outside (the dash phase must survive the cut at the bend)
// and passing it by just outside the reach.
std::vector<StrokeCase> crossing_cases() {
  const Point centre{80.3, 45.6};
  std::vector<StrokeCase> cases;
  for (const double angle : {0.0, 90.0, 0.3, 30.0, 45.0, 137.0, 251.7}) {
    const std::string degrees = std::to_string(static_cast<int>(angle * 10));
    const Point a = toward(centre, angle + 180, far);
    const Point b = toward(centre, angle, far);
    cases.push_back(stroke("solid_crossing_" + degrees, {a, b}));
    cases.push_back(stroke("dotted_crossing_" + degrees, {a, b}, 1, {1, 1}));
    // Round caps kept apart: caps that just touch make seams that move with
    // the rounding of every dash end, trimmed or not.
    cases.push_back(stroke("dot_dash_wide_" + degrees, {a, b}, 3, {3, 4, 9, 4}, CAIRO_LINE_CAP_ROUND));
    cases.push_back(stroke("odd_dash_from_inside_" + degrees, {centre, b}, 2, {5, 3, 1}, CAIRO_LINE_CAP_SQUARE));
    // At scale 2 through the inner clip.
    const Point clipCentre{45.2, 25.7};
    StrokeCase scaled = stroke("long_dash_scaled_clipped_" + degrees,
                               {toward(clipCentre, angle, far), toward(clipCentre, angle + 180, far)}, 1, {5, 1});
    scaled.scale = 2;
    scaled.clipped = true;
    cases.push_back(scaled);
    // Down far outside to a bend below the view, then back up across it.
    const Point bend = toward({centre.x, view_height + 40.0}, angle, 17);
    const double toCentre = std::atan2(centre.y - bend.y, centre.x - bend.x) * 180 / std::numbers::pi;
    cases.push_back(stroke("bent_outside_" + degrees,
                     {toward(bend, angle + 180, far), bend, toward(bend, toCentre + 5, far)},
                     1.5,
                     {2, 1.5}));
  }
  cases.push_back(stroke("past_the_corner", {{-far, view_height + 6 - far}, {far, view_height + 6 + far}}, 1, {1, 1}));
  cases.push_back(stroke("inside_untouched", {{10, 10}, {150, 80}, {10, 80}}, 2, {3, 1}));
  return cases;
}

TEST(PathTrimmingTest, LongStrokesPaintTheSamePixelsTrimmedAndWhole) {
  for (const StrokeCase& c : crossing_cases()) {
    double trimmedWidth = 0;
    const SurfaceHandle whole = paint(c, false);
    const SurfaceHandle trimmed = paint(c, true, &trimmedWidth);
    EXPECT_EQ(compare_surfaces(trimmed.get(), whole.get(), tolerance), "") << c.name;
    // The cut must really happen: what is left spans about the view.
    EXPECT_LT(trimmedWidth, 2 * view_width) << c.name;
  }
}

TEST(PathTrimmingTest, TheCrossingCasesPaintInsideTheView) {
  for (const StrokeCase& c : crossing_cases()) {
    if (c.name != "past_the_corner") {
      bool kept = false;
      EXPECT_GT(painted_pixels(paint(c, true, nullptr, &kept).get()), 20) << c.name;
      EXPECT_TRUE(kept) << c.name;
    }
  }
}

TEST(PathTrimmingTest, StrokesWhollyOutsideAreDropped) {
  const std::vector<StrokeCase> cases{
      // Beyond the reach of a miter join (half the width times the limit 10).
      stroke("right_of_the_view", {{view_width + 30.0, -far}, {view_width + 30.0, far}}, 4, {1, 1}),
      stroke("above_and_bent", {{-far, -20}, {40, -30}, {far, -20}}, 2),
  };
  for (const StrokeCase& c : cases) {
    double trimmedWidth = 0;
    bool kept = true;
    const SurfaceHandle trimmed = paint(c, true, &trimmedWidth, &kept);
    EXPECT_EQ(painted_pixels(trimmed.get()), 0) << c.name;
    EXPECT_EQ(trimmedWidth, 0) << c.name;
    EXPECT_FALSE(kept) << c.name;
  }
}

// Closed sub-paths are kept whole, a far line next to them is cut, and a
// dashed curve is cut along its flattening: the pixels stay the same.
// A pen's stroke of a line wholly outside the clip leaves the pixels alone
// under operators bounded by the stroke; under those that clear the rest of
// the clip it clears them as cairo's stroke does.
TEST(PathTrimmingTest, StrokesOutsideTheClipKeepWhatTheirOperatorDoes) {
  for (const cairo_operator_t op : {CAIRO_OPERATOR_OVER, CAIRO_OPERATOR_SOURCE, CAIRO_OPERATOR_IN,
                                    CAIRO_OPERATOR_OUT, CAIRO_OPERATOR_DEST_IN, CAIRO_OPERATOR_DEST_ATOP}) {
    const auto draw = [op](bool withPen) {
      SurfaceHandle surface = testing::make_white_surface(view_width, view_height);
      cairo_t* cr = cairo_create(surface.get());
      cairo_rectangle(cr, 10, 10, 50, 50);
      cairo_clip(cr);
      cairo_set_operator(cr, op);
      cairo_move_to(cr, 100, 80);
      cairo_line_to(cr, 150, 80);
      if (withPen) {
        stroke_with_pen(Pen{Color{0, 0, 0, 1}, 2, 0, 0}, 2, cr);
      } else {
        cairo_set_source_rgba(cr, 0, 0, 0, 1);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
      }
      cairo_destroy(cr);
      return surface;
    };
    EXPECT_EQ(compare_surfaces(draw(true).get(), draw(false).get(), 0), "") << "operator " << op;
  }
}

TEST(PathTrimmingTest, ClosedSubPathsAndDashedCurvesPaintTheSamePixels) {
  const auto draw = [](bool trim) {
    SurfaceHandle surface = make_surface(view_width, view_height);
    cairo_t* cr = cairo_create(surface.get());
    cairo_set_line_width(cr, 3);
    const double dashes[] = {4, 2};
    cairo_set_dash(cr, dashes, 2, 0.5);
    cairo_rectangle(cr, -50, 20, 120, 40);
    cairo_move_to(cr, 10, 80);
    cairo_curve_to(cr, 60, -far, 100, far, 150, 10);
    cairo_move_to(cr, -far, 30);
    cairo_line_to(cr, far, 31);
    if (trim) {
      trim_path_to_clip(cr);
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    return surface;
  };
  const SurfaceHandle whole = draw(false);
  EXPECT_EQ(compare_surfaces(draw(true).get(), whole.get(), tolerance), "");
}

// A relationship line's route: a run along the predecessor's row, a rounded
// corner, and a long run down to the successor's row, the corner above,
// inside or below the view. Dashed routes whose corner lies outside the
// view are cut to about it, and solid ones too where cairo samples pixel
// centres (without antialiasing) under a clip of whole pixels; they paint
// the same pixels, under a clip whose edges cut pixels too.
TEST(PathTrimmingTest, RoutesWithARoundedCornerPaintTheSamePixelsTrimmedAndWhole) {
  struct Route {
    std::string name;
    double cornerY;
    double runTo; // the long run's end
    bool dashed;
  };
  const std::vector<Route> routes{
      {"dashed_corner_above", -far, far, true},       {"dashed_corner_inside", 30.5, far, true},
      {"dashed_corner_below_going_up", far, -far, true}, {"dashed_corner_far_above_ending_inside", -far, 60, true},
      {"solid_corner_above", -far, far, false},       {"solid_corner_inside", 30.5, far, false},
      {"solid_corner_below_going_up", far, -far, false}, {"solid_corner_far_above_ending_inside", -far, 60, false},
  };
  // The long run off whole pixels with antialiasing, and as the Gantt chart
  // draws it, snapped and without: on, between and at the pixel centres.
  struct Run {
    double x;
    cairo_antialias_t antialias;
  };
  for (const bool offPixelClip : {false, true}) {
  for (const Run run : {Run{70.7, CAIRO_ANTIALIAS_DEFAULT}, Run{70, CAIRO_ANTIALIAS_NONE},
                        Run{70.25, CAIRO_ANTIALIAS_NONE}, Run{70.5, CAIRO_ANTIALIAS_NONE}}) {
  for (const Route& route : routes) {
    const auto draw = [&route, run, offPixelClip](bool trim, double* extentsHeight) {
      SurfaceHandle surface = make_surface(view_width, view_height);
      cairo_t* cr = cairo_create(surface.get());
      if (offPixelClip) {
        cairo_rectangle(cr, 5.3, 10.3, 140, 70);
        cairo_clip(cr);
      }
      cairo_set_antialias(cr, run.antialias);
      cairo_set_line_width(cr, 2);
      const double dashes[] = {2, 2};
      cairo_set_dash(cr, dashes, route.dashed ? 2 : 0, 0);
      const double down = route.runTo > route.cornerY ? 1 : -1;
      const double r = 8;
      cairo_move_to(cr, 20.3, route.cornerY);
      cairo_arc(cr, run.x - r, route.cornerY + down * r, r, down > 0 ? -std::numbers::pi / 2 : std::numbers::pi / 2,
                0);
      cairo_line_to(cr, run.x, route.runTo);
      if (trim) {
        trim_path_to_clip(cr);
      }
      double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      cairo_path_extents(cr, &x0, &y0, &x1, &y1);
      *extentsHeight = y1 - y0;
      cairo_stroke(cr);
      cairo_destroy(cr);
      return surface;
    };
    double wholeHeight = 0;
    double trimmedHeight = 0;
    const SurfaceHandle whole = draw(false, &wholeHeight);
    const SurfaceHandle trimmed = draw(true, &trimmedHeight);
    // Antialiased dashes cut short round their ends a level apart; a solid
    // antialiased route keeps its curve and stays as it was.
    const bool sampled = run.antialias == CAIRO_ANTIALIAS_NONE;
    const std::string label = route.name + " at " + std::to_string(run.x) + (offPixelClip ? " clipped" : "");
    EXPECT_EQ(compare_surfaces(trimmed.get(), whole.get(), sampled || !route.dashed ? 0 : tolerance), "") << label;
    EXPECT_GT(painted_pixels(trimmed.get()), 20) << label;
    const bool cut = (route.dashed && !sampled) || (sampled && !offPixelClip);
    if (cut && (route.cornerY < 0 || route.cornerY > view_height)) {
      EXPECT_LT(trimmedHeight, 2 * view_height) << label;
    }
  }
  }
  }
}

// Relationship lines as the chart strokes them, one after another with the
// runs they store kept between them: dotted or solid, two or three wide (a
// line under the mouse), at device scales 1 and 2, their corner arcs of
// every radius the chart gives far above, far below or inside the view, or
// two corners out of a bar's edge, the corner's run any whole number of
// pixels over two dash periods long (every phase the dots reach the arc
// and the long run in), offset by eighths of a pixel before snapping. Over
// every kind of background they paint what cairo's stroke of the whole
// routes paints, to the byte.
TEST(PathTrimmingTest, RelationshipRoutesPaintWhatCairoStrokesOfThemWhole) {
  struct Route {
    const char* name;
    double cornerY; // the predecessor's row, where the route turns
    double endY;    // the successor's row
    bool twoCorners;
  };
  // Far enough for the trimming to cut, near enough for cairo to stroke the
  // whole routes in good time.
  constexpr double beyond = 3000;
  const std::vector<Route> routes{
      {"corner far above, down through the view", -beyond, beyond, false},
      {"corner far below, up through the view", beyond, -beyond, false},
      {"corner far above, ending in the view", -beyond, 50, false},
      {"corner in the view, down and out", 30, beyond, false},
      {"corner far below, ending in the view", beyond, 40, false},
      {"two corners far above, down through the view", -beyond, beyond, true},
      {"two corners in the view, up and out", 60, -beyond, true},
  };
  constexpr int side = 120;
  const rect_di view{6, 9, 100, 97};
  for (const double scale : {1.0, 2.0}) {
    for (const double width : {2.0, 3.0}) {
      for (const bool dotted : {true, false}) {
        for (const Route& route : routes) {
          // An odd device width puts a dot's end on the pixel centres, where
          // cairo's stroke of a dashed curve and of its flattening differ by
          // a pixel: a corner in the view, cut along its flattening, is
          // compared at even widths only.
          const bool cornerInView = std::abs(route.cornerY) < beyond;
          if (cornerInView && static_cast<int>(width * scale) % 2 == 1) {
            continue;
          }
          const auto draw = [&](bool withPen, bool stretched) {
            SurfaceHandle surface = testing::noisy_surface(side, side, CAIRO_FORMAT_RGB24, 23);
            const ContextHandle context(cairo_create(surface.get()));
            cairo_t* cr = context.get();
            cairo_scale(cr, scale, scale);
            cairo_rectangle(cr, view.x / scale, view.y / scale, view.width / scale, view.height / scale);
            cairo_clip(cr);
            PaintedRuns runs;
            StretchPixelTarget stretch; // as a display list's stretch keeps it for all its lines
            const SnappedWidth snapped = snap_line_width(width, cr);
            const Pen pen{Color{0.706f, 0.706f, 0.706f, 1.0f}, width, dotted ? 1 : 0, 1};
            int k = 0;
            for (const double radius : {2.0, 4.0, 6.0, 8.0}) {
              for (int run = 0; run <= 4 * static_cast<int>(snapped.device); ++run, ++k) {
                const double down = route.endY > route.cornerY ? 1 : -1;
                const double right = k % 2 == 0 ? 1 : -1;
                // The long run on columns a pen's width apart, so that lines
                // share some and stand beside others.
                const point_di column =
                    snap_point({(20 + (k % 16) * 4.5 + (k % 8) / 8.0) / scale, 0}, snapped.device, cr);
                const double x = column.x;
                const point_di from = snap_point(
                    {x - right * (radius + run / scale + (k % 3) / 8.0), route.cornerY}, snapped.device, cr);
                cairo_new_path(cr);
                cairo_move_to(cr, from.x, from.y);
                double rowY = from.y;
                // A quarter turn the short way.
                const auto corner = [cr, radius](double cx, double cy, double a0, double a1) {
                  const double turn = std::remainder(a1 - a0, 2 * std::numbers::pi);
                  if (turn > 0) {
                    cairo_arc(cr, cx, cy, radius, a0, a0 + turn);
                  } else {
                    cairo_arc_negative(cr, cx, cy, radius, a0, a0 + turn);
                  }
                };
                const double half = std::numbers::pi / 2;
                if (route.twoCorners) {
                  rowY = from.y + down * 12;
                  corner(from.x + right * radius, rowY - down * radius, right > 0 ? std::numbers::pi : 0,
                         down * half);
                }
                corner(x - right * radius, rowY + down * radius, -down * half, right > 0 ? 0 : std::numbers::pi);
                cairo_line_to(cr, x, route.endY);
                if (withPen) {
                  stroke_with_pen(pen, snapped.user, cr, &runs, true, stretched ? &stretch : nullptr);
                  continue;
                }
                cairo_save(cr);
                cairo_set_line_width(cr, snapped.user);
                const double dots[] = {snapped.user, snapped.user};
                cairo_set_dash(cr, dots, dotted ? 2 : 0, 0);
                cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
                cairo_set_source_rgba(cr, pen.color.red, pen.color.green, pen.color.blue, 1);
                cairo_stroke(cr);
                cairo_restore(cr);
              }
            }
            return surface;
          };
          const SurfaceHandle expected = draw(false, false);
          for (const bool stretched : {false, true}) {
            const SurfaceHandle stroked = draw(true, stretched);
            EXPECT_EQ(testing::compare_surfaces(stroked.get(), expected.get(), 0), "")
                << fmt::format("{} at scale {} width {} {}{}", route.name, scale, width, dotted ? "dotted" : "solid",
                               stretched ? ", through the stretch's pixel target" : "");
          }
        }
      }
    }
  }
}

} // namespace
} // namespace tvx::render::cairo
