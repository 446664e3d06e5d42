#pragma once

// What the paint objects need of a device context on GTK in place of a
// Win32 surface on its HDC: the context's own cairo context, the content
// scale it maps device-independent pixels with, and a bitmap copy for
// device contexts without cairo.

#include <cairo.h>

class wxDC;

namespace tvx::ui::wx::platform {

// The device context's cairo context, owned by the device context; null
// when it has none (a metafile or SVG context, say).
cairo_t* dc_cairo_context(wxDC& dc);

// Device pixels per device-independent pixel of the device context (1 when
// it reports none).
double dc_content_scale(const wxDC& dc);

// Device pixels of a size in device-independent pixels, never negative.
int dc_device_pixels(int size, double scale);

// Draws the top-left width × height pixels of an image surface on the
// device context as a bitmap of the given scale; nothing for a surface in
// an error state.
void blit_image_surface(wxDC& dc, cairo_surface_t* surface, int width, int height, double scale);

} // namespace tvx::ui::wx::platform
