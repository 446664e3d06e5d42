/*
 * Lets tests drive windows without a running main loop and look at what was drawn. Events are
 * pumped by hand: yield_until_idle goes on until the application has settled, yield_rounds for a
 * fixed number of rounds. The helpers that close, repaint or grab a window rely on
 * yield_until_idle, so that queued work is done before they return or take the picture.
 * Screenshots go to a folder below the current directory, and an empty path reports that none was
 * written.
 */
#include "tvx/testing/wx/window_testing.hpp"

#include <wx/app.h>
#include <wx/docview.h>
#include <wx/evtloop.h>
#include <wx/utils.h>
#include <wx/window.h>

#ifdef __WXGTK__
#include <dlfcn.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace tvx::testing {

namespace {

// Dispatches one pending event, waiting at most a moment: GTK may report an
// event pending that a blocking dispatch then never gets (a source that is
// no longer ready when the loop checks it again), and a blocking dispatch
// would hang the test. False when nothing was dispatched.
bool dispatch_pending_event() {
  wxEventLoopBase* loop = wxEventLoopBase::GetActive();
  if (loop == nullptr) {
    return wxTheApp->Dispatch();
  }
  // A timeout gives -1 and a request to leave the loop gives 0; both count as nothing dispatched
  // and end the caller's inner loop.
  return loop->DispatchTimeout(50) > 0;
}

} // namespace

bool holds_keyboard_focus(wxWindow& window) {
#ifdef __WXGTK__
  // Looked up in the GTK library the toolkit has loaded: its development
  // headers are not part of the build.
  using GetToplevel = void* (*)(void* widget);
  using GetFocus = void* (*)(void* window);
  using IsAncestor = int (*)(void* widget, void* ancestor);
  // Looked up once per process. If one of the three functions is not found, the toolkit's own
  // focus search below is used.
  static const auto get_toplevel = reinterpret_cast<GetToplevel>(dlsym(RTLD_DEFAULT, "gtk_widget_get_toplevel"));
  static const auto get_focus = reinterpret_cast<GetFocus>(dlsym(RTLD_DEFAULT, "gtk_window_get_focus"));
  static const auto is_ancestor = reinterpret_cast<IsAncestor>(dlsym(RTLD_DEFAULT, "gtk_widget_is_ancestor"));
  void* widget = window.GetHandle();
  if (widget != nullptr && get_toplevel != nullptr && get_focus != nullptr && is_ancestor != nullptr) {
    // Asks for the focus widget within the top-level window, which GTK keeps even while that
    // window is not the active one on the desktop.
    void* focus = get_focus(get_toplevel(widget));
    return focus != nullptr && (focus == widget || is_ancestor(focus, widget) != 0);
  }
#endif
  // Walks up from the focused window, so focus in a child counts for its parents too.
  for (const wxWindow* focus = wxWindow::FindFocus(); focus != nullptr; focus = focus->GetParent()) {
    if (focus == &window) {
      return true;
    }
  }
  return false;
}

