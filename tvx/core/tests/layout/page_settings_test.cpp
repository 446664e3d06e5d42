/*
 * Checks the values a new PageSettings starts with, how its logo bytes are shared, and how its
 * print range is worked out. The fixture's fixed clock supplies today's date, so both the custom
 * dates of new settings and the Today anchor can be compared with a constant. The range tests
 * change the anchors on one settings object and ask it for dates against a storepoint, which
 * supplies the project and data dates.
 */
#include "tvx/core/layout/page_settings.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/default_logo.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

class PageSettingsTest : public ::testing::Test {
protected:
  // Being a fixture member, the clock is in place before a test body runs, so settings built there
  // take 16 October 2023 as their custom dates.
  testing::ScopedFixedClock clock{date(2023, 10, 16)};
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

// Every layout holds page settings: the built-in logo is shared, not copied,
// and a settings given other bytes holds its own.
TEST_F(PageSettingsTest, TheBuiltInLogoIsSharedByEverySettings) {
  const PageSettings first;
  PageSettings second;
  EXPECT_TRUE(first.second_logo_image.sharesWith(second.second_logo_image));
  EXPECT_TRUE(first.second_logo_image.sharesWith(default_logo_bytes()));
  // Assigning new bytes detaches only this object: the first settings must still equal the
  // built-in image afterwards.
  second.second_logo_image = {1, 2, 3};
  EXPECT_EQ(second.second_logo_image, (std::vector<std::uint8_t>{1, 2, 3}));
  EXPECT_EQ(first.second_logo_image, default_logo_image());
  EXPECT_NE(first, second);
  // Handing the built-in bytes back makes the two settings equal again, so no trace of the earlier
  // replacement takes part in the comparison.
  second.second_logo_image = default_logo_bytes();
  EXPECT_EQ(first, second);
}

TEST_F(PageSettingsTest, DefaultLogoIsAPngOfTheFixedSize) {
  const std::vector<std::uint8_t>& logo = default_logo_image();
  // The size must hold before the fixed offsets below are read, hence an assertion that stops the
  // test.
  ASSERT_EQ(logo.size(), 93'050u);
  EXPECT_EQ(std::string(logo.begin() + 1, logo.begin() + 4), "PNG");
  // IHDR: 784 by 408, 8 bits, colour type 6, no interlace.
  EXPECT_EQ(std::string(logo.begin() + 12, logo.begin() + 16), "IHDR");
  // PNG stores integers with the high byte first, so 784 is read from the bytes 0, 0, 3, 16 as 3 *
  // 256 + 16.
  EXPECT_EQ((logo[16] << 24) | (logo[17] << 16) | (logo[18] << 8) | logo[19], 784);
  EXPECT_EQ((logo[20] << 24) | (logo[21] << 16) | (logo[22] << 8) | logo[23], 408);
  EXPECT_EQ(logo[24], 8);
  EXPECT_EQ(logo[25], 6);
  EXPECT_EQ(logo[28], 0);
}

TEST_F(PageSettingsTest, RangeByAnchor) {
  Storepoint storepoint("S", BaseUnit::Days, nullptr);
  storepoint.setStartDate(ptime(date(2024, 1, 8)));
  storepoint.setDataDate(ptime(date(2024, 2, 1)));
  PageSettings settings;
  settings.custom_start = ptime(date(2024, 5, 1));
  settings.custom_finish = ptime(date(2024, 6, 1));
  EXPECT_EQ(settings.rangeStart(storepoint), ptime(date(2024, 1, 8)));
  // No finish date has been set on the storepoint yet, so the ProjectFinish anchor yields
  // not-a-date-time and does not fall back to the custom finish.
  EXPECT_TRUE(settings.rangeFinish(storepoint).is_not_a_date_time());
  settings.range_start = PrintRangeAnchor::ProjectFinish;
  settings.range_finish = PrintRangeAnchor::ProjectStart;
  // A start anchored to the project finish, or a finish anchored to the project start, is not
  // resolved from the storepoint: each gives its own custom date, here 1 May and 1 June.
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
  // A number cast to the enum still gets a name instead of an error.
  EXPECT_EQ(print_range_anchor_name(static_cast<PrintRangeAnchor>(7)), "Project Finish");
  EXPECT_EQ(print_range_anchor_from_name("Today"), PrintRangeAnchor::Today);
  // Matching is case-sensitive, and a name that is not recognised becomes Custom.
  EXPECT_EQ(print_range_anchor_from_name("today"), PrintRangeAnchor::Custom);
}

} // namespace
} // namespace tvx
