#pragma once

// The regions of one printed page kind, solved with the layout solver: the
// footer (a title block or a strip with the page label), the side regions
// (the Gantt chart's column headers and table, or the network diagram's
// lines column), the timescale and the diagram, and the items of the title
// block in the footer's own coordinates. Lengths are layout units (1/96 inch
// at zoom 1). No toolkit.

#include "tvx/app/printing/page_grid.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tvx {
class Layout;
class Storepoint;
struct PageSettings;
} // namespace tvx

namespace tvx::render {
class PlatformSpecifics;
}

namespace tvx::app {

using render::point_di;
using render::rect_di;

struct SideRegions {
  std::vector<rect_di> headers; // the column headers (Gantt); empty for the lines column
  rect_di table;                // the column table, or the network diagram's lines column
};

struct ChartRegions {
  std::vector<rect_di> timescales;
  rect_di diagram;
};

struct ImageSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const ImageSize&, const ImageSize&) = default;
};

// The nine text positions, in order: start label and value, finish label and
// value, data date label and value, run date label and value, file name.
inline constexpr std::size_t date_block_positions = 9;

struct DateBlockItem {
  rect_di rect;
  std::array<std::optional<point_di>, date_block_positions> positions;
};

struct DescriptionItem {
  rect_di rect;
};

struct LogoItem {
  rect_di rect;
  ImageSize imageSize;
  int logo = 1;
};

// Alignments: 1 centre, 2 right or bottom.
struct PageNumberItem {
  rect_di rect;
  std::uint8_t horizontalAlignment = 1;
  std::uint8_t verticalAlignment = 1;
  // What the label is clipped to when not its own box: in a title block the
  // dates block around it, since a preview's scaled glyphs may reach past
  // the inset box they were measured for.
  std::optional<rect_di> clip;
};

using FooterItem = std::variant<std::monostate, DateBlockItem, DescriptionItem, LogoItem, PageNumberItem>;

struct PrintedFooter {
  rect_di rect;                 // page coordinates
  point_di origin;              // of the footer's own coordinates
  std::vector<FooterItem> items; // in the footer's own coordinates
  double rotation = 0.0;        // −π/2 in the right-hand modes
};

struct PrintedPageLayout {
  std::optional<SideRegions> side;
  std::optional<ChartRegions> chart;
  std::vector<PrintedFooter> footers;
};

using PageLayouts = std::array<PrintedPageLayout, page_kind_count>;

struct PageLayoutInput {
  rect_di area;
  double headerHeight = 0.0;
  std::optional<double> sideWidth;
  FooterMode mode = FooterMode::BottomTitleBlock;
  std::optional<ImageSize> logo1;
  std::optional<ImageSize> logo2;
  std::string documentPath;
};

// Texts are measured in the text service's default user-interface font.
// Throws tvx::layout::UnsatisfiableConstraint when the solver finds no
// layout (the printouts log it and print no pages). A region whose extent
// would be negative is stored with extent 0 at its first corner.
PrintedPageLayout layout_printed_page(const PageLayoutInput& input, const PageSettings& settings,
                                      const Layout& layout, const Storepoint& storepoint,
                                      render::PlatformSpecifics& textService);

// The shown date lines' labels and values, and the file-name line: what the
// dates block prints, in the order of its positions (absent lines empty).
std::array<std::optional<std::string>, date_block_positions>
date_block_texts(const PageSettings& settings, const Layout& layout, const Storepoint& storepoint,
                 const std::string& documentPath);

// With "last page" footers and one slice the single page of each column is
// both top and bottom: it takes the bottom kind's layout (title block).
void apply_last_page_fixup(PageLayouts& layouts, const PageSettings& settings, std::size_t sliceCount);

// The footer size of a mode: 108 for a title block, 15 for a strip.
double footer_size(FooterMode mode);

} // namespace tvx::app
