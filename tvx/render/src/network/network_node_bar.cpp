/*
 * Draws an activity's bar in the network view and lets the user drag it, along with the selected
 * ones, to another line. draw_network_bar computes the laid-out position, passes it through
 * network_bar_handle and draws the bar at the vertical span that comes back, if one does. The bars
 * share one drag record in pack.active: a press creates it, each moving bar adds itself to it, and
 * the pressed bar's handle ends it on release. Selection and line changes are not made here but
 * queued in actions.
 */
#include "tvx/render/network/network_node_bar.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/render/diagram/bar_coloring.hpp"
#include "tvx/render/diagram/diagram_bar.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/render/interaction/interaction.hpp"

#include <algorithm>
#include <cmath>
#include <variant>

namespace tvx::render {
namespace {

constexpr std::int64_t line_animation_ns = 300'000'000;
constexpr EasingType line_animation_easing = EasingType::CubicOut; // curve 8
constexpr MouseCursor north_south_cursor = MouseCursor::SizeNS;

// Used both as the hot id and as the active id, so it must not change between press and release,
// or the release would go unnoticed.
std::uint64_t bar_handle_id(const Activity& activity, const Bar& bar) {
  return make_id(diagram_activity_id(activity.getUuid(), bar.name), "bar_handle");
}

// The whole bar, or the square of its height around its only end, on the
// line's centre.
rect_di handle_rect(const NetworkBarHandleContext& context) {
  const double height = context.bar.height;
  const double centre = (context.lineTop + context.lineBottom) * 0.5;
  if (context.startX && context.finishX) {
    return {*context.startX, centre - height * 0.5, *context.finishX - *context.startX, height};
  }
  // At least one end must be set; network_bar_handle checks that first. With only x = 50, height
  // 10 and a line from 100 to 140, the centre is 120 and the square is {45, 115, 10, 10}.
  const double x = context.startX ? *context.startX : *context.finishX;
  return {x - height * 0.5, centre - height * 0.5, height, height};
}

// The pointer leads into pack.active, so it is valid only until pack.active is assigned again.
// Null when nothing is active or the payload is of another kind.
NetworkLineDrag* line_drag(RenderPack& pack) {
  return pack.active.payload ? std::get_if<NetworkLineDrag>(&*pack.active.payload) : nullptr;
}

void select_and_focus(const Activity& activity, UIActions& actions) {
  actions.emplace_back(SelectActivity{ActivityRef::of(&activity)});
  actions.emplace_back(FocusActivity{ActivityRef::of(&activity)});
}

// A left press on the bar: the line drag starts with this activity, and the
// selection changes as a click on it would (first modifier toggles, second
// extends). True when the press selected the activity.
bool press_bar(const NetworkBarHandleContext& context, std::uint64_t id, std::int32_t mouseLine) {
  RenderPack& pack = context.pack;
  Active record = new_press(id, ActiveButton::Left, {}, pack);
  record.capture = context.pane.name;
  NetworkLineDrag drag;
  drag.activities.insert(context.activity.getUuid());
  drag.pressLine = mouseLine;

  const bool selected = context.selected;
  bool selecting = false;
  // Shift on an unselected bar adds it and leaves the rest selected, whether or not control is
  // down. On a selected bar shift has no effect, so control still deselects it.
  if (!pack.mouse.shiftDown || selected) {
    if (pack.mouse.controlDown) {
      if (selected) {
        context.actions.emplace_back(DeselectActivity{ActivityRef::of(&context.activity)});
      } else {
        selecting = true;
      }
    } else if (!selected) {
      context.actions.emplace_back(ClearSelection{});
      // ClearSelection is only queued here, so other bars can still be passed in as selected. This
      // flag keeps them out of the drag.
      drag.replacing = true;
      selecting = true;
    }
  } else {
    selecting = true;
  }
  if (selecting) select_and_focus(context.activity, context.actions);
  record.payload = std::move(drag);
  pack.active = std::move(record);
  return selecting;
}

void animate_to(Animated<double>& value, double target) {
  // Compares with the animation's end, not its current value; otherwise each frame would restart a
  // movement that is already under way.
  if (std::abs(value.finalValue() - target) > 0.01) value.animateTo(target, line_animation_ns, line_animation_easing);
}

} // namespace

NetworkBarDrawnSpan network_bar_handle(const NetworkBarHandleContext& context) {
  if (!context.ofLayoutStorepoint || (!context.startX && !context.finishX)) return {};
  RenderPack& pack = context.pack;
  const MouseState& mouse = pack.mouse;
  const Pane& pane = context.pane;
  const std::uint64_t id = bar_handle_id(context.activity, context.bar);
  const NetworkModel& model = context.model;

  std::optional<std::int32_t> mouseLine;
  if (mouse.hasPosition) mouseLine = model.lineAt(mouse.position.y - pane.rect.y + pane.scroll.y);

  bool justPressed = false;
  // The first bar to claim pack.hot wins where bars overlap. The handle is tested in content
  // coordinates and the pane in mouse coordinates, so a bar scrolled out of view cannot be
  // grabbed.
  if (mouse.hasPosition && pack.hot == 0 && contains(pane.toContent(mouse.position), handle_rect(context)) &&
      contains(mouse.position, pane.rect)) {
    pack.hot = id;
    if (pack.active.id == 0 && mouse.leftDown) justPressed = press_bar(context, id, *mouseLine);
    if (pack.active.id == 0) context.actions.emplace_back(north_south_cursor);
  }

  NetworkBarDrawnSpan drawn;
  // Read after press_bar, which replaces pack.active, so that a drag begun in this call is found
  // at once.
  NetworkLineDrag* drag = line_drag(pack);
  if (drag != nullptr && (context.selected || justPressed)) {
    const bool active = pack.active.id == id;
    if (drag->replacing ? active : context.selected) {
      const std::int32_t row = context.bar.row;
      const double height = context.bar.height;
      const std::int32_t line = context.line;
      // Bars with the same line, row and height share one entry and so move as one. A new entry
      // starts at the laid-out position, which makes the bar glide from where it stood.
      auto [entry, created] = drag->positions.try_emplace(NetworkLineDrag::Key{line, row, height});
      if (created) {
        const double top = model.barTop(row, height, line);
        entry->second = {Animated<double>(top), Animated<double>(top + height)};
      }
      drag->activities.insert(context.activity.getUuid());
      NetworkLineDrag::Position& position = entry->second;
      if (mouseLine) {
        // No line above the first: the release clamps there as well.
        const std::int32_t target = std::max(0, line + (*mouseLine - drag->pressLine));
        const double targetTop = model.barTop(row, height, target);
        animate_to(position.top, targetTop);
        animate_to(position.bottom, targetTop + height);
      }
      drawn = {position.top.value(), position.bottom.value()};
      if (active) {
        context.actions.emplace_back(north_south_cursor);
        if (!position.top.isFinished() || !position.bottom.isFinished()) {
          context.actions.emplace_back(RefreshForAnimation{});
        }
      }
    }
  }

  // Only the pressed bar ends the drag. Released on the starting line or without a mouse position,
  // it queues no edit, but the active state is still cleared.
  if (!mouse.leftDown && pack.active.id == id) {
    if (drag != nullptr && mouseLine && *mouseLine != drag->pressLine) {
      EditActivityNetworkLines edit;
      const NetworkLayout::LineMap& lines = context.layout.activityLines();
      for (const boost::uuids::uuid& uuid : drag->activities) {
        // Every drawn activity has a line: the model build numbers them.
        const auto found = lines.find(uuid);
        if (found == lines.end()) continue;
        edit.entries.emplace_back(std::max(1, *mouseLine + found->second - drag->pressLine), uuid);
      }
      context.actions.emplace_back(std::move(edit));
    }
    pack.active = Active{};
  }
  return drawn;
}

std::optional<rect_di> draw_network_bar(const NetworkBarContext& context) {
  const NetworkLayout& layout = context.layout;
  const Bar* bar = find_layout_bar(layout.timescaling(), context.nodeBar.name);
  if (bar == nullptr || bar_storepoint(*bar, context.project, layout) != &context.storepoint) return std::nullopt;
  const bool ofLayoutStorepoint = &context.storepoint == layout.getStorepoint();
  const NetworkModel& model = context.model;
  const std::int32_t line = context.line;
  const double top = model.barTop(bar->row, bar->height, line);

  DiagramBar diagramBar{*bar,
                        context.activity,
                        context.storepoint,
                        context.project,
                        layout,
                        context.nodeBar.start,
                        context.nodeBar.finish,
                        top,
                        top + bar->height,
                        model.lineTop(line),
                        model.lineBottom(line),
                        ofLayoutStorepoint,
                        context.scale,
                        context.pane,
                        context.actions,
                        context.pack};
  const DiagramBarEnds ends = diagram_bar_ends(diagramBar);
  const DiagramBarLook look{bar_override_colors(*bar, context.activity, layout, layout.timescaling(), ofLayoutStorepoint),
                            false, context.selected, context.labelRoom};

  // Runs before drawing, so a press or drag moves the bar in the same frame. Only top and bottom
  // can change; the ends stay as computed above.
  const NetworkBarDrawnSpan drawn = network_bar_handle(
      {ends.startX, ends.finishX, diagramBar.rowTop, diagramBar.rowBottom, line, context.activity, *bar,
       ofLayoutStorepoint, context.selected, context.pane, context.actions, context.pack, layout, model});
  if (drawn.top) diagramBar.top = *drawn.top;
  if (drawn.bottom) diagramBar.bottom = *drawn.bottom;
  return draw_diagram_bar(diagramBar, ends, look, context.box, context.drawnLabels);
}

} // namespace tvx::render
