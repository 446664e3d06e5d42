#include "tvx/render/network/network_diagram.hpp"

#include "tvx/render/diagram/bar_drawing.hpp"
#include "tvx/render/diagram/bar_label_box.hpp"
#include "tvx/render/diagram/box_selection.hpp"
#include "tvx/render/diagram/box_selection_drag.hpp"
#include "tvx/render/diagram/empty_diagram_area.hpp"
#include "tvx/render/diagram/highlight_placeholder.hpp"
#include "tvx/render/diagram/nonworking_shading.hpp"
#include "tvx/render/diagram/selection_highlight.hpp"
#include "tvx/render/display_list/pane_scope.hpp"
#include "tvx/render/gantt/gantt_sightlines.hpp"
#include "tvx/render/geometry/rect_operations.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/render/network/network_model.hpp"
#include "tvx/render/network/network_node_bar.hpp"
#include "tvx/render/platform/text_metrics.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/values/color_models.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <variant>
#include <vector>

namespace tvx::render {

namespace {

constexpr std::string_view network_diagram_section = "network diagram";
constexpr std::string_view network_nonworking_section = "nonworking days";
constexpr std::string_view network_translated_group = "translated network diagram";
constexpr ScopeNames network_diagram_scope{"network_diagram_clipping", "network_diagram_translation"};
constexpr float highlight_alpha = 0.2f;

// What the groups of one frame share.
struct NetworkFrame {
  const NetworkModel& model;
  std::span<const GroupLevel> levels;
  const Project& project;
  const NetworkLayout& layout;
  const std::function<bool(const Activity&)>& isSelected;
  const TimeScale& scale;
  const Pane& pane;
  RenderPack& pack;
  UIActions& actions;
  std::optional<BoxSelection> box;
  std::size_t highlightIndex = 0;
  rect_di visible;
  // Nodes on these lines (both included) are drawn.
  std::int32_t firstLine = 0;
  std::int32_t lastLine = -1;
  // Selected nodes are drawn wherever they are (a line drag moves them, or
  // a box released with a modifier keeps them selected).
  bool everySelected = false;
  // Whether nodes wholly left or right of the view may be passed over: not
  // while a press, a box or a glide can reach nodes out of view.
  bool skipOutOfView = false;
  // How far beyond its dates and label room anything of a node is drawn:
  // end symbols, label offsets, text halos and overhangs.
  double nodeSlack = 0.0;
  // Merges the selected nodes' rectangles into the highlight shape.
  HighlightMerger highlightMerger{};
  // Scratch room: a group's nodes on the lines in view.
  std::vector<const NetworkNode*> nodesInView{};
};

// The lines in view: from the line above the first top in view to the line
// of the first top below it.
std::pair<std::int32_t, std::int32_t> visible_lines(const NetworkModel& model, const Pane& pane) {
  const std::vector<double>& tops = model.lineTops;
  const auto below = std::lower_bound(tops.begin(), tops.end(), pane.scroll.y) - tops.begin();
  const auto beyond = std::upper_bound(tops.begin(), tops.end(), pane.scroll.y + pane.rect.height) - tops.begin();
  const auto first = std::max<std::ptrdiff_t>(below - 1, 0);
  const auto last = std::min<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(tops.size()) - 2, beyond);
  return {static_cast<std::int32_t>(first), static_cast<std::int32_t>(last)};
}

// The level record of a depth: the frame's levels, else the group's own.
const GroupLevel* level_of(const NetworkFrame& frame, const NetworkGroup& group) {
  const auto depth = static_cast<std::size_t>(group.depth);
  if (depth < frame.levels.size()) return &frame.levels[depth];
  return group.level ? &*group.level : nullptr;
}

rect_di group_extent(const NetworkFrame& frame, const NetworkGroup& group) {
  const double left = frame.scale.toX(group.earliest) - 4.0;
  const double right = frame.scale.toX(group.latest) + 4.0;
  const double bottom = frame.model.lineTop(group.lastLine + 1);
  const double top = frame.model.lineTop(group.firstLine) - group.labelHeight - group.nestedHeadingHeight;
  return rect_union(rect_di{left, top, 0.0, 0.0}, rect_di{right, bottom, 0.0, 0.0});
}

// The band's fill: the level colour lightened into [0.90, 0.95].
Color band_fill(const Color& color) {
  HslColor hsl = rgb_to_hsl(color);
  hsl.lightness = std::clamp(hsl.lightness, 0.90f, 0.95f);
  Color fill = hsl_to_rgb(hsl);
  fill.alpha = color.alpha;
  return fill;
}

void draw_band(const NetworkFrame& frame, const Color& color, const rect_di& extent) {
  const NetworkLayout& layout = frame.layout;
  if (!layout.network_outlines_visible && !layout.network_backgrounds_visible) return;
  std::optional<Pen> outline;
  if (layout.network_outlines_visible) outline = Pen{color, 1.0, 0, 0};
  std::optional<Brush> fill;
  if (layout.network_backgrounds_visible) fill = SolidBrush{band_fill(color)};
  frame.pack.push(DrawRectangle{extent, outline, fill});
}

void select_group_activities(const NetworkGroup& group, NetworkLineDrag& drag, UIActions& actions) {
  for (const NetworkNode& node : group.nodes) {
    if (node.activity == nullptr) continue;
    drag.activities.insert(node.activity->getUuid());
    actions.emplace_back(SelectActivity{ActivityRef::of(node.activity)});
  }
  for (const NetworkGroup& child : group.children) select_group_activities(child, drag, actions);
}

std::uint64_t label_id(const NetworkGroup& group) {
  std::uint64_t id = hash_combine(fnv1a_text(group.label), fnv1a_i32(group.depth));
  const std::int64_t ticks =
      group.earliest.is_special() ? 0 : (group.earliest - DateTime(boost::gregorian::date(1970, 1, 1))).ticks();
  return hash_combine(id, fnv1a_u64(static_cast<std::uint64_t>(ticks)));
}

// The label strip over the band: the group's name, and a press on it
// selects the group's activities and drags them to other lines.
void draw_label(NetworkFrame& frame, const NetworkGroup& group, const GroupLevel& level, const rect_di& extent) {
  const rect_di strip{extent.x, extent.y, extent.width, group.labelHeight};
  if (!intersects(strip, frame.visible)) return;
  const double left = std::max(strip.x, frame.visible.x);
  const double top = std::max(strip.y, frame.visible.y);
  const double right = std::min(strip.x + strip.width, frame.visible.x + frame.visible.width);
  const double bottom = std::min(strip.y + strip.height, frame.visible.y + frame.visible.height);
  const rect_di shown{left, top, right - left, bottom - top};
  RenderPack& pack = frame.pack;
  pack.push(DrawTextBox{{shown.x + 2.0, shown.y, shown.width - 4.0, shown.height}, 1, 0, std::string_view(group.label),
                        native_font(level.font, pack), level.color, std::nullopt, true});
  const std::uint64_t id = label_id(group);
  if (!hoveredInPane(id, shown, frame.pane, pack) || !press(id, pack)) return;
  NetworkLineDrag drag;
  const MouseState& mouse = pack.mouse;
  if (mouse.hasPosition) drag.pressLine = frame.model.lineAt(mouse.position.y - frame.pane.rect.y + frame.pane.scroll.y);
  if (!mouse.controlDown && !mouse.shiftDown) {
    frame.actions.emplace_back(ClearSelection{});
    drag.replacing = true;
  }
  select_group_activities(group, drag, frame.actions);
  pack.active.payload = std::move(drag);
  pack.active.pane = frame.pane;
  pack.active.capture = frame.pane.name;
}

// The node's stretch of its line, for its labels, in content x.
LabelRoom label_room(const NetworkNode& node, const TimeScale& scale) {
  LabelRoom room;
  if (node.labelsFrom) room.left = scale.toX(*node.labelsFrom);
  if (node.labelsTo) room.right = scale.toX(*node.labelsTo);
  return room;
}

// Whether nothing of the node can show in the view's columns: its bars lie
// between its dates, and its labels within its label room, or as far as
// their text on a side open to them; a label is drawn only when its box,
// which reaches no further than bar_label_box_reach from the bar, meets the
// view. A selected node is never out of view: its highlight leaves a
// sliver at the view's edge.
bool node_out_of_view(const NetworkFrame& frame, const NetworkNode& node) {
  if (node.earliest.is_special() || node.latest.is_special()) return false;
  const TimeScale& scale = frame.scale;
  const double viewLeft = frame.visible.x - frame.nodeSlack;
  const double viewRight = frame.visible.x + frame.visible.width + frame.nodeSlack;
  if (const double left = scale.toX(node.earliest); left > viewRight) {
    if (!node.labelsReachBefore || left > viewRight + bar_label_box_reach) return true;
    return node.labelsFrom && scale.toX(*node.labelsFrom) > viewRight;
  }
  if (const double right = scale.toX(node.latest); right < viewLeft) {
    if (!node.labelsReachAfter || right < viewLeft - bar_label_box_reach) return true;
    return node.labelsTo && scale.toX(*node.labelsTo) < viewLeft;
  }
  return false;
}

// The slack of node_out_of_view for the layout's bars.
double node_slack(const NetworkLayout& layout) {
  double tallest = 0.0;
  for (const Bar& bar : layout.timescaling().bars()) {
    tallest = std::max(tallest, std::abs(static_cast<double>(bar.height)));
  }
  return tallest + 32.0;
}

void draw_node(NetworkFrame& frame, const NetworkNode& node) {
  if (node.activity == nullptr || node.activity->getStorepoint() == nullptr) return;
  const bool inLines = node.line >= frame.firstLine && node.line <= frame.lastLine;
  if (!inLines && !frame.everySelected) return;
  const bool selected = frame.isSelected(*node.activity);
  if (!inLines && !selected) return;
  if (frame.skipOutOfView && !selected && node_out_of_view(frame, node)) return;
  DrawnLabelList drawnLabels;
  const LabelRoom room = label_room(node, frame.scale);
  for (const NetworkNodeBar& bar : node.bars) {
    const std::optional<rect_di> drawn =
        draw_network_bar(NetworkBarContext{bar, *node.activity, *node.activity->getStorepoint(), frame.project,
                                           frame.layout, node.line, frame.scale, frame.pane, frame.box, selected,
                                           drawnLabels, frame.actions, frame.pack, frame.model, room});
    if (drawn && selected) {
      // Highlights of nodes on one line merge across gaps of 5 pixels.
      add_selection_highlight(frame.pack, frame.highlightIndex, frame.highlightMerger,
                              {drawn->x - 1.0, drawn->y - 8.0, drawn->width + 2.0, drawn->height + 16.0}, 5.0);
    }
  }
}

// The group's own nodes, in its order. Unless nodes off the lines in view
// are drawn too, those on the lines in view are found through the model's
// nodes by line when that reads fewer nodes than the group holds: a frame
// then reads no node, nor its activity, far off the view.
void draw_nodes(NetworkFrame& frame, const NetworkGroup& group) {
  const bool byLine = !frame.model.nodesOnLines(0, std::numeric_limits<std::int32_t>::max()).empty();
  if (!frame.everySelected && byLine) {
    const std::span<NetworkNode* const> onLines =
        frame.model.nodesOnLines(std::max(frame.firstLine, group.firstLine), std::min(frame.lastLine, group.lastLine));
    if (onLines.size() < group.nodes.size()) {
      const NetworkNode* first = group.nodes.data();
      const NetworkNode* last = first + group.nodes.size();
      const std::less<const NetworkNode*> before;
      std::vector<const NetworkNode*>& own = frame.nodesInView;
      own.clear();
      for (const NetworkNode* node : onLines) {
        if (!before(node, first) && before(node, last)) own.push_back(node);
      }
      std::sort(own.begin(), own.end(), before);
      for (const NetworkNode* node : own) draw_node(frame, *node);
      return;
    }
  }
  for (const NetworkNode& node : group.nodes) draw_node(frame, node);
}

void draw_group(NetworkFrame& frame, const NetworkGroup& group) {
  if (group.nodes.empty() && group.children.empty()) return;
  const rect_di extent = group_extent(frame, group);
  if (!intersects(extent, frame.visible) && (!frame.box || !intersects(extent, frame.box->box))) return;
  const GroupLevel* level = group.depth >= 0 && group.band ? level_of(frame, group) : nullptr;
  if (level != nullptr) draw_band(frame, level->color, extent);
  for (const NetworkGroup& child : group.children) draw_group(frame, child);
  if (level != nullptr && frame.layout.network_labels_visible) draw_label(frame, group, *level, extent);
  draw_nodes(frame, group);
}

bool line_drag_active(const RenderPack& pack) {
  return pack.active.id != 0 && pack.active.payload && std::holds_alternative<NetworkLineDrag>(*pack.active.payload);
}

} // namespace

