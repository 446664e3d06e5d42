#pragma once

// "Paste": how pasted activities get their IDs (one of five modes) and what
// comes along with them. The opener reads the accessors after OK; the
// dialog is built afresh for each paste, so it opens with its defaults.

#include <wx/dialog.h>

#include <cstdint>
#include <string>

class wxCheckBox;
class wxChoice;
class wxRadioButton;
class wxSpinCtrl;
class wxStaticText;
class wxTextCtrl;

namespace tvx::ui::wx {

class PasteDialog : public wxDialog {
  wxDECLARE_CLASS(PasteDialog);
  wxDECLARE_EVENT_TABLE();

public:
  static constexpr int dialogId = 10000;
  static constexpr int prefixSuffixId = 10001;
  static constexpr int mergeActivitiesId = 10002;
  static constexpr int prefixChoiceId = 10003;
  static constexpr int applyCodesId = 10004;
  static constexpr int copyRelationshipsId = 10005;
  static constexpr int autoIncrementId = 10006;
  static constexpr int prefixTextId = 10007;
  static constexpr int autoNumberId = 10008;
  static constexpr int startingIdId = 10009;
  static constexpr int incrementId = 10010;
  static constexpr int addToIdId = 10011;
  static constexpr int addToValueId = 10012;
  static constexpr int copyAssignmentsId = 10013;
  static constexpr int mergeResourcesId = 10014;
  static constexpr int copyCalendarsId = 10015;
  static constexpr int mergeCalendarsId = 10016;

  PasteDialog();
  explicit PasteDialog(wxWindow* parent, const wxString& caption = "Paste");
  bool Create(wxWindow* parent, const wxString& caption = "Paste");

  // The id of the selected mode's radio button; 0 when none is selected.
  std::int32_t getMode() const;
  std::string getPrefixSuffixText() const;
  bool isPrefix() const;
  std::string getStartingId() const;
  std::int32_t getIncrement() const;
  std::int32_t getAddToValue() const;
  bool applyActivityCodes() const;
  bool copyRelationships() const;
  bool copyCalendars() const;
  bool mergeCalendars() const;
  bool copyResourceAssignments() const;
  bool mergeResources() const;

  wxRadioButton* autoNumberRadio = nullptr;
  wxRadioButton* prefixSuffixRadio = nullptr;
  wxRadioButton* autoIncrementRadio = nullptr;
  wxRadioButton* addToIdRadio = nullptr;
  wxRadioButton* mergeActivitiesRadio = nullptr;
  wxChoice* prefixChoice = nullptr;
  wxTextCtrl* prefixText = nullptr;
  wxStaticText* startingIdLabel = nullptr;
  wxTextCtrl* startingIdText = nullptr;
  wxStaticText* incrementLabel = nullptr;
  wxSpinCtrl* incrementSpin = nullptr;
  wxSpinCtrl* addToValueSpin = nullptr;
  wxCheckBox* applyCodesCheck = nullptr;
  wxCheckBox* copyRelationshipsCheck = nullptr;
  wxCheckBox* copyCalendarsCheck = nullptr;
  wxCheckBox* mergeCalendarsCheck = nullptr;
  wxCheckBox* copyAssignmentsCheck = nullptr;
  wxCheckBox* mergeResourcesCheck = nullptr;

private:
  void createControls();
  // Enables exactly the mode-specific controls of the mode.
  void enableModeControls(int mode);
  void onAutoNumberSelected(wxCommandEvent& event);
  void onPrefixSuffixSelected(wxCommandEvent& event);
  void onAutoIncrementSelected(wxCommandEvent& event);
  void onAddToIdSelected(wxCommandEvent& event);
  void onMergeActivitiesSelected(wxCommandEvent& event);
  void onCopyCalendarsClick(wxCommandEvent& event);
  void onCopyResourceAssignmentsClick(wxCommandEvent& event);
};

} // namespace tvx::ui::wx
