/*
 * Checks how text commands turn into pixels, both through the text image cache and drawn directly.
 * A test fills the fixture's command list, and run draws the whole list on the fixture's surface
 * in the chosen mode, scale and zoom. The results are then judged by cache contents, by single
 * pixels or against golden pictures. The image cache outlives a test, so the fixture empties it
 * before and after each one.
 */
#include "tvx/render/cairo/text/text_drawing.hpp"

#include "testing/surface_testing.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/cairo/text/text_image_cache.hpp"

#include <gtest/gtest.h>

#include <numbers>

namespace tvx::render::cairo {
namespace {

using testing::compare_with_golden;
using testing::make_surface;
using testing::painted_pixels;
using testing::pixel_at;

using testing::black;
// draw takes the text mode as a plain int, hence the casts.
constexpr int cached = static_cast<int>(TextMode::cached);
constexpr int direct = static_cast<int>(TextMode::direct);
// Per channel: antialiasing may differ by a step between library builds.
using testing::golden_tolerance;

class TextDrawingTest : public ::testing::Test {
protected:
  void SetUp() override { clear_text_image_cache(); }
  void TearDown() override { clear_text_image_cache(); }

  // The list is not emptied and the surface not wiped, so a second run draws the same commands
  // over the first picture.
  DrawStatistics run(int textMode, double deviceScale = 1.0, double zoom = 1.0) {
    return draw(surface.get(), commands, deviceScale, zoom, textMode, nullptr);
  }

