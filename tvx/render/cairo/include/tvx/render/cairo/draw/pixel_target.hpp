#pragma once

// An image under a cairo context whose pixels a painter may store directly
// where the result is certain to be the one cairo's drawing gives: 32-bit
// pixels without a device scale, and a clip of whole-pixel rectangles.
// Storing an opaque colour into whole pixels gives exactly what cairo's
// over operator leaves there, at a fraction of its cost.

#include <cairo.h>

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace tvx::render::cairo {

// Target pixels [x0, x1) x [y0, y1).
struct PixelBox {
  int x0, y0, x1, y1;
};

struct PixelTarget {
  cairo_surface_t* surface = nullptr;
  // From device space to the target's pixels.
  double offsetX = 0, offsetY = 0;
  // The clip in target pixels, within the image.
  std::vector<PixelBox> clip;
};

// The context's target, when it is such an image and its clip, through the
// matrix (the context's, a scaling and translating one), is whole pixels.
std::optional<PixelTarget> pixel_target(cairo_t* context, const cairo_matrix_t& matrix);

// Whether the context's clip is rectangles on whole device pixels (exactly,
// through the context's matrix, which neither rotates nor skews).
bool clip_on_whole_device_pixels(cairo_t* context);

// pixel_target for the commands of one stretch of a display list, which
// share the context's clip and transformation: asked of cairo once (the
// clip's rectangles are copied out of it each time) while the context and
// the matrix stay those of the first question. The executor forgets it
// wherever a stretch ends.
class StretchPixelTarget {
public:
  const std::optional<PixelTarget>& get(cairo_t* context, const cairo_matrix_t& matrix);
  // clip_on_whole_device_pixels, kept likewise while the context and its
  // matrix stay those of the first question.
  bool clipOnWholeDevicePixels(cairo_t* context);
  void forget() {
    known_ = false;
    wholeKnown_ = false;
  }

private:
  bool known_ = false;
  cairo_t* context_ = nullptr;
  cairo_matrix_t matrix_{};
  std::optional<PixelTarget> target_;
  bool wholeKnown_ = false;
  cairo_t* wholeContext_ = nullptr;
  cairo_matrix_t wholeMatrix_{};
  bool whole_ = false;
};

// The stored value of an opaque colour in the target's format, as cairo
// writes it.
std::uint32_t stored_pixel(const PixelTarget& target, double red, double green, double blue);

// Stores the pixel value into the boxes, within the clip.
void store_pixels(const PixelTarget& target, std::uint32_t pixel, std::span<const PixelBox> boxes);

} // namespace tvx::render::cairo
