#include "tvx/app/chart/network_window.hpp"

#include "tvx/app/project_document.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/core/layout/code_options.hpp"
#include "tvx/core/layout/layout_activity_collection.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/network/network_model.hpp"
#include "tvx/ui/wx/mouse_state_update.hpp"

#include <wx/scrolbar.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <algorithm>
#include <cmath>

namespace tvx::app {

NetworkWindow::NetworkWindow(wxWindow* parent, ProjectView* view, ProjectFrame* frame,
                             NetworkWindowParameters parameters)
    : LayoutViewWindow(parent, view, frame), parameters_(std::move(parameters)),
      current_(std::make_unique<render::NetworkModel>()),
      previous_(std::make_unique<render::NetworkModel>()), panes_(parameters_.timescaleHeight) {
  NetworkLayout& shown = networkLayout();
  zoom_ = Animated<double>(shown.zoom());
  shown.addStorepointListener(storepointListener());
  selection().setStorepoint(shown.getStorepoint());
  refreshState();
  animatedUnitWidth_ = Animated<double>(parameters_.unitWidth);
  timescaleOrigin_ = wantedTimescaleOrigin();
  parameters_.timescaleHeight = panes_.lengths().timescaleHeight;
  parameters_.linesBandWidth = panes_.lengths().linesBandWidth;

  createScrollBars();
  // Overlay scroll bars report no size of their own: start from the best.
  panes_.suggestHScrollBarHeight(ToDIP(hScrollBar_->GetBestSize()).y / finalZoom());
  panes_.suggestVScrollBarWidth(ToDIP(vScrollBar_->GetBestSize()).x / finalZoom());
  SetBackgroundStyle(wxBG_STYLE_PAINT);

  Bind(wxEVT_SIZE, &NetworkWindow::onSize, this);
  Bind(wxEVT_PAINT, &NetworkWindow::onPaint, this);
  ui::wx::bind_scene_mouse_events(*this, [this](wxMouseEvent& event) { onMouse(event); });
  Bind(wxEVT_MOUSEWHEEL, &NetworkWindow::onMouseWheel, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &NetworkWindow::onMouseCaptureLost, this);
  Bind(wxEVT_KEY_DOWN, &NetworkWindow::onKeyDown, this);
  Bind(wxEVT_IDLE, &NetworkWindow::onIdleRefresh, this);
  Bind(wxEVT_MENU, &NetworkWindow::onOrganizeByGrouping, this, network_organize_command_id);
  updateScrollBars();
}

NetworkWindow::~NetworkWindow() {
  if (frame() == nullptr || !frame()->closing()) {
    networkLayout().removeStorepointListener(storepointListener());
  }
}

tvx::Layout* NetworkWindow::layout() const { return parameters_.layout; }

void NetworkWindow::onStorepointChanged(const boost::uuids::uuid& storepoint) {
  LayoutViewWindow::onStorepointChanged(storepoint);
  refreshState();
}

void NetworkWindow::refreshState() {
  NetworkLayout& shown = networkLayout();
  Storepoint* storepoint = shown.getStorepoint();
  Project* owner = project();
  std::vector<const Activity*> activities;
  if (storepoint != nullptr) {
    storepoint->getActivities(activities);
  }
  if (owner != nullptr) {
    filter_layout_activities(activities, shown, *owner);
  }
  shownActivityCount_ = activities.size();
  parameters_.groupingKeys = group_levels(shown.codeOptions());
  parameters_.groups = build_group_tree(activities, parameters_.groupingKeys, owner, &shown, storepoint);
}

void NetworkWindow::solveLayout() {
  const wxSize client = ToDIP(GetClientSize());
  const double z = finalZoom();
  panes_.suggestClientSize(client.x / z, client.y / z);
  parameters_.timescaleHeight = panes_.lengths().timescaleHeight;
  parameters_.linesBandWidth = panes_.lengths().linesBandWidth;
  updateScrollBars();
  rasterKey_ = 0;
}

double NetworkWindow::lineTop(std::size_t position) const {
  const std::vector<double>& tops = current_->lineTops;
  if (position < tops.size()) {
    return tops[position];
  }
  const double last = tops.empty() ? 0.0 : tops.back();
  const auto lineHeight = static_cast<double>(static_cast<std::uint32_t>(networkLayout().network_line_height));
  return last + static_cast<double>(position - tops.size()) * lineHeight;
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

void NetworkWindow::updateScrollBars() {
  if (hScrollBar_ == nullptr) {
    return;
  }
  const NetworkPaneLengths& l = panes_.lengths();
  const auto [first, last] = visibleLineRange();
  setScrollBars(l.linesBandWidth, l.timescaleHeight, l.clientWidth, l.clientHeight, boost::posix_time::time_duration(),
                std::max<int>(1, static_cast<int>(last) - static_cast<int>(first)), current_->lineTops.size());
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
  return {"timescale",
          {l.linesBandWidth, 0.0, l.clientWidth - l.linesBandWidth, l.timescaleHeight},
          {horizontalOffset_.value(), 0.0}};
}

void NetworkWindow::onSize(wxSizeEvent& event) {
  if (skipWhileClosing("Skipping network window size event while project frame is closing")) {
    return;
  }
  solveLayout();
  event.Skip();
}

void NetworkWindow::onScrollBarSize(wxSizeEvent& event) {
  event.Skip();
  if (frame() != nullptr && frame()->closing()) {
    return;
  }
  if (event.GetEventObject() == hScrollBar_) {
    panes_.suggestHScrollBarHeight(ToDIP(event.GetSize()).y / finalZoom());
  } else if (event.GetEventObject() == vScrollBar_) {
    panes_.suggestVScrollBarWidth(ToDIP(event.GetSize()).x / finalZoom());
  }
}

} // namespace tvx::app
