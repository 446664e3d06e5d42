/*
 * Asks the user to confirm the deletion of a storepoint, showing its name, data date and creation
 * date. The constructor builds the controls with placeholder texts, fills them from the storepoint
 * and then fits the window to them. Nothing is deleted here: the Delete button carries wxID_OK, so
 * the answer is the dialog's result.
 */
#include "tvx/ui/wx/dialogs/delete_storepoint_dlg.hpp"

#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/ui/wx/dialogs/storepoint_dialog_rules.hpp"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {

// The pointer must not be null, as the name and both dates are read through it during
// construction.
DeleteStorepointDlg::DeleteStorepointDlg(const Storepoint* storepoint, wxWindow* parent, wxWindowID id,
                                         const wxString& caption, const wxPoint& pos, const wxSize& size, long style)
    : storepoint_(storepoint) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, id, caption, pos, size, style);
  // This must come first, since it creates the sizer and the three texts that the following lines
  // change.
  createControls();
  // The bold font goes on before the fit because it can widen the name.
  wxFont bold = nameText->GetFont();
  bold.SetWeight(wxFONTWEIGHT_BOLD);
  nameText->SetFont(bold);
  // The real texts go in before fitting, so that a long name is not clipped.
  nameText->SetLabel(wxString::FromUTF8(storepoint_->getName()));
  dataDateText->SetLabel(wxString::FromUTF8(storepoint_locale_date_text(storepoint_->getDataDate(), false)));
  dateCreatedText->SetLabel(wxString::FromUTF8(storepoint_locale_date_text(storepoint_->getCreationTime(), true)));
  // Fits the window to its contents and makes that its minimum size, which replaces the size given
  // to Create.
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
}

void DeleteStorepointDlg::createControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxStaticText(this, wxID_STATIC, "Are you sure you want to permanently delete this storepoint? "), 0,
           wxALIGN_CENTER_HORIZONTAL | wxALL, FromDIP(3));
  auto* details = new wxBoxSizer(wxVERTICAL);
  top->Add(details, 0, wxEXPAND | wxLEFT, FromDIP(7));
  nameText = new wxStaticText(this, wxID_STATIC, "<storepoint name>");
  details->Add(nameText, 0, wxALL, FromDIP(3));
  auto* dataDateRow = new wxBoxSizer(wxHORIZONTAL);
  details->Add(dataDateRow, 0, wxEXPAND);
  dataDateRow->Add(new wxStaticText(this, wxID_STATIC, "Data date:"), 0,
                   wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(3));
  dataDateText = new wxStaticText(this, wxID_STATIC, "<data date>");
  dataDateRow->Add(dataDateText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxBOTTOM, FromDIP(3));
  auto* createdRow = new wxBoxSizer(wxHORIZONTAL);
  details->Add(createdRow, 0, wxEXPAND);
  createdRow->Add(new wxStaticText(this, wxID_STATIC, "Date created:"), 0,
                  wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT | wxBOTTOM, FromDIP(3));
  dateCreatedText = new wxStaticText(this, wxID_STATIC, "<date created>");
  createdRow->Add(dateCreatedText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT | wxBOTTOM, FromDIP(3));
  auto* buttons = new wxStdDialogButtonSizer;
  buttons->AddButton(new wxButton(this, wxID_OK, "&Delete"));
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, FromDIP(3));
  SetSizer(top);
}

} // namespace tvx::ui::wx
