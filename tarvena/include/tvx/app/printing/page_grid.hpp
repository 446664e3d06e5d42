#pragma once

// The arithmetic of a chart printout's grid of pages: pages are numbered from
// 1 down each column of pages first, labelled by row number and column letter
// ("1A", "3A", "1B"), and sorted into nine kinds by their place in the grid;
// a kind's footer mode says whether it carries the title block. No toolkit.

#include <array>
#include <cstdint>
#include <string>

namespace tvx {
struct PageSettings;
}

namespace tvx::app {

// In the order the printouts lay the kinds out.
enum class PageKind : std::uint8_t {
  FirstColumnTop,
  FirstColumnMiddle,
  FirstColumnBottom,
  MiddleColumnTop,
  MiddleColumnMiddle,
  MiddleColumnBottom,
  LastColumnTop,
  LastColumnMiddle,
  LastColumnBottom,
};

inline constexpr std::size_t page_kind_count = 9;
inline constexpr std::array<PageKind, page_kind_count> all_page_kinds{
    PageKind::FirstColumnTop,     PageKind::FirstColumnMiddle, PageKind::FirstColumnBottom,
    PageKind::MiddleColumnTop,    PageKind::MiddleColumnMiddle, PageKind::MiddleColumnBottom,
    PageKind::LastColumnTop,      PageKind::LastColumnMiddle,   PageKind::LastColumnBottom};

// 1 top, 2 bottom, 0 middle.
int page_row_code(PageKind kind);
// 1 first column, 2 last column, 0 middle column.
int page_column_code(PageKind kind);
bool is_first_column(PageKind kind);

enum class FooterMode : std::uint8_t {
  BottomStrip = 0,
  BottomTitleBlock = 1,
  RightStrip = 2,
  RightTitleBlock = 3,
};

struct PagePosition {
  std::int64_t column = 0;
  std::int64_t row = 0;
};

// Pages are numbered from 1; pagesDown is the number of pages in a column.
PagePosition page_position(std::int64_t page, std::int64_t pagesDown);
std::int64_t page_at(std::int64_t row, std::int64_t column, std::int64_t pagesDown);
// "1A" for page 1; empty for a negative page or pagesDown ≤ 0. The 27th
// column of pages is lettered A again.
std::string page_label(std::int64_t page, std::int64_t pagesDown);
PageKind page_kind(std::int64_t page, std::int64_t pagesDown, std::int64_t pageCount);

FooterMode footer_mode(const PageSettings& settings, int rowCode, int columnCode);
FooterMode footer_mode(const PageSettings& settings, PageKind kind);

// Page settings as printing uses them: files may hold values the page
// layout dialog never gives, so they are kept within its ranges.
std::int32_t printed_fit_pages(const PageSettings& settings); // 1 to 100
double printed_zoom(const PageSettings& settings);            // user_scale 10 to 500, ÷ 100

// More pages than this are refused.
inline constexpr std::int64_t max_printed_pages = 100'000;

// pagesDown × pagesAcross in 64 bits; 0 (and an error in the log) past
// max_printed_pages.
std::int64_t printed_page_count(std::int64_t pagesDown, std::int64_t pagesAcross);

// Millimetres in layout units (1/96 inch).
constexpr double millimetres_to_units(double millimetres) { return millimetres * 96.0 / 25.4; }

} // namespace tvx::app
