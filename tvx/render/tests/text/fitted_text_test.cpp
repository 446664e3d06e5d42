/*
 * Checks how text is cut to a width, how an uncut text is returned and what happens when nothing
 * can measure it.
 */
#include "tvx/render/text/fitted_text.hpp"

#include "scene_testing/fake_platform_specifics.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx::render::testing {
namespace {

// The fake platform advances 6 pixels a byte: "…" (three bytes) takes 18.
TEST(FittedText, CutsEachLineToItsLongestStartThatFitsWithTheEllipsis) {
  struct Case {
    const char* text;
    double width;
    const char* fitted;
    bool shortened;
  };
  // Nine bytes need 54, so 54 fits exactly. At 53 the ellipsis leaves 35, room for five bytes; at
  // 44 it leaves 26, room for four. At 17 not even the ellipsis fits, and the empty result still
  // counts as shortened. Lines are cut one by one: at 47 each has 29 left and keeps four bytes.
  const Case cases[] = {
      {"COST-1000", 54, "COST-1000", false},
      {"COST-1000", 53, "COST-\xE2\x80\xA6", true},
      {"COST-1000", 44, "COST\xE2\x80\xA6", true},
      {"Finish to Start", 60, "Finish\xE2\x80\xA6", true}, // the blank before the cut goes
      {"COST-1000", 18, "\xE2\x80\xA6", true},
      {"COST-1000", 17, "", true},
      {"", 0, "", false},
      // Whole characters only: half of the two bytes of "Ü" would fit.
      {"\xC3\x9C"
       "bersicht",
       29, "\xE2\x80\xA6", true},
      {"\xC3\x9C"
       "bersicht",
       30, "\xC3\x9C\xE2\x80\xA6", true},
      {"Original\nDuration", 48, "Original\nDuration", false},
      {"Original\nDuration", 47, "Orig\xE2\x80\xA6\nDura\xE2\x80\xA6", true},
      {"Start\n\nFinish", 36, "Start\n\nFinish", false},
  };
  RenderPack pack;
  pack.platform = make_fake_platform();
  for (const Case& c : cases) {
    const FittedText fitted = fit_text_to_width(c.text, c.width, NativeFont{1, 10}, pack);
    EXPECT_EQ(text_view(fitted.text), c.fitted) << c.text << " in " << c.width;
    EXPECT_EQ(fitted.shortened, c.shortened) << c.text << " in " << c.width;
  }
}

TEST(FittedText, AWholeTextIsHandedOnAsAViewOfItself) {
  RenderPack pack;
  pack.platform = make_fake_platform();
  const std::string text = "A1";
  const FittedText fitted = fit_text_to_width(text, 100, NativeFont{1, 10}, pack);
  ASSERT_TRUE(std::holds_alternative<std::string_view>(fitted.text));
  // Equal addresses show that nothing was copied, so the result depends on the source string
  // staying alive.
  EXPECT_EQ(std::get<std::string_view>(fitted.text).data(), text.data());
}

TEST(FittedText, WithoutAPlatformEveryTextFits) {
  // The pack has no platform here, so even a width of 1 cuts nothing.
  RenderPack pack;
  const FittedText fitted = fit_text_to_width("COST-1000", 1, NativeFont{}, pack);
  EXPECT_EQ(text_view(fitted.text), "COST-1000");
  EXPECT_FALSE(fitted.shortened);
}

} // namespace
} // namespace tvx::render::testing
