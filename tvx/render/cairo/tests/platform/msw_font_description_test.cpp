/*
 * Feeds strings to the parser of stored Windows font descriptions, fifteen whole numbers and a
 * face name separated by semicolons, which gives back either a description or an error text.
 */
#include "tvx/render/cairo/platform/msw_font_description.hpp"

#include <gtest/gtest.h>

namespace tvx::render::cairo {
namespace {

TEST(MswFontDescription, ReadsEveryFieldAndTheWholeFaceName) {
  // Only the first fifteen semicolons separate fields; the one inside the face name belongs to it.
  const MswFontDescriptionParse parse =
      parse_msw_font_description("1;9;-12;0;0;0;400;0;1;0;0;3;2;1;34;Segoe UI; Semibold");
  ASSERT_TRUE(parse.description) << parse.error;
  const MswFontDescription& d = *parse.description;
  EXPECT_EQ(d.pointSize, 9);
  EXPECT_EQ(d.height, -12);
  EXPECT_EQ(d.weight, 400);
  EXPECT_EQ(d.underline, 1);
  EXPECT_EQ(d.outPrecision, 3);
  EXPECT_EQ(d.clipPrecision, 2);
  EXPECT_EQ(d.quality, 1);
  EXPECT_EQ(d.pitchAndFamily, 34);
  EXPECT_EQ(d.faceName, "Segoe UI; Semibold");
}

TEST(MswFontDescription, KeepsTheLowEightBitsOfByteFields) {
  // 257 is 0x101, so its low eight bits leave 1.
  const MswFontDescriptionParse parse = parse_msw_font_description("1;9;-12;0;0;0;400;257;0;0;0;0;0;0;0;Face");
  ASSERT_TRUE(parse.description);
  EXPECT_EQ(parse.description->italic, 1);
}

TEST(MswFontDescription, RejectsWhatDoesNotMatchThePattern) {
  // Among the faults are a wrong leading number, a fraction, a negative byte field, a missing face
  // name, one number too few and a size beyond 32 bits.
  for (const char* text : {"0;9;-12;0;0;0;400;0;0;0;0;3;2;1;34;Arial", "1;10.5;-12;0;0;0;400;0;0;0;0;3;2;1;34;Arial",
                           "1;9;-12;0;0;0;400;-1;0;0;0;3;2;1;34;Arial", "1;9;-12;0;0;0;400;0;0;0;0;3;2;1;34;",
                           "1;9;-12;0;0;0;400;0;0;0;0;3;2;1;Arial", "", "1;99999999999;0;0;0;0;0;0;0;0;0;0;0;0;0;A"}) {
    const MswFontDescriptionParse parse = parse_msw_font_description(text);
    EXPECT_FALSE(parse.description) << text;
    EXPECT_FALSE(parse.error.empty()) << text;
  }
}

} // namespace
} // namespace tvx::render::cairo
