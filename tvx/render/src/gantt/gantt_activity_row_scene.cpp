/*
 * Draws one activity's row of the grid, one line per comparison and one cell per column, and turns
 * mouse input over the cells into selection, focus, editor and context menu actions. Line colours
 * are settled first; cell highlights, change marking and italic fading then adjust them cell by
 * cell. A left press stores a GanttCellDrag in pack.active, later frames read it back to preview
 * the selection, and the frame that finds the button up emits the actions. These are only queued
 * in grid.actions, so the selection stays as it was while the row is drawn.
 */
#include "tvx/render/gantt/gantt_grid.hpp"

#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/render/geometry/rect_operations.hpp"
#include "tvx/render/interaction/interaction.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/values/color_models.hpp"

#include <algorithm>

namespace tvx::render {

namespace {

constexpr std::int32_t formatting_tab = 1;
constexpr std::int32_t formatting_foreground = 2;
const Color changed_background{0.8f, 1.0f, 0.8f, 1.0f};
using colors::black;

struct Colors {
  Color text;
  Color background;
};

const GanttCellDrag* cell_drag_of(const RenderPack& pack) {
  // Points into the payload itself, so a write to the payload's drag shows through this pointer.
  return pack.active.payload ? std::get_if<GanttCellDrag>(&*pack.active.payload) : nullptr;
}

// The colours of one line before the cells: the comparison's colouring on
// compared lines; the highlights and the selection on the main line.
Colors line_colors(const GanttGridContext& grid, const Activity& activity, const Comparison& comparison, bool main,
                   bool looksSelected) {
  const GanttLayout& layout = grid.layout;
  Colors colors{layout.row_foreground, layout.row_background};
  if (!main) {
    if (const auto* background = std::get_if<ComparisonBackground>(&layout.row_formatting)) {
      HslColor hsl = rgb_to_hsl(comparison.color);
      // Only raises the lightness: with a minimum of 0.8, 0.3 becomes 0.8 while 0.9 stays.
      hsl.lightness = std::max(hsl.lightness, background->minimum_lightness);
      colors.background = hsl_to_rgb(hsl);
    } else if (std::get<std::int32_t>(layout.row_formatting) == formatting_foreground) {
      colors.text = comparison.color;
    }
    return colors;
  }
  for (const GanttRowHighlight& highlight : grid.highlights) {
    // A later match replaces both colours of an earlier one, so the order of the highlights
    // decides.
    if (passes_highlight(highlight, activity, grid.filterContext)) colors = {highlight.text, highlight.background};
  }
  if (looksSelected) colors = {grid.pack.platform->highlightTextColor, grid.pack.platform->highlightColor};
  return colors;
}

// The cell highlights of the column that the activity's filters give.
void apply_cell_highlights(const GanttGridContext& grid, std::size_t column, const Activity& activity,
                           Colors& colors) {
  const ColumnDataTag& tag = grid.columns.columns()[column].data;
  for (const ActiveFilter* active : grid.cellHighlights[column]) {
    if (!passes_highlight(GanttRowHighlight{active->filter, nullptr, {}, {}}, activity, grid.filterContext)) {
      continue;
    }
    // std::get throws on any other mode, so cellHighlights may list only filters whose mode holds
    // HighlightCells. When several cells name the column, the last one wins.
    for (const HighlightCell& cell : std::get<HighlightCells>(active->mode).cells) {
      if (cell.column == tag) colors = {cell.foreground, cell.background};
    }
  }
}

DrawCommand focus_frame(const GanttGridContext& grid, const rect_di& cell) {
  return DrawRectangle{inflated(cell, -2.0, -2.0), Pen{grid.pack.platform->highlightTextColor, 2.0, 0, 0},
                       std::nullopt};
}

} // namespace

bool shows_comparison_tabs(const GanttLayout& layout) {
  const auto* formattingMode = std::get_if<std::int32_t>(&layout.row_formatting);
  return formattingMode != nullptr && *formattingMode == formatting_tab && layout.comparisons().size() > 1;
}

bool gantt_activity_row(GanttGridContext& grid, const GanttActivityRow& row, std::size_t rowIndex) {
  if (!row.ownLine) return false;
  RenderPack& pack = grid.pack;
  const MouseState& mouse = pack.mouse;
  const rect_di& visible = grid.visible;
  const std::optional<point_di>& press = grid.pressPoint;
  if (row_below_view(grid, row.top)) return true;
  // A row above the view is still handled when the press lies below it or shift is down, because
  // the drag span may reach it and its selection must follow. With the view starting at 500 and a
  // row ending at 100, a press at 300 keeps the row and no press skips it.
  if (row.bottom <= visible.y && (!press || press->y <= row.bottom) && !mouse.shiftDown) return false;

  const Activity& activity = *row.activity;
  const GanttLayout& layout = grid.layout;
  const Pane& pane = grid.pane;
  const bool selected = grid.isSelected(activity);
  const point_di mousePoint = pane.toContent(mouse.position);
  const GanttCellDrag* drag = grid.cellDrag ? cell_drag_of(pack) : nullptr;

  std::optional<rect_di> span;
  if (drag != nullptr && mouse.hasPosition && press) {
    // The union orders the two heights: a press at 120 with the mouse at 40 gives a span from 40
    // to 120. It starts at x 0 and is as wide as the pane, so the drag selects by height alone.
    span = rect_union(rect_di{0.0, press->y, 0.0, 0.0}, rect_di{pane.rect.width, mousePoint.y, 0.0, 0.0});
    // With shift down the span also reaches to the middle of the anchor row. The index was stored
    // at the press, so it is checked against the present rows first.
    if (mouse.shiftDown && drag->row < grid.model.rows.size()) {
      const GanttRow& anchor = grid.model.rows[drag->row];
      const double middle = span_begin(anchor) + (span_end(anchor) - span_begin(anchor)) / 2.0;
      span = rect_union(*span, rect_union(rect_di{0.0, middle, 0.0, 0.0}, rect_di{0.0, mousePoint.y, 0.0, 0.0}));
    }
  }
  const rect_di rowRect{grid.nestWidth, row.top, pane.rect.width - grid.nestWidth, row.bottom - row.top};
  bool preview = false;
  if (drag != nullptr) {
    if (span) {
      const bool hit = drag_span_crosses(rowRect, *span);
      // Mode 0 replaces the selection, mode 1 toggles the rows hit and any other mode adds them. A
      // selected row that is hit in mode 1 gives true != true, so it previews as unselected.
      preview = drag->mode == 0 ? hit : (drag->mode == 1 ? selected != hit : selected || hit);
    } else {
      // Without a span nothing is hit yet: replacing previews an empty selection, while the other
      // modes keep the present one.
      preview = drag->mode != 0 && selected;
    }
  }
  const bool looksSelected = drag != nullptr ? preview : selected;
  // Another scene's press (a bar drag) on a selected activity keeps the
  // cells plain.
  const bool foreignPress = pack.active.payload && !std::holds_alternative<GanttCellDrag>(*pack.active.payload) &&
                            !std::holds_alternative<std::monostate>(*pack.active.payload) && selected;

  const std::vector<Comparison>& comparisons = layout.comparisons();
  const std::vector<Column>& columns = grid.columns.columns();
  const Storepoint* shown = layout.getStorepoint();
  // The maximum with 1 avoids a division by zero without comparisons. A row 60 high with three
  // comparisons has lines of 20, the third starting 40 below the row's top.
  const double lineHeight = (row.bottom - row.top) / static_cast<double>(std::max<std::size_t>(comparisons.size(), 1));
  const bool tabs = shows_comparison_tabs(layout);
  bool clearedSelection = false;

  for (std::size_t k = 0; k < comparisons.size(); ++k) {
    const Comparison& comparison = comparisons[k];
    const bool main = shown != nullptr && comparison.storepoint == shown->getUuid();
    bool found = main;
    // k indexes the comparisons, comparedStorepoints and cellRows alike; the latter two may be
    // shorter, hence the bounds checks. A line whose storepoint has no counterpart of the activity
    // gets a background but no grid lines or text.
    if (!main && k < grid.comparedStorepoints.size() && grid.comparedStorepoints[k] != nullptr) {
      found = layout.findComparedActivity(activity, *grid.comparedStorepoints[k]) != nullptr;
    }
    const double lineTop = row.top + static_cast<double>(k) * lineHeight;
    const Colors lineColors = line_colors(grid, activity, comparison, main, looksSelected);
    const GanttCellRow* cells = k < row.cellRows.size() ? &row.cellRows[k] : nullptr;
    double x = grid.nestWidth;
    for (std::size_t j = 0; j < columns.size(); ++j) {
      const Column& column = columns[j];
      const rect_di cellRect{x, lineTop, static_cast<double>(column.width), lineHeight};
      rect_di content = cellRect;
      if (tabs && j == 0) {
        if (!main) {
          pack.push(DrawRectangle{{x, lineTop, gantt_comparison_tab_width, lineHeight}, std::nullopt,
                                  SolidBrush{comparison.color}});
        }
        // The main line gives up the same width without drawing a tab, so the text of the first
        // column lines up across the lines.
        content = cut_left(cellRect, gantt_comparison_tab_width);
      }
      const GanttCell* cell = cells != nullptr && j < cells->size() ? &(*cells)[j] : nullptr;
      const bool focusedColumn = grid.isFocusedColumn(column.data);
      // Only the drawing is limited to visible cells. The input code below runs for hidden ones
      // too, so that a drag can select rows outside the view.
      if (intersects(cellRect, visible)) {
        Colors colors = lineColors;
        if (main && !(drag != nullptr && preview) && !foreignPress) apply_cell_highlights(grid, j, activity, colors);
        // The change marking overrides highlights but leaves cells with the selection's background
        // alone.
        if (found && cell != nullptr && cell->changed != 0 && colors.background != pack.platform->highlightColor) {
          colors = {black, changed_background};
        }
        const std::uint8_t flags = cell != nullptr ? cell->cellFlags : 0;
        // Has to come after all overrides, since it mixes the final colours: black text on white
        // turns mid grey.
        if ((flags & gantt_cell_italic) != 0) colors.text = lerp(colors.text, colors.background, 0.5);
        pack.push(DrawRectangle{main ? cellRect : content, std::nullopt, SolidBrush{colors.background}});
        if (found) {
          pack.push(DrawRectangle{cellRect, Pen{layout.row_grid_lines_color, 1.0, 0, 0}, std::nullopt});
          std::string_view text = cell != nullptr ? cell->cellText : std::string_view{};
          if (main && selected && focusedColumn && grid.editorText) text = *grid.editorText;
          if (!text.empty()) push_cell_text(pack, content, text, flags, grid.rowFont, colors.text);
        }
        if (main && drag == nullptr && &activity == grid.focused && focusedColumn) {
          // Kept in grid.deferred instead of being pushed here, where cells drawn later could
          // cover it. It holds one command, so a later assignment replaces this one.
          grid.deferred = focus_frame(grid, cellRect);
        }
      }
      // The cell is stretched by 1000 up and down but not sideways, so the column follows the
      // mouse even when it has left the anchor row.
      if (drag != nullptr && drag->row == rowIndex && mouse.hasPosition &&
          contains(mousePoint, inflated(cellRect, 0.0, 1000.0))) {
        // drag points into this same payload, so the FocusColumn actions below use the column last
        // written here.
        std::get<GanttCellDrag>(*pack.active.payload).column = column.data;
        if (main) grid.deferred = focus_frame(grid, cellRect);
      }

      const std::uint64_t cellId = gantt_cell_id(activity.getUuid(), column, static_cast<std::int32_t>(j));
      // A separate id keeps a right press from passing for the start cell of a left drag.
      const std::uint64_t rightId = make_id(cellId, "right");
      if (hovered_in_grid(cellId, cellRect, pane, pack)) {
        if (pack.active.id == 0 && mouse.leftDown) {
          std::uint64_t anchor = rowIndex;
          if (mouse.shiftDown && grid.focused != nullptr) {
            if (const auto it = grid.model.activityRows.find(grid.focused); it != grid.model.activityRows.end()) {
              // A shift press extends from the focused activity's row; if that has no row in the
              // model, the pressed row remains the anchor.
              anchor = it->second;
            }
          }
          pack.active = new_press(cellId, ActiveButton::Left, {}, pack);
          // Control takes precedence when shift is held as well.
          pack.active.payload = GanttCellDrag{anchor, column.data, mouse.controlDown ? 1 : (mouse.shiftDown ? 2 : 0)};
          pack.active.pane = pane;
          pack.active.capture = pane.name;
        }
        if (pack.active.id == 0 && mouse.rightDown) {
          pack.active = new_press(rightId, ActiveButton::Right, {}, pack);
          pack.active.hasPressPosition = false;
        }
        if (pack.active.id == rightId && !mouse.rightDown) {
          // A row outside the selection becomes the sole selection before the menu opens, so the
          // clear has to come first. A row already selected leaves the selection whole.
          if (!selected) {
            grid.actions.emplace_back(ClearSelection{});
            grid.actions.emplace_back(SelectActivity{ActivityRef::of(&activity)});
            grid.actions.emplace_back(FocusActivity{ActivityRef::of(&activity)});
          }
          grid.actions.emplace_back(FocusColumn{column.data});
          grid.actions.emplace_back(ContextMenu{GanttCellSubject{}});
          pack.active = Active{};
        }
        if (mouse.leftDoubleClick) grid.actions.emplace_back(ShowCellEditor{});
      }

      // The button is up while the drag is still stored, so this frame commits what the preview
      // showed.
      if (!mouse.leftDown && span && drag != nullptr && drag_span_crosses(cellRect, *span)) {
        const bool startCell = pack.active.id == cellId;
        if (drag->mode == 0 && !clearedSelection) {
          const bool downwards = mousePoint.y >= press->y;
          const bool mouseLine = j == 0 && mousePoint.y >= lineTop && mousePoint.y < lineTop + lineHeight;
          // The clear must precede the selects that are to last, which relies on rows being
          // handled from top to bottom. Dragging down, the start cell comes first; dragging from
          // row 5 up to row 2, row 2 does, and a clear at row 5 would lose rows 2 to 4. If a
          // downward drag began in a later column, the first column's select is wiped and the
          // start cell issues it again.
          if ((downwards && startCell) || (!downwards && mouseLine)) {
            grid.actions.emplace_back(ClearSelection{});
            clearedSelection = true;
          }
        }
        const ActivityRef ref = ActivityRef::of(&activity);
        if (startCell) {
          // Uses the selection from before the drag, in line with the toggle preview above.
          if (drag->mode == 1 && selected) {
            grid.actions.emplace_back(DeselectActivity{ref});
          } else if (drag->mode == 2) {
            grid.actions.emplace_back(FocusColumn{drag->column});
          } else {
            grid.actions.emplace_back(SelectActivity{ref});
            grid.actions.emplace_back(FocusActivity{ref});
            grid.actions.emplace_back(FocusColumn{drag->column});
          }
        } else if (j == 0) {
          // The first column stands for the whole line, so a crossed line is not selected again
          // for each further column.
          if (drag->mode == 1 && selected) {
            grid.actions.emplace_back(DeselectActivity{ref});
          } else {
            grid.actions.emplace_back(SelectActivity{ref});
          }
        }
      }
      x += column.width;
    }
  }

  if (comparisons.size() > 1) {
    const rect_di frame{grid.nestWidth, row.top, grid.totalWidth - grid.nestWidth, row.bottom - row.top};
    if (intersects(frame, visible)) {
      if (drag != nullptr || (!selected && !looksSelected)) {
        pack.push(DrawRectangle{frame, Pen{layout.row_grid_lines_color, 2.0, 0, 0}, std::nullopt});
      } else {
        // Drawn one layer up so that neighbouring rows pushed later on the normal layer do not
        // paint over the thick frame.
        pack.pushOnTop(
            DrawRectangle{inflated(frame, -1.0, -1.0), Pen{pack.platform->highlightColor, 4.0, 0, 0}, std::nullopt});
      }
    }
  }
  return false;
}

} // namespace tvx::render
