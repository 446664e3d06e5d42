/*
 * Checks that the target a stretch of drawing commands remembers matches what cairo would answer
 * at that moment, and that drawing with it stays inside the clip in force. One test asks a
 * StretchPixelTarget, changes the context's clip or matrix, then asks again beside a direct
 * pixel_target call. The other draws a list in one go and again command by command over equal
 * noise, and wants identical pixels. A changed clip needs forget before the next question, a
 * changed matrix does not.
 */
#include "tvx/render/cairo/draw/pixel_target.hpp"

#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include "testing/surface_testing.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tvx::render::cairo {
namespace {

using testing::compare_surfaces;
using testing::noisy_surface;

std::string clip_text(const std::optional<PixelTarget>& target) {
  // An absent target reads "none" while a target without clip boxes gives the empty text, so a
  // failed comparison tells the two apart.
  if (!target) return "none";
  std::string text;
  for (const PixelBox& box : target->clip) {
    // The second pair is where the box ends, not its size: a clip of 28 by 17 at (2,3) prints as
    // (2,3,30,20).
    text += "(" + std::to_string(box.x0) + "," + std::to_string(box.y0) + "," + std::to_string(box.x1) + "," +
            std::to_string(box.y1) + ")";
  }
  return text;
}

cairo_matrix_t matrix_of(cairo_t* context) {
  cairo_matrix_t m;
  cairo_get_matrix(context, &m);
  return m;
}

// The stretch's target and whether its clip lies on whole device pixels
// are cairo's as long as the clip and the matrix are those they were first
// asked with; a new clip shows once they are forgotten, a new matrix at
// once.
TEST(StretchPixelTargetTest, GivesWhatPixelTargetGivesForTheStretch) {
  struct Case {
    std::string name;
    std::function<void(cairo_t*)> change;
    bool forget;
    std::string clip; // empty: whatever pixel_target gives
    bool whole;
  };
  const std::vector<Case> cases{
      {"nothing changed", [](cairo_t*) {}, false, "(2,3,30,20)", true},
      {"the clip narrowed, forgotten",
       [](cairo_t* cr) {
         cairo_rectangle(cr, 4, 5, 10, 6);
         cairo_clip(cr);
       },
       true, "(4,5,14,11)", true},
      {"the clip narrowed into pixels, forgotten",
       [](cairo_t* cr) {
         // A left edge half a pixel off is enough to lose both the target and the whole-pixel
         // answer.
         cairo_rectangle(cr, 4.5, 5, 10, 6);
         cairo_clip(cr);
       },
       true, "none", false},
      {"scaled: the same pixels", [](cairo_t* cr) { cairo_scale(cr, 1.5, 1.5); }, false, "(2,3,30,20)", true},
      {"the clip widened beyond the image, forgotten",
       [](cairo_t* cr) {
         // cairo_clip can only shrink a clip, so it is reset before it can widen. The new
         // rectangle runs from column -5 to 55 and comes out cut to the image's 0 to 40.
         cairo_reset_clip(cr);
         cairo_rectangle(cr, -5, 0, 60, 10);
         cairo_clip(cr);
       },
       true, "(0,0,40,10)", true},
      {"translated by whole pixels", [](cairo_t* cr) { cairo_translate(cr, 3, 1); }, false, "(2,3,30,20)", true},
      {"rotated a quarter turn", [](cairo_t* cr) { cairo_rotate(cr, 1.5707963267948966); }, false, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own image and context, since a clip or matrix left by one would falsify
    // the next.
    const SurfaceHandle surface = noisy_surface(40, 24, CAIRO_FORMAT_ARGB32, 7);
    const ContextHandle cr(cairo_create(surface.get()));
    cairo_rectangle(cr.get(), 2, 3, 28, 17);
    cairo_clip(cr.get());
    StretchPixelTarget stretch;
    // This first question fills what the stretch remembers. Without it the questions after the
    // change would be the first ones, and would show nothing about keeping or forgetting.
    EXPECT_EQ(clip_text(stretch.get(cr.get(), matrix_of(cr.get()))), "(2,3,30,20)");
    EXPECT_TRUE(stretch.clipOnWholeDevicePixels(cr.get()));
    c.change(cr.get());
    if (c.forget) stretch.forget();
    const std::string clip = clip_text(pixel_target(cr.get(), matrix_of(cr.get())));
    EXPECT_EQ(clip_text(stretch.get(cr.get(), matrix_of(cr.get()))), clip);
    // The rotated case names no clip: there only the agreement of the stretch with pixel_target is
    // checked.
    if (!c.clip.empty()) {
      EXPECT_EQ(clip, c.clip);
    }
    EXPECT_EQ(stretch.clipOnWholeDevicePixels(cr.get()), c.whole);
    EXPECT_EQ(clip_on_whole_device_pixels(cr.get()), c.whole);
  }
}

// Bars stored straight into the image, opaque and hatched, in stretches of
// different clips and translations, drawn as one list: the pixels of each
// drawn alone after the same scopes.
TEST(StretchPixelTargetTest, EachStretchOfAListStoresIntoItsOwnClip) {
  const Color outline{0.8f, 0.1f, 0.0f, 1.0f};
  const Color fill{0.0f, 0.5f, 1.0f, 1.0f};
  const HatchBrush hatch{9, Color{0.1f, 0.6f, 0.2f, 1.0f}, Color{1.0f, 1.0f, 1.0f, 0.0f}};
  const auto opaque = [&] { return DrawRectangle{{1, 1, 36, 9}, Pen{outline, 1.0, 0, 0}, SolidBrush{fill}}; };
  const auto hatched = [&] { return DrawRectangle{{0, 12, 38, 6}, std::nullopt, hatch}; };
  CommandList list;
  list.emplace_back(opaque());
  list.emplace_back(hatched());
  // The translation inside this clip moves the shapes and not the clip, which keeps columns 5 to
  // 17 while the opaque bar's left edge goes from 1 to 3.
  list.emplace_back(BeginClip{{5, 4, 12, 16}, "narrow"});
  list.emplace_back(opaque());
  list.emplace_back(hatched());
  list.emplace_back(BeginTranslate{2, 3, "moved"});
  list.emplace_back(opaque());
  list.emplace_back(hatched());
  list.emplace_back(EndTranslate{"moved"});
  list.emplace_back(EndClip{"narrow"});
  // Unclipped again: a target kept from the narrow clip would leave most of this bar undrawn.
  list.emplace_back(opaque());
  list.emplace_back(BeginClip{{20, 0, 10, 24}, "right"});
  list.emplace_back(hatched());
  list.emplace_back(opaque());
  list.emplace_back(EndClip{"right"});
  const SurfaceHandle whole = noisy_surface(40, 24, CAIRO_FORMAT_ARGB32, 11);
  draw(whole.get(), list, 1.0, 1.0, 1, nullptr);
  // The same size, format and seed give the same noise, so a difference can come only from the
  // drawing.
  const SurfaceHandle alone = noisy_surface(40, 24, CAIRO_FORMAT_ARGB32, 11);
  const ContextHandle cr(cairo_create(alone.get()));
  DrawContext dc;
  dc.context = cr.get();
  for (const DrawCommand& command : list) execute_command(dc, command);
  // cairo wants a flush before an image's pixels are read directly.
  cairo_surface_flush(alone.get());
  EXPECT_EQ(compare_surfaces(whole.get(), alone.get(), 0), "");
}

} // namespace
} // namespace tvx::render::cairo
