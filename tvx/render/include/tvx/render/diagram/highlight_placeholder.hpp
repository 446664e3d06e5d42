#pragma once

// The selection highlight of a timescaled diagram: one shape of rounded
// rectangles pushed before the bars, which the bars of selected activities
// fill in while they are drawn, and which is then emptied while a box is
// dragged or has its rectangles beyond the view stretched into slivers.

#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <cstddef>

namespace tvx::render {

// Pushes the empty highlight shape (highlight colour, fill at fillAlpha)
// and answers its index in the pack's current command list.
std::size_t push_highlight_placeholder(RenderPack& pack, float fillAlpha);

// How far a stretched highlight reaches into the view.
inline constexpr double highlight_sliver_inset = 7.0;

// Empties the shape while a box is selecting; otherwise a rectangle wholly
// left of the visible span (inset by the sliver) is stretched to reach it
// from the left, one wholly right of it from the right. An index that no
// longer names the list is a programming error (std::out_of_range).
void fix_up_highlight(RenderPack& pack, std::size_t index, bool boxSelecting, const Pane& pane);

} // namespace tvx::render
