#pragma once

// Shows and edits the engine's personal words: add the typed word, remove
// the selected one, or remove them all. Every change goes straight to the
// engine and the list shows what the engine reports afterwards. Without an
// engine the list is empty and the buttons do nothing.

#include "tvx/ui/wx/spelling/spell_check_interfaces.hpp"

#include <wx/dialog.h>

class wxListBox;
class wxTextCtrl;

namespace tvx::ui::wx {

class PersonalDictDialog : public wxDialog {
public:
  static constexpr int dialogId = 10013;
  static constexpr int newWordId = 10014;
  static constexpr int addWordId = 10015;
  static constexpr int wordListId = 10016;
  static constexpr int removeId = 10017;
  static constexpr int clearId = 10018;

  PersonalDictDialog();
  PersonalDictDialog(wxWindow* parent, wxSpellCheckEngineInterface* engine, const wxString& caption,
                     const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize);

  bool Create(wxWindow* parent, wxSpellCheckEngineInterface* engine, const wxString& caption, const wxPoint& position,
              const wxSize& size);
  void buildLayout();
  bool refreshWordList();

  void onAddWord(wxCommandEvent& event);
  void onRemoveWord(wxCommandEvent& event);
  void onClearWords(wxCommandEvent& event);
  void onClose(wxCommandEvent& event);

  wxTextCtrl* newWord = nullptr;
  wxListBox* words = nullptr;

private:
  void removeWord(const wxString& word);

  wxSpellCheckEngineInterface* engine_ = nullptr;
  wxDECLARE_DYNAMIC_CLASS(PersonalDictDialog);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::ui::wx
