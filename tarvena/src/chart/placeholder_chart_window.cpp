/*
 * Shows a layout as a plain text list, its name followed by the id and description of its
 * activities. The constructor registers for storepoint changes and the destructor ends that
 * registration, so the layout has to outlive the window. refreshState records the activity count
 * and a key for the present state, whereas onPaint reads the storepoint directly on each paint.
 */
#include "tvx/app/chart/placeholder_chart_window.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/dcbuffer.h>

#include <algorithm>
#include <functional>

namespace tvx::app {

PlaceholderChartWindow::PlaceholderChartWindow(wxWindow* notebook, ProjectView* view, ProjectFrame* frame,
                                               tvx::Layout& layout, ChartKind kind)
    : LayoutViewWindow(notebook, view, frame), layout_(&layout), kind_(kind) {
  // wxAutoBufferedPaintDC requires this style; it also stops the system from erasing the
  // background before each paint.
  SetBackgroundStyle(wxBG_STYLE_PAINT);
  selection().setStorepoint(layout.getStorepoint());
  layout.addStorepointListener(storepointListener());
  Bind(wxEVT_PAINT, &PlaceholderChartWindow::onPaint, this);
  refreshState();
}

PlaceholderChartWindow::~PlaceholderChartWindow() { layout_->removeStorepointListener(storepointListener()); }

void PlaceholderChartWindow::refreshState() {
  const Storepoint* storepoint = layout_->getStorepoint();
  shown_ = storepoint != nullptr ? storepoint->activityCount() : 0;
  // The change count is mixed in so that an edit which keeps the number of activities the same can
  // still alter the key.
  scene_key_ = std::hash<std::size_t>{}(shown_) ^ static_cast<std::size_t>(layout_->changeCount());
  ++refresh_count_;
}

void PlaceholderChartWindow::scrollToActivity(const Activity* activity, int /*mode*/) {
  // Calls are counted even for a null activity; the view itself does not move.
  ++scroll_count_;
  if (activity == nullptr) {
    TVX_LOG_WARN("Cannot scroll to no activity");
  }
}

void PlaceholderChartWindow::onPaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(this);
  dc.SetBackground(*wxWHITE_BRUSH);
  dc.Clear();
  dc.SetFont(GetFont());
  dc.SetTextForeground(*wxBLACK);
  // At least 1, so that y keeps growing and the loop below can reach the window's height.
  const int line = std::max(1, dc.GetCharHeight() + 2);
  int y = 4;
  dc.DrawText(wxString::FromUTF8(layout_->getName()), 8, y);
  // Leaves one and a half lines for the name: with a line of 16, the first activity is drawn at
  // 28.
  y += line * 3 / 2;
  const Storepoint* storepoint = layout_->getStorepoint();
  if (storepoint == nullptr) {
    return;
  }
  // Only the rows that fit are drawn.
  const int height = GetClientSize().GetHeight();
  for (const auto& activity : storepoint->activities()) {
    if (y > height) {
      break;
    }
    dc.DrawText(wxString::FromUTF8(activity->getId()), 8, y);
    dc.DrawText(wxString::FromUTF8(activity->getDescription()), 160, y);
    y += line;
  }
}

} // namespace tvx::app
