#pragma once

// What the code library dialog is given so that it can check the spelling
// of code texts without knowing the application. The dialog calls the
// other callbacks only after isAvailable returned true.

#include <functional>
#include <string>

class wxWindow;

namespace tvx::app {

struct SpellCheckHooks {
  // The view's spell-check cancelled flag, shared with the Tools menu's
  // spelling run.
  bool* cancelled = nullptr;
  std::function<bool()> isAvailable;
  std::function<void(wxWindow*)> openDialog;
  std::function<void()> closeDialog;
  std::function<std::string(const std::string&)> checkText;
};

} // namespace tvx::app
