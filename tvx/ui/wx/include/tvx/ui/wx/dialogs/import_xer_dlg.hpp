#pragma once

// The window that goes with one XER import: a modeless progress window (a
// gauge and a status line) that turns into a modal question about how the
// file's projects are placed, with an "&Import" button and no Cancel (Escape
// and the close box import), and back into the progress window after the
// answer. The flows drive it through reportProgress and chooseProjects.

#include "tvx/convert/import/import_formats.hpp"
#include "tvx/convert/xer/xer_import_options.hpp"
#include "tvx/ui/wx/dialogs/xer_import_rules.hpp"
#include "tvx/ui/wx/repaint_pace.hpp"

#include <wx/dialog.h>
#include <wx/utils.h>

#include <memory>
#include <string_view>
#include <vector>

class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxCheckListBox;
class wxGauge;
class wxPanel;
class wxRadioBox;
class wxRadioButton;
class wxStaticText;
class wxStdDialogButtonSizer;

namespace tvx::ui::wx {

class ImportXerDlg : public wxDialog {
  wxDECLARE_DYNAMIC_CLASS(ImportXerDlg);
  wxDECLARE_EVENT_TABLE();

public:
  static constexpr int dialogId = 10000;
  static constexpr int organizeByWbsId = 10001;
  static constexpr int organizeByCodesId = 10002;
  static constexpr int codeListId = 10003;
  static constexpr int developerPanelId = 10004;
  static constexpr int createUdfsId = 10005;
  static constexpr int multipleProjectActionId = 10006;
  static constexpr int progressGaugeId = 10007;

  ImportXerDlg();
  ImportXerDlg(const std::vector<wxString>& code_names, wxWindow* parent, wxWindowID id = dialogId,
               const wxString& caption = "Import XER", const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxSize(267, 185));
  ~ImportXerDlg() override;

  // Phase 1: shown modeless, repainted, pending events handled. While the
  // progress window is up every other top-level window stays disabled, so
  // that the yields of the reports do not disable and enable them (and so
  // repaint them) again and again.
  void showProgressWindow();
  // A progress report: nothing when the rounded position is unchanged, nor
  // when it comes sooner than the pace allows after the last one shown (it
  // waits for a later report). The pace is twenty a second.
  void reportProgress(double fraction, std::string_view text);
  // For tests, a pace on a clock of their own.
  void setRepaintPace(RepaintPace pace) { pace_ = std::move(pace); }
  // Phase 2, the chooser: asks as the flow's rule says and returns the answer.
  XerImportChoice chooseProjects(const XerProjectList& projects, XerImportFlow flow, bool developer_tools);
  // The checked code names, in list order.
  std::vector<wxString> checkedCodeNames() const;

  void OnOrganizeByWbsSelected(wxCommandEvent& event);
  void OnOrganizeByCodesSelected(wxCommandEvent& event);

  wxBoxSizer* mainSizer = nullptr;
  wxGauge* progressGauge = nullptr;
  wxStaticText* statusText = nullptr;
  wxRadioButton* organizeByWbsRadio = nullptr;
  wxRadioButton* organizeByCodesRadio = nullptr;
  wxCheckListBox* codeList = nullptr;
  wxRadioBox* multipleProjectActionBox = nullptr;
  wxPanel* developerPanel = nullptr;
  wxCheckBox* createUdfsCheck = nullptr;
  wxStdDialogButtonSizer* buttonSizer = nullptr;
  wxButton* importButton = nullptr;

private:
  void Init();
  void CreateControls();
  void repaintAndYield();

  RepaintPace pace_;
  // The other windows, disabled while the progress window is up.
  std::unique_ptr<wxWindowDisabler> others_;
};

// Points an import's progress at the dialog and asks its question about
// the file's projects in it, as the flow asks; the dialog must outlive the
// import.
void ask_in_xer_dialog(ImportRequest& request, ImportXerDlg& dialog, XerImportFlow flow);

} // namespace tvx::ui::wx
