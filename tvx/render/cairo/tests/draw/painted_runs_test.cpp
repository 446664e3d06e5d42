#include "tvx/render/cairo/draw/painted_runs.hpp"

#include "tvx/render/cairo/draw/draw.hpp"
#include "testing/surface_testing.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <utility>
#include <string>
#include <vector>

namespace tvx::render::cairo {
namespace {

constexpr int runs_side = 160;
constexpr Color grey{0.706f, 0.706f, 0.706f, 1.0f};
constexpr Color line_red{1, 0, 0, 1};
constexpr Color symbol_white{1, 1, 1, 1};

// A relationship line's pen: two wide, dotted or solid, without antialiasing.
Pen line_pen(Color colour, bool dotted = true, double width = 2) { return Pen{colour, width, dotted ? 1 : 0, 1}; }

DrawCommand line(point_di from, point_di to, Pen pen = line_pen(grey)) {
  return DrawPath{{PathMoveTo{from}, PathLineTo{to}}, pen, std::nullopt};
}

// A route with its corner in the view, down the column at x.
DrawCommand route(double x, double y, Pen pen = line_pen(grey)) {
  return DrawPath{{PathMoveTo{{x - 40, y}}, PathArc{{x - 8, y + 8}, 8, -std::numbers::pi / 2, 0},
                   PathLineTo{{x, 400}}},
                  pen, std::nullopt};
}

// An end symbol as the lines end in: a white triangle outlined in grey.
DrawCommand arrowhead(double x, double y) {
  return DrawPolygon{{{x, y}, {x - 4, y - 5}, {x + 4, y - 5}}, Pen{grey, 1.0, 0, 0}, Brush{SolidBrush{symbol_white}}};
}

template <typename... Commands> CommandList list(Commands&&... commands) {
  CommandList made;
  (made.push_back(std::forward<Commands>(commands)), ...);
  return made;
}

// The commands drawn in one pass inside the view's clip, and each on its
// own pass, where no run is kept from one command to the next: both give
// the same pixels over every kind of background.
void expect_same_as_alone(const std::function<CommandList()>& lines, const std::string& what) {
  const rect_di view{10, 12, 130, 120};
  CommandList together = list(BeginClip{view, "view"});
  for (DrawCommand& command : lines()) {
    together.push_back(std::move(command));
  }
  together.push_back(EndClip{});
  const SurfaceHandle one = testing::noisy_surface(runs_side, runs_side, CAIRO_FORMAT_RGB24, 5);
  draw(one.get(), together, 1.0, 1.0, static_cast<int>(TextMode::direct), nullptr);
  const SurfaceHandle each = testing::noisy_surface(runs_side, runs_side, CAIRO_FORMAT_RGB24, 5);
  for (DrawCommand& command : lines()) {
    draw(each.get(), list(BeginClip{view, "view"}, std::move(command), EndClip{}), 1.0, 1.0,
         static_cast<int>(TextMode::direct), nullptr);
  }
  EXPECT_EQ(testing::compare_surfaces(one.get(), each.get(), 0), "") << what;
}

// Lines through the view on the same columns, as a chart sorted away from
// its network draws them, with what comes between them: the later lines
// keep their pixels whether their dots are stored already or not.
TEST(PaintedRunsTest, LinesOnTheSameColumnsPaintWhatTheyPaintAlone) {
  struct Case {
    const char* name;
    std::function<CommandList()> lines;
  };
  const auto down = [] { return line({50, -300}, {50, 500}); };
  const std::vector<Case> cases{
      {"the same line again", [&] { return list(down(), down()); }},
      {"a shorter one inside", [&] { return list(down(), line({50, 40}, {50, 90})); }},
      {"a longer one over", [&] { return list(line({50, 40}, {50, 90}), down()); }},
      {"every dot phase",
       [&] {
         return list(down(), line({50, -299}, {50, 500}), line({50, -298.5}, {50, 500}), line({50, -297}, {50, 500}),
                     down());
       }},
      {"upwards and downwards",
       [&] { return list(line({50, 500}, {50, -300}), down(), line({50, 500}, {50, -300})); }},
      {"rows", [] { return list(line({-300, 60}, {500, 60}), line({-300, 60}, {500, 60}), line({500, 60}, {-300, 60})); }},
      {"a red line between",
       [&] { return list(down(), line({50, -300}, {50, 500}, line_pen(line_red, false)), down()); }},
      {"a wider line between",
       [&] { return list(down(), line({50, -300}, {50, 500}, line_pen(grey, true, 3)), down()); }},
      {"an end symbol between", [&] { return list(down(), arrowhead(50, 70), down()); }},
      {"an end symbol beside", [&] { return list(down(), arrowhead(90, 70), down()); }},
      {"a red route between", [&] { return list(down(), route(50, 30, line_pen(line_red)), down()); }},
      // Lines wholly in the view record nothing, yet what they paint over
      // goes from the record.
      {"a short red line between",
       [&] { return list(down(), line({50, 40}, {50, 90}, line_pen(line_red)), down()); }},
      {"a red route in the view between",
       [&] {
         return list(down(),
                     DrawPath{{PathMoveTo{{10, 30}}, PathArc{{42, 38}, 8, -std::numbers::pi / 2, 0},
                               PathLineTo{{50, 100}}},
                              line_pen(line_red), std::nullopt},
                     down());
       }},
      {"a short line inside, then one over",
       [&] { return list(line({50, 40}, {50, 90}), line({50, 41}, {50, 89}), down(), line({50, 40}, {50, 90})); }},
      {"a bar between",
       [&] {
         return list(down(), DrawRectangle{{40, 50, 30, 10}, std::nullopt, Brush{SolidBrush{line_red}}}, down());
       }},
      {"solid lines",
       [] {
         const Pen solid = line_pen(grey, false);
         return list(line({50, -300}, {50, 500}, solid), arrowhead(50, 100), line({50, -300}, {50, 500}, solid),
                     line({50, 20}, {50, 60}, solid));
       }},
  };
  for (const Case& c : cases) {
    expect_same_as_alone(c.lines, c.name);
  }
}

RunPixels column(int first, int last, std::uint64_t mask = 0b0011) {
  return RunPixels{false, 49, 51, 0xffb4b4b4u, 4, mask, first, last};
}

// What the record answers: runs inside one recorded, in the same pixels,
// until a paint over them.
TEST(PaintedRunsTest, CoversRunsInsideThoseRecordedUntilForgotten) {
  PaintedRuns runs;
  runs.add(column(0, 100));
  runs.add(column(100, 140)); // joins the first
  EXPECT_TRUE(runs.covers(column(10, 130), 0, 200));
  EXPECT_FALSE(runs.covers(column(10, 150), 0, 200));
  EXPECT_TRUE(runs.covers(column(10, 150), 0, 140)) << "only its pixels in the clip count";
  EXPECT_FALSE(runs.covers(column(10, 50, 0b0110), 0, 200)) << "other dots";
  RunPixels other = column(10, 50);
  other.pixel = 0xffff0000u;
  EXPECT_FALSE(runs.covers(other, 0, 200)) << "another colour";
  runs.forget(PixelBox{0, 60, 48, 70});
  EXPECT_TRUE(runs.covers(column(10, 50), 0, 200)) << "a paint beside it";
  runs.forget(PixelBox{45, 60, 50, 61});
  EXPECT_FALSE(runs.covers(column(10, 50), 0, 200));
  EXPECT_FALSE(runs.covers(column(100, 120), 0, 200)) << "a run is forgotten whole";

  // A paint of the runs' own value leaves them; any other, over however
  // wide an area, forgets them.
  runs.add(column(0, 100));
  RunPixels row = column(0, 100);
  row.horizontal = true;
  runs.add(row);
  runs.forget(PixelBox{0, 0, 200, 200}, 0xffb4b4b4u);
  EXPECT_TRUE(runs.covers(column(0, 100), 0, 200));
  EXPECT_TRUE(runs.covers(row, 0, 200));
  runs.forget(PixelBox{-(1 << 30), 0, 1 << 30, 1});
  EXPECT_TRUE(runs.covers(row, 0, 200)) << "a paint above the row";
  runs.forget(PixelBox{-(1 << 30), -(1 << 30), 1 << 30, 1 << 30});
  EXPECT_FALSE(runs.covers(column(0, 100), 0, 200));
  EXPECT_FALSE(runs.covers(row, 0, 200));
}

} // namespace
} // namespace tvx::render::cairo
