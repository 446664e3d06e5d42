#include "tvx/render/cairo/draw/covered_rectangles.hpp"

#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/draw/opaque_rectangle.hpp"
#include "tvx/render/cairo/draw/shape_paths.hpp"

#include "testing/surface_testing.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace tvx::render::cairo {
namespace {

using testing::compare_surfaces;
using testing::make_white_surface;

constexpr Color bar_blue{0.0f, 0.5f, 1.0f, 1.0f};
constexpr Color bar_dark_blue{0.0f, 0.4f, 0.8f, 1.0f};
constexpr Color bar_red{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color bar_dark_red{0.8f, 0.0f, 0.0f, 1.0f};
constexpr Color bar_see_through{0.0f, 0.6f, 0.0f, 0.5f};

DrawRectangle bar(rect_di rect, Color fill = bar_blue, Color outline = bar_dark_blue, double width = 1.0) {
  return DrawRectangle{rect, Pen{outline, width, 0, 0}, SolidBrush{fill}};
}

// The marks of one find over the commands on a plain surface, drawn at the
// scale given.
std::vector<bool> covered_marks(std::span<const DrawCommand> commands, double scale = 1.0) {
  const SurfaceHandle surface = make_white_surface(64, 32);
  const ContextHandle context(cairo_create(surface.get()));
  cairo_scale(context.get(), scale, scale);
  CoveredRectangles covered;
  covered.find(commands, context.get());
  std::vector<bool> marks;
  for (std::size_t i = 0; i < commands.size(); ++i) {
    marks.push_back(covered.covered(i));
  }
  return marks;
}

TEST(CoveredRectanglesTest, ARectangleGoesOnlyWhenLaterOpaqueOnesPaintAllItsPixels) {
  struct Case {
    std::string name;
    std::vector<DrawRectangle> rectangles;
    std::vector<bool> covered;
    // A line drawn before the last rectangle.
    bool lineBefore = false;
  };
  const std::vector<Case> cases{
      {"the same bar again", {bar({10, 10, 20, 8}), bar({10, 10, 20, 8})}, {true, false}},
      {"a wider bar after", {bar({12, 10, 5, 8}), bar({10, 10, 20, 8})}, {true, false}},
      {"a narrower bar after is drawn over the wider", {bar({10, 10, 20, 8}), bar({12, 10, 5, 8})}, {false, false}},
      {"another colour paints over as well", {bar({12, 10, 5, 8}), bar({10, 10, 20, 8}, bar_red, bar_dark_red)}, {true, false}},
      {"two bars after that meet", {bar({12, 10, 10, 8}), bar({10, 10, 6, 8}), bar({16, 10, 10, 8})},
       {true, false, false}},
      // Their pens' pixels adjoin: a bar's right edge and the next one's
      // left edge stand on neighbouring pixels.
      {"two bars after a unit apart", {bar({12, 10, 10, 8}), bar({10, 10, 6, 8}), bar({17, 10, 10, 8})},
       {true, false, false}},
      {"two bars after with a pixel between", {bar({12, 10, 10, 8}), bar({10, 10, 6, 8}), bar({18, 10, 10, 8})},
       {false, false, false}},
      {"a shift that rounds to the same pixels", {bar({10.3, 10.2, 20, 8}), bar({10, 10, 20.2, 8.1})}, {true, false}},
      {"a shift to the next pixel", {bar({9.4, 10, 20, 8}), bar({10, 10, 20, 8})}, {false, false}},
      {"a bar lower on the line", {bar({10, 11, 20, 8}), bar({10, 10, 20, 8})}, {false, false}},
      {"a taller bar after", {bar({10, 11, 20, 6}), bar({10, 10, 20, 8})}, {true, false}},
      {"a see-through fill paints over nothing", {bar({10, 10, 20, 8}), bar({10, 10, 20, 8}, bar_see_through)},
       {false, false}},
      {"nor does a see-through pen", {bar({10, 10, 20, 8}), bar({10, 10, 20, 8}, bar_blue, bar_see_through)}, {false, false}},
      {"nor a dashed pen",
       {bar({10, 10, 20, 8}), DrawRectangle{{10, 10, 20, 8}, Pen{bar_dark_blue, 1.0, 1, 0}, SolidBrush{bar_blue}}},
       {false, false}},
      {"a hatch of opaque colours paints over",
       {bar({10, 10, 20, 8}), DrawRectangle{{10, 10, 20, 8}, Pen{bar_dark_blue, 1.0, 0, 0}, HatchBrush{1, bar_red, bar_blue}}},
       {true, false}},
      {"and is painted over",
       {DrawRectangle{{12, 10, 5, 8}, Pen{bar_dark_blue, 1.0, 0, 0}, HatchBrush{1, bar_red, bar_blue}}, bar({10, 10, 20, 8})},
       {true, false}},
      {"nor a hatch with a see-through colour",
       {bar({10, 10, 20, 8}),
        DrawRectangle{{10, 10, 20, 8}, Pen{bar_dark_blue, 1.0, 0, 0}, HatchBrush{1, bar_see_through, bar_blue}}},
       {false, false}},
      {"nor a hatch without a pen",
       {bar({10, 10, 20, 8}), DrawRectangle{{10, 10, 20, 8}, std::nullopt, HatchBrush{1, bar_red, bar_blue}}},
       {false, false}},
      {"nor an outline alone", {bar({10, 10, 20, 8}), DrawRectangle{{10, 10, 20, 8}, Pen{bar_dark_blue, 1.0, 0, 0}, {}}},
       {false, false}},
      {"nor a bar narrower than a pixel", {bar({10, 10, 0.2, 8}), bar({10, 10, 0.3, 8})}, {false, false}},
      {"a fill alone and a see-through one are painted over",
       {DrawRectangle{{12, 10, 5, 8}, {}, SolidBrush{bar_blue}}, bar({14, 10, 5, 8}, bar_see_through), bar({10, 10, 20, 8})},
       {true, true, false}},
      {"a wider pen reaches farther", {bar({9, 10, 20, 8}), bar({10, 10, 20, 8}, bar_blue, bar_dark_blue, 3.0)},
       {true, false}},
      {"and is not painted over by a thin one", {bar({10, 10, 20, 8}, bar_blue, bar_dark_blue, 3.0), bar({9, 10, 22, 8})},
       {false, false}},
      {"what lies between is painted over with it", {bar({12, 10, 5, 8}), bar({10, 10, 20, 8})}, {true, false, false},
       true},
  };
  for (const Case& c : cases) {
    CommandList commands(c.rectangles.begin(), c.rectangles.end());
    if (c.lineBefore) {
      commands.insert(commands.end() - 1, DrawLine{{0, 12}, {64, 12}, Pen{bar_red, 1.0, 0, 0}});
    }
    EXPECT_EQ(covered_marks(commands), c.covered) << c.name;
  }
}

// End symbols, antialiased, go only when a later rectangle paints every
// pixel their fill and stroke can touch; they never paint over anything.
TEST(CoveredRectanglesTest, AnEndSymbolGoesOnlyWhenLaterRectanglesPaintAllItsPixels) {
  const Pen outline{bar_dark_red, 1.0, 0, 0};
  const SolidBrush fill{bar_red};
  // A bar 10 units high from y 10; its ring reaches half a unit beyond.
  const DrawRectangle over = bar({10, 10, 30, 10});
  struct Case {
    std::string name;
    std::variant<DrawArc, DrawCircle, DrawPolygon> symbol;
    bool covered;
  };
  const std::vector<Case> cases{
      {"a half circle inside the bar",
       DrawArc{{20, 15}, 5, std::numbers::pi / 2, 3 * std::numbers::pi / 2, 0, 1, outline, fill}, true},
      {"a circle inside the bar", DrawCircle{{25, 15}, 4, outline, fill}, true},
      // Its curves reach a hair past its height, into the pixels above.
      {"a circle as high as the bar", DrawCircle{{25, 15}, 5, outline, fill}, false},
      {"a triangle inside the bar", DrawPolygon{{{20, 11}, {24, 19}, {16, 19}}, outline, fill}, true},
      {"a triangle as high as the bar, its sharp corner's mitre beyond it",
       DrawPolygon{{{20, 10}, {23, 20}, {17, 20}}, outline, fill}, false},
      {"a circle sticking out at the bar's start", DrawCircle{{10, 15}, 5, outline, fill}, false},
      {"a circle below the bar", DrawCircle{{25, 26}, 5, outline, fill}, false},
      {"a circle over the bar's edge", DrawCircle{{25, 11}, 5, outline, fill}, false},
      {"a wide pen reaching beyond", DrawCircle{{25, 15}, 5, Pen{bar_dark_red, 3.0, 0, 0}, fill}, false},
      {"a fill alone", DrawPolygon{{{20, 10}, {23, 20}, {17, 20}}, std::nullopt, fill}, true},
  };
  const auto command = [](const auto& symbol) -> DrawCommand { return symbol; };
  for (const Case& c : cases) {
    CommandList commands;
    commands.push_back(std::visit(command, c.symbol));
    commands.push_back(over);
    EXPECT_EQ(covered_marks(commands), (std::vector<bool>{c.covered, false})) << c.name;
    // Nothing drawn after the symbol: it stays.
    std::swap(commands.front(), commands.back());
    EXPECT_EQ(covered_marks(commands), (std::vector<bool>{false, false})) << c.name;
  }
}

// Copies of a symbol take the extents cairo gave for the first of them
// asked (the last drawn); a symbol that differs in its path, its pen's width
// or its fill is weighed on its own. Each first symbol fits the bar's
// pixels only by cairo's extents (its reach goes past them).
TEST(CoveredRectanglesTest, CopiesOfASymbolShareItsExtentsAndOthersDoNot) {
  const Pen outline{bar_dark_red, 1.0, 0, 0};
  const SolidBrush fill{bar_red};
  const DrawRectangle over = bar({10, 10, 30, 10});
  const auto half_circle = [&](point_di center, double radius, std::uint8_t direction, std::optional<Pen> pen) {
    return DrawArc{center, radius, std::numbers::pi / 2, 3 * std::numbers::pi / 2, direction, 1, pen, fill};
  };
  const DrawArc inside = half_circle({25, 15}, 5, 0, outline);
  // Of a circle a pixel short of the bar's start, the right half lies on
  // it.
  const DrawArc right = half_circle({15, 15}, 5, 1, outline);
  const DrawRectangle later = bar({11, 10, 30, 10});
  const DrawPolygon triangle{{{20, 11}, {24, 19}, {16, 19}}, outline, fill};
  using Symbol = std::variant<DrawArc, DrawPolygon>;
  struct Case {
    std::string name;
    Symbol first;
    Symbol copy;
    bool copyCovered;
    const DrawRectangle* over;
  };
  const std::vector<Case> cases{
      {"a copy", inside, inside, true, &over},
      {"a copy in other colours", inside, half_circle({25, 15}, 5, 0, Pen{bar_blue, 1.0, 0, 0}), true, &over},
      {"a wider pen", inside, half_circle({25, 15}, 5, 0, Pen{bar_dark_red, 2.0, 0, 0}), false, &over},
      {"a larger radius", inside, half_circle({25, 15}, 5.5, 0, outline), false, &over},
      {"the other half", right, half_circle({15, 15}, 5, 0, outline), false, &later},
      {"a triangle's copy", triangle, triangle, true, &over},
      {"a triangle with a corner moved", triangle, DrawPolygon{{{20, 9}, {24, 19}, {16, 19}}, outline, fill}, false,
       &over},
  };
  const auto command = [](const auto& symbol) -> DrawCommand { return symbol; };
  for (const Case& c : cases) {
    CommandList commands;
    commands.push_back(std::visit(command, c.copy));
    commands.push_back(std::visit(command, c.first));
    commands.push_back(*c.over);
    EXPECT_EQ(covered_marks(commands), (std::vector<bool>{c.copyCovered, true, false})) << c.name;
    // Alone, the copy is weighed the same.
    commands.erase(commands.begin() + 1);
    EXPECT_EQ(covered_marks(commands), (std::vector<bool>{c.copyCovered, false})) << c.name;
  }
}

// The box a symbol's reach gives holds every pixel the symbol paints: a
// polygon at its sharpest corners, bevelled ones, wide pens and device
// scales, circles and arcs at whole and fractional places.
TEST(CoveredRectanglesTest, ASymbolsReachHoldsEveryPixelItPaints) {
  struct Case {
    std::string name;
    std::variant<DrawArc, DrawCircle, DrawPolygon> symbol;
    double scale;
  };
  const Pen pen{bar_dark_red, 1.0, 0, 0};
  const Pen wide{bar_dark_red, 3.0, 0, 0};
  const SolidBrush fill{bar_red};
  const auto triangle = [&](std::vector<point_di> points, std::optional<Pen> outline = Pen{bar_dark_red, 1.0, 0, 0}) {
    return DrawPolygon{std::move(points), outline, fill};
  };
  const std::vector<Case> cases{
      {"a triangle up", triangle({{20, 10}, {25, 20}, {15, 20}}), 1.0},
      {"a triangle down", triangle({{15, 10}, {25, 10}, {20, 20}}), 1.0},
      {"a diamond", triangle({{20, 8}, {25, 14}, {20, 20}, {15, 14}}), 1.0},
      {"a needle, its tip mitred far out", triangle({{20, 4}, {23, 24}, {17, 24}}), 1.0},
      {"a needle past the mitre limit, bevelled", triangle({{20, 2}, {21, 26}, {19, 26}}), 1.0},
      {"a wide pen", triangle({{20, 10}, {26, 20}, {14, 20}}, wide), 1.0},
      {"at fractions of a pixel", triangle({{20.3, 10.6}, {25.2, 20.1}, {15.7, 19.8}}), 1.0},
      {"at twice the scale", triangle({{10, 5}, {13, 11}, {7, 11}}), 2.0},
      {"at a scale of one and a half", triangle({{10.2, 5.1}, {13.4, 11.3}, {7.1, 11}}, wide), 1.5},
      {"with a point repeated", triangle({{20, 10}, {20, 10}, {25, 20}, {15, 20}, {20, 10}}), 1.0},
      {"a fill alone", triangle({{20, 10}, {25, 20}, {15, 20}}, std::nullopt), 1.0},
      {"a circle", DrawCircle{{25, 15}, 5, pen, fill}, 1.0},
      {"a circle at fractions of a pixel", DrawCircle{{25.4, 15.7}, 4.6, pen, fill}, 1.0},
      {"a circle under a wide pen, scaled", DrawCircle{{12, 12}, 5, wide, fill}, 1.5},
      {"a circle's fill alone", DrawCircle{{25, 15}, 5, std::nullopt, fill}, 1.0},
      {"a half circle", DrawArc{{20, 15}, 5, std::numbers::pi / 2, 3 * std::numbers::pi / 2, 0, 1, pen, fill}, 1.0},
      {"a half circle the other way, scaled",
       DrawArc{{12, 12}, 5.3, std::numbers::pi / 2, -std::numbers::pi / 2, 1, 1, wide, fill}, 2.0},
  };
  const auto command = [](const auto& symbol) -> DrawCommand { return symbol; };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 64, 64));
    const ContextHandle context(cairo_create(surface.get()));
    cairo_scale(context.get(), c.scale, c.scale);
    std::optional<PixelReach> reach;
    if (const auto* polygon = std::get_if<DrawPolygon>(&c.symbol)) {
      reach = polygon_pixel_reach(*polygon, context.get());
    } else if (const auto* circle = std::get_if<DrawCircle>(&c.symbol)) {
      reach = circle_pixel_reach(*circle, context.get());
    } else {
      reach = arc_pixel_reach(std::get<DrawArc>(c.symbol), context.get());
    }
    ASSERT_TRUE(reach);
    CommandList commands;
    commands.push_back(std::visit(command, c.symbol));
    draw(surface.get(), commands, c.scale, 1.0, 0, nullptr);
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    std::size_t painted = 0;
    for (int y = 0; y < 64; ++y) {
      for (int x = 0; x < 64; ++x) {
        std::uint32_t pixel = 0;
        std::memcpy(&pixel, data + static_cast<std::ptrdiff_t>(y) * stride + x * 4, sizeof pixel);
        if (pixel == 0) {
          continue;
        }
        ++painted;
        EXPECT_TRUE(reach->x0 <= x && x < reach->x1 && reach->y0 <= y && y < reach->y1) << x << ", " << y;
      }
    }
    EXPECT_GT(painted, 0U);
  }
  // Fewer than three distinct points: no reach.
  const DrawPolygon flat{{{20, 10}, {20, 10}, {25, 20}}, pen, fill};
  const SurfaceHandle surface = make_white_surface(8, 8);
  const ContextHandle context(cairo_create(surface.get()));
  EXPECT_FALSE(polygon_pixel_reach(flat, context.get()));
}

