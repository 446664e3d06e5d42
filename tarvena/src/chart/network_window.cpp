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
      zoom_(parameters_.layout->zoom()), current_(std::make_unique<render::NetworkModel>()),
      previous_(std::make_unique<render::NetworkModel>()), panes_(parameters_.timescaleHeight) {
  NetworkLayout& shown = networkLayout();
  shown.addStorepointListener(storepointListener());
  selection().setStorepoint(shown.getStorepoint());
  refreshState();
  animatedUnitWidth_ = Animated<double>(parameters_.unitWidth);
  timescaleOrigin_ = wantedTimescaleOrigin();
  parameters_.timescaleHeight = panes_.lengths().timescaleHeight;
  parameters_.linesBandWidth = panes_.lengths().linesBandWidth;

  hScrollBar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL,
                                wxDefaultValidator, wxASCII_STR("scrollBar"));
  vScrollBar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL, wxDefaultValidator,
                                wxASCII_STR("scrollBar"));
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
  const wxEventTypeTag<wxScrollEvent> scrollTypes[] = {
      wxEVT_SCROLL_TOP,      wxEVT_SCROLL_BOTTOM,     wxEVT_SCROLL_LINEUP,
      wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,     wxEVT_SCROLL_PAGEDOWN,
      wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
  for (const wxEventTypeTag<wxScrollEvent>& type : scrollTypes) {
    hScrollBar_->Bind(type, &NetworkWindow::onScroll, this);
    vScrollBar_->Bind(type, &NetworkWindow::onScroll, this);
  }
  hScrollBar_->Bind(wxEVT_SIZE, &NetworkWindow::onScrollBarSize, this);
  vScrollBar_->Bind(wxEVT_SIZE, &NetworkWindow::onScrollBarSize, this);
  Bind(wxEVT_MENU, &NetworkWindow::onOrganizeByGrouping, this, network_organize_command_id);
  updateScrollBars();
}

NetworkWindow::~NetworkWindow() {
  if (frame() == nullptr || !frame()->closing()) {
    networkLayout().removeStorepointListener(storepointListener());
  }
}

tvx::Layout* NetworkWindow::layout() const { return parameters_.layout; }

double NetworkWindow::finalZoom() const { return zoom_.finalValue(); }

double NetworkWindow::finalDayWidth() const { return animatedUnitWidth_.finalValue(); }

int NetworkWindow::toPixels(double length) const {
  return FromDIP(static_cast<int>(std::lround(length * finalZoom())));
}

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

double NetworkWindow::lineTopAt(std::size_t position) const {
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
  if (!hScrollBar_->IsShown()) {
    hScrollBar_->Show();
  }
  if (!vScrollBar_->IsShown()) {
    vScrollBar_->Show();
  }
  const wxSize hSize = hScrollBar_->GetSize();
  const wxSize vSize = vScrollBar_->GetSize();
  hScrollBar_->SetSize(toPixels(l.linesBandWidth), toPixels(l.clientHeight) - hSize.y,
                       std::max(0, toPixels(l.clientWidth - l.linesBandWidth) - vSize.x), hSize.y);
  vScrollBar_->SetSize(toPixels(l.clientWidth) - vSize.x, toPixels(l.timescaleHeight), vSize.x,
                       std::max(0, toPixels(l.clientHeight - l.timescaleHeight) - hSize.y));

  const double dayWidth = std::max(finalDayWidth(), 1e-9);
  const int days = std::max(0, static_cast<int>(std::floor((l.clientWidth - l.linesBandWidth) / dayWidth)));
  int dayRange = 0;
  if (const Storepoint* storepoint = networkLayout().getStorepoint();
      storepoint != nullptr && !timescaleOrigin_.is_special()) {
    const DateTime finish = storepoint->projectFinish();
    if (!finish.is_special()) {
      const DateTime lastDay(finish.date());
      dayRange = static_cast<int>(static_cast<double>((lastDay - timescaleOrigin_).hours() / 24) * 1.25);
    }
  }
  hScrollBar_->SetScrollbar(hScrollBar_->GetThumbPosition(), days, std::max(dayRange, 0), days);
  const auto [first, last] = visibleLineRange();
  const int lines = std::max<int>(1, static_cast<int>(last) - static_cast<int>(first));
  vScrollBar_->SetScrollbar(vScrollBar_->GetThumbPosition(), lines, static_cast<int>(current_->lineTops.size()) + 10,
                            lines);
  hScrollBar_->Refresh();
  vScrollBar_->Refresh();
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
