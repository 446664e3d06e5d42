/*
 * Compares the solved geometry of a printed page with values worked out in the tests. The fixture
 * holds a project, a storepoint, a Gantt layout and fixed text metrics; page() supplies the input,
 * solve() runs the layout, and the tests read the chart, side table and footer from the result.
 * Settings take effect when solve() is called, so a test changes them first. Items in a footer use
 * the footer's own coordinates, starting at 0 along its long side, while the other regions are in
 * page coordinates.
 */
#include "tvx/app/printing/printed_page_layout.hpp"

#include "printing/printing_text_service.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/page_settings.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace tvx::app {
namespace {

class PrintedPageLayoutTest : public ::testing::Test {
protected:
  PrintedPageLayoutTest() : layout(generate_uuid(), "Gantt") {
    storepoint = project.createStorepoint("Current", true);
    storepoint->setStartDate(boost::posix_time::ptime(boost::gregorian::date(2024, 1, 1)));
    storepoint->setFinishDate(boost::posix_time::ptime(boost::gregorian::date(2024, 12, 31)));
    storepoint->setDataDate(boost::posix_time::ptime(boost::gregorian::date(2024, 3, 1)));
    layout.setStorepoint(storepoint);
  }

  PrintedPageLayout solve(const PageLayoutInput& input) {
    return layout_printed_page(input, settings, layout, *storepoint, text);
  }

  // The area starts at (10, 20) instead of at zero, so a region that leaves out the page offset
  // fails the comparison. A side of nullopt means a page without the side table.
  static PageLayoutInput page(FooterMode mode, std::optional<double> side = 200.0) {
    PageLayoutInput input;
    input.area = {10.0, 20.0, 800.0, 1000.0};
    input.headerHeight = 40.0;
    input.sideWidth = side;
    input.mode = mode;
    input.documentPath = "/projects/plan.TQD";
    return input;
  }

  // Gives the first item of the wanted type in the first footer, and throws if there is none, so a
  // test stops there instead of reading a wrong item. The reference points into result, which must
  // outlive it.
  template <typename Item>
  static const Item& item_of(const PrintedPageLayout& result) {
    for (const FooterItem& item : result.footers.at(0).items) {
      if (const auto* found = std::get_if<Item>(&item)) return *found;
    }
    throw std::logic_error("no such footer item");
  }

  // The tolerance takes up rounding in the sums of doubles; what names the region when a
  // comparison fails.
  static void expect_rect(const rect_di& actual, const rect_di& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-6) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-6) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-6) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-6) << what;
  }

  // Members are destroyed in reverse order, so the layout goes before the project that created its
  // storepoint.
  Project project;
  Storepoint* storepoint = nullptr;
  GanttLayout layout;
  PageSettings settings;
  testing::PrintingTextService text;
};

