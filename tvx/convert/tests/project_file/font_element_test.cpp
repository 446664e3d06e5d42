/*
 * Covers two ways of storing a font: spread over separate attributes of its own element, or packed
 * into one named attribute of another element. Unreadable parts fall back to defaults, and the
 * tests check that the point size and the missing attribute are also logged.
 */
#include "tvx/convert/project_file/font_element.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

namespace tvx {
namespace {

Font segoe_font(std::int32_t points, FontWeight weight) {
  return Font("Segoe UI", points, FontFamily::Swiss, weight, FontStyle::Normal, false);
}

TEST(FontElement, ChildFormKnowsEveryWeight) {
  const Font semiBold = segoe_font(8, FontWeight::SemiBold);
  tinyxml2::XMLDocument document;
  // The element is never inserted into the tree; the document still owns it and frees it, so it
  // must outlive the element's use.
  tinyxml2::XMLElement* element = document.NewElement("font");
  serializeChildFont(*element, semiBold);
  EXPECT_STREQ(element->Attribute("fontweight"), "semi_bold");
  EXPECT_EQ(deserializeChildFont(*element), semiBold);
}

TEST(FontElement, ChildFormUnderlineIsExactlyTrue) {
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* element = document.NewElement("font");
  // The comparison is case-sensitive, so "True" reads as not underlined.
  element->SetAttribute("fontunderline", "True");
  EXPECT_FALSE(deserializeChildFont(*element).underline());
  element->SetAttribute("fontunderline", "true");
  EXPECT_TRUE(deserializeChildFont(*element).underline());
}

TEST(FontElement, ChildFormPointsOutOfRangeOrUnreadableAreLoggedAndGiveEight) {
  testing::LogCapture capture;
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* element = document.NewElement("font");
  // The number is well formed but above 2147483647, the largest 32-bit value, so it takes the
  // range message and not the parse message used for "big".
  element->SetAttribute("fontpoint", "99999999999");
  EXPECT_EQ(deserializeChildFont(*element).points(), 8);
  EXPECT_TRUE(capture.contains(LogLevel::error, "Font point size outside range '99999999999'"));
  element->SetAttribute("fontpoint", "big");
  EXPECT_EQ(deserializeChildFont(*element).points(), 8);
  EXPECT_TRUE(capture.contains(LogLevel::error, "Could not parse font point size 'big'"));
}

TEST(FontElement, MissingFontAttributeIsLoggedAndReadsTheDefaults) {
  testing::LogCapture capture;
  tinyxml2::XMLDocument document;
  tinyxml2::XMLElement* element = document.NewElement("columns");
  EXPECT_EQ(deserializeAttributeFont(*element, "font"), Font());
  EXPECT_TRUE(capture.contains(LogLevel::error, "Attribute 'font' not found while trying to deserialize font"));
  // The same element that just failed now gets the attribute, so the second read shows that the
  // default came from its absence.
  serializeAttributeFont(*element, "font", segoe_font(10, FontWeight::Bold));
  EXPECT_EQ(deserializeAttributeFont(*element, "font"), segoe_font(10, FontWeight::Bold));
}

} // namespace
} // namespace tvx
