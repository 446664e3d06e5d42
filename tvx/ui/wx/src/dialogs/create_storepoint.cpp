/*
 * Lets the user add a storepoint to a project, either as a copy of a row picked in a list or as a
 * blank one with a chosen default calendar. createControls builds and fills the widgets; after
 * that the event handlers lead to updateCreateButton, which decides whether Create can be pressed.
 * onCreateClick does the work while the dialog is still open and keeps the result in created_, so
 * a failed attempt leaves the dialog up. The project holds the new storepoint, and the pointer
 * handed back does not depend on the dialog's lifetime.
 */
#include "tvx/ui/wx/dialogs/create_storepoint.hpp"
#include "tvx/ui/wx/help_topics.hpp"

#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/project/starter_content.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/dialogs/storepoint_list_columns.hpp"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace tvx::ui::wx {

CreateStorepoint::CreateStorepoint(Project* project, tvx::Layout* layout, const Storepoint* initial, wxWindow* parent,
                                   wxWindowID id, const wxString& caption, const wxPoint& pos, const wxSize& size,
                                   long style)
    : project_(project), layout_(layout), initial_(initial) {
  // These steps build on each other: the window must exist before it can parent controls,
  // createControls installs the sizer that GetSizer returns, and centring needs the size which
  // that sizer sets.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, pos, size, style, "dialog");
  createControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  bind_help_topic(*this, HelpTopic::Storepoints);
}

CreateStorepoint::~CreateStorepoint() = default;

void CreateStorepoint::createControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* nameRow = new wxBoxSizer(wxHORIZONTAL);
  nameRow->Add(new wxStaticText(this, wxID_STATIC, "Name:"), 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(3));
  nameField = new wxTextCtrl(this, nameFieldId, wxEmptyString);
  nameRow->Add(nameField, 1, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxRIGHT, FromDIP(3));
  top->Add(nameRow, 0, wxEXPAND);
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND);

  // wxRB_GROUP starts a radio group and blankOption, created later without the flag, joins it;
  // that is what makes the two exclude each other.
  cloneOption = new wxRadioButton(this, cloneOptionId, "Clone existing storepoint", wxDefaultPosition,
                                  wxDefaultSize, wxRB_GROUP);
  cloneOption->SetValue(true);
  top->Add(cloneOption, 0, wxALL, FromDIP(3));
  auto* listBox = new wxBoxSizer(wxVERTICAL);
  // GTK's taller heading and rows would leave a 200 x 62 list one row
  // high: the list is made large enough for a few rows.
  list = new wxListView(this, listId, wxDefaultPosition, FromDIP(wxSize(320, 120)), wxLC_REPORT | wxLC_SINGLE_SEL);
  listBox->Add(list, 1, wxEXPAND | wxALL, FromDIP(3));
  top->Add(listBox, 0, wxEXPAND | wxLEFT, FromDIP(7));

  blankOption = new wxRadioButton(this, blankOptionId, "Create blank storepoint");
  blankOption->SetValue(false);
  top->Add(blankOption, 0, wxALL, FromDIP(3));
  auto* calendarRow = new wxBoxSizer(wxHORIZONTAL);
  calendarLabel = new wxStaticText(this, wxID_STATIC, "Default calendar:");
  calendarRow->Add(calendarLabel, 0, wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM | wxLEFT, FromDIP(3));
  calendarChoice = new wxChoice(this, calendarChoiceId);
  calendarRow->Add(calendarChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, FromDIP(3));
  top->Add(calendarRow, 0, wxLEFT, FromDIP(7));
  top->Add(new wxStaticLine(this, wxID_STATIC), 0, wxEXPAND);

  auto* buttons = new wxStdDialogButtonSizer;
  auto* create = new wxButton(this, wxID_OK, "&Create");
  create->SetDefault();
  buttons->AddButton(create);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  // Realize arranges the buttons in the platform's order, so it has to follow the last AddButton.
  buttons->Realize();
  createButton = create;
  top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(3));
  SetSizer(top);

  // Command events travel up from the controls, so the dialog catches them here by id. SetValue
  // further down already sends a text event, which is why the fields are filled only after
  // createButton has been set.
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) { updateCreateButton(); }, nameFieldId);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { updateOptionControls(); }, cloneOptionId);
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) { updateOptionControls(); }, blankOptionId);
  Bind(wxEVT_LIST_ITEM_SELECTED, [this](wxListEvent&) { updateCreateButton(); }, listId);
  Bind(wxEVT_LIST_ITEM_DESELECTED, [this](wxListEvent&) { updateCreateButton(); }, listId);
  Bind(wxEVT_LIST_COL_CLICK, &CreateStorepoint::onListColClick, this, listId);
  Bind(wxEVT_BUTTON, &CreateStorepoint::onCreateClick, this, wxID_OK);
  // The selected row is scrolled into view again at showing time, because createControls did so
  // before the sizer had given the list its final size. Skip lets the default dialog
  // initialisation run as well.
  Bind(wxEVT_INIT_DIALOG, [this](wxInitDialogEvent& event) {
    nameField->SetInsertionPoint(0);
    if (list->GetFirstSelected() >= 0) {
      list->EnsureVisible(list->GetFirstSelected());
    }
    event.Skip();
  });

  const std::string name = initial_ != nullptr ? default_storepoint_name(*project_, initial_->getName()) : "";
  nameField->SetValue(wxString::FromUTF8(name));
  list->AppendColumn("Name");
  list->AppendColumn("Data Date");
  list->AppendColumn("Creation Date");
  refreshList();
  // Without an initial storepoint this gives -1, since refreshList puts a real storepoint's
  // address in each row, and the list opens with nothing selected.
  const int row = rowOfStorepoint(initial_);
  if (row >= 0) {
    list->Select(row);
    list->EnsureVisible(row);
  }
  list->SetFocus();
  fillCalendarChoice();
  updateOptionControls();
  updateCreateButton();
}

