#pragma once

// The rows of a Gantt diagram: the band of a group heading, and the bars of
// an activity row, one sub-row per compared storepoint, each bar placed on
// its bar line, coloured by code and criticality, with its two draggable
// ends, the box selection and its share of the selection highlight.

#include "tvx/core/layout/grouping.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/diagram/bar_drawing.hpp"
#include "tvx/render/diagram/box_selection.hpp"
#include "tvx/render/diagram/selection_highlight.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/time/time_scale.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace tvx {
class Activity;
class GanttLayout;
class Project;
class Storepoint;
class Timescaling;
struct Bar;
} // namespace tvx

namespace tvx::render {

// The layout's bar a segment names (find_layout_bar), found once a frame for
// each text the names view: the segments of all rows view the names of the
// layout's few bars, and a search compares the name with every bar before
// its own. Views of other texts are searched each time, so that the list
// stays short.
class SegmentBarLookup {
public:
  const Bar* find(const Timescaling& timescaling, std::string_view name);

private:
  struct Known {
    const char* data;
    std::size_t size;
    const Bar* bar;
  };
  static constexpr std::size_t most_known = 16;
  std::vector<Known> known_;
};

// The dates up to which (`left`) and from which (`right`) the ends of any
// bar of the layout, with their symbols, lie wholly beside the view; none
// where the time scale gives no such date.
struct GanttViewSideDates {
  std::optional<DateTime> left;
  std::optional<DateTime> right;
};

// What the diagram hands every row of one frame.
struct GanttRowContext {
  const GanttLayout& layout;
  const Pane& pane;
  // The grouping levels of the frame; a band is filled with its level's colour.
  std::span<const GroupLevel> levels;
  RenderPack& pack;
  // The box-selection rectangle of this frame, in content coordinates.
  std::optional<rect_di> box;
  // The box was released in this frame.
  bool released = false;
  // The active item is a relate drag.
  bool relateDrag = false;
  const std::function<bool(const Activity&)>& isSelected;
  const Project& project;
  // The storepoint the layout shows; null without one.
  const Storepoint* storepoint = nullptr;
  const TimeScale& scale;
  UIActions& actions;
  const GanttModel& model;
  // The index of the selection-highlight shape in the current command list.
  std::size_t highlightIndex = 0;
  // The content rows the selection highlight may cover in view: the view,
  // widened by the selected rows beyond it whose padded highlights can merge
  // into one reaching the view (a merged box shows in view with the width
  // of all its parts). The diagram widens it upwards before the rows; each
  // selected row kept widens it downwards.
  double highlightTop = 0.0;
  double highlightBottom = 0.0;
  // Merges the selected rows' rectangles into the highlight shape.
  HighlightMerger highlightMerger{};
  // The bars of the frame's segments; the layout stays as it is for a frame.
  SegmentBarLookup segmentBars{};
  // What boxing the bars of rows out of view looks up, once the first is boxed.
  std::optional<BarExtentFrame> extentFrame{};
  // Worked out for the first row of a rolled-up heading line the frame meets.
  std::optional<GanttViewSideDates> viewSideDates{};
};

// Highlight rectangles pad a selected bar's extent by this above and below.
inline constexpr double gantt_highlight_pad_y = 6.0;

// How far beyond its row the highlight of a selected row's bars can reach:
// the padding, and as far as a bar can stick out of its row (the height of
// all its bar lines).
double gantt_highlight_reach(const GanttActivityRow& row);

// Whether a selected bar wholly out of view can neither be the pressed
// item nor take the mouse, so that only its share of the highlight counts:
// nothing is pressed, or a grid cell is (no bar's press goes on) while the
// mouse is level with the view, where no such bar reaches.
bool press_spares_bars_out_of_view(const RenderPack& pack, const Pane& pane);

// The band of a group heading across the diagram. True when the heading
// lies below the view and nothing needs later rows (no box, no relate
// drag): the diagram stops its row loop.
bool gantt_diagram_group_band(const GanttGroupRow& row, GanttRowContext& context);

// The bars of an activity row for every comparison of the layout; always
// false (activity rows never stop the row loop).
bool gantt_diagram_activity_row(const GanttActivityRow& row, GanttRowContext& context);
// The same for a row whose activity the caller has already looked up in
// the selection.
bool gantt_diagram_activity_row(const GanttActivityRow& row, GanttRowContext& context, bool selected);
// The first part of that: a selected row beyond the view whose highlight
// can merge into the view while none of its bars can show or take the
// mouse adds its share of the highlight without being drawn. True when it
// did (nothing else of the row counts); false when the row must be drawn.
bool gantt_box_row_beyond_view(const GanttActivityRow& row, GanttRowContext& context, bool selected);

// Where one bar goes: its slot and the row (in which an end drag stays a
// date drag), in content coordinates.
struct GanttBarSlot {
  double barTop = 0.0;
  double barBottom = 0.0;
  double rowTop = 0.0;
  double rowBottom = 0.0;
};

} // namespace tvx::render