TEST(CoveredRectanglesTest, TheMarksFollowTheDevicePixels) {
  // 0.4 units apart: the same pixels at scale 1, a pixel apart at scale 5.
  CommandList commands;
  commands.push_back(bar({10.3, 10, 10, 4}));
  commands.push_back(bar({10.1, 10, 10.2, 4}));
  EXPECT_EQ(covered_marks(commands, 1.0), (std::vector<bool>{true, false}));
  EXPECT_EQ(covered_marks(commands, 5.0), (std::vector<bool>{false, false}));
}

TEST(CoveredRectanglesTest, NothingIsMarkedUnderARotationOrAnotherOperator) {
  CommandList commands;
  commands.push_back(bar({10, 10, 20, 8}));
  commands.push_back(bar({10, 10, 20, 8}));
  const SurfaceHandle surface = make_white_surface(64, 32);
  const ContextHandle context(cairo_create(surface.get()));
  CoveredRectangles covered;
  cairo_rotate(context.get(), 0.1);
  covered.find(commands, context.get());
  EXPECT_FALSE(covered.covered(0));
  cairo_identity_matrix(context.get());
  cairo_set_operator(context.get(), CAIRO_OPERATOR_ADD);
  covered.find(commands, context.get());
  EXPECT_FALSE(covered.covered(0));
  cairo_set_operator(context.get(), CAIRO_OPERATOR_OVER);
  covered.find(commands, context.get());
  EXPECT_TRUE(covered.covered(0));
}

