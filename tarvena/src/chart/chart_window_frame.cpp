// The share of a frame that both chart windows take alike: the paint's
// guard, its start, the mouse feed, the selection actions, scrolling while
// a press drags and the end of the input.

#include "tvx/app/chart/layout_view_window.hpp"

#include "tvx/app/chart/chart_scrolling.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/cairo/platform/cairo_platform_specifics.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/ui/wx/image_decoding.hpp"
#include "tvx/ui/wx/mouse_state_update.hpp"

#include <wx/scrolbar.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace tvx::app {

bool LayoutViewWindow::paintBlocked(const char* text) const {
  if (skipWhileClosing(text)) {
    return true;
  }
  for (const wxWindow* window = this; window != nullptr; window = window->GetParent()) {
    if (window->IsBeingDeleted()) {
      TVX_LOG_WARN("{}", text);
      return true;
    }
  }
  return false;
}

std::uint64_t LayoutViewWindow::beginFrame(DeferredUIActions& batch) {
  render::RenderPack& pack = renderPack_;
  if (!pack.platform) {
    pack.platform = ui::wx::create_platform_specifics();
  }
  const std::uint64_t hotBefore = pack.hot;
  pack.clear();
  frameStatistics_.beginFrame();
  if (const tvx::Layout* shown = layout();
      shown != nullptr && std::abs(shown->zoom() - finalZoom()) > chart_value_epsilon) {
    zoom_.animateTo(shown->zoom(), 500 * chart_ns_per_ms, EasingType::CubicInOut);
    solveLayout();
  }
  const DateTime origin = wantedTimescaleOrigin();
  if (origin != timescaleOrigin_) {
    timescaleOrigin_ = origin;
    batch.refresh = true;
    batch.scrollBars = true;
  }
  return hotBefore;
}

bool LayoutViewWindow::animateWhileMoving(DeferredUIActions& batch) {
  const bool textDirect = zoomWasAnimating_;
  if (zoomWasAnimating_ || !zoom_.isFinished()) {
    batch.animate = true;
  }
  zoomWasAnimating_ = !zoom_.isFinished();
  if (!verticalOffset_.isFinished() || !horizontalOffset_.isFinished() || !animatedUnitWidth_.isFinished()) {
    batch.animate = true;
  }
  return textDirect;
}

cairo_t* LayoutViewWindow::beginRaster(wxDC& dc) {
  cairo_t* context = cairoPaint_.begin(dc);
  if (auto* cairoPlatform = dynamic_cast<render::cairo::CairoPlatformSpecifics*>(renderPack_.platform.get())) {
    cairoPlatform->context = context;
    cairoPlatform->dpi = static_cast<std::int32_t>(96.0 * GetDPIScaleFactor());
  }
  return context;
}

void LayoutViewWindow::glideMovedBarEnd(render::RenderPack& pack, std::uint64_t id, std::uint64_t oldId,
                                        const std::optional<DateTime>& from, const std::optional<DateTime>& to) {
  if (id == 0 || id != oldId || !from || !to || *from == *to) {
    return;
  }
  Animated<DateTime> moving(*from);
  moving.animateTo(*to, 350 * chart_ns_per_ms, EasingType::SineOut);
  pack.animations.insert_or_assign(id, render::AnimatedValue(moving));
}

bool LayoutViewWindow::followStretchedDayWidth(double stretched) {
  if (std::abs(stretched - animatedUnitWidth_.value()) <= chart_value_epsilon) {
    return false;
  }
  animatedUnitWidth_ = Animated<double>(stretched);
  horizontalOffset_ = Animated<double>(hScrollBar_->GetThumbPosition() * stretched);
  return true;
}

void LayoutViewWindow::feedMouse(wxMouseEvent& event, double zoom) {
  render::RenderPack& pack = renderPack();
  ui::wx::update_mouse_state(pack.mouse, *this, event, zoom);
  if (event.ButtonDown()) {
    SetFocus();
  }
  Refresh(true);
  Update();
  render::clear_double_clicks(pack.mouse);
}

void LayoutViewWindow::forgetMouseCapture() {
  ui::wx::mouse_capture_lost(renderPack().mouse);
  renderPack().active = render::Active{};
}

