// The two scroll bars both chart windows keep alike, the offsets that
// follow them, gliding to a scroll target and fitting dates into the
// diagram.

#include "tvx/app/chart/layout_view_window.hpp"

#include "tvx/app/chart/chart_scrolling.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <wx/scrolbar.h>

#include <algorithm>
#include <cmath>

namespace tvx::app {
namespace {

// Fitting dates moves the day width and the offset over 750 ms.
constexpr std::int64_t fit_duration_ms = 750;

} // namespace

int LayoutViewWindow::toPixels(double length) const {
  return FromDIP(static_cast<int>(std::lround(length * finalZoom())));
}

// The array is static, so the returned span stays valid after the call.
std::span<const wxEventTypeTag<wxScrollEvent>> LayoutViewWindow::scrollEventTypes() {
  static const wxEventTypeTag<wxScrollEvent> types[] = {
      wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
      wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
      wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
  return types;
}

// Both bars are children of this window, which destroys them along with itself. Their place and
// size come later, from updateScrollBars().
void LayoutViewWindow::createScrollBars() {
  hScrollBar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL,
                                wxDefaultValidator, wxASCII_STR("scrollBar"));
  vScrollBar_ = new wxScrollBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_VERTICAL, wxDefaultValidator,
                                wxASCII_STR("scrollBar"));
}

void LayoutViewWindow::updateScrollBars() {
  // Does nothing until createScrollBars() has run. Testing one bar is enough, since both are made
  // together there.
  if (hScrollBar_ == nullptr) {
    return;
  }
  if (!hScrollBar_->IsShown()) {
    hScrollBar_->Show();
  }
  if (!vScrollBar_->IsShown()) {
    vScrollBar_->Show();
  }
  const ChartPaneLengths& l = panes_->chartLengths();
  const double left = diagramPane().rect.x;
  const wxSize hSize = hScrollBar_->GetSize();
  const wxSize vSize = vScrollBar_->GetSize();
  // Each bar stops short of the corner by the other's thickness. At a scale of 1, a client 1000
  // wide, a diagram starting at 300 and a vertical bar of 17 pixels leave 683 for the horizontal
  // bar. The max() keeps a narrow window from giving a negative size.
  hScrollBar_->SetSize(toPixels(left), toPixels(l.clientHeight) - hSize.y,
                       std::max(0, toPixels(l.clientWidth - left) - vSize.x), hSize.y);
  vScrollBar_->SetSize(toPixels(l.clientWidth) - vSize.x, toPixels(l.timescaleHeight), vSize.x,
                       std::max(0, toPixels(l.clientHeight - l.timescaleHeight) - hSize.y));

  // The lower bound keeps the next line from dividing by zero.
  const double dayWidth = std::max(finalDayWidth(), 1e-9);
  // Whole days that fit beside the columns: 700 units at 20 units a day give 35. The number serves
  // as both thumb size and page size.
  const int days = std::max(0, static_cast<int>(std::floor((l.clientWidth - left) / dayWidth)));
  int dayRange = 0;
  const tvx::Layout* shown = layout();
  // Without a storepoint, or with a special origin or finish, the day range stays 0.
  if (const Storepoint* storepoint = shown != nullptr ? shown->getStorepoint() : nullptr;
      storepoint != nullptr && !timescaleOrigin_.is_special()) {
    const DateTime finish = storepoint->projectFinish();
    if (!finish.is_special()) {
      const DateTime lastDay((finish + boost::posix_time::microseconds(traits_->rangePastFinishMicroseconds)).date());
      // The range gets a quarter more days than lie between origin and finish: 400 days give 500.
      dayRange = static_cast<int>(static_cast<double>(whole_days_between(timescaleOrigin_, lastDay)) * 1.25);
    }
  }
  const auto [inView, lineCount] = scrollLines();
  const int lines = std::max(1, inView);
  hScrollBar_->SetScrollbar(hScrollBar_->GetThumbPosition(), days, std::max(dayRange, 0), days);
  // Ten lines more than the chart has leave room to scroll past the last one.
  vScrollBar_->SetScrollbar(vScrollBar_->GetThumbPosition(), lines, static_cast<int>(lineCount) + 10, lines);
  hScrollBar_->Refresh();
  vScrollBar_->Refresh();
}

void LayoutViewWindow::followScrollBars(const wxScrollEvent& event) {
  // Without lines there is no row for lineTop() to look up, so both offsets stay as they are.
  if (!hasLines()) {
    return;
  }
  const double vertical = lineTop(static_cast<std::size_t>(vScrollBar_->GetThumbPosition()));
  const double horizontal = hScrollBar_->GetThumbPosition() * finalDayWidth();
  // While the thumb is dragged the offsets are replaced outright, so the chart keeps up with the
  // pointer. Other scroll events glide to the same place in 150 ms.
  if (event.GetEventType() == wxEVT_SCROLL_THUMBTRACK) {
    verticalOffset_ = Animated<double>(vertical);
    horizontalOffset_ = Animated<double>(horizontal);
  } else {
    verticalOffset_.animateTo(vertical, 150 * chart_ns_per_ms, EasingType::Linear);
    horizontalOffset_.animateTo(horizontal, 150 * chart_ns_per_ms, EasingType::Linear);
  }
}

void LayoutViewWindow::glideTo(double verticalTarget, std::optional<double> horizontalTarget,
                               std::int64_t durationMs) {
  verticalOffset_.animateTo(verticalTarget, durationMs * chart_ns_per_ms, EasingType::QuintOut);
  // Without a horizontal target the horizontal offset keeps its present course.
  if (horizontalTarget) {
    horizontalOffset_.animateTo(*horizontalTarget, durationMs * chart_ns_per_ms, EasingType::QuintOut);
  }
  updateScrollBars();
  Refresh(true);
}

void LayoutViewWindow::animateScroll(const DateTime& from, const DateTime& to, double margin) {
  if (!opened()) {
    return;
  }
  const TimeSpanFit fit = fit_time_span(whole_days_between(timescaleOrigin_, from),
                                        whole_days_between(timescaleOrigin_, to), diagramPane().rect.width, margin);
  animatedUnitWidth_.animateTo(fit.dayWidth, fit_duration_ms * chart_ns_per_ms, EasingType::QuintOut);
  parameters_->unitWidth = fit.dayWidth;
  // The thumb is sized for the new day width before it moves, so that the
  // bar keeps the first day it can show; the offset follows the thumb.
  updateScrollBars();
  hScrollBar_->SetThumbPosition(static_cast<int>(fit.firstDay));
  // The thumb is read back because the bar may limit it. A thumb at day 12 with a day width of 30
  // gives an offset of 360.
  horizontalOffset_.animateTo(hScrollBar_->GetThumbPosition() * fit.dayWidth, fit_duration_ms * chart_ns_per_ms,
                              EasingType::QuintOut);
  updateScrollBars();
  Refresh(true);
}

void LayoutViewWindow::animateScrollToActivities(std::span<const Activity* const> activities, double margin) {
  const auto span = bars_time_span(activities, [this](const Activity& activity) { return barExtent(activity); });
  // Activities that yield no time span leave the view where it is.
  if (span) {
    animateScroll(span->first, span->second, margin);
  }
}

} // namespace tvx::app
