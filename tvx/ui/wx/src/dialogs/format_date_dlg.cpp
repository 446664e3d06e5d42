/*
 * Lets the user edit a date format and see today's date written in it. The page works on its own
 * copy, pending, which synchronize takes from a layout that it only reads. From then on each
 * handler changes one property of the copy, and changed refreshes the preview and passes the event
 * on. Until synchronize has run, pending is empty and the handlers do nothing.
 */
#include "tvx/ui/wx/dialogs/format_date_dlg.hpp"

#include "tvx/core/layout/layout.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/ui/wx/dialogs/format_date_rules.hpp"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {

wxIMPLEMENT_CLASS(FormatDateDlg, wxPanel);

wxBEGIN_EVENT_TABLE(FormatDateDlg, wxPanel)
EVT_CHOICE(FormatDateDlg::orderId, FormatDateDlg::OnDateOrderSelected)
EVT_CHECKBOX(FormatDateDlg::fullYearId, FormatDateDlg::OnFullYearClick)
EVT_CHOICE(FormatDateDlg::separatorId, FormatDateDlg::OnDateSeparatorSelected)
EVT_CHOICE(FormatDateDlg::monthFormatId, FormatDateDlg::OnMonthFormatSelected)
wxEND_EVENT_TABLE()

FormatDateDlg::FormatDateDlg(wxWindow* parent, const wxSize& size) : sampleDate(local_today()) {
  // Stops command events at this panel, so parent windows don't receive them even though changed
  // skips them.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  // A page in a notebook: tab traversal, no frame styles.
  wxPanel::Create(parent, 10000, wxDefaultPosition, size, wxTAB_TRAVERSAL);
  CreateControls();
  if (GetSizer() != nullptr) {
    GetSizer()->SetSizeHints(this);
  }
  Centre(wxBOTH);
}

FormatDateDlg::~FormatDateDlg() = default;

void FormatDateDlg::CreateControls() {
  auto* column = new wxBoxSizer(wxVERTICAL);
  SetSizer(column);
  const int three = FromDIP(3);
  auto* box = new wxStaticBoxSizer(new wxStaticBox(this, wxID_ANY, "Date Format"), wxHORIZONTAL);
  column->Add(box, 0, wxEXPAND | wxALL, three);
  wxWindow* boxWindow = box->GetStaticBox();
  // The grid has three columns and fills its cells in the order of the Add calls. Rows without a
  // check box therefore need the 3 by 3 spacer as their third cell, or the next label would move
  // up into it.
  auto* grid = new wxFlexGridSizer(3);
  box->Add(grid, 0, wxALIGN_CENTER_VERTICAL | wxALL, three);
  auto label = [&](const char* text) {
    grid->Add(new wxStaticText(boxWindow, wxID_STATIC, text), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL,
              three);
  };
  label("Date Order");
  orderChoice = new wxChoice(boxWindow, orderId);
  grid->Add(orderChoice, 0, wxEXPAND | wxALL, three);
  fullYearCheck = new wxCheckBox(boxWindow, fullYearId, "4-Digit year", wxDefaultPosition, wxDefaultSize, wxCHK_2STATE);
  fullYearCheck->SetValue(false);
  grid->Add(fullYearCheck, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, three);

  label("Date Separator");
  separatorChoice = new wxChoice(boxWindow, separatorId);
  grid->Add(separatorChoice, 0, wxEXPAND | wxALL, three);
  grid->Add(3, 3, 0, wxALL, three);

  label("Month Format");
  monthFormatChoice = new wxChoice(boxWindow, monthFormatId);
  grid->Add(monthFormatChoice, 0, wxEXPAND | wxALL, three);
  grid->Add(3, 3, 0, wxALL, three);

  label("Preview:");
  preview = new wxStaticText(boxWindow, wxID_STATIC, wxEmptyString);
  grid->Add(preview, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, three);

  // Item positions double as enum values: the third item, "Year/Month/Day", has index 2 and is
  // cast to DateFormat::Order as 2. The list must keep the enum's order, and the same holds for
  // the month formats below.
  for (const char* order :
       {"Day/Month/Year", "Month/Day/Year", "Year/Month/Day", "Year/Day/Month", "Day/Month", "Month/Day"}) {
    orderChoice->Append(order);
  }
  for (const char* separator : format_date_separator_items()) {
    separatorChoice->Append(separator);
  }
  for (const char* month : {"Number", "Full Name", "Abbreviated Name"}) {
    monthFormatChoice->Append(month);
  }
}

void FormatDateDlg::synchronize(const tvx::Layout& layout) {
  // Either branch replaces the working copy, so earlier edits on the page are dropped.
  if (pending) {
    *pending = layout.dateFormat();
  } else {
    pending.emplace(layout.dateFormat());
  }
  updateControls();
}

void FormatDateDlg::updateControls() {
  if (!pending) {
    return;
  }
  // A separator no item names (a comma read from a file) stays stored, and
  // the choice keeps what it showed until the user picks an item.
  if (std::optional<int> index = format_date_separator_index(pending->dateSeparator())) {
    // Selecting from code sends no event, so filling the controls doesn't run the handlers and
    // change pending.
    separatorChoice->SetSelection(*index);
  }
  orderChoice->SetSelection(static_cast<int>(pending->order()));
  monthFormatChoice->SetSelection(static_cast<int>(pending->monthFormat()));
  fullYearCheck->SetValue(pending->fullYear());
  showPreview();
}

// Needs a filled pending; the callers check that first. The sample date is fixed when the page is
// constructed, so the preview keeps that day while the page exists.
void FormatDateDlg::showPreview() {
  preview->SetLabel(wxString::FromUTF8(std::string(pending->formatDate(sampleDate))));
}

// Runs after a setter has changed pending. The formatters are rebuilt before the preview uses
// them, so that it reflects the new setting.
void FormatDateDlg::changed(wxCommandEvent& event) {
  pending->rebuildFormatters();
  showPreview();
  event.Skip();
}

void FormatDateDlg::OnDateOrderSelected(wxCommandEvent& event) {
  const int index = orderChoice->GetSelection();
  // A choice without a selection gives -1, which must not be cast to an order.
  if (!pending || index < 0) {
    return;
  }
  pending->setOrder(static_cast<DateFormat::Order>(index));
  changed(event);
}

void FormatDateDlg::OnFullYearClick(wxCommandEvent& event) {
  if (!pending) {
    return;
  }
  pending->setFullYear(fullYearCheck->GetValue());
  changed(event);
}

void FormatDateDlg::OnDateSeparatorSelected(wxCommandEvent& event) {
  if (!pending) {
    return;
  }
  // An index without a separator leaves pending and the preview as they were, and the event isn't
  // passed on.
  if (std::optional<std::string> separator = format_date_separator_of(separatorChoice->GetSelection())) {
    pending->setDateSeparator(std::move(*separator));
    changed(event);
  }
}

void FormatDateDlg::OnMonthFormatSelected(wxCommandEvent& event) {
  const int index = monthFormatChoice->GetSelection();
  if (!pending || index < 0) {
    return;
  }
  pending->setMonthFormat(static_cast<DateFormat::MonthFormat>(index));
  changed(event);
}

} // namespace tvx::ui::wx
