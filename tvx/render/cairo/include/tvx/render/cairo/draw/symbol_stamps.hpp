#pragma once

// End symbols of one look drawn again and again from masks made once. A
// rolled-up heading line of a Gantt chart draws a symbol at both ends of
// every bar of its group, thousands of copies of a few shapes on one row of
// pixels, and cairo strokes, rasterises and composites each one anew.
//
// cairo holds a path in device units of 1/256 pixel. Two symbols whose
// paths, as cairo holds them, are the same path moved by whole pixels along
// one row get the same coverage from cairo's scan converter, which works on
// differences of those coordinates; its stroker does too, but for a mitred
// corner, whose tip it works out from the absolute y and as an offset added
// to the absolute x. So a stamp holds on its own row of pixels, within the
// power-of-two span of columns its box lies in (where that sum rounds
// alike). Its path is read back from cairo for each symbol and compared;
// cairo's coverage of its fill and of its stroke is taken once from a
// drawing of its own in the same place, and composited into the image as
// cairo blends opaque colours through such coverage.
//
// Only symbols of a look seen a few times in a pass are stamped: a stamp
// costs two of cairo's drawings, so a symbol drawn once or twice (on most
// lines of a chart) goes to cairo at once. And only where the result is
// certain to be cairo's: an image target of 32-bit pixels without a device
// offset or scale, a clip of one whole-pixel rectangle holding the stamp, a
// scaling and translating matrix, the over operator, default antialiasing,
// an opaque solid fill or none and an opaque solid pen (style 0, default
// antialiasing) or a transparent one or none.

#include "tvx/render/cairo/draw/pixel_target.hpp"
#include "tvx/render/display_list/draw_command.hpp"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tvx::render::cairo {

class SymbolStamps {
public:
  SymbolStamps();
  ~SymbolStamps();
  SymbolStamps(const SymbolStamps&) = delete;
  SymbolStamps& operator=(const SymbolStamps&) = delete;

  // Draws the symbol as the executor would (fill, then stroke) from its
  // stamp on the stretch's target; false, with nothing drawn, where it
  // cannot be certain of cairo's pixels or the look is not yet repeated.
  bool draw(const DrawPolygon& symbol, cairo_t* context, StretchPixelTarget& target);
  bool draw(const DrawCircle& symbol, cairo_t* context, StretchPixelTarget& target);
  bool draw(const DrawArc& symbol, cairo_t* context, StretchPixelTarget& target);

  // Symbols drawn from a stamp so far.
  std::size_t stamped() const { return stamped_; }

  struct Stamp;

private:
  template <typename Symbol> bool drawSymbol(const Symbol& symbol, cairo_t* context, StretchPixelTarget& target);

  // How often each look (shape, style and row, not the column) came.
  std::unordered_map<std::uint64_t, int> sightings_;
  // By a hash of the path as cairo holds it, from the pixel of its start.
  std::unordered_multimap<std::uint64_t, std::unique_ptr<Stamp>> stamps_;
  // The path of the symbol being drawn, kept to spare an allocation a
  // symbol.
  std::vector<std::int64_t> path_;
  std::size_t stamped_ = 0;
};

} // namespace tvx::render::cairo
