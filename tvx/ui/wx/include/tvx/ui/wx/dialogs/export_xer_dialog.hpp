#pragma once

// "Export XER": the project name and short name the file carries (the short
// name proposed from the name until the user edits it), how the WBS is built,
// whether unstarted activities' durations are linked, the percent-complete
// type and the lump-sum cost accounts. Writes nothing; getOptions after OK.

#include "tvx/convert/xer/xer_export.hpp"

#include <wx/dialog.h>

#include <cstddef>

class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

namespace tvx {
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

class ExportXerDialog : public wxDialog {
  wxDECLARE_DYNAMIC_CLASS(ExportXerDialog);
  wxDECLARE_EVENT_TABLE();

public:
  static constexpr int dialogId = 10000;
  static constexpr int projectNameId = 10001;
  static constexpr int shortNameId = 10002;
  static constexpr int wbsLevelCodesId = 10003;
  static constexpr int displayedCodesId = 10004;
  static constexpr int noWbsId = 10005;
  static constexpr int lumpSumCostAccountsId = 10006;
  static constexpr int durationId = 10007;
  static constexpr int physicalId = 10008;
  static constexpr int linkDurationsId = 10009;
  // Characters the user may type into the short name.
  static constexpr std::size_t shortNameLimit = 20;

  ExportXerDialog();
  ExportXerDialog(const Project* project, const Storepoint* storepoint, wxWindow* parent, wxWindowID id = dialogId,
                  const wxString& caption = "Export XER", const wxPoint& pos = wxDefaultPosition,
                  const wxSize& size = wxSize(267, 185));

  bool Create(wxWindow* parent, wxWindowID id = dialogId, const wxString& caption = "Export XER",
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185));

  XerExportOptions getOptions() const;
  void updateShortName();

  void OnProjectNameUpdated(wxCommandEvent& event);
  void OnShortNameUpdated(wxCommandEvent& event);
  void OnWbsLevelCodesSelected(wxCommandEvent& event);
  void OnDisplayedCodesSelected(wxCommandEvent& event);
  void OnNoWbsSelected(wxCommandEvent& event);
  void OnDurationSelected(wxCommandEvent& event);
  void OnPhysicalSelected(wxCommandEvent& event);
  void OnOkClick(wxCommandEvent& event);

  wxTextCtrl* projectNameText = nullptr;
  wxTextCtrl* shortNameText = nullptr;
  wxRadioButton* wbsLevelCodesRadio = nullptr;
  wxRadioButton* displayedCodesRadio = nullptr;
  wxRadioButton* noWbsRadio = nullptr;
  wxCheckBox* lumpSumCostAccountsCheck = nullptr;
  wxRadioButton* durationRadio = nullptr;
  wxRadioButton* physicalRadio = nullptr;
  wxCheckBox* linkDurationsCheck = nullptr;

private:
  void Init();
  void CreateControls();
  void selectWbs(wxRadioButton* chosen);

  const Project* project_ = nullptr;
  const Storepoint* storepoint_ = nullptr;
  wxString acceptedShortName_;
};

} // namespace tvx::ui::wx
