/*
 * Drives FrameStatistics with a hand-moved clock and checks the text, box geometry and graph its
 * overlay produces. The fixture's frame helper advances the clock between beginFrame and
 * recordFrame, so frame times are exact and do not depend on the machine. The overlay helper then
 * has drawOverlay write the text box into a render pack and paint on a white cairo surface; tests
 * read the box from the pack, the wording from statistics.text() and the graph from the pixels.
 * Clock, statistics, pack and surface are shared within one test and built anew for the next.
 */
#include "tvx/render/cairo/statistics/frame_statistics.hpp"

#include "testing/surface_testing.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace tvx::render {
namespace {

// Nanoseconds in one millisecond: the clock and the recorded frame times count in nanoseconds.
constexpr std::int64_t stats_ms = 1'000'000;

// Statistics on a clock the test moves, and an overlay pack with real
// (pinned) fonts.
class FrameStatisticsTest : public ::testing::Test {
protected:
  FrameStatisticsTest() { pack.platform = std::make_unique<cairo::CairoPlatformSpecifics>(); }

  // The clock has to move between the two calls, as their distance is the frame's duration. The 7
  // and 64 come back in the overlay as rendered objects and render capacity.
  void frame(std::int64_t durationNs) {
    statistics.beginFrame();
    now += durationNs;
    statistics.recordFrame(7, 64);
  }

  // Returns a reference into the pack's root list. The next call clears the pack, so read the box
  // before asking for another overlay.
  const DrawTextBox& overlayBox(double width = 400, double height = 300) {
    pack.clear();
    statistics.drawOverlay(context.get(), pack, width, height);
    for (const DrawCommand& command : pack.rootList()) {
      if (const auto* box = std::get_if<DrawTextBox>(&command)) {
        return *box;
      }
    }
    ADD_FAILURE() << "no text box";
    // ADD_FAILURE does not leave the function, so something must still be returned; being static,
    // this empty box outlives the call and the reference stays valid.
    static const DrawTextBox none;
    return none;
  }

