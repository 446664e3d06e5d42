#include "tvx/render/gantt/gantt_diagram.hpp"

#include "tvx/render/diagram/bar_drawing.hpp"
#include "tvx/render/diagram/bar_memo.hpp"
#include "tvx/render/diagram/box_selection_drag.hpp"
#include "tvx/render/diagram/empty_diagram_area.hpp"
#include "tvx/render/diagram/highlight_placeholder.hpp"
#include "tvx/render/diagram/nonworking_shading.hpp"
#include "tvx/render/display_list/pane_scope.hpp"
#include "tvx/render/gantt/gantt_diagram_rows.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/gantt/gantt_relationship_lines.hpp"
#include "tvx/render/gantt/gantt_sightlines.hpp"
#include "tvx/render/geometry/rect_operations.hpp"
#include "tvx/render/platform/text_metrics.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <variant>
#include <vector>

namespace tvx::render {

namespace {

constexpr std::string_view gantt_diagram_section = "gantt diagram";
constexpr std::string_view gantt_nonworking_section = "nonworking days";
constexpr std::string_view gantt_relationships_section = "gantt relationships";
constexpr std::string_view gantt_translated_group = "translated gantt diagram";
constexpr ScopeNames gantt_diagram_scope{"gantt_diagram_clipping", "gantt_diagram_translation"};

void shade_nonworking_time(const GanttModel& model, const Project& project, const GanttLayout& layout,
                           const TimeScale& scale, const Pane& pane, RenderPack& pack) {
  pack.push(BeginSection{gantt_nonworking_section});
  common_nonworking_days(model.calendarSet, project, layout.timescaling(), scale, pane, pack);
  if (model.calendarSet.size() != 1) {
    activity_nonworking_days(model, project, layout, scale, pane, pack);
  }
  pack.push(EndSection{gantt_nonworking_section});
}

void draw_sightlines(const Project& project, const GanttLayout& layout, const TimeScale& scale, const Pane& pane,
                     RenderPack& pack) {
  NativeFont labelFont{};
  resolve_default_font(labelFont, pack);
  SightlineContext context{layout, scale, pane, pack, font_extents(labelFont, pack).height, {}};
  for (const Sightline& sightline : layout.timescaling().sightlines()) {
    gantt_diagram_sightline(context, sightline);
  }
  if (project.isUpdating()) {
    gantt_diagram_sightline(context, data_date_sightlines());
  }
}

// The content rows the frame must visit: the view, the box being dragged,
// and the bar slot a relate drag started from (its row draws the band).
struct RowSpan {
  double top = 0.0;
  double bottom = 0.0;
};

RowSpan rows_to_visit(const Pane& pane, const BoxDrag& box, const RelateDrag* relate) {
  RowSpan span{pane.scroll.y, pane.scroll.y + pane.rect.height};
  if (box.rect) {
    span.top = std::min(span.top, box.rect->y);
    span.bottom = std::max(span.bottom, box.rect->y + box.rect->height);
  }
  if (relate != nullptr) {
    span.top = std::min(span.top, relate->originY);
    span.bottom = std::max(span.bottom, relate->originY);
  }
  return span;
}

// Hands the row to the function of its kind; true when the loop must stop.
bool visit_row(const GanttRow& row, GanttRowContext& context) {
  if (const auto* group = std::get_if<GanttGroupRow>(&row)) return gantt_diagram_group_band(*group, context);
  return gantt_diagram_activity_row(std::get<GanttActivityRow>(row), context);
}

// A box released with a modifier held keeps the selection outside the box;
// as the release clears the selection first, the selected activities of
// the rows the frame does not visit are selected again.
void keep_selection_outside(const GanttModel& model, std::size_t from, std::size_t to,
                            const std::function<bool(const Activity&)>& isSelected, UIActions& actions) {
  for (std::size_t index = from; index < to; ++index) {
    const auto* row = std::get_if<GanttActivityRow>(&model.rows[index]);
    if (row != nullptr && row->activity != nullptr && isSelected(*row->activity)) {
      actions.emplace_back(SelectActivity{ActivityRef::of(row->activity)});
    }
  }
}

// Whether the row is selected and can highlight.
bool highlights(const GanttRow& row, const GanttRowContext& context) {
  const auto* activityRow = std::get_if<GanttActivityRow>(&row);
  return activityRow != nullptr && activityRow->activity != nullptr && !activityRow->segments.empty() &&
         context.isSelected(*activityRow->activity);
}

// The selected lines above `line` whose padded highlights can merge, row
// by row, into one reaching the view from above, nearest the view first,
// with the context's highlight top lowered to what they cover. An
// unselected line ends the walk once it lies farther above than a
// highlight's padding: no row above it can reach. After a Select All every
// line above the view is one, so each is looked up in the selection once.
std::vector<std::size_t> merging_lines_above(std::size_t line, GanttRowContext& context) {
  const GanttModel& model = context.model;
  std::vector<std::size_t> lines;
  for (std::size_t l = line; l-- > 0;) {
    const GanttRow& row = model.rows[model.visibleRows[l]];
    if (highlights(row, context)) {
      const auto& activityRow = std::get<GanttActivityRow>(row);
      const double reach = gantt_highlight_reach(activityRow);
      if (activityRow.bottom + reach < context.highlightTop) break;
      context.highlightTop = std::min(context.highlightTop, activityRow.top - reach);
      lines.push_back(l);
    } else if (span_end(row) + gantt_highlight_pad_y < context.highlightTop) {
      break;
    }
  }
  return lines;
}

// How far above its row the highlight of any selected row can reach: the
// padding, every bar line at its largest, and the rise of the bars.
double highest_highlight_reach(const GanttLayout& layout, RenderPack& pack) {
  std::int32_t lines = 1;
  double rise = 0.0;
  for (const Bar& bar : layout.timescaling().bars()) {
    lines = std::max(lines, bar.row);
    rise = std::max(rise, selected_bar_rise(bar, pack));
  }
  constexpr double tallest_line = std::numeric_limits<std::uint8_t>::max();
  return gantt_highlight_pad_y + tallest_line * lines + rise;
}

// Room around the view for the highlight's rounded corners, outline and
// anti-aliasing.
constexpr double highlight_edge_room = 4.0;

// Whether rectangles still to come, all wholly below `view` and starting
// below `reachable`, can no longer change what the highlight shows in the
// view. Each rectangle must end above `reachable` (none to come can meet
// it), or lie wholly below the view (merges among those stay below), or be
// the one rectangle that covers the view (it only grows); with a cover, no
// other may meet the view, as a merge into the cover would take that one's
// outline away.
bool highlight_settled(const GanttRowContext& context, const rect_di& view, double reachable) {
  const auto* shape = std::get_if<DrawShape>(&context.pack.currentCommands().at(context.highlightIndex));
  if (shape == nullptr) return true;
  const double bottom = view.y + view.height;
  const rect_di* cover = nullptr;
  for (const rect_di& r : shape->rects) {
    if (r.y > bottom || r.y + r.height < reachable) continue;
    const bool covers = r.x <= view.x && r.y <= view.y && r.x + r.width >= view.x + view.width && r.y + r.height >= bottom;
    if (!covers || cover != nullptr) return false;
    cover = &r;
  }
  if (cover == nullptr) return true;
  return std::none_of(shape->rects.begin(), shape->rects.end(),
                      [&](const rect_di& r) { return &r != cover && intersects(r, view); });
}

// The selected rows above the view whose bars could neither show nor take
// the mouse leave the same highlight in every frame drawn from the same
// model, selection, layout, time scale and scroll position (a Select All,
// then the frames of a click on a row): the memo keeps it, with the lines
// after them, for the next such frame. Null key where nothing is kept: the
// caller cannot name its model's or selection's state, a box selects (no
// highlight shows), a relate drag or a press could make a bar beyond the
// view take the mouse, or a bar end animates.
std::optional<BarMemo::HighlightKey> highlight_above_key(const RowSpan& span, std::size_t line,
                                                         const GanttFrameInputs& inputs,
                                                         const GanttRowContext& context) {
  const RenderPack& pack = context.pack;
  if (inputs.model == 0 || inputs.selection == 0 || context.box || context.relateDrag || !pack.animations.empty() ||
      pack.platform == nullptr || !press_spares_bars_out_of_view(pack, context.pane)) {
    return std::nullopt;
  }
  const Pane& pane = context.pane;
  return BarMemo::HighlightKey{&context.model,   inputs.model,    inputs.selection, context.storepoint,
                               context.scale.origin, context.scale.pixelsPerDay, span.top, pane.rect.height,
                               line};
}

// The lines above the view to draw, in drawing order (top down, as the
// merge of the highlight depends on the order), and the frame's highlight
// once the rows that are only boxed are: from the memo where it kept them
// for this key, else worked out and kept.
class RowsAbove {
public:
  RowsAbove(std::size_t line, const std::optional<BarMemo::HighlightKey>& key, GanttRowContext& context)
      : key_(key), context_(context) {
    if (key_) {
      memo_ = &bar_memo(context.pack);
      memo_->revise(context.project, &context.layout);
      kept_ = memo_->keptHighlight(*key_, context.layout, context.pack.platform.get());
    }
    if (kept_ != nullptr) {
      context.highlightTop = kept_->highlightTop;
      return;
    }
    if (!context.box) lines_ = merging_lines_above(line, context);
    std::reverse(lines_.begin(), lines_.end());
    walkedTop_ = context.highlightTop;
  }

