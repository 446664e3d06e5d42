/*
 * Holds the comparison and the geometry behind bar previews. The size function tells the control
 * how much room a cell wants, and the build function turns the cell it gets into drawing commands,
 * placing the bar's ends with the help of bar_preview_ends.
 */
#include "tvx/ui/wx/dataview/bar_style_rules.hpp"

#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/diagram/bar_drawing.hpp"
#include "tvx/render/display_list/draw_command.hpp"
#include "tvx/render/display_list/render_pack.hpp"

#include <algorithm>
#include <cmath>

namespace tvx::ui::wx {

namespace {

bool bar_targets_equal(const std::vector<BarTarget>& a, const std::vector<BarTarget>& b) {
  return a == b;
}

bool bar_points_equal(const std::optional<BarPoint>& a, const std::optional<BarPoint>& b) {
  // Two missing points are equal, and a missing one never equals a present one. The check also
  // guards the dereferences below.
  if (!a || !b) {
    return !a && !b;
  }
  return a->expression == b->expression && bar_targets_equal(a->targets, b->targets) &&
         a->relatable == b->relatable && a->endpoint_style == b->endpoint_style && a->brush == b->brush;
}

} // namespace

bool bar_styles_equal(const Bar& a, const Bar& b) {
  return a.visible == b.visible && a.name == b.name && a.filter == b.filter &&
         a.storepoint_filter == b.storepoint_filter && a.row == b.row && a.height == b.height &&
         a.style == b.style && a.brush == b.brush && a.color_overrides == b.color_overrides &&
         a.labels == b.labels && bar_points_equal(a.start, b.start) && bar_points_equal(a.finish, b.finish);
}

BarPreviewSize bar_preview_size(std::optional<std::int32_t> barHeight, double s, int columnWidth) {
  // A bar of height 30 asks for 38 by 113 before scaling, and one of height 10 for 20 by 93. The
  // column width is compared after scaling, so it must already be in device pixels.
  const double high = barHeight ? std::max(20.0, *barHeight + 8.0) : 20.0;
  const double wide = barHeight ? std::max(75.0, *barHeight + 83.0) : 75.0;
  return {std::max(static_cast<int>(std::lround(wide * s)), columnWidth), static_cast<int>(std::lround(high * s))};
}

BarPreviewEnds bar_preview_ends(const Bar& bar, double left, double width) {
  const double h = bar.height;
  BarPreviewEnds ends;
  if (bar.start) {
    // With h = 20 and width = 100 the ends fall at 20 and 80 from the left. At width 30 both fall
    // at 10, and at width 10 both at 0, so the start never passes the finish.
    ends.startX = left + std::round(std::max(std::min(h, width - h), 0.0));
  }
  if (bar.finish) {
    ends.finishX = left + std::round(std::max(width - h, 0.0));
  }
  return ends;
}

void build_bar_preview(render::RenderPack& pack, const Bar& bar, const render::rect_di& cell, double s,
                       render::point_di deviceOrigin) {
  pack.clear();
  // At s = 1 a cell at x = 10 with width 100 gives left 14 and width 92, an inset of 4 on each
  // side.
  const double left = cell.x / s + 4 * s;
  const double top = cell.y / s + 4 * s;
  const double width = cell.width / s - 8 * s;
  const double bottom = (cell.y + cell.height) / s - 4 * s;
  // Has to be paired with the EndTranslate of the same name pushed after the bar.
  pack.push(render::BeginTranslate{deviceOrigin.x / s, deviceOrigin.y / s, "bar_cell"});
  const BarPreviewEnds ends = bar_preview_ends(bar, left, width);
  // Content and window coordinates coincide; the pane covers the cell.
  const render::Pane pane{"bar_dataview_column_renderer",
                          {0.0, 0.0, (cell.x + cell.width) / s, (cell.y + cell.height) / s},
                          {0.0, 0.0}};
  render::UIActions actions;
  render::BarState state;
  state.suppressLabels = true;
  draw_bar(bar, render::BarPlacement{ends.startX, ends.finishX, top, bottom}, state, {}, {},
           render::DrawnLabelList::shared_empty(), pane, actions, pack);
  pack.push(render::EndTranslate{"bar_cell"});
  pack.endRoot();
}

} // namespace tvx::ui::wx
