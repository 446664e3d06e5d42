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

// The relationship lines are those built for the same model. The frame
// costs the rows in view: the loop starts at the first row reaching into
// the view and ends below it, widened only to a box being dragged and to
// the row a relate drag started from.
UIActions gantt_diagram(const GanttModel& model, const GanttRelationshipLines& lines,
                        std::span<const GroupLevel> levels, const Project& project, const GanttLayout& layout,
                        const std::function<bool(const Activity&)>& isSelected, const TimeScale& scale,
                        const Pane& pane, RenderPack& pack);

} // namespace tvx::render
