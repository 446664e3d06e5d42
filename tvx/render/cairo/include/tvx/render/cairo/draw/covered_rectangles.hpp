#pragma once

// Rectangles and end symbols of a display list that later rectangles paint
// over wholly. A rolled-up heading line of a Gantt chart draws the bars of
// every activity of its group, thousands of them on a few hundred pixels;
// most fall on pixels that bars drawn after them paint again, and cairo's
// fill and stroke of each cost far more than finding them.
//
// A rectangle may go undrawn when every pixel it can touch is painted, in a
// later command of the same stretch (one transformation and one clip), by
// rectangles that leave nothing of what lay below: an opaque solid or
// hatched fill, an opaque solid pen, both on whole device pixels (as the
// executor snaps them).
// Whatever is drawn in between is painted over too, so the picture is the
// same to the pixel. The end symbols among the bars (polygons, circles and
// arcs, antialiased) go the same way when every pixel of the extents cairo
// gives for their fill and stroke is painted over.

#include "tvx/render/display_list/draw_command.hpp"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace tvx::render::cairo {

class CoveredRectangles {
public:
  // Works out which rectangles of the commands are painted over, for the
  // context's present state. The commands must hold no change of
  // transformation or clip (nor groups, whose layers run in between).
  // Marks none when the context's state leaves any doubt.
  void find(std::span<const DrawCommand> commands, cairo_t* context);

  // Whether the command at this index of the last find is painted over.
  bool covered(std::size_t index) const { return index < covered_.size() && covered_[index] != 0; }

private:
  // The pixels [x0, x1) already painted over on the rows [y0, y1) by the
  // rectangles after the one at hand, disjoint and sorted by their start.
  struct Band {
    std::int64_t y0 = 0;
    std::int64_t y1 = 0;
    std::map<std::int64_t, std::int64_t> spans;
  };

  Band& band(std::int64_t y0, std::int64_t y1);
  bool coveredBy(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const;

  std::vector<std::uint8_t> covered_;
  std::vector<Band> bands_;
};

} // namespace tvx::render::cairo
