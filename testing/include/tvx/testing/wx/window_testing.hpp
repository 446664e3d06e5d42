#pragma once

// Helpers of tests that drive real windows on the private display.

#include <cairo.h>

#include <cstdint>
#include <string>
#include <string_view>

class wxDocManager;
class wxDocument;
class wxWindow;

namespace tvx::testing {

// Handles pending events, idle processing and the X server's replies until
// nothing is left for a few rounds (at most about two seconds).
void yield_until_idle();

// The same for a fixed number of rounds, for a press held in a chart: the
// chart asks for a frame at every idle cycle while a button is held, so it
// is never idle and each round paints. Twenty rounds let the pointer's events
// arrive and the frames they cause be painted.
void yield_rounds(int rounds = 20);

// Shows the window, presses Escape in it and yields; whether that hid it
// (a dialog ends as Cancel does).
bool escape_closes(wxWindow& window);

// Whether the keyboard focus is in the window or in one of its parts, as the
// toolkit sees it. wxWindow::FindFocus misses some focused controls: on GTK a
// choice's focus is on the button inside it, which the toolkit's window does
// not know.
bool holds_keyboard_focus(wxWindow& window);

// Repaints the window synchronously and yields until idle.
void repaint_now(wxWindow& window);

// Makes the document look as a project opened from its file does: saved,
// without changes, so that closing it asks nothing (a new or imported
// project counts as modified until it is saved).
void mark_saved(wxDocument& document);

// Closes every document of the manager without the save question.
void close_documents_unasked(wxDocManager& manager);

struct Rgb {
  std::uint8_t red = 0, green = 0, blue = 0;
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The colour of one pixel of an RGB24 or ARGB32 image surface (alpha
// ignored).
Rgb pixel_rgb(cairo_surface_t* surface, int x, int y);

// Where a screenshot of this name goes: screenshots/<name>.png under the
// test's working folder (its build folder), created when missing.
std::string screenshot_path(std::string_view name);

// Writes the surface as a PNG screenshot and returns its path.
std::string write_screenshot(cairo_surface_t* surface, std::string_view name);

// Grabs the window's area from the screen (ImageMagick's import of the root
// window) into a PNG screenshot and returns its path; empty when the grab
// failed.
std::string grab_window(wxWindow& window, std::string_view name);

// Reads a PNG file into an image surface (null handle on failure).
cairo_surface_t* read_png(const std::string& path);

// The content scale the display runs at (GDK_SCALE, 1 when unset).
double display_scale();

} // namespace tvx::testing
