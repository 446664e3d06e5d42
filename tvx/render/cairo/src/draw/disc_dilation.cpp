#include "tvx/render/cairo/draw/disc_dilation.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <vector>

namespace tvx::render::cairo {

namespace {

using CoverageTable = std::array<unsigned char, 256>;

// One pixel offset of the grown disc and what a source pixel lends the
// pixel at that offset, by the source's coverage.
struct DiscOffset {
  int dx, dy;
  CoverageTable lent;
};

// A source pixel of coverage m is taken as an ink square of half side
// m - 1/2 about its centre (the whole pixel when full; on a straight edge
// through it, where the edge lies), or below half coverage as ink 1/2 - m
// short of its centre. A pixel at distance t from that ink is
// covered clamp(radius + 1/2 - t, 0, 1) by the ink grown by the disc.
std::vector<DiscOffset> disc_offsets(double radius) {
  std::vector<DiscOffset> offsets;
  const int reach = static_cast<int>(std::ceil(radius + 1.0));
  for (int dy = -reach; dy <= reach; ++dy) {
    for (int dx = -reach; dx <= reach; ++dx) {
      DiscOffset offset{dx, dy, {}};
      bool lends = false;
      for (int m = 1; m < 256; ++m) {
        const double half = m / 255.0 - 0.5;
        const double t = half >= 0.0
                             ? std::hypot(std::max(std::abs(dx) - half, 0.0), std::max(std::abs(dy) - half, 0.0))
                             : std::hypot(dx, dy) - half;
        double covered = std::clamp(radius + 0.5 - t, 0.0, 1.0) * 255.0;
        if (dx == 0 && dy == 0) {
          covered = std::max<double>(covered, m);
        }
        offset.lent[static_cast<std::size_t>(m)] = static_cast<unsigned char>(std::lround(covered));
        lends = lends || covered >= 0.5;
      }
      if (lends) {
        offsets.push_back(offset);
      }
    }
  }
  return offsets;
}

// Labels come in runs of one pen width: the last radius's table serves.
const std::vector<DiscOffset>& offsets_for(double radius) {
  thread_local double tableRadius = -1.0;
  thread_local std::vector<DiscOffset> table;
  if (radius != tableRadius) {
    table = disc_offsets(radius);
    tableRadius = radius;
  }
  return table;
}

} // namespace

SurfaceHandle dilate_by_disc(cairo_surface_t* mask, double radius) {
  cairo_surface_flush(mask);
  const int width = cairo_image_surface_get_width(mask);
  const int height = cairo_image_surface_get_height(mask);
  const int sourceStride = cairo_image_surface_get_stride(mask);
  const unsigned char* source = cairo_image_surface_get_data(mask);
  SurfaceHandle grown(cairo_image_surface_create(CAIRO_FORMAT_A8, width, height));
  const int stride = cairo_image_surface_get_stride(grown.get());
  unsigned char* target = cairo_image_surface_get_data(grown.get());
  std::fill(target, target + static_cast<std::ptrdiff_t>(stride) * height, 0);
  // Rows without ink lend nothing.
  std::vector<bool> inked(static_cast<std::size_t>(height), false);
  for (int y = 0; y < height; ++y) {
    const unsigned char* row = source + static_cast<std::ptrdiff_t>(y) * sourceStride;
    inked[static_cast<std::size_t>(y)] = std::any_of(row, row + width, [](unsigned char m) { return m != 0; });
  }
  // One pass over the image per offset.
  for (const DiscOffset& offset : offsets_for(radius)) {
    const int x0 = std::max(0, -offset.dx);
    const int x1 = std::min(width, width - offset.dx);
    const int y0 = std::max(0, -offset.dy);
    const int y1 = std::min(height, height - offset.dy);
    for (int y = y0; y < y1; ++y) {
      if (!inked[static_cast<std::size_t>(y)]) {
        continue;
      }
      const unsigned char* from = source + static_cast<std::ptrdiff_t>(y) * sourceStride;
      unsigned char* to = target + static_cast<std::ptrdiff_t>(y + offset.dy) * stride + offset.dx;
      for (int x = x0; x < x1; ++x) {
        to[x] = std::max(to[x], offset.lent[from[x]]);
      }
    }
  }
  cairo_surface_mark_dirty(grown.get());
  return grown;
}

} // namespace tvx::render::cairo
