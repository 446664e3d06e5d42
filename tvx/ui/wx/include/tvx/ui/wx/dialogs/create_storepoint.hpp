#pragma once

// Adds one storepoint to the project: a copy of a listed storepoint or a
// blank one with the default calendars and the starter content. The
// storepoint is added when Create is pressed (wxID_OK); nothing is undoable.

#include "tvx/ui/wx/dialogs/storepoint_dialog_rules.hpp"

#include <wx/dialog.h>

#include <memory>
#include <vector>

class wxChoice;
class wxListEvent;
class wxListView;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

namespace tvx::ui::wx {

class CreateStorepoint : public wxDialog {
public:
  static constexpr int cloneOptionId = 10001;
  static constexpr int blankOptionId = 10002;
  static constexpr int listId = 10003;
  static constexpr int calendarChoiceId = 10004;
  static constexpr int nameFieldId = 10005;

  // project and layout must outlive the dialog; initial is the row selected
  // at first and the source of the default name.
  CreateStorepoint(Project* project, tvx::Layout* layout, const Storepoint* initial, wxWindow* parent,
                   wxWindowID id = wxID_ANY, const wxString& caption = "Create Storepoint",
                   const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
                   long style = wxDEFAULT_DIALOG_STYLE);
  ~CreateStorepoint() override;

  // The storepoint of the selected row while it is still in the project.
  Storepoint* selectedStorepoint() const;
  int rowOfStorepoint(const Storepoint* storepoint) const;
  // The name field's text as UTF-8, untrimmed.
  std::string storepointName() const;
  // The storepoint that Create added, null before.
  Storepoint* created() const { return created_; }

  void refreshList();
  void updateCreateButton();
  void updateOptionControls();

  wxTextCtrl* nameField = nullptr;
  wxRadioButton* cloneOption = nullptr;
  wxListView* list = nullptr;
  wxRadioButton* blankOption = nullptr;
  wxStaticText* calendarLabel = nullptr;
  wxChoice* calendarChoice = nullptr;
  wxWindow* createButton = nullptr;

private:
  void createControls();
  void fillCalendarChoice();
  void onListColClick(wxListEvent& event);
  void onCreateClick(wxCommandEvent& event);
  Storepoint* createBlank();

  Project* project_;
  tvx::Layout* layout_;
  const Storepoint* initial_;
  StorepointListSort sort_;
  std::vector<std::unique_ptr<Calendar>> defaultCalendars_;
  Storepoint* created_ = nullptr;
};

// Shows the dialog modally; the storepoint it added, or null when it was
// cancelled. The caller marks the document modified and updates the views.
Storepoint* run_create_storepoint(Project& project, tvx::Layout& layout, const Storepoint* initial, wxWindow* parent);

} // namespace tvx::ui::wx
