/*
 * Draws small command lists onto an image surface and checks single pixels, so the expected values
 * pin down how coordinates snap, how scopes nest and in what order things paint. A test fills the
 * fixture's command list, calls its run helper and reads the surface back. The two tests of a
 * transparent pen also paint with cairo directly, one of them to build a reference surface. List
 * and surface outlive a run, so a test that runs twice draws the earlier commands again unless it
 * resets them.
 */
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/draw/stroke_and_fill.hpp"

#include "testing/surface_testing.hpp"

#include <gtest/gtest.h>

#include <numbers>

namespace tvx::render::cairo {
namespace {

using testing::make_surface;
using testing::opaque_black;
using testing::painted_pixels;
using testing::Pixel;
using testing::pixel_at;
using testing::transparent;

using testing::black;
constexpr Color red{1, 0, 0, 1};
constexpr Color blue{0, 0, 1, 1};
// Pixel puts alpha first, while Color puts it last: red is {255, 255, 0, 0} here and {1, 0, 0, 1}
// there.
constexpr Pixel opaque_red{255, 255, 0, 0};
constexpr Pixel opaque_blue{255, 0, 0, 255};

Pen pen(double width, std::int32_t style = 0, Color color = black) { return Pen{color, width, style, 1}; }

constexpr int direct_text_mode = static_cast<int>(TextMode::direct);

// GoogleTest builds a new fixture for each test, so a test starts with its own surface and an
// empty list.
class DrawTest : public ::testing::Test {
protected:
  // Neither clears the surface nor empties the list, so a second call paints over the result of
  // the first.
  DrawStatistics run(double deviceScale = 1.0, double zoom = 1.0) {
    return draw(surface.get(), commands, deviceScale, zoom, direct_text_mode, nullptr);
  }
  Pixel at(int x, int y) { return pixel_at(surface.get(), x, y); }

