#pragma once

// One bar of a network node: drawn like a Gantt bar (colours, end drags,
// box selection) at its place on the node's network line, and grabbed as a
// whole to move the node, with the other selected nodes, to other lines.

#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/diagram/bar_drawing.hpp"
#include "tvx/render/diagram/box_selection.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/network/network_model.hpp"
#include "tvx/render/time/time_scale.hpp"

#include <cstdint>
#include <optional>

namespace tvx {
class Activity;
class NetworkLayout;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::render {

// One node bar of one frame. The drawn-label list is the node's, shared by
// its bars only.
struct NetworkBarContext {
  const NetworkNodeBar& nodeBar;
  const Activity& activity;
  // The activity's own storepoint.
  const Storepoint& storepoint;
  const Project& project;
  const NetworkLayout& layout;
  std::int32_t line = 0; // 0-based
  const TimeScale& scale;
  const Pane& pane;
  const std::optional<BoxSelection>& box;
  bool selected = false;
  DrawnLabelList& drawnLabels;
  UIActions& actions;
  RenderPack& pack;
  const NetworkModel& model;
  // Where the node's labels stay clear of the nodes beside it.
  LabelRoom labelRoom;
};

// Draws the bar; the extent draw_bar reports, or nothing when the bar is
// not one of the layout's or not of the activity's storepoint.
std::optional<rect_di> draw_network_bar(const NetworkBarContext& context);

// What the line drag of one bar needs.
struct NetworkBarHandleContext {
  std::optional<double> startX;
  std::optional<double> finishX;
  double lineTop = 0.0;
  double lineBottom = 0.0;
  std::int32_t line = 0;
  const Activity& activity;
  const Bar& bar;
  // The bar shows the layout's storepoint (only those bars can be moved).
  bool ofLayoutStorepoint = false;
  bool selected = false;
  const Pane& pane;
  UIActions& actions;
  RenderPack& pack;
  const NetworkLayout& layout;
  const NetworkModel& model;
};

// While a line drag moves this bar: its drawn top and bottom.
struct NetworkBarDrawnSpan {
  std::optional<double> top;
  std::optional<double> bottom;
};

// The bar as a handle: hover cursor, the press that selects and starts a
// line drag, the animated following of the mouse's line by every bar that
// takes part, and on release the move of the dragged activities.
NetworkBarDrawnSpan network_bar_handle(const NetworkBarHandleContext& context);

} // namespace tvx::render
