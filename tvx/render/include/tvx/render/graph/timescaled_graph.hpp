#pragma once

// A timescaled graph below the Gantt diagram: each histogram element of the
// layout's graph as bars per period (stacked or side by side), each curve
// element as a running total, with value axes, a time axis, a tool tip for
// the value under the mouse, the days on which no calendar in use works, the
// graph's sightlines and a legend strip.

#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/values/color.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/graph/graph_axis.hpp"
#include "tvx/render/time/time_scale.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {
class Calendar;
class Layout;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::render {

// The text shown for the value under the mouse and the content point it
// points at.
struct GraphHoverLabel {
  std::string text;
  point_di point;
};

// One element's data in the unit drawn, and the element.
struct GraphEntry {
  const TimescaledGraphElementData* data = nullptr;
  const TimescaledGraphElement* element = nullptr;
};

// Draws the graph into the pane for one frame; nothing without a graph. The
// calendars are those of the Gantt model: the days on which all of them are
// non-working are shaded when the graph shows non-working days. It reports
// no actions and takes no presses.
void timescaled_graph(const Graph* graph, std::span<const GanttGraphData> elementData, const Project& project,
                      const Layout& layout, std::span<const Calendar* const> calendars, const TimeScale& timeScale,
                      const Pane& pane, RenderPack& pack);

std::optional<GraphHoverLabel> draw_histograms(const Graph& graph, std::span<const GraphEntry> histograms,
                                               const GraphAxis& axis, const TimeScale& timeScale,
                                               const Layout& layout, const Project& project, const Pane& pane,
                                               RenderPack& pack);

// One bar in the slot from base to base + value; the part above a given
// limit is red.
std::optional<GraphHoverLabel> histogram_bar(const GraphAxis& axis, const rect_di& slot, double base, double value,
                                             std::string_view label, const ActivityDataTag& quantity,
                                             const Color& color, std::optional<double> limit, const Layout& layout,
                                             const Project& project, const Pane& pane, RenderPack& pack);

std::optional<GraphHoverLabel> draw_curves(std::span<const GraphEntry> curves, const GraphAxis& axis,
                                           const TimeScale& timeScale, const Layout& layout, const Project& project,
                                           const Pane& pane, RenderPack& pack);

// The 20-pixel tier of dates below the plot.
void graph_time_axis(const GraphAxis& axis, const Layout& layout, const TimeScale& timeScale, const Pane& pane,
                     RenderPack& pack);

// The kind the axis keeps after one more element: the field's kind when it
// is the first or agrees with the previous ones, else none.
AxisValueKind common_value_kind(const AxisValueKind& previous, const ActivityDataTag& field,
                                const Storepoint* storepoint);

} // namespace tvx::render
