/*
 * Works out where everything on a printed page goes, by describing the page as linear constraints
 * and letting a solver find the edges. The page splits into a footer along the bottom or right
 * side and a body holding the chart, with a side table when a side width is given. The date texts
 * are built first, because their measured widths set how wide the date block of a title block must
 * be. Solved values are then read back into rectangles, with footer items placed in the footer's
 * own unrotated coordinates. A separate step adjusts a finished set of layouts when only the last
 * page carries footers.
 */
#include "tvx/app/printing/printed_page_layout.hpp"

#include "tvx/core/activity_data/storepoint_data.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/page_settings.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/render/platform/constraint_solver.hpp"
#include "tvx/render/platform/platform_specifics.hpp"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <numbers>

namespace tvx::app {

namespace {

using layout::Constraint;
using layout::LinearExpression;
using layout::Solver;
using layout::Variable;

constexpr double page_layout_gap = 4.0;
constexpr double title_block_inset = 6.0;

// Four edges solved as variables.
struct SolvedEdges {
  Variable left{"left"};
  Variable top{"top"};
  Variable right{"right"};
  Variable bottom{"bottom"};

  // Builds the four equalities without adding them, so the caller must pass them to a solver.
  // rect() gives meaningful numbers only once that solver has run.
  std::vector<Constraint> equal(const LinearExpression& l, const LinearExpression& t, const LinearExpression& r,
                                const LinearExpression& b) const {
    return {LinearExpression(left) == l, LinearExpression(top) == t, LinearExpression(right) == r,
            LinearExpression(bottom) == b};
  }
  // From two corners; a negative extent is kept as 0 at the first corner.
  rect_di rect() const { return corner_rect(left.value(), top.value(), right.value(), bottom.value()); }

  static rect_di corner_rect(double x1, double y1, double x2, double y2) {
    // For example, corners (6, 0) and (4, 10) give x 6, y 0, width 0, height 10.
    return {x1, y1, std::max(0.0, x2 - x1), std::max(0.0, y2 - y1)};
  }
};

bool has_project_extension(const std::string& path) {
  std::string extension = std::filesystem::path(path).extension().string();
  // Lower-casing makes the match ignore case, so "Plan.TQD" passes. The unsigned char parameter
  // matters because std::tolower is undefined for negative char values.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".tqd";
}

std::string formatted_day(const Layout& layout, const boost::posix_time::ptime& time) {
  // A special time, such as not_a_date_time, has no calendar day to format. The empty result still
  // counts as a shown value, so its label stays with a blank beside it.
  if (time.is_special()) {
    return {};
  }
  return std::string(layout.dateFormat().formatDate(time.date()));
}

} // namespace

// Thickness of the footer: its height along the bottom, its width along the right side.
double footer_size(FooterMode mode) {
  return mode == FooterMode::BottomTitleBlock || mode == FooterMode::RightTitleBlock ? 108.0 : 15.0;
}

// Slots 0 to 7 hold label and value pairs, slot 8 the file name. An empty optional means not
// shown. A value is set exactly when its label is, which lets the layout check only the label
// before reading both.
std::array<std::optional<std::string>, date_block_positions>
date_block_texts(const PageSettings& settings, const Layout& layout, const Storepoint& storepoint,
                 const std::string& documentPath) {
  std::array<std::optional<std::string>, date_block_positions> texts;
  const std::array<bool, 4> shown{settings.show_start_date, settings.show_finish_date, settings.show_data_date,
                                  settings.show_run_date};
  const std::array<const char*, 4> labels{"Start Date:", "Finish Date:", "Data Date:", "Run Date:"};
  const std::array<boost::posix_time::ptime, 4> dates{storepoint.getStartDate(), storepoint_finish(storepoint),
                                                      storepoint.getDataDate(),
                                                      boost::posix_time::ptime(local_today())};
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (shown[i]) {
      // The data date, i = 2, fills slots 4 and 5.
      texts[2 * i] = labels[i];
      texts[2 * i + 1] = formatted_day(layout, dates[i]);
    }
  }
  if (settings.show_file_name && has_project_extension(documentPath)) {
    texts[8] = std::filesystem::path(documentPath).filename().string();
  }
  return texts;
}