  SurfaceHandle surface = make_surface(64, 48);
  CommandList commands;
};

// The line's x of 10.2 snaps to a centre of 9.5, and a width of 1 then spans 9 to 10, which is
// column 9 exactly. Unsnapped it would smear over columns 9 and 10.
TEST_F(DrawTest, AStrokeOfWidthOneAtAFractionCoversOnePixelColumn) {
  commands.push_back(DrawLine{{10.2, 2}, {10.2, 20}, pen(1)});
  run();
  EXPECT_EQ(at(9, 10), opaque_black);
  EXPECT_EQ(at(8, 10), transparent);
  EXPECT_EQ(at(10, 10), transparent);
}

// At scale 2 the x of 10.2 becomes 20.4 and snaps to 20; a width of 2 device pixels spans 19 to
// 21, so columns 19 and 20 are full.
TEST_F(DrawTest, AtDeviceScaleTwoTheSameStrokeCoversTwoDevicePixels) {
  commands.push_back(DrawLine{{10.2, 2}, {10.2, 20}, pen(1)});
  run(2.0);
  // Two device pixels wide, an even width: centred on the pixel edge at 20.
  EXPECT_EQ(at(18, 20), transparent);
  EXPECT_EQ(at(19, 20), opaque_black);
  EXPECT_EQ(at(20, 20), opaque_black);
  EXPECT_EQ(at(21, 20), transparent);
}

TEST_F(DrawTest, AFillOnlyRectangleKeepsTheHalfPixelOffsetOnItsEdges) {
  commands.push_back(DrawRectangle{{10.2, 10.2, 20, 10}, std::nullopt, SolidBrush{black}});
  run();
  // Corners (9.5, 9.5) and (29.5, 19.5): edge pixels half covered.
  EXPECT_EQ(at(15, 9).alpha, 128);
  // Half of 255 is 127.5, stored as 128.
  EXPECT_EQ(at(9, 15).alpha, 128);
  EXPECT_EQ(at(10, 10), opaque_black);
  EXPECT_EQ(at(29, 15).alpha, 128);
  // The right edge is at 9.5 + 20 = 29.5, so column 29 is half covered and column 30 is untouched.
  EXPECT_EQ(at(30, 15), transparent);
}

TEST_F(DrawTest, RectangleWithAnEvenPenFillsThenStrokesOnWholePixels) {
  commands.push_back(DrawRectangle{{10.2, 10.2, 20, 10}, pen(2, 0, blue), SolidBrush{red}});
  run();
  EXPECT_EQ(at(9, 15), opaque_blue);  // stroke 9..11 around x 10
  // Column 10 lies under both the fill and the stroke, so blue here shows that the stroke is
  // painted second.
  EXPECT_EQ(at(10, 15), opaque_blue);
  EXPECT_EQ(at(11, 15), opaque_red);
  EXPECT_EQ(at(8, 15), transparent);
}

TEST_F(DrawTest, DashPatternsScaleWithTheWidth) {
  struct Case {
    std::int32_t style;
    std::vector<bool> onePeriod; // device pixels along the line, width 2
  };
  // Dash lengths are multiples of the pen width. At width 2, style 4 gives 2 on, 2 off, 6 on, 2
  // off, which is 1, 1, 3, 1 in widths.
  const std::vector<Case> cases{
      {1, {true, true, false, false}},
      {2, {true, true, true, true, true, true, true, true, true, true, false, false}},
      {3, {true, true, true, true, true, true, false, false}},
      {4, {true, true, false, false, true, true, true, true, true, true, false, false}},
  };
  for (const Case& c : cases) {
    // Surface and list must both be replaced for each style, or dashes of the previous one would
    // fill this one's gaps.
    surface = make_surface(64, 8);
    commands.clear();
    // Drawn right to left as a segment list: from the second point to the first.
    commands.push_back(DrawSnappedPolyline{{LineSegment{{40, 4}, {0, 4}}}, pen(2, c.style)});
    run();
    for (std::size_t x = 0; x < c.onePeriod.size(); ++x) {
      EXPECT_EQ(at(static_cast<int>(x), 4).alpha != 0, c.onePeriod[x]) << "style " << c.style << " x " << x;
    }
  }
}

// The clip at 10.4 with size 10 snaps to 10..20, so columns 10 and 19 are fully red and 9 and 20
// stay empty. The blue rectangle lies outside the clip and appears only if EndClip lifted it.
TEST_F(DrawTest, ClipsToTheSnappedRectangleUntilItsEnd) {
  commands.push_back(BeginClip{{10.4, 10.4, 10, 10}, "clip"});
  commands.push_back(DrawRectangle{{0, 0, 64, 48}, std::nullopt, SolidBrush{red}});
  commands.push_back(EndClip{});
  commands.push_back(DrawRectangle{{40.5, 40.5, 4, 4}, std::nullopt, SolidBrush{blue}});
  run();
  EXPECT_EQ(at(10, 10), opaque_red);
  EXPECT_EQ(at(19, 19), opaque_red);
  EXPECT_EQ(at(9, 10), transparent);
  EXPECT_EQ(at(20, 19), transparent);
  EXPECT_EQ(at(41, 41), opaque_blue);
}

// A caller's context keeps its offset and clip: the list draws inside them,
// scaled from there, and the context's state comes back unchanged, scopes
// the list left open included.
TEST_F(DrawTest, OnACallersContextTheListDrawsInsideItsClipAndOffset) {
  commands.push_back(DrawRectangle{{0, 0, 64, 48}, std::nullopt, SolidBrush{red}});
  commands.push_back(BeginTranslate{5, 5, "left open"});
  const ContextHandle context(cairo_create(surface.get()));
  cairo_translate(context.get(), 10, 6);
  cairo_rectangle(context.get(), 0, 0, 20, 10);
  cairo_clip(context.get());
  cairo_matrix_t before;
  cairo_get_matrix(context.get(), &before);
  draw(context.get(), commands, 2.0, 1.0, direct_text_mode, nullptr);
  cairo_matrix_t after;
  cairo_get_matrix(context.get(), &after);
  // The offset would differ if the open translation leaked out, and the scale if the device scale
  // of 2 did.
  EXPECT_EQ(after.x0, before.x0);
  EXPECT_EQ(after.xx, before.xx);
  // The clip is 20 by 10 at the caller's offset (10, 6), so it covers columns 10 to 29 and rows 6
  // to 15. The list's rectangle is far larger, so only the clip can bound the red.
  EXPECT_EQ(at(10, 6), opaque_red);
  EXPECT_EQ(at(29, 15), opaque_red);
  EXPECT_EQ(at(9, 6), transparent);
  EXPECT_EQ(at(30, 15), transparent);
  EXPECT_EQ(at(10, 16), transparent);
}

TEST_F(DrawTest, AnEndRestoresExactlyOneSaveAndAnUnmatchedEndIsIgnored) {
  commands.push_back(BeginClip{{0, 0, 10, 10}, "clip"});
  commands.push_back(BeginTranslate{20, 20, "move"});
  commands.push_back(EndTranslate{});
  commands.push_back(EndClip{});
  commands.push_back(EndClip{});
  commands.push_back(DrawRectangle{{30.5, 30.5, 4, 4}, std::nullopt, SolidBrush{red}});
  run();
  // A clip still in force would hide this pixel, and a translation still in force would move the
  // rectangle 20 pixels away.
  EXPECT_EQ(at(31, 31), opaque_red);
  // A 4 pixel side offset by half a pixel touches 5 columns, two of them partly, hence 5 × 5.
  EXPECT_EQ(painted_pixels(surface.get()), 25); // 4 × 4 on a half-pixel offset
}

// The rectangle is the same for any colour, so layers cover each other exactly and a pixel inside
// shows which was drawn last.
CommandList layer_of(Color color) {
  CommandList list;
  list.push_back(DrawRectangle{{4.5, 4.5, 10, 10}, std::nullopt, SolidBrush{color}});
  return list;
}

// The group on BeginGroup is drawn from the back of its vector to the front, the one on EndGroup
// from front to back.
TEST_F(DrawTest, GroupsDrawTheirLayersLowestFirst) {
  auto lower = std::make_unique<DrawGroup>();
  lower->layers.push_back(layer_of(red));  // layer −1, drawn last
  lower->layers.push_back(layer_of(blue)); // layer −2, drawn first
  commands.push_back(BeginGroup{std::move(lower)});
  run();
  EXPECT_EQ(at(8, 8), opaque_red);

  auto upper = std::make_unique<DrawGroup>();
  upper->layers.push_back(layer_of(red));  // layer 1
  upper->layers.push_back(layer_of(blue)); // layer 2, drawn last
  commands.push_back(EndGroup{std::move(upper)});
  // The lower group is drawn again first and ends in red, so blue here can only come from the
  // upper group's last layer.
  run();
  EXPECT_EQ(at(8, 8), opaque_blue);
}

TEST_F(DrawTest, AScopeLeftOpenInsideAGroupEndsWithTheGroup) {
  auto upper = std::make_unique<DrawGroup>();
  upper->layers.emplace_back();
  // If this clip outlived the group, it would hide the rectangle drawn at 30.5.
  upper->layers.back().push_back(BeginClip{{0, 0, 2, 2}, "left open"});
  commands.push_back(EndGroup{std::move(upper)});
  commands.push_back(DrawRectangle{{30.5, 30.5, 4, 4}, std::nullopt, SolidBrush{red}});
  run();
  EXPECT_EQ(at(31, 31), opaque_red);
}

// In turn: a rectangle with neither pen nor brush, a shape without rectangles, a polyline of one
// point, a polygon of two points, and an arc.
TEST_F(DrawTest, DegenerateShapesDrawNothing) {
  commands.push_back(DrawRectangle{{1, 1, 10, 10}, std::nullopt, std::nullopt});
  commands.push_back(DrawShape{{}, 2.0, pen(1), SolidBrush{red}});
  commands.push_back(DrawPolyline{{{1, 1}}, pen(1)});
  commands.push_back(DrawPolygon{{{1, 1}, {30, 30}}, pen(1), SolidBrush{red}});
  commands.push_back(DrawArc{{20, 20}, 10, 0, 3, 2, 0, pen(1), std::nullopt});
  run();
  EXPECT_EQ(painted_pixels(surface.get()), 0);
}

TEST_F(DrawTest, ShapesWithFillAndPenPaintInside) {
  commands.push_back(DrawRoundedRectangle{{2, 2, 20, 10}, 3, pen(1), SolidBrush{red}});
  commands.push_back(DrawShape{{{30, 2, 10, 10}, {44, 2, 10, 10}}, 2, std::nullopt, SolidBrush{blue}});
  commands.push_back(DrawPolygon{{{2, 20}, {20, 20}, {2, 40}}, std::nullopt, SolidBrush{red}});
  commands.push_back(DrawCircle{{40, 32}, 6, pen(1), SolidBrush{blue}});
  commands.push_back(DrawPath{{PathMoveTo{{50, 20}}, PathRelLineTo{10, 0}, PathRelLineTo{0, 10}, PathClose{}},
                              std::nullopt, SolidBrush{red}});
  commands.push_back(DrawArc{{20, 30}, 4, 0, std::numbers::pi, 0, 1, std::nullopt, SolidBrush{blue}});
  run();
  EXPECT_EQ(at(12, 7), opaque_red);
  EXPECT_EQ(at(35, 7), opaque_blue);
  EXPECT_EQ(at(49, 7), opaque_blue);
  EXPECT_EQ(at(5, 24), opaque_red);
  EXPECT_EQ(at(40, 32), opaque_blue);
  EXPECT_EQ(at(58, 22), opaque_red);
  // With y growing downwards, angles from 0 to π sweep the half below the centre, so the sample
  // lies 2 pixels under it.
  EXPECT_EQ(at(20, 32), opaque_blue);
}

TEST_F(DrawTest, AWhollyTransparentPenLeavesThePixelsAsCairosStrokeDoes) {
  constexpr Color clear{0, 0, 0, 0};
  constexpr Color half_red{1, 0, 0, 0.5f};
  const SurfaceHandle expected = make_surface(64, 48);
  // Both surfaces start out opaque blue, so a half transparent fill blends with something and any
  // wrong trace of the pen would show.
  for (cairo_surface_t* s : {surface.get(), expected.get()}) {
    const ContextHandle cr(cairo_create(s));
    cairo_set_source_rgb(cr.get(), 0, 0, 1);
    cairo_paint(cr.get());
  }
  commands.push_back(DrawRectangle{{10.2, 10.2, 20, 10}, pen(1, 0, clear), SolidBrush{half_red}});
  commands.push_back(DrawLine{{5, 30}, {60, 30}, pen(3, 0, clear)});
  run();
  {
    // cairo's own stroke of the transparent pen after the fill.
    const ContextHandle cr(cairo_create(expected.get()));
    // The rectangle is given already snapped, 10.2 becoming 9.5, because cairo itself does no
    // snapping here.
    cairo_rectangle(cr.get(), 9.5, 9.5, 20, 10);
    cairo_set_source_rgba(cr.get(), 1, 0, 0, 0.5);
    // Preserving the path lets the stroke below follow the same outline; a plain fill would
    // discard it.
    cairo_fill_preserve(cr.get());
    cairo_set_source_rgba(cr.get(), 0, 0, 0, 0);
    cairo_set_line_width(cr.get(), 1);
    cairo_stroke(cr.get());
    cairo_move_to(cr.get(), 5.5, 29.5);
    cairo_line_to(cr.get(), 60.5, 29.5);
    cairo_set_line_width(cr.get(), 3);
    cairo_stroke(cr.get());
  }
  EXPECT_EQ(testing::compare_surfaces(surface.get(), expected.get(), 0), "");
}

// The source operator replaces pixels instead of blending, so a pen of alpha 0 erases. Leaving out
// the stroke of a transparent pen is therefore harmless only under operators such as cairo's
// default, over.
TEST_F(DrawTest, UnderTheSourceOperatorATransparentPenStillClearsWhatItStrokes) {
  const ContextHandle cr(cairo_create(surface.get()));
  cairo_set_source_rgb(cr.get(), 0, 0, 1);
  cairo_paint(cr.get());
  cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
  cairo_move_to(cr.get(), 5, 20.5);
  cairo_line_to(cr.get(), 40, 20.5);
  stroke_with_pen(Pen{Color{0, 0, 0, 0}, 1, 0, 0}, 1, cr.get());
  // A stroke of width 1 centred on y 20.5 covers row 20 exactly; row 10 keeps the background.
  EXPECT_EQ(at(20, 20), transparent);
  EXPECT_EQ(at(20, 10), opaque_blue);
}

// An EndSection closes the innermost open section, sections of the same name share one entry, and
// one that is never ended gets none. The text entry is present, at 0, though nothing here draws
// text.
TEST_F(DrawTest, StatisticsHoldSectionsAndAlwaysText) {
  commands.push_back(BeginSection{"rows"});
  commands.push_back(EndSection{});
  commands.push_back(BeginSection{"rows"});
  commands.push_back(BeginSection{"open"});
  auto upper = std::make_unique<DrawGroup>();
  upper->layers.emplace_back();
  upper->layers.back().push_back(BeginSection{"inner"});
  upper->layers.back().push_back(EndSection{});
  commands.push_back(EndGroup{std::move(upper)});
  commands.push_back(EndSection{}); // ends "open"
  commands.push_back(EndSection{}); // ends "rows"
  commands.push_back(EndSection{}); // nothing open: ignored
  commands.push_back(BeginSection{"never ended"});
  const DrawStatistics statistics = run();
  EXPECT_EQ(statistics.count("rows"), 1U);
  EXPECT_EQ(statistics.count("open"), 1U);
  EXPECT_EQ(statistics.count("inner"), 1U);
  EXPECT_EQ(statistics.count("never ended"), 0U);
  ASSERT_EQ(statistics.count("text"), 1U);
  EXPECT_EQ(statistics.at("text"), 0);
  // The inner section runs entirely within the open one, so it cannot have taken longer.
  EXPECT_GE(statistics.at("open"), statistics.at("inner"));
}

TEST_F(DrawTest, ZoomScalesGeometryButDeviceScaleOnlyTheSurface) {
  commands.push_back(DrawRectangle{{2.5, 2.5, 4, 4}, std::nullopt, SolidBrush{red}});
  run(1.0, 2.0);
  // Zoom 2 turns the side of 4 into 8, which touches 9 columns and 9 rows; without zoom the count
  // would be 25.
  EXPECT_EQ(painted_pixels(surface.get()), 81); // 8 × 8 device pixels on a half-pixel offset
}

} // namespace
} // namespace tvx::render::cairo
