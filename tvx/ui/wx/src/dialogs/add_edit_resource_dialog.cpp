/*
 * Lets a user enter or change one resource and hands the result back as a Resource. The controls
 * hold the state: form() copies them into a ResourceForm, and validity, name clashes and the
 * finished Resource are worked out from such a fresh copy. Event handlers re-check the OK button
 * after an edit and adapt the name warning, the hours field and the monetary section. A caller
 * constructs the dialog with a mode, may call setResource() to fill it, and reads the outcome
 * through resource(). The flag billingChosen_ records whether a billing method was really picked,
 * which the radio buttons alone cannot tell.
 */
#include "tvx/ui/wx/dialogs/add_edit_resource_dialog.hpp"

#include "tvx/core/resource/resource.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/dialogs/default_button_on_enter.hpp"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

namespace tvx::ui::wx {

// Keeps a pointer to the caller's name set, not a copy, so the set must outlive the dialog.
AddEditResourceDialog::AddEditResourceDialog(int mode, const ResourceNamesInUse& namesInUse, wxWindow* parent,
                                             const wxString& title, const wxSize& size)
    : mode_(mode), namesInUse_(&namesInUse) {
  // Stops command events from climbing past the dialog into the parent window's handlers.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  Create(parent, dialogId, title, wxDefaultPosition, size,
         wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
  // The controls must exist before the steps below: the size hints measure them and the Bind calls
  // go through their pointers. Binding last also means that the start texts given during creation
  // reach no handler.
  createControls();
  GetSizer()->SetSizeHints(this);
  Centre();
  press_default_button_on_enter(*this);

  nameText->Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    updateOkButton();
    updateNameTaken();
  });
  for (wxTextCtrl* text : {unitLabelText, maximumText, hoursPerDayText, rateText, costPerUseText, costPerUnitText}) {
    text->Bind(wxEVT_TEXT, [this](wxCommandEvent&) { updateOkButton(); });
  }
  // A click counts as a choice. The flag is set before updateOkButton() because form() copies it
  // into the data being checked.
  hourly->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
    billingChosen_ = true;
    updateOkButton();
    enableHoursPerDay(true);
  });
  daily->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
    billingChosen_ = true;
    updateOkButton();
    enableHoursPerDay(false);
  });
  // The type is part of the form, so a change can alter validity as well as the cost fields on
  // view.
  for (wxRadioButton* type : {labor, nonLabor, material}) {
    type->Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent&) {
      updateOkButton();
      updateMonetaryFields();
    });
  }
}