// The pane's clip, on whole pixels at every scale of the test.
constexpr rect_di whole_clip{0, 0, 1000, 1000};

// A rolled-up heading line: bars of two lines and several looks, many of
// them overlapping, touching, identical, narrower than a pixel or placed
// at fractions of one, among end symbols and the odd text, translated by a
// fraction as a scrolled pane is.
CommandList rolled_up_line(bool endSymbols = false) {
  CommandList commands;
  commands.push_back(BeginClip{whole_clip, "pane"});
  commands.push_back(BeginTranslate{-3.25, 0.5, "pane"});
  std::uint32_t seed = 12345;
  const auto next = [&seed](std::uint32_t range) {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) % range;
  };
  const Pen halo{Color{1.0f, 1.0f, 1.0f, 1.0f}, 1.0, 0, 0};
  for (int i = 0; i < 600; ++i) {
    const double x = static_cast<double>(next(2400)) / 10.0;
    const double width = static_cast<double>(next(5) == 0 ? next(8) : next(400)) / 10.0;
    const bool lower = next(4) == 0;
    const rect_di rect{x, lower ? 20.25 : 6.6, width, lower ? 6.0 : 9.0};
    switch (next(10)) {
    case 0:
      commands.push_back(bar(rect, bar_red, bar_dark_red));
      break;
    case 1:
      commands.push_back(bar(rect, bar_see_through, bar_dark_blue));
      break;
    case 2:
      commands.push_back(DrawRectangle{rect, Pen{bar_dark_red, 1.0, 2, 0}, SolidBrush{bar_blue}});
      break;
    case 3:
      commands.push_back(DrawRectangle{rect, Pen{bar_dark_blue, 1.0, 0, 0}, HatchBrush{2, bar_red, bar_blue}});
      break;
    case 4:
      commands.push_back(DrawPolygon{{{x, 15}, {x + 3, 18}, {x, 21}, {x - 3, 18}}, Pen{bar_dark_blue, 1.0, 0, 0},
                                     SolidBrush{bar_red}});
      break;
    case 5:
      commands.push_back(DrawRectangle{rect, std::nullopt, SolidBrush{bar_dark_red}});
      break;
    case 6:
      commands.push_back(bar(rect, bar_blue, bar_dark_blue, 2.0));
      break;
    case 7:
      commands.push_back(DrawLine{{x, 4}, {x + width, 28}, halo});
      break;
    default:
      commands.push_back(bar(rect));
      if (next(3) == 0) {
        commands.push_back(bar(rect));
      }
    }
    if (endSymbols) {
      // Symbols at the bar's ends as high as the bar, as a bar with end
      // symbols draws them: half circles, circles, triangles and diamonds,
      // some of them over fractions of a pixel.
      const Pen outline{bar_dark_red, 1.0, 0, 0};
      const SolidBrush fill{bar_red};
      const double half = rect.height / 2;
      const point_di middle{x + width, rect.y + half};
      switch (next(4)) {
      case 0:
        commands.push_back(DrawArc{middle, half, std::numbers::pi / 2, 3 * std::numbers::pi / 2, 1, 1, outline, fill});
        break;
      case 1:
        commands.push_back(DrawCircle{{x, middle.y}, half, outline, fill});
        break;
      case 2:
        commands.push_back(DrawPolygon{{{x, rect.y}, {x + half, rect.y + rect.height}, {x - half, rect.y + rect.height}},
                                       outline, fill});
        break;
      default:
        commands.push_back(DrawPolygon{{{middle.x, rect.y + 1}, {middle.x + 2, middle.y}, {middle.x, rect.y + rect.height - 1},
                                        {middle.x - 2, middle.y}},
                                       outline, fill});
      }
    }
  }
  commands.push_back(EndTranslate{"pane"});
  commands.push_back(EndClip{"pane"});
  return commands;
}


