/*
 * Holds the executor's drawing of see-through hatched rectangles to cairo's own result, byte for
 * byte. Two tests build a list of bars and pass it twice to drawn_bars, once for the executor to
 * choose its way and once with cairo forced to draw, then compare the two surfaces at tolerance 0.
 * The third test asks store_hatched_rectangle directly, through hatch_stored, whether it takes a
 * rectangle under a given context state. It is needed beside the others, since their comparisons
 * would also pass if the executor left the whole work to cairo.
 */
#include "tvx/render/cairo/draw/hatched_rectangle.hpp"

#include "tvx/render/cairo/draw/draw.hpp"

#include "testing/surface_testing.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace tvx::render::cairo {
namespace {

using testing::compare_surfaces;
using testing::make_surface;
using testing::PaneState;

constexpr Color hatch_green{0.5f, 0.9f, 0.5f, 1.0f};
// With alpha 0 it serves both as a hatch ground that lets the backdrop through and as a pen that
// shows nothing.
constexpr Color clear_white{1.0f, 1.0f, 1.0f, 0.0f};
constexpr Color see_through_red{0.9f, 0.2f, 0.1f, 0.6f};
constexpr Color faint_blue{0.1f, 0.3f, 0.9f, 0.25f};

// The rectangles drawn one by one inside a clip and a translation, as the
// chart's pane draws its bars: through the executor, or by cairo alone
// (a miter limit below 2 keeps every rectangle from being stored).
SurfaceHandle drawn_bars(const std::vector<DrawRectangle>& rectangles, const PaneState& state, cairo_format_t format,
                    bool cairoAlone) {
  // The fixed seed gives both ways of drawing the same backdrop. See-through colours mix with what
  // lies beneath, so different noise would make the results differ.
  SurfaceHandle surface = testing::noisy_surface(150, 64, format, 777);
  const ContextHandle context(cairo_create(surface.get()));
  if (cairoAlone) {
    // The limit itself changes no pixel of cairo's drawing: it matters to the joins of a stroke,
    // and the pens in these tests are absent or clear.
    cairo_set_miter_limit(context.get(), 1.9);
  }
  for (const DrawRectangle& rectangle : rectangles) {
    // A list for each rectangle opens and closes the clip and the translation around it, while the
    // context and its surface stay, so later bars blend over earlier ones.
    CommandList list;
    list.push_back(BeginClip{{1, 1, 120, 48}, "pane"});
    list.push_back(BeginTranslate{state.dx, state.dy, "pane"});
    list.push_back(rectangle);
    list.push_back(EndTranslate{"pane"});
    list.push_back(EndClip{"pane"});
    draw(context.get(), list, state.deviceScale, state.zoom, static_cast<int>(TextMode::direct), nullptr);
  }
  return surface;
}

struct HatchLook {
  const char* name;
  HatchBrush brush;
};

// Each look has at least one colour with an alpha below 1, as a hatch of two opaque colours is not
// stored. Styles 2 and 5 are drawn as antialiased lines, 9 and 26 from bit rows.
const HatchLook hatch_looks[] = {
    {"25 percent over clear", HatchBrush{9, hatch_green, clear_white}},
    {"antialiased diagonal", HatchBrush{2, see_through_red, clear_white}},
    {"cross of two see-through colours", HatchBrush{5, see_through_red, faint_blue}},
    {"opaque lines over a faint ground", HatchBrush{26, hatch_green, faint_blue}},
};

TEST(HatchedRectangleTest, ShowsCairosPixelsAtEveryAnchorOffset) {
  const PaneState pane_states[] = {{1.0, 1.0, 0.0, 0.0},  {1.0, 1.0, -3.25, 0.5}, {1.0, 1.0, 0.1, 0.3},
                          {2.0, 1.0, -1.5, 0.0}, {1.25, 1.0, 0.5, 0.25}, {1.0, 1.5, 0.0, 0.0}};
  // A clear pen adds no colour, yet its presence and width are part of the command, so the two
  // ways have to agree with it and without it.
  const std::optional<Pen> pens[] = {std::nullopt, Pen{clear_white, 1.0, 0, 0}, Pen{clear_white, 2.0, 0, 0}};
  struct BarSize {
    double width, height;
  };
  // From no width at all and less than a pixel up to 26.5, more than three tiles of 8 pixels at
  // scale 1.
  const BarSize sizes[] = {{0.0, 2.0}, {0.5, 0.5}, {1.0, 2.0}, {13.0, 3.0}, {26.5, 4.0}};
  for (const cairo_format_t format : {CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24}) {
    for (const HatchLook& look : hatch_looks) {
      for (const std::optional<Pen>& pen : pens) {
        // Every phase of the tile on both axes, some of the rectangles
        // reaching out of the clip at the left and the top.
        std::vector<DrawRectangle> rectangles;
        for (int x = -3; x <= 8; ++x) {
          for (int y = -1; y <= 7; ++y) {
            // The added 3 and 1 keep the sum from going below zero before the cast: it runs from 0
            // at x = -3, y = -1 to 19 at x = 8, y = 7, which picks size 19 % 5 = 4.
            const BarSize& size = sizes[static_cast<std::size_t>(x + 3 + y + 1) % std::size(sizes)];
            // Ten units and an eighth for each step of x move the left edge through the 8-pixel
            // tile in whole and fractional parts: x = 1 gives 10.125, which is 2.125 into a tile,
            // and x = 4 gives 40.5, which is 0.5.
            rectangles.push_back(DrawRectangle{{x * 10.0 + x * 0.125, y * 6.0 + 0.25, size.width, size.height},
                                               pen, look.brush});
          }
        }
        for (const PaneState& state : pane_states) {
          SCOPED_TRACE(::testing::Message() << look.name << ", pen " << (pen ? pen->width : 0.0) << ", format "
                                            << format << ", device scale " << state.deviceScale << ", zoom "
                                            << state.zoom << ", shift " << state.dx << " " << state.dy);
          const SurfaceHandle executed = drawn_bars(rectangles, state, format, false);
          const SurfaceHandle byCairo = drawn_bars(rectangles, state, format, true);
          EXPECT_EQ(compare_surfaces(executed.get(), byCairo.get(), 0), "");
        }
      }
    }
  }
}

// A rolled-up line's bars: wide ones on the same rows, each blended over
// those before it, their runs long enough for the wide blends and ending
// at every remainder of the tile's width.
TEST(HatchedRectangleTest, BlendsOverlappingWideBarsAsCairoDoes) {
  const PaneState pane_states[] = {{1.0, 1.0, 0.0, 0.0}, {1.0, 1.0, -3.5, 0.5}};
  const double widths[] = {16.0, 17.0, 23.0, 24.0, 31.5, 40.5, 61.0, 99.5, 112.0};
  for (const cairo_format_t format : {CAIRO_FORMAT_ARGB32, CAIRO_FORMAT_RGB24}) {
    for (const HatchLook& look : hatch_looks) {
      std::vector<DrawRectangle> rectangles;
      for (std::size_t i = 0; i < 40; ++i) {
        const double width = widths[i % std::size(widths)];
        // As 7 and 23 share no factor, 23 bars in a row get different whole offsets, and one bar
        // in three is moved by half a pixel: i = 3 gives 21 - 2 + 0.5 = 19.5. The first starts at
        // -1.5, left of the clip.
        const double left = static_cast<double>((i * 7) % 23) - 2.0 + (i % 3 == 0 ? 0.5 : 0.0);
        // Makes two bands: bars 0 to 19 start at 3 or 3.5, bars 20 to 39 at 23 or 23.5. Heights of
        // 2 to 5 let bars of a band overlap but keep the bands apart.
        const double top = 3.0 + static_cast<double>(i % 2) * 0.5 + static_cast<double>(i / 20) * 20.0;
        rectangles.push_back(DrawRectangle{{left, top, width, 2.0 + static_cast<double>(i % 4)}, std::nullopt,
                                           look.brush});
      }
      for (const PaneState& state : pane_states) {
        SCOPED_TRACE(::testing::Message() << look.name << ", format " << format << ", shift " << state.dx << " "
                                          << state.dy);
        const SurfaceHandle executed = drawn_bars(rectangles, state, format, false);
        const SurfaceHandle byCairo = drawn_bars(rectangles, state, format, true);
        EXPECT_EQ(compare_surfaces(executed.get(), byCairo.get(), 0), "");
      }
    }
  }
}

// Whether the rectangle is stored under the state the set-up gives.
bool hatch_stored(const DrawRectangle& rectangle, const std::function<void(cairo_t*)>& setUp,
            cairo_format_t format = CAIRO_FORMAT_ARGB32, double deviceScale = 1.0) {
  const SurfaceHandle surface = make_surface(48, 32, format);
  const ContextHandle context(cairo_create(surface.get()));
  // Has to come before the storing call, whose answer depends on the context's matrix, clip,
  // operator and antialiasing.
  setUp(context.get());
  return store_hatched_rectangle(rectangle, context.get(), deviceScale);
}

TEST(HatchedRectangleTest, IsStoredOnlyWhereCairosResultIsCertain) {
  // Lies wholly inside the 48 by 32 surface, also when scaled by two, so a refusal in the table
  // comes from what its row changes and not from the place.
  const rect_di place{4, 4, 20, 2};
  const HatchBrush see_through{9, hatch_green, clear_white};
  const auto plain = [](cairo_t*) {};
  // The deviceScale is handed to the storing function and does not scale the context, so the
  // set-up has to do that itself. The row for two sets both and is stored; the row for a zoom
  // scales by 1.5 with a deviceScale of 1 and is refused.
  struct Case {
    const char* name;
    DrawRectangle rectangle;
    std::function<void(cairo_t*)> setUp;
    cairo_format_t format;
    double deviceScale;
    bool expected;
  };
  const Case cases[] = {
      {"no pen", {place, std::nullopt, see_through}, plain, CAIRO_FORMAT_ARGB32, 1.0, true},
      {"a clear pen", {place, Pen{clear_white, 1.0, 0, 0}, see_through}, plain, CAIRO_FORMAT_ARGB32, 1.0, true},
      {"a window's image", {place, std::nullopt, see_through}, plain, CAIRO_FORMAT_RGB24, 1.0, true},
      {"a device scale of two", {place, std::nullopt, see_through}, [](cairo_t* cr) { cairo_scale(cr, 2, 2); },
       CAIRO_FORMAT_ARGB32, 2.0, true},
      {"a pen that shows", {place, Pen{hatch_green, 1.0, 0, 0}, see_through}, plain, CAIRO_FORMAT_ARGB32, 1.0, false},
      {"a solid fill", {place, std::nullopt, SolidBrush{see_through_red}}, plain, CAIRO_FORMAT_ARGB32, 1.0, false},
      {"an opaque hatch", {place, std::nullopt, HatchBrush{9, hatch_green, Color{0.1f, 0.3f, 0.9f, 1.0f}}}, plain,
       CAIRO_FORMAT_ARGB32, 1.0, false},
      {"a zoom", {place, std::nullopt, see_through}, [](cairo_t* cr) { cairo_scale(cr, 1.5, 1.5); },
       CAIRO_FORMAT_ARGB32, 1.0, false},
      {"a rotation", {place, std::nullopt, see_through}, [](cairo_t* cr) { cairo_rotate(cr, 0.1); },
       CAIRO_FORMAT_ARGB32, 1.0, false},
      {"another operator", {place, std::nullopt, see_through},
       [](cairo_t* cr) { cairo_set_operator(cr, CAIRO_OPERATOR_ADD); }, CAIRO_FORMAT_ARGB32, 1.0, false},
      {"a clip off the pixels", {place, std::nullopt, see_through},
       [](cairo_t* cr) {
         // The left edge at 0.5 cuts through a pixel column, which the clip then covers by half.
         cairo_rectangle(cr, 0.5, 0, 30, 30);
         cairo_clip(cr);
       },
       CAIRO_FORMAT_ARGB32, 1.0, false},
      {"no antialiasing", {place, std::nullopt, see_through},
       [](cairo_t* cr) { cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE); }, CAIRO_FORMAT_ARGB32, 1.0, false},
      {"a shift by a fraction of a pixel", {place, std::nullopt, see_through},
       [](cairo_t* cr) { cairo_translate(cr, 0.25, 0); }, CAIRO_FORMAT_ARGB32, 1.0, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hatch_stored(c.rectangle, c.setUp, c.format, c.deviceScale), c.expected) << c.name;
  }
}

} // namespace
} // namespace tvx::render::cairo
