/*
 * Tests turning encoded image bytes into pixels, and the platform values read from the toolkit.
 * Small pictures are built in memory, encoded by wxImage and passed through ImageDecoderWX, so the
 * expected pixels are known without any files. Bytes that cannot be decoded must still give a
 * usable image and a single logged error. The last test compares the fonts and highlight colour of
 * the platform object with what wxSystemSettings reports.
 */
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/image_decoding.hpp"

#include <gtest/gtest.h>

#include <wx/mstream.h>
#include <wx/settings.h>

#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

// Saving needs a registered handler for the requested type, so the handlers are set up before the
// stream is written. The vector is sized from the stream first because CopyTo() fills an existing
// buffer.
std::vector<std::uint8_t> encoded_image(const wxImage& image, wxBitmapType type) {
  wxInitAllImageHandlers();
  wxMemoryOutputStream out;
  EXPECT_TRUE(image.SaveFile(out, type));
  std::vector<std::uint8_t> bytes(out.GetSize());
  out.CopyTo(bytes.data(), bytes.size());
  return bytes;
}

// A 3 × 2 picture whose pixel (x, y) is (10x + y, 100 + y, 200) with alpha
// 50 + 10x.
wxImage probe_picture(bool alpha) {
  wxImage image(3, 2);
  if (alpha) {
    // The alpha channel has to exist before SetAlpha() can write to it.
    image.InitAlpha();
  }
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      image.SetRGB(x, y, static_cast<unsigned char>(10 * x + y), static_cast<unsigned char>(100 + y), 200);
      if (alpha) {
        image.SetAlpha(x, y, static_cast<unsigned char>(50 + 10 * x));
      }
    }
  }
  return image;
}

TEST(ImageDecoderWX, PngWithAlphaReadsRowAndColumn) {
  const std::string name = "probe.png";
  const std::vector<std::uint8_t> bytes = encoded_image(probe_picture(true), wxBITMAP_TYPE_PNG);
  ImageDecoderWX decoder;
  // The handle is given the addresses of the name and the bytes, so both must outlive the load.
  const auto decoded = decoder.load(render::ImageHandle{&name, &bytes});
  ASSERT_NE(decoded, nullptr);
  EXPECT_TRUE(decoded->hasAlpha());
  EXPECT_EQ(decoded->width(), 3);
  EXPECT_EQ(decoded->height(), 2);
  // For x = 2 and y = 1 the formula gives red 10·2 + 1 = 21, green 100 + 1 = 101 and alpha 50 +
  // 10·2 = 70.
  EXPECT_EQ(decoded->red(2, 1), 21);
  EXPECT_EQ(decoded->green(2, 1), 101);
  EXPECT_EQ(decoded->blue(0, 0), 200);
  EXPECT_EQ(decoded->alpha(2, 1), 70);
  // Swapped coordinates would read pixel (1, 0) here, whose alpha is 60 instead of 50.
  EXPECT_EQ(decoded->alpha(0, 1), 50);
}

TEST(ImageDecoderWX, JpegHasNoAlpha) {
  const std::string name = "probe.jpg";
  wxImage big(16, 16);
  big.SetRGB(wxRect(0, 0, 16, 16), 0, 0, 255);
  const std::vector<std::uint8_t> bytes = encoded_image(big, wxBITMAP_TYPE_JPEG);
  ImageDecoderWX decoder;
  const auto decoded = decoder.load(render::ImageHandle{&name, &bytes});
  EXPECT_FALSE(decoded->hasAlpha());
  EXPECT_EQ(decoded->width(), 16);
  // JPEG is lossy, so the blue of 255 is checked against a bound and not for equality.
  EXPECT_GT(decoded->blue(8, 8), 240);
}

TEST(ImageDecoderWX, UndecodableBytesGiveTheRemoveImageIconAndOneError) {
  BitmapManager::registerEmbeddedFiles();
  const std::string name = "broken";
  for (const std::vector<std::uint8_t>& bytes :
       {std::vector<std::uint8_t>{}, std::vector<std::uint8_t>{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'g'}}) {
    // A new capture for each input keeps the message counts separate.
    tvx::testing::LogCapture log;
    ImageDecoderWX decoder;
    const auto decoded = decoder.load(render::ImageHandle{&name, &bytes});
    ASSERT_NE(decoded, nullptr);
    // Neither input carries a size, so 40 × 40 can only come from the replacement icon.
    EXPECT_EQ(decoded->width(), 40);
    EXPECT_EQ(decoded->height(), 40);
    EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{"Image not OK while creating image cache"});
    // Counting without a level filter also catches messages logged at other levels.
    EXPECT_EQ(log.texts().size(), 1u) << "the toolkit's own messages are suppressed";
  }
}

TEST(PlatformSetUp, SystemFontsAndHighlightColoursComeFromTheToolkit) {
  const auto first = create_platform_specifics();
  const auto second = create_platform_specifics();
  // The factory's result is used through a base pointer, and the cast proves that the Cairo
  // implementation was made.
  ASSERT_NE(dynamic_cast<render::cairo::CairoPlatformSpecifics*>(first.get()), nullptr);
  const wxFont gui = wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT);
  EXPECT_EQ(first->systemFonts.defaultGui.face(), gui.GetFaceName().utf8_string());
  EXPECT_EQ(first->systemFonts.defaultGui.points(), gui.GetPointSize());
  EXPECT_NE(first->systemFonts.defaultGui.face(), "Tahoma");
  // Two separately created objects must agree on the fonts.
  EXPECT_EQ(first->systemFonts.defaultGui, second->systemFonts.defaultGui);
  EXPECT_EQ(first->systemFonts.ansiFixed, second->systemFonts.ansiFixed);
  EXPECT_EQ(first->systemFonts.oemFixed, second->systemFonts.oemFixed);
  EXPECT_EQ(first->highlightColor, to_color(wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT)));
}

} // namespace
} // namespace tvx::ui::wx