// The footer takes its size off one edge, a gap of 4 separates it from the body, and the body is
// split into header band, side table and diagram. For BottomStrip, whose size is 15, the footer
// starts at y = 20 + 1000 - 15 = 1005, the body is 1000 - 15 - 4 = 981 high and the diagram below
// the 40 high header is 941.
TEST_F(PrintedPageLayoutTest, RegionsOfEveryModeMatchTheClosedForms) {
  for (const FooterMode mode : {FooterMode::BottomStrip, FooterMode::BottomTitleBlock, FooterMode::RightStrip,
                                FooterMode::RightTitleBlock}) {
    for (const std::optional<double> side : {std::optional<double>(200.0), std::optional<double>()}) {
      const PageLayoutInput input = page(mode, side);
      const PrintedPageLayout result = solve(input);
      const double f = footer_size(mode);
      const rect_di& a = input.area;
      const bool bottom = mode == FooterMode::BottomStrip || mode == FooterMode::BottomTitleBlock;
      const rect_di footer = bottom ? rect_di{a.x, a.y + a.height - f, a.width, f}
                                    : rect_di{a.x + a.width - f, a.y, f, a.height};
      const rect_di body = bottom ? rect_di{a.x, a.y, a.width, a.height - f - 4.0}
                                  : rect_di{a.x, a.y, a.width - f - 4.0, a.height};
      ASSERT_EQ(result.footers.size(), 1U);
      const PrintedFooter& printed = result.footers[0];
      expect_rect(printed.rect, footer, "footer");
      // A right footer is laid out as if it were horizontal and then turned by a quarter. Its
      // origin is therefore the lower left corner of the rectangle, from where its long side runs
      // up the page.
      EXPECT_DOUBLE_EQ(printed.rotation, bottom ? 0.0 : -std::numbers::pi / 2.0);
      EXPECT_NEAR(printed.origin.x, footer.x, 1e-6);
      EXPECT_NEAR(printed.origin.y, bottom ? footer.y : footer.y + footer.height, 1e-6);
      // Without a side table s is 0, and the same formulas give the chart the whole width of the
      // body.
      const double s = side.value_or(0.0);
      ASSERT_TRUE(result.chart.has_value());
      ASSERT_EQ(result.chart->timescales.size(), 1U);
      expect_rect(result.chart->timescales[0], {body.x + s, body.y, body.width - s, 40.0}, "timescale");
      expect_rect(result.chart->diagram, {body.x + s, body.y + 40.0, body.width - s, body.height - 40.0}, "diagram");
      ASSERT_EQ(result.side.has_value(), side.has_value());
      if (side) {
        ASSERT_EQ(result.side->headers.size(), 1U);
        expect_rect(result.side->headers[0], {body.x, body.y, s, 40.0}, "header");
        expect_rect(result.side->table, {body.x, body.y + 40.0, s, body.height - 40.0}, "table");
      }
      // Width and height in the footer's own frame: for a right footer they are swapped, so w is
      // the long side in both cases.
      const double w = bottom ? footer.width : footer.height;
      const double h = bottom ? footer.height : footer.width;
      if (mode == FooterMode::BottomStrip || mode == FooterMode::RightStrip) {
        ASSERT_EQ(printed.items.size(), 1U);
        const auto& label = std::get<PageNumberItem>(printed.items[0]);
        expect_rect(label.rect, {0.0, 0.0, w, h}, "strip label");
        EXPECT_EQ(label.horizontalAlignment, 1);
        EXPECT_EQ(label.verticalAlignment, 1);
      } else {
        // Dates block, description, logo 2 (the built-in one is not given
        // here) and the label.
        ASSERT_EQ(printed.items.size(), 3U);
        const auto& label = std::get<PageNumberItem>(printed.items[2]);
        EXPECT_EQ(label.horizontalAlignment, 2);
        EXPECT_EQ(label.verticalAlignment, 2);
      }
    }
  }
}

// The strip starts at 1000 - 15 = 985 and the diagram ends 4 above it, at 981. With no side table
// the diagram begins at the left edge of the area.
TEST_F(PrintedPageLayoutTest, BottomStripOnAPageOfAThousand) {
  PageLayoutInput input = page(FooterMode::BottomStrip, std::nullopt);
  input.area = {0.0, 0.0, 700.0, 1000.0};
  const PrintedPageLayout result = solve(input);
  EXPECT_DOUBLE_EQ(result.footers[0].rect.y, 985.0);
  EXPECT_DOUBLE_EQ(result.chart->diagram.y + result.chart->diagram.height, 981.0);
  EXPECT_DOUBLE_EQ(result.chart->diagram.x, 0.0);
}

