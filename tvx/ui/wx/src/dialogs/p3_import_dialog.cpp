/*
 * Lets the user pick projects from a folder and choose how they are imported. The folder picker
 * feeds updateProjectsList(), which fills the list from p3_folder_projects(), and selection
 * changes go through updateImportButton(), so that Import needs at least one selected row.
 * CreateControls() builds the widgets, then restores the remembered folder and hides the panels
 * that do not apply. The choices are not stored in members: the getters and getOptions() query the
 * widgets, so the dialog must still exist when they are read. OnOkClick() remembers the folder for
 * the next time.
 */
#include "tvx/ui/wx/dialogs/p3_import_dialog.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/ui/wx/dialogs/p3_import_rules.hpp"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filepicker.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

namespace tvx::ui::wx {

wxIMPLEMENT_DYNAMIC_CLASS(p3ImportDialog, wxDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(p3ImportDialog, wxDialog)
  EVT_DIRPICKER_CHANGED(p3ImportDialog::projectsFolderId, p3ImportDialog::OnProjectsFolderChanged)
  EVT_LIST_ITEM_SELECTED(p3ImportDialog::projectsListId, p3ImportDialog::OnProjectsListSelected)
  EVT_LIST_ITEM_DESELECTED(p3ImportDialog::projectsListId, p3ImportDialog::OnProjectsListDeselected)
  EVT_CHECKBOX(p3ImportDialog::bulkImportId, p3ImportDialog::OnBulkImportClick)
  EVT_BUTTON(wxID_OK, p3ImportDialog::OnOkClick)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// Passes the length along because a string_view need not end in a zero byte.
wxString p3_dialog_text(std::string_view text) { return wxString::FromUTF8(text.data(), text.size()); }

} // namespace

// Creates no window and no controls; wxIMPLEMENT_DYNAMIC_CLASS needs a default constructor to make
// an object from the class name.
p3ImportDialog::p3ImportDialog() = default;

p3ImportDialog::p3ImportDialog(wxWindow* parent, P3FormatBranding branding, bool btrieve_available,
                               const wxString& title, const wxSize& size)
    : branding_(branding), btrieveAvailable_(btrieve_available) {
  // Keeps command events of the controls from travelling on to the parent window's handlers.
  SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
  wxDialog::Create(parent, dialogId, title, wxDefaultPosition, size,
                   wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
  CreateControls();
  // Runs after CreateControls() has hidden the panels that do not apply, since hidden windows take
  // no room in a sizer. Fit() replaces the size passed in, and SetSizeHints() makes the fitted
  // size the smallest one the user can drag to.
  GetSizer()->Fit(this);
  GetSizer()->SetSizeHints(this);
  Centre();
}

// Builds the widgets from top to bottom, then sets their starting state. The second half depends
// on the first: updateProjectsList() reads the folder picker, fills the list and looks for the
// Import button.
void p3ImportDialog::CreateControls() {
  // Dialog units follow the size of the dialog's font, so borders and the list keep their
  // proportions with larger text.
  const auto du = [this](int x, int y) { return ConvertDialogToPixels(wxSize(x, y)); };
  const int border = du(3, 3).x;

  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);

  auto* folder = new wxStaticBoxSizer(wxVERTICAL, this, "Primavera 3 Project Folder");
  // Kept in a member so that the SureTrak branding can change the caption further down.
  folderBox = folder->GetStaticBox();
  top->Add(folder, 0, wxEXPAND | wxALL, border);
  projectsFolderPicker = new wxDirPickerCtrl(folderBox, projectsFolderId, wxEmptyString, wxEmptyString,
                                             wxDefaultPosition, wxDefaultSize,
                                             wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
  folder->Add(projectsFolderPicker, 0, wxEXPAND | wxALL, border);

  auto* available = new wxStaticBoxSizer(wxVERTICAL, this, "Available Projects");
  wxWindow* box = available->GetStaticBox();
  top->Add(available, 1, wxEXPAND | wxALL, border);
  // Without wxLC_SINGLE_SEL the list takes several rows at once, whether or not bulk import is
  // ticked. The tick box changes what is done with the selection, not how many rows can be
  // selected.
  projectsList = new wxListView(box, projectsListId, wxDefaultPosition, du(250, 83),
                                wxLC_REPORT | wxLC_VRULES | wxBORDER_SIMPLE);
  available->Add(projectsList, 1, wxEXPAND | wxALL, border);
  bulkImportCheck = new wxCheckBox(box, bulkImportId, "Bulk import (select multiple projects by holding Ctrl or Shift):");
  available->Add(bulkImportCheck, 0, wxALL, border);
  auto* save_row = new wxBoxSizer(wxHORIZONTAL);
  available->Add(save_row, 0, wxEXPAND, 0);
  // An empty spacer that indents the save folder below the tick box it belongs to.
  save_row->Add(du(5, 5).x, du(5, 5).y, 0, wxALL, border);
  auto* save_column = new wxBoxSizer(wxVERTICAL);
  save_row->Add(save_column, 1, wxEXPAND, 0);
  saveFolderLabel = new wxStaticText(box, wxID_STATIC, "Save projects to folder:");
  // Label and picker start disabled to match the unticked box; OnBulkImportClick() switches both
  // together.
  saveFolderLabel->Enable(false);
  save_column->Add(saveFolderLabel, 0, wxALL, border);
  saveFolderPicker = new wxDirPickerCtrl(box, saveFolderId, wxEmptyString, wxEmptyString, wxDefaultPosition,
                                         wxDefaultSize, wxDIRP_USE_TEXTCTRL | wxDIRP_DIR_MUST_EXIST);
  saveFolderPicker->Enable(false);
  save_column->Add(saveFolderPicker, 0, wxEXPAND | wxALL, border);

  available->Add(new wxStaticText(box, wxID_STATIC, "Default organization:"), 0, wxALL, border);
  auto* organisation = new wxBoxSizer(wxHORIZONTAL);
  available->Add(organisation, 0, 0, 0);
  organisation->Add(du(3, 3).x, du(3, 3).y, 0, wxALL, border);
  // wxRB_GROUP opens a new group and the radio button after it joins in. The naming pair below has
  // the same parent and needs its own wxRB_GROUP, or choosing a naming would clear the
  // organization.
  activityCodesRadio = new wxRadioButton(box, activityCodesId, "Activity Codes", wxDefaultPosition, wxDefaultSize,
                                         wxRB_GROUP);
  activityCodesRadio->SetValue(true);
  organisation->Add(activityCodesRadio, 0, wxALL, border);
  wbsRadio = new wxRadioButton(box, wbsId, "Work Breakdown Structure");
  organisation->Add(wbsRadio, 0, wxALL, border);

  codeNamingLabel = new wxStaticText(box, wxID_STATIC, "Activity Code naming:");
  available->Add(codeNamingLabel, 0, wxALL, border);
  auto* naming = new wxBoxSizer(wxHORIZONTAL);
  available->Add(naming, 0, 0, 0);
  naming->Add(du(3, 3).x, du(3, 3).y, 0, wxALL, border);
  descriptionsRadio = new wxRadioButton(box, descriptionsId, "Use code and value descriptions when available",
                                        wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
  descriptionsRadio->SetValue(true);
  naming->Add(descriptionsRadio, 0, wxALL, border);
  shortNamesRadio = new wxRadioButton(box, shortNamesId, "Use code and value short names (discard descriptions)");
  naming->Add(shortNamesRadio, 0, wxALL, border);

  // This panel and enginePanel are both built every time; btrieveAvailable_ decides at the end
  // which one is seen.
  noticePanel = new wxPanel(this, noticePanelId, wxDefaultPosition, wxDefaultSize, wxBORDER_THEME);
  noticePanel->SetBackgroundColour(wxColour(255, 255, 225));
  top->Add(noticePanel, 0, wxEXPAND | wxALL, border);
  auto* notice = new wxBoxSizer(wxVERTICAL);
  noticePanel->SetSizer(notice);
  auto* no_engine = new wxStaticText(noticePanel, wxID_STATIC, "No Btrieve database engine found on this system.");
  // Wrapped to a set width, so that the sentence does not decide how wide Fit() makes the dialog.
  no_engine->Wrap(du(240, 0).x);
  notice->Add(no_engine, 0, wxALL, border);
  auto* server_note = new wxStaticText(noticePanel, wxID_STATIC,
                                       "Projects can still be imported but Tarvena must send the project to a "
                                       "conversion server. An internet connection is required.");
  server_note->Wrap(du(265, 0).x);
  notice->Add(server_note, 0, wxALL, border);

  enginePanel = new wxPanel(this, enginePanelId, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE);
  top->Add(enginePanel, 0, wxEXPAND | wxALL, border);
  auto* engine = new wxBoxSizer(wxVERTICAL);
  enginePanel->SetSizer(engine);
  conversionServerRadio = new wxRadioButton(enginePanel, conversionServerId,
                                            "Use conversion server (requires internet connection)", wxDefaultPosition,
                                            wxDefaultSize, wxRB_GROUP);
  // The conversion server is the starting choice even where a local engine exists, so
  // useLocalBtrieve() is false until the user picks the other button.
  conversionServerRadio->SetValue(true);
  engine->Add(conversionServerRadio, 0, wxALL, border);
  localBtrieveRadio = new wxRadioButton(enginePanel, localBtrieveId, "Use local Btrieve database engine");
  engine->Add(localBtrieveRadio, 0, wxALL, border);

  // Shown only when the developer tools setting is on. While it is hidden the tick box stays
  // clear, and createComparisonUdfs() gives false.
  developerPanel = new wxPanel(this, developerPanelId, wxDefaultPosition, wxDefaultSize, wxBORDER_STATIC);
  developerPanel->SetBackgroundColour(wxColour(0, 0, 0));
  developerPanel->SetForegroundColour(wxColour(255, 255, 255));
  top->Add(developerPanel, 0, wxEXPAND | wxALL, border);
  auto* developer = new wxBoxSizer(wxVERTICAL);
  developerPanel->SetSizer(developer);
  auto* developer_caption = new wxStaticText(developerPanel, wxID_STATIC, "Developer Tools");
  developer_caption->SetForegroundColour(wxColour(255, 255, 255));
  developer_caption->Wrap(du(240, 0).x);
  developer->Add(developer_caption, 0, wxALL, border);
  createUdfsCheck = new wxCheckBox(developerPanel, createUdfsId, "Create UDFs for scheduling data to compare against");
  createUdfsCheck->SetForegroundColour(wxColour(255, 255, 255));
  developer->Add(createUdfsCheck, 0, wxALL, border);

  auto* buttons = new wxStdDialogButtonSizer;
  auto* import = new wxButton(this, wxID_OK, "&Import");
  import->SetDefault();
  import->Enable(false);
  buttons->AddButton(import);
  buttons->AddButton(new wxButton(this, wxID_CANCEL, "&Cancel"));
  // Puts the buttons in the platform's usual order, so it has to follow both AddButton() calls.
  buttons->Realize();
  top->Add(buttons, 0, wxEXPAND | wxALL, border);

  // 1. Columns, and the code-naming group hidden for good.
  projectsList->AppendColumn("Project Name");
  projectsList->AppendColumn("Description");
  // The list has no rows yet, so the header text gives both columns their width;
  // updateProjectsList() measures again once there are rows.
  projectsList->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
  projectsList->SetColumnWidth(1, wxLIST_AUTOSIZE_USEHEADER);
  // Hidden controls keep their values. descriptionsRadio was set to true above, so
  // useShortCodeNames() stays false and getOptions() reports codeNaming as 1.
  codeNamingLabel->Hide();
  descriptionsRadio->Hide();
  shortNamesRadio->Hide();

  // 2 and 3. The remembered folder of this branding.
  const std::string remembered{get_config_or(branding_ == P3FormatBranding::SureTrak
                                                   ? config_keys::ui_suretrak_import_last_projects_path
                                                   : config_keys::ui_p3_import_last_projects_path)};
  // With no remembered folder, or one that is gone, both pickers and the list stay empty and
  // Import stays disabled.
  if (p3_folder_exists(remembered)) {
    // The path goes in first because updateProjectsList() reads the folder from the picker.
    projectsFolderPicker->SetPath(p3_dialog_text(remembered));
    updateProjectsList();
    saveFolderPicker->SetPath(p3_dialog_text(remembered));
  }

  // 4. Branding and panels.
  if (branding_ == P3FormatBranding::SureTrak) {
    // Only the texts differ here; the folder key was already chosen by branding above and is
    // chosen the same way in OnOkClick().
    folderBox->SetLabel("Suretrak Project Folder");
    SetTitle("Suretrak Import");
  }
  noticePanel->Show(!btrieveAvailable_);
  enginePanel->Show(btrieveAvailable_);
  developerPanel->Show(get_config_or(config_keys::ui_developer_tools_enable));
  // Needed after the Show() and Hide() calls, which do not move the remaining windows by
  // themselves.
  Layout();
}

// Rebuilds the whole list from the picker's folder. An unreadable or missing folder gives no
// projects, so the list ends up empty rather than showing the rows of the folder before.
void p3ImportDialog::updateProjectsList() {
  projectsList->DeleteAllItems();
  const std::vector<P3FolderProject> projects =
      p3_folder_projects(std::filesystem::path(projectsFolderPicker->GetPath().utf8_string()));
  long row = 0;
  for (const P3FolderProject& project : projects) {
    // The row has to be inserted before SetItem() can fill its second column.
    projectsList->InsertItem(row, p3_dialog_text(project.name));
    projectsList->SetItem(row, 1, p3_dialog_text(project.title));
    ++row;
  }
  // Measured after filling, since autosizing looks at the rows present. The name column also
  // counts its header, so short names do not cut the header off.
  projectsList->SetColumnWidth(1, wxLIST_AUTOSIZE);
  projectsList->SetColumnWidth(0, wxLIST_AUTOSIZE_USEHEADER);
  // Deleting the rows dropped the selection, so the button is set anew here instead of waiting for
  // a selection event.
  updateImportButton();
}

// Walks the selected rows from the top; -1 means there are no more. With rows 0 and 2 of ABCD,
// EFGH and WXYZ selected the result is ABCD, WXYZ, and with no selection it is empty.
std::vector<std::string> p3ImportDialog::getSelectedProjects() const {
  std::vector<std::string> names;
  for (long row = projectsList->GetFirstSelected(); row != -1; row = projectsList->GetNextSelected(row)) {
    names.push_back(projectsList->GetItemText(row, 0).utf8_string());
  }
  return names;
}

wxString p3ImportDialog::getProjectsPath() const { return projectsFolderPicker->GetPath(); }
wxString p3ImportDialog::getSavePath() const { return saveFolderPicker->GetPath(); }
bool p3ImportDialog::isBulkImport() const { return bulkImportCheck->GetValue(); }
bool p3ImportDialog::isOrganizedByActivityCodes() const { return activityCodesRadio->GetValue(); }
bool p3ImportDialog::useShortCodeNames() const { return !descriptionsRadio->GetValue(); }
// The radio button counts only where an engine was reported, as its panel is hidden otherwise.
bool p3ImportDialog::useLocalBtrieve() const { return btrieveAvailable_ && localBtrieveRadio->GetValue(); }
bool p3ImportDialog::createComparisonUdfs() const { return createUdfsCheck->GetValue(); }

// Turns the choices into the option numbers: activity codes 0, work breakdown structure 1; short
// names 0, descriptions 1. An untouched dialog gives 0 for the organization, 1 for the naming and
// 0 for the comparison fields.
P3ImportOptions p3ImportDialog::getOptions() const {
  P3ImportOptions options;
  options.defaultOrganization = isOrganizedByActivityCodes() ? 0 : 1;
  options.codeNaming = useShortCodeNames() ? 0 : 1;
  options.createComparisonUdfs = createComparisonUdfs() ? 1 : 0;
  return options;
}

// Finds the button by its id, as no member holds it. Before the button exists the search gives
// null and nothing happens.
void p3ImportDialog::updateImportButton() {
  if (wxWindow* import = FindWindow(wxID_OK)) {
    import->Enable(projectsList->GetSelectedItemCount() > 0);
  }
}

void p3ImportDialog::OnProjectsFolderChanged(wxFileDirPickerEvent&) { updateProjectsList(); }
void p3ImportDialog::OnProjectsListSelected(wxListEvent&) { updateImportButton(); }
void p3ImportDialog::OnProjectsListDeselected(wxListEvent&) { updateImportButton(); }

void p3ImportDialog::OnBulkImportClick(wxCommandEvent&) {
  const bool bulk = bulkImportCheck->GetValue();
  saveFolderLabel->Enable(bulk);
  saveFolderPicker->Enable(bulk);
}

// Returning without Skip() keeps the dialog open, which is how Cancel in the warning leads back to
// the selection.
void p3ImportDialog::OnOkClick(wxCommandEvent& event) {
  if (p3_warns_of_many_projects(static_cast<std::size_t>(projectsList->GetSelectedItemCount()), isBulkImport()) &&
      wxMessageBox("Opening many projects at the same time\n\nA large number of projects are going to be imported and "
                   "opened simultaneously. You may want to consider using Bulk Import to save off the project files "
                   "directly and avoid having them all open at the same time. \n\nHit Cancel to if you would like to "
                   "switch to a Bulk Import.",
                   "Opening Many Projects", wxOK | wxCANCEL, nullptr) == wxCANCEL) {
    return;
  }
  // Skip() only marks the event for wxDialog's own handler, which closes the dialog after this
  // method returns; the picker can still be read below.
  event.Skip();
  const std::string folder = getProjectsPath().utf8_string();
  // The checks run from left to right: a folder that does not exist leaves the remembered one
  // alone, and the save starts only when push_config() reports success.
  if (p3_folder_exists(folder) && push_config(p3_last_folder_key(branding_), folder, ConfigLevel::User)) {
    save_config_in_background();
  }
}

} // namespace tvx::ui::wx
