#include "tvx/render/cairo/text/text_extents_cache.hpp"

#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/cairo/platform/native_fonts.hpp"

#include "tvx/render/cairo/text/font_options.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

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

// The extents cairo_text_extents gives the text on the context scaled by
// (scale, scale) in the face and size: what the cache must hand out.
TextExtents text_extents_of(const std::string& text, cairo_font_face_t* face, double size, double scale,
                            cairo_t* context) {
  cairo_save(context);
  cairo_scale(context, scale, scale);
  set_text_font(context, face, size);
  cairo_text_extents_t e{};
  cairo_text_extents(context, text.c_str(), &e);
  cairo_restore(context);
  return {e.x_bearing, e.y_bearing, e.width, e.height, e.x_advance, e.y_advance};
}

// Texts of printable ASCII are measured from their glyphs without cairo
// reading them again: the extents are cairo's own to the last bit, in
// faces, sizes and scales the charts use, from any current point, for
// texts of any bytes (other bytes are read by cairo as before), spaces
// alone and the longest and shortest texts.
TEST(TextExtentsCache, MeasuresAsCairoMeasuresText) {
  CairoPlatformSpecifics platform;
  std::mt19937 random(23);
  std::string printable;
  for (char c = ' '; c <= '~'; ++c) {
    printable += c;
  }
  int made = 0;
  // Every text is new to the cache, so each is measured.
  const auto texts = [&](std::size_t count) {
    std::vector<std::string> list{printable, " ", "   ", "C23-P1EWCC-FWP03-5710", "Wide WWW", "j", "f.",
                                  std::string(256, 'W'), std::string(257, 'W'), "Caf\xC3\xA9", "A\tB", "\x7F"};
    for (std::size_t i = 0; i < count; ++i) {
      std::string text;
      const std::size_t length = 1 + random() % 40;
      for (std::size_t c = 0; c < length; ++c) {
        text += random() % 50 == 0 ? static_cast<char>(0x80 + random() % 64) : printable[random() % printable.size()];
      }
      list.push_back(text);
    }
    for (std::string& text : list) {
      text += "#" + std::to_string(++made);
    }
    return list;
  };
  SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  const std::vector<Font> fonts{
      Font("DejaVu Sans", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false),
      Font("DejaVu Sans", 10, FontFamily::Swiss, FontWeight::Bold, FontStyle::Italic, false),
      Font("DejaVu Serif", 13, FontFamily::Roman, FontWeight::Normal, FontStyle::Italic, false),
      Font("DejaVu Sans Mono", 7, FontFamily::Modern, FontWeight::Bold, FontStyle::Normal, false)};
  for (const Font& font : fonts) {
    const NativeFont native = platform.toNativeFont(font);
    cairo_font_face_t* face = font_face_for(native.handle);
    for (const double scale : {0.5, 1.0, 1.25, 2.0, 3.7}) {
      for (const bool moved : {false, true}) {
        ContextHandle context(cairo_create(surface.get()));
        if (moved) {
          cairo_move_to(context.get(), 13.37, 7.11);
        }
        for (const std::string& text : texts(40)) {
          const TextExtents expected = text_extents_of(text, face, native.size, scale, context.get());
          const TextExtents cached = cached_text_extents(text, face, native.size, scale, context.get());
          const std::string where = std::string(font.face()) + " at " + std::to_string(scale) + ": \"" + text + "\"";
          EXPECT_EQ(cached.xBearing, expected.xBearing) << where;
          EXPECT_EQ(cached.yBearing, expected.yBearing) << where;
          EXPECT_EQ(cached.width, expected.width) << where;
          EXPECT_EQ(cached.height, expected.height) << where;
          EXPECT_EQ(cached.xAdvance, expected.xAdvance) << where;
          EXPECT_EQ(cached.yAdvance, expected.yAdvance) << where;
        }
      }
    }
  }
}

} // namespace
} // namespace tvx::render::cairo
