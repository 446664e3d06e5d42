/*
 * Checks store_opaque_rectangle, which either writes a filled and outlined rectangle into the
 * surface or returns false and leaves it to cairo. For the first two tests store_and_draw sets up
 * two equal surfaces, stores on one, has cairo draw on the other and compares them without
 * tolerance. One test lists rectangles that have to be stored with cairo's pixels, the next lists
 * brushes, pens and context states that have to be refused. The last calls the function directly,
 * because there the scale sits on the surface and not in the context.
 */
#include "tvx/render/cairo/draw/opaque_rectangle.hpp"

#include "tvx/render/cairo/draw/draw.hpp"

#include "testing/surface_testing.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace tvx::render::cairo {
namespace {

using testing::compare_surfaces;
using testing::make_surface;
using testing::make_white_surface;
using testing::Pixel;
using testing::pixel_at;

constexpr Color box_fill{0.0f, 0.5f, 1.0f, 1.0f};
constexpr Color box_outline{0.8f, 0.1f, 0.0f, 1.0f};

// The base case: both colours opaque and the pen undashed. The refused cases depart from it in one
// respect at a time.
DrawRectangle box(rect_di rect, double penWidth = 1.0) {
  return DrawRectangle{rect, Pen{box_outline, penWidth, 0, 0}, SolidBrush{box_fill}};
}

// The rectangle stored on one surface and drawn by cairo on another, both
// under the state the set-up gives: whether it was stored, and the first
// pixel that differs.
struct Outcome {
  bool stored = false;
  // Stays empty for a refused rectangle too, so it means a match only when stored is true.
  std::string difference;
};

Outcome store_and_draw(const DrawRectangle& rectangle, const std::function<void(cairo_t*)>& setUp,
                       cairo_format_t format = CAIRO_FORMAT_ARGB32) {
  const SurfaceHandle stored = make_surface(48, 32, format);
  const SurfaceHandle drawn = make_surface(48, 32, format);
  const ContextHandle storing(cairo_create(stored.get()));
  const ContextHandle drawing(cairo_create(drawn.get()));
  // Matrix, clip, operator and line join belong to a context, so both contexts need the same
  // set-up for their pixels to be comparable.
  setUp(storing.get());
  setUp(drawing.get());
  Outcome outcome;
  outcome.stored = store_opaque_rectangle(rectangle, storing.get());
  CommandList list;
  list.push_back(rectangle);
  // A miter limit below 2 leaves cairo to draw; the right-angled corners
  // of a rectangle are still mitred.
  cairo_set_miter_limit(drawing.get(), 1.9);
  draw(drawing.get(), list, 1.0, 1.0, static_cast<int>(TextMode::direct), nullptr);
  // After a refusal the first surface holds no rectangle, and a comparison would merely report the
  // one cairo drew.
  if (outcome.stored) {
    outcome.difference = compare_surfaces(stored.get(), drawn.get(), 0);
  }
  return outcome;
}

// Covers the whole surface along whole pixels, so it cuts nothing off. Set-ups that also transform
// call it first, which keeps the clip in plain pixels.
void clipped(cairo_t* cr) {
  cairo_rectangle(cr, 0, 0, 48, 32);
  cairo_clip(cr);
}

TEST(OpaqueRectangleTest, AnOpaqueRectangleIsStoredAsCairoDrawsIt) {
  struct Case {
    std::string name;
    DrawRectangle rectangle;
    std::function<void(cairo_t*)> setUp;
    cairo_format_t format = CAIRO_FORMAT_ARGB32;
  };
  const std::vector<Case> cases{
      {"whole units", box({10, 8, 20, 10}), clipped},
      {"fractions of a unit", box({10.3, 8.6, 19.45, 10.5}), clipped},
      {"one pixel wide", box({10, 8, 1, 10}), clipped},
      {"a pen two pixels wide", box({10, 8, 20, 10}, 2.0), clipped},
      {"a pen wider than the box", box({10, 8, 2, 2}, 3.0), clipped},
      {"scaled by one and a half",
       box({6.2, 5, 13.1, 7}),
       [](cairo_t* cr) {
         // After the scaling the same clip rectangle would measure 72 by 48 pixels instead of 48
         // by 32.
         clipped(cr);
         cairo_scale(cr, 1.5, 1.5);
       }},
      {"translated by a fraction",
       box({6.2, 5, 13.1, 7}),
       [](cairo_t* cr) {
         clipped(cr);
         cairo_translate(cr, 0.25, -0.5);
       }},
      {"cut by the clip",
       box({10, 8, 30, 20}),
       [](cairo_t* cr) {
         // The box reaches from 10 to 40 across and from 8 to 28 down, so its right and bottom
         // sides fall outside this clip and its top left corner stays.
         cairo_rectangle(cr, 0, 0, 20, 12);
         cairo_clip(cr);
       }},
      {"beyond the surface", box({-5, 20, 70, 30}), clipped},
      {"on 24-bit pixels", box({10, 8, 20, 10}), clipped, CAIRO_FORMAT_RGB24},
  };
  for (const Case& c : cases) {
    const Outcome outcome = store_and_draw(c.rectangle, c.setUp, c.format);
    EXPECT_TRUE(outcome.stored) << c.name;
    EXPECT_EQ(outcome.difference, "") << c.name;
  }
}

TEST(OpaqueRectangleTest, WhatCairoWouldDrawOtherwiseIsLeftToIt) {
  const Color see_through{0.0f, 0.5f, 1.0f, 0.5f};
  struct Case {
    std::string name;
    DrawRectangle rectangle;
    std::function<void(cairo_t*)> setUp;
  };
  const std::vector<Case> cases{
      {"a see-through fill", DrawRectangle{{10, 8, 20, 10}, Pen{box_outline, 1, 0, 0}, SolidBrush{see_through}},
       clipped},
      {"a see-through pen", DrawRectangle{{10, 8, 20, 10}, Pen{see_through, 1, 0, 0}, SolidBrush{box_fill}}, clipped},
      {"a dashed pen", DrawRectangle{{10, 8, 20, 10}, Pen{box_outline, 1, 2, 0}, SolidBrush{box_fill}}, clipped},
      {"a hatched fill", DrawRectangle{{10, 8, 20, 10}, Pen{box_outline, 1, 0, 0}, HatchBrush{1, box_outline, box_fill}},
       clipped},
      {"a fill alone", DrawRectangle{{10, 8, 20, 10}, std::nullopt, SolidBrush{box_fill}}, clipped},
      {"narrower than a pixel", box({10, 8, 0.3, 10}), clipped},
      {"a clip off whole pixels",
       box({10, 8, 20, 10}),
       [](cairo_t* cr) {
         // The box lies well inside this clip, from 10 to 30 across, so the refusal rests on the
         // clip's own edge at 0.5 and not on a pixel of the box being cut.
         cairo_rectangle(cr, 0.5, 0, 40, 30);
         cairo_clip(cr);
       }},
      {"rotated",
       box({10, 8, 20, 10}),
       [](cairo_t* cr) {
         clipped(cr);
         cairo_rotate(cr, 0.2);
       }},
      {"scaled unevenly",
       box({10, 8, 20, 10}),
       [](cairo_t* cr) {
         clipped(cr);
         // The one-unit outline would become one pixel wide at the sides but two pixels at the top
         // and bottom.
         cairo_scale(cr, 1, 2);
       }},
      {"another operator",
       box({10, 8, 20, 10}),
       [](cairo_t* cr) {
         clipped(cr);
         // Under XOR an opaque colour does not simply replace what is beneath: over an opaque
         // pixel it leaves nothing, so storing the colour would give another result.
         cairo_set_operator(cr, CAIRO_OPERATOR_XOR);
       }},
      {"round corners",
       box({10, 8, 20, 10}),
       [](cairo_t* cr) {
         clipped(cr);
         // Rounds the outer corners of the outline, which a plain store of square corners could
         // not show.
         cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
       }},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(store_and_draw(c.rectangle, c.setUp).stored) << c.name;
  }
}

TEST(OpaqueRectangleTest, ASurfaceWithADeviceScaleIsLeftToCairo) {
  const SurfaceHandle surface = make_white_surface(48, 32);
  // A surface's device scale does not appear in the matrix that cairo_get_matrix returns, so a
  // context that looks unscaled can still draw at twice the size.
  cairo_surface_set_device_scale(surface.get(), 2, 2);
  const ContextHandle context(cairo_create(surface.get()));
  clipped(context.get());
  EXPECT_FALSE(store_opaque_rectangle(box({10, 8, 20, 10}), context.get()));
  // At a scale of two the box would cover the pixels from 20 to 60 across and 16 to 36 down, so
  // this one would take the fill if the refused call had painted.
  EXPECT_EQ(pixel_at(surface.get(), 25, 20), (Pixel{255, 255, 255, 255}));
}

} // namespace
} // namespace tvx::render::cairo
