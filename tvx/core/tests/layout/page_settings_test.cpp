#include "tvx/core/layout/page_settings.hpp"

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

class PageSettingsTest : public ::testing::Test {
protected:
  PageSettingsTest() : clock(date(2023, 10, 16)) { layout = document.NewElement("layout"); }

  // A layout element holding the XML text as its child.
  const tinyxml2::XMLElement& parsed(const std::string& child) {
    const std::string text = "<layout>" + child + "</layout>";
    EXPECT_EQ(source.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    return *source.FirstChildElement("layout");
  }

  testing::ScopedFixedClock clock;
  tinyxml2::XMLDocument document;
  tinyxml2::XMLDocument source;
  tinyxml2::XMLElement* layout = nullptr;
};

TEST_F(PageSettingsTest, Defaults) {
  const PageSettings settings;
  EXPECT_EQ(settings.range_start, PrintRangeAnchor::ProjectStart);
  EXPECT_EQ(settings.range_finish, PrintRangeAnchor::ProjectFinish);
  EXPECT_EQ(settings.custom_start, ptime(date(2023, 10, 16)));
  EXPECT_EQ(settings.custom_finish, ptime(date(2023, 10, 16)));
  EXPECT_EQ(settings.fit_pages, 1);
  EXPECT_EQ(settings.user_scale, 100);
  EXPECT_EQ(settings.buffer, 7);
  EXPECT_EQ(settings.first_logo_path, "");
  EXPECT_EQ(settings.second_logo_path, "default");
  EXPECT_EQ(settings.second_logo_image, default_logo_image());
  EXPECT_EQ(settings.description_font,
            Font("Segoe UI", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false));
  EXPECT_EQ(settings.description_horizontal_align, HAlign::Center);
  EXPECT_EQ(settings.description_vertical_align, VAlign::Top);
  EXPECT_TRUE(settings.show_file_name);
}

TEST_F(PageSettingsTest, DefaultLogoIsAPngOfTheFixedSize) {
  const std::vector<std::uint8_t>& logo = default_logo_image();
  ASSERT_EQ(logo.size(), 93'050u);
  EXPECT_EQ(std::string(logo.begin() + 1, logo.begin() + 4), "PNG");
  // IHDR: 784 by 408, 8 bits, colour type 6, no interlace.
  EXPECT_EQ(std::string(logo.begin() + 12, logo.begin() + 16), "IHDR");
  EXPECT_EQ((logo[16] << 24) | (logo[17] << 16) | (logo[18] << 8) | logo[19], 784);
  EXPECT_EQ((logo[20] << 24) | (logo[21] << 16) | (logo[22] << 8) | logo[23], 408);
  EXPECT_EQ(logo[24], 8);
  EXPECT_EQ(logo[25], 6);
  EXPECT_EQ(logo[28], 0);
}

TEST_F(PageSettingsTest, DefaultsRoundTrip) {
  const PageSettings settings;
  settings.serialize(*layout);
  const tinyxml2::XMLElement* element = layout->FirstChildElement("page_layout");
  ASSERT_NE(element, nullptr);
  EXPECT_EQ(element->Attribute("custom_start_date"), nullptr);
  const tinyxml2::XMLElement* logo = element->FirstChildElement("logo");
  ASSERT_NE(logo, nullptr);
  EXPECT_STREQ(logo->Attribute("id"), "2");
  EXPECT_STREQ(logo->Attribute("original_path"), "default");
  EXPECT_EQ(logo->GetText(), nullptr);
  EXPECT_EQ(logo->NextSiblingElement(), nullptr);

  PageSettings read;
  read.deserialize(*layout);
  EXPECT_EQ(read, settings);
}

TEST_F(PageSettingsTest, EverythingRoundTrips) {
  PageSettings settings;
  settings.range_start = PrintRangeAnchor::Custom;
  settings.range_finish = PrintRangeAnchor::Custom;
  settings.custom_start = ptime(date(2024, 2, 29), boost::posix_time::hours(8));
  settings.custom_finish = ptime(date(2024, 12, 31));
  settings.fit_pages = 3;
  settings.user_scale = 80;
  settings.buffer = -2;
  settings.first_logo_path = "C:/logos/company.png";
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
  settings.serialize(*layout);
  EXPECT_STREQ(layout->FirstChildElement("page_layout")->Attribute("custom_start_date"), "Thu, 29 Feb 2024 08:00:00");

  PageSettings read;
  read.deserialize(*layout);
  EXPECT_EQ(read, settings);
}

TEST_F(PageSettingsTest, WithoutLogosTheSecondLogoIsEmpty) {
  PageSettings read;
  read.deserialize(parsed(R"(<page_layout range_start="Today" range_finish="Data Date" footer_location="BOTTOM"
                            footer_pages="first page" description=""/>)"));
  EXPECT_EQ(read.range_start, PrintRangeAnchor::Today);
  EXPECT_EQ(read.range_finish, PrintRangeAnchor::DataDate);
  EXPECT_TRUE(read.second_logo_path.empty());
  EXPECT_TRUE(read.second_logo_image.empty());
  EXPECT_EQ(read.footer_pages, FooterPages::FirstPage);
}

TEST_F(PageSettingsTest, OlderElementAndNames) {
  PageSettings read;
  read.deserialize(parsed(R"(<pagelayout start="Mon, 16 Oct 2023 00:00:00" finish="garbage" fitpages="2"
                            userscale="75" footerlocation="Right" footerpages="3" description="d"/>)"));
  EXPECT_EQ(read.range_start, PrintRangeAnchor::Custom);
  EXPECT_EQ(read.custom_start, ptime(date(2023, 10, 16)));
  EXPECT_EQ(read.range_finish, PrintRangeAnchor::Custom);
  EXPECT_TRUE(read.custom_finish.is_not_a_date_time());
  EXPECT_EQ(read.fit_pages, 2);
  EXPECT_EQ(read.user_scale, 75);
  EXPECT_EQ(read.footer_location, FooterLocation::Right);
  EXPECT_EQ(read.footer_pages, FooterPages::NoPages);
}

TEST_F(PageSettingsTest, LogoElements) {
  PageSettings read;
  read.deserialize(parsed(R"(<page_layout range_start="Custom" range_finish="Nonsense" footer_location="1"
                            footer_pages="all pages" description="">
                            <logo id="0" original_path="zero"/><logo original_path="none"/>
                            <logo id="5" original_path="five.png" content-length="3">Zm9v</logo>
                            <other id="1" original_path="default"/></page_layout>)"));
  EXPECT_EQ(read.range_finish, PrintRangeAnchor::Custom);
  EXPECT_TRUE(read.custom_start.is_not_a_date_time());
  EXPECT_EQ(read.footer_location, FooterLocation::Right);
  EXPECT_EQ(read.second_logo_path, "five.png");
  EXPECT_EQ(read.second_logo_image, (std::vector<std::uint8_t>{'f', 'o', 'o'}));
  EXPECT_EQ(read.first_logo_path, "default");
  EXPECT_EQ(read.first_logo_image, default_logo_image());
}

TEST_F(PageSettingsTest, MalformedNumbersAndChoicesThrow) {
  testing::LogCapture capture;
  const std::string rest = R"( range_start="Project Start" range_finish="Project Finish" description="")";
  for (const std::string attributes :
       {R"(fit_pages="2x" footer_location="bottom" footer_pages="all pages")",
        R"(buffer=" 7" footer_location="bottom" footer_pages="all pages")",
        R"(footer_location="top" footer_pages="all pages")", R"(footer_pages="all pages")",
        R"(footer_location="bottom" footer_pages="every page")",
        R"(footer_location="bottom" footer_pages="all pages" description_vertical_align="middle")"}) {
    SCOPED_TRACE(attributes);
    PageSettings read;
    EXPECT_THROW(read.deserialize(parsed("<page_layout " + attributes + rest + "/>")), std::invalid_argument);
  }
  EXPECT_TRUE(capture.contains(LogLevel::error, "cannot convert 'middle' to VAlign type"));
}

TEST_F(PageSettingsTest, RangeByAnchor) {
  Storepoint storepoint("S", BaseUnit::Days, nullptr);
  storepoint.setStartDate(ptime(date(2024, 1, 8)));
  storepoint.setDataDate(ptime(date(2024, 2, 1)));
  PageSettings settings;
  settings.custom_start = ptime(date(2024, 5, 1));
  settings.custom_finish = ptime(date(2024, 6, 1));
  EXPECT_EQ(settings.rangeStart(storepoint), ptime(date(2024, 1, 8)));
  EXPECT_TRUE(settings.rangeFinish(storepoint).is_not_a_date_time());
  settings.range_start = PrintRangeAnchor::ProjectFinish;
  settings.range_finish = PrintRangeAnchor::ProjectStart;
  EXPECT_EQ(settings.rangeStart(storepoint), ptime(date(2024, 5, 1)));
  EXPECT_EQ(settings.rangeFinish(storepoint), ptime(date(2024, 6, 1)));
  settings.range_start = PrintRangeAnchor::DataDate;
  settings.range_finish = PrintRangeAnchor::Today;
  EXPECT_EQ(settings.rangeStart(storepoint), ptime(date(2024, 2, 1)));
  EXPECT_EQ(settings.rangeFinish(storepoint), ptime(date(2023, 10, 16)));
  storepoint.setFinishDate(ptime(date(2024, 9, 30)));
  settings.range_finish = PrintRangeAnchor::ProjectFinish;
  EXPECT_EQ(settings.rangeFinish(storepoint), ptime(date(2024, 9, 30)));
}

TEST_F(PageSettingsTest, AnchorNames) {
  EXPECT_EQ(print_range_anchor_name(PrintRangeAnchor::DataDate), "Data Date");
  EXPECT_EQ(print_range_anchor_name(static_cast<PrintRangeAnchor>(7)), "Project Finish");
  EXPECT_EQ(print_range_anchor_from_name("Today"), PrintRangeAnchor::Today);
  EXPECT_EQ(print_range_anchor_from_name("today"), PrintRangeAnchor::Custom);
  EXPECT_EQ(page_settings_date_text(ptime(date(2023, 10, 16))), "Mon, 16 Oct 2023 00:00:00");
}

} // namespace
} // namespace tvx
