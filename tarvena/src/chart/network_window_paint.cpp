#include "tvx/app/chart/network_window.hpp"

#include "tvx/app/chart/chart_scrolling.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/values/color_models.hpp"
#include "tvx/render/cairo/draw/draw.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/display_list/display_list_hash.hpp"
#include "tvx/render/network/network_diagram.hpp"
#include "tvx/render/network/network_model.hpp"
#include "tvx/render/timescale/timescale.hpp"
#include "tvx/render/widgets/grid_split.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"
#include "tvx/ui/wx/image_decoding.hpp"

#include <wx/dcclient.h>
#include <wx/scrolbar.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tvx::app {
namespace {

// One flag for every network window: a paint entered again while one runs
// (a nested event loop) returns at once.
bool network_paint_in_progress = false;

struct NetworkPaintGuard {
  NetworkPaintGuard() { network_paint_in_progress = true; }
  ~NetworkPaintGuard() { network_paint_in_progress = false; }
  NetworkPaintGuard(const NetworkPaintGuard&) = delete;
  NetworkPaintGuard& operator=(const NetworkPaintGuard&) = delete;
};


Color network_grey(float level) { return Color{level, level, level, 1.0f}; }

void push_network_line(render::RenderPack& pack, double x0, double y0, double x1, double y1, const Color& color) {
  pack.push(render::DrawCommand{render::DrawLine{{x0, y0}, {x1, y1}, Pen{color, 1.0}}});
}

void push_network_box(render::RenderPack& pack, const render::rect_di& rect, const Color& color) {
  pack.push(render::DrawCommand{render::DrawRectangle{rect, std::nullopt, Brush{SolidBrush{color}}}});
}

// Bar ends that moved since the last model glide from their old date.
void carry_network_moves(const render::NetworkModel& current, const render::NetworkModel& previous,
                         render::RenderPack& pack) {
  for (const auto& [activity, node] : current.nodesByActivity) {
    const auto found = previous.nodesByActivity.find(activity);
    if (found == previous.nodesByActivity.end()) {
      continue;
    }
    const std::size_t bars = std::min(node->bars.size(), found->second->bars.size());
    for (std::size_t i = 0; i < bars; ++i) {
      const render::NetworkNodeBar& now = node->bars[i];
      const render::NetworkNodeBar& then = found->second->bars[i];
      LayoutViewWindow::glideMovedBarEnd(pack, now.startHandleId, then.startHandleId, then.start, now.start);
      LayoutViewWindow::glideMovedBarEnd(pack, now.finishHandleId, then.finishHandleId, then.finish, now.finish);
    }
  }
}

} // namespace

void NetworkWindow::onPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (!paintBlocked("Skipping network window paint event while project frame is closing")) {
    processStateChanges(dc);
  }
}

void NetworkWindow::rebuildModel(DeferredUIActions& batch) {
  Project* owner = project();
  if (owner == nullptr) {
    return;
  }
  const std::uint64_t revision = owner->revisionHash();
  if (revision == projectRevision_ && revision != 0) {
    return;
  }
  current_->swap(*previous_);
  current_->reset();
  render::NetworkModel::build(*current_, parameters_.groups, renderPack().platform.get(), *owner, networkLayout());
  ++modelBuilds_;
  if (current_->linesAssigned && view() != nullptr && view()->GetDocument() != nullptr) {
    // New activities were given lines: they are saved with the layout.
    view()->GetDocument()->Modify(true);
  }
  projectRevision_ = owner->revisionHash();
  batch.scrollBars = true;
  carry_network_moves(*current_, *previous_, renderPack());
}

void NetworkWindow::drawLinesBand() {
  render::RenderPack& pack = renderPack();
  const NetworkPaneLengths& l = panes_.lengths();
  const double band = parameters_.linesBandWidth;
  push_network_box(pack, {0, 0, band, l.timescaleHeight}, network_grey(0.935f));
  current_->drawNetworkLines(
      render::Pane{"network_lines", {0, l.timescaleHeight, band, l.diagramBottom - l.timescaleHeight},
                   {0, verticalOffset_.value()}},
      pack);
  const Color edge = network_grey(0.835f);
  push_network_line(pack, 0, l.timescaleHeight, band, l.timescaleHeight, edge);
  push_network_line(pack, band, l.timescaleHeight, band, l.diagramBottom, edge);
  push_network_box(pack, {0, l.diagramBottom, band, l.hScrollBarHeight}, network_grey(0.935f));
  push_network_line(pack, 0, l.diagramBottom, band, l.diagramBottom, edge);
}

