#pragma once

// What a chart printout does without the toolkit: preparation (the chart's
// model, the nine page-kind layouts, the slices) and the drawing of one page
// on a cairo context. The toolkit's printouts (diagram_printout.hpp) hand it
// the page geometry and their device context's cairo context; benchmarks
// and tests drive it on a cairo PDF or image surface.

#include "tvx/app/printing/page_grid.hpp"
#include "tvx/app/printing/pagination.hpp"
#include "tvx/app/printing/printed_page_layout.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"
#include "tvx/render/network/network_model.hpp"
#include "tvx/render/time/time_scale.hpp"

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tvx {
class GanttLayout;
class Layout;
class NetworkLayout;
class Project;
class Timescaling;
} // namespace tvx

namespace tvx::render {
class ImageCache;
class PlatformSpecifics;
} // namespace tvx::render

namespace tvx::app {

// A chart window's state as the printouts read it (the window's shown
// layout, the group tree its rows come from, the height of its header band,
// the width of its column table and whether it shows its graph pane).
struct GanttChartState {
  const GanttLayout* layout = nullptr;
  const GroupNode* groups = nullptr;
  std::span<const GroupLevel> levels;
  double timescaleHeight = 0.0;
  double columnsWidth = 0.0;
  bool graphsShown = false;
};

struct NetworkChartState {
  NetworkLayout* layout = nullptr;
  const GroupNode* groups = nullptr;
  std::span<const GroupLevel> levels;
  double timescaleHeight = 0.0;
};

// The paper in millimetres and the page-setup margins.
struct PrintPageGeometry {
  double pageWidthMm = 297.0;
  double pageHeightMm = 210.0;
  double marginLeftMm = 6.0;
  double marginTopMm = 6.0;
  double marginRightMm = 6.0;
  double marginBottomMm = 6.0;
};

// The printable area in layout units: margin = millimetres × 96 ÷ 25.4 + 1,
// the page measured at the zoom.
rect_di printable_area(const PrintPageGeometry& geometry, double zoom);

// The network diagram's band edges: the top of every line and the bottom of
// the last (the model keeps one empty line more, which is not printed).
std::vector<double> network_band_edges(const render::NetworkModel& model);

class DiagramPrintJob {
public:
  // The text service measures the title block and is bound to the page's
  // cairo context when it is the cairo one.
  DiagramPrintJob(const Project& project, std::string documentPath, render::ImageCache* imageCache,
                  std::unique_ptr<render::PlatformSpecifics> textService);
  virtual ~DiagramPrintJob();
  DiagramPrintJob(const DiagramPrintJob&) = delete;
  DiagramPrintJob& operator=(const DiagramPrintJob&) = delete;

  // Builds the model, the nine layouts and the slices; the context (may be
  // null) measures text. False, with a log line, when there is nothing to
  // print (no rows, a page too small, a layout the solver refuses, too
  // many pages): the printout then has no pages.
  bool prepare(const PrintPageGeometry& geometry, cairo_t* measuring);
  // Draws page p on the context, scaled by device scale × zoom. False for a
  // page the printout does not have.
  bool printPage(std::int64_t page, cairo_t* target, double deviceScale);

  virtual std::int64_t pagesDown() const = 0;
  std::int64_t pagesAcross() const;
  std::int64_t pageCount() const;
  bool hasPage(std::int64_t page) const { return page >= 1 && page <= pageCount(); }
  const PrintedPageLayout& pageLayoutFor(std::int64_t page) const;
  const PageLayouts& pageLayouts() const { return layouts_; }
  const std::vector<RowSlice>& slices() const { return slices_; }
  double zoom() const { return zoom_; }
  render::RenderPack& renderPack() { return pack_; }
  virtual const Layout& layout() const = 0;

protected:
  virtual void buildModel(render::PlatformSpecifics& textService) = 0;
  virtual std::optional<double> sideWidth() const = 0;
  virtual double headerHeight() const = 0;
  // The Gantt chart keeps the column headers above its table; the network
  // diagram keeps only its lines column.
  virtual bool keepsSideHeaders() const = 0;
  virtual std::vector<RowSlice> paginate(const PageCapacities& capacities) const = 0;
  // Draws the side and chart regions of the page and returns the frames to
  // stroke (side first).
  virtual std::vector<rect_di> drawRegions(std::int64_t page, const PrintedPageLayout& pageLayout,
                                           const std::optional<render::TimeScale>& scale, double offsetX) = 0;

