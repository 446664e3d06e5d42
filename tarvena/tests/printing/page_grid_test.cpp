/*
 * Checks the arithmetic that spreads a printout over a grid of pages and chooses the footer of
 * each page. A page number leads to a position, the position to a kind (first, middle or last
 * column; top, middle or bottom row), the kind to a row and a column code, and the codes with the
 * page settings to a footer mode. The last test covers the limits put on settings and on the page
 * count.
 */
#include "tvx/app/printing/page_grid.hpp"

#include "tvx/core/layout/page_settings.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace tvx::app {
namespace {

// Pages count from 1 and run down a column before moving right. With 3 pages down, page 6 has the
// zero-based index 5, so its column is 5 / 3 = 1 and its row 5 % 3 = 2. The label puts the
// one-based row before the column letter.
TEST(PrintoutPageGrid, LabelsNumberDownEachColumnFirst) {
  EXPECT_EQ(page_label(1, 3), "1A");
  EXPECT_EQ(page_label(3, 3), "3A");
  EXPECT_EQ(page_label(4, 3), "1B");
  EXPECT_EQ(page_label(7, 3), "1C");
  EXPECT_EQ(page_label(26 * 3 + 1, 3), "1A"); // the 27th column is lettered A again
  // A negative page and a grid with no pages down have no position, so the label is empty.
  EXPECT_EQ(page_label(-1, 3), "");
  EXPECT_EQ(page_label(1, 0), "");
  // Row and column are zero-based, the page is not: 1 * 3 + 0 + 1 = 4.
  EXPECT_EQ(page_at(0, 1, 3), 4);
  const PagePosition position = page_position(6, 3);
  EXPECT_EQ(position.column, 1);
  EXPECT_EQ(position.row, 2);
}

using K = PageKind;

struct GridKinds {
  int pagesDown;
  int pagesAcross;
  // In page order: the kind of page p is at index p - 1.
  std::vector<PageKind> kinds;
};

TEST(PrintoutPageGrid, EveryPageOfAGridHasItsKind) {
  // Where a page is both first and last, first wins: the only page of a 1 by 1 grid is
  // FirstColumnTop, and a single row is Top throughout. Two columns are first and last, with no
  // middle one.
  const std::vector<GridKinds> grids{
      {1, 1, {K::FirstColumnTop}},
      {3, 1, {K::FirstColumnTop, K::FirstColumnMiddle, K::FirstColumnBottom}},
      {1, 3, {K::FirstColumnTop, K::MiddleColumnTop, K::LastColumnTop}},
      {3, 3,
       {K::FirstColumnTop, K::FirstColumnMiddle, K::FirstColumnBottom, K::MiddleColumnTop, K::MiddleColumnMiddle,
        K::MiddleColumnBottom, K::LastColumnTop, K::LastColumnMiddle, K::LastColumnBottom}},
      {3, 2,
       {K::FirstColumnTop, K::FirstColumnMiddle, K::FirstColumnBottom, K::LastColumnTop, K::LastColumnMiddle,
        K::LastColumnBottom}},
  };
  for (const GridKinds& grid : grids) {
    const std::int64_t count = printed_page_count(grid.pagesDown, grid.pagesAcross);
    // Has to hold before the loop, which uses the page number as an index into kinds.
    ASSERT_EQ(count, static_cast<std::int64_t>(grid.kinds.size()));
    for (std::int64_t page = 1; page <= count; ++page) {
      EXPECT_EQ(page_kind(page, grid.pagesDown, count), grid.kinds[static_cast<std::size_t>(page - 1)])
          << grid.pagesDown << "x" << grid.pagesAcross << " page " << page;
    }
  }
  // Code 1 is the first row or column, 2 the last and 0 one in between.
  EXPECT_EQ(page_row_code(K::FirstColumnTop), 1);
  EXPECT_EQ(page_row_code(K::LastColumnBottom), 2);
  EXPECT_EQ(page_row_code(K::MiddleColumnMiddle), 0);
  EXPECT_EQ(page_column_code(K::FirstColumnBottom), 1);
  EXPECT_EQ(page_column_code(K::LastColumnTop), 2);
  EXPECT_EQ(page_column_code(K::MiddleColumnTop), 0);
}

TEST(PrintoutPageGrid, FooterModeOfEveryCombination) {
  // Expected modes for row/column codes (1,1) (0,0) (2,2) (1,2) (2,1) per
  // location, pages and fit_pages.
  struct Case {
    FooterLocation location;
    FooterPages pages;
    int fitPages;
    // modes[i] belongs to codes[i], so both lists need the same length and order.
    std::vector<FooterMode> modes;
  };
  using M = FooterMode;
  const std::vector<std::pair<int, int>> codes{{1, 1}, {0, 0}, {2, 2}, {1, 2}, {2, 1}};
  // A bottom footer follows the row code, a right one the column code: FirstPage gives the title
  // block for (1,1) and (1,2) at the bottom, but for (1,1) and (2,1) at the right. With one fit
  // page, LastPage at the right gives it for all five pairs. A location outside the enumeration
  // falls back to the bottom title block, even with NoPages.
  const std::vector<Case> cases{
      {FooterLocation::Bottom, FooterPages::AllPages, 2, {M::BottomTitleBlock, M::BottomTitleBlock, M::BottomTitleBlock, M::BottomTitleBlock, M::BottomTitleBlock}},
      {FooterLocation::Bottom, FooterPages::FirstPage, 2, {M::BottomTitleBlock, M::BottomStrip, M::BottomStrip, M::BottomTitleBlock, M::BottomStrip}},
      {FooterLocation::Bottom, FooterPages::LastPage, 2, {M::BottomStrip, M::BottomStrip, M::BottomTitleBlock, M::BottomStrip, M::BottomTitleBlock}},
      {FooterLocation::Bottom, FooterPages::NoPages, 2, {M::BottomStrip, M::BottomStrip, M::BottomStrip, M::BottomStrip, M::BottomStrip}},
      {FooterLocation::Right, FooterPages::AllPages, 2, {M::RightTitleBlock, M::RightTitleBlock, M::RightTitleBlock, M::RightTitleBlock, M::RightTitleBlock}},
      {FooterLocation::Right, FooterPages::FirstPage, 2, {M::RightTitleBlock, M::RightStrip, M::RightStrip, M::RightStrip, M::RightTitleBlock}},
      {FooterLocation::Right, FooterPages::LastPage, 2, {M::RightStrip, M::RightStrip, M::RightTitleBlock, M::RightTitleBlock, M::RightStrip}},
      {FooterLocation::Right, FooterPages::NoPages, 2, {M::RightStrip, M::RightStrip, M::RightStrip, M::RightStrip, M::RightStrip}},
      {FooterLocation::Right, FooterPages::LastPage, 1, {M::RightTitleBlock, M::RightTitleBlock, M::RightTitleBlock, M::RightTitleBlock, M::RightTitleBlock}},
      {FooterLocation::Right, FooterPages::NoPages, 1, {M::RightStrip, M::RightStrip, M::RightStrip, M::RightStrip, M::RightStrip}},
      {static_cast<FooterLocation>(7), FooterPages::NoPages, 1, {M::BottomTitleBlock, M::BottomTitleBlock, M::BottomTitleBlock, M::BottomTitleBlock, M::BottomTitleBlock}},
  };
  for (const Case& test : cases) {
    PageSettings settings;
    settings.footer_location = test.location;
    settings.footer_pages = test.pages;
    settings.fit_pages = test.fitPages;
    for (std::size_t i = 0; i < codes.size(); ++i) {
      EXPECT_EQ(footer_mode(settings, codes[i].first, codes[i].second), test.modes[i])
          << static_cast<int>(test.location) << "/" << static_cast<int>(test.pages) << "/" << test.fitPages
          << " codes " << codes[i].first << "," << codes[i].second;
    }
  }
}

// Values outside the limits move to the nearest one: 1 to 100 fit pages, and a zoom of 0.1 to 5.0.
TEST(PrintoutPageGrid, SettingsFromFilesAreKeptInTheDialogsRanges) {
  PageSettings settings;
  settings.fit_pages = 0;
  settings.user_scale = -5;
  EXPECT_EQ(printed_fit_pages(settings), 1);
  EXPECT_DOUBLE_EQ(printed_zoom(settings), 0.1);
  settings.fit_pages = 1'000'000;
  settings.user_scale = 100'000;
  EXPECT_EQ(printed_fit_pages(settings), 100);
  EXPECT_DOUBLE_EQ(printed_zoom(settings), 5.0);
  // A count that is too large becomes 0 instead of being cut to the limit: 1000 * 100 = 100'000 is
  // accepted, 1001 * 100 = 100'100 is not.
  EXPECT_EQ(printed_page_count(1000, 100), 100'000);
  EXPECT_EQ(printed_page_count(1001, 100), 0);
  EXPECT_EQ(printed_page_count(std::int64_t{1} << 40, 100), 0);
  EXPECT_EQ(printed_page_count(0, 3), 0);
}

} // namespace
} // namespace tvx::app
