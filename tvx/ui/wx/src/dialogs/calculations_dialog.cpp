/*
 * Lets the user pick how a project computes cost to date and resource statusing, and whether
 * remaining duration follows original duration, without changing the project itself.
 * run_calculations_dialog builds the dialog, whose constructor creates the controls before filling
 * them from calculations_values_of. After OK, values() reads the controls back; any other way out
 * yields nullopt. Writing the result to the project is left to the caller.
 */
#include "tvx/ui/wx/dialogs/calculations_dialog.hpp"

#include "tvx/ui/wx/dialogs/ok_cancel_buttons.hpp"

#include <wx/checkbox.h>
#include <wx/radiobox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>

namespace tvx::ui::wx {
namespace {

// An empty selection is reported as wxNOT_FOUND, which is -1, so it comes out as 0, the first
// choice.
int calculations_selection(const wxRadioBox& box) {
  const int selection = box.GetSelection();
  return selection == 1 || selection == 2 ? selection : 0;
}

} // namespace

CalculationsDialog::CalculationsDialog(const Project* project, wxWindow* parent, const wxString& caption,
                                       const wxPoint&, const wxSize& size)
    : project_(project) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL, "dialog");
  buildControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  // Without a project the controls keep the state they were created with.
  if (project_ != nullptr) {
    const CalculationsValues shown = calculations_values_of(*project_);
    costToDate->SetSelection(shown.costToDate);
    resourceStatus->SetSelection(shown.resourceStatusing);
    linkRemaining->SetValue(shown.linkRemainingDuration);
  }
}

void CalculationsDialog::buildControls() {
  const int border = 5;
  auto* top = new wxBoxSizer(wxVERTICAL);
  auto* remainingBox = new wxStaticBox(this, wxID_ANY, "Remaining Duration");
  auto* remaining = new wxStaticBoxSizer(remainingBox, wxVERTICAL);
  linkRemaining = new wxCheckBox(remainingBox, wxID_ANY,
                                 "Link Remaining Duration and Original Duration for unstarted activities");
  remaining->Add(linkRemaining, 0, wxALL, border);
  top->Add(remaining, 0, wxEXPAND | wxALL, border);
  // Both radio boxes share these labels, and the button index is itself the stored value, so
  // reordering them changes what a choice means.
  const wxString kinds[] = {"Use At &Completion Percent Complete", "Use &Original Percent Complete",
                            "Use &Physical Percent Complete"};
  costToDate = new wxRadioBox(this, wxID_ANY, "Cost To Date", wxDefaultPosition, wxDefaultSize, 3, kinds, 1,
                              wxRA_SPECIFY_COLS);
  top->Add(costToDate, 0, wxEXPAND | wxALL, border);
  resourceStatus = new wxRadioBox(this, wxID_ANY, "Resource Statusing", wxDefaultPosition, wxDefaultSize, 3, kinds,
                                  1, wxRA_SPECIFY_COLS);
  top->Add(resourceStatus, 0, wxEXPAND | wxALL, border);
  top->Add(5, 5, 1, wxALIGN_CENTER_HORIZONTAL);
  top->Add(make_ok_cancel_buttons(this), 0, wxEXPAND | wxALL, border);
  SetSizer(top);
}

int CalculationsDialog::costToDateCalculation() const { return calculations_selection(*costToDate); }

int CalculationsDialog::resourceStatusing() const { return calculations_selection(*resourceStatus); }

// The result is inverted: a ticked box gives 0 and an unticked one gives 1. values() compares with
// 0 to get back a bool that is true when linked.
int CalculationsDialog::remainingDurationLink() const { return linkRemaining->GetValue() ? 0 : 1; }

CalculationsValues CalculationsDialog::values() const {
  return CalculationsValues{costToDateCalculation(), resourceStatusing(), remainingDurationLink() == 0};
}

std::optional<CalculationsValues> run_calculations_dialog(const Project& project, wxWindow* parent) {
  CalculationsDialog dialog(&project, parent);
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  return dialog.values();
}

} // namespace tvx::ui::wx
