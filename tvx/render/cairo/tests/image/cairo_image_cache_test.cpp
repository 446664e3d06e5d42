/*
 * Drives the cairo image cache through a fake decoder that hands out one-colour pictures and
 * counts its loads. The decoder reads the fixture's settings by reference at load time, so a test
 * can change size, colour or alpha between lookups and see the effect at the next decode. Load and
 * entry counts show what the cache kept, and returned pointers show which lookups share an entry.
 * The last test goes through the draw call, which takes the cache to resolve the handle in a
 * drawing command.
 */
#include "tvx/render/cairo/image/cairo_image_cache.hpp"

#include "testing/surface_testing.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <numbers>

namespace tvx::render::cairo {
namespace {

using testing::make_surface;
using testing::Pixel;
using testing::pixel_at;

// A picture of one colour; counts its loads.
class SolidDecoded final : public DecodedImage {
public:
  SolidDecoded(int w, int h, std::array<std::uint8_t, 4> rgba, bool alpha)
      : width_(w), height_(h), rgba_(rgba), alpha_(alpha) {}
  bool hasAlpha() const override { return alpha_; }
  int width() const override { return width_; }
  int height() const override { return height_; }
  std::uint8_t red(unsigned, unsigned) const override { return rgba_[0]; }
  std::uint8_t green(unsigned, unsigned) const override { return rgba_[1]; }
  std::uint8_t blue(unsigned, unsigned) const override { return rgba_[2]; }
  std::uint8_t alpha(unsigned, unsigned) const override { return rgba_[3]; }

private:
  int width_, height_;
  std::array<std::uint8_t, 4> rgba_;
  bool alpha_;
};

struct DecoderSettings {
  int width = 4;
  int height = 2;
  std::array<std::uint8_t, 4> rgba{255, 0, 0, 128};
  bool alpha = true;
  int loads = 0;
};

class SolidDecoder final : public ImageDecoder {
public:
  explicit SolidDecoder(DecoderSettings& settings) : settings_(settings) {}
  std::unique_ptr<DecodedImage> load(const ImageHandle&) override {
    ++settings_.loads;
    return std::make_unique<SolidDecoded>(settings_.width, settings_.height, settings_.rgba, settings_.alpha);
  }

private:
  // A reference, because the cache owns the decoder while the test goes on changing the settings
  // and reading the load count.
  DecoderSettings& settings_;
};

class CairoImageCacheTest : public ::testing::Test {
protected:
  // Declared before the cache, whose decoder refers to it, so it is built first and destroyed
  // last.
  DecoderSettings settings;
  CairoImageCache cache{std::make_unique<SolidDecoder>(settings)};
  std::string name = "logo";
  std::vector<std::uint8_t> bytes{1, 2, 3};
  ImageHandle handle{&name, &bytes};
};

TEST_F(CairoImageCacheTest, AHandleIsDecodedOncePerNameAndByteAddress) {
  Image* first = cache.getOrCreate(handle);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name, "logo");
  EXPECT_EQ(cache.getOrCreate(handle), first);
  EXPECT_EQ(settings.loads, 1);

