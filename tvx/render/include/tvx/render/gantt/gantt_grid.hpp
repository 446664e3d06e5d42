#pragma once

// The grid of a Gantt chart, one frame: the cells of every row of the Gantt
// model below the column header (group headings and activity rows), the
// selection, focus, editing and context-menu gestures on them, and the empty
// space below the last row, where a click asks for a new activity.

#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/display_list/native_font.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/values/color.hpp"

#include <boost/container/small_vector.hpp>
#include <boost/uuid/uuid.hpp>

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tvx {
class Filter;
class GanttColumns;
class GanttLayout;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::render {

// Rows of the activities a filter passes take these colours. The revealed
// activities (shown although the layout's filters hide them) pass by UUID.
struct GanttRowHighlight {
  const Filter* filter = nullptr;
  const std::vector<boost::uuids::uuid>* revealed = nullptr;
  Color text;
  Color background;
};

// What the row scenes share for one frame, built once by gantt_columns.
struct GanttGridContext {
  GanttGridContext(RenderPack& pack, const Pane& pane, UIActions& actions, const GanttModel& model,
                   std::span<const GroupLevel> levels, const GanttColumns& columns, const Project& project,
                   const GanttLayout& layout, const std::function<bool(const Activity&)>& isSelected,
                   const Activity* focused, const std::function<bool(const ColumnDataTag&)>& isFocusedColumn,
                   const std::optional<std::string>& editorText)
      : pack(pack), pane(pane), actions(actions), model(model), levels(levels), columns(columns), project(project),
        layout(layout), isSelected(isSelected), focused(focused), isFocusedColumn(isFocusedColumn),
        editorText(editorText) {}

  RenderPack& pack;
  const Pane& pane;
  UIActions& actions;
  const GanttModel& model;
  std::span<const GroupLevel> levels;
  const GanttColumns& columns;
  const Project& project;
  const GanttLayout& layout;
  const std::function<bool(const Activity&)>& isSelected;
  const Activity* focused = nullptr;
  const std::function<bool(const ColumnDataTag&)>& isFocusedColumn;
  const std::optional<std::string>& editorText;

  std::vector<GanttRowHighlight> highlights;
  // Per column, the active filters highlighting that column's cells.
  std::vector<std::vector<const ActiveFilter*>> cellHighlights;
  boost::container::small_vector<const Storepoint*, 5> comparedStorepoints;
  DataContext filterContext;
  NativeFont rowFont;
  double totalWidth = 0.0;
  double nestPadding = 0.0;
  double nestWidth = 0.0;
  bool cellDrag = false;
  // The visible area in content coordinates, and the press point of the
  // active item in them (when it has one).
  rect_di visible;
  std::optional<point_di> pressPoint;
  // One command drawn over every row (the focus frame).
  std::optional<DrawCommand> deferred;
};

// Whether the activity passes the highlight (filters that fail to decide
// do not pass).
bool passes_highlight(const GanttRowHighlight& highlight, const Activity& activity, const DataContext& context);

// The hover rule of the grid: the mouse inside the pane and its content
// point in the rectangle, whatever an active press captured; a hit makes the
// identifier hot. A rectangle owns its left and top edges, not its right and
// bottom ones, so a point on the line between two rows or two cells hits the
// one it starts.
bool hovered_in_grid(std::uint64_t id, const rect_di& r, const Pane& pane, RenderPack& pack);

// Whether a selection drag's span, from the press point to the mouse (both
// included), crosses the cell: the cell owns its top edge, not its bottom
// one, as in the hover rule, so a span ending on the line between two rows
// takes the lower one only and a click's empty span takes exactly one row.
constexpr bool drag_span_crosses(const rect_di& cell, const rect_di& span) {
  return span.x <= cell.x + cell.width && cell.x <= span.x + span.width && cell.y <= span.y + span.height &&
         span.y < cell.y + cell.height;
}

// Whether a row starting at top lies below the view and below the press
// point of a drag, with Shift up: the grid stops there.
bool row_below_view(const GanttGridContext& grid, double top);

// The inset of a cell's text from either side of its cell.
inline constexpr double gantt_cell_text_margin = 3.0;

// The comparison colour tab drawn at the start of each row line's first
// cell, whose text starts after it: the layout's rows show more than one
// storepoint and its row formatting is the tab.
inline constexpr double gantt_comparison_tab_width = 7.0;
bool shows_comparison_tabs(const GanttLayout& layout);

// A cell's text: clipped to the cell, inset by the margin on both sides, vertically
// centred, aligned by the cell flags; a text wider than that is cut with an
// ellipsis and left aligned. Nothing when not even the ellipsis fits.
void push_cell_text(RenderPack& pack, const rect_di& cell, std::string_view text, std::uint8_t flags,
                    const NativeFont& font, const Color& color);

// The grid scene. The action list is cleared first and returned. Rows are
// visited from the first line of the view (after the group rows enclosing
// it), or from the press or anchor row of a selection drag when that lies
// above; the loop stops at the first row below the view.
UIActions& gantt_columns(UIActions& actions, const GanttModel& model, std::span<const GroupLevel> levels,
                         const GanttColumns& columns, const Project& project, const GanttLayout& layout,
                         const std::function<bool(const Activity&)>& isSelected, const Activity* focused,
                         const std::function<bool(const ColumnDataTag&)>& isFocusedColumn,
                         const std::optional<std::string>& editorText, const Pane& pane, RenderPack& pack);

// One activity row of the grid; true when the row lies below the view and
// the grid must stop.
bool gantt_activity_row(GanttGridContext& grid, const GanttActivityRow& row, std::size_t rowIndex);

// One group heading row of the grid; true when the heading lies below the
// view and the grid must stop.
bool gantt_group_heading_row(GanttGridContext& grid, const GanttGroupRow& row);

// The identifier of a group heading: the heading text, then every entry of
// the group path (tag and key), then the depth, so equal headings under
// different parents differ.
std::uint64_t gantt_group_heading_id(const GanttGroupRow& row);

} // namespace tvx::render