void yield_until_idle() {
  if (wxTheApp == nullptr) {
    return;
  }
  int quietRounds = 0;
  // Idle means three quiet rounds in a row; any activity starts the count again. The limit of 400
  // rounds ends the wait for a window that never settles, and the caller is not told.
  for (int round = 0; round < 400 && quietRounds < 3; ++round) {
    bool busy = false;
    while (wxTheApp->Pending() && dispatch_pending_event()) {
      busy = true;
    }
    wxTheApp->ProcessPendingEvents();
    // ProcessIdle stands first because || would skip the call when busy is already true.
    busy = wxTheApp->ProcessIdle() || busy;
    // The argument makes a nested call return quietly if a yield is already under way.
    wxTheApp->Yield(true);
    if (busy) {
      quietRounds = 0;
    } else {
      ++quietRounds;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
}

void yield_rounds(int rounds) {
  if (wxTheApp == nullptr) {
    return;
  }
  // Neither checks for quiet nor sleeps, so the number of rounds is fixed even while the
  // application stays busy.
  for (int round = 0; round < rounds; ++round) {
    while (wxTheApp->Pending() && dispatch_pending_event()) {
    }
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxTheApp->Yield(true);
  }
}

bool escape_closes(wxWindow& window) {
  // Shown first, since a window that was hidden all along would pass for closed at the end.
  window.Show();
  yield_until_idle();
  wxKeyEvent escape(wxEVT_CHAR_HOOK);
  escape.m_keyCode = WXK_ESCAPE;
  escape.SetEventObject(&window);
  // Handed directly to the window's handler, so the test does not depend on keyboard focus.
  window.GetEventHandler()->ProcessEvent(escape);
  yield_until_idle();
  return !window.IsShown();
}

void repaint_now(wxWindow& window) {
  // Refresh only marks the window as needing paint; Update paints it now.
  window.Refresh();
  window.Update();
  yield_until_idle();
}

void mark_saved(wxDocument& document) {
  // wxDocument counts as already saved only when it is unmodified and also flagged as saved, so
  // both are set.
  document.Modify(false);
  document.SetDocumentSaved(true);
}

void close_documents_unasked(wxDocManager& manager) {
  // Clearing the modified flags first keeps the closing below from asking whether to save.
  for (wxDocument* document : manager.GetDocumentsVector()) {
    document->Modify(false);
  }
  manager.CloseDocuments(true);
}

Rgb pixel_rgb(cairo_surface_t* surface, int x, int y) {
  // Pending drawing must reach the memory before it is read directly.
  cairo_surface_flush(surface);
  // The stride is in bytes and can exceed the width of the pixels, so the row is found in bytes
  // before the cast to 32-bit pixels. The surface must be an image surface with 32-bit pixels, and
  // x and y must lie inside it.
  const unsigned char* row =
      cairo_image_surface_get_data(surface) + static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
  // Read as a whole number, so the shifts hold for either byte order: 0x00112233 gives red 0x11,
  // green 0x22 and blue 0x33. The top byte is dropped.
  const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x];
  return Rgb{static_cast<std::uint8_t>(pixel >> 16), static_cast<std::uint8_t>(pixel >> 8),
             static_cast<std::uint8_t>(pixel)};
}

std::string screenshot_path(std::string_view name) {
  const std::filesystem::path folder = std::filesystem::current_path() / "screenshots";
  std::filesystem::create_directories(folder);
  return (folder / (std::string(name) + ".png")).string();
}

std::string write_screenshot(cairo_surface_t* surface, std::string_view name) {
  const std::string path = screenshot_path(name);
  cairo_surface_flush(surface);
  return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS ? path : std::string();
}

std::string grab_window(wxWindow& window, std::string_view name) {
  yield_until_idle();
  const std::string path = screenshot_path(name);
  // An old picture of the same name would otherwise satisfy the existence check below.
  std::filesystem::remove(path);
  // Screen coordinates are device-independent; the root window has device
  // pixels.
  const double scale = window.GetContentScaleFactor();
  const wxRect rect = window.GetScreenRect();
  // Width x height + left + top in device pixels: at scale 2, a 100 by 50 window at (10, 20) gives
  // "200x100+20+40".
  const std::string geometry = std::to_string(static_cast<int>(rect.width * scale)) + "x" +
                               std::to_string(static_cast<int>(rect.height * scale)) + "+" +
                               std::to_string(static_cast<int>(rect.x * scale)) + "+" +
                               std::to_string(static_cast<int>(rect.y * scale));
  // Cuts the area out of the root window, so whatever covers the window on screen is in the
  // picture too.
  const std::string command = "import -window root -crop " + geometry + " +repage '" + path + "'";
  if (std::system(command.c_str()) != 0 || !std::filesystem::exists(path)) {
    return std::string();
  }
  return path;
}

// The caller owns the surface and must destroy it. On failure cairo returns a surface in an error
// state, not null.
cairo_surface_t* read_png(const std::string& path) { return cairo_image_surface_create_from_png(path.c_str()); }

double display_scale() {
  const char* const text = std::getenv("GDK_SCALE");
  const int scale = text != nullptr ? std::atoi(text) : 1;
  // Text that is not a number reads as 0 and falls back to 1.
  return scale > 0 ? scale : 1.0;
}

} // namespace tvx::testing
