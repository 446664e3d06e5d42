/*
 * Scrolls the network chart until the box of an activity is in view. scrollToActivity first forces
 * a paint so that the model is current, then works out thumb positions, in lines vertically and in
 * days horizontally. It sets the scroll bars, reads their positions back, turns these into pixel
 * offsets and passes them to glideTo with a duration that grows with the distance.
 */
#include "tvx/app/chart/network_window.hpp"

#include "tvx/app/chart/chart_scrolling.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/network/network_model.hpp"

#include <wx/scrolbar.h>

#include <algorithm>
#include <cmath>

namespace tvx::app {
namespace {

// Lines or days an activity scrolled into view keeps from the edge.
constexpr std::int64_t network_scroll_margin = 5;

// 400 ms plus 1100 ms per 500 logical pixels, within 400 to 1500 ms.
std::int64_t network_scroll_duration_ms(double distance) {
  // A distance of 250 gives 950 ms; from 500 on, the result stays at 1500 ms.
  const double duration = std::abs(distance) / 500.0 * 1100.0 + 400.0;
  return std::clamp<std::int64_t>(static_cast<std::int64_t>(duration), 400, 1500);
}

} // namespace

// Mode 0 centres the activity; any other mode moves the view only when the activity is too near an
// edge or outside it.
void NetworkWindow::scrollToActivity(const Activity* activity, int mode) {
  if (activity == nullptr) {
    TVX_LOG_WARN("Attempting to scroll to null activity");
    return;
  }
  // Checked before the repaint, so an activity without a box costs no paint.
  if (!current_->nodesByActivity.contains(activity)) {
    return;
  }
  // The paint may rebuild the model: look the box up again after it.
  Refresh(true);
  // Refresh only marks the window as dirty; Update makes the paint happen now, before the model is
  // read.
  Update();
  const auto found = current_->nodesByActivity.find(activity);
  if (found == current_->nodesByActivity.end()) {
    return;
  }
  const std::int64_t line = found->second->line;
  const std::int64_t p = vScrollBar_->GetThumbPosition();
  const std::int64_t t = vScrollBar_->GetThumbSize();
  std::int64_t thumb = p;
  if (mode == 0) {
    thumb = std::llround(static_cast<double>(line) - static_cast<double>(t) * 0.5);
  } else if (line < p + network_scroll_margin) {
    thumb = line - network_scroll_margin;
  } else if (line > p + t - network_scroll_margin) {
    thumb = line - t + network_scroll_margin;
  }
  vScrollBar_->SetThumbPosition(static_cast<int>(std::max<std::int64_t>(0, thumb)));
  const std::size_t lines = current_->lineTops.size();
  const auto position = static_cast<std::size_t>(vScrollBar_->GetThumbPosition());
  // The position read back is limited to the last line, and an empty model scrolls to 0, so the
  // index stays within lineTops.
  const double verticalTarget = lines == 0 ? 0.0 : current_->lineTops[std::min(position, lines - 1)];
  std::int64_t duration = network_scroll_duration_ms(verticalOffset_.value() - verticalTarget);

  // Stays empty when the activity has no bar extent; only the vertical target is then given to
  // glideTo.
  std::optional<double> horizontalTarget;
  if (const auto extent = render::network_bar_extent(*activity, *current_)) {
    const std::int64_t s = whole_days_between(timescaleOrigin_, extent->second);
    const std::int64_t f = whole_days_between(timescaleOrigin_, extent->first);
    const std::int64_t left = hScrollBar_->GetThumbPosition();
    const std::int64_t size = hScrollBar_->GetThumbSize();
    const auto centred = [&] {
      return std::llround(static_cast<double>(f - s) * 0.5 + static_cast<double>(s) - static_cast<double>(size) * 0.5);
    };
    std::int64_t day = left;
    if (mode == 0) {
      day = centred();
    } else if (s < left) {
      day = f > left + size ? centred() : std::max<std::int64_t>(0, s - network_scroll_margin);
    } else if (f > left + size) {
      day = std::max<std::int64_t>(0, f - size + network_scroll_margin);
    }
    hScrollBar_->SetThumbPosition(static_cast<int>(std::max<std::int64_t>(0, day)));
    horizontalTarget = hScrollBar_->GetThumbPosition() * animatedUnitWidth_.value();
    // Both directions share one duration, the longer of the two.
    duration = std::max(duration, network_scroll_duration_ms(horizontalOffset_.value() - *horizontalTarget));
  }
  glideTo(verticalTarget, horizontalTarget, duration);
}

} // namespace tvx::app
