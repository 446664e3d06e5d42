/*
 * Compares polygons drawn from stamps with the same polygons drawn by cairo, pixel for pixel, and
 * counts how many came from a stamp. The picture test sends lists of end symbols through the
 * executor twice, with and without a PolygonStamps, over equal noise and under several scales and
 * shifts. The counting test hands polygons straight to PolygonStamps::draw and states the exact
 * number stamped for each set-up. Both are needed: equal pictures alone would also pass if nothing
 * were ever stamped.
 */
#include "tvx/render/cairo/draw/polygon_stamps.hpp"

#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/diagram/bar_endpoint.hpp"

#include "testing/surface_testing.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tvx::render::cairo {
namespace {

using testing::compare_surfaces;
using testing::make_surface;
using testing::PaneState;
using testing::noisy_surface;

constexpr int stamp_picture_width = 220;
constexpr int stamp_picture_height = 120;

constexpr Color outline_blue{0.1f, 0.2f, 0.7f, 1.0f};
constexpr Color fill_orange{0.95f, 0.55f, 0.1f, 1.0f};
constexpr Color see_through{0.2f, 0.8f, 0.3f, 0.5f};

// The commands inside a clip and a translation, as a chart's pane draws its
// bars: through the executor with the stamps of a pass (counting the
// polygons they drew into `stamped`), or with every command run by cairo as
// the executor would without stamps.
SurfaceHandle drawn(const std::vector<DrawPolygon>& symbols, const PaneState& state, cairo_format_t format,
                    std::size_t* stamped) {
  // The fixed seed gives the stamped and the cairo run the same background. Noise rather than one
  // flat colour also shows a stamp that blends wrongly or writes pixels it should leave.
  SurfaceHandle surface = noisy_surface(stamp_picture_width, stamp_picture_height, format, 4242);
  CommandList list;
  // The clip is given before scaling: at a scale of 2 it reaches from column 6 to 366, so on the
  // right the picture's own edge at 220 cuts the symbols instead.
  list.push_back(BeginClip{{3, 2, 180, 90}, "pane"});
  list.push_back(BeginTranslate{state.dx, state.dy, "pane"});
  for (const DrawPolygon& symbol : symbols) {
    list.push_back(symbol);
  }
  list.push_back(EndTranslate{"pane"});
  list.push_back(EndClip{"pane"});
  const ContextHandle context(cairo_create(surface.get()));
  // One set of stamps serves the whole list, as a shape is stamped only once it has been met
  // before.
  PolygonStamps stamps;
  DrawContext dc;
  dc.context = context.get();
  // A null pointer here is what selects the run without stamps. Otherwise both runs go through the
  // same commands and the same settings.
  dc.polygonStamps = stamped != nullptr ? &stamps : nullptr;
  dc.deviceScale = state.deviceScale;
  dc.scale = state.deviceScale * state.zoom;
  dc.textMode = static_cast<int>(TextMode::direct);
  // The scale has to be on the context before the first command, so that clip, translation and
  // symbols share it. It must equal dc.scale, which tells the executor the same factor.
  cairo_scale(context.get(), dc.scale, dc.scale);
  for (const DrawCommand& command : list) {
    execute_command(dc, command);
  }
  if (stamped != nullptr) {
    *stamped = stamps.stamped();
  }
  return surface;
}

// Every polygon end symbol of several sizes, a line of pixels a style
// (each at its own fraction of a pixel), each shape again and again along
// it at whole and fractional places, some cut by the clip's edges.
std::vector<DrawPolygon> symbols_of(const std::optional<Pen>& pen, const std::optional<Brush>& fill) {
  // Only styles whose symbol is a DrawPolygon belong here, because std::get below throws for
  // another kind.
  const EndpointStyle styles[] = {EndpointStyle::TriangleUp,
                                  EndpointStyle::TriangleDown,
                                  EndpointStyle::Diamond,
                                  EndpointStyle::FlatTopDiamond,
                                  EndpointStyle::FlatBottomDiamond,
                                  EndpointStyle::LeftHalfFlatTopDiamond,
                                  EndpointStyle::RightHalfFlatTopDiamond,
                                  EndpointStyle::LeftHalfFlatBottomDiamond,
                                  EndpointStyle::RightHalfFlatBottomDiamond};
  const double sides[] = {5.0, 8.0, 11.0};
  const double fractions[] = {0.0, 0.25, 0.5, 0.75};
  std::vector<DrawPolygon> list;
  for (std::size_t s = 0; s < std::size(styles); ++s) {
    // Rows advance by 10.5 plus the step in the fraction: the first is at -3, cut by the clip's
    // top, the second at -3 + 10.5 + 0.25 = 7.75.
    const double y = -3.0 + static_cast<double>(s) * 10.5 + fractions[s % std::size(fractions)];
    for (std::size_t k = 0; k < std::size(sides); ++k) {
      for (std::size_t copy = 0; copy < 4; ++copy) {
        // Copies of one size stand 48 apart before their fraction, which moves on by one with each
        // copy: the first style's four copies get 0, 0.25, 0.5 and 0.75.
        const double x = -4.0 + static_cast<double>(copy * std::size(sides) + k) * 16.0 +
                         fractions[(s + copy) % std::size(fractions)];
        const std::optional<DrawCommand> symbol = endpoint_symbol(
            styles[s], {x, y, sides[k], sides[k]}, fill.value_or(SolidBrush{}), pen.value_or(Pen{}));
        // The check only records a failure and runs on, so the test below it keeps the empty
        // optional from being read.
        EXPECT_TRUE(symbol.has_value());
        if (!symbol) {
          continue;
        }
        auto polygon = std::get<DrawPolygon>(*symbol);
        // endpoint_symbol takes a pen and a brush that cannot be absent, so it was given defaults.
        // Writing the optionals back makes "outline alone" and "fill alone" really lack the other
        // part.
        polygon.pen = pen;
        polygon.fill = fill;
        list.push_back(std::move(polygon));
      }
    }
  }
  return list;
}

TEST(PolygonStampsTest, ShowsCairosPixelsForEveryShapeAndPhase) {
  // Together the device scales and zooms give factors of 1, 2, 1.25, 1.5 and 0.75, and the shifts
  // add fractions of a pixel, so that symbols meet the pixel grid in many phases.
  const PaneState pane_states[] = {{1.0, 1.0, 0.0, 0.0},   {1.0, 1.0, -3.25, 0.5}, {1.0, 1.0, 0.1, 0.3},
                                   {2.0, 1.0, -1.5, 0.0},  {1.25, 1.0, 0.5, 0.25}, {1.0, 1.5, 0.0, 0.0},
                                   {1.0, 0.75, 0.4, 0.6}};
  struct Look {
    const char* name;
    std::optional<Pen> pen;
    std::optional<Brush> fill;
    bool stamped; // whether any of its polygons can come from a stamp
  };
  const Look looks[] = {
      {"outlined", Pen{outline_blue, 1.0, 0, 0}, SolidBrush{fill_orange}, true},
      {"wide outline", Pen{outline_blue, 2.0, 0, 0}, SolidBrush{fill_orange}, true},
      {"outline of three", Pen{outline_blue, 3.0, 0, 0}, SolidBrush{fill_orange}, true},
      {"outline alone", Pen{outline_blue, 1.0, 0, 0}, std::nullopt, true},
      {"fill alone", std::nullopt, SolidBrush{fill_orange}, true},
      {"fill under a clear pen", Pen{Color{0, 0, 0, 0}, 1.0, 0, 0}, SolidBrush{fill_orange}, true},
      {"see-through fill (cairo's)", Pen{outline_blue, 1.0, 0, 0}, SolidBrush{see_through}, false},
  };
  for (const cairo_format_t format : {CAIRO_FORMAT_RGB24, CAIRO_FORMAT_ARGB32}) {
    for (const Look& look : looks) {
      const std::vector<DrawPolygon> symbols = symbols_of(look.pen, look.fill);
      // Summed over the pane states, because a single state need not bring a stamp for the look.
      std::size_t stampedInAll = 0;
      for (const PaneState& state : pane_states) {
        SCOPED_TRACE(::testing::Message() << look.name << ", format " << format << ", device scale "
                                          << state.deviceScale << ", zoom " << state.zoom << ", shift " << state.dx
                                          << " " << state.dy);
        std::size_t stampedHere = 0;
        const SurfaceHandle stamped = drawn(symbols, state, format, &stampedHere);
        const SurfaceHandle byCairo = drawn(symbols, state, format, nullptr);
        EXPECT_EQ(compare_surfaces(stamped.get(), byCairo.get(), 0), "");
        stampedInAll += stampedHere;
      }
      // The pictures compared hold stamps wherever a look can have them.
      EXPECT_EQ(stampedInAll > 0, look.stamped) << look.name << ", format " << format << ": " << stampedInAll;
    }
  }
}

// How many of the polygons come from a stamp under the set-up.
std::size_t stamped_count(const std::vector<DrawPolygon>& polygons, const std::function<void(cairo_t*)>& setUp,
                          cairo_format_t format = CAIRO_FORMAT_RGB24) {
  const SurfaceHandle surface = make_surface(160, 32, format);
  const ContextHandle context(cairo_create(surface.get()));
  // The set-up runs before the first draw, so all polygons of a case meet the same clip, matrix
  // and settings.
  setUp(context.get());
  // New for each call, so that no shape remembered from one case counts as a repeat in the next.
  PolygonStamps stamps;
  for (const DrawPolygon& polygon : polygons) {
    stamps.draw(polygon, context.get());
  }
  return stamps.stamped();
}

DrawPolygon diamond_at(double x, double y, std::optional<Pen> pen = Pen{outline_blue, 1.0, 0, 0},
                       std::optional<Brush> fill = SolidBrush{fill_orange}) {
  // The corners run from the top clockwise and fill a box of 8 by 8 whose upper left corner is (x,
  // y): at (70, 8) the diamond covers columns 70 to 78.
  return DrawPolygon{{{x + 4, y}, {x + 8, y + 4}, {x + 4, y + 8}, {x, y + 4}}, std::move(pen), std::move(fill)};
}

TEST(PolygonStampsTest, StampsOnlyRepeatedShapesWhereCairosResultIsCertain) {
  const auto plain = [](cairo_t*) {};
  // Columns 64 to 127: one power of two.
  const std::vector<DrawPolygon> three = {diamond_at(70, 8), diamond_at(86, 8), diamond_at(102, 8)};
  struct Case {
    const char* name;
    std::vector<DrawPolygon> polygons;
    std::function<void(cairo_t*)> setUp;
    std::size_t stamped;
  };
  // Cases of two polygons expect 0 where a shared or stampable shape would give 1, the second
  // being the repeat. In the case with column 140, that diamond lies past 127 and is not stamped,
  // yet the one at 102 after it still is, which makes 2.
  const Case cases[] = {
      {"the first of a shape goes to cairo, the others are stamped", three, plain, 2},
      {"a stamp holds for its own row of pixels", {diamond_at(70, 8), diamond_at(86, 9), diamond_at(102, 8)}, plain, 1},
      {"a stamp holds within its power of two of columns",
       {diamond_at(70, 8), diamond_at(86, 8), diamond_at(140, 8), diamond_at(102, 8)}, plain, 2},
      {"a stamp the clip cuts goes to cairo", three,
       [](cairo_t* cr) {
         // The clip ends at column 104 and the third diamond covers 102 to 110, so only the
         // second, at 86, is stamped.
         cairo_rectangle(cr, 0, 0, 104, 30);
         cairo_clip(cr);
       },
       1},
      {"another colour is another shape",
       {diamond_at(70, 8), diamond_at(86, 8, Pen{outline_blue, 1.0, 0, 0}, SolidBrush{Color{0.9f, 0.5f, 0.1f, 1.0f}})},
       plain, 0},
      {"another pen width is another shape", {diamond_at(70, 8), diamond_at(86, 8, Pen{outline_blue, 2.0, 0, 0})}, plain,
       0},
      {"a see-through fill", {diamond_at(70, 8, std::nullopt, SolidBrush{see_through}), diamond_at(86, 8, std::nullopt, SolidBrush{see_through})}, plain, 0},
      {"a see-through pen", {diamond_at(70, 8, Pen{see_through, 1.0, 0, 0}), diamond_at(86, 8, Pen{see_through, 1.0, 0, 0})}, plain, 0},
      {"a dashed pen", {diamond_at(70, 8, Pen{outline_blue, 1.0, 1, 0}), diamond_at(86, 8, Pen{outline_blue, 1.0, 1, 0})}, plain, 0},
      {"a pen of its own antialiasing", {diamond_at(70, 8, Pen{outline_blue, 1.0, 0, 1}), diamond_at(86, 8, Pen{outline_blue, 1.0, 0, 1})}, plain, 0},
      {"a hatched fill", {diamond_at(70, 8, std::nullopt, HatchBrush{9, fill_orange, outline_blue}), diamond_at(86, 8, std::nullopt, HatchBrush{9, fill_orange, outline_blue})}, plain, 0},
      {"without antialiasing", three, [](cairo_t* cr) { cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE); }, 0},
      {"under another operator", three, [](cairo_t* cr) { cairo_set_operator(cr, CAIRO_OPERATOR_ADD); }, 0},
      {"a clip off whole pixels", three,
       [](cairo_t* cr) {
         cairo_rectangle(cr, 0.5, 0, 60, 30);
         cairo_clip(cr);
       },
       0},
      {"a device offset", three, [](cairo_t* cr) { cairo_surface_set_device_offset(cairo_get_target(cr), 1, 0); }, 0},
      {"under a rotation", three, [](cairo_t* cr) { cairo_rotate(cr, 0.3); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(stamped_count(c.polygons, c.setUp), c.stamped);
  }
  // An A8 image holds no colour, and the same three diamonds that give 2 on RGB24 give none here.
  EXPECT_EQ(stamped_count(three, plain, CAIRO_FORMAT_A8), 0U) << "an alpha image";
}

} // namespace
} // namespace tvx::render::cairo
