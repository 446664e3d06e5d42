/*
 * Maps running page numbers to places in the printed grid and back, and derives labels, footer
 * styles and page totals from them. Pages are numbered from 1, down each column before moving to
 * the next. Page kinds are reduced to row and column codes, which the footer choice compares with
 * the settings.
 */
#include "tvx/app/printing/page_grid.hpp"

#include "tvx/core/layout/page_settings.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>

namespace tvx::app {

namespace {

// The code of a place among three: 1 first (top), 2 last (bottom), 0 middle.
int page_place_code(int place) {
  return place == 0 ? 1 : place == 2 ? 2 : 0;
}

} // namespace

// Relies on PageKind being numbered column by column with three rows each: the remainder by 3 is
// the row and the quotient is the column. Reordering the enumerators would break both codes.
int page_row_code(PageKind kind) {
  return page_place_code(static_cast<int>(kind) % 3);
}

int page_column_code(PageKind kind) {
  return page_place_code(static_cast<int>(kind) / 3);
}

bool is_first_column(PageKind kind) {
  return page_column_code(kind) == 1;
}

// With 3 pages down, page 5 gives 4 / 3 = 1 and 4 % 3 = 1: second column, second row, both counted
// from 0. page_at reverses this: 1 + 1 * 3 + 1 = 5.
PagePosition page_position(std::int64_t page, std::int64_t pagesDown) {
  if (pagesDown <= 0) {
    return {};
  }
  return {(page - 1) / pagesDown, (page - 1) % pagesDown};
}

std::int64_t page_at(std::int64_t row, std::int64_t column, std::int64_t pagesDown) {
  return row + column * pagesDown + 1;
}

std::string page_label(std::int64_t page, std::int64_t pagesDown) {
  if (page < 0 || pagesDown <= 0) {
    return {};
  }
  const PagePosition position = page_position(page, pagesDown);
  std::string label = std::to_string(position.row + 1);
  // The row is the number and the column the letter, so page 5 with 3 down is "2B". Letters start
  // again at A after 26 columns.
  label.push_back(static_cast<char>('A' + position.column % 26));
  return label;
}

// The first column is tested before the last and top before bottom, so a single column counts as
// first and a single row as top. With 3 down and 9 pages, page 7 is LastColumnTop (7 - 1 == 9 -
// 3). pagesDown must not be 0, since remainders are taken by it.
PageKind page_kind(std::int64_t page, std::int64_t pagesDown, std::int64_t pageCount) {
  const std::int64_t n = pagesDown;
  const std::int64_t c = pageCount;
  if (page <= n) {
    if (page == 1) return PageKind::FirstColumnTop;
    if (page == n) return PageKind::FirstColumnBottom;
    return PageKind::FirstColumnMiddle;
  }
  if (page > c - n) {
    if (page - 1 == c - n) return PageKind::LastColumnTop;
    if (page == c) return PageKind::LastColumnBottom;
    return PageKind::LastColumnMiddle;
  }
  if ((page - 1) % n == 0) return PageKind::MiddleColumnTop;
  if (page % n == 0) return PageKind::MiddleColumnBottom;
  return PageKind::MiddleColumnMiddle;
}

// The number behind footer_pages is compared with the place code, so the FooterPages values and
// the codes must stay in step. A bottom footer looks at the row, a right one at the column.
FooterMode footer_mode(const PageSettings& settings, int rowCode, int columnCode) {
  const auto pages = static_cast<int>(settings.footer_pages);
  switch (settings.footer_location) {
  case FooterLocation::Bottom:
    return settings.footer_pages == FooterPages::AllPages || pages == rowCode ? FooterMode::BottomTitleBlock
                                                                               : FooterMode::BottomStrip;
  case FooterLocation::Right: {
    const bool block = settings.footer_pages == FooterPages::AllPages ||
                       (settings.fit_pages == 1 && settings.footer_pages != FooterPages::NoPages) ||
                       pages == columnCode;
    return block ? FooterMode::RightTitleBlock : FooterMode::RightStrip;
  }
  }
  return FooterMode::BottomTitleBlock;
}

FooterMode footer_mode(const PageSettings& settings, PageKind kind) {
  return footer_mode(settings, page_row_code(kind), page_column_code(kind));
}

std::int32_t printed_fit_pages(const PageSettings& settings) {
  return std::clamp(settings.fit_pages, 1, 100);
}

// The stored percentage is limited before scaling, so the result stays within 0.1 and 5.0: a
// setting of 5 gives 0.1.
double printed_zoom(const PageSettings& settings) {
  return std::clamp(settings.user_scale, 10, 500) / 100.0;
}

std::int64_t printed_page_count(std::int64_t pagesDown, std::int64_t pagesAcross) {
  if (pagesDown <= 0 || pagesAcross <= 0) {
    return 0;
  }
  // Dividing the limit avoids overflow in the product. With a limit of 100 and 3 across, 100 / 3
  // is 33: 33 down passes with 99 pages, and 34 is refused.
  if (pagesDown > max_printed_pages / pagesAcross) {
    TVX_LOG_ERROR("Printout refused: {} pages down and {} across pass the limit of {} pages", pagesDown,
                  pagesAcross, max_printed_pages);
    return 0;
  }
  return pagesDown * pagesAcross;
}

} // namespace tvx::app
