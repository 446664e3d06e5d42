/*
 * Shows the words of a spell checker's personal dictionary and lets the user add one, remove the
 * selected one or clear them all. The engine holds the words and the list box is only a copy: each
 * button handler changes the engine first and then has refreshWordList read everything back.
 * Without an engine the dialog still opens, with an empty list, and the editing buttons do
 * nothing.
 */
#include "tvx/ui/wx/spelling/personal_dict_dialog.hpp"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace tvx::ui::wx {

wxIMPLEMENT_DYNAMIC_CLASS(PersonalDictDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(PersonalDictDialog, wxDialog)
  EVT_BUTTON(PersonalDictDialog::addWordId, PersonalDictDialog::onAddWord)
  EVT_BUTTON(PersonalDictDialog::removeId, PersonalDictDialog::onRemoveWord)
  EVT_BUTTON(PersonalDictDialog::clearId, PersonalDictDialog::onClearWords)
  EVT_BUTTON(wxID_CLOSE, PersonalDictDialog::onClose)
wxEND_EVENT_TABLE()
// clang-format on

PersonalDictDialog::PersonalDictDialog() = default;

PersonalDictDialog::PersonalDictDialog(wxWindow* parent, wxSpellCheckEngineInterface* engine,
                                       const wxString& caption, const wxPoint& position, const wxSize& size) {
  Create(parent, engine, caption, position, size);
}

bool PersonalDictDialog::Create(wxWindow* parent, wxSpellCheckEngineInterface* engine, const wxString& caption,
                                const wxPoint&, const wxSize& size) {
  // Only the pointer is kept, and the button handlers call through it later, so the engine has to
  // live as long as the dialog is in use.
  engine_ = engine;
  // Keeps the buttons' command events from travelling on to the parent window, even though the
  // handlers skip them.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER, "dialog");
  buildLayout();
  // Fits the dialog to its layout and makes that its smallest size, so the size passed in does not
  // last. It needs the sizer that buildLayout sets.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  if (engine_ != nullptr) {
    refreshWordList();
  }
  return true;
}

void PersonalDictDialog::buildLayout() {
  // Borders are in dialog units, so they grow with the dialog's font.
  const int one = ConvertDialogToPixels(wxSize(1, 0)).x;
  const int three = ConvertDialogToPixels(wxSize(3, 0)).x;
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* wordRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(wordRow, 0, wxEXPAND, 0);
  wordRow->Add(new wxStaticText(this, wxID_STATIC, "New word:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, three);
  newWord = new wxTextCtrl(this, newWordId, wxEmptyString, wxDefaultPosition, ConvertDialogToPixels(wxSize(80, -1)));
  wordRow->Add(newWord, 1, wxALIGN_CENTER_VERTICAL | wxALL, one);
  wordRow->Add(new wxButton(this, addWordId, "Add Word"), 0, wxALIGN_CENTER_VERTICAL | wxALL, one);

  top->Add(new wxStaticText(this, wxID_STATIC, "Personal dictionary:"), 0, wxALL, three);

  auto* listRow = new wxBoxSizer(wxHORIZONTAL);
  top->Add(listRow, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, three);
  words = new wxListBox(this, wordListId, wxDefaultPosition, wxSize(-1, ConvertDialogToPixels(wxSize(0, 62)).y), 0,
                        nullptr, wxLB_SINGLE);
  listRow->Add(words, 1, wxEXPAND | wxALL, one);
  auto* buttons = new wxBoxSizer(wxVERTICAL);
  listRow->Add(buttons, 0, 0, 0);
  buttons->Add(new wxButton(this, removeId, "Remove"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, one);
  buttons->Add(new wxButton(this, clearId, "Clear"), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, one);

  top->Add(new wxButton(this, wxID_CLOSE, "&Close"), 0, wxALIGN_RIGHT | wxALL, three);
}

// Rebuilds the list from nothing, which also drops the selection. False, with the list untouched,
// when there is no engine or the list box is not built yet.
bool PersonalDictDialog::refreshWordList() {
  if (engine_ == nullptr || words == nullptr) {
    return false;
  }
  words->Clear();
  for (const std::string& word : engine_->personalDictionaryWords()) {
    words->Append(wxString::FromUTF8(word));
  }
  return true;
}

void PersonalDictDialog::onAddWord(wxCommandEvent& event) {
  if (engine_ == nullptr) {
    event.Skip();
    return;
  }
  wxString word = newWord->GetValue();
  // Trims the right end only, so leading spaces stay part of the word. An entry of nothing but
  // spaces becomes empty and is passed over without a message.
  word.Trim(true);
  if (!word.empty() && !engine_->addToPersonalDictionary(word.utf8_string())) {
    wxMessageBox("There was an error adding \"" + word + "\" to the custom dictionary.", "Message",
                 wxOK | wxCENTRE, this);
  }
  refreshWordList();
  event.Skip();
}

// Takes the word out of the engine but leaves the list box alone; the caller refreshes it. The
// engine must not be null here, which both callers check first. Empty text, as when no item is
// selected, does nothing.
void PersonalDictDialog::removeWord(const wxString& shown) {
  wxString word = shown;
  word.Trim(true);
  if (!word.empty() && !engine_->removeFromPersonalDictionary(word.utf8_string())) {
    wxMessageBox("There was an error removing \"" + word + "\" from the custom dictionary.", "Message",
                 wxOK | wxCENTRE, this);
  }
}

void PersonalDictDialog::onRemoveWord(wxCommandEvent& event) {
  if (engine_ == nullptr) {
    event.Skip();
    return;
  }
  removeWord(words->GetStringSelection());
  refreshWordList();
  event.Skip();
}

void PersonalDictDialog::onClearWords(wxCommandEvent& event) {
  if (engine_ == nullptr) {
    event.Skip();
    return;
  }
  // The list box keeps its items until the loop is done, so the indexes stay valid; refreshing
  // after each removal would shift the items and skip some. Each word that fails shows its own
  // message, and the loop goes on.
  for (unsigned index = 0; index < words->GetCount(); ++index) {
    removeWord(words->GetString(index));
  }
  refreshWordList();
  event.Skip();
}

void PersonalDictDialog::onClose(wxCommandEvent&) {
  if (IsModal()) {
    // ShowModal returns this value to its caller.
    EndModal(wxID_CLOSE);
  } else {
    SetReturnCode(wxID_CLOSE);
  }
}

} // namespace tvx::ui::wx