void NetworkWindow::processStateChanges(wxDC& dc) {
  if (network_paint_in_progress) {
    return;
  }
  const NetworkPaintGuard guard;
  DeferredUIActions batch;
  const std::uint64_t hotBefore = beginFrame(batch);
  render::RenderPack& pack = renderPack();
  render::FrameStatistics& statistics = frameStatistics();
  NetworkLayout& shown = networkLayout();
  Project* owner = project();
  const bool textDirect = animateWhileMoving(batch);

  ui::wx::BufferedCairoPaint& paint = cairoPaint();
  cairo_t* context = beginRaster(dc);
  const double z = zoom_.value();
  const wxSize client = ToDIP(GetClientSize());
  const NetworkPaneLengths& l = panes_.lengths();

  render::GridSplit splits;
  splits.rows.push_back(l.timescaleHeight);
  splits.columns.push_back(parameters_.linesBandWidth);
  std::optional<render::MouseCursor> splitterCursor;
  const render::GridSplit moved = render::grid_split({0, 0, client.x / z, client.y / z}, splits, 4.0,
                                                     "main_splitter", splitterCursor, pack);

  statistics.beginSection("layout");
  rebuildModel(batch);
  statistics.endSection("layout");

  render::UIActions diagramActions;
  render::UIActions timescaleActions;
  const render::TimeScale scale{timescaleOrigin_, animatedUnitWidth_.value()};
  statistics.beginSection("process.diagram");
  if (owner != nullptr && !timescaleOrigin_.is_special()) {
    const ActivitySelection& selected = selection();
    const std::function<bool(const Activity&)> isSelected = [&selected](const Activity& activity) {
      return selected.contains(&activity);
    };
    render::network_diagram(diagramActions, *current_, parameters_.groupingKeys, *owner, shown, isSelected, scale,
                            diagramPane(), pack);
  }
  statistics.endSection("process.diagram");
  drawLinesBand();

  statistics.beginSection("process.timescale");
  double stretchedDayWidth = scale.pixelsPerDay;
  if (!timescaleOrigin_.is_special()) {
    stretchedDayWidth = render::timescale(shown.timescaling().tiers(), scale, shown, timescaleStretchAnchor_,
                                          timescalePane(), timescaleActions, pack);
  }
  statistics.endSection("process.timescale");
  pack.endRoot();

  const std::uint64_t key = render::hash_display_list(pack.rootList());
  if (key == rasterKey_ && !batch.refresh && !batch.animate) {
    ++skippedFrames_;
  } else {
    rasterKey_ = key;
    statistics.beginSection("raster");
    paint.clear();
    const render::cairo::DrawStatistics drawn = render::cairo::draw(
        paint.surface(), pack, paint.deviceScale(), z,
        static_cast<int>(textDirect ? render::cairo::TextMode::direct : render::cairo::TextMode::cached), nullptr);
    // The corner between the two scroll bars, in the window's colour with
    // a border a shade darker.
    const wxColour background = GetBackgroundColour();
    const Color fill{background.Red() / 255.0f, background.Green() / 255.0f, background.Blue() / 255.0f, 1.0f};
    const Color border = shade_color(fill, 0.1f);
    const double d = paint.deviceScale();
    const wxPoint cornerAt(vScrollBar_->GetPosition().x, vScrollBar_->GetRect().GetBottom() + 1);
    cairo_save(context);
    cairo_identity_matrix(context);
    cairo_rectangle(context, cornerAt.x * d, cornerAt.y * d, vScrollBar_->GetSize().x * d,
                    hScrollBar_->GetSize().y * d);
    cairo_set_source_rgb(context, fill.red, fill.green, fill.blue);
    cairo_fill_preserve(context);
    cairo_set_source_rgb(context, border.red, border.green, border.blue);
    cairo_set_line_width(context, d);
    cairo_stroke(context);
    cairo_restore(context);
    statistics.endSection("raster");
    statistics.recordFrame(static_cast<std::int32_t>(pack.rootList().size()),
                           static_cast<std::uint64_t>(pack.rootList().capacity()));
    ++rasterizedFrames_;
    const auto section = [&drawn](const char* name) {
      const auto found = drawn.find(name);
      return found != drawn.end() ? found->second : std::int64_t{0};
    };
    statistics.addSection("├─timescale", section("timescale"));
    statistics.addSection("└─diagram", section("gantt diagram"));
    statistics.addSection("  ├─nonworks", section("nonworking days"));
    statistics.addSection("  └─relationships", section("gantt relationships"));
    statistics.addSection("text", section("text"));
  }
  blitNanoseconds_ = blitFrame(dc, l.statsRight * z, l.statsBottom * z);

  // Scrolling while a press drags outside the diagram.
  const render::MouseState& mouse = pack.mouse;
  if (mouse.leftDown || mouse.middleDown || mouse.rightDown) {
    batch.animate = true;
    if (const std::optional<render::point_di> outside = dragOverflow("network_diagram")) {
      dragScroll(*outside, true);
    }
  }
  finishFrameInput(hotBefore, batch);
  if (followStretchedDayWidth(stretchedDayWidth)) {
    parameters_.unitWidth = stretchedDayWidth;
    batch.refresh = true;
  }
  if (!moved.rows.empty() && std::abs(moved.rows[0] - splits.rows[0]) > chart_value_epsilon) {
    panes_.suggestTimescaleHeight(moved.rows[0]);
    parameters_.timescaleHeight = panes_.lengths().timescaleHeight;
    batch.refresh = batch.scrollBars = true;
  }
  if (!moved.columns.empty() && std::abs(moved.columns[0] - splits.columns[0]) > chart_value_epsilon) {
    panes_.suggestLinesBandWidth(moved.columns[0]);
    parameters_.linesBandWidth = panes_.lengths().linesBandWidth;
    batch.refresh = batch.scrollBars = true;
  }
  for (render::UIActions* found : {&diagramActions, &timescaleActions}) {
    std::move(found->begin(), found->end(), std::back_inserter(batch.actions));
  }
  if (splitterCursor) {
    batch.actions.emplace_back(*splitterCursor);
  }
  postUIActions(std::move(batch));
}

void NetworkWindow::onMouse(wxMouseEvent& event) {
  if (!skipWhileClosing("Skipping network window mouse event while project frame is closing")) {
    feedMouse(event, zoom_.value());
  }
}

void NetworkWindow::onMouseCaptureLost(wxMouseCaptureLostEvent&) {
  if (!skipWhileClosing("Skipping network window mouse capture lost event while project frame is closing")) {
    forgetMouseCapture();
  }
}

} // namespace tvx::app
