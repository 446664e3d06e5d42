#pragma once

// What the activity editor pane holds, without a window: the values its
// controls show, reading and checking them, change detection, the label
// styles, the re-derivation of dependent fields and the edited activity the
// owner submits. The pane's window mirrors these values in its controls.

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/values/currency.hpp"
#include "tvx/core/values/percent.hpp"

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/uuid/uuid.hpp>

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tvx {
class Calendar;
class CostAccount;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::ui::wx {

// The labelled fields, in the order of their label updates.
enum class EditorField : int {
  Id,
  Description,
  OriginalDuration,
  Start,
  Finish,
  PercentComplete,
  RemainingDuration,
  Type,
  Constraint,
  Calendar,
  Account,
  Budget,
  CostToDate,
};
inline constexpr int editor_field_count = 13;

// Which percent complete the percent box shows (the items of its choice).
enum class EditorPercentKind : int { Original = 0, Physical = 1, AtCompletion = 2 };

// Red when not valid; bold when edited, else italic when it differs.
struct EditorLabelStyle {
  bool valid = true;
  bool edited = false;
  bool differs = false;
  friend bool operator==(const EditorLabelStyle&, const EditorLabelStyle&) = default;
};

// A text box's value and its modified flag (set by typing, cleared by every
// value written from code).
struct EditorText {
  std::string text;
  bool modified = false;
};

// What the controls hold.
struct ActivityEditorInputs {
  EditorText id, description, originalDuration, remainingDuration, percentComplete, budget, costToDate;
  // Picked days; none when a picker holds no date.
  std::optional<boost::gregorian::date> startDay, finishDay, constraintDay;
  bool startActual = false;
  bool finishActual = false;
  bool calculated = true;
  // Index into the six type names; -1 for none.
  int typeIndex = -1;
  std::vector<ConstraintType> constraintItems;
  int constraintIndex = -1;
  // Item 0 is the default entry (the default calendar), then every calendar.
  std::vector<const Calendar*> calendarItems;
  int calendarIndex = -1;
  EditorPercentKind percentKind = EditorPercentKind::AtCompletion;
  std::string accountText;
  boost::uuids::uuid costAccount{};
  // Edit marks of the controls without a modified flag.
  bool startDateEdited = false, startActualEdited = false, finishDateEdited = false, finishActualEdited = false,
       typeEdited = false, constraintEdited = false, calendarEdited = false, accountEdited = false,
       calculatedEdited = false;
};

// Which controls are shown.
struct EditorVisibility {
  bool originalDuration = true;
  bool startRow = true;
  bool startPicker = false;
  bool blankChoices = true;
  bool finishRow = true;
  bool finishPicker = false;
  bool constraintPicker = false;
  bool remainingDuration = true;
  bool percentComplete = true;
  friend bool operator==(const EditorVisibility&, const EditorVisibility&) = default;
};

// Which controls are enabled (all others follow `pane`).
struct EditorEnabling {
  bool pane = false;
  bool percentText = false;
  bool onSchedule = false;
  bool remainingText = false;
};

// "None", "As late as possible", ... for the eight kinds; empty otherwise.
std::string_view editor_constraint_label(ConstraintType type);
// The exact reverse; none for any other text.
std::optional<ConstraintType> editor_constraint_from_label(std::string_view label);
// "Default (name)" for the default entry, else the calendar's name.
std::string editor_calendar_choice_text(const Calendar* calendar, bool defaultEntry);
// The name of the account in the tree (root, then its children and their
// descendants); empty for the nil uuid or when none matches.
std::string editor_cost_account_name(const CostAccount& root, const boost::uuids::uuid& account);
// The account of the tree with the uuid, searched as above; null when none.
const CostAccount* editor_find_cost_account(const CostAccount& root, const boost::uuids::uuid& account);
// A decimal integer from the first character: optional minus, digits.
std::optional<std::int32_t> editor_leading_integer(std::string_view text);

class ActivityEditorState {
public:
  explicit ActivityEditorState(Project* project);

  // Shows the activity of the storepoint, or none. True when the controls
  // are to be rewritten from the inputs; false when nothing changed.
  bool setActivity(std::optional<boost::uuids::uuid> activity, const boost::uuids::uuid& storepoint, bool force);

  ActivityEditorInputs& inputs() { return in_; }
  const ActivityEditorInputs& inputs() const { return in_; }
  const std::optional<Activity>& activity() const { return activity_; }
  bool hasSelection() const { return hasSelection_; }
  bool blank() const { return blank_; }
  const boost::uuids::uuid& storepointId() const { return storepointId_; }
  const boost::uuids::uuid& activityId() const { return activityId_; }
  // The storepoint of the last request; null when the project has none by
  // that uuid.
  Storepoint* editorStorepoint() const;
  Project* project() const { return project_; }

  // ---- Readers ----
  std::string enteredId() const;
  std::string enteredDescription() const;
  BaseSpan originalDuration() const;
  BaseSpan remainingDuration() const;
  // The picked day at 00:00, or the stored start when its day was picked.
  DateTime startDateTime() const;
  // The last instant of the picked day.
  DateTime finishDateTime() const;
  percent_t percentComplete() const;
  ActivityType activityType() const;
  Constraint constraint() const;
  const Calendar* selectedCalendar() const;
  bool isDefaultCalendarSelected() const;
  currency_t budget() const;
  currency_t costToDate() const;

  // ---- Checks ----
  bool isIdValid() const;
  bool isOriginalDurationValid() const;
  bool isStartValid() const;
  bool isFinishValid() const;
  bool isPercentCompleteValid() const;
  bool isRemainingDurationValid() const;
  bool isTypeValid() const;
  bool isConstraintValid() const;
  bool isBudgetValid() const;
  bool isCostToDateValid() const;
  bool isAccountValid() const;
  bool isValid() const;
  bool hasChanges() const;
  bool enterEnabled() const { return hasSelection_ && isValid() && hasChanges(); }
  bool cancelEnabled() const { return hasSelection_ && hasChanges(); }

  // The style of a field's label, clearing edit marks of fields that equal
  // the stored values again; none when the label stays as it is (a request
  // whose activity was not found).
  std::optional<EditorLabelStyle> labelStyle(EditorField field);
  // A field whose setter refused the last commit: its label stays red until
  // the field is edited or the activity is shown again.
  std::optional<EditorField> refusedField() const { return refused_; }

  // ---- Showing ----
  EditorVisibility visibility() const;
  EditorEnabling enabling() const;
  bool isConstraintDated() const;
  void fillConstraintChoice();
  void fillCalendarChoice();

  // ---- Applying ----
  // The stored copy with the edits applied; none without a copy or when a
  // setter refuses an edit (the field is then `refusedField`, logged).
  std::optional<Activity> editedActivity();

  // ---- Field handlers (the inputs were updated by the window first) ----
  void onIdChanged();
  void onDescriptionChanged();
  void onOriginalDurationChanged();
  void onStartDateChanged();
  void onStartActualClick();
  void onFinishDateChanged();
  void onFinishActualClick();
  void onPercentCompleteChanged();
  void onPercentTypeChoice();
  // True when the edits are to be committed at once (plain Enter).
  bool onOnScheduleClick();
  void onRemainingDurationChanged();
  void onTypeChoice();
  void onConstraintChoice();
  void onConstraintDateChanged();
  void onCalendarChoice();
  // The account chosen in the chooser dialog.
  void onAccountChosen(const boost::uuids::uuid& account);
  void onBudgetChanged();
  void onCostToDateChanged();
  void onCalculatedClick();

private:
  void showActivity();
  // The edited activity, going on past refused setters (the handlers'
  // scratch copy); `refused` receives the first refusing field.
  std::optional<Activity> buildEdited(std::optional<EditorField>* refused) const;
  std::optional<Activity> buildEditedSteps(std::optional<EditorField>* refused) const;
  // The handlers' scratch copy when their own field is valid.
  std::optional<Activity> scratchIf(bool valid) const;
  BaseUnit baseUnit() const;
  BaseSpan spanOf(const EditorText& text) const;
  bool isZeroDurationSelected() const;
  currency_t storedCostToDate() const;
  percent_t storedPercent(EditorPercentKind kind) const;
  std::string durationText(BaseSpan span) const;
  DateTime pickedDayStart(const std::optional<boost::gregorian::date>& day) const;
  DateTime finishEnd() const;
  bool startFinishOrderValid(bool forStart) const;
  std::string calendarTextOfActivity() const;

  // Refresh steps: rewrite a field from the edited activity when it differs.
  void refreshOriginalDuration(const Activity& edited);
  void refreshRemainingDuration(const Activity& edited, bool notify);
  void refreshFinish(const Activity& edited);
  void refreshPercent(const Activity& edited);
  void refreshCostToDate(const Activity& edited);
  void syncStartActual(const Activity& edited);
  void syncFinishActual(const Activity& edited);
  static percent_t percentOf(const Activity& activity, EditorPercentKind kind);

  Project* project_;
  boost::uuids::uuid storepointId_{};
  boost::uuids::uuid activityId_{};
  bool hasSelection_ = false;
  bool blank_ = false;
  std::optional<Activity> activity_;
  ActivityEditorInputs in_;
  std::optional<EditorField> refused_;
};

} // namespace tvx::ui::wx
