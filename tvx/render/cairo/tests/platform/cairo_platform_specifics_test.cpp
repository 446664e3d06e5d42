#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"

#include "tvx/render/cairo/platform/native_fonts.hpp"
#include "tvx/render/cairo/text/text_extents_cache.hpp"
#include "tvx/testing/log_capture.hpp"

#include <cairo-ft.h>
#include <gtest/gtest.h>

namespace tvx::render::cairo {
namespace {

FontDescription font(std::string face, std::int32_t points, std::uint8_t weight = 3, std::int32_t style = 0) {
  return FontDescription{std::move(face), points, weight, style, false};
}

TEST(CairoPlatformSpecifics, TheSizeIsPointsAt96DotsPerInchWhateverTheDevice) {
  CairoPlatformSpecifics platform;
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
  EXPECT_LT(wide.yBearing, 0.0);
  // Measured up to the first zero byte.
  EXPECT_DOUBLE_EQ(platform.textExtents(std::string_view("WWWW\0iiii", 9), native).width, wide.width);
  EXPECT_EQ(cached_text_extents_count(font_face_for(native.handle), native.size, 1.0), 2U);

  const FontExtents extents = platform.fontExtents(native);
  EXPECT_GT(extents.ascent, 0.0);
  EXPECT_GT(extents.height, extents.ascent);
}

TEST(CairoPlatformSpecifics, ExtentsDoNotDependOnTheDeviceScaleOfTheLentContext) {
  CairoPlatformSpecifics platform;
  const NativeFont native = platform.toNativeFont(font("DejaVu Sans", 10));
  const TextExtents plain = platform.textExtents("Scale me", native);
  SurfaceHandle surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1));
  ContextHandle context(cairo_create(surface.get()));
  cairo_scale(context.get(), 2.0, 2.0);
  platform.context = context.get();
  const TextExtents scaled = cached_text_extents("Scale me", font_face_for(native.handle), native.size, 2.0,
                                                 context.get());
  EXPECT_NEAR(scaled.xAdvance, plain.xAdvance, 1e-9);
}

TEST(CairoPlatformSpecifics, AStoredWindowsDescriptionGivesItsFaceWeightAndSlant) {
  CairoPlatformSpecifics platform;
  const FontDescription fields = font("DejaVu Sans", 9);
  const NativeFont described = platform.toNativeFont(fields, "1;9;-12;0;0;0;700;1;0;0;0;3;2;1;34;DejaVu Sans");
  EXPECT_DOUBLE_EQ(described.size, 12.0);
  EXPECT_EQ(described.handle, platform.toNativeFont(font("DejaVu Sans", 9, 6, 1)).handle);

  const tvx::testing::LogCapture log;
  const NativeFont fallback = platform.toNativeFont(fields, "1;10.5;-12;0;0;0;700;0;0;0;0;3;2;1;34;DejaVu Sans");
  EXPECT_EQ(fallback.handle, platform.toNativeFont(fields).handle);
  ASSERT_EQ(log.texts(LogLevel::error).size(), 1U);
  EXPECT_NE(log.texts(LogLevel::error)[0].find("Could not parse native font description '1;10.5;"), std::string::npos);
}

} // namespace
} // namespace tvx::render::cairo
