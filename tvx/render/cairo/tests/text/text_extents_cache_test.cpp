#include "tvx/render/cairo/text/text_extents_cache.hpp"

#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/cairo/platform/native_fonts.hpp"

#include <gtest/gtest.h>

namespace tvx::render::cairo {
namespace {

// A smooth zoom measures at a new scale every frame: the entries of old
// scales go, least recently used first, and the one in use stays.
TEST(TextExtentsCache, ManyScalesKeepABoundedNumberOfEntries) {
  CairoPlatformSpecifics platform;
  const NativeFont font =
      platform.toNativeFont(Font("DejaVu Sans", 7, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false));
  cairo_font_face_t* face = font_face_for(font.handle);
  SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  ContextHandle context(cairo_create(surface.get()));

  const double kept = 0.5;
  const TextExtents first = cached_text_extents("Zoom", face, font.size, kept, context.get());
  for (int frame = 1; frame <= 2 * static_cast<int>(text_extents_fonts_high); ++frame) {
    const double scale = 1.0 + frame / 1000.0;
    cached_text_extents("Zoom", face, font.size, scale, context.get());
    if (frame % 16 == 0) {
      // Still in use now and then: never the least recently used.
      EXPECT_EQ(cached_text_extents("Zoom", face, font.size, kept, context.get()).xAdvance, first.xAdvance);
    }
    ASSERT_LE(cached_text_extents_font_count(), text_extents_fonts_high);
  }
  EXPECT_EQ(cached_text_extents_count(face, font.size, kept), 1U);
  EXPECT_EQ(cached_text_extents_count(face, font.size, 1.001), 0U);
  EXPECT_EQ(cached_text_extents_count(face, font.size, 1.0 + 2 * text_extents_fonts_high / 1000.0), 1U);
}

} // namespace
} // namespace tvx::render::cairo
