#include "tvx/render/cairo/draw/axis_dashes.hpp"

#include "tvx/render/cairo/draw/painted_runs.hpp"
#include "tvx/render/cairo/draw/pixel_target.hpp"
#include "tvx/render/cairo/draw/path_trimming.hpp"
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
  bool noisy = false; // a background of every kind of pixel, else grey
  int deviceX = 0, deviceY = 0; // the surface's device offset

  std::string name() const {
    return fmt::format(
        "scale {} width {} pattern {} antialias {} format {} alpha {} clipped {} offset {} noisy {} device ({}, {})",
        scale, width, pattern, static_cast<int>(antialias), static_cast<int>(format), alpha, clipped, dashOffset, noisy,
        deviceX, deviceY);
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
  Canvas c{look.noisy ? testing::noisy_surface(side, side, look.format, 17) : make_surface(side, side, look.format),
           nullptr, {}};
  cairo_surface_set_device_offset(c.surface.get(), look.deviceX, look.deviceY);
  c.context.reset(cairo_create(c.surface.get()));
  cairo_t* cr = c.context.get();
  if (!look.noisy) {
    cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
    cairo_paint(cr);
  }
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
// cairo's stroke of what it leaves, the painter keeping its runs in `runs`
// when given; the painter asks for the target at each path, and again
// through one stretch's target for all of them, as a display list's
// stretch does.
Counts expect_same_pixels(const Look& look, const Paths& paths, const std::string& what,
                          PaintedRuns* runs = nullptr) {
  const Canvas expected = canvas(look);
  paths(expected.context.get(), expected.width, [](cairo_t* cr) { cairo_stroke(cr); });
  Counts counts;
  for (const bool stretched : {false, true}) {
    const Canvas painted = canvas(look);
    StretchPixelTarget stretch;
    Counts these;
    if (runs != nullptr) {
      runs->clear();
    }
    paths(painted.context.get(), painted.width, [&](cairo_t* cr) {
      ++these.strokes;
      these.painted += paint_axis_dashes(cr, runs, stretched ? &stretch : nullptr);
      cairo_stroke(cr);
    });
    const std::string difference = byte_difference(painted.surface.get(), expected.surface.get());
    EXPECT_EQ(difference, "") << look.name() << ", " << what << (stretched ? ", through the stretch's target" : "");
    if (stretched) {
      EXPECT_EQ(these.painted, counts.painted) << look.name() << ", " << what;
    } else {
      counts = these;
    }
  }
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
// straight runs crossing the view are the painter's, and so are those
// beside a slant in one path; a route with its corner arc not cut to the
// view, a slant, and runs that cross a slant in one path stay cairo's and
// keep their pixels.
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
          run(95.0);
          slant();
          stroke(cr);
        },
        "runs, a route and a slant");
    EXPECT_EQ(counts.painted, 7) << "scale " << scale;
  }
}

// A relationship line's route as the chart draws it: a run from the
// predecessor's bar end, a corner arc and a run to the successor, or out of
// a bar's edge with two corners; either end in the view or far beyond it.
struct Route {
  const char* name;
  double fromX, fromY; // user units, before the eighths of a pixel added
  double cornerX;      // where the first run turns
  double toY;          // where the route ends
  bool twoCorners;
};

// A quarter turn from angle a0 to a1 the short way.
void add_corner(cairo_t* cr, double cx, double cy, double r, double a0, double a1) {
  double turn = std::remainder(a1 - a0, 2 * std::numbers::pi);
  if (turn > 0) {
    cairo_arc(cr, cx, cy, r, a0, a0 + turn);
  } else {
    cairo_arc_negative(cr, cx, cy, r, a0, a0 + turn);
  }
}

void add_route(cairo_t* cr, const Route& r, double dx, double dy) {
  const double x = r.fromX + dx;
  const double y = r.fromY + dy;
  const double down = r.toY > y ? 1 : -1;
  const double right = r.cornerX > x ? 1 : -1;
  const double radius = 8;
  const double pi = std::numbers::pi;
  cairo_move_to(cr, x, y);
  double runY = y;
  if (r.twoCorners) {
    // Half a bar down out of the bar's edge, then along.
    runY = y + down * 12;
    add_corner(cr, x + right * radius, runY - down * radius, radius, right > 0 ? pi : 0, down * pi / 2);
  }
  add_corner(cr, r.cornerX - right * radius, runY + down * radius, radius, -down * pi / 2, right > 0 ? 0 : pi);
  cairo_line_to(cr, r.cornerX, r.toY);
}