  // Helpers of drawRegions: a scene clipped to its rectangle, the timescale
  // of every timescale rectangle, a region cut to the height of a slice
  // (the bottom slice keeps the full height), and the chart frame.
  template <typename Scene> void clippedScene(const rect_di& rect, const char* name, Scene&& scene) {
    pack_.push(render::BeginClip{rect, name});
    scene();
    pack_.push(render::EndClip{name});
  }
  void drawTimescales(const ChartRegions& chart, const Timescaling& timescaling, const Layout& chartLayout,
                      const render::TimeScale& scale, double offsetX);
  static rect_di cut_to_slice(rect_di rect, bool lastSlice, double sliceHeight);
  static rect_di chart_frame(const rect_di& diagram, const ChartRegions& chart);

  const Project& project_;
  render::RenderPack pack_;
  std::vector<RowSlice> slices_;

private:
  void bind(cairo_t* context);
  std::optional<render::TimeScale> timeScaleFor(double totalWidth);
  void drawFooters(std::int64_t page, const PrintedPageLayout& pageLayout);

  std::string documentPath_;
  render::ImageCache* imageCache_;
  PageLayouts layouts_;
  double zoom_ = 1.0;
  bool prepared_ = false;
  bool warnedNoTimeRange_ = false;
};

class GanttPrintJob final : public DiagramPrintJob {
public:
  GanttPrintJob(const GanttChartState& chart, const Project& project, std::string documentPath,
                render::ImageCache* imageCache, std::unique_ptr<render::PlatformSpecifics> textService);

  // The slices, plus a graph page at the foot of each column when graphs
  // are shown.
  std::int64_t pagesDown() const override;
  bool isGraphPage(std::int64_t page) const;
  bool isDiagramPage(std::int64_t page) const { return !isGraphPage(page); }
  const Layout& layout() const override;
  const render::GanttViewState& viewState() const { return model_; }

protected:
  void buildModel(render::PlatformSpecifics& textService) override;
  std::optional<double> sideWidth() const override { return chart_.columnsWidth; }
  double headerHeight() const override { return chart_.timescaleHeight; }
  bool keepsSideHeaders() const override { return true; }
  std::vector<RowSlice> paginate(const PageCapacities& capacities) const override;
  std::vector<rect_di> drawRegions(std::int64_t page, const PrintedPageLayout& pageLayout,
                                   const std::optional<render::TimeScale>& scale, double offsetX) override;

private:
  GanttChartState chart_;
  render::GanttViewState model_;
  render::GanttRelationshipLines lines_;
};

class NetworkPrintJob final : public DiagramPrintJob {
public:
  NetworkPrintJob(const NetworkChartState& chart, const Project& project, std::string documentPath,
                  render::ImageCache* imageCache, std::unique_ptr<render::PlatformSpecifics> textService);

  std::int64_t pagesDown() const override { return static_cast<std::int64_t>(slices_.size()); }
  const Layout& layout() const override;
  const render::NetworkViewState& viewState() const { return model_; }
  const std::vector<double>& bandEdges() const { return edges_; }

protected:
  void buildModel(render::PlatformSpecifics& textService) override;
  std::optional<double> sideWidth() const override { return 40.0; }
  double headerHeight() const override { return chart_.timescaleHeight; }
  bool keepsSideHeaders() const override { return false; }
  std::vector<RowSlice> paginate(const PageCapacities& capacities) const override;
  std::vector<rect_di> drawRegions(std::int64_t page, const PrintedPageLayout& pageLayout,
                                   const std::optional<render::TimeScale>& scale, double offsetX) override;

private:
  NetworkChartState chart_;
  render::NetworkViewState model_;
  std::vector<double> edges_;
};

} // namespace tvx::app
