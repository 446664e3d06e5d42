#pragma once

// The selection highlight of a diagram: one shape of rounded rectangles,
// pushed empty before the bars and grown by each selected bar. Rectangles
// of neighbouring bars merge, one merge step per added rectangle, so that
// a run of selected rows shows as one band.

#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <cstddef>
#include <vector>

namespace tvx::render {

// Adds r to the rectangles: appended when it meets none; otherwise the
// first one it meets becomes their union, and when that union meets another
// rectangle, that one takes the union and the first is removed. Meeting is
// intersection with edges included, the horizontal spans widened by
// horizontalSlack on each side.
void merge_highlight_rect(std::vector<rect_di>& rects, const rect_di& r, double horizontalSlack);

// merge_highlight_rect into the shape at the index of the current command
// list, while that command is still the highlight shape.
void add_selection_highlight(RenderPack& pack, std::size_t index, const rect_di& r, double horizontalSlack);

} // namespace tvx::render
