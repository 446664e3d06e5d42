/*
 * Runs the dialog modally for one word and hands back the chosen action and replacement.
 */
#include "tvx/ui/wx/spelling/spell_check_interfaces.hpp"

#include <algorithm>

namespace tvx::ui::wx {

spelling::SpellingAction wxSpellCheckUserInterface::presentMisspelledWord(std::string_view word,
                                                                           std::string& replacement) {
  const int action = presentSpellCheckUserInterface(wxString::FromUTF8(word.data(), word.size()));
  replacement = replacementText_.utf8_string();
  // Out-of-range actions move to the nearest end: 7 becomes 5.
  return static_cast<spelling::SpellingAction>(std::clamp(action, 0, 5));
}

int wxSpellCheckDialogInterface::presentSpellCheckUserInterface(const wxString& word) {
  setMisspelledWord(word);
  // Stays 0 unless a handler sets an action.
  lastAction_ = 0;
  ShowModal();
  return lastAction_;
}

void wxSpellCheckDialogInterface::finish(int code) {
  // EndModal is valid only while the modal loop runs.
  if (IsModal()) {
    EndModal(code);
  } else {
    SetReturnCode(code);
  }
}

} // namespace tvx::ui::wx
