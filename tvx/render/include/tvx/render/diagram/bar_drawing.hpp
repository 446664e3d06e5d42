#pragma once

// One bar of one activity: its body (plain, or necked over non-working
// time), the symbols at its ends and its labels, and the mouse on the body
// and the end symbols. Every place that shows a bar draws it here: diagram
// rows, network nodes and the previews of the bar formats.

#include "tvx/core/layout/bar.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/values/color.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/time/time_scale.hpp"

#include <boost/container/small_vector.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace tvx {
class Activity;
class Layout;
class Project;
} // namespace tvx

namespace tvx::render {

// The expression texts of the labels already drawn in one row, for labels
// drawn only when an identical one is not. The shared empty list serves
// callers without such memory: it is never written, so it suppresses nothing.
class DrawnLabelList {
public:
  DrawnLabelList() = default;

  static DrawnLabelList& shared_empty();

  bool contains(std::string_view text) const;
  // Records the text (a view: it must outlive the row's frame); nothing for
  // the shared empty list.
  void add(std::string_view text);
  void clear() { texts_.clear(); }

private:
  explicit DrawnLabelList(bool writable) : writable_(writable) {}

  // A row draws a few labels: room for 4 before the list allocates.
  boost::container::small_vector<std::string_view, 4> texts_;
  bool writable_ = true;
};

// Where the bar goes: the content x of its two ends (absent when the bar has
// no such end) and the vertical extent of its slot, around whose middle it
// is centred.
struct BarPlacement {
  std::optional<double> startX;
  std::optional<double> finishX;
  double slotTop = 0.0;
  double slotBottom = 0.0;
};

struct BarState {
  bool suppressLabels = false;
  bool interactive = false;
  bool selected = false;
};

// Colours that replace the fills and outlines of the bar's definition
// (critical and code colouring, decided by the caller). A replaced outline
// is drawn 2 px wide.
struct BarColors {
  std::optional<Color> bodyFill;
  std::optional<Color> bodyOutline;
  std::optional<Color> startFill;
  std::optional<Color> startOutline;
  std::optional<Color> finishFill;
  std::optional<Color> finishOutline;
};

// The stretch of content x a bar's labels keep within, so that they do not
// run over what stands beside the bar; a side without a value is open. A
// label whose text would run past it, where its position puts it, is cut
// there with "…" as a clipped label is cut to its box.
struct LabelRoom {
  std::optional<double> left;
  std::optional<double> right;
};

// The activity the bar shows, for the mouse, the necked body and the labels;
// all empty in previews. Labels are drawn only with a project, and their
// texts need the layout.
struct BarSubject {
  const Activity* activity = nullptr;
  std::optional<DateTime> startDate;
  std::optional<DateTime> finishDate;
  std::optional<TimeScale> timeScale;
  const Project* project = nullptr;
  const Layout* layout = nullptr;
  LabelRoom labelRoom;
};

// The colour a fill stands for: a solid brush's colour, a hatch's
// background (what overrides replace).
Color brush_base_color(const Brush& brush);

// Draws the bar into the pane's content coordinates, pushing only the parts
// that meet the visible area, and appends the clicks on it to `actions`.
// Returns the rectangle the body, end symbols and label texts cover, visible
// or not; empty without any of body and end symbols, or when labels are
// suppressed.
std::optional<rect_di> draw_bar(const Bar& bar, const BarPlacement& placement, const BarState& state,
                                const BarColors& colors, const BarSubject& subject, DrawnLabelList& drawnLabels,
                                const Pane& pane, UIActions& actions, RenderPack& pack);

// The extent draw_bar reports, worked out without drawing: for a bar that
// is out of view (bar_out_of_view) while it cannot be the pressed item nor
// take the mouse, where drawing would push nothing and change nothing. Labels that show
// only once a row are all counted, as none is drawn.
std::optional<rect_di> bar_extent(const Bar& bar, const BarPlacement& placement, const BarState& state,
                                  const BarSubject& subject, RenderPack& pack);

// What bar_extent looks up for each bar besides the bar itself, looked up
// once for the bars of one frame, where neither the project nor the layout
// changes: the pack's memo brought up to the project's revision, and the
// layout's own bar definitions (the memo knows those by address). After a
// Select All every selected row beyond the view is boxed, every frame.
class BarMemo;
struct BarExtentFrame {
  const Project* project = nullptr;
  const Layout* layout = nullptr;
  BarMemo* memo = nullptr;
  // Null when the layout is no Gantt layout.
  const std::vector<Bar>* defined = nullptr;
};
BarExtentFrame bar_extent_frame(const Project* project, const Layout* layout, RenderPack& pack);

// bar_extent for a subject of the frame's project and layout.
std::optional<rect_di> bar_extent(const Bar& bar, const BarPlacement& placement, const BarState& state,
                                  const BarSubject& subject, RenderPack& pack, const BarExtentFrame& frame);

// Whether nothing of the bar in that placement meets the pane's visible
// area: its slot, body and end symbols, nor any box its labels stand in.
bool bar_out_of_view(const Bar& bar, const BarPlacement& placement, const Pane& pane);

// How far above its slot the extent draw_bar reports for a selected bar
// can reach: the bar's height and its label texts, each at most twice the
// line height of its (bold) font above the bar, and the gap between.
double selected_bar_rise(const Bar& bar, RenderPack& pack);

// The outline of a necked body over the rectangle: full height over working
// units of the activity's calendar, narrowed by 15 % of the height at the
// top and the bottom over non-working ones. Empty without a calendar, dates
// or time scale (the caller then draws the plain rectangle); an outline of
// no points when the work mask is empty.
std::optional<std::vector<point_di>> necked_bar_outline(const rect_di& body, const Activity* activity,
                                                        const std::optional<DateTime>& startDate,
                                                        const std::optional<DateTime>& finishDate,
                                                        const std::optional<TimeScale>& timeScale);

} // namespace tvx::render
