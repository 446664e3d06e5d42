#pragma once

// The diagram pane of a network layout, one frame: non-working-time
// shading, the layout's sightlines, the bands and labels of the groups, the
// bars of the nodes on the lines in view, the selection highlight, the box
// selection and the reactions of the empty diagram area. A press on a
// group's label selects the group's activities and starts dragging them to
// other lines. Used for the window and for printed pages (no mouse).

#include "tvx/core/layout/grouping.hpp"
#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/time/time_scale.hpp"

#include <functional>
#include <span>

namespace tvx {
class Activity;
class NetworkLayout;
class Project;
} // namespace tvx

namespace tvx::render {

class NetworkModel;

// The action list is cleared first and returned. The nodes visited are
// those on the lines in view (and in a box being dragged); selected nodes
// elsewhere only while a line drag moves them or a box released with a
// modifier keeps them selected.
UIActions& network_diagram(UIActions& actions, const NetworkModel& model, std::span<const GroupLevel> levels,
                           const Project& project, const NetworkLayout& layout,
                           const std::function<bool(const Activity&)>& isSelected, const TimeScale& scale,
                           const Pane& pane, RenderPack& pack);

} // namespace tvx::render
