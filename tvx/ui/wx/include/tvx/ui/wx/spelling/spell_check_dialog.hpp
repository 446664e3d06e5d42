#pragma once

// The dialog through which the user decides, one misspelled word at a time,
// what the spelling engine does with it: replace it (once or for the run),
// ignore it (once or for the run), add it to the personal dictionary, or
// stop. It never changes a project itself; the caller turns the corrected
// texts into commands.

#include "tvx/ui/wx/spelling/spell_check_interfaces.hpp"

#include <functional>

class wxListBox;
class wxTextCtrl;

namespace tvx::ui::wx {

class SpellCheckDialog : public wxSpellCheckDialogInterface {
public:
  static constexpr int checkWordId = 10001;
  static constexpr int replaceId = 10002;
  static constexpr int ignoreId = 10003;
  static constexpr int addWordId = 10004;
  static constexpr int replaceAllId = 10005;
  static constexpr int ignoreAllId = 10006;
  static constexpr int suggestionsId = 10007;
  static constexpr int replaceWithId = 10008;
  static constexpr int misspelledId = 10009;
  static constexpr int languageId = 10010;
  static constexpr int recheckPageId = 10011;
  static constexpr int editDictionaryId = 10012;

  using MisspelledWordCallback = std::function<void(const wxString&)>;

  SpellCheckDialog(wxWindow* parent, wxSpellCheckEngineInterface* engine, MisspelledWordCallback callback,
                   wxWindowID id = 10000, const wxString& caption = "Spell Checker",
                   const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(267, 154));

  bool Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxSize& size);
  void CreateControls();
  void setMisspelledWord(const wxString& word) override;

  void onCloseWindow(wxCloseEvent& event);
  void onRecheckPage(wxCommandEvent& event);
  void onCheckWord(wxCommandEvent& event);
  void onSuggestionSelected(wxCommandEvent& event);
  void onSuggestionActivated(wxCommandEvent& event);
  void onReplace(wxCommandEvent& event);
  void onIgnore(wxCommandEvent& event);
  void onReplaceAll(wxCommandEvent& event);
  void onIgnoreAll(wxCommandEvent& event);
  void onAddWord(wxCommandEvent& event);
  void onEditDictionary(wxCommandEvent& event);
  void onLanguage(wxCommandEvent& event);
  void onCloseButton(wxCommandEvent& event);

  MisspelledWordCallback onMisspelledWord;
  bool closedByUser = false;

  wxListBox* suggestions = nullptr;

private:
  void fillSuggestions(const wxString& word);
  // Ends the presentation with the action; the event goes on.
  void answer(spelling::SpellingAction action, wxCommandEvent& event);

  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
