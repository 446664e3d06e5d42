#pragma once

// The straight runs of dashes (or solid runs) one stretch of a draw has
// stored into the image, while nothing painted since has changed their
// pixels. Thousands of relationship lines crossing a tall view fall on the
// same few columns with the same dots: a run whose pixels are all those of
// a run stored before, in the same colour, has nothing left to paint.

#include "tvx/render/cairo/draw/pixel_target.hpp"

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace tvx::render::cairo {

// The pixels of one run: along the axis, every pixel p in [first, last)
// whose place in the pattern's round, p modulo `round` (at most 64), has
// its bit set in `mask`; across it, [sideFirst, sideLast). A solid run is a
// round of one pixel.
struct RunPixels {
  bool horizontal = false;
  int sideFirst = 0, sideLast = 0;
  std::uint32_t pixel = 0;
  int round = 1;
  std::uint64_t mask = 1;
  int first = 0, last = 0;
};

class PaintedRuns {
public:
  // Whether every pixel of the run lies in a run recorded, within the
  // pixels [lo, hi) along the run's axis (the clip's extent there).
  bool covers(const RunPixels& run, int lo, int hi) const;
  // Records a run stored into the image.
  void add(const RunPixels& run);
  // Forgets the runs another paint may have changed in the box of target
  // pixels; those of the value stored there, when given, stay as they are.
  void forget(const PixelBox& area, std::optional<std::uint32_t> stored = std::nullopt);
  // Forgets the runs of other values than the one stored into the boxes.
  void forgetUnder(std::span<const PixelBox> boxes, std::uint32_t stored);
  // Forgets the runs within reach (user units) of the box of user space,
  // whole device pixels and an antialiased pixel more.
  void forget(cairo_t* context, double x0, double y0, double x1, double y1, double reach);
  void clear();
  bool empty() const { return runs_.empty(); }

private:
  struct Key {
    RunPixels pattern; // without its extent along the axis
    bool operator==(const Key& other) const;
  };
  struct KeyHash {
    std::size_t operator()(const Key& key) const;
  };
  struct Extent {
    int first, last;
  };
  static Key key_of(const RunPixels& run);
  // The runs by the group of columns (rows) their sides begin in, for
  // forgetting those of an area without visiting all: an end symbol is
  // forgotten under at every line.
  static constexpr int group_shift = 4;
  void file(const Key& key);

  std::unordered_map<Key, Extent, KeyHash> runs_;
  std::unordered_map<int, std::vector<Key>> groups_[2]; // across x, across y
  int widest_ = 0;
};

} // namespace tvx::render::cairo