// Rebuilds the width of the dates block from the texts and the fixed metrics. A label of 11 bytes
// ends at 6 + 5 * 11 = 61, so if it is the widest, the values start at 67; a value of 10 bytes
// then ends at 117, and with the margin of 6 the block is 123 wide. Description and page label
// must follow that width.
TEST_F(PrintedPageLayoutTest, TheDatesBlockFitsTheShownLinesForEverySubset) {
  // Each bit of subset switches one of the five lines, so 0 to 31 covers all combinations.
  for (int subset = 0; subset < 32; ++subset) {
    settings.show_start_date = (subset & 1) != 0;
    settings.show_finish_date = (subset & 2) != 0;
    settings.show_data_date = (subset & 4) != 0;
    settings.show_run_date = (subset & 8) != 0;
    settings.show_file_name = (subset & 16) != 0;
    const PageLayoutInput input = page(FooterMode::BottomTitleBlock);
    const PrintedPageLayout result = solve(input);
    const auto texts = date_block_texts(settings, layout, *storepoint, input.documentPath);
    const double adv = testing::PrintingTextService::advance;
    double v = 0.0;
    // Even indices hold labels and the odd ones after them their values; index 8 is the file name.
    // The widest shown label has to be known before any value can be placed, hence a loop of its
    // own.
    for (std::size_t i = 0; i < 8; i += 2) {
      if (texts[i]) v = std::max(v, 6.0 + adv * static_cast<double>(texts[i]->size()));
    }
    double r = 0.0;
    int line = 0;
    const auto& dates = item_of<DateBlockItem>(result);
    for (std::size_t i = 0; i < 8; i += 2) {
      if (!texts[i]) {
        EXPECT_FALSE(dates.positions[i].has_value());
        EXPECT_FALSE(dates.positions[i + 1].has_value());
        continue;
      }
      // Counts shown lines only, so a hidden line leaves no gap: if just the third is shown, it is
      // placed at 12.
      ++line;
      const double labelRight = 6.0 + adv * static_cast<double>(texts[i]->size());
      r = std::max({r, labelRight + 6.0, v + 6.0 + adv * static_cast<double>(texts[i + 1]->size()) + 6.0});
      ASSERT_TRUE(dates.positions[i].has_value());
      EXPECT_DOUBLE_EQ(dates.positions[i]->x, 6.0);
      EXPECT_DOUBLE_EQ(dates.positions[i]->y, line * testing::PrintingTextService::lineHeight);
      EXPECT_NEAR(dates.positions[i + 1]->x, v + 6.0, 1e-6) << subset;
    }
    ASSERT_EQ(texts[8].has_value(), settings.show_file_name);
    if (texts[8]) {
      EXPECT_EQ(*texts[8], "plan.TQD");
      // The file name has no value column. Its 8 bytes need 6 + 40 + 6 = 52, which is the block's
      // width when no other line is shown.
      r = std::max(r, 6.0 + adv * 8.0 + 6.0);
      EXPECT_DOUBLE_EQ(dates.positions[8]->y, (line + 1) * testing::PrintingTextService::lineHeight);
    }
    EXPECT_NEAR(dates.rect.width, r, 1e-6) << "subset " << subset;
    EXPECT_NEAR(item_of<DescriptionItem>(result).rect.x, r, 1e-6) << "subset " << subset;
    const auto& label = item_of<PageNumberItem>(result);
    EXPECT_DOUBLE_EQ(label.rect.x, 6.0);
    // The label keeps 6 free on both sides. With no lines r is 0, and the floor keeps the width
    // from becoming -12.
    EXPECT_NEAR(label.rect.width, std::max(0.0, r - 12.0), 1e-6) << "subset " << subset;
    ASSERT_TRUE(label.clip.has_value()) << "subset " << subset;
    EXPECT_EQ(*label.clip, dates.rect) << "subset " << subset << ": the label is clipped to the dates block";
  }
}

// The extension decides, in either case of letters: a path that merely ends in the letters tqd,
// without the dot, gives no line, and neither does an empty path.
TEST_F(PrintedPageLayoutTest, NoFileNameLineWithoutTheProjectExtension) {
  for (const char* path : {"", "/projects/plan.xer", "/projects/tqd"}) {
    EXPECT_FALSE(date_block_texts(settings, layout, *storepoint, path)[8].has_value()) << path;
  }
  EXPECT_TRUE(date_block_texts(settings, layout, *storepoint, "/x/a.tqd")[8].has_value());
}

