/*
 * Tests the progress dialog's rounding, its limit on repaints and what it draws. The fixture gives
 * the dialog a clock that reads a member variable, so a test moves time by adding to that variable
 * and never waits. The drawing tests show the dialog, grab it as a PNG and probe single pixels,
 * converting window coordinates to image pixels with the content scale factor.
 */
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/progress_dialog.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

// One millisecond in the clock's unit, which is therefore the nanosecond.
constexpr std::int64_t progress_ms = 1'000'000;

class ProgressDialogTest : public ::testing::Test {
protected:
  // The clock captures the fixture and reads now, which is declared before dialog and so is
  // already initialised when the constructor runs.
  ProgressDialogTest() : dialog(new ProgressDialog("Opening", nullptr, [this] { return now; })) {}
  ~ProgressDialogTest() override {
    // The deletion is deferred, and yielding completes it while the clock's variable still exists.
    dialog->Destroy();
    tvx::testing::yield_until_idle();
  }

  std::int64_t now = 5'000 * progress_ms;
  ProgressDialog* dialog;
};

// The full range is 500 steps: 0.0011 gives 0.55 and rounds to 1, while 0.0009 gives 0.45 and
// rounds to 0.
TEST_F(ProgressDialogTest, ValuesRoundHalfAwayFromZero) {
  dialog->update(0.0011, "");
  EXPECT_EQ(dialog->value(), 1);
  dialog->update(1.0, "");
  EXPECT_EQ(dialog->value(), 500);
  dialog->update(0.0009, "");
  EXPECT_EQ(dialog->value(), 0);
}

TEST_F(ProgressDialogTest, RepaintsAtOnceThenAtMostEvery300Milliseconds) {
  dialog->update(0.1, "Reading");
  EXPECT_EQ(dialog->repaints(), 1) << "the first change shows at once";

  now += 400 * progress_ms;
  dialog->update(0.1, "Reading");
  // This fraction gives 50.005 steps, which rounds to the same 50 as before, so it is no change
  // even though 400 ms have passed.
  dialog->update(0.10001, "Reading");
  EXPECT_EQ(dialog->repaints(), 1) << "nothing changed";

  now += 100 * progress_ms;
  dialog->update(0.2, "Scheduling");
  EXPECT_EQ(dialog->repaints(), 2) << "500 ms after the last repaint";

  // With the first repaint at 5000 ms and the second at 5500, the clock now reads 5600. The update
  // at 5800 is exactly 300 ms after the last repaint and still waits; one nanosecond more lets the
  // next one through.
  now += 100 * progress_ms;
  dialog->update(0.3, "Scheduling");
  EXPECT_EQ(dialog->repaints(), 2) << "100 ms: stored, not shown";
  EXPECT_EQ(dialog->value(), 150);

  now += 200 * progress_ms;
  dialog->update(0.35, "Scheduling");
  EXPECT_EQ(dialog->repaints(), 2) << "exactly 300 ms is not more than 300 ms";
  now += 1;
  dialog->update(0.35, "Done");
  EXPECT_EQ(dialog->repaints(), 3);
  EXPECT_EQ(dialog->text(), "Done");
}

// The dark window with the copper bar and the centred light text.
TEST_F(ProgressDialogTest, ShowsTheBarAndTheText) {
  dialog->Show();
  dialog->Raise();
  tvx::testing::yield_until_idle();
  dialog->update(0.5, "Opening Bridge & Tunnel.tqd");
  tvx::testing::repaint_now(*dialog);
  const std::string shot = tvx::testing::grab_window(*dialog, "progress_dialog");
  ASSERT_FALSE(shot.empty());
  cairo_surface_t* screen = tvx::testing::read_png(shot);
  ASSERT_EQ(cairo_surface_status(screen), CAIRO_STATUS_SUCCESS);
  const wxSize client = dialog->GetClientSize();
  const double s = dialog->GetContentScaleFactor();
  auto at = [&](int x, int y) {
    return tvx::testing::pixel_rgb(screen, static_cast<int>(x * s), static_cast<int>(y * s));
  };
  const tvx::testing::Rgb background{38, 38, 39};
  const tvx::testing::Rgb bar{185, 106, 56};
  EXPECT_EQ(at(1, 1), background);
  EXPECT_EQ(at(client.x - 2, client.y - 2), background);
  const wxRect gauge = dialog->barRect();
  const int middle = gauge.y + gauge.height / 2;
  // At 0.5 the fill ends in the middle of the gauge, so the probes keep two units away from that
  // edge on either side.
  EXPECT_EQ(at(gauge.x + 1, middle), bar) << "the left half of the bar";
  EXPECT_EQ(at(gauge.x + gauge.width / 2 - 2, middle), bar);
  EXPECT_EQ(at(gauge.x + gauge.width / 2 + 2, middle), background) << "the right half stays dark";
  // Some light text pixels in the band below the bar.
  int light = 0;
  // GetBottom() is the last row inside the rectangle, so the band starts one below it.
  for (int y = gauge.GetBottom() + 1; y < client.y; ++y) {
    for (int x = 0; x < client.x; ++x) {
      // The background has red 38 and the bar 185, so a threshold of 200 counts text pixels alone.
      light += at(x, y).red > 200 ? 1 : 0;
    }
  }
  EXPECT_GT(light, 20);
  EXPECT_EQ(dialog->text(), "Opening Bridge & Tunnel.tqd");
  cairo_surface_destroy(screen);
}

TEST_F(ProgressDialogTest, AnEmptyTextDrawsOnlyTheBar) {
  dialog->Show();
  tvx::testing::yield_until_idle();
  dialog->update(1.0, "");
  tvx::testing::repaint_now(*dialog);
  const std::string shot = tvx::testing::grab_window(*dialog, "progress_dialog_no_text");
  ASSERT_FALSE(shot.empty());
  cairo_surface_t* screen = tvx::testing::read_png(shot);
  const wxRect gauge = dialog->barRect();
  const double s = dialog->GetContentScaleFactor();
  int light = 0;
  // This scan runs over image pixels directly, so only its starting row needs scaling.
  for (int y = static_cast<int>((gauge.GetBottom() + 1) * s); y < cairo_image_surface_get_height(screen); ++y) {
    for (int x = 0; x < cairo_image_surface_get_width(screen); ++x) {
      light += tvx::testing::pixel_rgb(screen, x, y).red > 200 ? 1 : 0;
    }
  }
  EXPECT_EQ(light, 0);
  const tvx::testing::Rgb bar{185, 106, 56};
  // GetRight() is the last column inside the gauge, so this probe sits near its right end, where a
  // partly filled bar would show the background.
  EXPECT_EQ(tvx::testing::pixel_rgb(screen, static_cast<int>((gauge.GetRight() - 1) * s),
                                    static_cast<int>((gauge.y + gauge.height / 2) * s)),
            bar)
      << "a full bar";
  cairo_surface_destroy(screen);
}

} // namespace
} // namespace tvx::ui::wx
