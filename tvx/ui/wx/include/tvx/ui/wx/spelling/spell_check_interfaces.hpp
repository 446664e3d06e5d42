#pragma once

// The spelling kit's three roles over the program's spelling engine: the
// engine itself, the user interface the engine hands each misspelled word
// to, and the dialog base that presents a word modally and answers with the
// spelling action the user chose.

#include "tvx/app_utilities/spelling/spelling_engine.hpp"

#include <wx/dialog.h>
#include <wx/string.h>

namespace tvx::ui::wx {

using wxSpellCheckEngineInterface = spelling::SpellingEngine;

class wxSpellCheckUserInterface : public spelling::SpellingUserInterface {
public:
  explicit wxSpellCheckUserInterface(wxSpellCheckEngineInterface* engine = nullptr) : engine_(engine) {}
  ~wxSpellCheckUserInterface() override = default;

  virtual void setMisspelledWord(const wxString& word) { misspelledWord_ = word; }
  // Shows the word and returns the spelling action (0 to 5).
  virtual int presentSpellCheckUserInterface(const wxString& word) = 0;

  spelling::SpellingAction presentMisspelledWord(std::string_view word, std::string& replacement) override;

  wxSpellCheckEngineInterface* engine() const { return engine_; }
  const wxString& misspelledWord() const { return misspelledWord_; }
  const wxString& replacementText() const { return replacementText_; }
  int lastAction() const { return lastAction_; }

protected:
  wxSpellCheckEngineInterface* engine_;
  wxString misspelledWord_;
  wxString replacementText_;
  int lastAction_ = 0;
};

class wxSpellCheckDialogInterface : public wxDialog, public wxSpellCheckUserInterface {
public:
  explicit wxSpellCheckDialogInterface(wxSpellCheckEngineInterface* engine = nullptr)
      : wxSpellCheckUserInterface(engine) {}

  // Sets the word, clears the last action, shows the dialog modally and
  // returns the last action.
  int presentSpellCheckUserInterface(const wxString& word) override;

protected:
  // Ends the modal loop; outside one (a dialog driven without being shown)
  // only the return code is set.
  void finish(int code);
};

} // namespace tvx::ui::wx
