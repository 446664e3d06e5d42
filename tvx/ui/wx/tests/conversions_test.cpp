/*
 * Checks the conversions of colours, date-times and fonts between the toolkit's types and the
 * program's own. Most cases convert one way, inspect the result, then convert back and compare
 * with the start. Fonts take one of two routes: a description that can be read decides the toolkit
 * font, and otherwise the separate fields do.
 */
#include "tvx/testing/wx/toolkit_environment.hpp"
#include "tvx/ui/wx/conversions.hpp"

#include <gtest/gtest.h>

#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/font.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <stdexcept>

namespace tvx::ui::wx {
namespace {

using boost::posix_time::ptime;

TEST(ToolkitConversions, ColoursRoundHalfAwayAndUnsetIsBlack) {
  // 0.5 of 255 is 127.5, so the expected 128 proves rounding; cutting off would give 127.
  const wxColour orange = to_wxColour(Color{1.0f, 0.5f, 0.0f, 1.0f});
  EXPECT_EQ(orange.Red(), 255);
  EXPECT_EQ(orange.Green(), 128);
  EXPECT_EQ(orange.Blue(), 0);
  EXPECT_EQ(orange.Alpha(), 255);
  EXPECT_EQ(to_color(wxColour()), (Color{0, 0, 0, 1}));
  // 51 of 255 is 0.2 and 102 is 0.4. Alpha 0 is kept for a set colour, while the unset one above
  // becomes opaque black.
  EXPECT_EQ(to_color(wxColour(51, 102, 255, 0)), (Color{0.2f, 0.4f, 1.0f, 0.0f}));
}

TEST(ToolkitConversions, TimesDropFractionsAndInvalidMapsToNotADateTime) {
  const wxDateTime local(5, wxDateTime::Oct, 2023, 14, 7, 9, 750);
  EXPECT_EQ(to_ptime(local), ptime(boost::gregorian::date(2023, 10, 5),
                                   boost::posix_time::hours(14) + boost::posix_time::minutes(7) +
                                       boost::posix_time::seconds(9)));
  const ptime withFraction(boost::gregorian::date(2024, 2, 29),
                           boost::posix_time::hours(23) + boost::posix_time::minutes(59) +
                               boost::posix_time::seconds(58) + boost::posix_time::milliseconds(999));
  const wxDateTime there = to_wxDateTime(withFraction);
  EXPECT_EQ(there.GetYear(), 2024);
  EXPECT_EQ(there.GetMonth(), wxDateTime::Feb);
  EXPECT_EQ(there.GetDay(), 29);
  EXPECT_EQ(there.GetSecond(), 58);
  EXPECT_EQ(there.GetMillisecond(), 0);
  // The way back is exactly 999 ms short: the fraction is cut off, as rounding would have carried
  // 58.999 s to 59.
  EXPECT_EQ(to_ptime(there), withFraction - boost::posix_time::milliseconds(999));

  const wxDateTime invalid = to_wxDateTime(ptime(boost::posix_time::not_a_date_time));
  EXPECT_FALSE(invalid.IsValid());
  EXPECT_TRUE(to_ptime(invalid).is_not_a_date_time());
  // The toolkit accepts the year 1200, but Boost's Gregorian dates begin at 1400, so the
  // conversion throws instead of giving a wrong date.
  EXPECT_THROW(to_ptime(wxDateTime(1, wxDateTime::Jan, 1200)), std::out_of_range);
}

TEST(ToolkitConversions, ADescribedFontIsMadeOnceAndKeepsItsDescription) {
  Font font("Arial", 10, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false);
  // The description disagrees with the constructor on face, weight and style, so the checks below
  // show which source won.
  font.setMswDescription("1;10;-13;0;0;0;600;1;0;0;0;3;2;1;34;DejaVu Serif");
  const wxFont& made = to_wxFont(font);
  ASSERT_TRUE(made.IsOk());
  // Comparing addresses proves that the second call returns the same object, not an equal copy.
  EXPECT_EQ(&to_wxFont(font), &made);
  EXPECT_EQ(made.GetFaceName(), "DejaVu Serif");
  EXPECT_EQ(made.GetNumericWeight(), 600);
  EXPECT_EQ(made.GetStyle(), wxFONTSTYLE_ITALIC);
  EXPECT_EQ(made.GetPointSize(), 10);

  const Font back = to_font(made);
  ASSERT_TRUE(back.mswDescription().has_value());
  EXPECT_EQ(*back.mswDescription(), *font.mswDescription());
  EXPECT_EQ(back.weight(), FontWeight::SemiBold) << "the numeric weight survives the round trip";
  EXPECT_EQ(back.style(), FontStyle::Italic);
  EXPECT_EQ(back.face(), "DejaVu Serif");
}

TEST(ToolkitConversions, PlainFontsComeFromTheSharedListAndMapTheirFields) {
  const Font font("DejaVu Sans Mono", 9, FontFamily::Modern, FontWeight::Bold, FontStyle::Normal, true);
  const wxFont& made = to_wxFont(font);
  ASSERT_TRUE(made.IsOk());
  EXPECT_EQ(made.GetNumericWeight(), 700);
  EXPECT_TRUE(made.GetUnderlined());
  const Font back = to_font(made);
  EXPECT_EQ(back.face(), "DejaVu Sans Mono");
  EXPECT_EQ(back.points(), 9);
  EXPECT_EQ(back.weight(), FontWeight::Bold);
  EXPECT_TRUE(back.underline());
  EXPECT_FALSE(back.mswDescription().has_value()) << "the toolkit's own description is never stored";

  const wxFont teletype(wxFontInfo(8).Family(wxFONTFAMILY_TELETYPE));
  EXPECT_EQ(to_font(teletype).family(), FontFamily::Modern);
  // 350 lies halfway between the toolkit's weights 300 and 400 and must map to Normal, the heavier
  // neighbour.
  for (const auto& [numeric, weight] : {std::pair{100, FontWeight::Thin}, std::pair{350, FontWeight::Normal},
                                        std::pair{500, FontWeight::Medium}, std::pair{900, FontWeight::Heavy},
                                        std::pair{1000, FontWeight::ExtraHeavy}}) {
    const wxFont weighted(wxFontInfo(8).FaceName("DejaVu Sans").Weight(numeric));
    EXPECT_EQ(to_font(weighted).weight(), weight) << numeric;
  }
}

TEST(ToolkitConversions, AnUnreadableDescriptionFallsBackToTheFields) {
  Font font("DejaVu Sans", 11, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false);
  // The text names Bold and 12 where the fields say Normal and 11, so the results 11 and 400 show
  // that none of it was used.
  font.setMswDescription("Sans Bold 12");
  const wxFont& made = to_wxFont(font);
  ASSERT_TRUE(made.IsOk());
  EXPECT_EQ(made.GetPointSize(), 11);
  EXPECT_EQ(made.GetNumericWeight(), 400);
}

} // namespace
} // namespace tvx::ui::wx
