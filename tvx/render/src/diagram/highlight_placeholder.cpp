/*
 * Pushes a highlight shape without rectangles to hold its place in the command list, then finishes
 * it once its rectangles have been filled in. The index that push_highlight_placeholder returns
 * leads fix_up_highlight back to the shape, so both need the same current command list.
 */
#include "tvx/render/diagram/highlight_placeholder.hpp"

#include <cmath>
#include <variant>

namespace tvx::render {

namespace {

// Moves one vertical edge to x, keeping the other.
void stretch_left_edge_to(rect_di& r, double x) {
  // Taken before r.x moves, as it depends on it.
  const double right = r.x + r.width;
  r.x = std::min(x, right);
  r.width = std::abs(right - x);
}

void stretch_right_edge_to(rect_di& r, double x) {
  r.x = std::min(x, r.x);
  r.width = std::abs(x - r.x);
}

} // namespace

std::size_t push_highlight_placeholder(RenderPack& pack, float fillAlpha) {
  const std::size_t index = pack.currentCommands().size();
  const Color& highlight = pack.platform->highlightColor;
  Color fill = highlight;
  fill.alpha = fillAlpha;
  pack.push(DrawShape{{}, 2.0, Pen{highlight, 1.0, 0, 0}, SolidBrush{fill}});
  return index;
}

void fix_up_highlight(RenderPack& pack, std::size_t index, bool boxSelecting, const Pane& pane) {
  auto* shape = std::get_if<DrawShape>(&pack.currentCommands().at(index));
  if (shape == nullptr) return;
  if (boxSelecting) {
    shape->rects.clear();
    return;
  }
  const double left = pane.scroll.x + highlight_sliver_inset;
  const double right = pane.scroll.x + pane.rect.width - highlight_sliver_inset;
  for (rect_di& r : shape->rects) {
    // A rectangle wholly left of the view is stretched until a sliver shows: with left at 102, one
    // from 40 to 60 then runs from 40 to 102.
    if (r.x + r.width < left && r.x <= right) stretch_right_edge_to(r, left);
    if (r.x > right && r.x + r.width >= left) stretch_left_edge_to(r, right);
  }
}

} // namespace tvx::render
