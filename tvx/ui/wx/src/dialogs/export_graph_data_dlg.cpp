/*
 * Asks where to save exported graph data, whether to write it per activity or combined, and
 * whether to show the folder afterwards. run_export_graph_data_dialog runs the dialog modally and
 * returns the choices, or nullopt if it ends any other way than with Export. The constructor
 * stores the default path before it calls Create, because CreateControls puts that path into the
 * picker. The answers live only in the controls, so choices() needs a dialog that has been created
 * and still exists.
 */
#include "tvx/ui/wx/dialogs/export_graph_data_dlg.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statline.h>

namespace tvx::ui::wx {

wxIMPLEMENT_DYNAMIC_CLASS(ExportGraphDataDlg, wxDialog);

ExportGraphDataDlg::ExportGraphDataDlg() = default;

ExportGraphDataDlg::ExportGraphDataDlg(const wxString& defaultPath, wxWindow* parent, const wxString& title,
                                       const wxSize& size)
    : path_(defaultPath) {
  Create(parent, dialogId, title, wxDefaultPosition, size);
}

// The id and position arguments are ignored: the window takes dialogId and is centred.
bool ExportGraphDataDlg::Create(wxWindow* parent, wxWindowID, const wxString& title, const wxPoint&,
                                const wxSize& size) {
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  if (!wxDialog::Create(parent, dialogId, title, wxDefaultPosition, size,
                        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL)) {
    return false;
  }
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  // Bound after CreateControls, so nothing raised while the controls get their first values
  // reaches these handlers, and the widgets they dereference exist.
  Bind(wxEVT_FILEPICKER_CHANGED, &ExportGraphDataDlg::OnFileChanged, this, filePickerId);
  Bind(wxEVT_RADIOBUTTON, &ExportGraphDataDlg::OnPerActivitySelected, this, perActivityId);
  Bind(wxEVT_RADIOBUTTON, &ExportGraphDataDlg::OnCombinedSelected, this, combinedId);
  return true;
}

void ExportGraphDataDlg::CreateControls() {
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  const int border = ConvertDialogToPixels(wxSize(3, 0)).x;
  filePicker = new wxFilePickerCtrl(this, filePickerId, wxString(), "Export Timescaled Graph Data",
                                    "Excel Files (*.xlsx;*.xls)|*.xlsx;*.xls", wxDefaultPosition,
                                    wxSize(ConvertDialogToPixels(wxSize(300, -1)).x, -1),
                                    wxFLP_USE_TEXTCTRL | wxFLP_SAVE | wxFLP_OVERWRITE_PROMPT);
  top->Add(filePicker, 0, wxEXPAND | wxALL, border);
  // wxGTK 3.2 cannot clear a wxRB_SINGLE button from the program, so the
  // two are one group of the toolkit's; the handlers still set both.
  perActivityRadio = new wxRadioButton(this, perActivityId, "Export data for each activity", wxDefaultPosition,
                                       wxDefaultSize, wxRB_GROUP);
  perActivityRadio->SetValue(true);
  top->Add(perActivityRadio, 0, wxALL, border);
  combinedRadio = new wxRadioButton(this, combinedId, "Export combined data");
  combinedRadio->SetValue(false);
  top->Add(combinedRadio, 0, wxALL, border);
  const wxSize spacer = ConvertDialogToPixels(wxSize(267, 6));
  // The one item in the column with a proportion above zero, so extra height goes into this gap
  // and the check box and buttons stay at the bottom.
  top->Add(spacer.x, spacer.y, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, border);
  top->Add(new wxStaticLine(this, wxID_STATIC, wxDefaultPosition, wxDefaultSize, wxLI_HORIZONTAL), 0,
           wxEXPAND | wxALL, 0);
  auto* bottom = new wxBoxSizer(wxHORIZONTAL);
  top->Add(bottom, 0, wxEXPAND | wxALL, 0);
  showInFolderCheck = new wxCheckBox(this, showInFolderId, "Show in folder after export");
  showInFolderCheck->SetValue(true);
  bottom->Add(showInFolderCheck, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
  auto* buttons = new wxStdDialogButtonSizer;
  exportButton = new wxButton(this, wxID_OK, "&Export");
  buttons->AddButton(exportButton);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  // Puts the buttons into the platform's usual order, so it has to follow both AddButton calls.
  buttons->Realize();
  exportButton->SetDefault();
  bottom->Add(buttons, 0, wxALIGN_CENTER_VERTICAL | wxALL, border);

  // A relative path is resolved against the working directory: graph.xlsx under /work becomes
  // /work/graph.xlsx. An empty path is left alone, since making it absolute would show the
  // directory itself.
  if (!path_.empty()) {
    wxFileName name(path_);
    name.MakeAbsolute();
    filePicker->SetPath(name.GetFullPath());
  }
}

// The combined button is not read. The two form one group, so a false per-activity value means
// combined.
GraphExportChoices ExportGraphDataDlg::choices() const {
  return GraphExportChoices{filePicker->GetPath().utf8_string(), perActivityRadio->GetValue(),
                            showInFolderCheck->GetValue()};
}

void ExportGraphDataDlg::OnFileChanged(wxFileDirPickerEvent&) { exportButton->Enable(); }

// Setting a radio button from code raises no radio event, so this handler and OnCombinedSelected
// do not set each other off.
void ExportGraphDataDlg::OnPerActivitySelected(wxCommandEvent& event) {
  combinedRadio->SetValue(!event.IsChecked());
  perActivityRadio->SetValue(event.IsChecked());
}

void ExportGraphDataDlg::OnCombinedSelected(wxCommandEvent& event) {
  combinedRadio->SetValue(event.IsChecked());
  perActivityRadio->SetValue(!event.IsChecked());
}

std::optional<GraphExportChoices> run_export_graph_data_dialog(wxWindow* parent, const std::string& defaultPath) {
  ExportGraphDataDlg dialog(wxString::FromUTF8(defaultPath), parent);
  if (dialog.ShowModal() != wxID_OK) {
    return std::nullopt;
  }
  // The values are copied out of the controls before the local dialog is destroyed on return.
  return dialog.choices();
}

} // namespace tvx::ui::wx
