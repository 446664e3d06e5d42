/*
 * Gathers the choices for an import in wxWidgets controls and hands them out through const
 * getters, with getOptions bundling them for the importer. The event table ties the controls'
 * events to the On... handlers. The control pointers are public and start out null, so the getters
 * depend on the controls having been created first.
 */
#pragma once

// "Primavera 3 Import" (or "Suretrak Import"): the projects folder, the
// projects found there, bulk import into a folder, the default organisation,
// the engine (the conversion server unless the local engine is available)
// and, for developers, comparison fields. Imports nothing; remembers the
// projects folder per branding on an accepted OK.

#include "tvx/convert/p3/p3_import_result.hpp"

#include <wx/dialog.h>

#include <string>
#include <vector>

class wxCheckBox;
class wxDirPickerCtrl;
class wxFileDirPickerEvent;
class wxListEvent;
class wxListView;
class wxPanel;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;

namespace tvx::ui::wx {

class p3ImportDialog : public wxDialog {
  // Lets wxWidgets create the dialog by class name, which is why a constructor without arguments
  // has to stay.
  wxDECLARE_DYNAMIC_CLASS(p3ImportDialog);
  // The macro changes the access level, so the public label after it is needed.
  wxDECLARE_EVENT_TABLE();

public:
  // Ids need to be distinct only within this dialog; other dialogs use 10000 and up as well. Event
  // table entries match by id, so two controls sharing one would reach the same handler.
  static constexpr int dialogId = 10000;
  static constexpr int projectsFolderId = 10001;
  static constexpr int createUdfsId = 10002;
  static constexpr int noticePanelId = 10003;
  static constexpr int activityCodesId = 10004;
  static constexpr int projectsListId = 10005;
  static constexpr int wbsId = 10006;
  static constexpr int descriptionsId = 10007;
  static constexpr int shortNamesId = 10008;
  static constexpr int developerPanelId = 10010;
  static constexpr int bulkImportId = 10013;
  static constexpr int saveFolderId = 10014;
  static constexpr int enginePanelId = 10015;
  static constexpr int conversionServerId = 10016;
  static constexpr int localBtrieveId = 10017;

  p3ImportDialog();
  p3ImportDialog(wxWindow* parent, P3FormatBranding branding, bool btrieve_available,
                 const wxString& title = "Primavera 3 Import", const wxSize& size = wxSize(267, 185));

  void CreateControls();
  void updateProjectsList();

  std::vector<std::string> getSelectedProjects() const;
  wxString getProjectsPath() const;
  wxString getSavePath() const;
  bool isBulkImport() const;
  bool isOrganizedByActivityCodes() const;
  bool useShortCodeNames() const;
  bool useLocalBtrieve() const;
  bool createComparisonUdfs() const;
  // The import's options from the choices above.
  P3ImportOptions getOptions() const;

  void OnProjectsFolderChanged(wxFileDirPickerEvent& event);
  void OnProjectsListSelected(wxListEvent& event);
  void OnProjectsListDeselected(wxListEvent& event);
  void OnBulkImportClick(wxCommandEvent& event);
  void OnOkClick(wxCommandEvent& event);

  // Borrowed pointers: a wxWidgets parent window destroys its child controls, so these must not be
  // deleted here, nor used once the dialog is destroyed.
  wxStaticBox* folderBox = nullptr;
  wxDirPickerCtrl* projectsFolderPicker = nullptr;
  wxListView* projectsList = nullptr;
  wxCheckBox* bulkImportCheck = nullptr;
  wxStaticText* saveFolderLabel = nullptr;
  wxDirPickerCtrl* saveFolderPicker = nullptr;
  wxRadioButton* activityCodesRadio = nullptr;
  wxRadioButton* wbsRadio = nullptr;
  wxStaticText* codeNamingLabel = nullptr;
  wxRadioButton* descriptionsRadio = nullptr;
  wxRadioButton* shortNamesRadio = nullptr;
  wxPanel* noticePanel = nullptr;
  wxPanel* enginePanel = nullptr;
  wxRadioButton* conversionServerRadio = nullptr;
  wxRadioButton* localBtrieveRadio = nullptr;
  wxPanel* developerPanel = nullptr;
  wxCheckBox* createUdfsCheck = nullptr;

private:
  void updateImportButton();

  P3FormatBranding branding_ = P3FormatBranding::P3;
  // Starts as false, so a dialog made without arguments does not claim a local engine.
  bool btrieveAvailable_ = false;
};

} // namespace tvx::ui::wx
