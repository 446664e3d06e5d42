#pragma once

// What a chart window's paint found the user doing, handed to a call made
// after the paint: the scene's actions in report order and what applying
// them asks of the window.

#include "tvx/render/actions/ui_action.hpp"

#include <cstdint>

namespace tvx::app {

// Bits of DeferredUIActions::flags.
inline constexpr std::int32_t chart_rebuild_grouping = 0x04;
inline constexpr std::int32_t chart_update_menus = 0x10;

struct DeferredUIActions {
  render::UIActions actions;
  std::int32_t flags = 0;
  bool refresh = false;
  // Another frame is needed: refresh once at the next idle event.
  bool animate = false;
  bool scrollBars = false;
  // Re-place the child panels that follow the panes.
  bool relayout = false;
};

} // namespace tvx::app
