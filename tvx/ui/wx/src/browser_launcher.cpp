/*
 * Sends browser launches through one replaceable function, which starts as the toolkit's default
 * browser call and can be swapped for the life of a scope.
 */
#include "tvx/ui/wx/browser_launcher.hpp"

#include <wx/uri.h>
#include <wx/utils.h>

#include <utility>

namespace tvx::ui::wx {
namespace {

bool launch_default_browser(const wxString& address) { return wxLaunchDefaultBrowser(address); }

BrowserLauncher& installed_browser_launcher() {
  static BrowserLauncher launcher = &launch_default_browser;
  return launcher;
}

} // namespace

bool launch_browser(const wxString& address) {
  const BrowserLauncher& launcher = installed_browser_launcher();
  // An installed but empty launcher opens nothing and reports failure.
  return launcher ? launcher(address) : false;
}

// Keeps the launcher it displaces and puts it back on destruction, so nested scopes must end in
// reverse order of their making.
ScopedBrowserLauncher::ScopedBrowserLauncher(BrowserLauncher launcher)
    : previous_(std::exchange(installed_browser_launcher(), std::move(launcher))) {}

ScopedBrowserLauncher::~ScopedBrowserLauncher() { installed_browser_launcher() = std::move(previous_); }

wxString escaped_browser_address(std::string_view address) {
  const wxURI uri(wxString::FromUTF8(address.data(), address.size()));
  return uri.BuildURI();
}

} // namespace tvx::ui::wx
