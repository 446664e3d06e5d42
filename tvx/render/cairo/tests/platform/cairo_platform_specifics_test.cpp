/*
 * Checks how a Font becomes a native font and how text is measured with it. toNativeFont turns the
 * font's fields, or its stored Windows description, into a handle and a size; font_face_for turns
 * the handle into a cairo face, and the extents calls measure with handle and size together.
 * Handles and cached extents belong to the process and not to one platform object, so they carry
 * over from test to test. Error logs are captured to tell a description that was read from one
 * that was replaced by the fields.
 */
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"

#include "tvx/render/cairo/platform/native_fonts.hpp"
#include "tvx/render/cairo/text/text_extents_cache.hpp"
#include "tvx/testing/log_capture.hpp"

#include <cairo-ft.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string_view>

namespace tvx::render::cairo {
namespace {

// The defaults, weight 3 and style 0, are normal and upright; the tests use weight 6 for bold and
// style 1 for italic. The casts let a test pass a number that is no regular weight, such as 42.
Font font(std::string_view face, std::int32_t points, std::uint8_t weight = 3, std::int32_t style = 0,
          FontFamily family = FontFamily::Swiss) {
  return Font(face, points, family, static_cast<FontWeight>(weight), static_cast<FontStyle>(style), false);
}

Font described(const Font& fields, std::string_view description) {
  Font font = fields;
  font.setMswDescription(description);
  return font;
}

TEST(CairoPlatformSpecifics, TheSizeIsPointsAt96DotsPerInchWhateverTheDevice) {
  CairoPlatformSpecifics platform;
  // 12 points are 12 * 96 / 72 = 16 pixels and 9 points are 12. If this dpi counted, they would be
  // 24 and 18.
  platform.dpi = 144;
  EXPECT_DOUBLE_EQ(platform.toNativeFont(font("DejaVu Sans", 12)).size, 16.0);
  EXPECT_DOUBLE_EQ(platform.toNativeFont(font("DejaVu Sans", 9)).size, 12.0);
}

TEST(CairoPlatformSpecifics, HandlesAreInternedProcessWideAndOutliveTheirCreator) {
  std::uint64_t handle = 0;
  {
    CairoPlatformSpecifics first;
    handle = first.toNativeFont(font("DejaVu Sans", 10)).handle;
  }
  CairoPlatformSpecifics second;
  EXPECT_NE(handle, 0U);
  // The handle stands for the face alone, so 8 and 10 points share it; the size travels beside it
  // in NativeFont.
  EXPECT_EQ(second.toNativeFont(font("DejaVu Sans", 8)).handle, handle);
  EXPECT_NE(second.toNativeFont(font("DejaVu Sans", 10, 6)).handle, handle);
  EXPECT_NE(second.toNativeFont(font("DejaVu Sans", 10, 3, 1)).handle, handle);
  // A slanted style is drawn upright; weight 42 reads as normal.
  EXPECT_EQ(second.toNativeFont(font("DejaVu Sans", 10, 3, 2)).handle, handle);
  EXPECT_EQ(second.toNativeFont(font("DejaVu Sans", 10, 42)).handle, handle);
  EXPECT_NE(font_face_for(handle), nullptr);
}

TEST(CairoPlatformSpecifics, AnUnknownHandleDrawsWithTheStockFace) {
  EXPECT_NE(font_face_for(0), nullptr);
  EXPECT_EQ(font_face_for(0), font_face_for(999'999));
}

TEST(CairoPlatformSpecifics, MeasuresTextWithoutALentContextAndCachesIt) {
  CairoPlatformSpecifics platform;
  const NativeFont native = platform.toNativeFont(font("DejaVu Sans", 9));
  const TextExtents wide = platform.textExtents("WWWW", native);
  const TextExtents narrow = platform.textExtents("iiii", native);
  EXPECT_GT(wide.width, narrow.width);
  EXPECT_GT(wide.xAdvance, 0.0);
  // Cairo's y axis points down from the baseline, so ink above the baseline has a negative
  // bearing.
  EXPECT_LT(wide.yBearing, 0.0);
  // Measured up to the first zero byte.
  EXPECT_DOUBLE_EQ(platform.textExtents(std::string_view("WWWW\0iiii", 9), native).width, wide.width);
  // Two entries for three texts: the one with the zero byte is cut to "WWWW" and finds that entry.
  // The count is for this face at 12 pixels and scale 1 across the process, so a test that
  // measures 9 point DejaVu Sans earlier in the run would raise it.
  EXPECT_EQ(cached_text_extents_count(font_face_for(native.handle), native.size, 1.0), 2U);

  const FontExtents extents = platform.fontExtents(native);
  EXPECT_GT(extents.ascent, 0.0);
  EXPECT_GT(extents.height, extents.ascent);
}

// The ID column's fit bounds a line's width by its characters' advances
// and the farthest any glyph's ink reaches past its advance; it relies on
// lines being set one advance after another, without kerning.
TEST(CairoPlatformSpecifics, ALineIsItsCharactersSetOneAdvanceAfterAnother) {
  CairoPlatformSpecifics platform;
  // Pairs such as AV, To and Yo would be kerned, and ff, fi and fl joined into ligatures, by a
  // text shaper; either would make the line's advance differ from the sum.
  const char* const lines[] = {"P1EWCC-AWP01-5220", "AVAVAV-To.Ty", "ffffijfl", "WWWW iiii", "A1030", "Yo,J'f"};
  for (const Font& face : {font("DejaVu Sans", 8), font("DejaVu Sans", 9, 6), font("DejaVu Serif", 11, 3, 1)}) {
    const NativeFont native = platform.toNativeFont(face);
    double overhang = 0.0;
    for (char c = ' '; c <= '~'; ++c) {
      const TextExtents e = platform.textExtents(std::string_view(&c, 1), native);
      // Bearing plus width is the right edge of the ink; what lies past the advance is the
      // overhang. The largest over all printable ASCII is kept, and never less than zero, so that
      // it bounds a line whatever its last character.
      overhang = std::max(overhang, e.xBearing + e.width - e.xAdvance);
    }
    for (const std::string_view line : lines) {
      double advances = 0.0;
      for (const char c : line) advances += platform.textExtents(std::string_view(&c, 1), native).xAdvance;
      const TextExtents whole = platform.textExtents(line, native);
      EXPECT_NEAR(whole.xAdvance, advances, 1e-6) << line;
      // One pixel of slack is allowed: with advances of 50 and an overhang of 2, the ink may reach
      // 53.
      EXPECT_LE(whole.xBearing + whole.width, advances + overhang + 1.0) << line;
    }
  }
}

TEST(CairoPlatformSpecifics, ExtentsDoNotDependOnTheDeviceScaleOfTheLentContext) {
  CairoPlatformSpecifics platform;
  const NativeFont native = platform.toNativeFont(font("DejaVu Sans", 10));
  const TextExtents plain = platform.textExtents("Scale me", native);
  SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  ContextHandle context(cairo_create(surface.get()));
  cairo_scale(context.get(), 2.0, 2.0);
  platform.context = context.get();
  // Asks the cache directly in order to name the scale, which matches the context's. With hinted
  // metrics cairo rounds advances to whole device pixels, and scale 2 could then give another
  // width than scale 1.
  const TextExtents scaled = cached_text_extents("Scale me", font_face_for(native.handle), native.size, 2.0,
                                                 context.get());
  EXPECT_NEAR(scaled.xAdvance, plain.xAdvance, 1e-9);
}

TEST(CairoPlatformSpecifics, AStoredWindowsDescriptionGivesItsFaceWeightAndSlant) {
  CairoPlatformSpecifics platform;
  const Font fields = font("DejaVu Sans", 9);
  // The seventh number is the weight, 700, and the eighth the italic flag. The fields say normal
  // and upright, so the match with weight 6 and style 1 below shows that the description wins.
  const Font bold = described(fields, "1;9;-12;0;0;0;700;1;0;0;0;3;2;1;34;DejaVu Sans");
  const NativeFont native = platform.toNativeFont(bold);
  // The size comes from the font's points, whatever the description says.
  EXPECT_DOUBLE_EQ(native.size, 12.0);
  EXPECT_EQ(native.handle, platform.toNativeFont(font("DejaVu Sans", 9, 6, 1)).handle);
  // Scaling goes back to the fields: the 18 point font has the normal upright face, not the
  // description's bold italic.
  EXPECT_EQ(platform.toNativeFont(bold.scaled(2.0)).handle, platform.toNativeFont(font("DejaVu Sans", 18)).handle);

  const tvx::testing::LogCapture log;
  // The second call is served by the description's cache entry.
  EXPECT_EQ(platform.toNativeFont(described(font("DejaVu Sans", 12), *bold.mswDescription())),
            (NativeFont{native.handle, 16.0}));
  EXPECT_TRUE(log.texts(LogLevel::error).empty());
}

TEST(CairoPlatformSpecifics, AnUnreadableDescriptionIsLoggedOnEveryCallAndTheFieldsAreUsed) {
  CairoPlatformSpecifics platform;
  const Font fields = font("DejaVu Sans", 9);
  const tvx::testing::LogCapture log;
  // The first has a fractional point size, the second starts with 0 instead of 1.
  for (const std::string_view description :
       {"1;10.5;-12;0;0;0;700;0;0;0;0;3;2;1;34;DejaVu Sans", "0;9;-12;0;0;0;700;0;0;0;0;3;2;1;34;DejaVu Sans"}) {
    SCOPED_TRACE(description);
    for (int call = 0; call < 2; ++call) {
      EXPECT_EQ(platform.toNativeFont(described(fields, description)), platform.toNativeFont(fields));
    }
  }
  const auto errors = log.texts(LogLevel::error);
  // Two descriptions, each converted twice: a failure is not cached, so errors 0 and 1 belong to
  // the first and 2 and 3 to the second.
  ASSERT_EQ(errors.size(), 4U);
  EXPECT_NE(errors[0].find("Could not parse native font description '1;10.5;"), std::string::npos);
  EXPECT_NE(errors[2].find("Could not parse native font description '0;9;"), std::string::npos);
}

// A face that is not installed is replaced by a font of its family: the
// advances of the replacement are those of the pinned font of that kind.
TEST(CairoPlatformSpecifics, AMissingFaceFallsBackToAFontOfItsFamily) {
  struct Case {
    FontFamily family;
    std::string_view installed;
  };
  CairoPlatformSpecifics platform;
  for (const Case& c : {Case{FontFamily::Roman, "DejaVu Serif"}, Case{FontFamily::Swiss, "DejaVu Sans"},
                        Case{FontFamily::Modern, "DejaVu Sans Mono"}}) {
    SCOPED_TRACE(c.installed);
    // The advances are compared and not the handles, since the two fonts are requested under
    // different face names.
    const NativeFont missing = platform.toNativeFont(font("No Such Face", 10, 3, 0, c.family));
    const NativeFont reference = platform.toNativeFont(font(c.installed, 10));
    for (const std::string_view text : {"WWWW", "iiii", "Mixed text 123"}) {
      EXPECT_DOUBLE_EQ(platform.textExtents(text, missing).xAdvance, platform.textExtents(text, reference).xAdvance)
          << text;
    }
  }
  // A monospaced replacement has equal advances for narrow and wide letters.
  const NativeFont mono = platform.toNativeFont(font("No Such Face", 10, 3, 0, FontFamily::Modern));
  EXPECT_DOUBLE_EQ(platform.textExtents("iiii", mono).xAdvance, platform.textExtents("WWWW", mono).xAdvance);
}

// The font's own fields name an installed Swiss face, so equal advances with the monospaced font
// can only come from the description. In its 49, 48 is the modern family and 1 the fixed pitch.
TEST(CairoPlatformSpecifics, TheDescriptionsPitchAndFamilyNamesTheReplacementOfAMissingFace) {
  CairoPlatformSpecifics platform;
  // 49: fixed pitch, modern.
  const NativeFont mono =
      platform.toNativeFont(described(font("DejaVu Sans", 10), "1;10;-13;0;0;0;400;0;0;0;0;3;2;1;49;No Such Face"));
  const NativeFont reference = platform.toNativeFont(font("DejaVu Sans Mono", 10));
  EXPECT_DOUBLE_EQ(platform.textExtents("iiiWW", mono).xAdvance, platform.textExtents("iiiWW", reference).xAdvance);
}

} // namespace
} // namespace tvx::render::cairo