TEST(CoveredRectanglesTest, ARolledUpLineShowsTheSamePixelsAsDrawingEveryBar) {
  for (const bool endSymbols : {false, true}) {
  SCOPED_TRACE(endSymbols ? "with end symbols" : "bars");
  const CommandList commands = rolled_up_line(endSymbols);
  const std::vector<bool> marks = covered_marks(std::span(commands).subspan(2, commands.size() - 4));
  // Enough are left out for the comparison to mean something.
  ASSERT_GT(std::count(marks.begin(), marks.end(), true), 100);
  if (endSymbols) {
    std::size_t symbols = 0;
    for (std::size_t i = 0; i < marks.size(); ++i) {
      const DrawCommand& command = commands[i + 2];
      if (marks[i] && (std::holds_alternative<DrawArc>(command) || std::holds_alternative<DrawCircle>(command) ||
                       std::holds_alternative<DrawPolygon>(command))) {
        ++symbols;
      }
    }
    ASSERT_GT(symbols, 40U);
  }
  struct Case {
    double deviceScale;
    double zoom;
  };
  for (const Case c : {Case{1.0, 1.0}, Case{2.0, 1.0}, Case{1.0, 1.5}, Case{1.25, 0.8}, Case{1.0, 0.3}}) {
    const auto width = static_cast<int>(260 * c.deviceScale * c.zoom) + 1;
    const auto height = static_cast<int>(32 * c.deviceScale * c.zoom) + 1;
    const SurfaceHandle merged = make_white_surface(width, height);
    {
      // The opaque bars are stored into the image under the pane's state.
      const SurfaceHandle scratch = make_white_surface(width, height);
      const ContextHandle context(cairo_create(scratch.get()));
      cairo_scale(context.get(), c.deviceScale * c.zoom, c.deviceScale * c.zoom);
      cairo_rectangle(context.get(), whole_clip.x, whole_clip.y, whole_clip.width, whole_clip.height);
      cairo_clip(context.get());
      cairo_translate(context.get(), -3.25, 0.5);
      ASSERT_TRUE(store_opaque_rectangle(bar({100, 6.6, 20, 9}), context.get()))
          << "device scale " << c.deviceScale << ", zoom " << c.zoom;
    }
    draw(merged.get(), commands, c.deviceScale, c.zoom, static_cast<int>(TextMode::direct), nullptr);
    // Each command on its own, drawn by cairo: nothing can be left out.
    const SurfaceHandle each = make_white_surface(width, height);
    CommandList again = rolled_up_line(endSymbols);
    for (std::size_t i = 2; i + 2 < again.size(); ++i) {
      // A miter limit below 2 leaves a rectangle to cairo; its right
      // angles are still mitred.
      const ContextHandle context(cairo_create(each.get()));
      if (std::holds_alternative<DrawRectangle>(again[i])) {
        cairo_set_miter_limit(context.get(), 1.9);
      }
      CommandList one;
      one.push_back(BeginClip{whole_clip, "pane"});
      one.push_back(BeginTranslate{-3.25, 0.5, "pane"});
      one.push_back(std::move(again[i]));
      one.push_back(EndTranslate{"pane"});
      one.push_back(EndClip{"pane"});
      draw(context.get(), one, c.deviceScale, c.zoom, static_cast<int>(TextMode::direct), nullptr);
    }
    EXPECT_EQ(compare_surfaces(merged.get(), each.get(), 0), "")
        << "device scale " << c.deviceScale << ", zoom " << c.zoom;
  }
  }
}

} // namespace
} // namespace tvx::render::cairo