// The image scales to the footer's 108 less 6 mm, and the 6 mm are added back to the width. An
// aspect of 2 thus gives 216 - mm6 unless 65 mm is less, and an aspect of 0.5 gives 54 + mm6 / 2.
// A square image comes out at exactly 108, and one of 1000 by 10 stops at the limit.
TEST_F(PrintedPageLayoutTest, LogoBoxesFollowTheirAspectUpToSixtyFiveMillimetres) {
  const double mm6 = millimetres_to_units(6.0);
  const double mm65 = millimetres_to_units(65.0);
  struct LogoCase {
    ImageSize size;
    double width;
  };
  const std::vector<LogoCase> cases{{{100, 50}, std::min((108.0 - mm6) * 2.0 + mm6, mm65)},
                                    {{50, 100}, (108.0 - mm6) * 0.5 + mm6},
                                    {{1000, 10}, mm65},
                                    {{64, 64}, 108.0}};
  for (const LogoCase& test : cases) {
    for (const FooterMode mode : {FooterMode::BottomTitleBlock, FooterMode::RightTitleBlock}) {
      PageLayoutInput input = page(mode);
      input.logo1 = ImageSize{40, 40};
      input.logo2 = test.size;
      const PrintedPageLayout result = solve(input);
      const auto& items = result.footers[0].items;
      // In order: dates block, description, logo 1, logo 2, page label. The std::get calls below
      // rely on these places.
      ASSERT_EQ(items.size(), 5U);
      const auto& logo1 = std::get<LogoItem>(items[2]);
      const auto& logo2 = std::get<LogoItem>(items[3]);
      const double w = mode == FooterMode::BottomTitleBlock ? input.area.width : input.area.height;
      EXPECT_EQ(logo2.logo, 2);
      EXPECT_EQ(logo2.imageSize, test.size);
      EXPECT_NEAR(logo2.rect.width, test.width, 1e-6);
      // The boxes are packed from the far end: logo 2 touches the edge, logo 1 touches logo 2, and
      // the description fills up to logo 1. A wider logo 2 thus moves both of the others.
      EXPECT_NEAR(logo2.rect.x + logo2.rect.width, w, 1e-6);
      EXPECT_NEAR(logo1.rect.width, 108.0, 1e-6);
      EXPECT_NEAR(logo1.rect.x + logo1.rect.width, logo2.rect.x, 1e-6);
      const auto& description = std::get<DescriptionItem>(items[1]);
      EXPECT_NEAR(description.rect.x + description.rect.width, logo1.rect.x, 1e-6);
    }
  }
}

// With nothing to show, even the margins of the block disappear, so the description starts at 0.
TEST_F(PrintedPageLayoutTest, NoLineShownLeavesADatesBlockOfZeroWidth) {
  settings.show_start_date = settings.show_finish_date = settings.show_data_date = settings.show_run_date =
      settings.show_file_name = false;
  const PrintedPageLayout result = solve(page(FooterMode::BottomTitleBlock));
  EXPECT_DOUBLE_EQ(item_of<DateBlockItem>(result).rect.width, 0.0);
  EXPECT_DOUBLE_EQ(item_of<DescriptionItem>(result).rect.x, 0.0);
  EXPECT_DOUBLE_EQ(item_of<PageNumberItem>(result).rect.width, 0.0);
}

// The title block of 108 and the gap of 4 exceed the height of 60, which would leave the body at
// -52. The height stays at 0 instead, and the diagram keeps its position of 20 + 40 = 60.
TEST_F(PrintedPageLayoutTest, APageTooSmallKeepsRegionsAtZeroExtent) {
  PageLayoutInput input = page(FooterMode::BottomTitleBlock);
  input.area = {10.0, 20.0, 100.0, 60.0};
  const PrintedPageLayout result = solve(input);
  EXPECT_DOUBLE_EQ(result.chart->diagram.height, 0.0);
  EXPECT_DOUBLE_EQ(result.chart->diagram.y, 60.0); // the first corner: below the header band
}

// The layouts are indexed column * 3 + row, with rows top, middle and bottom. Only the bottom ones
// get a title block here, recognisable by its 3 items against 1 for a strip.
TEST_F(PrintedPageLayoutTest, LastPageFixupGivesTopKindsTheBottomLayout) {
  PageLayouts layouts;
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    layouts[i] = solve(page(i % 3 == 2 ? FooterMode::BottomTitleBlock : FooterMode::BottomStrip));
  }
  settings.footer_pages = FooterPages::LastPage;
  PageLayouts fixed = layouts;
  // With two pages down there is a real bottom row, so nothing changes. This call has to come
  // first, since both calls work on the same fixed.
  apply_last_page_fixup(fixed, settings, 2);
  EXPECT_EQ(fixed[0].footers[0].items.size(), 1U);
  // With one page down the top row is also the last, but its kind is still Top, so it takes over
  // the bottom layout. The middle layouts stay as they were.
  apply_last_page_fixup(fixed, settings, 1);
  for (std::size_t column = 0; column < 3; ++column) {
    EXPECT_EQ(fixed[column * 3].footers[0].items.size(), 3U);
    EXPECT_EQ(fixed[column * 3 + 1].footers[0].items.size(), 1U);
  }
}

} // namespace
} // namespace tvx::app
