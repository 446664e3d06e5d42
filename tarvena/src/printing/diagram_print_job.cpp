/*
 * Prints a Gantt chart or a network diagram over a grid of pages. DiagramPrintJob holds the common
 * course and asks the derived jobs for the model, the page rows and the drawing of the regions.
 * prepare() must succeed first: it builds the model with the text service, lays out one page per
 * kind and cuts the chart into slices. printPage() then records a page into pack_, regions first,
 * frames and footers after, and hands the pack to Cairo. Both steps share pack_, layouts_ and
 * slices_, so a job prints one page at a time.
 */
#include "tvx/app/printing/diagram_print_job.hpp"

#include "tvx/app/printing/footer_painter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/layout/page_settings.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/gantt/gantt_columns_header.hpp"
#include "tvx/render/gantt/gantt_diagram.hpp"
#include "tvx/render/gantt/gantt_grid.hpp"
#include "tvx/render/graph/timescaled_graph.hpp"
#include "tvx/render/image/image.hpp"
#include "tvx/render/network/network_diagram.hpp"
#include "tvx/render/platform/constraint_solver.hpp"
#include "tvx/render/timescale/timescale.hpp"

#include <algorithm>
#include <cmath>

namespace tvx::app {

namespace {

constexpr int print_text_mode = 2;
// Logos from project files: larger ones are not decoded.
constexpr std::size_t max_logo_bytes = 32U * 1024U * 1024U;
constexpr int max_logo_side = 8192;

rect_di printed_union(const rect_di& a, const rect_di& b) {
  const double left = std::min(a.x, b.x);
  const double top = std::min(a.y, b.y);
  const double right = std::max(a.x + a.width, b.x + b.width);
  const double bottom = std::max(a.y + a.height, b.y + b.height);
  return {left, top, right - left, bottom - top};
}

// Big-endian 32 bits at the offset.
std::uint32_t logo_be32(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  // Each byte is widened before its shift; as a plain int, a first byte of 0x80 or more would
  // shift into the sign bit.
  return (std::uint32_t{bytes[at]} << 24) | (std::uint32_t{bytes[at + 1]} << 16) |
         (std::uint32_t{bytes[at + 2]} << 8) | std::uint32_t{bytes[at + 3]};
}

// The pixel size a PNG's header declares; nothing for other formats.
std::optional<ImageSize> declared_png_size(const std::vector<std::uint8_t>& bytes) {
  static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // Width and height end at byte 24: signature 8, chunk length 4, chunk type 4, then two 32-bit
  // numbers at 16 and 20.
  if (bytes.size() < 24 || !std::equal(std::begin(signature), std::end(signature), bytes.begin())) {
    return std::nullopt;
  }
  const std::uint32_t width = logo_be32(bytes, 16);
  const std::uint32_t height = logo_be32(bytes, 20);
  // Keeps the cast to int positive for huge declared values, and 1 << 30 still lies far above
  // max_logo_side, so the caller rejects it.
  return ImageSize{static_cast<int>(std::min<std::uint32_t>(width, 1U << 30)),
                   static_cast<int>(std::min<std::uint32_t>(height, 1U << 30))};
}

// The limits come before getOrCreate, so that an oversized picture is not decoded: a few bytes of
// PNG can declare an enormous one. Other formats have just the byte limit.
std::optional<ImageSize> printed_logo_size(render::ImageCache* cache, const std::string& path,
                                           const std::vector<std::uint8_t>& bytes, int number) {
  if (bytes.empty() || cache == nullptr) {
    return std::nullopt;
  }
  if (bytes.size() > max_logo_bytes) {
    TVX_LOG_WARN("Logo {} skipped: {} bytes pass the limit of {}", number, bytes.size(), max_logo_bytes);
    return std::nullopt;
  }
  if (const auto declared = declared_png_size(bytes);
      declared && (declared->width > max_logo_side || declared->height > max_logo_side)) {
    TVX_LOG_WARN("Logo {} skipped: {}x{} pixels pass the limit of {}x{}", number, declared->width,
                 declared->height, max_logo_side, max_logo_side);
    return std::nullopt;
  }
  const render::Image* image = cache->getOrCreate(render::ImageHandle{&path, &bytes});
  if (image == nullptr) {
    return std::nullopt;
  }
  return ImageSize{image->width(), image->height()};
}

} // namespace

// The page size is divided by the zoom since the page is drawn scaled by it; the margins are taken
// as they are. A page 1000 units wide at zoom 2 with margins of 50 units has 500 - 51 - 51 = 398
// units left.
rect_di printable_area(const PrintPageGeometry& geometry, double zoom) {
  auto margin = [](double millimetres) { return millimetres_to_units(millimetres) + 1.0; };
  const double left = margin(geometry.marginLeftMm);
  const double top = margin(geometry.marginTopMm);
  return {left, top, millimetres_to_units(geometry.pageWidthMm) / zoom - left - margin(geometry.marginRightMm),
          millimetres_to_units(geometry.pageHeightMm) / zoom - top - margin(geometry.marginBottomMm)};
}

// The last line top is left out. Tops 0, 40, 90, 130 give edges 0, 40, 90, which bound two bands;
// fewer than three tops leave no band and so no edges.
std::vector<double> network_band_edges(const render::NetworkModel& model) {
  if (model.lineTops.size() < 3) {
    return {};
  }
  return {model.lineTops.begin(), model.lineTops.end() - 1};
}

DiagramPrintJob::DiagramPrintJob(const Project& project, std::string documentPath, render::ImageCache* imageCache,
                                 std::unique_ptr<render::PlatformSpecifics> textService)
    : project_(project), documentPath_(std::move(documentPath)), imageCache_(imageCache) {
  pack_.platform = std::move(textService);
}

DiagramPrintJob::~DiagramPrintJob() = default;

std::int64_t DiagramPrintJob::pagesAcross() const {
  return printed_fit_pages(layout().pageSettings());
}

// Stays at 0 until prepare() has succeeded, so a failed layout offers no page to print.
std::int64_t DiagramPrintJob::pageCount() const {
  if (!prepared_ || slices_.empty()) {
    return 0;
  }
  return printed_page_count(pagesDown(), pagesAcross());
}

// Pages of one kind share a layout; the PageKind value is the index into layouts_.
const PrintedPageLayout& DiagramPrintJob::pageLayoutFor(std::int64_t page) const {
  return layouts_[static_cast<std::size_t>(page_kind(page, pagesDown(), pageCount()))];
}

// Lends the context to the Cairo text service for measuring; callers bind null again on leaving,
// so that no pointer to a finished context stays behind. Other text services are left as they are.
void DiagramPrintJob::bind(cairo_t* context) {
  if (auto* cairoText = dynamic_cast<render::cairo::CairoPlatformSpecifics*>(pack_.platform.get())) {
    cairoText->context = context;
  }
}

// Starts by dropping the earlier result, so a failed call leaves pageCount() at 0. The order
// matters: the model needs the bound context to measure text, header height and side width are
// asked for once the model stands, the slices need the solved layouts, and the last-page fixup
// needs the number of slices.
bool DiagramPrintJob::prepare(const PrintPageGeometry& geometry, cairo_t* measuring) {
  prepared_ = false;
  slices_.clear();
  layouts_ = PageLayouts{};
  const PageSettings& settings = layout().pageSettings();
  zoom_ = printed_zoom(settings);
  bind(measuring);
  pack_.clear();
  buildModel(*pack_.platform);

  PageLayoutInput input;
  input.area = printable_area(geometry, zoom_);
  input.headerHeight = headerHeight();
  input.documentPath = documentPath_;
  input.logo1 = printed_logo_size(imageCache_, settings.first_logo_path, settings.first_logo_image, 1);
  input.logo2 = printed_logo_size(imageCache_, settings.second_logo_path, settings.second_logo_image, 2);
  const Storepoint* storepoint = layout().getStorepoint();
  if (storepoint == nullptr) {
    TVX_LOG_WARN("Printout without pages: the layout shows no storepoint");
    bind(nullptr);
    return false;
  }
  try {
    for (const PageKind kind : all_page_kinds) {
      // Just the leftmost pages carry the side table; the other kinds are laid out with no side
      // width.
      input.sideWidth = is_first_column(kind) ? sideWidth() : std::nullopt;
      input.mode = footer_mode(settings, kind);
      PrintedPageLayout& kindLayout = layouts_[static_cast<std::size_t>(kind)];
      kindLayout = layout_printed_page(input, settings, layout(), *storepoint, *pack_.platform);
      if (kindLayout.side && !keepsSideHeaders()) {
        kindLayout.side->headers.clear();
      }
    }
  } catch (const layout::UnsatisfiableConstraint& error) {
    TVX_LOG_ERROR("Printout without pages: the page layout cannot be solved ({})", error.what());
    bind(nullptr);
    return false;
  }
  bind(nullptr);
  auto diagram_height = [this](PageKind kind) {
    const auto& chart = layouts_[static_cast<std::size_t>(kind)].chart;
    return chart ? chart->diagram.height : 0.0;
  };
  // The first-column kinds stand for all columns, since the slice is chosen by page row and not by
  // column. A kind without a chart counts as height 0 and stops the printout.
  const PageCapacities capacities{diagram_height(PageKind::FirstColumnTop),
                                  diagram_height(PageKind::FirstColumnMiddle),
                                  diagram_height(PageKind::FirstColumnBottom)};
  if (capacities.first <= 0.0 || capacities.middle <= 0.0 || capacities.last <= 0.0) {
    TVX_LOG_ERROR("page too small for the chart layout");
    return false;
  }
  slices_ = paginate(capacities);
  apply_last_page_fixup(layouts_, settings, slices_.size());
  prepared_ = true;
  return pageCount() > 0;
}

// Fits the whole date range, buffers included, into the summed width of all page columns. Ten days
// with a buffer of 5 on each side make 20 days; over 1000 units that is 50 units a day. Needs a
// layout with a storepoint, which prepare() has checked.
std::optional<render::TimeScale> DiagramPrintJob::timeScaleFor(double totalWidth) {
  const PageSettings& settings = layout().pageSettings();
  const Storepoint& storepoint = *layout().getStorepoint();
  const DateTime start = settings.rangeStart(storepoint);
  const DateTime finish = settings.rangeFinish(storepoint);
  if (!start.is_special() && !finish.is_special()) {
    const DateTime first = start - boost::gregorian::days(settings.buffer);
    const DateTime last = finish + boost::gregorian::days(settings.buffer);
    const double days = static_cast<double>((last - first).total_seconds()) / 86400.0;
    if (days > 0.0 && totalWidth > 0.0) {
      return render::TimeScale{first, totalWidth / days};
    }
  }
  // Reached again for each page with a chart, so the warning is given once per job.
  if (!warnedNoTimeRange_) {
    warnedNoTimeRange_ = true;
    TVX_LOG_WARN("The printed time range is empty or has no dates: pages show frames and footers only");
  }
  return std::nullopt;
}

void DiagramPrintJob::drawFooters(std::int64_t page, const PrintedPageLayout& pageLayout) {
  const PageSettings& settings = layout().pageSettings();
  FooterPainter painter(pack_, settings, layout(), *layout().getStorepoint(), documentPath_, pagesDown(), page);
  for (const PrintedFooter& footer : pageLayout.footers) {
    pack_.push(render::DrawRectangle{footer.rect, printed_frame_pen(), std::nullopt});
    // Item positions count from the footer's origin and turn with it: the translation must come
    // before the rotation, and the End marks close them in reverse order.
    pack_.push(render::BeginTranslate{footer.origin.x, footer.origin.y, "footer_translation"});
    const bool rotated = std::abs(footer.rotation) > 1e-5;
    if (rotated) {
      pack_.push(render::BeginRotate{footer.rotation, "footer_rotation"});
    }
    for (const FooterItem& item : footer.items) {
      painter.paint(item);
    }
    if (rotated) {
      pack_.push(render::EndRotate{"footer_rotation"});
    }
    pack_.push(render::EndTranslate{"footer_translation"});
  }
}

void DiagramPrintJob::drawTimescales(const ChartRegions& chart, const Timescaling& timescaling,
                                     const Layout& chartLayout, const render::TimeScale& scale, double offsetX) {
  // The drawing function has to be given `actions`, but they are dropped afterwards; a printed
  // page takes no input.
  render::UIActions actions;
  double anchor = 0.0;
  for (const rect_di& rect : chart.timescales) {
    clippedScene(rect, "timescale", [&] {
      render::timescale(timescaling.tiers(), scale, chartLayout, anchor,
                        render::Pane{"timescale", rect, {offsetX, 0.0}}, actions, pack_);
    });
  }
}

// Ends a page at a row boundary: a rectangle 500 high with rows up to 460 is cut to 460, so no
// part of the next row shows. The last slice has no next row and keeps the full height.
rect_di DiagramPrintJob::cut_to_slice(rect_di rect, bool lastSlice, double sliceHeight) {
  if (!lastSlice) {
    rect.height = std::min(rect.height, std::max(0.0, sliceHeight));
  }
  return rect;
}

rect_di DiagramPrintJob::chart_frame(const rect_di& diagram, const ChartRegions& chart) {
  rect_di frame = diagram;
  for (const rect_di& timescale : chart.timescales) {
    frame = printed_union(frame, timescale);
  }
  return frame;
}

bool DiagramPrintJob::printPage(std::int64_t page, cairo_t* target, double deviceScale) {
  if (!hasPage(page)) {
    return false;
  }
  bind(target);
  pack_.clear();
  const PrintedPageLayout& pageLayout = pageLayoutFor(page);
  const PagePosition position = page_position(page, pagesDown());
  double totalWidth = 0.0;
  double offsetX = 0.0;
  // Widths are summed over all columns to scale the time axis, and over the columns to the left to
  // find where this page begins. Widths of 300, 400 and 400 give a total of 1100, and in the third
  // column an offset of 700. The total uses the top row throughout, so that pages of different
  // rows get the same scale.
  for (std::int64_t column = 0; column < pagesAcross(); ++column) {
    const auto& chart = pageLayoutFor(page_at(0, column, pagesDown())).chart;
    totalWidth += chart ? chart->diagram.width : 0.0;
    if (column < position.column) {
      const auto& same = pageLayoutFor(page_at(position.row, column, pagesDown())).chart;
      offsetX += same ? same->diagram.width : 0.0;
    }
  }
  const std::optional<render::TimeScale> scale = pageLayout.chart ? timeScaleFor(totalWidth) : std::nullopt;
  // Frames are pushed after the regions, so their lines lie on top of the contents at the edges.
  for (const rect_di& frame : drawRegions(page, pageLayout, scale, offsetX)) {
    pack_.push(render::DrawRectangle{frame, printed_frame_pen(), std::nullopt});
  }
  drawFooters(page, pageLayout);
  pack_.endRoot();
  // With no target the page is still recorded and counts as printed.
  if (target != nullptr) {
    render::cairo::draw(target, pack_, deviceScale, zoom_, print_text_mode, imageCache_);
  }
  bind(nullptr);
  return true;
}

// Gantt chart

GanttPrintJob::GanttPrintJob(const GanttChartState& chart, const Project& project, std::string documentPath,
                             render::ImageCache* imageCache, std::unique_ptr<render::PlatformSpecifics> textService)
    : DiagramPrintJob(project, std::move(documentPath), imageCache, std::move(textService)), chart_(chart) {}

const Layout& GanttPrintJob::layout() const {
  return *chart_.layout;
}

// The graph page adds one row to the grid, but just when there are slices; with none the printout
// is empty.
std::int64_t GanttPrintJob::pagesDown() const {
  if (slices_.empty()) {
    return 0;
  }
  return static_cast<std::int64_t>(slices_.size()) + (chart_.graphsShown ? 1 : 0);
}

// Pages are numbered down a column first, so with 3 pages down the pages 0, 3 and 6 form the top
// row. `down` is tested before the modulo because it is 0 without slices.
bool GanttPrintJob::isGraphPage(std::int64_t page) const {
  const std::int64_t down = pagesDown();
  return chart_.graphsShown && down > 0 && page % down == 0;
}

// Without groups the model stays empty. The lines are derived from the model, so they are built
// after it.
void GanttPrintJob::buildModel(render::PlatformSpecifics& textService) {
  model_.clear();
  if (chart_.groups != nullptr) {
    model_.build(*chart_.groups, textService, project_, *chart_.layout);
  }
  lines_.build(model_, *chart_.layout);
}

std::vector<RowSlice> GanttPrintJob::paginate(const PageCapacities& capacities) const {
  return paginate_rows(model_, capacities);
}

std::vector<rect_di> GanttPrintJob::drawRegions(std::int64_t page, const PrintedPageLayout& pageLayout,
                                                const std::optional<render::TimeScale>& scale, double offsetX) {
  std::vector<rect_di> frames;
  const GanttLayout& gantt = *chart_.layout;
  const std::int64_t row = page_position(page, pagesDown()).row;
  // A printout has no selection, focus or open editor, so the drawing functions get answers that
  // say so.
  const std::function<bool(const Activity&)> notSelected = [](const Activity&) { return false; };
  const std::function<bool(const ColumnDataTag&)> notFocused = [](const ColumnDataTag&) { return false; };
  const std::optional<std::string> noEditor;
  render::UIActions actions;
  if (isGraphPage(page)) {
    if (pageLayout.side) {
      rect_di side = pageLayout.side->table;
      for (const rect_di& header : pageLayout.side->headers) side = printed_union(side, header);
      frames.push_back(side);
    }
    if (pageLayout.chart) {
      const auto& graphs = gantt.timescaling().graphs();
      if (scale) {
        drawTimescales(*pageLayout.chart, gantt.timescaling(), gantt, *scale, offsetX);
      }
      // Just the first graph of the layout is printed. Without a scale or data the frame alone
      // remains.
      if (scale && !model_.graphData.empty() && !graphs.empty()) {
        const rect_di& rect = pageLayout.chart->diagram;
        clippedScene(rect, "timescaled_graph", [&] {
          render::timescaled_graph(graphs.front(), model_.graphData, project_, gantt, model_.calendarSet, *scale,
                                   render::Pane{"timescaled_graph", rect, {offsetX, 0.0}}, pack_);
        });
      }
      frames.push_back(pageLayout.chart->diagram);
    }
    return frames;
  }

  const RowSlice slice = slices_[static_cast<std::size_t>(row)];
  const double offsetY = render::span_begin(model_.rows[static_cast<std::size_t>(slice.first)]);
  const bool lastSlice = row + 1 == static_cast<std::int64_t>(slices_.size());
  const double sliceHeight = render::span_end(model_.rows[static_cast<std::size_t>(slice.last)]) - offsetY;
  if (pageLayout.side) {
    const rect_di table = cut_to_slice(pageLayout.side->table, lastSlice, sliceHeight);
    rect_di side = table;
    for (const rect_di& header : pageLayout.side->headers) {
      // The header pane has no vertical offset, so column titles stay in place while the table
      // below is shifted by offsetY.
      clippedScene(header, "gantt_columns_header", [&] {
        render::gantt_columns_header(actions, chart_.levels.size(), gantt.columns(), gantt,
                                     render::Pane{"gantt_columns_header", header, {0.0, 0.0}}, pack_);
      });
      side = printed_union(side, header);
    }
    clippedScene(table, "gantt_columns", [&] {
      render::gantt_columns(actions, model_, chart_.levels, gantt.columns(), project_, gantt, notSelected, nullptr,
                            notFocused, noEditor, render::Pane{"gantt_columns", table, {0.0, offsetY}}, pack_);
    });
    frames.push_back(side);
  }
  if (pageLayout.chart) {
    const rect_di diagram = cut_to_slice(pageLayout.chart->diagram, lastSlice, sliceHeight);
    if (scale) {
      drawTimescales(*pageLayout.chart, gantt.timescaling(), gantt, *scale, offsetX);
      clippedScene(diagram, "gantt_diagram", [&] {
        render::gantt_diagram(model_, lines_, chart_.levels, project_, gantt, notSelected, *scale,
                              render::Pane{"gantt_diagram", diagram, {offsetX, offsetY}}, pack_);
      });
    }
    frames.push_back(chart_frame(diagram, *pageLayout.chart));
  }
  return frames;
}

// Network diagram

NetworkPrintJob::NetworkPrintJob(const NetworkChartState& chart, const Project& project, std::string documentPath,
                                 render::ImageCache* imageCache,
                                 std::unique_ptr<render::PlatformSpecifics> textService)
    : DiagramPrintJob(project, std::move(documentPath), imageCache, std::move(textService)), chart_(chart) {}

const Layout& NetworkPrintJob::layout() const {
  return *chart_.layout;
}

// paginate() and drawRegions() work from edges_, so the edges are taken anew from each new model;
// edges of an earlier one would cut the pages at the wrong heights.
void NetworkPrintJob::buildModel(render::PlatformSpecifics& textService) {
  model_ = render::NetworkModel();
  if (chart_.groups != nullptr) {
    render::NetworkModel::build(model_, *chart_.groups, &textService, project_, *chart_.layout);
  }
  edges_ = network_band_edges(model_);
}

std::vector<RowSlice> NetworkPrintJob::paginate(const PageCapacities& capacities) const {
  return paginate_bands(edges_, capacities);
}

std::vector<rect_di> NetworkPrintJob::drawRegions(std::int64_t page, const PrintedPageLayout& pageLayout,
                                                  const std::optional<render::TimeScale>& scale, double offsetX) {
  std::vector<rect_di> frames;
  const NetworkLayout& network = *chart_.layout;
  const std::int64_t row = page_position(page, pagesDown()).row;
  const RowSlice slice = slices_[static_cast<std::size_t>(row)];
  // A slice names bands, and band n lies between edges n and n + 1. With edges 0, 40, 90, 130 the
  // slice of bands 1 to 2 starts at 40 and is 130 - 40 = 90 high.
  const double offsetY = edges_[static_cast<std::size_t>(slice.first)];
  const bool lastSlice = row + 1 == static_cast<std::int64_t>(slices_.size());
  const double sliceHeight = edges_[static_cast<std::size_t>(slice.last + 1)] - offsetY;
  const std::function<bool(const Activity&)> notSelected = [](const Activity&) { return false; };
  render::UIActions actions;
  if (pageLayout.side) {
    const rect_di lines = cut_to_slice(pageLayout.side->table, lastSlice, sliceHeight);
    clippedScene(lines, "network_lines",
                 [&] { model_.drawNetworkLines(render::Pane{"network_lines", lines, {0.0, offsetY}}, pack_); });
    frames.push_back(lines);
  }
  if (pageLayout.chart) {
    const rect_di diagram = cut_to_slice(pageLayout.chart->diagram, lastSlice, sliceHeight);
    if (scale) {
      drawTimescales(*pageLayout.chart, network.timescaling(), network, *scale, offsetX);
      clippedScene(diagram, "network_diagram", [&] {
        render::network_diagram(actions, model_, chart_.levels, project_, network, notSelected, *scale,
                                render::Pane{"network_diagram", diagram, {offsetX, offsetY}}, pack_);
      });
    }
    frames.push_back(chart_frame(diagram, *pageLayout.chart));
  }
  return frames;
}

} // namespace tvx::app
