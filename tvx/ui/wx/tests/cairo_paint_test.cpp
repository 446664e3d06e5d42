#include "testing/scene_panel.hpp"
#include "tvx/testing/temporary_folder.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/testing/wx/window_testing.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/dcsvg.h>
#include <wx/image.h>

#include <cmath>

namespace tvx::ui::wx {
namespace {

using tvx::testing::display_scale;
using tvx::testing::pixel_rgb;
using tvx::testing::Rgb;
using testing::SceneWindow;

constexpr Rgb paint_red{255, 0, 0};
constexpr Rgb paint_white{255, 255, 255};
constexpr Rgb paint_black{0, 0, 0};

int device(int dip) { return static_cast<int>(std::lround(dip * display_scale())); }

// The back-buffer rule of a real window: the first frame makes a buffer of
// exactly the window's device size, a smaller window keeps the larger
// buffer, and growing in one direction makes a new buffer of the new size.
TEST(BufferedCairoPaint, BackBufferFollowsTheNeverShrinkRule) {
  SceneWindow window(320, 200);
  BufferedCairoPaint& paint = window.panel->paint;
  ASSERT_GE(window.panel->paints, 1);
  EXPECT_EQ(paint.deviceScale(), display_scale());
  EXPECT_EQ(paint.backBufferWidth(), device(320));
  EXPECT_EQ(paint.backBufferHeight(), device(200));
  EXPECT_EQ(cairo_image_surface_get_format(paint.backBuffer()), CAIRO_FORMAT_RGB24);
  cairo_surface_t* first = paint.backBuffer();

  tvx::testing::repaint_now(*window.panel);
  EXPECT_EQ(paint.backBuffer(), first) << "a repaint at the same size reuses the buffer";

  window.resize(250, 150);
  EXPECT_EQ(paint.backBuffer(), first) << "a smaller window keeps drawing into the larger buffer";
  EXPECT_EQ(paint.backBufferWidth(), device(320));

  window.resize(321, 150);
  EXPECT_NE(paint.backBuffer(), nullptr);
  EXPECT_EQ(paint.backBufferWidth(), device(321));
  EXPECT_EQ(paint.backBufferHeight(), device(150)) << "growing in width only takes the new, smaller height";
  EXPECT_EQ(paint.surface(), nullptr) << "no frame stays open after end";
}

// The scene is drawn at device scale = content scale, so a rectangle in
// device-independent pixels covers scale × as many device pixels, and the
// screen shows what the buffer holds.
TEST(BufferedCairoPaint, TheWindowShowsTheBackBuffer) {
  SceneWindow window(200, 80);
  cairo_surface_t* buffer = window.panel->paint.backBuffer();
  ASSERT_NE(buffer, nullptr);
  const double s = display_scale();
  EXPECT_EQ(pixel_rgb(buffer, device(70), device(30)), paint_red);
  EXPECT_EQ(pixel_rgb(buffer, device(10), device(5)), paint_white);
  EXPECT_EQ(pixel_rgb(buffer, static_cast<int>(150 * s), device(30)), paint_black);
  tvx::testing::write_screenshot(buffer, s > 1 ? "bridge_back_buffer_scale_2" : "bridge_back_buffer");

  const std::string shot = tvx::testing::grab_window(*window.panel, s > 1 ? "bridge_window_scale_2" : "bridge_window");
  ASSERT_FALSE(shot.empty()) << "the screen could not be grabbed";
  cairo_surface_t* screen = tvx::testing::read_png(shot);
  ASSERT_EQ(cairo_surface_status(screen), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(screen), device(200));
  EXPECT_EQ(pixel_rgb(screen, device(70), device(30)), paint_red);
  EXPECT_EQ(pixel_rgb(screen, device(10), device(5)), paint_white);
  EXPECT_EQ(pixel_rgb(screen, device(180), device(70)), paint_white);
  cairo_surface_destroy(screen);
}

// A memory device context on GTK has a cairo context too: the copy of end
// lands in its bitmap, cut off at the bitmap's edge.
TEST(BufferedCairoPaint, CopiesIntoAMemoryContextAndDropsAnUnendedFrame) {
  wxBitmap bitmap(60, 40, 24);
  wxMemoryDC dc(bitmap);
  BufferedCairoPaint paint;
  cairo_t* abandoned = paint.begin(dc);
  ASSERT_NE(abandoned, nullptr);
  cairo_t* context = paint.begin(dc);
  ASSERT_NE(context, nullptr);
  EXPECT_EQ(paint.backBufferWidth(), 60);
  paint.clear();
  cairo_set_source_rgb(context, 0, 0, 1);
  cairo_rectangle(context, 10, 10, 20, 10);
  cairo_fill(context);
  paint.end();
  EXPECT_EQ(paint.blittedFrames(), 0);
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  EXPECT_EQ(image.GetRed(15, 15), 0);
  EXPECT_EQ(image.GetBlue(15, 15), 255);
  EXPECT_EQ(image.GetRed(5, 5), 255);
}

// A device context without a cairo context receives the frame as a bitmap.
TEST(BufferedCairoPaint, ADeviceContextWithoutCairoGetsABlittedBitmap) {
  const tvx::testing::TemporaryFolder folder;
  wxSVGFileDC dc(wxString::FromUTF8((folder.path() / "blit_fallback.svg").string()), 40, 30);
  BufferedCairoPaint paint;
  ASSERT_NE(paint.begin(dc), nullptr);
  EXPECT_EQ(paint.backBufferWidth(), 40);
  paint.clear();
  paint.end();
  EXPECT_EQ(paint.blittedFrames(), 1);
}

// A device context larger than cairo's image limit gives a buffer in an
// error state: the frame draws nothing and the next frame starts afresh.
TEST(BufferedCairoPaint, AnUnusableBufferDrawsNothing) {
  const tvx::testing::TemporaryFolder folder;
  wxSVGFileDC dc(wxString::FromUTF8((folder.path() / "unusable_buffer.svg").string()), 40000, 30);
  BufferedCairoPaint paint;
  ASSERT_NE(paint.begin(dc), nullptr);
  EXPECT_NE(cairo_surface_status(paint.surface()), CAIRO_STATUS_SUCCESS);
  paint.clear();
  paint.end();
  EXPECT_EQ(paint.blittedFrames(), 0);
  EXPECT_EQ(paint.surface(), nullptr);
}

// Direct paints draw on the device context's own context and leave its state
// as they found it.
TEST(DirectCairoPaint, DrawsStraightOnTheDeviceContext) {
  wxBitmap bitmap(30, 20, 24);
  wxMemoryDC dc(bitmap);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  {
    DirectCairoPaint paint;
    cairo_t* context = paint.begin(dc);
    ASSERT_NE(context, nullptr);
    EXPECT_NE(paint.surface(), nullptr);
    cairo_set_source_rgb(context, 0, 1, 0);
    cairo_rectangle(context, 0, 0, 10, 10);
    cairo_fill(context);
    paint.end();
    EXPECT_EQ(paint.surface(), nullptr);
  }
  dc.SelectObject(wxNullBitmap);
  const wxImage image = bitmap.ConvertToImage();
  EXPECT_EQ(image.GetGreen(5, 5), 255);
  EXPECT_EQ(image.GetRed(5, 5), 0);
  EXPECT_EQ(image.GetRed(20, 15), 255);
}

} // namespace
} // namespace tvx::ui::wx