// Needs the three columns to exist. Each row carries its storepoint's address as item data, which
// selectedStorepoint and rowOfStorepoint read back, so rows can change position freely. Rebuilding
// drops the selection, hence the updateCreateButton call at the end.
void CreateStorepoint::refreshList() {
  list->Freeze();
  list->DeleteAllItems();
  const std::vector<Storepoint*> order = storepoint_list_order(*project_, sort_);
  long row = 0;
  for (Storepoint* storepoint : order) {
    list->InsertItem(row, wxString::FromUTF8(storepoint->getName()));
    list->SetItem(row, 1, wxString::FromUTF8(storepoint_list_date_text(*layout_, storepoint->getDataDate())));
    list->SetItem(row, 2, wxString::FromUTF8(storepoint_creation_text(*layout_, storepoint->getCreationTime())));
    list->SetItemPtrData(row, reinterpret_cast<wxUIntPtr>(storepoint));
    ++row;
  }
  if (list->GetItemCount() > 0) {
    list->SetColumnWidth(0, wxLIST_AUTOSIZE);
    list->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
    list->SetColumnWidth(2, wxLIST_AUTOSIZE_USEHEADER);
    keep_storepoint_dates_in_view(*list);
  }
  list->Thaw();
  updateCreateButton();
}

// Only names go into the choice, with the last default calendar preselected. createBlank later
// looks the picked name up among the new storepoint's own calendars.
void CreateStorepoint::fillCalendarChoice() {
  defaultCalendars_ = default_calendars();
  calendarChoice->Clear();
  for (const auto& calendar : defaultCalendars_) {
    calendarChoice->Append(wxString::FromUTF8(calendar->name()));
  }
  if (!defaultCalendars_.empty()) {
    calendarChoice->SetStringSelection(wxString::FromUTF8(defaultCalendars_.back()->name()));
  }
}

// The address stored in the row is compared but not dereferenced. The result comes from the
// project's current list, so a row whose storepoint has left the project gives nullptr, just as an
// empty selection does.
Storepoint* CreateStorepoint::selectedStorepoint() const {
  const long row = list->GetFirstSelected();
  if (row < 0) {
    return nullptr;
  }
  const auto* shown = reinterpret_cast<const Storepoint*>(list->GetItemData(row));
  for (const auto& storepoint : project_->storepoints()) {
    if (storepoint.get() == shown) {
      return storepoint.get();
    }
  }
  return nullptr;
}

