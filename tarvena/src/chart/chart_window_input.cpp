// The event handlers both chart windows share: size, paint, mouse, wheel,
// keys, scroll bars and the idle refresh, each silent (or logging the chart
// kind's warning) while the project frame closes.

#include "tvx/app/chart/layout_view_window.hpp"

#include "tvx/app/chart/chart_scrolling.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/ui/wx/mouse_state_update.hpp"

#include <wx/dcclient.h>
#include <wx/scrolbar.h>

#include <algorithm>

namespace tvx::app {

// The scroll bars must exist by now. They share one scroll handler and one size handler; the
// latter tells them apart by the event's object.
void LayoutViewWindow::bindFrameEvents() {
  Bind(wxEVT_SIZE, &LayoutViewWindow::onSize, this);
  Bind(wxEVT_PAINT, &LayoutViewWindow::onPaint, this);
  ui::wx::bind_scene_mouse_events(*this, [this](wxMouseEvent& event) { onMouse(event); });
  Bind(wxEVT_MOUSEWHEEL, &LayoutViewWindow::onMouseWheel, this);
  Bind(wxEVT_MOUSE_CAPTURE_LOST, &LayoutViewWindow::onMouseCaptureLost, this);
  Bind(wxEVT_KEY_DOWN, &LayoutViewWindow::onKeyDown, this);
  Bind(wxEVT_IDLE, &LayoutViewWindow::onIdleRefresh, this);
  for (const wxEventTypeTag<wxScrollEvent>& type : scrollEventTypes()) {
    hScrollBar_->Bind(type, &LayoutViewWindow::onScroll, this);
    vScrollBar_->Bind(type, &LayoutViewWindow::onScroll, this);
  }
  hScrollBar_->Bind(wxEVT_SIZE, &LayoutViewWindow::onScrollBarSize, this);
  vScrollBar_->Bind(wxEVT_SIZE, &LayoutViewWindow::onScrollBarSize, this);
}

void LayoutViewWindow::onSize(wxSizeEvent& event) {
  if (paintBlocked(traits_->closing.size)) {
    return;
  }
  // Resetting the key makes the next frame draw even if its display list hashes as before, since
  // the picture must fit the new size.
  rasterKey_ = 0;
  solveLayout();
  event.Skip();
}

void LayoutViewWindow::onPaint(wxPaintEvent&) {
  // Constructed even when painting is blocked: a wxWidgets paint handler has to create its
  // wxPaintDC, or some platforms keep sending paint events for the same region.
  wxPaintDC dc(this);
  if (!paintBlocked(traits_->closing.paint)) {
    processStateChanges(dc);
  }
}

// Update paints before it returns, so the scene handles this very event against the fresh mouse
// state. Double clicks are cleared only after that; earlier, no widget would see them, and later,
// the next frame would see them again.
void LayoutViewWindow::onMouse(wxMouseEvent& event) {
  if (skipWhileClosing(traits_->closing.mouse)) {
    return;
  }
  render::RenderPack& pack = renderPack();
  ui::wx::update_mouse_state(pack.mouse, *this, event, zoom_.value());
  if (event.ButtonDown()) {
    SetFocus();
  }
  Refresh(true);
  Update();
  render::clear_double_clicks(pack.mouse);
}

// Once capture is lost the button's release may not arrive here, so the press is dropped at once
// instead of leaving a drag active.
void LayoutViewWindow::onMouseCaptureLost(wxMouseCaptureLostEvent&) {
  if (skipWhileClosing(traits_->closing.captureLost)) {
    return;
  }
  ui::wx::mouse_capture_lost(renderPack().mouse);
  renderPack().active = render::Active{};
}

void LayoutViewWindow::onMouseWheel(wxMouseEvent& event) {
  if (skipWhileClosing(traits_->closing.wheel)) {
    return;
  }
  const int steps = wheel_steps(wheelRemainder_, event.GetWheelRotation(), event.GetWheelDelta());
  if (steps != 0) {
    const bool vertical = event.GetWheelAxis() == wxMOUSE_WHEEL_VERTICAL;
    wxScrollBar* bar = vertical ? vScrollBar_ : hScrollBar_;
    // wheel_thumb_delta negates its steps, which suits the vertical axis. Negating the horizontal
    // ones first cancels that, so positive steps move right: one step of 3 lines gives -6
    // vertically and +3 horizontally, or +6 when the chart kind doubles it.
    const int signedSteps = vertical ? steps : -steps;
    const int lines = event.IsPageScroll() ? -1 : event.GetLinesPerAction();
    const bool doubled = vertical || traits_->horizontalWheelDoubles;
    bar->SetThumbPosition(
        std::max(0, bar->GetThumbPosition() + wheel_thumb_delta(signedSteps, lines, bar->GetThumbSize(), doubled)));
    if (vertical && hasLines()) {
      verticalOffset_.animateTo(lineTop(static_cast<std::size_t>(bar->GetThumbPosition())), 150 * chart_ns_per_ms,
                                EasingType::Linear);
    } else if (!vertical) {
      horizontalOffset_.animateTo(bar->GetThumbPosition() * animatedUnitWidth_.value(), 150 * chart_ns_per_ms,
                                  EasingType::Linear);
    }
  }
  updateScrollBars();
  Refresh(true);
  Update();
}

// Moves by one thumb size, at least one row even if the bar reports 0. The result is the page
// size, not the distance moved: going up from row 3 with a page of 10 stops at 0 and still returns
// 10.
int LayoutViewWindow::scrollPage(bool down) {
  const int page = std::max(1, vScrollBar_->GetThumbSize());
  vScrollBar_->SetThumbPosition(std::max(0, vScrollBar_->GetThumbPosition() + (down ? page : -page)));
  if (hasLines()) {
    verticalOffset_.animateTo(lineTop(static_cast<std::size_t>(vScrollBar_->GetThumbPosition())),
                              150 * chart_ns_per_ms, EasingType::Linear);
  }
  updateScrollBars();
  Refresh(true);
  return page;
}

void LayoutViewWindow::onKeyDown(wxKeyEvent& event) {
  if (!skipWhileClosing(traits_->closing.key)) {
    handleKeyDown(event);
  }
}

void LayoutViewWindow::onScroll(wxScrollEvent& event) {
  if (skipWhileClosing(traits_->closing.scroll)) {
    return;
  }
  // The offsets follow the bars' new positions before the bars themselves are brought up to date.
  followScrollBars(event);
  updateScrollBars();
  Refresh(true);
}

void LayoutViewWindow::onScrollBarSize(wxSizeEvent& event) {
  // Skipped ahead of the closing test, so the bar's own size handling runs in either case.
  event.Skip();
  if (skipWhileClosing(traits_->closing.scrollBarSize)) {
    return;
  }
  if (event.GetEventObject() == hScrollBar_) {
    // Pane lengths are kept unzoomed: a bar 16 high at a final zoom of 2 is suggested as 8.
    panes_->suggestHScrollBarHeight(ToDIP(event.GetSize()).y / finalZoom());
  } else if (event.GetEventObject() == vScrollBar_) {
    panes_->suggestVScrollBarWidth(ToDIP(event.GetSize()).x / finalZoom());
  }
}

void LayoutViewWindow::onIdleRefresh(wxIdleEvent& event) {
  event.Skip();
  // Requests made between two idle events collapse into one repaint. The flag is cleared first, so
  // a request made after that waits for the next idle event.
  if (refreshOnIdle) {
    refreshOnIdle = false;
    Refresh(false);
  }
}

} // namespace tvx::app
