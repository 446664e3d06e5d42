#pragma once

// What the code library dialog needs of the application's spelling check,
// filled by its opener: the dialog library cannot reach the engine itself.

#include <wx/string.h>

#include <functional>

class wxWindow;

namespace tvx::ui::wx {

struct SpellCheckFunctions {
  // Set by the spelling dialog when the user stops the check.
  bool* cancelled = nullptr;
  std::function<bool()> available;
  // Creates the spelling dialog over the parent and attaches it to the engine.
  std::function<void(wxWindow* parent)> begin;
  std::function<void()> end;
  // The text with the user's corrections.
  std::function<wxString(const wxString& text)> check;
};

} // namespace tvx::ui::wx