// Routes with corners in the view, cut to the clip as the chart's stroke
// cuts them: the painter takes their straight dotted runs, cairo strokes
// their corners, and the pixels are those of cairo's stroke of the same
// cut routes over every kind of background,
// at every eighth of a pixel along and across and every phase the run
// before a corner leaves the dots in.
TEST(AxisDashesTest, PaintsTheRunsOfRoutesWithCorners) {
  const std::vector<Route> routes{
      {"down out of the view", 20, 30, 60, 900, false},
      {"up out of the view", 20, 90, 70, -800, false},
      {"leftwards down", 95, 20, 40, 700, false},
      {"from above the view", -400, 40, 50, 80, false},
      {"in from the left, up", -300, 100, 90, 15, false},
      {"out of the edge, down", 80, 25, 30, 950, true},
      {"out of the edge, up", 30, 95, 85, -600, true},
  };
  int strokes = 0;
  int painted = 0;
  for (const double scale : {1.0, 1.25, 1.5, 2.0}) {
    for (const double width : {2.0, 3.0}) {
      for (const std::size_t pattern : {std::size_t{0}, std::size_t{2}, std::size_t{3}}) {
        Look look{scale, width, pattern, CAIRO_ANTIALIAS_NONE};
        look.noisy = true;
        for (const Route& route : routes) {
          const auto paths = [&](cairo_t* cr, const SnappedWidth&, const Stroke& stroke) {
            for (int k = 0; k < 16; ++k) {
              // Eighths of a device pixel across the first run and along it,
              // which moves the phase at the corner.
              add_route(cr, route, (k % 8) / 8.0 / scale + (k / 8) * 0.5, (k % 8) / 8.0 / scale);
              stroke(cr);
            }
          };
          const Counts counts = expect_same_pixels(
              look,
              [&](cairo_t* cr, const SnappedWidth& w, const Stroke& stroke) {
                paths(cr, w, [&](cairo_t* c) {
                  trim_path_to_clip(c);
                  stroke(c);
                });
              },
              route.name);
          // The chart's own line: one device pixel a unit, two wide.
          if (scale == 1.0 && width == 2.0) {
            strokes += counts.strokes;
            painted += counts.painted;
          }
        }
      }
    }
  }
  EXPECT_GT(painted, strokes * 3 / 4);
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

// A run into a corner, cut off by a slant `chamfer` device pixels wide
// and high, that leaves `left` user units of its third dash, an on one,
// and a run out of the corner to beyond the view; at the corner (device
// pixels) given, across or down first.
void add_corner_run(cairo_t* cr, const SnappedWidth& w, double scale, double left, double chamfer, double cornerX,
                    double cornerY, bool downFirst) {
  const double slant = chamfer * std::numbers::sqrt2 / scale;
  const double into = 3 * w.user - slant - left;
  const double x = cornerX / scale;
  const double y = cornerY / scale;
  const double c = chamfer / scale;
  if (downFirst) {
    cairo_move_to(cr, x, y - c - into);
    cairo_line_to(cr, x, y - c);
    cairo_line_to(cr, x - c, y);
    cairo_line_to(cr, -600 / scale, y);
  } else {
    cairo_move_to(cr, x - c - into, y);
    cairo_line_to(cr, x - c, y);
    cairo_line_to(cr, x, y + c);
    cairo_line_to(cr, x, 900 / scale);
  }
}

// Zoomed in on a dense screen a fixed-point step of the pattern spans more
// than the pixel centres' margin: a corner leaving from half a step to a
// step of a dash (where cairo carries on with that dash) or more moves the
// later dashes' pixels. At every 128th of a pixel along the run out, on
// RGB and ARGB targets, with a device offset, clipped inside the image or
// at its edges. Square corners (a path cairo strokes another way) and rows
// out of the image's sides stay cairo's.
TEST(AxisDashesTest, PaintsTheRunsAfterCornersZoomedIn) {
  struct Case {
    double scale;
    cairo_format_t format;
    bool clipped;
    int deviceX, deviceY;
  };
  const std::vector<Case> cases{{4.5, CAIRO_FORMAT_RGB24, true, 0, 0},
                                {6, CAIRO_FORMAT_ARGB32, false, 0, 0},
                                {8, CAIRO_FORMAT_RGB24, false, -7, 5},
                                {8, CAIRO_FORMAT_ARGB32, true, 3, -11}};
  for (const Case& c : cases) {
    Look look{c.scale, 1.0, 0, CAIRO_ANTIALIAS_NONE, c.format};
    look.clipped = c.clipped;
    look.noisy = true;
    look.deviceX = c.deviceX;
    look.deviceY = c.deviceY;
    for (const double left : {0.0, 1.0 / 512 + 0.0004, 1.0 / 256 - 0.0004, 0.01}) {
      for (const double chamfer : {0.0, 4.0}) {
        for (const bool downFirst : {false, true}) {
          int painted = 0;
          for (int k = 0; k < 128; ++k) {
            const double along = 40 + k / 128.0;
            const auto paths = [&](cairo_t* cr, const SnappedWidth& w, const Stroke& stroke) {
              add_corner_run(cr, w, c.scale, left, chamfer, downFirst ? along : 60, downFirst ? 60 : along, downFirst);
              trim_path_to_clip(cr);
              stroke(cr);
            };
            painted += expect_same_pixels(look, paths,
                                          fmt::format("left {} chamfer {} {} at {}", left, chamfer,
                                                      downFirst ? "down first" : "across first", along))
                           .painted;
          }
          // The painter is sure of most phases of a column past a slanted
          // corner (a row out of the image's side stays cairo's).
          if (chamfer > 0 && !downFirst) {
            EXPECT_GT(painted, 64) << look.name() << ", left " << left;
          }
        }
      }
    }
  }
}

// A route of the line's colour whose run out of its corner follows a line
// stored earlier in the pass leaves that run out; another part of the same
// path beside or across it still keeps cairo's pixels of the whole path.
TEST(AxisDashesTest, LeavesOutStoredRunsOfRoutesAndKeepsTheirPath) {
  struct Case {
    const char* name;
    std::function<void(cairo_t*, const SnappedWidth&)> other; // another sub-path of the route's path
  };
  const std::vector<Case> cases{
      {"nothing else", [](cairo_t*, const SnappedWidth&) {}},
      {"a run up the same column",
       [](cairo_t* cr, const SnappedWidth& w) {
         const point_di from = snapped(cr, w, 60, 110);
         cairo_move_to(cr, from.x, from.y);
         cairo_line_to(cr, from.x, 50.25);
       }},
      {"a row across the column",
       [](cairo_t* cr, const SnappedWidth& w) {
         const point_di from = snapped(cr, w, 100, 70);
         cairo_move_to(cr, from.x + 0.375, from.y);
         cairo_line_to(cr, 20, from.y);
       }},
      {"a route beside it",
       [](cairo_t* cr, const SnappedWidth& w) {
         const point_di from = snapped(cr, w, 30, 40);
         cairo_move_to(cr, from.x, from.y);
         cairo_line_to(cr, from.x + 33, from.y);
         cairo_line_to(cr, from.x + 33, 300);
       }},
  };
  for (const double scale : {1.0, 2.0}) {
    Look look{scale, 2.0, 0, CAIRO_ANTIALIAS_NONE};
    look.noisy = true;
    for (const Case& c : cases) {
      int painted = 0;
      for (int k = 0; k < 8; ++k) {
        PaintedRuns runs;
        const auto paths = [&](cairo_t* cr, const SnappedWidth& w, const Stroke& stroke) {
          const point_di column = snapped(cr, w, 60, -200);
          cairo_move_to(cr, column.x, column.y);
          cairo_line_to(cr, column.x, 400);
          stroke(cr);
          // In from the left, a slanted corner, down the column: the run
          // down repeats the column's dots at some eighths of a pixel along.
          const point_di corner = snapped(cr, w, 60, 30);
          cairo_move_to(cr, corner.x - 25 - k / 8.0 / scale, corner.y);
          cairo_line_to(cr, corner.x - 3, corner.y);
          cairo_line_to(cr, corner.x, corner.y + 3);
          cairo_line_to(cr, corner.x, 400);
          c.other(cr, w);
          trim_path_to_clip(cr);
          stroke(cr);
        };
        painted += expect_same_pixels(look, paths, fmt::format("{}, {} eighths", c.name, k), &runs).painted;
      }
      // The column, at least, is the painter's each time.
      EXPECT_GE(painted, 8) << c.name << ", scale " << scale;
    }
  }
}

} // namespace
} // namespace tvx::render::cairo