int CreateStorepoint::rowOfStorepoint(const Storepoint* storepoint) const {
  for (int row = 0; row < list->GetItemCount(); ++row) {
    if (reinterpret_cast<const Storepoint*>(list->GetItemData(row)) == storepoint) {
      return row;
    }
  }
  return -1;
}

std::string CreateStorepoint::storepointName() const { return nameField->GetValue().utf8_string(); }

void CreateStorepoint::updateOptionControls() {
  list->Enable(cloneOption->GetValue());
  calendarLabel->Enable(blankOption->GetValue());
  calendarChoice->Enable(blankOption->GetValue());
  // Switching to the blank option needs no row: Create follows at once.
  updateCreateButton();
}

// A name is required in both modes, a selected row only when cloning. With the name "A" and no row
// selected the button is disabled; choosing the blank option enables it.
void CreateStorepoint::updateCreateButton() {
  if (createButton == nullptr) {
    return;
  }
  const bool source = (cloneOption->GetValue() && list->GetFirstSelected() >= 0) || blankOption->GetValue();
  createButton->Enable(!nameField->IsEmpty() && source);
}

void CreateStorepoint::onListColClick(wxListEvent& event) {
  sort_.clickColumn(event.GetColumn());
  refreshList();
}

// Returns nullptr when the project refuses to create the storepoint. The order matters: the
// default calendar is set first because the start date is computed from it, and the starter
// content is added once calendar and dates are in place.
Storepoint* CreateStorepoint::createBlank() {
  Storepoint* storepoint = project_->createStorepoint(storepointName(), true);
  if (storepoint == nullptr) {
    return nullptr;
  }
  const std::string calendarName = calendarChoice->GetStringSelection().utf8_string();
  Calendar* calendar = nullptr;
  for (const auto& candidate : storepoint->calendars()) {
    if (candidate->name() == calendarName) {
      calendar = candidate.get();
      break;
    }
  }
  if (calendar != nullptr) {
    storepoint->setDefaultCalendar(calendar);
  } else if (!storepoint->calendars().empty()) {
    // The choice and the project build the same calendars; should they not,
    // the first calendar is the default rather than none.
    storepoint->setDefaultCalendar(storepoint->calendars().front().get());
  }
  // The new storepoint takes its start from the one the layout shows; without one, a default
  // DateTime is passed instead.
  const Storepoint* active = layout_->getStorepoint();
  const DateTime start =
      blank_storepoint_start(active != nullptr ? active->getStartDate() : DateTime(), storepoint->getDefaultCalendar());
  storepoint->setStartDate(start);
  storepoint->setDataDate(start);
  populate_new_storepoint(*storepoint);
  return storepoint;
}

// The dialog's own OK handling, which closes it, runs only through event.Skip. Each early return
// therefore keeps the dialog open with the user's input intact.
void CreateStorepoint::onCreateClick(wxCommandEvent& event) {
  Storepoint* added = nullptr;
  if (cloneOption->GetValue()) {
    const Storepoint* source = selectedStorepoint();
    if (source == nullptr) {
      return;
    }
    const boost::uuids::uuid uuid = source->getUuid();
    // A deep copy of every activity: seconds on a large schedule.
    const wxBusyCursor busy;
    added = project_->duplicateStorepoint(storepointName(), uuid);
  } else if (blankOption->GetValue()) {
    added = createBlank();
  }
  if (added == nullptr) {
    return;
  }
  created_ = added;
  event.Skip();
}

// Gives nullptr on cancel, otherwise the storepoint that onCreateClick recorded before the dialog
// closed.
Storepoint* run_create_storepoint(Project& project, tvx::Layout& layout, const Storepoint* initial, wxWindow* parent) {
  CreateStorepoint dialog(&project, &layout, initial, parent);
  if (dialog.ShowModal() != wxID_OK) {
    return nullptr;
  }
  return dialog.created();
}

} // namespace tvx::ui::wx
