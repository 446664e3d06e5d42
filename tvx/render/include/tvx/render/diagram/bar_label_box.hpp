#pragma once

// Where the labels of a bar stand: a region around one of the bar's three
// anchors (its left end, its body, its right end) and the alignment of the
// text inside it.

#include "tvx/core/layout/bar.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <cstdint>

namespace tvx::render {

// The span of the grid around an anchor in which its labels stand.
inline constexpr double bar_label_region_span = 5000.0;
// How far above or below its anchor a label's box can reach: a box that
// grows over the anchor's whole height spans the region both ways, moved
// by at most one pixel.
inline constexpr double bar_label_box_reach = bar_label_region_span + 1.0;

// Cell 0 (above-left) to 8 (below-right), row by row, of the 3 x 3 grid
// around r that spans bar_label_region_span each way; cell 4 is r itself.
rect_di outer_region(const rect_di& r, int cell);

struct BarLabelBox {
  rect_di box;
  // 0 top or left, 1 centre, 2 bottom or right.
  std::uint8_t vertical = 1;
  std::uint8_t horizontal = 1;
};

// The box of a label position around the bar's left end, body and right
// end; a value outside the positions gives an empty box, centred.
BarLabelBox bar_label_box(BarLabelPosition position, const rect_di& left, const rect_di& body, const rect_di& right);

// The sides on which a label's text may run past the ends of its bar:
// labels beside an end run outwards from it, a label on the body that is
// not clipped to it runs past the body the way it is aligned.
struct BarLabelReach {
  bool before = false; // past the left end
  bool after = false;  // past the right end
};
BarLabelReach bar_label_reach(BarLabelPosition position, bool clipped);

} // namespace tvx::render
