/*
 * Asks what to do about one misspelled word and turns each answer into an action code plus a
 * replacement text. The two text fields are tied by validators to misspelledWord_ and
 * replacementText_, so a handler that needs typed text calls TransferDataFromWindow first, and one
 * that changes the strings calls TransferDataToWindow afterwards. Buttons that answer store the
 * action in lastAction_ and then call finish, which ends the modal loop started by
 * presentSpellCheckUserInterface. The suggestion list is refilled from the engine for each new
 * word and on Check Word.
 */
#include "tvx/ui/wx/spelling/spell_check_dialog.hpp"

#include "tvx/ui/wx/spelling/personal_dict_dialog.hpp"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace tvx::ui::wx {

// clang-format off
wxBEGIN_EVENT_TABLE(SpellCheckDialog, wxDialog)
  EVT_CLOSE(SpellCheckDialog::onCloseWindow)
  EVT_BUTTON(SpellCheckDialog::recheckPageId, SpellCheckDialog::onRecheckPage)
  EVT_BUTTON(SpellCheckDialog::checkWordId, SpellCheckDialog::onCheckWord)
  EVT_LISTBOX(SpellCheckDialog::suggestionsId, SpellCheckDialog::onSuggestionSelected)
  EVT_LISTBOX_DCLICK(SpellCheckDialog::suggestionsId, SpellCheckDialog::onSuggestionActivated)
  EVT_BUTTON(SpellCheckDialog::replaceId, SpellCheckDialog::onReplace)
  EVT_BUTTON(SpellCheckDialog::ignoreId, SpellCheckDialog::onIgnore)
  EVT_BUTTON(SpellCheckDialog::replaceAllId, SpellCheckDialog::onReplaceAll)
  EVT_BUTTON(SpellCheckDialog::ignoreAllId, SpellCheckDialog::onIgnoreAll)
  EVT_BUTTON(SpellCheckDialog::addWordId, SpellCheckDialog::onAddWord)
  EVT_BUTTON(SpellCheckDialog::editDictionaryId, SpellCheckDialog::onEditDictionary)
  EVT_CHOICE(SpellCheckDialog::languageId, SpellCheckDialog::onLanguage)
  EVT_BUTTON(wxID_CLOSE, SpellCheckDialog::onCloseButton)
wxEND_EVENT_TABLE()
// clang-format on

SpellCheckDialog::SpellCheckDialog(wxWindow* parent, wxSpellCheckEngineInterface* engine,
                                   MisspelledWordCallback callback, wxWindowID id, const wxString& caption,
                                   const wxPoint&, const wxSize& size)
    : wxSpellCheckDialogInterface(engine), onMisspelledWord(std::move(callback)) {
  Create(parent, id, caption, size);
}

bool SpellCheckDialog::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxSize& size) {
  // The handlers below skip their button events; this style stops those events at the dialog
  // instead of letting them climb to the parent window.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, wxDefaultPosition, size, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER, "dialog");
  CreateControls();
  if (GetSizer() != nullptr) {
    // Fits the dialog to the sizer's minimum and makes that its smallest size, so the size passed
    // to Create does not last. Centring has to follow, since it depends on the final size.
    GetSizer()->SetSizeHints(this);
  }
  Centre(wxBOTH);
  return true;
}

