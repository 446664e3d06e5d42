#pragma once

// The cairo context a device context already draws with: a GTK printer
// context's own (which maps the printer's device pixels to the print
// context), or the graphics context of a memory context (print previews).
// Borrowed: valid while the device context is, never destroyed by the
// caller. Null for a device context without one.

#include <cairo.h>

class wxDC;

namespace tvx::ui::wx {

cairo_t* cairo_for_dc(wxDC& dc);

} // namespace tvx::ui::wx