// Builds the window from top to bottom: the general fields in one grid, then the monetary box,
// then the buttons. The update calls at the end read the controls and okButton through their
// pointers, so they must stay after the last control is created.
void AddEditResourceDialog::createControls() {
  const wxSize cellGap = ConvertDialogToPixels(wxSize(7, 4));
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* grid = new wxGridBagSizer(0, 0);
  grid->SetEmptyCellSize(cellGap);
  top->Add(grid, 0, wxEXPAND | wxALL, border);
  const int rightCentred = wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL;
  // Enter presses OK (press_default_button_on_enter).
  const long enter = wxTE_PROCESS_ENTER;

  grid->Add(new wxStaticText(this, wxID_STATIC, "Name"), wxGBPosition(0, 0), wxDefaultSpan, rightCentred, border);
  nameRow_ = new wxBoxSizer(wxHORIZONTAL);
  nameText = new wxTextCtrl(this, nameId, wxEmptyString, wxDefaultPosition, wxDefaultSize, enter);
  nameRow_->Add(nameText, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  nameTakenIcon = new wxStaticBitmap(this, wxID_STATIC, BitmapManager::getSvgBitmapBundle("icon-error.svg", wxSize(16, 16)));
  nameRow_->Add(nameTakenIcon, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM, border);
  nameTakenMessage = new wxStaticText(this, wxID_STATIC, "This name is already in use");
  nameRow_->Add(nameTakenMessage, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  // A sizer gives hidden windows no room, so the name field fills the row until updateNameTaken()
  // shows the warning.
  nameTakenIcon->Hide();
  nameTakenMessage->Hide();
  grid->Add(nameRow_, wxGBPosition(0, 1), wxDefaultSpan, wxEXPAND, 0);

  grid->Add(new wxStaticText(this, wxID_STATIC, "Type"), wxGBPosition(1, 0), wxDefaultSpan, wxALIGN_RIGHT | wxALIGN_TOP | wxALL,
            border);
  auto* types = new wxBoxSizer(wxHORIZONTAL);
  // wxRB_GROUP opens a group that the next two buttons join. The billing buttons further down open
  // a second group, so picking a type never clears the billing method.
  labor = new wxRadioButton(this, laborId, "Labor", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  nonLabor = new wxRadioButton(this, nonLaborId, "Non-Labor");
  material = new wxRadioButton(this, materialId, "Material");
  labor->SetValue(true);
  for (wxRadioButton* type : {labor, nonLabor, material}) {
    types->Add(type, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  }
  grid->Add(types, wxGBPosition(1, 1), wxDefaultSpan, wxALIGN_LEFT | wxALL, 0);

  // Screens single typed characters, not the number as a whole: a text such as "1.2.3" can still
  // get in, so the form's own check is needed as well.
  const wxTextValidator numeric(wxFILTER_NUMERIC);
  grid->Add(new wxStaticText(this, wxID_STATIC, "Unit Label"), wxGBPosition(2, 0), wxDefaultSpan, rightCentred, border);
  unitLabelText = new wxTextCtrl(this, unitLabelId, "units", wxDefaultPosition, wxDefaultSize, enter);
  grid->Add(unitLabelText, wxGBPosition(2, 1), wxDefaultSpan, wxEXPAND | wxALL, border);
  grid->Add(new wxStaticText(this, wxID_STATIC, "Maximum"), wxGBPosition(3, 0), wxDefaultSpan, rightCentred, border);
  maximumText = new wxTextCtrl(this, maximumId, wxEmptyString, wxDefaultPosition, wxDefaultSize, enter, numeric);
  maximumText->SetMinSize(wxSize(50, -1));
  grid->Add(maximumText, wxGBPosition(3, 1), wxDefaultSpan, wxALIGN_LEFT | wxALL, border);
  grid->AddGrowableCol(1);

  monetary_ = new wxStaticBoxSizer(wxVERTICAL, this, "Monetary");
  top->Add(monetary_, 0, wxEXPAND | wxALL, border);
  // Fields in this section have the static box as their parent, not the dialog; a field added here
  // should follow suit.
  wxWindow* box = monetary_->GetStaticBox();
  billingGrid = new wxGridBagSizer(0, 0);
  billingGrid->SetEmptyCellSize(cellGap);
  monetary_->Add(billingGrid, 0, wxALIGN_LEFT | wxALL, border);
  billingGrid->Add(new wxStaticText(box, wxID_STATIC, "Billing method"), wxGBPosition(0, 0), wxDefaultSpan,
                   wxALIGN_CENTER | wxALL, border);
  auto* billing = new wxBoxSizer(wxHORIZONTAL);
  hourly = new wxRadioButton(box, hourlyId, "Hourly", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  daily = new wxRadioButton(box, dailyId, "Daily");
  hourly->SetValue(true);
  billing->Add(hourly, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  billing->Add(daily, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  billingGrid->Add(billing, wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_LEFT, 0);
  hoursPerDayLabel = new wxStaticText(box, wxID_STATIC, "Hours Per Day");
  billingGrid->Add(hoursPerDayLabel, wxGBPosition(1, 0), wxDefaultSpan, wxALIGN_CENTER | wxALL, border);
  hoursPerDayText = new wxTextCtrl(box, hoursPerDayId, "8", wxDefaultPosition, wxDefaultSize, enter, numeric);
  billingGrid->Add(hoursPerDayText, wxGBPosition(1, 1), wxDefaultSpan, wxEXPAND | wxALL, border);
  billingGrid->Add(new wxStaticText(box, wxID_STATIC, "Rate"), wxGBPosition(2, 0), wxDefaultSpan, rightCentred, border);
  rateText = new wxTextCtrl(box, rateId, "0.00", wxDefaultPosition, wxDefaultSize, enter, numeric);
  billingGrid->Add(rateText, wxGBPosition(2, 1), wxDefaultSpan, wxEXPAND | wxALL, border);
  billingGrid->Add(new wxStaticText(box, wxID_STATIC, "Cost Per Use"), wxGBPosition(3, 0), wxDefaultSpan, rightCentred,
                   border);
  costPerUseText = new wxTextCtrl(box, costPerUseId, "0.00", wxDefaultPosition, wxDefaultSize, enter, numeric);
  billingGrid->Add(costPerUseText, wxGBPosition(3, 1), wxDefaultSpan, wxEXPAND | wxALL, border);

  // Shares the box with billingGrid; updateMonetaryFields() shows one of the two and hides the
  // other.
  costPerUnitRow = new wxBoxSizer(wxHORIZONTAL);
  monetary_->Add(costPerUnitRow, 0, wxALIGN_LEFT | wxALL, border);
  costPerUnitRow->Add(new wxStaticText(box, wxID_STATIC, "Cost Per Unit"), 0, wxALIGN_CENTER_VERTICAL | wxALL, border);
  costPerUnitText = new wxTextCtrl(box, costPerUnitId, "0.00", wxDefaultPosition, wxDefaultSize, enter, numeric);
  costPerUnitRow->Add(costPerUnitText, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

  top->AddStretchSpacer(1);
  auto* buttons = new wxStdDialogButtonSizer;
  okButton = new wxButton(this, wxID_OK, mode_ == edit ? "Edit" : "Add");
  buttons->AddButton(okButton);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  buttons->Realize();
  okButton->SetDefault();
  top->Add(buttons, 0, wxEXPAND | wxALL, border);

  // Replaces the title passed to the constructor, so the caption depends on mode_ alone.
  SetTitle(mode_ == edit ? "Edit Resource" : "Add Resource");
  updateOkButton();
  enableHoursPerDay(hourly->GetValue());
  updateMonetaryFields();
}

// Takes a snapshot of the controls. Numbers travel as unparsed UTF-8 text, which leaves judging
// them to ResourceForm.
ResourceForm AddEditResourceDialog::form() const {
  ResourceForm form;
  form.name = nameText->GetValue().utf8_string();
  // Labor is the fallback when neither of the other two buttons is on.
  form.type = material->GetValue()   ? ResourceType::Material
              : nonLabor->GetValue() ? ResourceType::NonLabor
                                     : ResourceType::Labor;
  form.unitsLabel = unitLabelText->GetValue().utf8_string();
  form.maximum = maximumText->GetValue().utf8_string();
  form.billingChosen = billingChosen_;
  // With neither button on this yields true, so hourly is the default. With Daily on it is false
  // || !true, which is false.
  form.hourly = hourly->GetValue() || !daily->GetValue();
  form.hoursPerDay = hoursPerDayText->GetValue().utf8_string();
  form.rate = rateText->GetValue().utf8_string();
  form.costPerUse = costPerUseText->GetValue().utf8_string();
  form.costPerUnit = costPerUnitText->GetValue().utf8_string();
  return form;
}

bool AddEditResourceDialog::isValid() const { return form().isValid(*namesInUse_); }

std::shared_ptr<Resource> AddEditResourceDialog::resource() const { return form().result(*namesInUse_); }

// Fills the controls from an existing resource; a null pointer leaves the current values alone.
// The mode does not change, so the title and the button text still follow the constructor's
// argument.
void AddEditResourceDialog::setResource(const std::shared_ptr<Resource>& resource) {
  if (!resource) {
    return;
  }
  ResourceForm loaded;
  loaded.load(*resource);
  // SetValue() on a text control sends wxEVT_TEXT, so the handlers already run here, while the
  // form is half loaded. Their verdict on OK is provisional until updateOkButton() runs at the
  // end.
  nameText->SetValue(wxString::FromUTF8(loaded.name));
  switch (resource->type()) {
  case ResourceType::Labor:
    labor->SetValue(true);
    break;
  case ResourceType::NonLabor:
    nonLabor->SetValue(true);
    break;
  case ResourceType::Material:
    material->SetValue(true);
    break;
  }
  unitLabelText->SetValue(wxString::FromUTF8(loaded.unitsLabel));
  maximumText->SetValue(wxString::FromUTF8(loaded.maximum));
  // A base of neither hours nor days: GTK still shows a button on, so the
  // flag keeps OK disabled until the user picks one.
  billingChosen_ = loaded.billingChosen;
  if (loaded.hourly) {
    hourly->SetValue(true);
  } else {
    daily->SetValue(true);
  }
  // Setting a radio button from code sends no event, so the hours field and, below, the monetary
  // section must be brought into line by hand.
  enableHoursPerDay(loaded.hourly);
  hoursPerDayText->SetValue(wxString::FromUTF8(loaded.hoursPerDay));
  rateText->SetValue(wxString::FromUTF8(loaded.rate));
  costPerUseText->SetValue(wxString::FromUTF8(loaded.costPerUse));
  costPerUnitText->SetValue(wxString::FromUTF8(loaded.costPerUnit));
  updateMonetaryFields();
  updateOkButton();
}

// Checks the whole form and not just the edited field, so one good entry enables OK only if the
// rest passes too.
void AddEditResourceDialog::updateOkButton() { okButton->Enable(isValid()); }

// Asks about the name alone, so that a problem in another field, such as the rate, does not raise
// this warning.
void AddEditResourceDialog::updateNameTaken() {
  const bool taken = !form().isNameAvailable(*namesInUse_);
  // Visibility must be set before the measuring below, since hidden windows add nothing to the
  // fitting size.
  nameTakenIcon->Show(taken);
  nameTakenMessage->Show(taken);
  // Widen the dialog when the message needs room; it never shrinks here.
  const wxSize fitting = GetSizer()->ComputeFittingWindowSize(this);
  // With a fitting width of 420, a dialog 380 wide grows to 420 and one 500 wide stays at 500. The
  // height is passed through unchanged.
  if (fitting.x > GetSize().x) {
    SetSize(fitting.x, GetSize().y);
  }
  Layout();
}

// Greys the field out without clearing it, so the hours survive a switch to daily and back, and
// form() still reads them.
void AddEditResourceDialog::enableHoursPerDay(bool enable) {
  hoursPerDayLabel->Enable(enable);
  hoursPerDayText->Enable(enable);
}

// Swaps the rate fields for the cost per unit when the type is material. The last argument makes
// Show() search nested sizers too. Hidden fields keep their texts and form() reads them
// regardless.
void AddEditResourceDialog::updateMonetaryFields() {
  const bool isMaterial = material->GetValue();
  monetary_->Show(billingGrid, !isMaterial, true);
  monetary_->Show(costPerUnitRow, isMaterial, true);
  Layout();
}

} // namespace tvx::ui::wx