std::optional<std::int32_t> LayoutViewWindow::applySelectionAction(render::UIAction& action, DeferredUIActions& batch,
                                                                   bool& cursorSet) {
  tvx::Layout* shown = layout();
  Storepoint* storepoint = shown != nullptr ? shown->getStorepoint() : nullptr;
  const auto mutableActivity = [storepoint](const render::ActivityRef& ref) -> Activity* {
    return storepoint != nullptr ? storepoint->findActivity(ref.uuid) : nullptr;
  };
  return std::visit(
      [&](auto& kind) -> std::optional<std::int32_t> {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, render::RefreshForAnimation>) {
          batch.animate = true;
          return 0;
        } else if constexpr (std::is_same_v<Kind, render::ClearSelection>) {
          selection_.clear();
          return chart_update_menus;
        } else if constexpr (std::is_same_v<Kind, render::DeselectActivity>) {
          if (Activity* activity = mutableActivity(kind.activity)) {
            selection_.remove(activity);
          }
          return chart_update_menus;
        } else if constexpr (std::is_same_v<Kind, render::SelectActivity>) {
          if (Activity* activity = mutableActivity(kind.activity)) {
            selection_.add(activity);
          }
          return chart_update_menus;
        } else if constexpr (std::is_same_v<Kind, render::FocusActivity>) {
          selection_.setFocused(mutableActivity(kind.activity));
          return chart_update_menus;
        } else if constexpr (std::is_same_v<Kind, render::FocusColumn>) {
          selection_.setFocusedColumn(kind.column);
          return chart_update_menus;
        } else if constexpr (std::is_same_v<Kind, render::MouseCursor>) {
          setMouseCursor(kind);
          cursorSet = true;
          return 0;
        } else {
          return std::nullopt;
        }
      },
      action);
}

void LayoutViewWindow::finishFrameInput(std::uint64_t hotBefore, DeferredUIActions& batch) {
  render::RenderPack& pack = renderPack();
  const render::MouseState& mouse = pack.mouse;
  const render::ActiveButton pressed = pack.active.button;
  if ((pressed == render::ActiveButton::Left && !mouse.leftDown) ||
      (pressed == render::ActiveButton::Middle && !mouse.middleDown) ||
      (pressed == render::ActiveButton::Right && !mouse.rightDown)) {
    render::reset_released_press(pack);
    batch.refresh = true;
  }
  if (pack.hot != hotBefore) {
    batch.refresh = true;
  }
  if (pack.dropFinishedAnimations()) {
    batch.animate = true;
  }
}

std::int64_t LayoutViewWindow::blitFrame(wxDC& dc, double statsX, double statsY) {
  const auto blitStart = std::chrono::steady_clock::now();
  cairoPaint_.end();
  const std::int64_t blit =
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - blitStart).count();
  frameStatistics_.addSection("backbuffer blit", blit);
  if (view_ != nullptr && view_->frameStatisticsShown()) {
    if (!statisticsPack_.platform) {
      statisticsPack_.platform = ui::wx::create_platform_specifics();
    }
    ui::wx::DirectCairoPaint direct;
    if (cairo_t* overlayContext = direct.begin(dc)) {
      frameStatistics_.drawOverlay(overlayContext, statisticsPack_, statsX, statsY);
      direct.end();
    }
  }
  return blit;
}

Project* LayoutViewWindow::project() const { return view_ != nullptr ? view_->project() : nullptr; }

DateTime LayoutViewWindow::wantedTimescaleOrigin() const {
  const tvx::Layout* shown = layout();
  const Storepoint* storepoint = shown != nullptr ? shown->getStorepoint() : nullptr;
  if (storepoint == nullptr) {
    return DateTime();
  }
  return std::min(storepoint->projectStart(), storepoint->getStartDate()) - boost::gregorian::days(7);
}

void LayoutViewWindow::onIdleRefresh(wxIdleEvent& event) {
  event.Skip();
  if (refreshOnIdle) {
    refreshOnIdle = false;
    Refresh(false);
  }
}

std::optional<render::point_di> LayoutViewWindow::dragOverflow(std::string_view pane) const {
  const render::RenderPack& pack = renderPack_;
  const render::MouseState& mouse = pack.mouse;
  if (pack.active.id == 0 || !pack.active.pane || pack.active.pane->name != pane || !mouse.hasPosition) {
    return std::nullopt;
  }
  const render::rect_di& r = pack.active.pane->rect;
  const double x = mouse.position.x;
  const double y = mouse.position.y;
  const double dx = x < r.x ? x - r.x : (x > r.x + r.width ? x - (r.x + r.width) : 0.0);
  const double dy = y < r.y ? y - r.y : (y > r.y + r.height ? y - (r.y + r.height) : 0.0);
  return render::point_di{dx, dy};
}

void LayoutViewWindow::dragScroll(const render::point_di& outside, bool horizontal) {
  if (horizontal && outside.x != 0.0 && horizontalOffset_.isFinished()) {
    hScrollBar_->SetThumbPosition(
        std::max(0, hScrollBar_->GetThumbPosition() + static_cast<int>(std::ceil(outside.x / finalDayWidth()))));
    horizontalOffset_.animateTo(hScrollBar_->GetThumbPosition() * finalDayWidth(), 150 * chart_ns_per_ms,
                                EasingType::Linear);
  }
  if (outside.y != 0.0 && hasLines() && verticalOffset_.isFinished()) {
    vScrollBar_->SetThumbPosition(
        std::max(0, vScrollBar_->GetThumbPosition() + static_cast<int>(std::ceil(outside.y / 20.0))));
    verticalOffset_.animateTo(lineTop(static_cast<std::size_t>(vScrollBar_->GetThumbPosition())),
                              150 * chart_ns_per_ms, EasingType::Linear);
  }
}

} // namespace tvx::app
