#pragma once

// The diagram pane of a Gantt chart, one frame: non-working-time shading,
// sightlines and the data-date lines, relationship lines under the bars,
// the group bands and bars of the rows in view, the selection highlight,
// the box selection and the reactions of the empty diagram area. The same
// call builds a printed page (a selection predicate answering false and no
// mouse in the pack).

#include "tvx/core/layout/grouping.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/time/time_scale.hpp"

#include <cstdint>
#include <functional>
#include <span>

namespace tvx {
class Activity;
class GanttLayout;
class Project;
} // namespace tvx

namespace tvx::render {

class GanttModel;
class GanttRelationshipLines;

// Names the state of what a frame reads besides the values it is handed:
// the model's content and the selection's members. A caller gives numbers
// that are equal in two frames only while neither changed in between; with
// equal numbers a frame reuses what the frame before worked out from them
// (the highlight of the selected rows above the view). Zero reuses nothing.
struct GanttFrameInputs {
  std::uint64_t model = 0;
  std::uint64_t selection = 0;
};

// The relationship lines are those built for the same model. The frame
// costs the rows in view: the loop starts at the first row reaching into
// the view and ends below it, widened only to a box being dragged and to
// the row a relate drag started from.
UIActions gantt_diagram(const GanttModel& model, const GanttRelationshipLines& lines,
                        std::span<const GroupLevel> levels, const Project& project, const GanttLayout& layout,
                        const std::function<bool(const Activity&)>& isSelected, const TimeScale& scale,
                        const Pane& pane, RenderPack& pack, const GanttFrameInputs& inputs = {});

} // namespace tvx::render
