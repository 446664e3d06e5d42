/*
 * Opens a file by handing its path to xdg-open through a replaceable launcher, one function object
 * for the whole process. A ScopedDefaultAppLauncher swaps that object and puts the old one back on
 * destruction, so nested scopes must end in reverse order.
 */
#include "tvx/app/platform/default_app_launcher.hpp"

#include "tvx/core/utilities/log.hpp"

#include <wx/utils.h>

namespace tvx::app::platform {
namespace {

DefaultAppLauncher& default_app_launcher() {
  static DefaultAppLauncher launcher = start_detached;
  return launcher;
}

} // namespace

bool start_detached(const std::vector<std::string>& command) {
  std::vector<wxString> words;
  for (const std::string& word : command) {
    words.push_back(wxString::FromUTF8(word));
  }
  // These pointers reach into the strings of `words`, so that vector must stay unchanged until
  // wxExecute has returned.
  std::vector<const wchar_t*> argv;
  for (const wxString& word : words) {
    argv.push_back(word.wc_str());
  }
  argv.push_back(nullptr);
  // wxExecute gives 0 when an asynchronous start fails.
  return wxExecute(argv.data(), wxEXEC_ASYNC) > 0;
}

bool open_with_default_app(const std::filesystem::path& path) {
  std::error_code error;
  if (path.empty() || !std::filesystem::exists(path, error)) {
    TVX_LOG_WARN("Not opening '{}': it does not exist", path.string());
    return false;
  }
  if (!default_app_launcher()({"xdg-open", path.string()})) {
    TVX_LOG_WARN("Could not open '{}' in the default application", path.string());
    return false;
  }
  return true;
}

ScopedDefaultAppLauncher::ScopedDefaultAppLauncher(DefaultAppLauncher launcher)
    : previous_(std::move(default_app_launcher())) {
  default_app_launcher() = std::move(launcher);
}

ScopedDefaultAppLauncher::~ScopedDefaultAppLauncher() { default_app_launcher() = std::move(previous_); }

} // namespace tvx::app::platform
