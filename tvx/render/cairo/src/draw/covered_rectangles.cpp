#include "tvx/render/cairo/draw/covered_rectangles.hpp"

#include "tvx/render/cairo/draw/opaque_rectangle.hpp"
#include "tvx/render/cairo/draw/pixel_target.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <optional>
#include <variant>

namespace tvx::render::cairo {

namespace {

// Device coordinates beyond this are left alone.
constexpr double cover_max_coordinate = 1e12;
// The distinct rows of bands kept; rectangles on others cover nothing.
constexpr std::size_t cover_max_bands = 64;

struct CoverBox {
  std::int64_t x0, y0, x1, y1;
};

// Whether the context draws opaque rectangles as boxes of whole pixels of
// an image whose pixels are the device units, clipped on whole pixels (a
// clip edge inside a pixel paints the covering rectangle there in part).
bool covering_state(cairo_t* context) {
  if (!draws_opaque_boxes(context)) {
    return false;
  }
  cairo_matrix_t m;
  cairo_get_matrix(context, &m);
  const std::optional<PixelTarget> target = pixel_target(context, m);
  return target && target->offsetX == std::round(target->offsetX) && target->offsetY == std::round(target->offsetY);
}

// Every pixel the rectangle can touch: its path grown by half the pen on
// each side (a fill alone reaches half way into the pixels around its
// edges, which are those of a pen of width 1).
std::optional<CoverBox> pixels_touched(const DeviceRect& d) {
  const double half = d.penWidth / 2;
  const double x0 = std::floor(d.x0 - half), y0 = std::floor(d.y0 - half);
  const double x1 = std::ceil(d.x1 + half), y1 = std::ceil(d.y1 + half);
  if (!(std::abs(x0) < cover_max_coordinate && std::abs(y0) < cover_max_coordinate && std::abs(x1) < cover_max_coordinate &&
        std::abs(y1) < cover_max_coordinate)) {
    return std::nullopt;
  }
  return CoverBox{static_cast<std::int64_t>(x0), static_cast<std::int64_t>(y0), static_cast<std::int64_t>(x1),
                  static_cast<std::int64_t>(y1)};
}

} // namespace

CoveredRectangles::Band& CoveredRectangles::band(std::int64_t y0, std::int64_t y1) {
  for (Band& b : bands_) {
    if (b.y0 == y0 && b.y1 == y1) {
      return b;
    }
  }
  Band& made = bands_.emplace_back();
  made.y0 = y0;
  made.y1 = y1;
  return made;
}

bool CoveredRectangles::coveredBy(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) const {
  for (const Band& b : bands_) {
    if (b.y0 > y0 || b.y1 < y1) {
      continue;
    }
    auto after = b.spans.upper_bound(x0);
    if (after != b.spans.begin() && std::prev(after)->second >= x1) {
      return true;
    }
  }
  return false;
}

void CoveredRectangles::find(std::span<const DrawCommand> commands, cairo_t* context) {
  covered_.assign(commands.size(), 0);
  bands_.clear();
  if (!covering_state(context)) {
    return;
  }
  // From the last command back: each rectangle meets the pixels painted
  // over after it.
  for (std::size_t i = commands.size(); i-- > 0;) {
    const auto* r = std::get_if<DrawRectangle>(&commands[i]);
    if (r == nullptr || (!r->pen && !r->fill)) {
      continue;
    }
    const DeviceRect d = device_rect(*r, context);
    const std::optional<CoverBox> box = pixels_touched(d);
    if (!box) {
      continue;
    }
    if (coveredBy(box->x0, box->y0, box->x1, box->y1)) {
      covered_[i] = 1;
      continue;
    }
    if (!paints_opaque_box(*r, d) || (bands_.size() >= cover_max_bands && !std::any_of(bands_.begin(), bands_.end(), [&](const Band& b) {
                                  return b.y0 == box->y0 && b.y1 == box->y1;
                                }))) {
      continue;
    }
    // The span joins those it meets or touches.
    std::map<std::int64_t, std::int64_t>& spans = band(box->y0, box->y1).spans;
    std::int64_t x0 = box->x0;
    std::int64_t x1 = box->x1;
    auto at = spans.upper_bound(x0);
    if (at != spans.begin() && std::prev(at)->second >= x0) {
      --at;
      x0 = at->first;
      x1 = std::max(x1, at->second);
      at = spans.erase(at);
    }
    while (at != spans.end() && at->first <= x1) {
      x1 = std::max(x1, at->second);
      at = spans.erase(at);
    }
    spans.emplace_hint(at, x0, x1);
  }
}

} // namespace tvx::render::cairo
