/*
 * Draws one group row of the gantt columns and handles the mouse on its heading.
 * gantt_group_heading_row paints from back to front: nesting band, edges, bar, heading text,
 * summary cells and, under the pointer, the triangle. It returns true only for a shown heading
 * below the view, which ends the row loop in visit_rows. Rolling up, unrolling and the context
 * menu are only requested through grid.actions; the row itself stays unchanged.
 */
#include "tvx/render/gantt/gantt_grid.hpp"

#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/render/geometry/rect_operations.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/render/platform/text_metrics.hpp"
#include "tvx/render/text/fitted_text.hpp"

#include "tvx/core/column/column_reduction.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/values/color_models.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace tvx::render {

namespace {

// The expanded triangle spans 5 to 15 from the bar's left edge, so text starting at 20 stays clear
// of it.
constexpr double heading_text_indent = 20.0;
constexpr double triangle_center = 10.0;
constexpr double triangle_margin = 3.0;
const Color triangle_outline{0.5f, 0.5f, 0.5f, 1.0f};
const Color triangle_fill{0.3f, 0.3f, 0.3f, 1.0f};
const Color triangle_hot_fill{0.0f, 0.0f, 0.0f, 1.0f};

// Pointing right when rolled up, down when expanded; whole coordinates.
std::vector<point_di> triangle_points(double cx, double cy, bool rolledUp) {
  std::vector<point_di> points = rolledUp
                                     ? std::vector<point_di>{{cx - 3, cy - 5}, {cx - 3, cy + 5}, {cx + 3, cy}}
                                     : std::vector<point_di>{{cx - 5, cy - 3}, {cx + 5, cy - 3}, {cx, cy + 3}};
  // Halves round away from zero, which keeps the shape even: a rolled up triangle centred at (10,
  // 12.5) gets y values 8, 18 and 13.
  for (point_di& p : points) p = {std::round(p.x), std::round(p.y)};
  return points;
}

rect_di bounding_box(const std::vector<point_di>& points) {
  // Starts at the first point, as an empty rect at the origin would pull (0, 0) into the box. The
  // list must not be empty.
  rect_di box{points.front().x, points.front().y, 0.0, 0.0};
  for (const point_di& p : points) box = rect_union(box, rect_di{p.x, p.y, 0.0, 0.0});
  return box;
}

// Setting 0 shows the cells on expanded and rolled up headings, 1 on rolled up ones only, any
// other value on none.
bool summary_cells_shown(const GanttLayout& layout, const GanttGroupRow& row) {
  // The setting first: reading the cells computes them.
  return (layout.group_summary_cells == 0 || (layout.group_summary_cells == 1 && row.rolledUp)) &&
         !row.cellRows.empty();
}

// Where the heading's summary cells begin: the left edge of the first
// column that has a group summary; none when the row shows no summary.
std::optional<double> summary_left(const GanttGridContext& grid, const GanttGroupRow& row) {
  if (!summary_cells_shown(grid.layout, row)) return std::nullopt;
  double cx = grid.nestWidth;
  for (const Column& column : grid.columns.columns()) {
    // Adds up widths until a column has a reduction: with nestWidth 36 and widths 100 and 80, of
    // which only the second reduces, the result is 136.
    if (column_reduction(column.data)) return cx;
    cx += column.width;
  }
  return std::nullopt;
}

// The heading text ends where the summary cells begin, cut with an
// ellipsis: left to run on beneath them, it would show between the lines
// of several comparisons and print over their texts.
void heading_text(GanttGridContext& grid, const GanttGroupRow& row, const rect_di& bar, const GroupLevel& level,
                  const Color& color) {
  RenderPack& pack = grid.pack;
  rect_di box{bar.x + heading_text_indent, bar.y, bar.width - heading_text_indent, bar.height};
  if (const std::optional<double> summary = summary_left(grid, row)) {
    // Can turn negative when the first summary column starts left of the indented text; the check
    // below then drops the heading text.
    box.width = std::min(box.width, *summary - box.x);
  }
  if (box.width <= 0.0) return;
  const NativeFont font = native_font(level.font, pack);
  FittedText fitted = fit_text_to_width(row.headingText(), box.width, font, pack);
  if (text_view(fitted.text).empty()) return;
  pack.push(DrawTextBox{box, 1, 0, std::move(fitted.text), font, color, std::nullopt, true});
}

// Splits the heading height into one line per comparison, so a height of 40 with two comparisons
// gives lines of 20. Without comparisons the divisor is held at 1.
void summary_cells(GanttGridContext& grid, const GanttGroupRow& row, const Color& background, const Color& text,
                   double height) {
  const GanttLayout& layout = grid.layout;
  if (!summary_cells_shown(layout, row)) return;
  RenderPack& pack = grid.pack;
  const double lineHeight = height / static_cast<double>(std::max<std::size_t>(layout.comparisons().size(), 1));
  HsvColor hsv = rgb_to_hsv(background);
  // The clamp keeps dark backgrounds valid: a value of 0.1 would become -0.1 and ends at 0.
  hsv.value = std::clamp(hsv.value - 0.2f, 0.0f, 1.0f);
  const Pen outline{hsv_to_rgb(hsv), 1.0, 0, 0};
  const std::vector<Column>& columns = grid.columns.columns();
  for (std::size_t i = 0; i < row.cellRows.size(); ++i) {
    const GanttCellRow& cells = row.cellRows[i];
    const double y = row.top + static_cast<double>(i) * lineHeight;
    double cx = grid.nestWidth;
    for (std::size_t j = 0; j < columns.size(); ++j) {
      const double width = columns[j].width;
      const rect_di cell{cx, y, width, lineHeight};
      // Advanced before the skips below, so a column without a summary or out of view still takes
      // up its width.
      cx += width;
      if (!column_reduction(columns[j].data) || !intersects(cell, grid.visible)) continue;
      pack.push(DrawRectangle{{cell.x, y + 2, width, lineHeight - 4}, std::nullopt, SolidBrush{background}});
      // An empty cell row keeps the background patch but gets neither outline nor text.
      if (cells.empty()) continue;
      pack.push(DrawRectangle{cell, outline, std::nullopt});
      // A cell row may be shorter than the column list, so the bound is tested before cells[j] is
      // read.
      if (j >= cells.size() || cells[j].cellText.empty()) continue;
      push_cell_text(pack, cell, cells[j].cellText, cells[j].cellFlags, grid.rowFont, text);
    }
  }
}

} // namespace

