#pragma once

// "Export SDEF": the four header texts of an SDEF file with hints of what is
// required or left, the mapping of activity codes onto the SDEF code fields
// with warnings, and five compatibility switches. OK writes them into the
// project's SDEF export settings (not undoable); Cancel writes nothing.

#include "tvx/core/project/sdef_export_settings.hpp"

#include <wx/dialog.h>

#include <array>

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxListEvent;
class wxListView;
class wxStaticText;
class wxTextCtrl;

namespace tvx {
class Layout;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

class ExportSdefDialog : public wxDialog {
  wxDECLARE_DYNAMIC_CLASS(ExportSdefDialog);
  wxDECLARE_EVENT_TABLE();

public:
  static constexpr int dialogId = 10000;
  static constexpr int projectNameId = 10002;
  static constexpr int projectIdentifierId = 10003;
  static constexpr int contractNumberId = 10004;
  static constexpr int contractorNameId = 10005;
  static constexpr int mappingListId = 10006;
  static constexpr int sdefFieldChoiceId = 10007;
  static constexpr int activityCodeChoiceId = 10008;
  static constexpr int addId = 10009;
  static constexpr int removeId = 10010;
  static constexpr int firstSwitchId = 10011; // to 10015

  ExportSdefDialog();
  ExportSdefDialog(Project* project, tvx::Layout* layout);
  ~ExportSdefDialog() override;

  bool Create(wxWindow* parent, wxWindowID id = dialogId, const wxString& caption = "Export SDEF",
              const wxPoint& pos = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
              long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

  void loadSettings();
  void refreshMappings();
  void updateAddButton();
  void updateRemoveButton();
  const boost::container::flat_map<SdefCodeField, boost::uuids::uuid>& workingMapping() const { return mapping_; }

  void OnProjectNameTextUpdated(wxCommandEvent& event);
  void OnProjectIdentifierTextUpdated(wxCommandEvent& event);
  void OnContractNumberTextUpdated(wxCommandEvent& event);
  void OnContractorNameTextUpdated(wxCommandEvent& event);
  void OnMappingListSelected(wxListEvent& event);
  void OnMappingListDeselected(wxListEvent& event);
  void OnSdefFieldChoiceSelected(wxCommandEvent& event);
  void OnActivityCodeChoiceSelected(wxCommandEvent& event);
  void OnAddClick(wxCommandEvent& event);
  void OnRemoveClick(wxCommandEvent& event);
  void OnOkClick(wxCommandEvent& event);

  // Indexed by the header field: project name, identifier, contract number, contractor name.
  std::array<wxTextCtrl*, 4> headerTexts{};
  std::array<wxStaticText*, 4> hintLabels{};
  std::array<wxBoxSizer*, 4> headerSizers{};
  wxListView* mappingList = nullptr;
  wxChoice* sdefFieldChoice = nullptr;
  wxChoice* activityCodeChoice = nullptr;
  wxButton* addButton = nullptr;
  wxButton* removeButton = nullptr;
  std::array<wxCheckBox*, 5> switchChecks{};

private:
  void Init();
  void CreateControls();
  void updateHint(std::size_t field);
  const Storepoint* storepoint() const;

  Project* project_ = nullptr;
  tvx::Layout* layout_ = nullptr;
  boost::container::flat_map<SdefCodeField, boost::uuids::uuid> mapping_;
};

} // namespace tvx::ui::wx
