#pragma once

// Paint objects that turn a window's paint device context into a cairo
// surface for one frame. Windows that repaint whole areas draw into a back
// buffer that they keep between frames (BufferedCairoPaint); overlays and
// owner-drawn items draw straight on the device context (DirectCairoPaint).
//
// On GTK the device context brings its own cairo context (owned by the
// context, never destroyed here). The back buffer is in device pixels:
// client size times the window's content scale, and scenes are drawn on it
// at device scale = content scale, so they stay in device-independent
// pixels. A device context without a cairo context (a memory context, say)
// receives the frame as a blitted bitmap.

#include "tvx/render/cairo/utilities/cairo_handles.hpp"

#include <cairo.h>

class wxDC;

namespace tvx::ui::wx {

class BufferedCairoPaint {
public:
  BufferedCairoPaint() = default;
  // Releases the frame's context, the window's context and the back buffer.
  ~BufferedCairoPaint();
  BufferedCairoPaint(const BufferedCairoPaint&) = delete;
  BufferedCairoPaint& operator=(const BufferedCairoPaint&) = delete;

  // Opens a frame on the device context and returns the context of the back
  // buffer (valid until end, the next begin or destruction). A frame that
  // was never ended is dropped first. The buffer never shrinks: it is kept
  // while it covers the device context in both directions and otherwise
  // replaced by one of exactly the device context's size.
  cairo_t* begin(wxDC& dc);
  // Paints the whole back buffer white.
  void clear();
  // Copies the whole buffer to the window pixel for pixel (the window cuts
  // off what lies beyond it) and closes the frame.
  void end();

  // The surface the frame's draw pass draws on: the back buffer while a
  // frame is open.
  cairo_surface_t* surface() const { return surface_; }
  // Device pixels per device-independent pixel of the open frame.
  double deviceScale() const { return deviceScale_; }

  // The back buffer and the size it was made with (tests read its pixels).
  cairo_surface_t* backBuffer() const { return backBuffer_.get(); }
  int backBufferWidth() const { return backBufferWidth_; }
  int backBufferHeight() const { return backBufferHeight_; }
  // Frames that reached the window through a bitmap (no cairo context).
  int blittedFrames() const { return blittedFrames_; }

private:
  void dropFrame();

  cairo_surface_t* surface_ = nullptr;
  render::cairo::ContextHandle context_;
  render::cairo::SurfaceHandle backBuffer_;
  int backBufferWidth_ = 0;
  int backBufferHeight_ = 0;
  // The device context's own cairo context, referenced for the frame.
  render::cairo::ContextHandle windowContext_;
  wxDC* dc_ = nullptr;
  int frameWidth_ = 0;
  int frameHeight_ = 0;
  double deviceScale_ = 1.0;
  int blittedFrames_ = 0;
};

class DirectCairoPaint {
public:
  DirectCairoPaint() = default;
  DirectCairoPaint(const DirectCairoPaint&) = delete;
  DirectCairoPaint& operator=(const DirectCairoPaint&) = delete;
  ~DirectCairoPaint();

  // Returns a context that draws straight on the device context, in device
  // pixels (draw at deviceScale()); the device context's clip stays. A
  // leftover frame is closed first.
  cairo_t* begin(wxDC& dc);
  void end();

  cairo_surface_t* surface() const { return surface_; }
  double deviceScale() const { return deviceScale_; }

private:
  cairo_surface_t* surface_ = nullptr;
  render::cairo::ContextHandle context_;
  // Without a cairo context on the device context: an image blitted at end.
  render::cairo::SurfaceHandle imageSurface_;
  wxDC* dc_ = nullptr;
  double deviceScale_ = 1.0;
};

} // namespace tvx::ui::wx