bool gantt_group_heading_row(GanttGridContext& grid, const GanttGroupRow& row) {
  // Comes before the below-view test, so a row without a shown heading never ends the loop.
  if (!row.headingShown) return false;
  RenderPack& pack = grid.pack;
  const MouseState& mouse = pack.mouse;
  const rect_di& visible = grid.visible;
  if (row_below_view(grid, row.top)) return true;

  // A depth beyond the given levels falls back to the row's own level; if that is null too,
  // nothing is drawn.
  const GroupLevel* level = row.treeDepth < grid.levels.size() ? &grid.levels[row.treeDepth]
                                                                : row.groupLevel();
  if (level == nullptr) return false;
  const Color& background = level->color;
  // Headings without a group key are drawn fainter, their text colour blended towards the
  // background.
  const Color text = row.groupKey() ? level->font_color : lerp(level->font_color, background, 0.4);

  const double x = static_cast<double>(row.treeDepth) * grid.nestPadding;
  // The indent is taken off the width, so bars of different depths end at the same right edge:
  // depth 2 with padding 12 and a total of 400 gives x = 24 and width 376.
  const double width = grid.totalWidth - x;
  const double height = row.headingBottom - row.top;
  // Both counts are cast before subtracting, since the depth can exceed the level count and an
  // unsigned difference would wrap to a huge width.
  const double bandWidth = (static_cast<double>(grid.levels.size()) - static_cast<double>(row.treeDepth)) *
                           static_cast<double>(grid.columns.nest_padding);
  // Reaches down to row.bottom, not just headingBottom, so the band runs beside the group's
  // content and can be in view when the heading is not.
  const rect_di band{x, row.top, bandWidth, row.bottom - row.top};
  if (intersects(band, visible)) pack.push(DrawRectangle{band, std::nullopt, SolidBrush{background}});
  if (intersects(rect_di{x, row.top, width, row.bottom - row.top}, visible)) {
    const Pen edge{darken(background, 0.2f), 1.0, 0, 0};
    pack.push(DrawLine{{x, row.top}, {x, row.bottom}, edge});
    pack.push(DrawLine{{x, row.top}, {x + width, row.top}, edge});
  }
  const rect_di bar{x, row.top, width, height};
  if (intersects(bar, visible)) {
    pack.push(DrawRectangle{bar, std::nullopt, SolidBrush{background}});
    heading_text(grid, row, bar, *level, text);
  }
  // Needs no test against the view here, as summary_cells checks its cells one by one.
  summary_cells(grid, row, background, text, height);

  // From here on only real groups with a key react to the mouse; other headings are just drawn.
  if (!row.groupKey() || !row.isGroup) return false;
  const std::uint64_t headingId = row.headingId;
  if (hovered_in_grid(headingId, bar, grid.pane, pack)) {
    const std::uint64_t triangleId = gantt_heading_triangle_id(headingId);
    const std::vector<point_di> points =
        triangle_points(x + triangle_center, row.top + height / 2.0, row.rolledUp);
    // Tested after the heading so that the triangle's id replaces the heading's in pack.hot. The
    // margin makes the target larger than the drawn shape.
    const bool triangleHot =
        hovered_in_grid(triangleId, inflated(bounding_box(points), triangle_margin, triangle_margin), grid.pane, pack);
    if (triangleHot && pack.active.id == 0 && mouse.leftDown) {
      pack.active = new_press(triangleId, ActiveButton::Left, {}, pack);
      pack.active.hasPressPosition = false;
    }
    if (!mouse.leftDown && pack.active.id == triangleId) {
      // Cleared along with the request, so one release sends a single action.
      pack.active = Active{};
      if (row.rolledUp) {
        grid.actions.emplace_back(UnrollGroup{row.groupPath});
      } else {
        grid.actions.emplace_back(RollupGroup{row.groupPath});
      }
    }
    std::optional<Pen> outline;
    // On dark backgrounds the dark grey fill would hardly show, so a lighter outline is added.
    if (rgb_to_hsl(background).lightness < 0.3f) outline = Pen{triangle_outline, 1.0, 0, 0};
    pack.push(DrawPolygon{points, outline, SolidBrush{triangleHot ? triangle_hot_fill : triangle_fill}});
  }
  // rightClickedRect is given window coordinates, unlike hovered_in_grid: x = 24 with the pane at
  // 200 and a scroll of 50 becomes 174.
  const rect_di windowBar{x + grid.pane.rect.x - grid.pane.scroll.x, row.top + grid.pane.rect.y - grid.pane.scroll.y,
                          width, height};
  if (rightClickedRect(headingId, windowBar, grid.pane, pack)) {
    grid.actions.emplace_back(ContextMenu{GanttGroupHeadingSubject{row.groupPath, row.headingText()}});
  }
  return false;
}

} // namespace tvx::render
