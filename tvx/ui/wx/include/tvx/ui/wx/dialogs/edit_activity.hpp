#pragma once

// The activity editor pane: the fields of the one focused activity, edited
// in place and handed to the owner as one change. The owner binds the
// commit (id 20) and revert (id 21) requests; the pane never changes the
// model itself.

#include "tvx/ui/wx/dialogs/activity_editor_state.hpp"

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/panel.h>

#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxChoice;
class wxDC;
class wxDatePickerCtrl;
class wxGridBagSizer;
class wxStaticText;
class wxTextCtrl;

namespace tvx::ui::wx {

// A plain panel, not a scrolled one: the pane that holds it scrolls. Each
// size event of a scrolled window lays its grid out twice and measures it
// three times, and the toolkit sends dozens while the frame opens. Where
// the pane is narrower than its fields need, the grid keeps their room.
class EditActivity : public wxPanel {
public:
  static constexpr int commit_request_id = 20;
  static constexpr int revert_request_id = 21;
  // Passed the Up and Down keys of the fields.
  using Navigate = std::function<void(wxKeyEvent&)>;
  // Opens the cost-account chooser over the parent with the account
  // preselected; the chosen account, or none when cancelled.
  using AccountChooser = std::function<std::optional<boost::uuids::uuid>(
      wxWindow* parent, const CostAccount& tree, const boost::uuids::uuid& preselected)>;

  EditActivity(wxWindow* parent, Project* project);

  // Shows the activity of the storepoint, or none; without `force` an
  // unchanged shown activity keeps its pending edits.
  void setActivity(std::optional<boost::uuids::uuid> activity, const boost::uuids::uuid& storepoint,
                   bool force = false);
  void setNavigate(Navigate navigate) { navigate_ = std::move(navigate); }
  void setAccountChooser(AccountChooser chooser) { chooseAccount_ = std::move(chooser); }

  // Sends the commit request (integer 1 for a plain Enter) or the revert
  // request through the Enter or Cancel button.
  void requestCommit(bool plainEnter);
  void requestRevert();

  bool hasChanges() const { return state_.hasChanges(); }
  bool isValid() const { return state_.isValid(); }
  // The edited activity, or none when a setter refused an edit (the field's
  // label turns red; the edits stay).
  std::optional<Activity> editedActivity();
  // The shown activity's uuid; none when none is shown.
  std::optional<boost::uuids::uuid> shownActivity() const;
  ActivityEditorState& state() { return state_; }
  const ActivityEditorState& state() const { return state_; }
  wxTextCtrl* descriptionControl() const { return descriptionText; }
  wxStaticText* labelOf(EditorField field) const { return labels_[static_cast<std::size_t>(field)]; }
  // The date pickers, made when first shown or first asked for: a blank
  // pane shows none of them, and each costs the toolkit a composite of
  // several widgets.
  wxDatePickerCtrl* startPicker();
  wxDatePickerCtrl* finishPicker();
  wxDatePickerCtrl* constraintPicker();
  const wxFont& boldLabelFont() const { return boldFont_; }
  const wxFont& italicLabelFont() const { return italicFont_; }
  const wxColour& errorLabelColour() const { return errorColour_; }

  // Controls, in the grid's order (the date pickers above).
  wxTextCtrl* idText = nullptr;
  wxTextCtrl* descriptionText = nullptr;
  wxTextCtrl* originalDurationText = nullptr;
  wxChoice* startBlankChoice = nullptr;
  wxCheckBox* startActualCheck = nullptr;
  wxChoice* finishBlankChoice = nullptr;
  wxCheckBox* finishActualCheck = nullptr;
  wxChoice* constraintChoice = nullptr;
  wxTextCtrl* remainingDurationText = nullptr;
  wxButton* onScheduleButton = nullptr;
  wxChoice* typeChoice = nullptr;
  wxChoice* calendarChoice = nullptr;
  wxTextCtrl* percentCompleteText = nullptr;
  wxChoice* percentTypeChoice = nullptr;
  wxTextCtrl* accountText = nullptr;
  wxBitmapButton* accountButton = nullptr;
  wxTextCtrl* budgetText = nullptr;
  wxTextCtrl* costToDateText = nullptr;
  wxCheckBox* calculatedCheck = nullptr;
  wxButton* enterButton = nullptr;
  wxButton* cancelButton = nullptr;

private:
  // Makes a field's label; `boldMeasure` measures its bold text.
  wxStaticText* addLabel(wxDC& boldMeasure, EditorField field, const char* text);
  void buildControls();
  // Makes the picker of `day` in `picker`'s place in the grid and in the
  // tab order (before `before`, or after `after`), hidden, as enabled as
  // the pane, showing the day.
  wxDatePickerCtrl* makePicker(wxDatePickerCtrl*& picker, int id, wxWindow* before, wxWindow* after,
                               std::optional<boost::gregorian::date> ActivityEditorInputs::*day,
                               void (ActivityEditorState::*handler)());
  // Makes the pickers the state shows.
  void makeShownPickers();
  // Writes the state into the controls, then visibility, enabling, labels
  // and buttons; the caller lays the pane out after.
  void refreshControls();
  void writeValues();
  // Cuts the calendar list's texts only as far as its width needs.
  void fitCalendarTexts();
  // Lays the pane out when a control came or went, unless the caller will.
  void updateVisibility(bool laidOutAfter);
  void updateEnabled();
  void updateLabels();
  void updateButtons();
  void styleLabel(EditorField field, const EditorLabelStyle& style);
  void afterEdit(bool laidOutAfter = false);
  void bindHandlers();
  void onTextChanged(wxCommandEvent& event);
  void onCharHook(wxKeyEvent& event);
  void onAccountClick(wxCommandEvent& event);

  ActivityEditorState state_;
  Navigate navigate_;
  AccountChooser chooseAccount_;
  wxBoxSizer* topSizer_ = nullptr;
  wxGridBagSizer* gridSizer_ = nullptr;
  std::array<wxStaticText*, editor_field_count> labels_{};
  wxDatePickerCtrl* startPicker_ = nullptr;
  wxDatePickerCtrl* finishPicker_ = nullptr;
  wxDatePickerCtrl* constraintPicker_ = nullptr;
  wxFont normalFont_, boldFont_, italicFont_;
  wxColour normalColour_, errorColour_;
  // The controls whose Return, Escape, Up and Down the pane handles.
  std::unordered_set<const wxWindow*> keyControls_;
  bool writing_ = false;
  // The whole texts of the calendar list's entries, and the width they were
  // last fitted to (none until fitted, or since the texts changed).
  std::vector<std::string> calendarNames_;
  int calendarRoom_ = -1;
  // The style each label shows (they start plain): asking a control for its
  // font or colour goes to the toolkit's style every time.
  std::array<EditorLabelStyle, editor_field_count> labelStyles_{};
};

} // namespace tvx::ui::wx
