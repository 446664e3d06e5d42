#pragma once

// Rubber-band (box) selection over the empty area of a timescaled diagram,
// shared by the Gantt and network diagrams: a left drag that starts on the
// empty area, shows a translucent rectangle while the button is held and,
// on the frame it is released, clears the selection so that the bars inside
// the rectangle select themselves.

#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"
#include "tvx/render/hashing/render_hash.hpp"
#include "tvx/render/interaction/interaction.hpp"

#include <cstdint>
#include <optional>

namespace tvx::render {

// The empty area of a diagram pane (a plain hash: diagrams own no parent
// identifier) and the box drag that starts on it.
inline constexpr std::uint64_t empty_diagram_area_id = fnv1a_text("empty_diagram_area");
inline constexpr std::uint64_t box_selection_id = make_id(empty_diagram_area_id, "box_select");

// The box of this frame in content coordinates: set while the drag lasts
// and on the frame it is released.
struct BoxDrag {
  std::optional<rect_di> rect;
  bool released = false;
};

// The release (ClearSelection appended) or the drag in progress (the box
// drawn with the highlight colour, its fill at fillAlpha). The start corner
// keeps the scroll of the press, so scrolling during the drag keeps it
// fixed in content coordinates.
BoxDrag box_selection_drag(const Pane& pane, RenderPack& pack, UIActions& actions, float fillAlpha);

// Starts a box drag when nothing else took the press: the record keeps the
// pane and captures the mouse, so the drag follows it outside the pane.
void start_box_selection(const Pane& pane, RenderPack& pack);

} // namespace tvx::render
