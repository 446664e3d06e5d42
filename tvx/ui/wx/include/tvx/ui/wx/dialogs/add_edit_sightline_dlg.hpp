#pragma once

// "Create Sightline" / "Edit Sightline": one sightline kind (a recurring
// line, a single line at a date, or a band between two dates), edited in
// three panels of which the selected radio button's is enabled. The shown
// flag belongs to the caller. OK closes only when getSightline accepts the
// controls; the caller reads getSightline(false) afterwards.

#include "tvx/ui/wx/dialogs/sightline_editor_rules.hpp"

#include <wx/dialog.h>

#include <functional>
#include <optional>

class wxChoice;
class wxDatePickerCtrl;
class wxPanel;
class wxRadioButton;
class wxSpinCtrl;
class wxTextCtrl;

namespace tvx::ui::wx {

class ColorButton;
class ExpressionComboEntry;
class ExpressionToggle;
class FillPicker;

class AddEditSightlineDlg : public wxDialog {
public:
  static constexpr int dialogId = 10000;
  static constexpr int recurringRadioId = 10001;
  static constexpr int netRadioId = 10002;
  static constexpr int dateEntryId = 10003;
  static constexpr int intervalId = 10004;
  static constexpr int unitId = 10005;
  static constexpr int recurringColorId = 10006;
  static constexpr int recurringStyleId = 10007;
  static constexpr int netPanelId = 10008;
  static constexpr int singlePanelId = 10009;
  static constexpr int startWidthId = 10010;
  static constexpr int finishWidthId = 10011;
  static constexpr int lineWidthId = 10012;
  static constexpr int recurringWidthId = 10013;
  static constexpr int recurringPanelId = 10014;
  static constexpr int fillId = 10015;
  static constexpr int datePickerId = 10016;
  static constexpr int dateToggleId = 10017;
  static constexpr int startPickerId = 10018;
  static constexpr int startToggleId = 10019;
  static constexpr int finishPickerId = 10020;
  static constexpr int finishToggleId = 10021;
  static constexpr int singleRadioId = 10023;
  static constexpr int lineColorId = 10024;
  static constexpr int lineStyleId = 10025;
  static constexpr int labelId = 10026;
  static constexpr int sideId = 10027;
  static constexpr int startEntryId = 10028;
  static constexpr int startColorId = 10029;
  static constexpr int startStyleId = 10030;
  static constexpr int startLabelId = 10031;
  static constexpr int startSideId = 10032;
  static constexpr int finishEntryId = 10033;
  static constexpr int finishColorId = 10034;
  static constexpr int finishStyleId = 10035;
  static constexpr int finishLabelId = 10036;
  static constexpr int finishSideId = 10037;

  AddEditSightlineDlg();
  AddEditSightlineDlg(std::optional<SightlineKind> kind, wxWindow* parent, wxWindowID id = dialogId,
                      const wxString& caption = "AddEdit Sightline", const wxPoint& position = wxDefaultPosition,
                      const wxSize& size = wxSize(267, 185),
                      long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);
  ~AddEditSightlineDlg() override;

  bool Create(wxWindow* parent, wxWindowID id = dialogId, const wxString& caption = "AddEdit Sightline",
              const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(267, 185),
              long style = wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxTAB_TRAVERSAL);

  // The kind of the controls; empty when a date expression of the chosen
  // kind is not valid (with an error tip at its entry when showErrors).
  std::optional<SightlineKind> getSightline(bool showErrors);
  bool validateDateExpression(bool showErrors, const std::string& text, wxWindow* entry);

  // The controls' values, and putting values into them.
  SightlineEditorValues values() const;
  void showValues(const SightlineEditorValues& values);

  // Shows an error tip pointing at the window; the program's error tip unless a
  // test puts its own in place.
  std::function<void(wxWindow& anchor, const wxString& title, const wxString& message)> errorTip;

  void OnRecurringSelected(wxCommandEvent& event);
  void OnSightlineSelected(wxCommandEvent& event);
  void OnNetSelected(wxCommandEvent& event);
  void OnDateToggle(wxCommandEvent& event);
  void OnStartDateToggle(wxCommandEvent& event);
  void OnFinishDateToggle(wxCommandEvent& event);
  void OnOkClick(wxCommandEvent& event);

  // The controls of one date row.
  struct DateRowControls {
    ExpressionComboEntry* entry = nullptr;
    wxDatePickerCtrl* picker = nullptr;
    ExpressionToggle* toggle = nullptr;
  };
  struct LineControls {
    ColorButton* color = nullptr;
    wxChoice* style = nullptr;
    wxSpinCtrl* width = nullptr;
  };
  struct LabelControls {
    wxTextCtrl* text = nullptr;
    wxChoice* side = nullptr;
  };

  wxRadioButton* recurringRadio = nullptr;
  wxPanel* recurringPanel = nullptr;
  LineControls recurringLine;
  wxSpinCtrl* intervalSpin = nullptr;
  wxChoice* unitChoice = nullptr;

  wxRadioButton* singleRadio = nullptr;
  wxPanel* singlePanel = nullptr;
  DateRowControls dateRow;
  LineControls line;
  LabelControls label;

  wxRadioButton* netRadio = nullptr;
  wxPanel* netPanel = nullptr;
  DateRowControls startRow;
  LineControls startLine;
  LabelControls startLabel;
  FillPicker* fillPicker = nullptr;
  DateRowControls finishRow;
  LineControls finishLine;
  LabelControls finishLabel;

private:
  void CreateControls();
  void enablePanels();
  void setRowMode(const DateRowControls& row, bool expressionMode);
  void toggleRow(const DateRowControls& row);

  std::optional<SightlineKind> kind_;
  // What the controls were loaded with: kept where a choice shows nothing.
  SightlineEditorValues loaded_;
};

// Shows the dialog for a new sightline (no kind) or for editing one; the
// kind after OK, nothing after Cancel.
std::optional<SightlineKind> run_add_edit_sightline(std::optional<SightlineKind> kind, wxWindow* parent);

} // namespace tvx::ui::wx