  void draw() {
    GanttRowContext& context = context_;
    if (kept_ != nullptr) {
      if (auto* shape = highlight_shape(context)) shape->rects = kept_->rects;
      context.highlightBottom = kept_->highlightBottom;
      // Copied first: drawing asks the memo again.
      const std::vector<std::size_t> rest = kept_->rest;
      for (const std::size_t l : rest) draw_line(l);
      return;
    }
    std::size_t boxed = 0;
    while (boxed < lines_.size() && gantt_box_row_beyond_view(row_of(lines_[boxed]), context, true)) ++boxed;
    if (key_) {
      const DrawShape* shape = highlight_shape(context);
      memo_->keepHighlight(BarMemo::KeptHighlight{*key_,
                                                  shape != nullptr ? shape->rects : std::vector<rect_di>{},
                                                  walkedTop_,
                                                  context.highlightBottom,
                                                  {lines_.begin() + static_cast<std::ptrdiff_t>(boxed), lines_.end()}},
                           context.layout, context.pack.platform.get());
    }
    for (std::size_t l = boxed; l < lines_.size(); ++l) draw_line(lines_[l]);
  }

private:
  static DrawShape* highlight_shape(GanttRowContext& context) {
    return std::get_if<DrawShape>(&context.pack.currentCommands().at(context.highlightIndex));
  }
  const GanttActivityRow& row_of(std::size_t l) const {
    const GanttModel& model = context_.model;
    return std::get<GanttActivityRow>(model.rows[model.visibleRows[l]]);
  }
  void draw_line(std::size_t l) { gantt_diagram_activity_row(row_of(l), context_, true); }

