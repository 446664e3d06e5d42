/*
 * Checks the page settings of a layout as they are written to and read from XML. The round-trip
 * tests write settings into an empty layout element, read them into a fresh object and compare the
 * two. The other tests read handwritten elements, among them the older element with its own
 * attribute names, to fix which odd values are tolerated and which throw. The clock is held at one
 * date throughout.
 */
#include "tvx/convert/project_file/page_settings_element.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/default_logo.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <stdexcept>
#include <string>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

class PageSettingsElementTest : public ::testing::Test {
protected:
  // The element is created by the document, which owns it, so the raw pointer stays valid as long
  // as the fixture does.
  PageSettingsElementTest() : clock(date(2023, 10, 16)) { layout = document.NewElement("layout"); }

  // A layout element holding the XML text as its child.
  const tinyxml2::XMLElement& parsed(const std::string& child) {
    const std::string text = "<layout>" + child + "</layout>";
    // Each call parses into the same document and discards the previous tree, so a reference from
    // an earlier call must not be used after the next one.
    EXPECT_EQ(source.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    return *source.FirstChildElement("layout");
  }

  testing::ScopedFixedClock clock;
  tinyxml2::XMLDocument document;
  tinyxml2::XMLDocument source;
  tinyxml2::XMLElement* layout = nullptr;
};

TEST_F(PageSettingsElementTest, DefaultsRoundTrip) {
  const PageSettings settings;
  serialize_page_settings(settings, *layout);
  const tinyxml2::XMLElement* element = layout->FirstChildElement("page_layout");
  ASSERT_NE(element, nullptr);
  // Custom dates are left out when the range isn't custom.
  EXPECT_EQ(element->Attribute("custom_start_date"), nullptr);
  const tinyxml2::XMLElement* logo = element->FirstChildElement("logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_STREQ(logo->Attribute("id"), "2");
  EXPECT_STREQ(logo->Attribute("original_path"), "default");
  // The default logo is written as a path without image data. The comparison below still holds, so
  // the reader has to supply the image itself.
  EXPECT_EQ(logo->GetText(), nullptr);
  EXPECT_EQ(logo->NextSiblingElement(), nullptr);

  PageSettings read;
  deserialize_page_settings(read, *layout);
  EXPECT_EQ(read, settings);
}

TEST_F(PageSettingsElementTest, EverythingRoundTrips) {
  PageSettings settings;
  settings.range_start = PrintRangeAnchor::Custom;
  settings.range_finish = PrintRangeAnchor::Custom;
  settings.custom_start = ptime(date(2024, 2, 29), boost::posix_time::hours(8));
  settings.custom_finish = ptime(date(2024, 12, 31));
  settings.fit_pages = 3;
  settings.user_scale = 80;
  settings.buffer = -2;
  settings.first_logo_path = "C:/logos/company.png";
  // 200 bytes are not a multiple of three, while the second image has exactly three, so the
  // encoded text is tried with and without padding.
  settings.first_logo_image = std::vector<std::uint8_t>(200, 0x5a);
  settings.second_logo_path = "second.png";
  settings.second_logo_image = {1, 2, 3};
  settings.footer_location = FooterLocation::Right;
  settings.footer_pages = FooterPages::LastPage;
  settings.description = "Issued for review";
  settings.description_font = Font("Arial", 12, FontFamily::Swiss, FontWeight::Bold, FontStyle::Italic, true);
  settings.description_color = Color{1.0f, 0.0f, 0.0f, 1.0f};
  settings.description_horizontal_align = HAlign::Right;
  settings.description_vertical_align = VAlign::Bottom;
  settings.show_data_date = false;
  settings.show_file_name = false;
  serialize_page_settings(settings, *layout);
  // The date text is pinned here because a round trip alone would accept whatever format both
  // sides agreed on.
  EXPECT_STREQ(layout->FirstChildElement("page_layout")->Attribute("custom_start_date"), "Thu, 29 Feb 2024 08:00:00");

  PageSettings read;
  deserialize_page_settings(read, *layout);
  EXPECT_EQ(read, settings);
}

TEST_F(PageSettingsElementTest, WithoutLogosTheSecondLogoIsEmpty) {
  PageSettings read;
  deserialize_page_settings(read,
                            parsed(R"(<page_layout range_start="Today" range_finish="Data Date" footer_location="BOTTOM"
                            footer_pages="first page" description=""/>)"));
  EXPECT_EQ(read.range_start, PrintRangeAnchor::Today);
  EXPECT_EQ(read.range_finish, PrintRangeAnchor::DataDate);
  // Default settings do have a second logo, so these must be emptied by the reader; leaving the
  // fields alone would keep the default.
  EXPECT_TRUE(read.second_logo_path.empty());
  EXPECT_TRUE(read.second_logo_image.empty());
  EXPECT_EQ(read.footer_pages, FooterPages::FirstPage);
}

TEST_F(PageSettingsElementTest, OlderElementAndNames) {
  PageSettings read;
  // The older element is called pagelayout, and its attributes have no underscores. The start
  // attribute can hold a date directly, which makes the range custom.
  deserialize_page_settings(read, parsed(R"(<pagelayout start="Mon, 16 Oct 2023 00:00:00" finish="garbage" fitpages="2"
                            userscale="75" footerlocation="Right" footerpages="3" description="d"/>)"));
  EXPECT_EQ(read.range_start, PrintRangeAnchor::Custom);
  EXPECT_EQ(read.custom_start, ptime(date(2023, 10, 16)));
  EXPECT_EQ(read.range_finish, PrintRangeAnchor::Custom);
  // "garbage" is neither a named anchor nor a date. It is still read as a custom range, with a
  // date that isn't set, and doesn't throw.
  EXPECT_TRUE(read.custom_finish.is_not_a_date_time());
  EXPECT_EQ(read.fit_pages, 2);
  EXPECT_EQ(read.user_scale, 75);
  EXPECT_EQ(read.footer_location, FooterLocation::Right);
  // The footer pages were given as a number here, and 3 stands for no pages.
  EXPECT_EQ(read.footer_pages, FooterPages::NoPages);
}

TEST_F(PageSettingsElementTest, LogoElements) {
  PageSettings read;
  deserialize_page_settings(read,
                            parsed(R"(<page_layout range_start="Custom" range_finish="Nonsense" footer_location="1"
                            footer_pages="all pages" description="">
                            <logo id="0" original_path="zero"/><logo original_path="none"/>
                            <logo id="5" original_path="five.png" content-length="3">Zm9v</logo>
                            <other id="1" original_path="default"/></page_layout>)"));
  EXPECT_EQ(read.range_finish, PrintRangeAnchor::Custom);
  EXPECT_TRUE(read.custom_start.is_not_a_date_time());
  // A number is accepted for the location too: 1 is Right.
  EXPECT_EQ(read.footer_location, FooterLocation::Right);
  // Id 5 fills the second logo, so the id need not be exactly 2.
  EXPECT_EQ(read.second_logo_path, "five.png");
  EXPECT_EQ(read.second_logo_image, (std::vector<std::uint8_t>{'f', 'o', 'o'}));
  // This comes from the element named "other": its id counts, not its name. With the path
  // "default" and no content, the built-in image is used.
  EXPECT_EQ(read.first_logo_path, "default");
  EXPECT_EQ(read.first_logo_image, default_logo_image());
}

TEST_F(PageSettingsElementTest, MalformedNumbersAndChoicesThrow) {
  testing::LogCapture capture;
  // These attributes are valid and shared by the cases, so each case fails through its own part
  // alone.
  const std::string rest = R"( range_start="Project Start" range_finish="Project Finish" description="")";
  // Numbers must be clean from end to end: "2x" and " 7" both throw. The fourth case has no
  // footer_location at all, which is refused just like the unknown "top".
  for (const std::string attributes :
       {R"(fit_pages="2x" footer_location="bottom" footer_pages="all pages")",
        R"(buffer=" 7" footer_location="bottom" footer_pages="all pages")",
        R"(footer_location="top" footer_pages="all pages")", R"(footer_pages="all pages")",
        R"(footer_location="bottom" footer_pages="every page")",
        R"(footer_location="bottom" footer_pages="all pages" description_vertical_align="middle")"}) {
    SCOPED_TRACE(attributes);
    PageSettings read;
    EXPECT_THROW(deserialize_page_settings(read, parsed("<page_layout " + attributes + rest + "/>")),
                 std::invalid_argument);
  }
  // The capture was opened before the loop, so it still holds the message from the last case.
  EXPECT_TRUE(capture.contains(LogLevel::error, "cannot convert 'middle' to VAlign type"));
}

TEST_F(PageSettingsElementTest, DateText) {
  // Midnight is written out in full; the time isn't dropped when it is zero.
  EXPECT_EQ(page_settings_date_text(ptime(date(2023, 10, 16))), "Mon, 16 Oct 2023 00:00:00");
}

} // namespace
} // namespace tvx
