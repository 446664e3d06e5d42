/*
 * Compares end symbols drawn from stamps with cairo's own drawing, for polygons, circles and arcs,
 * and counts the stamped ones. Two tests send lists through the executor with and without a
 * SymbolStamps and want no pixel to differ; the second alternates two looks on one row to show
 * that neither borrows the other's stamp. The last hands symbols straight to SymbolStamps::draw,
 * with one StretchPixelTarget for the whole run, and states exact counts. The first two symbols of
 * a look on a row go to cairo, so lists need three or more for a stamp to appear.
 */
#include "tvx/render/cairo/draw/symbol_stamps.hpp"

#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/diagram/bar_endpoint.hpp"

#include "testing/surface_testing.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace tvx::render::cairo {
namespace {

using testing::compare_surfaces;
using testing::make_surface;
using testing::noisy_surface;
using testing::PaneState;

constexpr int stamp_picture_width = 300;
constexpr int stamp_picture_height = 150;

constexpr Color outline_blue{0.1f, 0.2f, 0.7f, 1.0f};
constexpr Color fill_orange{0.95f, 0.55f, 0.1f, 1.0f};
constexpr Color see_through{0.2f, 0.8f, 0.3f, 0.5f};

// The kinds of end symbol (a display list's commands do not copy).
using Symbol = std::variant<DrawPolygon, DrawCircle, DrawArc>;

// The commands inside a clip and a translation, as a chart's pane draws its
// bars: through the executor with the stamps of a pass (counting the
// symbols they drew into `stamped`), or with every command run by cairo.
SurfaceHandle drawn(const std::vector<Symbol>& symbols, const PaneState& state, cairo_format_t format,
                    std::size_t* stamped) {
  // Both runs start from the same seeded noise, so comparing them with no tolerance shows the
  // drawing alone, blending with the background included.
  SurfaceHandle surface = noisy_surface(stamp_picture_width, stamp_picture_height, format, 4242);
  CommandList list;
  list.push_back(BeginClip{{3, 2, 250, 120}, "pane"});
  list.push_back(BeginTranslate{state.dx, state.dy, "pane"});
  for (const Symbol& symbol : symbols) {
    // Symbol is a narrower variant than the list's command type, so each symbol is unpacked and
    // its concrete kind copied into a new command. The caller's symbols stay intact for the run
    // without stamps.
    std::visit([&](const auto& kind) { list.push_back(kind); }, symbol);
  }
  list.push_back(EndTranslate{"pane"});
  list.push_back(EndClip{"pane"});
  const ContextHandle context(cairo_create(surface.get()));
  // Lives for one list only: repeats are recognised within a picture and nothing carries over to
  // the next pane state.
  SymbolStamps stamps;
  DrawContext dc;
  dc.context = context.get();
  // Without a pointer to the stamps the executor leaves every symbol to cairo, which yields the
  // reference picture.
  dc.symbolStamps = stamped != nullptr ? &stamps : nullptr;
  dc.deviceScale = state.deviceScale;
  dc.scale = state.deviceScale * state.zoom;
  dc.textMode = static_cast<int>(TextMode::direct);
  // Set before the clip command runs, so the clip scales too: at a factor of 2 it would end at
  // column 506, beyond the picture's 300, and the picture's edge does the cutting.
  cairo_scale(context.get(), dc.scale, dc.scale);
  for (const DrawCommand& command : list) {
    execute_command(dc, command);
  }
  // Read only after the last command, when the count is complete.
  if (stamped != nullptr) {
    *stamped = stamps.stamped();
  }
  return surface;
}

// The end symbol drawn with the pen and fill, `times` over, when it is one
// of the kinds stamps take.
void push_symbol(std::vector<Symbol>& list, DrawCommand& command, const std::optional<Pen>& pen,
                 const std::optional<Brush>& fill, int times = 1) {
  std::visit(
      [&](auto& kind) {
        using Kind = std::decay_t<decltype(kind)>;
        // Another kind of command adds nothing to the list and reports nothing, so a style that
        // yields one would quietly go untested.
        if constexpr (std::is_same_v<Kind, DrawPolygon> || std::is_same_v<Kind, DrawCircle> ||
                      std::is_same_v<Kind, DrawArc>) {
          // Writes into the caller's command, replacing the defaults endpoint_symbol was given, so
          // that an absent pen or fill is absent in the copies too.
          kind.pen = pen;
          kind.fill = fill;
          for (int k = 0; k < times; ++k) {
            list.push_back(kind);
          }
        }
      },
      command);
}

// Every end symbol of several sizes, a line of pixels a style (each at its
// own fraction of a pixel), each shape again and again along it at whole
// and fractional places, overlapping, some cut by the clip's edges and some
// across a power of two of columns.
std::vector<Symbol> symbols_of(const std::optional<Pen>& pen, const std::optional<Brush>& fill) {
  const EndpointStyle styles[] = {EndpointStyle::TriangleUp,
                                  EndpointStyle::TriangleDown,
                                  EndpointStyle::Diamond,
                                  EndpointStyle::FlatTopDiamond,
                                  EndpointStyle::FlatBottomDiamond,
                                  EndpointStyle::LeftHalfFlatTopDiamond,
                                  EndpointStyle::RightHalfFlatTopDiamond,
                                  EndpointStyle::LeftHalfFlatBottomDiamond,
                                  EndpointStyle::RightHalfFlatBottomDiamond,
                                  EndpointStyle::Circle,
                                  EndpointStyle::LeftHalfCircle,
                                  EndpointStyle::RightHalfCircle};
  const double sides[] = {5.0, 8.0, 11.0};
  const double fractions[] = {0.0, 0.25, 0.5, 0.75};
  std::vector<Symbol> list;
  for (std::size_t s = 0; s < std::size(styles); ++s) {
    // Rows lie 10.75 apart, or 9.75 where the fraction falls back from 0.75 to 0. Both are less
    // than the largest side of 11, so symbols of neighbouring rows can overlap.
    const double y = -3.0 + static_cast<double>(s) * 10.5 + fractions[s % std::size(fractions)];
    for (std::size_t copy = 0; copy < 7; ++copy) {
      for (std::size_t k = 0; k < std::size(sides); ++k) {
        // Copies of one size are 36 apart before their fraction, and the fraction repeats after
        // four: copies 0 and 4 differ by exactly 144. The last symbol starts near column 236, so
        // an unscaled row passes columns 64 and 128.
        const double x = -4.0 + static_cast<double>(copy * std::size(sides) + k) * 12.0 +
                         fractions[(s + copy) % std::size(fractions)];
        // Not const, because push_symbol changes the command it is given.
        std::optional<DrawCommand> symbol = endpoint_symbol(styles[s], {x, y, sides[k], sides[k]},
                                                            fill.value_or(SolidBrush{}), pen.value_or(Pen{}));
        EXPECT_TRUE(symbol.has_value());
        if (!symbol) {
          continue;
        }
        // Twice in the same place every third copy: the second blends over
        // the first.
        push_symbol(list, *symbol, pen, fill, copy % 3 == 0 ? 2 : 1);
      }
    }
  }
  return list;
}

TEST(SymbolStampsTest, ShowsCairosPixelsForEveryShapeAndPhase) {
  const PaneState pane_states[] = {{1.0, 1.0, 0.0, 0.0},   {1.0, 1.0, -3.25, 0.5}, {1.0, 1.0, 0.1, 0.3},
                                   {2.0, 1.0, -1.5, 0.0},  {1.25, 1.0, 0.5, 0.25}, {1.0, 1.5, 0.0, 0.0},
                                   {1.0, 0.75, 0.4, 0.6}};
  struct Look {
    const char* name;
    std::optional<Pen> pen;
    std::optional<Brush> fill;
    bool stamped; // whether any of its symbols can come from a stamp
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
      const std::vector<Symbol> symbols = symbols_of(look.pen, look.fill);
      std::size_t stampedInAll = 0;
      // The same symbols are drawn anew under each state. Only scale and shift vary, and with them
      // the place of each symbol on the pixel grid.
      for (const PaneState& state : pane_states) {
        SCOPED_TRACE(::testing::Message() << look.name << ", format " << format << ", device scale "
                                          << state.deviceScale << ", zoom " << state.zoom << ", shift " << state.dx
                                          << " " << state.dy);
        // The stamped run comes with a counter and the other with a null pointer, and that
        // argument alone decides which way drawn takes.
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

// Symbols of one shape and phase on one row that differ only in colour, or
// only in pen width, alternate along it, each look often enough to be
// stamped: each symbol shows its own look (a stamp serves only the look it
// was made of).
TEST(SymbolStampsTest, AStampServesOnlyItsOwnLook) {
  // Serves as a fill in one pair and as a pen in another, so each pair differs in one property
  // only.
  const Color fill_green{0.1f, 0.7f, 0.2f, 1.0f};
  struct Pair {
    const char* name;
    Pen firstPen;
    Brush firstFill;
    Pen secondPen;
    Brush secondFill;
  };
  const Pair pairs[] = {
      {"fill colours", Pen{outline_blue, 1.0, 0, 0}, SolidBrush{fill_orange}, Pen{outline_blue, 1.0, 0, 0},
       SolidBrush{fill_green}},
      {"pen colours", Pen{outline_blue, 1.0, 0, 0}, SolidBrush{fill_orange}, Pen{fill_green, 1.0, 0, 0},
       SolidBrush{fill_orange}},
      {"pen widths", Pen{outline_blue, 1.0, 0, 0}, SolidBrush{fill_orange}, Pen{outline_blue, 3.0, 0, 0},
       SolidBrush{fill_orange}},
  };
  for (const Pair& pair : pairs) {
    for (const EndpointStyle style : {EndpointStyle::TriangleUp, EndpointStyle::Diamond, EndpointStyle::Circle}) {
      std::vector<Symbol> symbols;
      // Twelve symbols, six of each look, so both come often enough to be stamped. They start at
      // columns 10, 26 and so on to 186, whole steps of 16, which keeps their phase equal.
      for (int k = 0; k < 12; ++k) {
        const bool second = k % 2 == 1;
        const Pen& pen = second ? pair.secondPen : pair.firstPen;
        const Brush& fill = second ? pair.secondFill : pair.firstFill;
        std::optional<DrawCommand> symbol = endpoint_symbol(style, {10.0 + 16.0 * k, 20.0, 8.0, 8.0}, fill, pen);
        // Stops the test on a missing symbol, since the next line reads the optional.
        ASSERT_TRUE(symbol.has_value());
        push_symbol(symbols, *symbol, pen, fill);
      }
      SCOPED_TRACE(::testing::Message() << pair.name << ", style " << static_cast<int>(style));
      const PaneState state{1.0, 1.0, 0.0, 0.0};
      std::size_t stamped = 0;
      const SurfaceHandle withStamps = drawn(symbols, state, CAIRO_FORMAT_RGB24, &stamped);
      const SurfaceHandle byCairo = drawn(symbols, state, CAIRO_FORMAT_RGB24, nullptr);
      // Without this the comparison would also hold if both pictures came from cairo.
      EXPECT_GT(stamped, 0u);
      EXPECT_EQ(compare_surfaces(withStamps.get(), byCairo.get(), 0), "");
    }
  }
}

// How many of the symbols come from a stamp under the set-up.
std::size_t stamped_count(const std::vector<Symbol>& symbols, const std::function<void(cairo_t*)>& setUp,
                          cairo_format_t format = CAIRO_FORMAT_RGB24) {
  const SurfaceHandle surface = make_surface(400, 40, format);
  const ContextHandle context(cairo_create(surface.get()));
  // A window's paint is clipped (cairo lists no rectangles of no clip).
  cairo_rectangle(context.get(), 0, 0, 400, 40);
  // Set before the set-up runs: a case that clips again narrows this clip, as cairo intersects the
  // two.
  cairo_clip(context.get());
  setUp(context.get());
  SymbolStamps stamps;
  // One target can serve every draw because the set-up is finished by now and nothing here changes
  // the clip afterwards, so it never has to be forgotten.
  StretchPixelTarget target;
  for (const Symbol& symbol : symbols) {
    // Picks the draw for the symbol's concrete kind. The executor is not involved, so the counts
    // depend on the stamps and the context alone.
    std::visit([&](const auto& kind) { stamps.draw(kind, context.get(), target); }, symbol);
  }
  return stamps.stamped();
}

Symbol diamond_at(double x, double y, std::optional<Pen> pen = Pen{outline_blue, 1.0, 0, 0},
                       std::optional<Brush> fill = SolidBrush{fill_orange}) {
  return DrawPolygon{{{x + 4, y}, {x + 8, y + 4}, {x + 4, y + 8}, {x, y + 4}}, std::move(pen), std::move(fill)};
}

Symbol half_circle_at(double x, double y) {
  // The angles are π apart, half a turn, around the middle of the same 8 by 8 box that diamond_at
  // fills, so both can stand at the same places in the cases.
  return DrawArc{{x + 4, y + 4}, 4, std::numbers::pi / 2, 3 * std::numbers::pi / 2, 0, 1,
                 Pen{outline_blue, 1.0, 0, 0}, SolidBrush{fill_orange}};
}

Symbol circle_at(double x, double y) {
  return DrawCircle{{x + 4, y + 4}, 4, Pen{outline_blue, 1.0, 0, 0}, SolidBrush{fill_orange}};
}

TEST(SymbolStampsTest, StampsOnlyRepeatedLooksWhereCairosResultIsCertain) {
  const auto plain = [](cairo_t*) {};
  // Columns 64 to 127: one power of two.
  const std::vector<Symbol> four = {diamond_at(70, 12), diamond_at(80, 12), diamond_at(90, 12), diamond_at(100, 12)};
  // Four equal symbols at the places of `four`. A look that could be stamped would give 2, so the
  // 0 expected of these looks is down to the pen or the fill.
  const auto look_of = [](std::optional<Pen> pen, std::optional<Brush> fill) {
    return std::vector<Symbol>{diamond_at(70, 12, pen, fill), diamond_at(80, 12, pen, fill),
                                    diamond_at(90, 12, pen, fill), diamond_at(100, 12, pen, fill)};
  };
  // Rows of a long list above the view, three symbols of a look a row,
  // then the four in view.
  std::vector<Symbol> belowMany;
  for (int row = 0; row < 300; ++row) {
    for (int copy = 0; copy < 3; ++copy) {
      // The highest of these boxes in number order ends at -30 + 8 = -22, above the image, and
      // later rows lie further up. Each row has the three symbols that would earn a stamp in view.
      belowMany.push_back(diamond_at(70 + 10 * copy, -30 - 20 * row));
    }
  }
  // The four in view come last, after 900 symbols outside, and must still give 2: those outside
  // neither count as stamped nor use up the room.
  belowMany.insert(belowMany.end(), four.begin(), four.end());
  struct Case {
    const char* name;
    std::vector<Symbol> symbols;
    std::function<void(cairo_t*)> setUp;
    std::size_t stamped;
  };
  // In the row case the diamond at row 13 goes to cairo and those at 100 and 110 are stamped. In
  // the column case 5 symbols less the first 2 leave 3, so the one at column 140 counts as stamped
  // as well. The cases with a third symbol of another colour or width expect 0, where a shared
  // look would give 1.
  const Case cases[] = {
      {"the first two of a look go to cairo, the others are stamped", four, plain, 2},
      {"half circles", {half_circle_at(70, 12), half_circle_at(80, 12), half_circle_at(90, 12), half_circle_at(100, 12)},
       plain, 2},
      {"circles", {circle_at(70, 12), circle_at(80, 12), circle_at(90, 12), circle_at(100, 12)}, plain, 2},
      {"a stamp holds for its own row of pixels",
       {diamond_at(70, 12), diamond_at(80, 12), diamond_at(90, 13), diamond_at(100, 12), diamond_at(110, 12)}, plain, 2},
      {"a stamp holds within its power of two of columns",
       {diamond_at(70, 12), diamond_at(80, 12), diamond_at(90, 12), diamond_at(140, 12), diamond_at(100, 12)}, plain, 3},
      {"a stamp the clip cuts goes to cairo", four,
       [](cairo_t* cr) {
         // The last diamond covers columns 100 to 108 and the clip ends at 112, yet just 1 is
         // expected: a stamp counts as cut when the clip comes this near, not only when it crosses
         // the shape.
         cairo_rectangle(cr, 0, 0, 112, 40);
         cairo_clip(cr);
       },
       1},
      {"symbols outside the clip leave the room of the stamps to those in view", belowMany, plain, 2},
      {"a clip of two rectangles", four,
       [](cairo_t* cr) {
         // All four diamonds lie inside the second rectangle, columns 60 to 160, and both
         // rectangles are on whole pixels. It is the clip being two rectangles that leaves them to
         // cairo.
         cairo_rectangle(cr, 0, 0, 50, 40);
         cairo_rectangle(cr, 60, 0, 100, 40);
         cairo_clip(cr);
       },
       0},
      {"another colour is another look",
       {diamond_at(70, 12), diamond_at(80, 12), diamond_at(90, 12, Pen{outline_blue, 1.0, 0, 0}, SolidBrush{Color{0.9f, 0.5f, 0.1f, 1.0f}})},
       plain, 0},
      {"another pen width is another look",
       {diamond_at(70, 12), diamond_at(80, 12), diamond_at(90, 12, Pen{outline_blue, 2.0, 0, 0})}, plain, 0},
      {"a see-through fill", look_of(std::nullopt, SolidBrush{see_through}), plain, 0},
      {"a see-through pen", look_of(Pen{see_through, 1.0, 0, 0}, std::nullopt), plain, 0},
      {"a dashed pen", look_of(Pen{outline_blue, 1.0, 1, 0}, SolidBrush{fill_orange}), plain, 0},
      {"a pen of its own antialiasing", look_of(Pen{outline_blue, 1.0, 0, 1}, SolidBrush{fill_orange}), plain, 0},
      {"a hatched fill", look_of(std::nullopt, HatchBrush{9, fill_orange, outline_blue}), plain, 0},
      {"without antialiasing", four, [](cairo_t* cr) { cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE); }, 0},
      {"under another operator", four, [](cairo_t* cr) { cairo_set_operator(cr, CAIRO_OPERATOR_ADD); }, 0},
      {"a clip off whole pixels", four,
       [](cairo_t* cr) {
         // The clip runs from 0.5 to 160.5 with every diamond well inside, so its fractional edges
         // alone rule the stamps out.
         cairo_rectangle(cr, 0.5, 0, 160, 40);
         cairo_clip(cr);
       },
       0},
      {"a device offset", four, [](cairo_t* cr) { cairo_surface_set_device_offset(cairo_get_target(cr), 1, 0); }, 0},
      {"under a rotation", four, [](cairo_t* cr) { cairo_rotate(cr, 0.3); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(stamped_count(c.symbols, c.setUp), c.stamped);
  }
  // The same four symbols give 2 on RGB24; an A8 image has no colour channels, and there none is
  // stamped.
  EXPECT_EQ(stamped_count(four, plain, CAIRO_FORMAT_A8), 0U) << "an alpha image";
}

} // namespace
} // namespace tvx::render::cairo
