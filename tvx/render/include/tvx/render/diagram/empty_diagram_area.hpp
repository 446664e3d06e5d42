#pragma once

// The empty area of a timescaled diagram pane, drawn after everything else
// so that bars and handles take presses first: a left press there starts a
// box selection, a right click asks for the pane's context menu, and a
// relate drag dropped there asks for relationships to activities the user
// picks.

#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"

namespace tvx::render {

// The relate drag a bar end started, when that is what is active; it ends
// on a bar end or here.
const RelateDrag* active_relate_drag(const RenderPack& pack);

void empty_diagram_area(const Pane& pane, const ContextMenuSubject& menu, RenderPack& pack, UIActions& actions);

} // namespace tvx::render
