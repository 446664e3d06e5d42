#pragma once

// "Advanced Bar Options": the form of a bar style's advanced settings
// (storepoint filter, comparison template, relationships and colour
// overrides at the ends, modification targets, labels). The form is bound
// to nothing: it opens with fixed values and nothing reads it.

#include <wx/dialog.h>

class wxRadioButton;

namespace tvx::ui::wx {

class AdvancedBarOptionsDlg : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int activeStorepointId = 10001;
  static constexpr int storepointChoiceId = 10002;
  static constexpr int otherStorepointId = 10003;
  static constexpr int templateId = 10004;
  static constexpr int deleteWhenUncomparedId = 10005;
  static constexpr int startTargetsId = 10006;
  static constexpr int finishTargetsId = 10007;
  static constexpr int barOverridesId = 10008;
  static constexpr int labelsId = 10009;
  static constexpr int createLabelId = 10010;
  static constexpr int startOverridesId = 10011;
  static constexpr int finishRelationshipsId = 10012;
  static constexpr int finishOverridesId = 10013;
  static constexpr int startRelationshipsId = 10014;
  static constexpr int deleteLabelId = 10015;

  AdvancedBarOptionsDlg();
  AdvancedBarOptionsDlg(wxWindow* parent, wxWindowID id = dialogId, const wxString& caption = "Advanced Bar Options",
                        const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
                        long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
  ~AdvancedBarOptionsDlg() override;

  bool Create(wxWindow* parent, wxWindowID id = dialogId, const wxString& caption = "Advanced Bar Options",
              const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
              long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

private:
  void CreateControls();

  // GTK always selects one button of a group: a hidden third button holds
  // the selection so that both visible ones start unselected.
  wxRadioButton* unselectedPartner_ = nullptr;
};

} // namespace tvx::ui::wx
