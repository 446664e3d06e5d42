#pragma once

// Every address the program opens in the web browser goes through one
// launcher, so that tests see each call instead of starting a browser.
// GUI thread only.

#include <wx/string.h>

#include <functional>
#include <string_view>

namespace tvx::ui::wx {

// Opens the address; returns whether the browser started.
using BrowserLauncher = std::function<bool(const wxString& address)>;

// Opens the address with the launcher in place: the toolkit's default
// browser (busy cursor while it starts) unless a test replaced it.
bool launch_browser(const wxString& address);

// Puts a launcher in place for the object's life, then the previous one back.
class ScopedBrowserLauncher {
public:
  explicit ScopedBrowserLauncher(BrowserLauncher launcher);
  ~ScopedBrowserLauncher();
  ScopedBrowserLauncher(const ScopedBrowserLauncher&) = delete;
  ScopedBrowserLauncher& operator=(const ScopedBrowserLauncher&) = delete;

private:
  BrowserLauncher previous_;
};

// A UTF-8 address parsed as a URI and rebuilt in its escaped form, as a
// control or the browser gets it.
wxString escaped_browser_address(std::string_view address);

} // namespace tvx::ui::wx
