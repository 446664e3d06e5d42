/*
 * Gives painters a cairo context that works in device pixels and brings the result to a wxDC. The
 * buffered painter draws into an image kept between frames and copies it over in end(). The direct
 * painter draws straight on the DC's own context, and uses a temporary image only when there is
 * none. In both, begin() and end() frame one painting, and the DC must live until end() because a
 * pointer to it is held.
 */
#include "tvx/ui/wx/cairo_paint.hpp"

#include "platform/dc_cairo.hpp"

#include <algorithm>

namespace tvx::ui::wx {

// A frame begun but not ended is discarded here, not copied to the window.
BufferedCairoPaint::~BufferedCairoPaint() {
  context_.reset();
  windowContext_.reset();
  backBuffer_.reset();
}

// Forgets the frame but keeps the back buffer and its size for the next begin().
void BufferedCairoPaint::dropFrame() {
  windowContext_.reset();
  context_.reset();
  surface_ = nullptr;
  dc_ = nullptr;
}

cairo_t* BufferedCairoPaint::begin(wxDC& dc) {
  dropFrame();
  if (cairo_t* window = platform::dc_cairo_context(dc)) {
    // Takes a reference of its own, so that resetting windowContext_ doesn't release the DC's.
    windowContext_.reset(cairo_reference(window));
  }
  dc_ = &dc;
  deviceScale_ = platform::dc_content_scale(dc);
  const wxSize size = dc.GetSize();
  frameWidth_ = platform::dc_device_pixels(size.x, deviceScale_);
  frameHeight_ = platform::dc_device_pixels(size.y, deviceScale_);
  // A buffer large enough both ways is reused. One of 800 by 600 serves a 600 by 400 frame, but a
  // 900 by 400 frame replaces it with exactly 900 by 400. The old buffer goes first, so the two
  // are never held together.
  if (!backBuffer_ || backBufferWidth_ < frameWidth_ || backBufferHeight_ < frameHeight_) {
    backBuffer_.reset();
    cairo_surface_t* target = windowContext_ ? cairo_get_target(windowContext_.get()) : nullptr;
    backBuffer_.reset(target != nullptr
                          ? cairo_surface_create_similar_image(target, CAIRO_FORMAT_RGB24, frameWidth_, frameHeight_)
                          : cairo_image_surface_create(CAIRO_FORMAT_RGB24, frameWidth_, frameHeight_));
    backBufferWidth_ = frameWidth_;
    backBufferHeight_ = frameHeight_;
  }
  surface_ = backBuffer_.get();
  // A new context starts without the last frame's clip or transform, but a reused buffer still has
  // its old pixels until clear() or the drawing covers them.
  context_.reset(cairo_create(surface_));
  return context_.get();
}

void BufferedCairoPaint::clear() {
  if (!context_) {
    return;
  }
  cairo_set_source_rgb(context_.get(), 1.0, 1.0, 1.0);
  cairo_paint(context_.get());
  cairo_surface_flush(surface_);
}

void BufferedCairoPaint::end() {
  if (surface_ == nullptr) {
    return;
  }
  cairo_surface_flush(surface_);
  // A buffer cairo could not make (a window too large for it) draws nothing;
  // copying it would put the window's own context into an error state.
  if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
    dropFrame();
    return;
  }
  if (windowContext_) {
    // The window's context maps device-independent pixels to the screen:
    // undo the content scale so that one buffer pixel is one screen pixel.
    cairo_t* window = windowContext_.get();
    cairo_save(window);
    // At a content scale of 2 this scales by 0.5, cancelling the window's doubling.
    cairo_scale(window, 1.0 / deviceScale_, 1.0 / deviceScale_);
    cairo_set_source_surface(window, surface_, 0.0, 0.0);
    cairo_pattern_set_filter(cairo_get_source(window), CAIRO_FILTER_NEAREST);
    // Replaces the window's pixels instead of blending with them; the nearest filter likewise
    // keeps them unmixed.
    cairo_set_operator(window, CAIRO_OPERATOR_SOURCE);
    cairo_paint(window);
    cairo_restore(window);
  } else if (dc_ != nullptr) {
    // Copies only the frame's part, since a reused buffer may be larger.
    platform::blit_image_surface(*dc_, surface_, std::min(frameWidth_, backBufferWidth_), std::min(frameHeight_, backBufferHeight_),
                 deviceScale_);
    ++blittedFrames_;
  }
  windowContext_.reset();
  context_.reset();
  surface_ = nullptr;
  dc_ = nullptr;
}

DirectCairoPaint::~DirectCairoPaint() { end(); }

cairo_t* DirectCairoPaint::begin(wxDC& dc) {
  // Finishes a frame left open, so its saved state or image isn't lost when the painter is used
  // again.
  end();
  dc_ = &dc;
  deviceScale_ = platform::dc_content_scale(dc);
  if (cairo_t* window = platform::dc_cairo_context(dc)) {
    context_.reset(cairo_reference(window));
    // Paired with the cairo_restore in end(), which takes back this scale and whatever state the
    // drawing set on the DC's context.
    cairo_save(window);
    cairo_scale(window, 1.0 / deviceScale_, 1.0 / deviceScale_);
    surface_ = cairo_get_target(window);
    return window;
  }
  const wxSize size = dc.GetSize();
  imageSurface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, platform::dc_device_pixels(size.x, deviceScale_),
                                                 platform::dc_device_pixels(size.y, deviceScale_)));
  surface_ = imageSurface_.get();
  context_.reset(cairo_create(surface_));
  return context_.get();
}

void DirectCairoPaint::end() {
  if (!context_) {
    return;
  }
  // The image exists only on the fallback path, so it tells which way begin() went: copy the image
  // over, or restore the DC's own context.
  if (imageSurface_) {
    context_.reset();
    if (dc_ != nullptr) {
      platform::blit_image_surface(*dc_, imageSurface_.get(), cairo_image_surface_get_width(imageSurface_.get()),
                   cairo_image_surface_get_height(imageSurface_.get()), deviceScale_);
    }
    imageSurface_.reset();
  } else {
    cairo_restore(context_.get());
    context_.reset();
  }
  surface_ = nullptr;
  dc_ = nullptr;
}

} // namespace tvx::ui::wx
