// The share of a frame that both chart windows take alike: the paint's
// guard, the mouse feed, the selection actions and the end of the input.

#include "tvx/app/chart/layout_view_window.hpp"

#include "tvx/app/project_document.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/ui/wx/image_decoding.hpp"
#include "tvx/ui/wx/mouse_state_update.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>

#include <algorithm>
#include <chrono>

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

} // namespace tvx::app
