/*
 * Runs one dialog through an XER import: it shows progress, may turn into a modal question about
 * the projects found, and then goes back to showing progress. ask_in_xer_dialog connects it to an
 * import request through two callbacks. While progress is shown, a window disabler held by the
 * dialog keeps the other windows from taking input; it is released before the modal question and
 * created again afterwards. The controls are all made up front, and those that are not needed yet
 * start hidden.
 */
#include "tvx/ui/wx/dialogs/import_xer_dlg.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/gauge.h>
#include <wx/panel.h>
#include <wx/radiobox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <fmt/format.h>

namespace tvx::ui::wx {

// Creation by class name uses the default constructor, which runs only Init: no window is created
// and the control pointers stay null.
wxIMPLEMENT_DYNAMIC_CLASS(ImportXerDlg, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ImportXerDlg, wxDialog)
  EVT_RADIOBUTTON(ImportXerDlg::organizeByWbsId, ImportXerDlg::OnOrganizeByWbsSelected)
  EVT_RADIOBUTTON(ImportXerDlg::organizeByCodesId, ImportXerDlg::OnOrganizeByCodesSelected)
wxEND_EVENT_TABLE()
// clang-format on

ImportXerDlg::ImportXerDlg() { Init(); }

// The window id and position arguments are ignored. Init comes first, so the pointers are defined
// before any window exists.
ImportXerDlg::ImportXerDlg(const std::vector<wxString>& code_names, wxWindow* parent, wxWindowID, const wxString& caption,
                           const wxPoint&, const wxSize& size) {
  Init();
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, caption, wxDefaultPosition, size,
                   wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
  CreateControls();
  GetSizer()->SetSizeHints(this);
  Centre(wxBOTH);
  // The codes radio button starts unselected, so the list starts disabled; the two radio handlers
  // switch it later.
  codeList->Enable(organizeByCodesRadio->GetValue());
  for (const wxString& name : code_names) {
    codeList->Append(name);
  }
  // Ticks the first four codes at most: six names give ticks on 0 to 3, two names give ticks on
  // both.
  for (unsigned int i = 0; i < codeList->GetCount() && i < 4; ++i) {
    codeList->Check(i);
  }
}

ImportXerDlg::~ImportXerDlg() = default;

void ImportXerDlg::Init() {
  mainSizer = nullptr;
  progressGauge = nullptr;
  statusText = nullptr;
  organizeByWbsRadio = nullptr;
  organizeByCodesRadio = nullptr;
  codeList = nullptr;
  multipleProjectActionBox = nullptr;
  developerPanel = nullptr;
  createUdfsCheck = nullptr;
  buttonSizer = nullptr;
  importButton = nullptr;
}

void ImportXerDlg::CreateControls() {
  // Dialog units follow the font of the dialog, so borders and sizes scale with the text.
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
  const int border3 = du(3, 3).x;
  const int border5 = du(5, 5).x;

  mainSizer = new wxBoxSizer(wxVERTICAL);
  SetSizer(mainSizer);

  progressGauge = new wxGauge(this, progressGaugeId, xer_progress_range, wxDefaultPosition, wxSize(du(200, 0).x, -1),
                              wxGA_HORIZONTAL);
  progressGauge->SetValue(0);
  mainSizer->Add(progressGauge, 0, wxEXPAND | wxALL, border3);

  statusText = new wxStaticText(this, wxID_STATIC, wxEmptyString);
  mainSizer->Add(statusText, 0, wxLEFT | wxRIGHT | wxBOTTOM, border3);

  // wxRB_GROUP starts a group that the next radio button joins, so selecting one clears the other.
  organizeByWbsRadio = new wxRadioButton(this, organizeByWbsId, "Organize by WBS", wxDefaultPosition, wxDefaultSize,
                                         wxRB_GROUP);
  organizeByWbsRadio->SetValue(true);
  organizeByWbsRadio->Show(false);
  mainSizer->Add(organizeByWbsRadio, 0, wxALL, border3);

  organizeByCodesRadio = new wxRadioButton(this, organizeByCodesId, "Organize by these Activity Codes");
  organizeByCodesRadio->SetValue(false);
  organizeByCodesRadio->Show(false);
  mainSizer->Add(organizeByCodesRadio, 0, wxALL, border3);

  auto* codes = new wxBoxSizer(wxVERTICAL);
  mainSizer->Add(codes, 1, wxEXPAND | wxLEFT, du(11, 11).x);
  codeList = new wxCheckListBox(this, codeListId, wxDefaultPosition, du(153, 92), 0, nullptr, wxLB_SINGLE);
  codeList->Show(false);
  codes->Add(codeList, 1, wxEXPAND | wxALL, border3);

  const wxString actions[] = {"&Combine into a single project", "&Create a storepoint for each project"};
  multipleProjectActionBox = new wxRadioBox(this, multipleProjectActionId, "Multiple Project Action", wxDefaultPosition,
                                            wxDefaultSize, 2, actions, 1, wxRA_SPECIFY_COLS);
  // Selection 0 is combining into a single project; unless the user changes it, that index goes to
  // xer_import_answer.
  multipleProjectActionBox->SetSelection(0);
  multipleProjectActionBox->Show(false);
  mainSizer->Add(multipleProjectActionBox, 0, wxEXPAND | wxALL, border5);

  auto* developer = new wxBoxSizer(wxVERTICAL);
  mainSizer->Add(developer, 0, wxEXPAND | wxALL, border5);
  developerPanel = new wxPanel(this, developerPanelId, wxDefaultPosition, wxDefaultSize,
                               wxSIMPLE_BORDER | wxTAB_TRAVERSAL);
  developerPanel->SetExtraStyle(0);
  developerPanel->SetForegroundColour(wxColour(255, 255, 255));
  developerPanel->SetBackgroundColour(wxColour(0, 0, 0));
  developerPanel->Show(false);
  // A negative border: the panel reaches 2 dialog units beyond the sizer.
  developer->Add(developerPanel, 0, wxEXPAND | wxLEFT | wxRIGHT, -du(2, 2).x);
  auto* panel_row = new wxBoxSizer(wxHORIZONTAL);
  developerPanel->SetSizer(panel_row);
  auto* panel_column = new wxBoxSizer(wxVERTICAL);
  panel_row->Add(panel_column, 0, wxEXPAND | wxALL, 0);
  auto* developer_label = new wxStaticText(developerPanel, wxID_STATIC, "Developer Tools");
  developer_label->SetForegroundColour(wxColour(255, 255, 255));
  panel_column->Add(developer_label, 0, wxTOP, border3);
  createUdfsCheck = new wxCheckBox(developerPanel, createUdfsId, "Create UDFs for P6 scheduling data to compare against");
  createUdfsCheck->SetForegroundColour(wxColour(255, 255, 255));
  createUdfsCheck->SetValue(false);
  panel_column->Add(createUdfsCheck, 0, wxALL, border3);

  buttonSizer = new wxStdDialogButtonSizer;
  mainSizer->Add(buttonSizer, 0, wxEXPAND | wxALL, border3);
  importButton = new wxButton(this, wxID_OK, "&Import");
  importButton->SetDefault();
  buttonSizer->AddButton(importButton);
  // Hidden during progress; chooseProjects shows it when there is something to confirm.
  importButton->Show(false);
  buttonSizer->Realize();
}

void ImportXerDlg::OnOrganizeByWbsSelected(wxCommandEvent&) { codeList->Enable(false); }

void ImportXerDlg::OnOrganizeByCodesSelected(wxCommandEvent&) { codeList->Enable(true); }

// Update paints at once, then the yield handles pending events, with user input blocked for
// windows other than this one. Handlers of this dialog can run during the call, so callers must
// leave it in a consistent state first.
void ImportXerDlg::repaintAndYield() {
  Update();
  wxSafeYield(this);
}

// Can be called repeatedly: an existing disabler is kept, so the other windows are disabled once
// and enabled again when it is released.
void ImportXerDlg::showProgressWindow() {
  Show();
  if (!others_) {
    others_ = std::make_unique<wxWindowDisabler>(this);
  }
  repaintAndYield();
}

// Returns early when the gauge would not move or when pace_ says that no update is due, which
// saves repaints. A new text at an unchanged position is therefore not shown. pace_ is asked only
// once the position differs.
void ImportXerDlg::reportProgress(double fraction, std::string_view text) {
  const int position = xer_progress_position(fraction);
  if (position == progressGauge->GetValue() || !pace_.due()) {
    return;
  }
  progressGauge->SetValue(position);
  // A string_view need not end in a zero byte, so the length is passed along.
  statusText->SetLabel(wxString::FromUTF8(text.data(), text.size()));
  // A text wider than the window widens it, which would otherwise cut the
  // text off.
  if (statusText->GetPosition().x + statusText->GetBestSize().GetWidth() > GetClientSize().GetWidth()) {
    Fit();
  }
  repaintAndYield();
}

// Without a question to ask it returns default options at once and leaves the window as it is.
// Otherwise the progress controls give way to the question, and the result is either the user's
// answer or cancel_import_t.
XerImportChoice ImportXerDlg::chooseProjects(const XerProjectList& projects, XerImportFlow flow, bool developer_tools) {
  const XerImportQuestion question = xer_import_question(flow, projects.size(), developer_tools);
  if (!question.ask) {
    return XerImportOptions{};
  }
  mainSizer->Show(multipleProjectActionBox, true);
  multipleProjectActionBox->SetLabel(wxString::FromUTF8(fmt::format("XER contains {} projects", projects.size())));
  // Overrides the Show above: when only the developer panel is wanted, the box is hidden again.
  // Layout and Fit come after these changes so that the window matches what is visible.
  multipleProjectActionBox->Show(question.showActionBox);
  developerPanel->Show(question.showDeveloper);
  importButton->Show(true);
  mainSizer->Show(progressGauge, false);
  mainSizer->Show(statusText, false);
  Layout();
  Fit();
  // The shown modeless window turns modal in place; the modal run disables
  // the other windows itself.
  others_.reset();
  // Any result other than OK cancels the import. The disabler is already gone at this point, so
  // the other windows do not stay disabled.
  if (ShowModal() != wxID_OK) {
    return cancel_import_t{};
  }
  // Disabled before showProgressWindow, whose yield can handle clicks in this dialog; otherwise
  // the answer could change before it is read below. Disabled controls still return their values.
  multipleProjectActionBox->Enable(false);
  developerPanel->Enable(false);
  importButton->Enable(false);
  mainSizer->Show(progressGauge, true);
  mainSizer->Show(statusText, true);
  Fit();
  // Ending the modal run hid the dialog, so it is shown again, and the other windows are disabled
  // anew for the rest of the import.
  showProgressWindow();
  return xer_import_answer(createUdfsCheck->GetValue(), multipleProjectActionBox->GetSelection());
}

// Names come back in list order; with nothing ticked the result is empty.
std::vector<wxString> ImportXerDlg::checkedCodeNames() const {
  std::vector<wxString> names;
  for (unsigned int i = 0; i < codeList->GetCount(); ++i) {
    if (codeList->IsChecked(i)) {
      names.push_back(codeList->GetString(i));
    }
  }
  return names;
}

// Both callbacks keep a reference to the dialog, so it must outlive every use of them by the
// request. The developer tools setting is read once here and copied, so a later change does not
// affect this request.
void ask_in_xer_dialog(ImportRequest& request, ImportXerDlg& dialog, XerImportFlow flow) {
  const bool developer_tools = get_config_or(config_keys::ui_developer_tools_enable);
  request.progress = [&dialog](double fraction, std::string_view text) { dialog.reportProgress(fraction, text); };
  request.chooseProjects = [&dialog, flow, developer_tools](const XerProjectList& projects) {
    return dialog.chooseProjects(projects, flow, developer_tools);
  };
}

} // namespace tvx::ui::wx
