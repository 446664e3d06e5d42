/*
 * Places, draws and measures one bar of the diagram. diagram_bar_ends comes first and settles the
 * x and date of each end; draw_diagram_bar and diagram_bar_extent then take those ends as given.
 * An end starts at its date, gives way to a running animation of its handle and, on an interactive
 * bar, to a drag, which stops at the opposite end. Drawing also applies the selection box and adds
 * the end highlights.
 */
#include "tvx/render/diagram/diagram_bar.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/render/diagram/bar_end_handle.hpp"
#include "tvx/render/diagram/bar_end_highlight.hpp"
#include "tvx/render/diagram/gantt_item_ids.hpp"

#include <algorithm>
#include <variant>

namespace tvx::render {
namespace {

// The animated date of the handle, at its value now; none while the pack
// animates nothing for it.
std::optional<DateTime> animated_date(std::uint64_t handleId, RenderPack& pack) {
  const auto found = pack.animations.find(handleId);
  if (found == pack.animations.end()) return std::nullopt;
  // An entry under this id may hold an animation of another type, which counts as none.
  if (auto* animated = std::get_if<Animated<DateTime>>(&found->second)) return animated->value();
  return std::nullopt;
}

// The end at its date, or at its handle's animated date (no handle while
// the pack animates nothing).
void place_end(std::optional<std::uint64_t> handleId, const std::optional<DateTime>& date, const TimeScale& scale,
               RenderPack& pack, std::optional<double>& x, std::optional<DateTime>& shown) {
  // An animated date wins even where the bar has no date of its own. With neither, x and shown
  // stay empty and the end counts as missing.
  shown = date;
  if (handleId) {
    if (const std::optional<DateTime> animated = animated_date(*handleId, pack)) shown = animated;
  }
  if (shown) x = scale.toX(*shown);
}

// End 0 is the start and any other value the finish. The point is null where the bar defines none
// at that end.
BarEndHandleResult handle_end(const DiagramBar& bar, const DiagramBarEnds& ends, std::int32_t end) {
  const BarPoint* point = end == 0 ? (bar.bar.start ? &*bar.bar.start : nullptr)
                                   : (bar.bar.finish ? &*bar.bar.finish : nullptr);
  const BarEndGeometry geometry{end, end == 0 ? ends.startX : ends.finishX, bar.top, bar.bottom, bar.rowTop,
                                bar.rowBottom};
  return bar_end_handle(bar.bar, point, ends.startDate, ends.finishDate, geometry, bar.activity, bar.scale, bar.pane,
                        bar.actions, bar.storepoint, bar.layout, bar.pack);
}

} // namespace

const Bar* find_layout_bar(const Timescaling& timescaling, std::string_view name) {
  const std::vector<Bar>& bars = timescaling.bars();
  const auto found = std::find_if(bars.begin(), bars.end(), [&](const Bar& bar) { return bar.name == name; });
  return found != bars.end() ? &*found : nullptr;
}

// Null when the filter holds a nil uuid; the active storepoint is whatever the layout shows now.
const Storepoint* bar_storepoint(const Bar& bar, const Project& project, const Layout& layout) {
  if (std::holds_alternative<ActiveStorepoint>(bar.storepoint_filter)) return layout.getStorepoint();
  const boost::uuids::uuid& uuid = std::get<boost::uuids::uuid>(bar.storepoint_filter);
  return uuid.is_nil() ? nullptr : project.getStorepoint(uuid);
}

DiagramBarEnds diagram_bar_ends(const DiagramBar& bar) {
  DiagramBarEnds ends;
  std::optional<std::uint64_t> startHandle;
  std::optional<std::uint64_t> finishHandle;
  // The ids serve only to look up animations, so with none running their hashing is spared.
  if (!bar.pack.animations.empty()) {
    const std::uint64_t barId = diagram_activity_id(bar.activity.getUuid(), bar.bar.name);
    startHandle = start_handle_id(barId);
    finishHandle = finish_handle_id(barId);
  }
  place_end(startHandle, bar.start, bar.scale, bar.pack, ends.startX, ends.startDate);
  place_end(finishHandle, bar.finish, bar.scale, bar.pack, ends.finishX, ends.finishDate);
  if (!bar.interactive) return ends;

  // The start is settled before the finish handle is asked, so that the finish sees, and is
  // limited by, a start already moved in this call.
  const BarEndHandleResult start = handle_end(bar, ends, 0);
  ends.startHighlight = start.highlight;
  if (const std::optional<double> d = start.draggedX) {
    // A start dragged to or past the finish stops there: with the finish at 100, a drag to 120
    // gives 100 and a drag to 80 gives 80.
    ends.startX = ends.finishX && *d >= *ends.finishX ? *ends.finishX : *d;
    // The date is limited on its own as well, so that converting the x back to a date can't put
    // the start after the finish.
    ends.startDate = ends.finishDate ? std::min(bar.scale.toDate(*ends.startX), *ends.finishDate) : bar.scale.toDate(*d);
  }
  const BarEndHandleResult finish = handle_end(bar, ends, 1);
  ends.finishHighlight = finish.highlight;
  if (const std::optional<double> d = finish.draggedX) {
    // The mirror case: with the start at 40, a drag to 30 leaves the finish at 40, a bar of no
    // width.
    ends.finishX = ends.startX && *d <= *ends.startX ? *ends.startX : *d;
    ends.finishDate =
        ends.startDate ? std::max(bar.scale.toDate(*ends.finishX), *ends.startDate) : bar.scale.toDate(*d);
  }
  return ends;
}

std::optional<rect_di> draw_diagram_bar(const DiagramBar& bar, const DiagramBarEnds& ends, const DiagramBarLook& look,
                                        const std::optional<BoxSelection>& box, DrawnLabelList& drawnLabels) {
  // Settled before drawing, since the bar is drawn in the state the box gives it, which may differ
  // from look.selected. The call may also queue a selection action.
  const bool drawnSelected = box_selected_state(box, ends.startX, ends.finishX, bar.top, bar.bottom, look.selected,
                                                bar.pack.mouse, bar.activity, bar.actions);
  const BarSubject subject{&bar.activity, ends.startDate, ends.finishDate, bar.scale,
                           &bar.project,  &bar.layout,     look.labelRoom};
  const std::optional<rect_di> extent =
      draw_bar(bar.bar, BarPlacement{ends.startX, ends.finishX, bar.top, bar.bottom},
               BarState{look.suppressLabels, bar.interactive, drawnSelected}, look.colors, subject, drawnLabels,
               bar.pane, bar.actions, bar.pack);
  // The highlights follow draw_bar so that they lie over the bar. Each takes the colour of its own
  // end.
  if (ends.startHighlight) draw_bar_end_highlight(*ends.startHighlight, bar_end_color(bar.bar, 0, look.colors), bar.pack);
  if (ends.finishHighlight) {
    draw_bar_end_highlight(*ends.finishHighlight, bar_end_color(bar.bar, 1, look.colors), bar.pack);
  }
  return extent;
}

std::optional<rect_di> diagram_bar_extent(const DiagramBar& bar, const DiagramBarEnds& ends, const DiagramBarLook& look) {
  return diagram_bar_extent(bar, ends, look, BarExtentFrame{});
}

// Measures with the same placement as drawing, but takes look.selected as it stands: no box is
// consulted and no selection action is queued here.
std::optional<rect_di> diagram_bar_extent(const DiagramBar& bar, const DiagramBarEnds& ends, const DiagramBarLook& look,
                                          const BarExtentFrame& frame) {
  const BarSubject subject{&bar.activity, ends.startDate, ends.finishDate, bar.scale,
                           &bar.project,  &bar.layout,     look.labelRoom};
  return bar_extent(bar.bar, BarPlacement{ends.startX, ends.finishX, bar.top, bar.bottom},
                    BarState{look.suppressLabels, bar.interactive, look.selected}, subject, bar.pack, frame);
}

} // namespace tvx::render