  // Equal content at another address: the bytes are told apart by where they lie, so this is
  // decoded again under the same name.
  const std::vector<std::uint8_t> sameBytes = bytes;
  EXPECT_NE(cache.getOrCreate({&name, &sameBytes}), first);
  EXPECT_EQ(settings.loads, 2);
  EXPECT_EQ(cache.imageCount(), 2U);
}

TEST_F(CairoImageCacheTest, ForgetDropsTheImageAndItsCopiesSoReplacedBytesAreDecodedAgain) {
  cache.getOrCreate(handle);
  // The copy is made from the picture already cached, without a load: the 2 below is one load
  // before forget and one after it.
  cache.getOrCreateCustomized(handle, 2.0, 0.0);
  cache.forget(handle);
  EXPECT_EQ(cache.imageCount(), 0U);
  EXPECT_EQ(cache.customizedCount(), 0U);
  cache.getOrCreate(handle);
  EXPECT_EQ(settings.loads, 2);
}

TEST_F(CairoImageCacheTest, PixelsArePremultipliedByAlpha) {
  struct Case {
    std::array<std::uint8_t, 4> rgba;
    bool alpha;
    // Alpha comes first, then red, green and blue. Red 255 at alpha 128 is stored as 255 * 128 /
    // 255 = 128. A picture without alpha keeps its colour and gets 255, whatever its alpha byte
    // says.
    Pixel stored;
  };
  for (const Case& c : {Case{{255, 0, 0, 128}, true, {128, 128, 0, 0}}, Case{{255, 255, 255, 0}, true, {0, 0, 0, 0}},
                        Case{{10, 20, 30, 0}, false, {255, 10, 20, 30}}}) {
    settings.rgba = c.rgba;
    settings.alpha = c.alpha;
    // The handle is the same in each case, so without this the lookup would return the previous
    // case's pixels.
    cache.forget(handle);
    auto* image = dynamic_cast<CairoImage*>(cache.getOrCreate(handle));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(pixel_at(image->surface(), 1, 1), c.stored);
  }
}

TEST_F(CairoImageCacheTest, CustomizedCopiesAreSharedByRoundedScaleAndAngle) {
  Image* copy = cache.getOrCreateCustomized(handle, 1.00001, 0.0);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(cache.getOrCreateCustomized(handle, 1.00004, 0.0), copy);
  EXPECT_EQ(copy->width(), 4);
  EXPECT_EQ(copy->height(), 2);

  // Doubled, the picture is 8 by 4; the quarter turn swaps the sides to 4 by 8.
  Image* turned = cache.getOrCreateCustomized(handle, 2.0, std::numbers::pi / 2);
  ASSERT_NE(turned, nullptr);
  EXPECT_EQ(turned->width(), 4);
  EXPECT_EQ(turned->height(), 8);
  // Beyond a quarter turn the box stays the picture's size.
  Image* upsideDown = cache.getOrCreateCustomized(handle, 1.0, std::numbers::pi);
  ASSERT_NE(upsideDown, nullptr);
  EXPECT_EQ(upsideDown->width(), 4);
}

TEST_F(CairoImageCacheTest, AnImageTooLargeForASurfaceIsLoggedAndLeavesNothingCached) {
  // Cairo image surfaces end at 32767 pixels a side, so the decode succeeds and creating the
  // surface fails.
  settings.width = 40000;
  const tvx::testing::LogCapture log;
  EXPECT_EQ(cache.getOrCreate(handle), nullptr);
  EXPECT_EQ(cache.getOrCreateCustomized(handle, 1.0, 0.0), nullptr);
  EXPECT_EQ(cache.imageCount(), 0U);
  const std::vector<std::string> errors = log.texts(LogLevel::error);
  ASSERT_EQ(errors.size(), 3U);
  EXPECT_NE(errors[0].find("creating surface for handle 'logo'"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[2], "Could not create customized image for handle 'logo'");
  EXPECT_EQ(log.records().front().function, "tvx::render::cairo::CairoImageCache::getOrCreate");
  // The failure is not remembered: the same handle works without a forget once the size fits.
  settings.width = 4;
  EXPECT_NE(cache.getOrCreate(handle), nullptr);
}

TEST_F(CairoImageCacheTest, DrawImagePaintsThePremultipliedPictureScaledToItsRectangle) {
  const SurfaceHandle surface = make_surface(32, 32);
  CommandList commands;
  // The 4 by 2 picture is doubled to span 4.5 to 12.5 across and 4.5 to 8.5 down. Pixels (6, 6)
  // and (11, 7) lie inside; (13, 6) is to the right of it and (6, 9) below, so both stay
  // transparent.
  commands.push_back(DrawImage{{4.5, 4.5, 8, 4}, handle});
  draw(surface.get(), commands, 1.0, 1.0, 1, &cache);
  EXPECT_EQ(pixel_at(surface.get(), 6, 6), (Pixel{128, 128, 0, 0}));
  EXPECT_EQ(pixel_at(surface.get(), 11, 7), (Pixel{128, 128, 0, 0}));
  EXPECT_EQ(pixel_at(surface.get(), 13, 6).alpha, 0);
  EXPECT_EQ(pixel_at(surface.get(), 6, 9).alpha, 0);
}

} // namespace
} // namespace tvx::render::cairo