  std::optional<BarMemo::HighlightKey> key_;
  GanttRowContext& context_;
  BarMemo* memo_ = nullptr;
  const BarMemo::KeptHighlight* kept_ = nullptr;
  std::vector<std::size_t> lines_;
  // The context's highlight top once the walk over the lines lowered it.
  double walkedTop_ = 0.0;
};

// The rows from the first one reaching into the span (after the group rows
// enclosing it, whose bands reach down into the view) to the last starting
// in it, or to the first group heading below the view that ends the loop.
// Without a box, selected rows beyond the span whose highlights can merge
// into one in view are visited too: those above after the enclosing rows,
// those below as the loop reaches them.
void draw_rows(const RowSpan& span, bool keepOutside, const GanttFrameInputs& inputs, GanttRowContext& context) {
  const GanttModel& model = context.model;
  const std::size_t line = first_line_below(model, span.top);
  const std::size_t first = line < model.visibleRows.size() ? model.visibleRows[line] : model.rows.size();
  if (keepOutside) keep_selection_outside(model, 0, first, context.isSelected, context.actions);
  RowsAbove above(line, highlight_above_key(span, line, inputs, context), context);
  if (first < model.rows.size()) {
    for (const std::size_t enclosing : enclosing_rows(model, first)) {
      if (visit_row(model.rows[enclosing], context)) return;
    }
  }
  above.draw();
  // Selected rows below the view are drawn only for their share of the
  // highlight; once it is settled in view, the rest would change nothing
  // there (a Select All would otherwise draw every row below).
  const Pane& pane = context.pane;
  const rect_di view = inflated(rect_di{pane.scroll.x, pane.scroll.y, pane.rect.width, pane.rect.height},
                                highlight_edge_room, highlight_edge_room);
  const bool settles = !context.box && !context.relateDrag;
  const double reach = settles ? highest_highlight_reach(context.layout, context.pack) : 0.0;
  const double settledFrom = std::max(span.bottom, view.y + view.height + reach);
  std::size_t index = first;
  for (; index < model.rows.size(); ++index) {
    const GanttRow& row = model.rows[index];
    const double below = context.box ? span.bottom : std::max(span.bottom, context.highlightBottom + gantt_highlight_pad_y);
    if (span_begin(row) > below) break;
    if (settles && span_begin(row) > settledFrom && highlight_settled(context, view, span_begin(row) - reach)) break;
    if (visit_row(row, context)) {
      ++index;
      break;
    }
  }
  if (keepOutside) keep_selection_outside(model, index, model.rows.size(), context.isSelected, context.actions);
}

} // namespace

UIActions gantt_diagram(const GanttModel& model, const GanttRelationshipLines& lines,
                        std::span<const GroupLevel> levels, const Project& project, const GanttLayout& layout,
                        const std::function<bool(const Activity&)>& isSelected, const TimeScale& scale,
                        const Pane& pane, RenderPack& pack, const GanttFrameInputs& inputs) {
  UIActions actions;
  pack.push(BeginSection{gantt_diagram_section});
  shade_nonworking_time(model, project, layout, scale, pane, pack);
  draw_sightlines(project, layout, scale, pane, pack);

  begin_pane(pack, pane, gantt_diagram_scope);
  pack.beginGroup(gantt_translated_group);

  pack.push(BeginSection{gantt_relationships_section});
  UIActions relationshipActions = gantt_diagram_relationships(lines, layout, scale, pane, pack);
  actions.insert(actions.end(), std::make_move_iterator(relationshipActions.begin()),
                 std::make_move_iterator(relationshipActions.end()));
  pack.push(EndSection{gantt_relationships_section});

  const BoxDrag box = box_selection_drag(pane, pack, actions, 0.1f);
  const RelateDrag* relate = active_relate_drag(pack);
  const std::size_t highlightIndex = push_highlight_placeholder(pack, 0.1f);

  GanttRowContext context{layout,   pane,    levels, pack,  box.rect, box.released, relate != nullptr,
                          isSelected, project, layout.getStorepoint(), scale, actions, model, highlightIndex,
                          pane.scroll.y, pane.scroll.y + pane.rect.height};
  const bool keepOutside = box.released && box.rect && (pack.mouse.controlDown || pack.mouse.shiftDown);
  draw_rows(rows_to_visit(pane, box, relate), keepOutside, inputs, context);

  fix_up_highlight(pack, highlightIndex, box.rect.has_value(), pane);
  empty_diagram_area(pane, EmptyGanttDiagramSubject{}, pack, actions);

  pack.endGroup(gantt_translated_group);
  end_scope(pack, gantt_diagram_scope);
  pack.push(EndSection{gantt_diagram_section});
  return actions;
}

} // namespace tvx::render
