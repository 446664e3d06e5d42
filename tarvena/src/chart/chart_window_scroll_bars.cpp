// The two scroll bars both chart windows keep alike: their creation, their
// place and thumbs, and the offsets following them.

#include "tvx/app/chart/layout_view_window.hpp"

#include "tvx/app/chart/chart_scrolling.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <wx/scrolbar.h>

#include <algorithm>
#include <cmath>

namespace tvx::app {

int LayoutViewWindow::toPixels(double length) const {
  return FromDIP(static_cast<int>(std::lround(length * finalZoom())));
}

std::span<const wxEventTypeTag<wxScrollEvent>> LayoutViewWindow::scrollEventTypes() {
  static const wxEventTypeTag<wxScrollEvent> types[] = {
      wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
      wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
      wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
  return types;
}

void LayoutViewWindow::createScrollBars() {
  hScrollBar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL,
                                wxDefaultValidator, wxASCII_STR("scrollBar"));
  vScrollBar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL, wxDefaultValidator,
                                wxASCII_STR("scrollBar"));
  for (const wxEventTypeTag<wxScrollEvent>& type : scrollEventTypes()) {
    hScrollBar_->Bind(type, &LayoutViewWindow::onScroll, this);
    vScrollBar_->Bind(type, &LayoutViewWindow::onScroll, this);
  }
  hScrollBar_->Bind(wxEVT_SIZE, &LayoutViewWindow::onScrollBarSize, this);
  vScrollBar_->Bind(wxEVT_SIZE, &LayoutViewWindow::onScrollBarSize, this);
}

void LayoutViewWindow::setScrollBars(double left, double top, double clientWidth, double clientHeight,
                                     const boost::posix_time::time_duration& pastFinish, int lines,
                                     std::size_t lineCount) {
  if (!hScrollBar_->IsShown()) {
    hScrollBar_->Show();
  }
  if (!vScrollBar_->IsShown()) {
    vScrollBar_->Show();
  }
  const wxSize hSize = hScrollBar_->GetSize();
  const wxSize vSize = vScrollBar_->GetSize();
  hScrollBar_->SetSize(toPixels(left), toPixels(clientHeight) - hSize.y,
                       std::max(0, toPixels(clientWidth - left) - vSize.x), hSize.y);
  vScrollBar_->SetSize(toPixels(clientWidth) - vSize.x, toPixels(top), vSize.x,
                       std::max(0, toPixels(clientHeight - top) - hSize.y));

  const double dayWidth = std::max(finalDayWidth(), 1e-9);
  const int days = std::max(0, static_cast<int>(std::floor((clientWidth - left) / dayWidth)));
  int dayRange = 0;
  const tvx::Layout* shown = layout();
  if (const Storepoint* storepoint = shown != nullptr ? shown->getStorepoint() : nullptr;
      storepoint != nullptr && !timescaleOrigin_.is_special()) {
    const DateTime finish = storepoint->projectFinish();
    if (!finish.is_special()) {
      const DateTime lastDay((finish + pastFinish).date());
      dayRange = static_cast<int>(static_cast<double>(whole_days_between(timescaleOrigin_, lastDay)) * 1.25);
    }
  }
  hScrollBar_->SetScrollbar(hScrollBar_->GetThumbPosition(), days, std::max(dayRange, 0), days);
  vScrollBar_->SetScrollbar(vScrollBar_->GetThumbPosition(), lines, static_cast<int>(lineCount) + 10, lines);
  hScrollBar_->Refresh();
  vScrollBar_->Refresh();
}

void LayoutViewWindow::followScrollBars(const wxScrollEvent& event) {
  if (!hasLines()) {
    return;
  }
  const double vertical = lineTop(static_cast<std::size_t>(vScrollBar_->GetThumbPosition()));
  const double horizontal = hScrollBar_->GetThumbPosition() * finalDayWidth();
  if (event.GetEventType() == wxEVT_SCROLL_THUMBTRACK) {
    verticalOffset_ = Animated<double>(vertical);
    horizontalOffset_ = Animated<double>(horizontal);
  } else {
    verticalOffset_.animateTo(vertical, 150 * chart_ns_per_ms, EasingType::Linear);
    horizontalOffset_.animateTo(horizontal, 150 * chart_ns_per_ms, EasingType::Linear);
  }
}

} // namespace tvx::app