void SpellCheckDialog::CreateControls() {
  // Margins are in dialog units, which follow the font: with an average character 8 pixels wide, 3
  // units make 6 pixels and the 117 units of the list make 234.
  const int one = ConvertDialogToPixels(wxSize(1, 0)).x;
  const int three = ConvertDialogToPixels(wxSize(3, 0)).x;
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* fields = new wxFlexGridSizer(2, 3, 0, 0);
  // Columns count from 0, so the text field between label and button is the one that widens with
  // the dialog.
  fields->AddGrowableCol(1);
  top->Add(fields, 0, wxEXPAND | wxALL, three);
  // Adds exactly three cells, one full row of the three-column grid; a call that added fewer would
  // shift everything after it.
  auto addFieldRow = [&](const char* label, int textId, const char* button, int buttonId) {
    fields->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, one);
    fields->Add(new wxTextCtrl(this, textId, wxEmptyString), 1, wxEXPAND | wxALL, one);
    fields->Add(new wxButton(this, buttonId, button), 0, wxEXPAND | wxALL, one);
  };
  addFieldRow("Misspelled Word:", misspelledId, "Recheck Page", recheckPageId);
  addFieldRow("Replace With:", replaceWithId, "Check Word", checkWordId);

  auto* suggestionsLabel = new wxBoxSizer(wxHORIZONTAL);
  top->Add(suggestionsLabel, 0, wxEXPAND | wxLEFT | wxRIGHT, three);
  suggestionsLabel->Add(new wxStaticText(this, wxID_STATIC, "Suggestions:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, one);

  auto* middle = new wxBoxSizer(wxHORIZONTAL);
  top->Add(middle, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, three);
  suggestions = new wxListBox(this, suggestionsId, wxDefaultPosition, wxSize(ConvertDialogToPixels(wxSize(117, 0)).x, -1),
                              0, nullptr, wxLB_SINGLE);
  middle->Add(suggestions, 1, wxEXPAND | wxALL, one);
  auto* actions = new wxBoxSizer(wxVERTICAL);
  middle->Add(actions, 0, 0, 0);
  auto* replaceIgnore = new wxFlexGridSizer(2, 2, 0, 0);
  actions->Add(replaceIgnore, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, one);
  // The grid fills row by row, so the order here puts Replace and Ignore on top and the two "All"
  // buttons below them.
  for (const auto& [label, buttonId] : {std::pair{"Replace", replaceId}, std::pair{"Ignore", ignoreId},
                                        std::pair{"Replace All", replaceAllId}, std::pair{"Ignore All", ignoreAllId}}) {
    replaceIgnore->Add(new wxButton(this, buttonId, label), 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL,
                       one);
  }
  actions->Add(new wxStaticText(this, wxID_STATIC, "Custom Dictionary:"), 0, wxALL, three);
  auto* dictionary = new wxFlexGridSizer(1, 2, 0, 0);
  actions->Add(dictionary, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, one);
  dictionary->Add(new wxButton(this, addWordId, "Add Word"), 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL,
                  one);
  dictionary->Add(new wxButton(this, editDictionaryId, "Edit..."), 0,
                  wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, one);

  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  top->Add(bottom, 0, wxEXPAND | wxALL, three);
  auto* languageLabel = new wxStaticText(this, wxID_STATIC, "Language:");
  auto* language = new wxChoice(this, languageId);
  bottom->Add(languageLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, one);
  bottom->Add(language, 0, wxALIGN_CENTER_VERTICAL | wxALL, one);
  // Hidden windows take no room in a sizer, so the bottom row shows just the Close button.
  languageLabel->Hide();
  language->Hide();
  // The stretching spacer takes the spare width and pushes Close to the right edge.
  bottom->Add(ConvertDialogToPixels(wxSize(3, 3)).x, ConvertDialogToPixels(wxSize(3, 3)).y, 1, wxALL, three);
  bottom->Add(new wxButton(this, wxID_CLOSE, "&Close"), 0, wxALIGN_CENTER_VERTICAL | wxALL, one);

  // The validators keep the addresses of the two strings, which must therefore live as long as the
  // fields. Both fields have to exist by now, as they are looked up by id.
  FindWindow(misspelledId)->SetValidator(wxTextValidator(wxFILTER_NONE, &misspelledWord_));
  FindWindow(replaceWithId)->SetValidator(wxTextValidator(wxFILTER_NONE, &replacementText_));
}

// Callers check engine_ and suggestions for null first. Words go to the engine and come back as
// UTF-8, and the list is disabled when nothing is suggested.
void SpellCheckDialog::fillSuggestions(const wxString& word) {
  suggestions->Clear();
  for (const std::string& suggestion : engine_->suggestions(word.utf8_string())) {
    suggestions->Append(wxString::FromUTF8(suggestion));
  }
  suggestions->Enable(suggestions->GetCount() > 0);
}

void SpellCheckDialog::setMisspelledWord(const wxString& word) {
  misspelledWord_ = word;
  // The callback is optional and runs before the list and the fields are updated.
  if (onMisspelledWord) {
    onMisspelledWord(word);
  }
  if (engine_ != nullptr && suggestions != nullptr) {
    fillSuggestions(misspelledWord_);
    if (suggestions->GetCount() > 0) {
      // SetSelection sends no event, so onSuggestionSelected does not run and the replacement has
      // to be set here.
      suggestions->SetSelection(0);
      replacementText_ = suggestions->GetString(0);
    }
  }
  TransferDataToWindow();
}

void SpellCheckDialog::onCloseWindow(wxCloseEvent& event) {
  lastAction_ = static_cast<int>(spelling::SpellingAction::Close);
  closedByUser = true;
  event.Skip();
}

void SpellCheckDialog::onRecheckPage(wxCommandEvent& event) { event.Skip(); }
void SpellCheckDialog::onLanguage(wxCommandEvent& event) { event.Skip(); }

void SpellCheckDialog::onCheckWord(wxCommandEvent& event) {
  TransferDataFromWindow();
  if (engine_ != nullptr && suggestions != nullptr) {
    // Looks up the typed replacement, not the misspelled word. No suggestion is selected
    // afterwards, so the typed text stays the replacement until the user picks one.
    fillSuggestions(replacementText_);
  }
  TransferDataToWindow();
  event.Skip();
}

void SpellCheckDialog::onSuggestionSelected(wxCommandEvent& event) {
  replacementText_ = suggestions->GetStringSelection();
  TransferDataToWindow();
  event.Skip();
}

// The return code is wxID_OK whatever the answer; the choice itself travels in lastAction_, which
// presentSpellCheckUserInterface returns when ShowModal ends.
void SpellCheckDialog::answer(spelling::SpellingAction action, wxCommandEvent& event) {
  lastAction_ = static_cast<int>(action);
  finish(wxID_OK);
  event.Skip();
}

void SpellCheckDialog::onSuggestionActivated(wxCommandEvent& event) {
  // Taken from the list and not followed by TransferDataFromWindow, which would write the field's
  // text over it.
  replacementText_ = suggestions->GetStringSelection();
  answer(spelling::SpellingAction::Replace, event);
}

void SpellCheckDialog::onReplace(wxCommandEvent& event) {
  TransferDataFromWindow();
  answer(spelling::SpellingAction::Replace, event);
}

// The fields are not read, so the replacement handed back is whatever replacementText_ last held.
void SpellCheckDialog::onIgnore(wxCommandEvent& event) { answer(spelling::SpellingAction::Ignore, event); }

void SpellCheckDialog::onReplaceAll(wxCommandEvent& event) {
  // The typed replacement counts, as for Replace.
  TransferDataFromWindow();
  answer(spelling::SpellingAction::ReplaceAlways, event);
}

void SpellCheckDialog::onIgnoreAll(wxCommandEvent& event) { answer(spelling::SpellingAction::IgnoreAlways, event); }

// Sets no action, so lastAction_ keeps the 0 it was given before the dialog was shown. A failed
// addition is reported, and the dialog then ends just as after a successful one.
void SpellCheckDialog::onAddWord(wxCommandEvent& event) {
  if (engine_ != nullptr && !engine_->addToPersonalDictionary(misspelledWord_.utf8_string())) {
    wxMessageBox("There was an error adding \"" + misspelledWord_ + "\" to the custom dictionary.", "Message",
                 wxOK | wxCENTRE, this);
  }
  finish(wxID_OK);
  event.Skip();
}

void SpellCheckDialog::onEditDictionary(wxCommandEvent& event) {
  auto* dialog = new PersonalDictDialog(this, engine_, "Personal Dictionary", wxDefaultPosition, wxSize(267, 185));
  dialog->ShowModal();
  // Top-level windows are released through Destroy rather than delete, so that events still
  // pending for them can be dealt with first.
  dialog->Destroy();
  event.Skip();
}

// Ends the dialog through finish without raising a close event, so onCloseWindow does not run and
// the same two members are set here.
void SpellCheckDialog::onCloseButton(wxCommandEvent&) {
  lastAction_ = static_cast<int>(spelling::SpellingAction::Close);
  closedByUser = true;
  finish(wxID_OK);
}

} // namespace tvx::ui::wx
