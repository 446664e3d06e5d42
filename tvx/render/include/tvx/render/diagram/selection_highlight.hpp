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

// Merges rectangles into a highlight list one at a time. Adding r: it is
// appended when it meets none; otherwise the first one it meets (in list
// order) becomes their union, and when that union meets another rectangle,
// the first such one takes the union and the first is removed. Meeting is
// intersection with edges included, the horizontal spans widened by
// horizontalSlack on each side.
//
// A Select All adds a rectangle per row, so the merger keeps an index over
// the list (by position, each node holding the bounds of its rectangles)
// that finds the first rectangle met without testing every one; a short
// list is scanned. The index follows the list it last changed; a list of
// another size or storage is indexed afresh.
class HighlightMerger {
public:
  void add(std::vector<rect_di>& rects, const rect_di& r, double horizontalSlack);

private:
  // The bounds of the live rectangles below a node, in the terms the
  // meeting test compares: left and top edges, right and bottom ends.
  struct Bounds {
    double left;
    double top;
    double right;
    double bottom;
    std::size_t count;
  };

  void rebuild(const std::vector<rect_di>& rects);
  void grow();
  void set(std::size_t slot, const rect_di& r);
  void kill(std::size_t slot);
  void refresh(std::size_t node);
  // The first live slot in [from, to) whose rectangle meets the query, or
  // `npos`.
  std::size_t first_meeting(const rect_di& query, double slack, std::size_t from, std::size_t to) const;
  std::size_t first_meeting(std::size_t node, std::size_t nodeFrom, std::size_t nodeTo, const rect_di& inflatedQuery,
                            const rect_di& query, double slack, std::size_t from, std::size_t to) const;
  // The position in the list of a live slot.
  std::size_t position(std::size_t slot) const;

  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  // Every rectangle ever added, in list order; removed ones stay as dead
  // slots, so that a slot never moves.
  std::vector<rect_di> slots_;
  std::vector<bool> live_;
  // A complete binary tree over `capacity_` slots; node 1 is the root,
  // slot s is node capacity_ + s.
  std::vector<Bounds> tree_;
  std::size_t capacity_ = 0;
  const rect_di* data_ = nullptr;
  std::size_t size_ = 0;
};

// Merges r into the shape at the index of the current command list, while
// that command is still the highlight shape.
void add_selection_highlight(RenderPack& pack, std::size_t index, HighlightMerger& merger, const rect_di& r,
                             double horizontalSlack);

} // namespace tvx::render
