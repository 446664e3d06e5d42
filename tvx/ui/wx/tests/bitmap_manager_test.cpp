/*
 * Checks how BitmapManager registers SVG sources, builds bitmap bundles from them at a requested
 * size and caches the results, and how placeholders in template SVGs are filled. Bundles come back
 * by reference, so the tests compare addresses to tell a cached object from a new one.
 * Registrations and cache belong to the process, not to a test, so counts are taken relative to a
 * value read just before the requests.
 */
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/embedded_files.hpp"

#include <gtest/gtest.h>

#include <wx/image.h>

namespace tvx::ui::wx {
namespace {

constexpr std::string_view square_svg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"8\" height=\"8\"><rect width=\"8\" height=\"8\" "
    "fill=\"#00ff00\"/></svg>";
constexpr std::string_view broken_svg = "this is not an svg";

class BitmapManagerTest : public ::testing::Test {
protected:
  // Runs once before the suite's first test. The second registration of square-test.svg has broken
  // content on purpose: if it replaced the first, the green square checked below would be lost.
  static void SetUpTestSuite() {
    BitmapManager::registerEmbeddedFiles();
    BitmapManager::registerSvg("square-test.svg", square_svg);
    BitmapManager::registerSvg("square-test.svg", broken_svg);
    BitmapManager::registerSvg("broken-test.svg", broken_svg);
    BitmapManager::registerSvg("SHOUT-TEST.SVG", square_svg);
  }
};

// Failed lookups share one empty bundle, so its address serves as the reference for the other
// cases: an upper-case suffix, an unregistered name, and a plain .svg asked for as a template.
TEST_F(BitmapManagerTest, NamesWithoutTheSuffixOrUnregisteredGiveTheEmptyBundle) {
  const wxBitmapBundle& empty = BitmapManager::getSvgBitmapBundle("svg", wxSize(16, 16));
  EXPECT_FALSE(empty.IsOk());
  EXPECT_EQ(&BitmapManager::getSvgBitmapBundle("SHOUT-TEST.SVG", wxSize(16, 16)), &empty);
  EXPECT_EQ(&BitmapManager::getSvgBitmapBundle("no-such-icon.svg", wxSize(16, 16)), &empty);
  EXPECT_EQ(&BitmapManager::getSvgTemplateBitmapBundle("icon-arrow.svg", wxSize(16, 16), {}), &empty);
}

// Both sizes must be new to the cache for the count to grow by 2, so no earlier test in the
// process may ask for icon-arrow.svg at 16 or 32 pixels.
TEST_F(BitmapManagerTest, RequestsAreCachedBySizeAndRepeatGiveTheSameObject) {
  const std::size_t before = BitmapManager::cachedBundleCount();
  const wxBitmapBundle& small = BitmapManager::getSvgBitmapBundle("icon-arrow.svg", wxSize(16, 16));
  const wxBitmapBundle& large = BitmapManager::getSvgBitmapBundle("icon-arrow.svg", wxSize(32, 32));
  EXPECT_TRUE(small.IsOk());
  EXPECT_NE(&small, &large);
  EXPECT_EQ(BitmapManager::cachedBundleCount(), before + 2);
  // The entry for the first size is found again after another was added, at the same address:
  // growing the cache must not move bundles already handed out.
  EXPECT_EQ(&BitmapManager::getSvgBitmapBundle("icon-arrow.svg", wxSize(16, 16)), &small);
  EXPECT_EQ(BitmapManager::cachedBundleCount(), before + 2);
  EXPECT_EQ(small.GetDefaultSize(), wxSize(16, 16));
}

TEST_F(BitmapManagerTest, TheFirstRegistrationStaysAndABadSvgIsCachedInvalid) {
  const wxBitmapBundle& square = BitmapManager::getSvgBitmapBundle("square-test.svg", wxSize(8, 8));
  ASSERT_TRUE(square.IsOk());
  const wxImage image = square.GetBitmap(wxSize(8, 8)).ConvertToImage();
  EXPECT_EQ(image.GetGreen(4, 4), 255);
  EXPECT_EQ(image.GetRed(4, 4), 0);

  const std::size_t before = BitmapManager::cachedBundleCount();
  // The failure shows when a bitmap is drawn from the bundle. The bundle still takes a cache
  // entry, so the second request returns it and does not add another.
  const wxBitmapBundle& broken = BitmapManager::getSvgBitmapBundle("broken-test.svg", wxSize(8, 8));
  EXPECT_FALSE(broken.GetBitmap(wxSize(8, 8)).IsOk());
  EXPECT_EQ(BitmapManager::cachedBundleCount(), before + 1);
  EXPECT_EQ(&BitmapManager::getSvgBitmapBundle("broken-test.svg", wxSize(8, 8)), &broken);
}

TEST_F(BitmapManagerTest, TemplatesAreRecolouredPerSubstitution) {
  const wxSize size(32, 32);
  // A template can be fetched as a plain SVG, with its placeholders left in; an empty substitution
  // list leads to that same cached object.
  const wxBitmapBundle& unfilled = BitmapManager::getSvgBitmapBundle("bar-32.template-svg", size);
  EXPECT_EQ(&BitmapManager::getSvgTemplateBitmapBundle("bar-32.template-svg", size, {}), &unfilled);

  const wxBitmapBundle& red = BitmapManager::getSvgTemplateBitmapBundle(
      "bar-32.template-svg", size, {{"BAR_HEX_COLOR", "ff0000"}, {"BAR_OUTLINE_HEX_COLOR", "800000"}});
  const wxBitmapBundle& blue = BitmapManager::getSvgTemplateBitmapBundle(
      "bar-32.template-svg", size, {{"BAR_HEX_COLOR", "0000ff"}, {"BAR_OUTLINE_HEX_COLOR", "000080"}});
  ASSERT_NE(&red, &blue);
  const wxImage redImage = red.GetBitmap(size).ConvertToImage();
  const wxImage blueImage = blue.GetBitmap(size).ConvertToImage();
  EXPECT_EQ(redImage.GetRed(16, 16), 255);
  EXPECT_EQ(redImage.GetBlue(16, 16), 0);
  // Column 2 lies on the outline, whose red was given as hex 80, which is 128; the point (16, 16)
  // lies in the fill.
  EXPECT_EQ(redImage.GetRed(2, 16), 128) << "the outline";
  EXPECT_EQ(blueImage.GetBlue(16, 16), 255);

  const std::size_t before = BitmapManager::cachedBundleCount();
  // A token the template does not contain changes no text, yet the request gets its own entry: the
  // substitutions count towards the cache key, not the resulting picture.
  const wxBitmapBundle& unknownToken =
      BitmapManager::getSvgTemplateBitmapBundle("bar-32.template-svg", size, {{"NOT_THERE", "00ff00"}});
  EXPECT_NE(&unknownToken, &unfilled);
  EXPECT_EQ(BitmapManager::cachedBundleCount(), before + 1);
}

// The inserted text holds {X} itself, and a single pass must leave it alone, or the replacement
// would never end. The later pass for Y does reach the {Y} that the first one inserted, so the
// order of tokens matters; Z is absent and changes nothing.
TEST(SvgPlaceholder, OnePassPerTokenAndLaterTokensSeeInsertedText) {
  std::string text = "a{X}b{X}c";
  replace_svg_placeholder(text, "X", "{X}{Y}");
  EXPECT_EQ(text, "a{X}{Y}b{X}{Y}c");
  replace_svg_placeholder(text, "Y", "1");
  EXPECT_EQ(text, "a{X}1b{X}1c");
  replace_svg_placeholder(text, "Z", "2");
  EXPECT_EQ(text, "a{X}1b{X}1c");
}

} // namespace
} // namespace tvx::ui::wx