PrintedPageLayout layout_printed_page(const PageLayoutInput& input, const PageSettings& settings,
                                      const Layout& layout, const Storepoint& storepoint,
                                      render::PlatformSpecifics& textService) {
  const render::NativeFont font = textService.toNativeFont(textService.systemFonts.defaultGui);
  const double measuredLineHeight = textService.fontExtents(font).height;
  auto width_of = [&](const std::string& text) { return textService.textExtents(text, font).xAdvance; };

  // Modes other than the two bottom ones are laid out along the right side.
  const bool bottom = input.mode == FooterMode::BottomStrip || input.mode == FooterMode::BottomTitleBlock;
  const bool titleBlock = input.mode == FooterMode::BottomTitleBlock || input.mode == FooterMode::RightTitleBlock;

  Solver solver;
  // The inputs.
  Variable x("x");
  Variable y("y");
  Variable width("width");
  Variable height("height");
  Variable headerHeight("headerHeight");
  Variable sideWidth("sideWidth");
  Variable footerSize("F");
  Variable lineHeight("lineHeight");
  // The regions.
  SolvedEdges footer;
  SolvedEdges body;
  SolvedEdges header;
  SolvedEdges table;
  SolvedEdges timescale;
  SolvedEdges diagram;
  Variable originX("originX");
  Variable originY("originY");
  Variable ownWidth("w");
  Variable ownHeight("h");
  // The title block.
  Variable datesRight("R");
  Variable valuesLeft("V");
  Variable logo1Width("L1");
  Variable logo2Width("L2");

  const LinearExpression pageRight = x + width;
  const LinearExpression pageBottom = y + height;
  // The body ends one gap before the footer. With y = 0, height 600 and a footer of 108, the
  // footer starts at 492 and the body ends at 488.
  if (bottom) {
    solver.addConstraints(footer.equal(x, pageBottom - footerSize, pageRight, pageBottom));
    solver.addConstraints(body.equal(x, y, pageRight, LinearExpression(footer.top) - page_layout_gap));
  } else {
    solver.addConstraints(footer.equal(pageRight - footerSize, y, pageRight, pageBottom));
    solver.addConstraints(body.equal(x, y, LinearExpression(footer.left) - page_layout_gap, pageBottom));
  }
  if (input.sideWidth) {
    solver.addConstraints(header.equal(body.left, body.top, body.left + sideWidth, body.top + headerHeight));
    solver.addConstraints(table.equal(body.left, header.bottom, header.right, body.bottom));
  }
  // Without a side table, sideWidth is fed in as 0, so the timescale starts at the body's left
  // edge.
  solver.addConstraints(timescale.equal(body.left + sideWidth, body.top, body.right, body.top + headerHeight));
  solver.addConstraints(diagram.equal(timescale.left, timescale.bottom, timescale.right, body.bottom));
  // Own width and height are measured before rotation. A right-hand footer therefore swaps them:
  // its own width runs along the page height, starting from the bottom left corner.
  if (bottom) {
    solver.addConstraints({LinearExpression(originX) == footer.left, LinearExpression(originY) == footer.top,
                           LinearExpression(ownWidth) == footer.right - footer.left,
                           LinearExpression(ownHeight) == footer.bottom - footer.top});
  } else {
    solver.addConstraints({LinearExpression(originX) == footer.left, LinearExpression(originY) == footer.bottom,
                           LinearExpression(ownWidth) == footer.bottom - footer.top,
                           LinearExpression(ownHeight) == footer.right - footer.left});
  }

  const auto texts = date_block_texts(settings, layout, storepoint, input.documentPath);
  // Each shown line's number k (from 1): its labels sit at k × line height.
  std::array<int, date_block_positions> lineOf{};
  if (titleBlock) {
    solver.addConstraint(LinearExpression(datesRight) >= 0.0);
    int line = 0;
    for (std::size_t i = 0; i < 8; i += 2) {
      if (!texts[i]) {
        continue;
      }
      ++line;
      lineOf[i] = lineOf[i + 1] = line;
      const double labelRight = title_block_inset + width_of(*texts[i]);
      const double valueWidth = width_of(*texts[i + 1]);
      // Every row bounds the same two variables, so values line up past the widest label. With
      // labels 50 and 60 wide and values 55 wide, V is at least 66 and R at least 66 + 6 + 55 + 6
      // = 133.
      solver.addConstraints({LinearExpression(datesRight) >= labelRight + title_block_inset,
                             LinearExpression(valuesLeft) >= labelRight,
                             LinearExpression(datesRight) >=
                                 valuesLeft + (title_block_inset + valueWidth + title_block_inset)});
    }
    // The file name spans both columns, so it bounds only the block's right edge.
    if (texts[8]) {
      lineOf[8] = line + 1;
      solver.addConstraint(LinearExpression(datesRight) >=
                           title_block_inset + width_of(*texts[8]) + title_block_inset);
    }
    const double logoMargin = millimetres_to_units(6.0);
    const double logoMaximum = millimetres_to_units(65.0);
    auto bound_logo = [&](const Variable& box, const std::optional<ImageSize>& size) {
      // The image scales to the footer height less the margin, and the margin is added back to its
      // width. A missing logo, or one of zero height that would divide by zero, gets width 0.
      if (size && size->height > 0) {
        const double aspect = static_cast<double>(size->width) / size->height;
        solver.addConstraints({LinearExpression(box) <= (ownHeight - logoMargin) * aspect + logoMargin,
                               LinearExpression(box) <= logoMaximum});
      } else {
        solver.addConstraint(LinearExpression(box) == 0.0);
      }
    };
    bound_logo(logo2Width, input.logo2);
    bound_logo(logo1Width, input.logo1);
    // The tightest block and the widest logos the bounds allow, weaker than
    // any stay so they never move the inputs.
    const double objective = layout::strength::create(0.0, 0.0, 1.0, 0.001);
    solver.addConstraints({(LinearExpression(datesRight) == 0.0) | objective,
                           (LinearExpression(valuesLeft) == 0.0) | objective,
                           (LinearExpression(logo1Width) == logoMaximum) | objective,
                           (LinearExpression(logo2Width) == logoMaximum) | objective});
  }

  const std::array<Variable, 8> inputs{x, y, width, height, headerHeight, sideWidth, footerSize, lineHeight};
  // Paired with inputs by index, so both arrays must keep the same order.
  const std::array<double, 8> values{input.area.x,       input.area.y,        input.area.width,
                                     input.area.height,  input.headerHeight,  input.sideWidth.value_or(0.0),
                                     footer_size(input.mode), measuredLineHeight};
  for (const Variable& variable : inputs) {
    solver.addStay(variable, layout::strength::weak);
  }
  for (const Variable& variable : inputs) {
    solver.addEditVariable(variable, layout::strength::required);
  }
  solver.beginEdit();
  for (std::size_t i = 0; i < inputs.size(); ++i) {
    solver.suggestValue(inputs[i], values[i]);
  }
  solver.endEdit();

  PrintedPageLayout result;
  // Header and table edges are constrained only when a side width exists, so they are read under
  // the same condition.
  if (input.sideWidth) {
    result.side = SideRegions{{header.rect()}, table.rect()};
  }
  result.chart = ChartRegions{{timescale.rect()}, diagram.rect()};

  PrintedFooter printed;
  printed.rect = footer.rect();
  printed.origin = {originX.value(), originY.value()};
  // With y growing downwards, this quarter turn makes own x run up the page and own y run to the
  // right, covering the footer from its bottom left origin.
  printed.rotation = bottom ? 0.0 : -std::numbers::pi / 2.0;
  const double w = ownWidth.value();
  const double h = ownHeight.value();
  if (!titleBlock) {
    printed.items.emplace_back(PageNumberItem{SolvedEdges::corner_rect(0.0, 0.0, w, h), 1, 1, std::nullopt});
  } else {
    const double r = datesRight.value();
    const double v = valuesLeft.value();
    const double l1 = logo1Width.value();
    const double l2 = logo2Width.value();
    const double lh = lineHeight.value();
    DateBlockItem dates;
    dates.rect = SolvedEdges::corner_rect(0.0, 0.0, r, h);
    for (std::size_t i = 0; i < date_block_positions; ++i) {
      if (texts[i]) {
        const bool value = i < 8 && i % 2 == 1;
        dates.positions[i] = point_di{value ? v + title_block_inset : title_block_inset, lineOf[i] * lh};
      }
    }
    printed.items.emplace_back(dates);
    // The description takes what is left between dates and logos. With w = 800, r = 133, l1 = 100
    // and l2 = 80 it spans 133 to 620, followed by logos at 620 to 720 and 720 to 800. If nothing
    // is left, its width becomes 0.
    printed.items.emplace_back(DescriptionItem{SolvedEdges::corner_rect(r, 0.0, w - l1 - l2, h)});
    if (input.logo1) {
      printed.items.emplace_back(LogoItem{SolvedEdges::corner_rect(w - l1 - l2, 0.0, w - l2, h), *input.logo1, 1});
    }
    if (input.logo2) {
      printed.items.emplace_back(LogoItem{SolvedEdges::corner_rect(w - l2, 0.0, w, h), *input.logo2, 2});
    }
    printed.items.emplace_back(PageNumberItem{
        SolvedEdges::corner_rect(title_block_inset, title_block_inset, r - title_block_inset, h - title_block_inset),
        2, 2, dates.rect});
  }
  result.footers.push_back(std::move(printed));
  return result;
}

// Entries are grouped in threes. With a single slice the first is also the last, so entries 2, 5
// and 8 are copied over 0, 3 and 6.
void apply_last_page_fixup(PageLayouts& layouts, const PageSettings& settings, std::size_t sliceCount) {
  if (settings.footer_pages != FooterPages::LastPage || sliceCount != 1) {
    return;
  }
  for (std::size_t column = 0; column < 3; ++column) {
    layouts[column * 3] = layouts[column * 3 + 2];
  }
}

} // namespace tvx::app
