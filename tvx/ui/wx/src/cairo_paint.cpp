#include "tvx/ui/wx/cairo_paint.hpp"

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/image.h>

#include <cmath>
#include <cstdint>

namespace tvx::ui::wx {
namespace {

cairo_t* cairo_context_of(wxDC& dc) {
  wxDCImpl* impl = dc.GetImpl();
  return impl != nullptr ? static_cast<cairo_t*>(impl->GetCairoContext()) : nullptr;
}

double content_scale_of(const wxDC& dc) {
  const double scale = dc.GetContentScaleFactor();
  return scale > 0.0 ? scale : 1.0;
}

int device_pixels(int size, double scale) { return std::max(0, static_cast<int>(std::lround(size * scale))); }

// The top-left width × height pixels of a cairo image surface as a toolkit
// image; alpha is kept for ARGB32 (un-premultiplied).
wxImage image_of_surface(cairo_surface_t* surface, int width, int height) {
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const bool alpha = cairo_image_surface_get_format(surface) == CAIRO_FORMAT_ARGB32;
  wxImage image(width, height, false);
  if (alpha) {
    image.InitAlpha();
  }
  unsigned char* rgb = image.GetData();
  unsigned char* alphas = alpha ? image.GetAlpha() : nullptr;
  for (int y = 0; y < height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t pixel = row[x];
      unsigned a = alpha ? pixel >> 24 : 255u;
      auto channel = [&](unsigned shift) {
        const unsigned value = (pixel >> shift) & 0xffu;
        return static_cast<unsigned char>(a == 0 ? 0 : (a == 255 ? value : (value * 255u + a / 2) / a));
      };
      *rgb++ = channel(16);
      *rgb++ = channel(8);
      *rgb++ = channel(0);
      if (alphas != nullptr) {
        *alphas++ = static_cast<unsigned char>(a);
      }
    }
  }
  return image;
}

void blit_surface(wxDC& dc, cairo_surface_t* surface, int width, int height, double scale) {
  if (width <= 0 || height <= 0 || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    return;
  }
  const wxBitmap bitmap(image_of_surface(surface, width, height), -1, scale);
  dc.DrawBitmap(bitmap, 0, 0, true);
}

} // namespace

BufferedCairoPaint::~BufferedCairoPaint() {
  context_.reset();
  windowContext_.reset();
  backBuffer_.reset();
}

void BufferedCairoPaint::dropFrame() {
  windowContext_.reset();
  context_.reset();
  surface_ = nullptr;
  dc_ = nullptr;
}

cairo_t* BufferedCairoPaint::begin(wxDC& dc) {
  dropFrame();
  if (cairo_t* window = cairo_context_of(dc)) {
    windowContext_.reset(cairo_reference(window));
  }
  dc_ = &dc;
  deviceScale_ = content_scale_of(dc);
  const wxSize size = dc.GetSize();
  frameWidth_ = device_pixels(size.x, deviceScale_);
  frameHeight_ = device_pixels(size.y, deviceScale_);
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
    cairo_scale(window, 1.0 / deviceScale_, 1.0 / deviceScale_);
    cairo_set_source_surface(window, surface_, 0.0, 0.0);
    cairo_pattern_set_filter(cairo_get_source(window), CAIRO_FILTER_NEAREST);
    cairo_set_operator(window, CAIRO_OPERATOR_SOURCE);
    cairo_paint(window);
    cairo_restore(window);
  } else if (dc_ != nullptr) {
    blit_surface(*dc_, surface_, std::min(frameWidth_, backBufferWidth_), std::min(frameHeight_, backBufferHeight_),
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
  end();
  dc_ = &dc;
  deviceScale_ = content_scale_of(dc);
  if (cairo_t* window = cairo_context_of(dc)) {
    context_.reset(cairo_reference(window));
    cairo_save(window);
    cairo_scale(window, 1.0 / deviceScale_, 1.0 / deviceScale_);
    surface_ = cairo_get_target(window);
    return window;
  }
  const wxSize size = dc.GetSize();
  imageSurface_.reset(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, device_pixels(size.x, deviceScale_),
                                                 device_pixels(size.y, deviceScale_)));
  surface_ = imageSurface_.get();
  context_.reset(cairo_create(surface_));
  return context_.get();
}

void DirectCairoPaint::end() {
  if (!context_) {
    return;
  }
  if (imageSurface_) {
    context_.reset();
    if (dc_ != nullptr) {
      blit_surface(*dc_, imageSurface_.get(), cairo_image_surface_get_width(imageSurface_.get()),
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
