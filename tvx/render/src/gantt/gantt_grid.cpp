/*
 * Draws the column side of a gantt chart for one frame and turns mouse input on it into entries of
 * a UIActions list. gantt_columns fills a GanttGridContext with highlights, sizes and press state,
 * then visit_rows hands rows to the group or activity scene until one returns true. empty_space
 * handles the area under the last row, and runs only if no row stopped the loop. Commands, hot id
 * and active press live in the shared RenderPack, so a press begun in one frame is finished in a
 * later one. Row geometry is in content coordinates, while the mouse position is in window
 * coordinates.
 */
#include "tvx/render/gantt/gantt_grid.hpp"

#include "tvx/render/display_list/pane_scope.hpp"
#include "tvx/render/geometry/rect_operations.hpp"
#include "tvx/render/hashing/render_hash.hpp"
#include "tvx/render/interaction/interaction.hpp"
#include "tvx/render/platform/text_metrics.hpp"
#include "tvx/render/text/fitted_text.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/filter/criteria.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/default_filters.hpp"
#include "tvx/core/project/project.hpp"

#include <algorithm>
#include <cmath>

namespace tvx::render {

namespace {

constexpr ScopeNames grid_scope{"gantt_columns_clipping", "gantt_columns_translation"};
constexpr std::string_view grid_section = "gantt columns";
// Two ids for the same area let pack.active tell a left press from a right press; hovering uses
// only the first.
constexpr std::uint64_t empty_space_id = fnv1a_text("empty column space");
constexpr std::uint64_t empty_space_right_id = fnv1a_text("empty column space right");
constexpr std::string_view new_row_hint = "Click to add new activity";

// Light cyan: (0, 174, 250) with 0.39 added to each channel, capped.
const Color update_range_background{0.39f, 1.0f, 1.0f, 1.0f};
// Light yellow (255, 249, 196) behind revealed activities, in black.
const Color revealed_background{1.0f, 0.976f, 0.769f, 1.0f};
const Color revealed_text{0.0f, 0.0f, 0.0f, 1.0f};

// Appends in a fixed order: update range, quick filters, revealed activities, active filters. An
// entry carries either a filter or a revealed list and leaves the other null, which is how
// passes_highlight tells them apart.
void add_row_highlights(GanttGridContext& grid) {
  const GanttLayout& layout = grid.layout;
  if (grid.project.isUpdating()) {
    grid.highlights.push_back({&update_range_filter(), nullptr, layout.row_foreground, update_range_background});
  }
  for (const Layout::QuickFilterEntry& entry : layout.getQuickFilters()) {
    // get_if yields null for filters in another mode, so those add no row highlight.
    if (const auto* rows = std::get_if<HighlightRow>(&entry.mode)) {
      grid.highlights.push_back({entry.filter, nullptr, rows->foreground, rows->background});
    }
  }
  if (!layout.revealedActivities().empty()) {
    grid.highlights.push_back({nullptr, &layout.revealedActivities(), revealed_text, revealed_background});
  }
  for (const ActiveFilter& active : layout.activeFilters()) {
    if (const auto* rows = std::get_if<HighlightRow>(&active.mode)) {
      grid.highlights.push_back({active.filter, nullptr, rows->foreground, rows->background});
    }
  }
}

void add_cell_highlights(GanttGridContext& grid) {
  for (const Column& column : grid.columns.columns()) {
    // Added before the filters are looked at, so a column without a match still gets an empty list
    // and list positions stay equal to column positions.
    std::vector<const ActiveFilter*>& list = grid.cellHighlights.emplace_back();
    for (const ActiveFilter& active : grid.layout.activeFilters()) {
      const auto* cells = std::get_if<HighlightCells>(&active.mode);
      if (cells == nullptr) continue;
      // any_of reduces the cells to one answer, so a filter naming the same column twice is still
      // listed once.
      const bool names = std::any_of(cells->cells.begin(), cells->cells.end(),
                                     [&](const HighlightCell& cell) { return cell.column == column.data; });
      if (names) list.push_back(&active);
    }
  }
}

// Refreshes the selection mode of a cell drag from the modifier keys.
bool refresh_cell_drag(RenderPack& pack) {
  if (!pack.active.payload) return false;
  auto* drag = std::get_if<GanttCellDrag>(&*pack.active.payload);
  if (drag == nullptr) return false;
  // Control wins when both keys are held. The mode is read anew on each call, so pressing or
  // releasing a key in the middle of a drag takes effect.
  drag->mode = pack.mouse.controlDown ? 1 : (pack.mouse.shiftDown ? 2 : 0);
  return true;
}

// Where the row loop starts: the first line reaching below the top of the
// view, or of a selection drag's press point or anchor row above it.
std::size_t first_row_to_visit(const GanttGridContext& grid) {
  const GanttModel& model = grid.model;
  double from = grid.visible.y;
  // With the view starting at 500 and a press at 320, the scan starts at 320, so rows scrolled out
  // since the press are still visited.
  if (grid.pressPoint) from = std::min(from, grid.pressPoint->y);
  if (grid.pack.active.payload) {
    // The stored row index may exceed a model that has since become shorter, so it is checked
    // before it is used as an index.
    if (const auto* drag = std::get_if<GanttCellDrag>(&*grid.pack.active.payload); drag && drag->row < model.rows.size()) {
      from = std::min(from, span_begin(model.rows[drag->row]));
    }
  }
  const std::size_t line = first_line_below(model, from);
  // visibleRows maps a line to its index in rows. With no line below the start, rows.size() is
  // returned, which visit_rows takes as nothing to visit.
  return line < model.visibleRows.size() ? model.visibleRows[line] : model.rows.size();
}

// Hands the row to the scene of its kind; true when the grid must stop.
bool visit_row(GanttGridContext& grid, std::size_t index) {
  const GanttRow& row = grid.model.rows[index];
  if (const auto* group = std::get_if<GanttGroupRow>(&row)) return gantt_group_heading_row(grid, *group);
  // std::get throws on any other alternative, so a new kind of row needs its own branch before
  // this line.
  return gantt_activity_row(grid, std::get<GanttActivityRow>(row), index);
}

// Visits the rows from the first one in view; the group rows enclosing it
// come first, as their bands and edges reach into the view. False when a
// row stopped the loop.
bool visit_rows(GanttGridContext& grid) {
  const GanttModel& model = grid.model;
  const std::size_t first = first_row_to_visit(grid);
  if (first < model.rows.size()) {
    for (const std::size_t enclosing : enclosing_rows(model, first)) {
      if (visit_row(grid, enclosing)) return false;
    }
  }
  // Walks rows itself, not visibleRows, so group rows without a shown heading come by too; their
  // scene returns false and the loop goes on.
  for (std::size_t index = first; index < model.rows.size(); ++index) {
    if (visit_row(grid, index)) return false;
  }
  return true;
}

// The column whose cells lie under the window point, if any.
std::optional<ColumnDataTag> column_under(const GanttGridContext& grid, const point_di& at) {
  const double x = grid.pane.toContent(at).x;
  double left = grid.nestWidth;
  for (const Column& column : grid.columns.columns()) {
    const double right = left + static_cast<double>(column.width);
    // The right edge is exclusive, so a shared border belongs to the column on its right. With
    // nestWidth 20 and widths 100 and 50, x = 120 gives the second column, while 10 and 170 give
    // none.
    if (x >= left && x < right) return column.data;
    left = right;
  }
  return std::nullopt;
}

// Works as press and release across frames: a press stores an id in pack.active, and the matching
// release emits the action and clears it. A left release counts only over the empty space;
// elsewhere it just drops the press.
void empty_space(GanttGridContext& grid) {
  RenderPack& pack = grid.pack;
  const Pane& pane = grid.pane;
  const MouseState& mouse = pack.mouse;
  // Without rows the empty space starts at the top of the content.
  const double top = grid.model.rows.empty() ? 0.0 : span_end(grid.model.rows.back());
  const rect_di space = rect_union(rect_di{0.0, top, 0.0, 0.0},
                                   rect_di{pane.rect.x + pane.rect.width + pane.scroll.x,
                                           pane.rect.height + pane.scroll.y, 0.0, 0.0});
  if (hovered_in_grid(empty_space_id, space, pane, pack)) {
    const rect_di hint{grid.nestWidth, space.y, pane.rect.width - grid.nestWidth,
                       static_cast<double>(grid.layout.custom_row_size)};
    pack.push(DrawRectangle{hint, Pen{grid.layout.row_grid_lines_color, 1.0, 0, 0}, std::nullopt});
    NativeFont font{};
    resolve_default_font(font, pack);
    pack.push(DrawTextBox{hint, 1, 1, new_row_hint, font, grid.columns.font_color, std::nullopt, true});
    // A press already held by another element must not be replaced by this one.
    if (pack.active.id == 0) {
      // The first click of a double-click adds the activity; its second
      // press would add another before the rows are rebuilt under it.
      if (mouse.leftDown && !mouse.leftDoubleClick) {
        pack.active = new_press(empty_space_id, ActiveButton::Left, {}, pack);
      } else if (mouse.rightDown) {
        pack.active = new_press(empty_space_right_id, ActiveButton::Right, {}, pack);
        // Without a press position gantt_columns sets no pressPoint, so this press does not widen
        // the range of visited rows.
        pack.active.hasPressPosition = false;
      }
    }
  }
  // Has to come before the release test below, which would otherwise still find the id and could
  // add an activity.
  if (pack.active.id == empty_space_id && mouse.leftDoubleClick) {
    pack.active = Active{};
  }
  if (pack.active.id == empty_space_id && !mouse.leftDown) {
    if (pack.hot == empty_space_id) grid.actions.emplace_back(CreateActivity{column_under(grid, mouse.position)});
    pack.active = Active{};
  }
  if (pack.active.id == empty_space_right_id && !mouse.rightDown) {
    grid.actions.emplace_back(ContextMenu{EmptyColumnSpaceSubject{}});
    pack.active = Active{};
  }
}

} // namespace

// Tests the pane in window coordinates first, as a pointer outside it could still map onto rows
// that are scrolled out of sight. A hit overwrites pack.hot, so with overlapping areas the last
// one tested wins; a miss leaves it alone. Right and bottom edges are exclusive: a row at 40 with
// height 20 is hit at 40 but not at 60.
bool hovered_in_grid(std::uint64_t id, const rect_di& r, const Pane& pane, RenderPack& pack) {
  const MouseState& mouse = pack.mouse;
  if (!mouse.hasPosition || !contains(mouse.position, pane.rect)) return false;
  const point_di p = pane.toContent(mouse.position);
  if (p.x < r.x || p.x >= r.x + r.width || p.y < r.y || p.y >= r.y + r.height) return false;
  pack.hot = id;
  return true;
}

// True lets a row scene end the loop. For a view from 300 to 700, a row at 700 ends it, unless a
// press at 900 keeps it going down to there. While shift is held no row counts as below, so the
// loop can reach the last one.
bool row_below_view(const GanttGridContext& grid, double top) {
  const std::optional<point_di>& press = grid.pressPoint;
  return top >= grid.visible.y + grid.visible.height && (!press || top >= press->y) && !grid.pack.mouse.shiftDown;
}

void push_cell_text(RenderPack& pack, const rect_di& cell, std::string_view text, std::uint8_t flags,
                    const NativeFont& font, const Color& color) {
  const rect_di box{cell.x + gantt_cell_text_margin, cell.y, cell.width - 2 * gantt_cell_text_margin, cell.height};
  // A text too wide for its cell shows its start and an ellipsis, left
  // aligned whatever the column's alignment: a centred cut would lose both
  // ends.
  FittedText fitted = fit_text_to_width(text, box.width, font, pack);
  // Returning before BeginClip keeps the clip commands paired.
  if (text_view(fitted.text).empty()) return;
  const std::uint8_t alignment = fitted.shortened ? 0 : gantt_cell_text_alignment(flags);
  pack.push(BeginClip{cell, "cell"});
  pack.push(DrawTextBox{box, 1, alignment, std::move(fitted.text), font, color, std::nullopt, false});
  pack.push(EndClip{"cell"});
}

// A revealed list takes precedence and is searched by uuid; the filter is consulted only without
// one.
bool passes_highlight(const GanttRowHighlight& highlight, const Activity& activity, const DataContext& context) {
  if (highlight.revealed != nullptr) {
    return std::find(highlight.revealed->begin(), highlight.revealed->end(), activity.getUuid()) !=
           highlight.revealed->end();
  }
  const Criteria* criteria = highlight.filter ? highlight.filter->criteria() : nullptr;
  // A filter without criteria matches any activity, a missing filter none.
  if (criteria == nullptr) return highlight.filter != nullptr;
  const CriteriaResult result = criteria->passes(activity, context);
  // The result is a variant, and anything other than a bool counts as not passed.
  const bool* passed = std::get_if<bool>(&result);
  return passed != nullptr && *passed;
}

// Clears actions first and returns the same object, so the caller sees only what this call
// produced. The context must be complete before visit_rows, as the row scenes read their sizes,
// fonts and press state from it.
UIActions& gantt_columns(UIActions& actions, const GanttModel& model, std::span<const GroupLevel> levels,
                         const GanttColumns& columns, const Project& project, const GanttLayout& layout,
                         const std::function<bool(const Activity&)>& isSelected, const Activity* focused,
                         const std::function<bool(const ColumnDataTag&)>& isFocusedColumn,
                         const std::optional<std::string>& editorText, const Pane& pane, RenderPack& pack) {
  actions.clear();
  pack.push(BeginSection{grid_section});
  begin_pane(pack, pane, grid_scope);

  GanttGridContext grid(pack, pane, actions, model, levels, columns, project, layout, isSelected, focused,
                        isFocusedColumn, editorText);
  // One storepoint per comparison, in the same order, so both can share an index.
  for (const Comparison& comparison : layout.comparisons()) {
    grid.comparedStorepoints.push_back(project.getStorepoint(comparison.storepoint));
  }
  // DataContext takes a non-const Project pointer, hence the cast; writing through it would break
  // the const promise of this signature.
  grid.filterContext = DataContext{nullptr, const_cast<Project*>(&project), layout.getStorepoint(), &layout};
  add_row_highlights(grid);
  add_cell_highlights(grid);
  const auto levelCount = static_cast<std::int32_t>(levels.size());
  grid.totalWidth = static_cast<double>(columns.totalWidth(levelCount));
  grid.nestPadding = static_cast<double>(columns.nest_padding);
  // The columns start right of the nesting bands: 3 levels with a padding of 12 put the first
  // column at x = 36.
  grid.nestWidth = static_cast<double>(levelCount) * grid.nestPadding;
  grid.rowFont = native_font(layout.row_font, pack);
  // The part of the content in view: the scroll offset is its origin, so row coordinates can be
  // compared with it directly.
  grid.visible = rect_di{pane.scroll.x, pane.scroll.y, pane.rect.width, pane.rect.height};
  if (pack.active.id != 0 && pack.active.hasPressPosition && pack.active.pane) {
    // Converted with the pane stored in the press, not the one being drawn.
    grid.pressPoint = pack.active.pane->toContent(pack.active.pressPosition);
  }
  grid.cellDrag = refresh_cell_drag(pack);

  pack.beginGroup("items");
  const bool everyRow = visit_rows(grid);
  // Pushed after the loop, so what a row scene left here lies above the rows visited later.
  if (grid.deferred) pack.pushOnTop(std::move(*grid.deferred));
  pack.endGroup("items");

  if (everyRow) empty_space(grid);

  // Scope and section close in the reverse order of their opening.
  end_scope(pack, grid_scope);
  pack.push(EndSection{grid_section});
  return actions;
}

} // namespace tvx::render
