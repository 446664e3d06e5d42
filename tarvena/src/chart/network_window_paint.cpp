/*
 * Brings the network model up to date for a frame and turns it into draw commands. rebuildModel
 * notes where the bar ends were, updates the model in place and lets the ends that moved glide to
 * their new dates. drawScene draws the diagram and then the lines band, both into the shared
 * render pack. The band's right edge is also a splitter: a drag goes through the pane solver, and
 * the solved width is stored in parameters_, where the drawing reads it.
 */
#include "tvx/app/chart/network_window.hpp"

#include "tvx/app/project_document.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/render/cairo/statistics/frame_statistics.hpp"
#include "tvx/render/network/network_diagram.hpp"
#include "tvx/render/network/network_model.hpp"
#include "tvx/render/time/time_scale.hpp"
#include "tvx/render/widgets/grid_split.hpp"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

namespace tvx::app {
namespace {

Color network_grey(float level) { return Color{level, level, level, 1.0f}; }

void push_network_line(render::RenderPack& pack, double x0, double y0, double x1, double y1, const Color& color) {
  pack.push(render::DrawCommand{render::DrawLine{{x0, y0}, {x1, y1}, Pen{color, 1.0}}});
}

void push_network_box(render::RenderPack& pack, const render::rect_di& rect, const Color& color) {
  // There is no pen, only a fill, so borders have to be drawn as separate lines.
  pack.push(render::DrawCommand{render::DrawRectangle{rect, std::nullopt, Brush{SolidBrush{color}}}});
}

// The bar ends of every node before a model change: the update builds
// nodes again in place.
struct NetworkBarEnds {
  // The handle id is kept beside the date because glideMovedBarEnd takes both the old and the new
  // id.
  std::uint64_t startHandleId = 0;
  std::optional<DateTime> start;
  std::uint64_t finishHandleId = 0;
  std::optional<DateTime> finish;
};
using NetworkBarsBefore = std::unordered_map<const Activity*, boost::container::small_vector<NetworkBarEnds, 4>>;

NetworkBarsBefore network_bars_before(const render::NetworkModel& model) {
  NetworkBarsBefore before;
  before.reserve(model.nodesByActivity.size());
  for (const auto& [activity, node] : model.nodesByActivity) {
    // Creates an entry even for a node without bars, so an empty result means that the model had
    // no nodes at all.
    auto& ends = before[activity];
    for (const render::NetworkNodeBar& bar : node->bars) {
      // The values are copied; a reference into the node would show the new dates once the update
      // has run.
      ends.push_back(NetworkBarEnds{bar.startHandleId, bar.start, bar.finishHandleId, bar.finish});
    }
  }
  return before;
}

// Bar ends that moved since the last model glide from their old date.
template <typename Activities>
void carry_network_moves(const render::NetworkModel& current, const Activities& activities,
                         const NetworkBarsBefore& previous, render::RenderPack& pack) {
  for (const Activity* activity : activities) {
    const auto node = current.nodesByActivity.find(activity);
    const auto found = previous.find(activity);
    // An activity that has no node now, or had none before, has no pair of dates to glide between.
    if (node == current.nodesByActivity.end() || found == previous.end()) {
      continue;
    }
    // Bars are matched by position. If a node had two bars and now has three, the first two are
    // compared and the third appears without a glide.
    const std::size_t bars = std::min(node->second->bars.size(), found->second.size());
    for (std::size_t i = 0; i < bars; ++i) {
      const render::NetworkNodeBar& now = node->second->bars[i];
      const NetworkBarEnds& then = found->second[i];
      LayoutViewWindow::glideMovedBarEnd(pack, now.startHandleId, then.startHandleId, then.start, now.start);
      LayoutViewWindow::glideMovedBarEnd(pack, now.finishHandleId, then.finishHandleId, then.finish, now.finish);
    }
  }
}

} // namespace

void NetworkWindow::rebuildModel(Project& owner, DeferredUIActions& /*batch*/) {
  // Has to be taken before the update, which overwrites the nodes.
  const NetworkBarsBefore before = network_bars_before(*current_);
  const render::NetworkModelUpdate change =
      render::NetworkModel::update(*current_, parameters_.groups, renderPack().platform.get(), owner, networkLayout());
  // After a partial update only the rebuilt nodes can have moved, so the rest are not compared,
  // and the steps below for a whole build are skipped.
  if (!change.whole) {
    carry_network_moves(*current_, change.rebuiltNodes, before, renderPack());
    return;
  }
  ++wholeModelBuilds_;
  if (current_->linesAssigned && context() != nullptr) {
    // New activities were given lines: they are saved with the layout.
    context()->changedWithoutUndo({}, {});
  }
  // What the build changed itself (lines given) asks for no build again.
  projectRevision_ = owner.revisionHashBesidesZoom();
  // Before the first build no bar end was drawn to glide from.
  if (before.empty()) {
    return;
  }
  // After a whole build every activity in the new model is compared with the old one.
  std::vector<const Activity*> activities;
  activities.reserve(current_->nodesByActivity.size());
  for (const auto& entry : current_->nodesByActivity) {
    activities.push_back(entry.first);
  }
  carry_network_moves(*current_, activities, before, renderPack());
}

// Fills the left column from top to bottom: a grey box beside the timescale, the network lines
// beside the diagram, and a grey box beside the horizontal scroll bar.
void NetworkWindow::drawLinesBand() {
  render::RenderPack& pack = renderPack();
  const NetworkPaneLengths& l = panes_.lengths();
  const double band = parameters_.linesBandWidth;
  push_network_box(pack, {0, 0, band, l.timescaleHeight}, network_grey(0.935f));
  // The pane takes the vertical offset but no horizontal one, so the lines move with the diagram's
  // rows and stay at the left edge when the dates scroll.
  current_->drawNetworkLines(
      render::Pane{"network_lines", {0, l.timescaleHeight, band, l.diagramBottom - l.timescaleHeight},
                   {0, verticalOffset_.value()}},
      pack);
  // The edges come after the box and the lines they border, so that these don't paint over them.
  const Color edge = network_grey(0.835f);
  push_network_line(pack, 0, l.timescaleHeight, band, l.timescaleHeight, edge);
  push_network_line(pack, band, l.timescaleHeight, band, l.diagramBottom, edge);
  push_network_box(pack, {0, l.diagramBottom, band, l.hScrollBarHeight}, network_grey(0.935f));
  push_network_line(pack, 0, l.diagramBottom, band, l.diagramBottom, edge);
}

// The band's edge is the first column split this class adds; followSplitterDrags looks for it at
// index 0.
void NetworkWindow::addSplits(render::GridSplit& splits) const { splits.columns.push_back(parameters_.linesBandWidth); }

void NetworkWindow::followSplitterDrags(const render::GridSplit& before, const render::GridSplit& after,
                                        DeferredUIActions& batch) {
  if (splitMoved(before.columns, after.columns, 0)) {
    panes_.suggestLinesBandWidth(after.columns[0]);
    // The solved width is kept, not the dragged one, because the layout rules may not grant the
    // wish: a drag to 20 is below the required least of 40.
    parameters_.linesBandWidth = panes_.lengths().linesBandWidth;
    // The band's width also sets the diagram's width, so the scroll bars need an update along with
    // the repaint.
    batch.refresh = batch.scrollBars = true;
  }
}

void NetworkWindow::drawScene(const render::TimeScale& scale, DeferredUIActions& /*batch*/,
                              render::UIActions& actions) {
  render::FrameStatistics& statistics = frameStatistics();
  Project* owner = project();
  statistics.beginSection("process.diagram");
  // A special date, such as not-a-date, gives no origin to count days from, so the diagram is left
  // out. The statistics section is still closed and the lines band still drawn.
  if (owner != nullptr && !timescaleOrigin_.is_special()) {
    const ActivitySelection& selected = selection();
    // Holds the selection by reference, so it must not be used after this call ends.
    const std::function<bool(const Activity&)> isSelected = [&selected](const Activity& activity) {
      return selected.contains(&activity);
    };
    render::network_diagram(actions, *current_, parameters_.groupingKeys, *owner, networkLayout(), isSelected, scale,
                            diagramPane(), renderPack());
  }
  statistics.endSection("process.diagram");
  // Comes after the diagram so that the band lies on top of it.
  drawLinesBand();
}

} // namespace tvx::app
