/*
 * Sets up the network chart window and answers geometry questions about it. Pane rectangles come
 * from the solved lengths in panes_ and the current scroll offsets, while line positions come from
 * the lineTops of the model in current_. Those tops have to be in ascending order, because the
 * visible range is found by binary search. The solved width of the lines band is also copied into
 * parameters_, from which the drawing code takes it.
 */
#include "tvx/app/chart/network_window.hpp"

#include "tvx/render/network/network_model.hpp"

#include <algorithm>

namespace tvx::app {
namespace {

// The network scene times its diagram and the non-working days inside it;
// its relationships are drawn with the boxes.
constexpr ChartProfileLine network_profile[] = {
    {"├─timescale", "timescale"},
    {"└─diagram", "network diagram"},
    {"  └─nonworks", "nonworking days"},
    {"text", "text"},
};

// The name has to match the one diagramPane gives its pane.
constexpr ChartDragPane network_drag_panes[] = {{"network_diagram", true}};

// The scroll and scroll-bar size handlers say nothing while the frame
// closes.
const ChartWindowTraits network_window_traits{
    {"Skipping network window size event while project frame is closing",
     "Skipping network window paint event while project frame is closing",
     "Skipping network window mouse event while project frame is closing",
     "Skipping network window mouse wheel event while project frame is closing",
     "Skipping network window mouse capture lost event while project frame is closing",
     "Skipping network window key down event while project frame is closing", nullptr, nullptr},
    network_profile,
    network_drag_panes,
    true,
    // The range ends with the day the finish falls on.
    0,
};

} // namespace

// parameters_ has to be initialised before panes_, which reads the timescale height from it.
NetworkWindow::NetworkWindow(wxWindow* parent, CommandContext* context, NetworkWindowParameters parameters)
    : LayoutViewWindow(parent, context), parameters_(std::move(parameters)),
      panes_(adoptPanes(std::make_unique<NetworkPaneLayout>(parameters_.timescaleHeight))),
      current_(std::make_unique<render::NetworkModel>()) {
  attachLayout(network_window_traits, parameters_, networkLayout());
  openFrame();
  Bind(wxEVT_MENU, &NetworkWindow::onOrganizeByGrouping, this, network_organize_command_id);
  updateScrollBars();
}

// Detaching happens here, while the members of this class still exist; by the time the base
// destructor runs they are gone.
NetworkWindow::~NetworkWindow() { detachLayout(); }

tvx::Layout* NetworkWindow::layout() const { return parameters_.layout; }

// drawLinesBand and addSplits read the width from parameters_, so it has to follow each new
// solution.
void NetworkWindow::keepSolvedLengths() { parameters_.linesBandWidth = panes_.lengths().linesBandWidth; }

double NetworkWindow::lineTop(std::size_t position) const {
  const std::vector<double>& tops = current_->lineTops;
  if (position < tops.size()) {
    return tops[position];
  }
  const double last = tops.empty() ? 0.0 : tops.back();
  const auto lineHeight = static_cast<double>(static_cast<std::uint32_t>(networkLayout().network_line_height));
  return last + static_cast<double>(position - tops.size()) * lineHeight;
}

std::optional<std::pair<DateTime, DateTime>> NetworkWindow::barExtent(const Activity& activity) const {
  return render::network_bar_extent(activity, *current_);
}

std::pair<std::size_t, std::size_t> NetworkWindow::visibleLineRange() {
  const NetworkPaneLengths& l = panes_.lengths();
  const std::vector<double>& tops = current_->lineTops;
  const double v = verticalOffset_.value();
  const double h = l.clientHeight - l.timescaleHeight;
  const auto first = std::lower_bound(tops.begin(), tops.end(), v);
  const auto last = std::upper_bound(tops.begin(), tops.end(), v + h);
  return {static_cast<std::size_t>(first - tops.begin()), static_cast<std::size_t>(last - tops.begin())};
}

std::pair<int, std::size_t> NetworkWindow::scrollLines() {
  const auto [first, last] = visibleLineRange();
  // The first number is how many lines are in view, the second how many there are in all; the
  // example above gives 2 and 4.
  return {static_cast<int>(last) - static_cast<int>(first), current_->lineTops.size()};
}

render::Pane NetworkWindow::diagramPane() {
  const NetworkPaneLengths& l = panes_.lengths();
  return {"network_diagram",
          {l.linesBandWidth, l.timescaleHeight, l.diagramRight - l.linesBandWidth,
           l.diagramBottom - l.timescaleHeight},
          {horizontalOffset_.value(), verticalOffset_.value()}};
}

render::Pane NetworkWindow::timescalePane() {
  const NetworkPaneLengths& l = panes_.lengths();
  // Shares the diagram's left edge and horizontal offset so that dates line up with the boxes
  // below, but has no vertical offset, so it stays in place while the lines scroll.
  return {"timescale",
          {l.linesBandWidth, 0.0, l.clientWidth - l.linesBandWidth, l.timescaleHeight},
          {horizontalOffset_.value(), 0.0}};
}

} // namespace tvx::app