  std::int64_t now = 1'000'000 * stats_ms;
  // The lambda reads the member at each call, so a later change to now is seen at once.
  FrameStatistics statistics{[this] { return now; }};
  RenderPack pack;
  cairo::SurfaceHandle surface = cairo::testing::make_white_surface(400, 300);
  cairo::ContextHandle context{cairo_create(surface.get())};
};

TEST_F(FrameStatisticsTest, OneFrameOfSixteenMilliseconds) {
  frame(16 * stats_ms);
  const DrawTextBox& box = overlayBox();
  // 1000 / 16 = 62.5 frames per second, printed rounded up as 63. With a single frame the instant
  // and average lines agree.
  EXPECT_EQ(std::string(statistics.text()), "  63 fps (instant,  16ms)  \n"
                                            "  63 fps (  1 frame avg,  16ms)  \n"
                                            "   1 frames rendered  \n"
                                            "   7 rendered objects  \n"
                                            "  64 render capacity  ");
  // Five lines of text give a height of 50, ten per line.
  EXPECT_EQ(box.box.height, 50);
  EXPECT_EQ(box.box.x, 400 - 210 + 10);
  EXPECT_EQ(box.verticalAlignment, 1);
  EXPECT_EQ(box.horizontalAlignment, 0);
  EXPECT_EQ(box.color, (Color{0, 0, 0, 1}));
  ASSERT_TRUE(box.outline.has_value());
  EXPECT_EQ(box.outline->width, 2);
  EXPECT_EQ(statistics.bestFrame, 16 * stats_ms);
}

TEST_F(FrameStatisticsTest, SectionsPrintPaddedKeepOldTimesAndWidenTheBox) {
  statistics.beginFrame();
  statistics.beginSection("scene");
  now += 4 * stats_ms;
  statistics.endSection("scene");
  // addSection takes a ready duration and leaves the clock alone. The frame therefore lasts 4 + 6
  // = 10 ms, and the shares 40%, 20% and 60% are each measured against 10 ms; they need not add up
  // to 100%.
  statistics.addSection("a section name longer than twenty-two", 2 * stats_ms);
  statistics.addSection("draw", 6 * stats_ms);
  now += 6 * stats_ms;
  statistics.recordFrame(1, 1);
  frame(10 * stats_ms); // the sections are not touched again
  const DrawTextBox& box = overlayBox(400, 300);
  // Three section lines join the usual five: 8 × 10 = 80. The box grows upwards, its bottom edge
  // staying 10 above the surface's.
  EXPECT_EQ(box.box.height, 80);
  EXPECT_EQ(box.box.y, 300 - 90);
  EXPECT_EQ(box.box.y + box.box.height, 300 - 10);
  const std::string text(statistics.text());
  EXPECT_NE(text.find("\nscene                    4ms (40%)  \n"), std::string::npos) << text;
  // The 37-character name is not cut; it pushes its own time to the right, while the shorter names
  // are padded so that their times line up.
  EXPECT_NE(text.find("\na section name longer than twenty-two   2ms (20%)  \n"), std::string::npos) << text;
  EXPECT_NE(text.find("\ndraw                     6ms (60%)  \n"), std::string::npos) << text;
  EXPECT_NE(text.find("(  2 frame avg,  10ms)"), std::string::npos) << text;
}

TEST_F(FrameStatisticsTest, RingsKeepTheLastTwoHundredFrames) {
  for (int i = 0; i < 250; ++i) {
    // 50 frames of 40 ms, then 200 of 20 ms. Had the slow ones stayed, the average would be (50 ×
    // 40 + 200 × 20) / 250 = 24 ms instead of 20. The count of rendered frames is not bounded by
    // the ring and reaches 250.
    frame((i < 50 ? 40 : 20) * stats_ms);
  }
  EXPECT_EQ(statistics.frameTimes.size(), 200u);
  EXPECT_EQ(statistics.frameTimes.front(), 20 * stats_ms) << "the 50 slow frames left the ring";
  overlayBox();
  EXPECT_NE(std::string(statistics.text()).find("  50 fps (200 frame avg,  20ms)"), std::string::npos);
  EXPECT_NE(std::string(statistics.text()).find(" 250 frames rendered"), std::string::npos);
}

TEST_F(FrameStatisticsTest, TheBestFrameIsTakenAtOverlayTimeOnly) {
  frame(20 * stats_ms);
  overlayBox();
  frame(5 * stats_ms);
  frame(30 * stats_ms);
  EXPECT_EQ(statistics.bestFrame, 20 * stats_ms) << "frames without an overlay do not lower it";
  // The latest frame is now the 30 ms one, so the best stays 20; the 5 ms frame before it was
  // never looked at.
  overlayBox();
  EXPECT_EQ(statistics.bestFrame, 20 * stats_ms);
  frame(10 * stats_ms);
  overlayBox();
  EXPECT_EQ(statistics.bestFrame, 10 * stats_ms);
}

TEST_F(FrameStatisticsTest, NothingIsDrawnBeforeTheFirstFrame) {
  pack.clear();
  statistics.drawOverlay(context.get(), pack, 400, 300);
  EXPECT_TRUE(statistics.text().empty());
  // The white background already has full alpha everywhere, so this count is the whole surface.
  // The white pixel at (300, 200), where the graph would lie, is what shows that nothing was
  // drawn.
  EXPECT_EQ(cairo::testing::painted_pixels(surface.get()), 400 * 300);
  EXPECT_EQ(cairo::testing::pixel_at(surface.get(), 300, 200), (cairo::testing::Pixel{255, 255, 255, 255}));
}

// The graph spans 200 × 75 pixels above the text box: at a steady rate both
// curves lie on its top line (the best rate), one pixel per frame.
TEST_F(FrameStatisticsTest, TheGraphLiesAboveTheTextBox) {
  for (int i = 0; i < 100; ++i) {
    frame(16 * stats_ms);
  }
  overlayBox(400, 300);
  // Kept with the other tests' pictures, to be looked at.
  const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
  // cairo does not create missing folders when it writes a PNG.
  std::filesystem::create_directories(folder);
  cairo_surface_write_to_png(surface.get(), (folder / "frame_statistics_overlay.png").c_str());
  // Three sections-free lines: box height 50, top = 300 - 145 = 155.
  const int top = 155;
  const int left = 190;
  // Painted means no longer opaque white here, unlike painted_pixels, which looks at alpha.
  auto painted = [&](int x, int y) {
    return cairo::testing::pixel_at(surface.get(), x, y) != cairo::testing::Pixel{255, 255, 255, 255};
  };
  EXPECT_TRUE(painted(left + 5 + 50, top + 5));
  EXPECT_FALSE(painted(left + 5 + 150, top + 5)) << "only 100 frames: the right half is empty";
  // The same column as the first check, 55 pixels lower: the curves hug the top line, so the space
  // below stays white.
  EXPECT_FALSE(painted(left + 5 + 50, top + 60));
  EXPECT_FALSE(painted(10, 10));
}

} // namespace
} // namespace tvx::render