  // Must stay above font, whose initializer uses it: members are built in the order they are
  // declared.
  CairoPlatformSpecifics platform;
  NativeFont font =
      platform.toNativeFont(Font("DejaVu Sans", 9, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false));
  SurfaceHandle surface = make_surface(160, 60);
  CommandList commands;
};

TEST_F(TextDrawingTest, TheSameTextAtTwoPositionsMakesOneImage) {
  commands.push_back(DrawCachedText{{10, 20}, std::string("Activity"), font, black});
  // One text is held as a string and the other as a string_view; the cache goes by the characters
  // and still makes a single image.
  commands.push_back(DrawCachedText{{10, 45}, std::string_view("Activity"), font, black});
  const DrawStatistics statistics = run(cached);
  EXPECT_EQ(text_image_cache_size(), 1U);
  EXPECT_GT(statistics.at("text"), 0);
  // Both copies are painted the same, one 25 pixels below the other.
  for (int y = 0; y < 25; ++y) {
    for (int x = 0; x < 160; ++x) {
      ASSERT_EQ(pixel_at(surface.get(), x, y), pixel_at(surface.get(), x, y + 25)) << x << "," << y;
    }
  }
  // Guards the loop above, which two blank halves would pass as well.
  EXPECT_GT(painted_pixels(surface.get()), 50);
}

TEST_F(TextDrawingTest, AnotherZoomMakesAnotherImage) {
  commands.push_back(DrawCachedText{{10, 20}, std::string("Zoom"), font, black});
  run(cached);
  run(cached, 1.0, 2.0);
  EXPECT_EQ(text_image_cache_size(), 2U);
  // The zoom of the second run, 2.0, is the scale in the key.
  EXPECT_TRUE(text_image_cached(text_image_key("Zoom", font, black, 2.0, std::nullopt)));
}

TEST_F(TextDrawingTest, TheLeastRecentlyUsedImagesGoFirst) {
  const auto key = [&](int i) { return text_image_key(std::to_string(i), font, black, 1.0, std::nullopt); };
  const SurfaceHandle tiny = make_surface(4, 4);
  const ContextHandle context(cairo_create(tiny.get()));
  for (int i = 0; i < 3301; ++i) {
    cached_text_draw(context.get(), {0, 0}, std::to_string(i), font, black, std::nullopt);
    if (i == 3000) {
      cached_text_draw(context.get(), {0, 0}, "0", font, black, std::nullopt); // used again: survives
    }
  }
  // Of 3301 different texts 3000 stay, so 301 have to go. Text 0 was drawn again after 3000, which
  // makes 1 to 301 the oldest; what remains is 0 and 302 to 3300, or 1 + 2999 images.
  EXPECT_EQ(text_image_cache_size(), 3000U);
  EXPECT_TRUE(text_image_cached(key(0)));
  EXPECT_FALSE(text_image_cached(key(1)));
  EXPECT_FALSE(text_image_cached(key(301)));
  EXPECT_TRUE(text_image_cached(key(302)));
  EXPECT_TRUE(text_image_cached(key(3300)));
}

TEST_F(TextDrawingTest, CachedAndDirectTextLandOnTheSamePixels) {
  commands.push_back(DrawCachedText{{10, 30}, std::string("Milestone 7"), font, black});
  run(cached);
  // The move leaves the fixture without a surface, so a new one must be in place before the next
  // run. Both pictures are held to one golden file; when golden files are being updated, the
  // direct picture is written last and stays.
  const SurfaceHandle viaImage = std::move(surface);
  surface = make_surface(160, 60);
  run(direct);
  EXPECT_EQ(compare_with_golden(viaImage.get(), "cached_text", golden_tolerance), "");
  EXPECT_EQ(compare_with_golden(surface.get(), "cached_text", golden_tolerance), "");
}

TEST_F(TextDrawingTest, TextBoxesAlignTheirLinesAndClip) {
  // The half-pixel offset lets the one-pixel pen cover whole pixels, giving a crisp frame around
  // the text boxes.
  commands.push_back(DrawRectangle{{4.5, 4.5, 150, 50}, Pen{black, 1, 0, 0}, std::nullopt});
  commands.push_back(DrawTextBox{{5, 5, 150, 50}, 1, 1, std::string("\n\nCentred\nTwo lines"), font, black,
                                 std::nullopt, true});
  commands.push_back(DrawTextBox{{5, 5, 150, 50}, 2, 2, std::string("right  "), font, Color{0, 0, 1, 1},
                                 Pen{Color{1, 1, 0, 1}, 2, 0, 0}, true});
  run(direct);
  EXPECT_EQ(compare_with_golden(surface.get(), "text_box", golden_tolerance), "");
}

TEST_F(TextDrawingTest, AnEmptyTextBoxDrawsNothingNotEvenItsClip) {
  commands.push_back(DrawTextBox{{5, 5, 20, 20}, 0, 0, std::string(), font, black, std::nullopt, true});
  // Lies wholly outside the empty box, which ends at 25. If that box's clip were still in force,
  // this rectangle would be cut away.
  commands.push_back(DrawRectangle{{40.5, 40.5, 4, 4}, std::nullopt, SolidBrush{black}});
  run(direct);
  // Pixel (42, 42) is well inside the rectangle from 40.5 to 44.5, so antialiased edges cannot
  // lower its alpha.
  EXPECT_EQ(pixel_at(surface.get(), 42, 42).alpha, 255);
}

TEST_F(TextDrawingTest, RotatedTextTurnsAboutItsBaselineOrigin) {
  // With y pointing down, a negative quarter turn is anticlockwise: the text climbs from (20, 55).
  commands.push_back(DrawText{{20, 55}, -std::numbers::pi / 2, std::string("Up"), font, black});
  run(direct);
  EXPECT_EQ(compare_with_golden(surface.get(), "rotated_text", golden_tolerance), "");
}

TEST_F(TextDrawingTest, HiDpiTextIsRenderedForTheDeviceScale) {
  // Twice the fixture's usual size, so that device scale 2 shows the same area of 160 × 60 units.
  surface = make_surface(320, 120);
  commands.push_back(DrawCachedText{{10, 30}, std::string("Milestone 7"), font, black});
  run(cached, 2.0);
  EXPECT_EQ(compare_with_golden(surface.get(), "cached_text_scale_2", golden_tolerance), "");
}

} // namespace
} // namespace tvx::render::cairo
