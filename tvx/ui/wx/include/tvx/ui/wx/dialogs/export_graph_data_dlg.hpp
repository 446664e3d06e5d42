/*
 * Collects the export options in a modal-style form and hands them back as one GraphExportChoices,
 * the plain struct that callers use without seeing any window class.
 */
#pragma once

// "Export Graph Data": the workbook to write, its layout (per activity or
// combined) and whether its folder is shown afterwards. Writes nothing.

#include "tvx/ui/wx/dialogs/export_graph_data.hpp"

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxFileDirPickerEvent;
class wxFilePickerCtrl;
class wxRadioButton;

namespace tvx::ui::wx {

class ExportGraphDataDlg : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int combinedId = 10001;
  static constexpr int perActivityId = 10002;
  static constexpr int filePickerId = 10003;
  static constexpr int showInFolderId = 10004;

  // wxWidgets' run-time class creation needs this constructor; no path is passed here, nor does
  // Create take one.
  ExportGraphDataDlg();
  ExportGraphDataDlg(const wxString& defaultPath, wxWindow* parent, const wxString& title = "Export Graph Data",
                     const wxSize& size = wxSize(167, 62));

  bool Create(wxWindow* parent, wxWindowID id = dialogId, const wxString& title = "Export Graph Data",
              const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(167, 62));

  GraphExportChoices choices() const;

  void OnFileChanged(wxFileDirPickerEvent& event);
  void OnPerActivitySelected(wxCommandEvent& event);
  void OnCombinedSelected(wxCommandEvent& event);

  // Null by default, so not usable before the controls exist; as child windows they are destroyed
  // with their parent and must not be deleted here.
  wxFilePickerCtrl* filePicker = nullptr;
  wxRadioButton* perActivityRadio = nullptr;
  wxRadioButton* combinedRadio = nullptr;
  wxCheckBox* showInFolderCheck = nullptr;
  wxButton* exportButton = nullptr;

private:
  void CreateControls();

  wxString path_;

  // The macro switches access to public, so private members belong above it.
  wxDECLARE_DYNAMIC_CLASS(ExportGraphDataDlg);
};

} // namespace tvx::ui::wx