UIActions& network_diagram(UIActions& actions, const NetworkModel& model, std::span<const GroupLevel> levels,
                           const Project& project, const NetworkLayout& layout,
                           const std::function<bool(const Activity&)>& isSelected, const TimeScale& scale,
                           const Pane& pane, RenderPack& pack) {
  actions.clear();
  pack.push(BeginSection{network_diagram_section});
  pack.push(BeginSection{network_nonworking_section});
  common_nonworking_days(model.calendars, project, layout.timescaling(), scale, pane, pack);
  pack.push(EndSection{network_nonworking_section});

  NativeFont labelFont{};
  resolve_default_font(labelFont, pack);
  SightlineContext sightlines{layout, scale, pane, pack, font_extents(labelFont, pack).height, {}};
  for (const Sightline& sightline : layout.timescaling().sightlines()) {
    gantt_diagram_sightline(sightlines, sightline);
  }

  begin_pane(pack, pane, network_diagram_scope);
  pack.beginGroup(network_translated_group);

  const BoxDrag box = box_selection_drag(pane, pack, actions, highlight_alpha);
  const std::size_t highlightIndex = push_highlight_placeholder(pack, highlight_alpha);
  const auto [firstLine, lastLine] = visible_lines(model, pane);
  NetworkFrame frame{model,
                     levels,
                     project,
                     layout,
                     isSelected,
                     scale,
                     pane,
                     pack,
                     actions,
                     std::nullopt,
                     highlightIndex,
                     rect_di{pane.scroll.x, pane.scroll.y, pane.rect.width, pane.rect.height},
                     firstLine,
                     lastLine,
                     false};
  if (box.rect) {
    frame.box = BoxSelection{*box.rect, box.released};
    frame.firstLine = std::min(frame.firstLine, model.lineAt(box.rect->y));
    frame.lastLine = std::max(frame.lastLine, model.lineAt(box.rect->y + box.rect->height));
  }
  frame.everySelected =
      line_drag_active(pack) || (box.released && box.rect && (pack.mouse.controlDown || pack.mouse.shiftDown));
  frame.skipOutOfView = !box.rect && pack.active.id == 0 && pack.animations.empty();
  frame.nodeSlack = node_slack(layout);
  draw_group(frame, model.root);

  fix_up_highlight(pack, frame.highlightIndex, box.rect.has_value(), pane);
  empty_diagram_area(pane, EmptyNetworkDiagramSubject{}, pack, actions);

  pack.endGroup(network_translated_group);
  end_scope(pack, network_diagram_scope);
  pack.push(EndSection{network_diagram_section});
  return actions;
}

} // namespace tvx::render
