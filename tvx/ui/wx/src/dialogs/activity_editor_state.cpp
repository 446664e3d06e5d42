/*
 * Holds what the user enters for one activity, checks it against the stored activity and builds
 * the changed copy to be applied. activity_ is a snapshot of the stored activity, and in_ carries
 * the entries with marks for what was edited; setActivity renews both. The handlers expect the new
 * entry in in_ already, build a scratch copy through buildEdited and write dependent fields back
 * from it. editedActivity runs the same steps for the final result, but gives nothing if a field
 * is refused.
 */
#include "tvx/ui/wx/dialogs/activity_editor_state.hpp"

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/activity/constraint_type.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <charconv>
#include <cmath>
#include <utility>

namespace tvx::ui::wx {
namespace {

using boost::posix_time::ptime;

// The position is the numeric value of ConstraintType, since the two label functions below cast
// between index and type. A new type must be added at its own place.
constexpr std::array<std::string_view, constraint_type_count> editor_constraint_labels = {
    "None",          "As late as possible", "Finish no earlier", "Finish no later",
    "Must start on", "Must finish on",      "Start no earlier",  "Start no later"};

// The smallest step of the time type. Taking it from the midnight after a day gives the last
// instant of that day.
const ptime::time_duration_type editor_one_tick = boost::posix_time::time_duration::unit();

ptime editor_day_start(const boost::gregorian::date& day) { return ptime(day); }

// Infinities and not-a-date-time have no calendar day, so they give an empty value.
std::optional<boost::gregorian::date> editor_day_of(const ptime& time) {
  if (time.is_special()) {
    return std::nullopt;
  }
  return time.date();
}

// The days as shown by the finish picker: the day of the period's last instant.
std::optional<boost::gregorian::date> editor_finish_day(const Activity& activity) {
  return editor_day_of(activity.currentFinish());
}

bool editor_is_dated(ConstraintType type) {
  return type != ConstraintType::AsSoonAsPossible && type != ConstraintType::AsLateAsPossible;
}

} // namespace

// A type outside the table gives an empty label.
std::string_view editor_constraint_label(ConstraintType type) {
  const auto index = static_cast<std::int32_t>(type);
  return index >= 0 && index < constraint_type_count ? editor_constraint_labels[static_cast<std::size_t>(index)]
                                                     : std::string_view();
}

// Needs an exact match; an unknown label gives no type.
std::optional<ConstraintType> editor_constraint_from_label(std::string_view label) {
  for (std::size_t i = 0; i < editor_constraint_labels.size(); ++i) {
    if (editor_constraint_labels[i] == label) {
      return static_cast<ConstraintType>(i);
    }
  }
  return std::nullopt;
}

// A calendar named Standard reads "Default (Standard)" as the default entry and "Standard"
// otherwise. A null calendar counts as one with an empty name.
std::string editor_calendar_choice_text(const Calendar* calendar, bool defaultEntry) {
  const std::string name = calendar != nullptr ? calendar->name() : std::string();
  return defaultEntry ? "Default (" + name + ")" : name;
}

// Tests the root, then its children, and searches below a child before going on to the next. The
// result points into the given tree and is valid as long as that tree is.
const CostAccount* editor_find_cost_account(const CostAccount& root, const boost::uuids::uuid& account) {
  if (root.uuid() == account) {
    return &root;
  }
  for (const auto& child : root.children()) {
    if (child.uuid() == account) {
      return &child;
    }
    if (const CostAccount* found = child.findDescendant(account)) {
      return found;
    }
  }
  return nullptr;
}

// A nil account and one that is not in the tree both give an empty name.
std::string editor_cost_account_name(const CostAccount& root, const boost::uuids::uuid& account) {
  if (account.is_nil()) {
    return std::string();
  }
  const CostAccount* found = editor_find_cost_account(root, account);
  return found != nullptr ? found->name() : std::string();
}

// Reads the number at the start and ignores what follows: "12 days" gives 12 and "-3" gives -3.
// Empty text, "+5", a leading space and a number too large for 32 bits give no value.
std::optional<std::int32_t> editor_leading_integer(std::string_view text) {
  std::int32_t value = 0;
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') {
    return std::nullopt;
  }
  const auto [end, error] = std::from_chars(first, last, value);
  if (error != std::errc() || end == first) {
    return std::nullopt;
  }
  return value;
}

ActivityEditorState::ActivityEditorState(Project* project) : project_(project) {
  fillConstraintChoice();
  in_.constraintDay = local_today();
}

// Looks the storepoint up by its id at each call instead of keeping a pointer, so a caller has to
// expect null. A missing project or a nil id also gives null.
Storepoint* ActivityEditorState::editorStorepoint() const {
  return project_ != nullptr && !storepointId_.is_nil() ? project_->getStorepoint(storepointId_) : nullptr;
}

// Switches to another activity, or to none when activity is empty, and refills the entries. The
// result is true when the state was renewed and false when the call left everything as it was.
bool ActivityEditorState::setActivity(std::optional<boost::uuids::uuid> activity, const boost::uuids::uuid& storepoint,
                                      bool force) {
  Storepoint* found_storepoint = project_ != nullptr ? project_->getStorepoint(storepoint) : nullptr;
  const Activity* found = nullptr;
  if (activity) {
    found = found_storepoint != nullptr ? found_storepoint->findActivity(*activity) : nullptr;
    if (found == nullptr) {
      TVX_LOG_WARN("Invalid Activity requested \"{}\"", cached_uuid_to_string(*activity));
    }
  }
  // The same activity with equal content keeps what the user has typed so far; force discards it
  // and loads the stored values again.
  if (!force && activity && activity_ && activity_->getUuid() == *activity && found != nullptr && *activity_ == *found) {
    return false;
  }
  if (!activity) {
    hasSelection_ = false;
  } else {
    activityId_ = *activity;
    storepointId_ = storepoint;
    hasSelection_ = true;
  }
  // Nothing was shown and nothing is selected now, so the blank state need not be set again.
  if (!activity_ && !hasSelection_ && blank_) {
    return false;
  }
  if (found != nullptr && hasSelection_) {
    activity_ = *found;
  } else {
    // An activity that was asked for but not found leaves a selection without a snapshot. The
    // readers therefore test activity_ as well as hasSelection_.
    activity_.reset();
  }
  refused_.reset();
  showActivity();
  blank_ = !activity_ && !hasSelection_;
  return true;
}

// Without a selection the entries are blanked. With one, they are filled from the snapshot and
// their marks cleared, so the fields start out as unedited.
void ActivityEditorState::showActivity() {
  if (!hasSelection_) {
    for (EditorText* text : {&in_.id, &in_.description, &in_.originalDuration, &in_.percentComplete,
                             &in_.remainingDuration, &in_.budget, &in_.costToDate}) {
      *text = EditorText{};
    }
    in_.accountText.clear();
    in_.startActual = in_.finishActual = false;
    in_.typeIndex = -1;
    in_.constraintItems.clear();
    in_.constraintIndex = -1;
    in_.calendarItems.clear();
    in_.calendarIndex = -1;
    in_.constraintDay = local_today();
    in_.calculated = true;
    return;
  }
  // The selected activity was not found, so the entries stay as they are.
  if (!activity_) {
    return;
  }
  const Activity& shown = *activity_;
  const Project* project = project_;
  // The calendar list must be filled before calendarIndex is set below, because filling it resets
  // the index to -1.
  fillCalendarChoice();
  in_.id = EditorText{shown.getId(), false};
  in_.description = EditorText{shown.getDescription(), false};
  in_.originalDuration = EditorText{durationText(shown.getOriginalDuration()), false};
  in_.startDay = editor_day_of(shown.currentStart());
  in_.startActual = shown.isStarted();
  in_.finishDay = editor_finish_day(shown);
  in_.finishActual = shown.isFinished();
  in_.percentComplete = EditorText{percent_to_str(shown.getAtCompletionPercentComplete()), false};
  in_.remainingDuration = EditorText{durationText(shown.getRemainingDuration()), false};
  // The type has to be set before fillConstraintChoice, which reads it to decide which constraints
  // are offered.
  in_.typeIndex = static_cast<int>(shown.getType());
  fillConstraintChoice();
  const ConstraintType kind = constraint_type(shown.getConstraint());
  // The index counts within the filtered list, not within the enumeration, so the stored kind is
  // searched for. It stays -1 if the type does not offer that kind.
  in_.constraintIndex = -1;
  for (std::size_t i = 0; i < in_.constraintItems.size(); ++i) {
    if (in_.constraintItems[i] == kind) {
      in_.constraintIndex = static_cast<int>(i);
    }
  }
  const std::optional<DateTime> constraint_at = constraint_date(shown.getConstraint());
  // A constraint without a usable date shows today, so that the picker has a day to start from.
  in_.constraintDay = constraint_at && !constraint_at->is_special() ? constraint_at->date() : local_today();
  in_.percentKind = EditorPercentKind::AtCompletion;
  // Entry 0 stands for the default calendar. The search for an own calendar starts at 1, so an
  // activity that has the default calendar set as its own is not shown as using the default.
  in_.calendarIndex = 0;
  if (const Calendar* own = shown.getOwnCalendar()) {
    for (std::size_t i = 1; i < in_.calendarItems.size(); ++i) {
      if (in_.calendarItems[i] == own) {
        in_.calendarIndex = static_cast<int>(i);
      }
    }
  }
  in_.budget = EditorText{format_currency_locale(shown.getBudgetedCost()), false};
  in_.costToDate = EditorText{format_currency_locale(storedCostToDate()), false};
  in_.calculated = !shown.isCostToDateEntered();
  in_.costAccount = shown.getCostAccount();
  const Storepoint* storepoint = editorStorepoint();
  in_.accountText = storepoint != nullptr ? editor_cost_account_name(storepoint->costAccounts(), in_.costAccount)
                                          : std::string();
  in_.startDateEdited = in_.startActualEdited = in_.finishDateEdited = in_.finishActualEdited = false;
  in_.typeEdited = in_.constraintEdited = in_.calendarEdited = in_.accountEdited = in_.calculatedEdited = false;
  (void)project;
}

// Start-only types lose the finish constraints and finish-only types the start constraints, which
// leaves 5 entries of 8. Without a selection the full list is offered.
void ActivityEditorState::fillConstraintChoice() {
  const ActivityType type = activityType();
  const bool start_kind = hasSelection_ && is_start_only_type(type);
  const bool finish_kind = hasSelection_ && is_finish_only_type(type);
  in_.constraintItems = {ConstraintType::AsSoonAsPossible, ConstraintType::AsLateAsPossible};
  if (!finish_kind) {
    in_.constraintItems.push_back(ConstraintType::StartNoEarlier);
    in_.constraintItems.push_back(ConstraintType::StartNoLater);
  }
  if (!start_kind) {
    in_.constraintItems.push_back(ConstraintType::FinishNoEarlier);
    in_.constraintItems.push_back(ConstraintType::FinishNoLater);
  }
  if (!finish_kind) {
    in_.constraintItems.push_back(ConstraintType::MustStartOn);
  }
  if (!start_kind) {
    in_.constraintItems.push_back(ConstraintType::MustFinishOn);
  }
  // Catches an index beyond the shorter list. A smaller index may now mean another kind, which is
  // why showActivity and onTypeChoice search for the kind again after this call.
  if (in_.constraintIndex >= static_cast<int>(in_.constraintItems.size())) {
    in_.constraintIndex = -1;
  }
}

void ActivityEditorState::fillCalendarChoice() {
  in_.calendarItems.clear();
  in_.calendarIndex = -1;
  const Storepoint* storepoint = editorStorepoint();
  if (storepoint == nullptr) {
    return;
  }
  // The default calendar comes first because isDefaultCalendarSelected tests for index 0. The
  // pointers belong to the storepoint.
  in_.calendarItems.push_back(storepoint->getDefaultCalendar());
  for (const auto& calendar : storepoint->calendars()) {
    in_.calendarItems.push_back(calendar.get());
  }
}

// ---- Readers ----

BaseUnit ActivityEditorState::baseUnit() const {
  // Without a snapshot or a storepoint the unit falls back to days.
  const Storepoint* storepoint = activity_ ? editorStorepoint() : nullptr;
  return storepoint != nullptr ? storepoint->getBaseUnit() : BaseUnit::Days;
}

// Unreadable text counts as 0 here, so the caller must ask the matching validity check to tell it
// from an entered 0.
BaseSpan ActivityEditorState::spanOf(const EditorText& text) const {
  return BaseSpan{editor_leading_integer(text.text).value_or(0), baseUnit()};
}

std::string ActivityEditorState::enteredId() const { return remove_cntrl(in_.id.text); }
std::string ActivityEditorState::enteredDescription() const { return remove_cntrl(in_.description.text); }
BaseSpan ActivityEditorState::originalDuration() const { return spanOf(in_.originalDuration); }
BaseSpan ActivityEditorState::remainingDuration() const { return spanOf(in_.remainingDuration); }

DateTime ActivityEditorState::pickedDayStart(const std::optional<boost::gregorian::date>& day) const {
  return day ? editor_day_start(*day) : DateTime();
}

DateTime ActivityEditorState::startDateTime() const {
  // The pickers hold days: a stored time of day stays while its day is picked.
  if (activity_ && in_.startDay && editor_day_of(activity_->currentStart()) == in_.startDay) {
    return activity_->currentStart();
  }
  // A stored start of 5 March 08:00 keeps its time while 5 March is picked; picking 6 March gives
  // 6 March 00:00.
  return pickedDayStart(in_.startDay);
}

// Gives the last instant of the picked day, the form in which currentFinish is compared. For 5
// March that is 6 March 00:00 less one tick.
DateTime ActivityEditorState::finishDateTime() const {
  if (!in_.finishDay) {
    return DateTime();
  }
  return editor_day_start(*in_.finishDay) + boost::gregorian::days(1) - editor_one_tick;
}

// Text that cannot be read gives 0. The value is a fraction, so 50 percent is 0.5.
percent_t ActivityEditorState::percentComplete() const {
  return percent_from_str(in_.percentComplete.text).value_or(percent_t{});
}

// An index outside the range reads as a plain task, so that callers have a type to work with;
// isTypeValid tells the two cases apart.
ActivityType ActivityEditorState::activityType() const {
  return in_.typeIndex >= 0 && in_.typeIndex < activity_type_count ? static_cast<ActivityType>(in_.typeIndex)
                                                                   : ActivityType::Task;
}

bool ActivityEditorState::isZeroDurationSelected() const { return is_zero_duration_type(activityType()); }

// Builds the constraint from the chosen entry and day, or a default one when no entry is chosen.
Constraint ActivityEditorState::constraint() const {
  const boost::gregorian::date day = in_.constraintDay ? *in_.constraintDay : local_today();
  if (in_.constraintIndex < 0 || in_.constraintIndex >= static_cast<int>(in_.constraintItems.size())) {
    return Constraint{};
  }
  const ConstraintType kind = in_.constraintItems[static_cast<std::size_t>(in_.constraintIndex)];
  if (activity_ && constraint_type(activity_->getConstraint()) == kind) {
    const std::optional<DateTime> stored = constraint_date(activity_->getConstraint());
    // For the stored kind and day the stored constraint itself is returned, with its time of day.
    // A rebuilt one could differ from it and make hasChanges report an edit that nobody made. For
    // a kind without a date the day does not matter.
    if (!stored || (!stored->is_special() && stored->date() == day)) {
      return activity_->getConstraint();
    }
  }
  return make_constraint(kind, day);
}

const Calendar* ActivityEditorState::selectedCalendar() const {
  return in_.calendarIndex >= 0 && in_.calendarIndex < static_cast<int>(in_.calendarItems.size())
             ? in_.calendarItems[static_cast<std::size_t>(in_.calendarIndex)]
             : nullptr;
}

bool ActivityEditorState::isDefaultCalendarSelected() const { return in_.calendarIndex == 0; }

// value() throws on unreadable text, so isBudgetValid must hold before this call, and
// isCostToDateValid before the next one.
currency_t ActivityEditorState::budget() const { return currency_from_str(in_.budget.text).value(); }
currency_t ActivityEditorState::costToDate() const { return currency_from_str(in_.costToDate.text).value(); }

// ---- Checks ----

bool ActivityEditorState::isIdValid() const {
  if (!activity_) {
    return true;
  }
  const std::string id = enteredId();
  if (id.empty()) {
    return false;
  }
  // The activity's own id is accepted before the lookup, which would find the activity itself and
  // take it for a duplicate.
  if (id == activity_->getId()) {
    return true;
  }
  const Storepoint* storepoint = editorStorepoint();
  return storepoint == nullptr || storepoint->findActivityById(id) == nullptr;
}

bool ActivityEditorState::isOriginalDurationValid() const {
  const auto value = editor_leading_integer(in_.originalDuration.text);
  return value && *value >= 0;
}

bool ActivityEditorState::isRemainingDurationValid() const {
  const auto value = editor_leading_integer(in_.remainingDuration.text);
  return value && *value >= 0;
}

// The exclusive end used for the order check: the start of the finish day plus one base unit. With
// days, 5 March gives 6 March 00:00. A sum outside the range of dates gives a special value, which
// then counts as an invalid finish.
DateTime ActivityEditorState::finishEnd() const {
  if (!in_.finishDay) {
    return DateTime();
  }
  try {
    return add_span(editor_day_start(*in_.finishDay), BaseSpan{1, baseUnit()});
  } catch (const std::exception&) {
    return DateTime();
  }
}

// Checks one end and, where the other is usable, the order of both, so a wrong order marks both
// fields. A start at 5 March 08:00 with finish day 5 March passes, as the end is 6 March 00:00.
bool ActivityEditorState::startFinishOrderValid(bool forStart) const {
  if (!activity_) {
    return true;
  }
  if (!in_.startDay || !in_.finishDay) {
    return false;
  }
  const DateTime start = startDateTime();
  const DateTime end = finishEnd();
  // A zero-duration type has a single date that matters, so the order is not checked.
  if (isZeroDurationSelected()) {
    return forStart ? !start.is_special() : !end.is_special();
  }
  if (forStart) {
    return !start.is_special() && (end.is_special() || end >= start);
  }
  return !end.is_special() && (start.is_special() || end >= start);
}

bool ActivityEditorState::isStartValid() const { return startFinishOrderValid(true); }
bool ActivityEditorState::isFinishValid() const { return startFinishOrderValid(false); }

bool ActivityEditorState::isPercentCompleteValid() const {
  const std::optional<percent_t> value = percent_from_str(in_.percentComplete.text);
  // The fraction must lie from 0.0 to 1.0, both included, so 100 percent passes.
  return value && value->value >= 0.0 && value->value <= 1.0;
}

bool ActivityEditorState::isTypeValid() const { return in_.typeIndex >= 0 && in_.typeIndex < activity_type_count; }

// A day is required even for the kinds that have no date.
bool ActivityEditorState::isConstraintValid() const {
  return in_.constraintIndex >= 0 && in_.constraintIndex < static_cast<int>(in_.constraintItems.size()) &&
         in_.constraintDay.has_value();
}

bool ActivityEditorState::isBudgetValid() const { return currency_from_str(in_.budget.text).has_value(); }
bool ActivityEditorState::isCostToDateValid() const { return currency_from_str(in_.costToDate.text).has_value(); }

// The account must exist in the storepoint's tree, so without a storepoint the check fails.
bool ActivityEditorState::isAccountValid() const {
  const Storepoint* storepoint = editorStorepoint();
  return storepoint != nullptr && editor_find_cost_account(storepoint->costAccounts(), in_.costAccount) != nullptr;
}

bool ActivityEditorState::isValid() const {
  return isIdValid() && isOriginalDurationValid() && isStartValid() && isFinishValid() && isPercentCompleteValid() &&
         isRemainingDurationValid() && isTypeValid() && isConstraintValid() && isBudgetValid() && isCostToDateValid() &&
         isAccountValid();
}

// The amount depends on how the project calculates cost to date; without a project the at
// completion percentage is used.
currency_t ActivityEditorState::storedCostToDate() const {
  if (!activity_) {
    return currency_t{};
  }
  const CostToDateCalculation kind =
      project_ != nullptr ? project_->costToDateCalculation() : CostToDateCalculation::AtCompletionPercentComplete;
  return activity_->getCostToDate(kind);
}

percent_t ActivityEditorState::percentOf(const Activity& activity, EditorPercentKind kind) {
  switch (kind) {
  case EditorPercentKind::Original:
    return activity.getOriginalDurationPercentComplete();
  case EditorPercentKind::Physical:
    return activity.getPhysicalPercentComplete();
  case EditorPercentKind::AtCompletion:
    return activity.getAtCompletionPercentComplete();
  }
  return percent_t{};
}

percent_t ActivityEditorState::storedPercent(EditorPercentKind kind) const {
  return activity_ ? percentOf(*activity_, kind) : percent_t{};
}

// Gives the count without its unit, which is also what editor_leading_integer reads back.
std::string ActivityEditorState::durationText(BaseSpan span) const { return std::to_string(span.count); }

// Gives the text of the stored calendar in the same form as the list entries, so that labelStyle
// can compare the two.
std::string ActivityEditorState::calendarTextOfActivity() const {
  if (!activity_) {
    return std::string();
  }
  if (const Calendar* own = activity_->getOwnCalendar()) {
    return editor_calendar_choice_text(own, false);
  }
  const Storepoint* storepoint = editorStorepoint();
  return editor_calendar_choice_text(storepoint != nullptr ? storepoint->getDefaultCalendar() : nullptr, true);
}

bool ActivityEditorState::hasChanges() const {
  if (!hasSelection_) {
    return false;
  }
  // Invalid entries count as a change. The test must come before the comparisons, because budget()
  // and costToDate() throw on text they cannot read.
  if (!isValid()) {
    return true;
  }
  if (!activity_) {
    return false;
  }
  const Activity& stored = *activity_;
  // The stored finish is brought to the last instant of its day before the comparison, since the
  // picker holds no time of day.
  if (enteredId() != stored.getId() || enteredDescription() != stored.getDescription() ||
      originalDuration() != stored.getOriginalDuration() || in_.startActual != stored.isStarted() ||
      startDateTime() != stored.currentStart() || in_.finishActual != stored.isFinished() ||
      finishDateTime() != (editor_finish_day(stored) ? editor_day_start(*editor_finish_day(stored)) +
                                                           boost::gregorian::days(1) - editor_one_tick
                                                     : DateTime())) {
    return true;
  }
  // Differences below 0.01, one percentage point, are ignored: 0.504 against a stored 0.50 is no
  // change.
  if (std::abs(storedPercent(in_.percentKind).value - percentComplete().value) >= 0.01) {
    return true;
  }
  if (remainingDuration() != stored.getRemainingDuration() || activityType() != stored.getType() ||
      !(constraint() == stored.getConstraint())) {
    return true;
  }
  const bool own = stored.getOwnCalendar() != nullptr;
  // True in the two mismatched cases: an own calendar is stored but the default is chosen, or none
  // is stored and another entry is chosen.
  if (own == isDefaultCalendarSelected()) {
    return true;
  }
  if (own && selectedCalendar() != stored.getOwnCalendar()) {
    return true;
  }
  // calculated is the opposite of a cost entered by hand, hence the negation.
  return budget() != stored.getBudgetedCost() || costToDate() != storedCostToDate() ||
         (!in_.calculated) != stored.isCostToDateEntered() || in_.costAccount != stored.getCostAccount();
}

// Gives the style of a field's label from its validity, its edited mark and its difference from
// the stored value. It also changes state: a field that is back at its stored value loses its
// edited mark, and buildEditedSteps then skips it. A selected activity that was not found gives no
// style.
std::optional<EditorLabelStyle> ActivityEditorState::labelStyle(EditorField field) {
  if (!hasSelection_) {
    return EditorLabelStyle{};
  }
  if (!activity_) {
    return std::nullopt;
  }
  const Activity& stored = *activity_;
  // Shared by the plain text fields. The mark is cleared before the style is made, so text typed
  // back to the stored form shows as untouched.
  const auto text_style = [](EditorText& text, const std::string& storedText, bool valid) {
    if (text.text == storedText) {
      text.modified = false;
    }
    return EditorLabelStyle{valid, text.modified, text.text != storedText};
  };
  EditorLabelStyle style;
  switch (field) {
  case EditorField::Id:
    style = text_style(in_.id, stored.getId(), isIdValid());
    break;
  case EditorField::Description:
    style = text_style(in_.description, stored.getDescription(), true);
    break;
  case EditorField::OriginalDuration:
    style = text_style(in_.originalDuration, durationText(stored.getOriginalDuration()), isOriginalDurationValid());
    break;
  case EditorField::Start: {
    const bool same_date = in_.startDay && startDateTime() == stored.currentStart();
    if (same_date) {
      in_.startDateEdited = false;
    }
    if (in_.startActual == stored.isStarted()) {
      in_.startActualEdited = false;
    }
    // With a day picked, the day or the actual flag can differ; without one, the flag alone
    // decides.
    const bool differs =
        in_.startDay ? (!same_date || in_.startActual != stored.isStarted()) : in_.startActual != stored.isStarted();
    style = EditorLabelStyle{isStartValid(), in_.startActualEdited || in_.startDateEdited, differs};
    break;
  }
  case EditorField::Finish: {
    const bool same_date = in_.finishDay && in_.finishDay == editor_finish_day(stored);
    if (same_date) {
      in_.finishDateEdited = false;
    }
    if (in_.finishActual == stored.isFinished()) {
      in_.finishActualEdited = false;
    }
    const bool differs = in_.finishDay ? (!same_date || in_.finishActual != stored.isFinished())
                                       : in_.finishActual != stored.isFinished();
    style = EditorLabelStyle{isFinishValid(), in_.finishActualEdited || in_.finishDateEdited, differs};
    break;
  }
  case EditorField::PercentComplete:
    style = text_style(in_.percentComplete, percent_to_str(storedPercent(in_.percentKind)), isPercentCompleteValid());
    break;
  case EditorField::RemainingDuration:
    style =
        text_style(in_.remainingDuration, durationText(stored.getRemainingDuration()), isRemainingDurationValid());
    break;
  case EditorField::Type: {
    const bool differs = in_.typeIndex != static_cast<int>(stored.getType());
    if (!differs) {
      in_.typeEdited = false;
    }
    style = EditorLabelStyle{isTypeValid(), in_.typeEdited, differs};
    break;
  }
  case EditorField::Constraint: {
    // The validity test comes first because constraint() turns a missing choice into a default
    // constraint, which could equal the stored one.
    if (isConstraintValid() && constraint() == stored.getConstraint()) {
      in_.constraintEdited = false;
    }
    bool differs = false;
    const bool chosen = in_.constraintIndex >= 0 && in_.constraintIndex < static_cast<int>(in_.constraintItems.size());
    const ConstraintType kind =
        chosen ? in_.constraintItems[static_cast<std::size_t>(in_.constraintIndex)] : ConstraintType::AsSoonAsPossible;
    // Without a day, the entry counts as equal to the stored one only for the choice "None".
    if (!in_.constraintDay) {
      differs = !chosen || kind != ConstraintType::AsSoonAsPossible;
    } else {
      // An undated stored constraint is compared as today, the day that showActivity put in the
      // picker.
      const std::optional<DateTime> stored_at = constraint_date(stored.getConstraint());
      const boost::gregorian::date stored_day =
          stored_at && !stored_at->is_special() ? stored_at->date() : local_today();
      differs = !(stored_day == *in_.constraintDay && chosen && kind == constraint_type(stored.getConstraint()));
    }
    style = EditorLabelStyle{isConstraintValid(), in_.constraintEdited, differs};
    break;
  }
  case EditorField::Calendar: {
    const Storepoint* storepoint = editorStorepoint();
    if (stored.getOwnCalendar() == nullptr && isDefaultCalendarSelected() && storepoint != nullptr &&
        selectedCalendar() == storepoint->getDefaultCalendar()) {
      in_.calendarEdited = false;
    }
    // The calendars are compared by the text shown, including the "Default" wrapping, so the
    // default entry differs from the same calendar chosen by name.
    const std::string selected =
        selectedCalendar() != nullptr || in_.calendarIndex >= 0
            ? editor_calendar_choice_text(selectedCalendar(), isDefaultCalendarSelected())
            : std::string();
    style = EditorLabelStyle{true, in_.calendarEdited, selected != calendarTextOfActivity()};
    break;
  }
  case EditorField::Account: {
    const bool differs = in_.costAccount != stored.getCostAccount();
    if (!differs) {
      in_.accountEdited = false;
    }
    style = EditorLabelStyle{isAccountValid(), in_.accountEdited, differs};
    break;
  }
  case EditorField::Budget:
    style = text_style(in_.budget, format_currency_locale(stored.getBudgetedCost()), isBudgetValid());
    break;
  case EditorField::CostToDate: {
    const std::string stored_text = format_currency_locale(storedCostToDate());
    if (in_.costToDate.text == stored_text) {
      in_.costToDate.modified = false;
    }
    // The box and the stored flag have opposite meanings, so they agree when one negates the
    // other.
    if (in_.calculated == !stored.isCostToDateEntered()) {
      in_.calculatedEdited = false;
    }
    style = EditorLabelStyle{isCostToDateValid(), in_.costToDate.modified || in_.calculatedEdited,
                             in_.costToDate.text != stored_text || in_.calculated == stored.isCostToDateEntered()};
    break;
  }
  }
  // A field refused by the last editedActivity stays marked as invalid, even if its own check
  // passes, until refused_ is reset.
  if (refused_ == field) {
    style.valid = false;
  }
  return style;
}

// ---- Showing ----

bool ActivityEditorState::isConstraintDated() const {
  // A valid choice shows the picker for dated kinds alone. While the choice is invalid the picker
  // stays visible, so that a missing day can be entered.
  if (isConstraintValid()) {
    return hasSelection_ && editor_is_dated(constraint_type(constraint()));
  }
  return hasSelection_;
}

// Zero-duration types hide the durations and the percentage, finish-only types the start row and
// start-only types the finish row. Without a selection the rows stay, but the date pickers give
// way to blank choices.
EditorVisibility ActivityEditorState::visibility() const {
  const ActivityType type = activityType();
  const bool m = hasSelection_ && is_zero_duration_type(type);
  const bool f = hasSelection_ && is_finish_only_type(type);
  const bool s = hasSelection_ && is_start_only_type(type);
  EditorVisibility shown;
  shown.originalDuration = !m;
  shown.startRow = !f;
  shown.startPicker = hasSelection_ && !f;
  shown.blankChoices = !hasSelection_;
  shown.finishRow = !s;
  shown.finishPicker = hasSelection_ && !s;
  shown.constraintPicker = isConstraintDated();
  shown.remainingDuration = !m;
  shown.percentComplete = !m;
  return shown;
}

EditorEnabling ActivityEditorState::enabling() const {
  EditorEnabling enabled;
  enabled.pane = hasSelection_;
  if (!hasSelection_) {
    return enabled;
  }
  const bool zero = isZeroDurationSelected();
  const bool in_progress = in_.startActual && !in_.finishActual;
  // The percentage can be typed for an activity in progress; the physical percentage can be typed
  // in other states too, but not for zero-duration types.
  enabled.percentText = !zero && (in_progress || in_.percentKind == EditorPercentKind::Physical);
  enabled.onSchedule = !in_.finishActual;
  // The remaining duration opens for an activity in progress, or for other states while the
  // project is being updated.
  enabled.remainingText = !zero && ((project_ != nullptr && project_->isUpdating()) || in_progress);
  return enabled;
}

// ---- Applying ----

std::optional<Activity> ActivityEditorState::editedActivity() {
  refused_.reset();
  std::optional<EditorField> refused;
  std::optional<Activity> edited = buildEdited(&refused);
  // One refused field discards the whole copy, so an activity is not applied in part. The field is
  // kept for labelStyle to mark.
  if (refused) {
    refused_ = refused;
    // Indexed by the numeric value of EditorField, so the order must follow that enumeration.
    static constexpr std::array<std::string_view, editor_field_count> names = {
        "ID",   "Description", "Original Duration", "Start",    "Finish",  "Percent Complete", "Remaining Duration",
        "Type", "Constraint",  "Calendar",          "Account", "Budget",  "Cost To Date"};
    TVX_LOG_WARN("The activity editor's {} was refused; nothing is applied",
                 names[static_cast<std::size_t>(*refused)]);
    return std::nullopt;
  }
  return edited;
}

// Turns an exception from the steps into an empty result. refused may be null, which the scratch
// builds of the handlers use because they need no field name.
std::optional<Activity> ActivityEditorState::buildEdited(std::optional<EditorField>* refused) const {
  try {
    return buildEditedSteps(refused);
  } catch (const std::exception& error) {
    // Date arithmetic beyond the calendar's years: nothing is applied.
    TVX_LOG_WARN("The activity editor's values could not be applied: {}", error.what());
    if (refused != nullptr && !refused->has_value()) {
      *refused = in_.remainingDuration.modified ? EditorField::RemainingDuration : EditorField::Finish;
    }
    return std::nullopt;
  }
}

// Applies the edited fields to a copy of the snapshot. The order matters: calendar and type come
// first because later steps read them, then actual dates, current dates, durations and percentage,
// and last the durations derived from the final dates. Fields that are invalid or unmarked are
// left as stored.
std::optional<Activity> ActivityEditorState::buildEditedSteps(std::optional<EditorField>* refused) const {
  Storepoint* storepoint = editorStorepoint();
  if (!activity_ || storepoint == nullptr) {
    return std::nullopt;
  }
  // A setter that refuses, or whose date arithmetic leaves the calendar's
  // range, refuses the field.
  const auto refuse = [&](EditorField field, const auto& setter) {
    bool applied = false;
    try {
      applied = setter();
    } catch (const std::exception& error) {
      TVX_LOG_WARN("The activity editor's value could not be applied: {}", error.what());
    }
    // The first refusal is kept and later ones do not replace it; the remaining steps still run.
    if (!applied && refused != nullptr && !refused->has_value()) {
      *refused = field;
    }
    return applied;
  };
  Activity edited(*activity_);
  edited.setStorepoint(storepoint);
  // Setters called through dates change edited itself, so both names refer to the same copy below.
  CalendarActivity dates(edited);
  const BaseUnit unit = storepoint->getBaseUnit();
  if (in_.calendarEdited) {
    // A null calendar means that the activity follows the storepoint's default.
    edited.setCalendar(isDefaultCalendarSelected() ? nullptr : const_cast<Calendar*>(selectedCalendar()));
  }
  if (isTypeValid() && in_.typeEdited) {
    edited.setType(activityType());
  }
  if (isIdValid() && in_.id.modified) {
    refuse(EditorField::Id, [&] { return edited.setId(enteredId()); });
  }
  if (in_.description.modified) {
    refuse(EditorField::Description, [&] { return edited.setDescription(enteredDescription()); });
  }
  if (in_.startActualEdited || in_.startDateEdited) {
    if (in_.startActual) {
      edited.setActualStart(startDateTime());
    } else {
      edited.clearActualStart();
    }
  }
  if (in_.finishActualEdited || in_.finishDateEdited) {
    if (in_.finishActual && in_.finishDay) {
      // Periods end at an exclusive instant, so a finish on 5 March is stored as 6 March 00:00.
      const DateTime end = editor_day_start(*in_.finishDay) + boost::gregorian::days(1);
      // A zero-duration activity begins and ends at the same instant.
      const DateTime begin = is_zero_duration_type(edited.getType()) ? end : edited.actualStart();
      // Without a usable actual start, or with one after the end, no period can be made and the
      // end alone is set.
      if (!begin.is_special() && begin <= end) {
        edited.setActualDates(make_date_period(begin, end));
      } else {
        edited.setActualNextDate(end);
      }
      // A finished activity must have started as well, so its current start becomes the actual
      // one.
      if (!edited.isStarted()) {
        edited.setActualStart(edited.currentStart());
      }
    } else if (!in_.finishActual) {
      edited.clearActualFinish();
    }
  }
  // The current dates move only when both ends pass their checks, since the setters work on one
  // end against the other.
  if (isStartValid() && isFinishValid()) {
    const DateTime next = in_.finishDay ? editor_day_start(*in_.finishDay) + boost::gregorian::days(1) : DateTime();
    // A new start alone keeps the finish and changes the duration. When both were edited, the
    // start first moves with its duration and the finish is then set against it, so both picked
    // days hold. A new finish alone keeps the start. The schedule dates are cleared after each
    // such edit.
    if (in_.startDateEdited && !in_.finishDateEdited) {
      refuse(EditorField::Start, [&] { return dates.setCurrentStart(startDateTime(), LockMode::LockFinish); });
      edited.clearScheduleDates();
    } else if (in_.startDateEdited && in_.finishDateEdited) {
      refuse(EditorField::Start, [&] { return dates.setCurrentStart(startDateTime(), LockMode::LockDuration); });
      refuse(EditorField::Finish, [&] { return dates.setCurrentFinish(next, LockMode::LockStart); });
      edited.clearScheduleDates();
    } else if (in_.finishDateEdited) {
      refuse(EditorField::Finish, [&] { return dates.setCurrentFinish(next, LockMode::LockStart); });
      edited.clearScheduleDates();
    }
  }
  if (isOriginalDurationValid() && in_.originalDuration.modified) {
    const BaseSpan duration = originalDuration();
    // A duration of 0 on an ordinary type is not stored as a duration; the activity becomes a
    // start milestone instead.
    if (is_zero_duration_type(edited.getType()) || duration.count != 0) {
      refuse(EditorField::OriginalDuration, [&] { return dates.setOriginalDuration(duration, LockMode::LockStart); });
    } else {
      edited.setType(ActivityType::StartMilestone);
    }
  }
  // The remaining duration and the percentage determine each other, so when both were edited the
  // remaining duration wins and the percentage is skipped.
  const bool remaining_edited = isRemainingDurationValid() && in_.remainingDuration.modified;
  if (isPercentCompleteValid() && in_.percentComplete.modified && !remaining_edited) {
    const percent_t percent = percentComplete();
    switch (in_.percentKind) {
    case EditorPercentKind::AtCompletion:
      refuse(EditorField::PercentComplete, [&] { return dates.setAtCompletionPercentComplete(percent); });
      break;
    case EditorPercentKind::Original:
      refuse(EditorField::PercentComplete, [&] { return dates.setOriginalDurationPercentComplete(percent); });
      break;
    case EditorPercentKind::Physical:
      refuse(EditorField::PercentComplete, [&] { return edited.setPhysicalPercentComplete(percent); });
      break;
    }
  }
  if (remaining_edited) {
    const BaseSpan remaining = remainingDuration();
    refuse(EditorField::RemainingDuration, [&] { return dates.setRemainingDuration(remaining); });
    // An activity in progress gets its finish from the remaining work, unless the user picked a
    // finish day.
    if (in_.startActual && !in_.finishActual && !in_.finishDateEdited) {
      DateTime base = startDateTime();
      const SchedulingOptions& options = storepoint->getOptions();
      const DateTime data_date = storepoint->getDataDate();
      // Remaining work cannot lie before the data date if the options use it. With a start on 1
      // March and a data date of 10 March, the remaining duration is counted from 10 March.
      if ((options.statusOn == StatusOn::Current || options.useDataDate) && !data_date.is_special() &&
          !base.is_special() && data_date > base) {
        base = data_date;
      }
      if (!base.is_special()) {
        // A remaining count of 0 finishes at the base instant itself.
        const DateTime finish =
            remaining.count == 0 ? base : edited.getCalendar()->finishFromStart(base, remaining);
        edited.setCurrentFinishDate(finish);
        edited.clearScheduleDates();
      }
    }
  }
  // Before an activity starts, its remaining duration follows the original one: raising the
  // original from 10 to 15 also makes the remaining 15. This holds while the link is set and the
  // project is not updating, and also without a project.
  const bool linked = project_ == nullptr ||
                      project_->remainingDurationLink() == RemainingDurationLink::UnstartedOriginalDurationLinked;
  if ((project_ == nullptr || !project_->isUpdating()) && linked && edited.isNotStarted() &&
      edited.getRemainingDuration() != edited.getOriginalDuration()) {
    refuse(EditorField::RemainingDuration, [&] { return edited.setRemainingDuration(edited.getOriginalDuration(), 1); });
  }
  if (isConstraintValid() && in_.constraintEdited) {
    edited.setConstraint(constraint());
  }
  if (isBudgetValid() && in_.budget.modified) {
    edited.setBudgetedCost(budget());
  }
  if (isCostToDateValid() && (in_.costToDate.modified || in_.calculatedEdited)) {
    // The second argument marks the cost as entered by hand, the opposite of calculated.
    edited.setCostToDate(costToDate(), !in_.calculated);
  }
  if (isAccountValid() && in_.accountEdited) {
    if (const CostAccount* account = editor_find_cost_account(std::as_const(*storepoint).costAccounts(),
                                                              in_.costAccount)) {
      edited.setCostAccount(account->uuid());
    }
  }
  const Calendar* calendar = edited.getCalendar();
  // Counts the working time between two instants; a missing calendar or a special date gives 0.
  const auto working = [&](DateTime from, DateTime to) {
    if (calendar == nullptr || from.is_special() || to.is_special()) {
      return BaseSpan{0, unit};
    }
    return calendar->workingDuration(Period(from, to, unit));
  };
  // Derived from the final current dates, so it must follow the steps that can move them.
  const BaseSpan at_completion = working(edited.currentStart(), edited.currentNext());
  edited.setAtCompletionDuration(at_completion);
  if (edited.isComplete()) {
    edited.setActualDuration(working(edited.actualStart(), edited.actualNext()));
  } else if (edited.isNotStarted()) {
    edited.setActualDuration(BaseSpan{0, unit});
  } else {
    const SchedulingOptions& options = storepoint->getOptions();
    if (options.statusOn == StatusOn::Current || options.useDataDate) {
      BaseSpan done = working(edited.actualStart(), storepoint->getDataDate());
      // A data date before the actual start would give a negative duration, which becomes 0.
      if (done.count < 1) {
        done = BaseSpan{0, unit};
      }
      edited.setActualDuration(done);
    } else if (is_zero_duration_type(edited.getType())) {
      edited.setActualDuration(BaseSpan{0, unit});
    } else {
      // Without a data date, the work done is what is no longer remaining: 10 at completion with 4
      // remaining gives 6.
      edited.setActualDuration(
          BaseSpan{at_completion.count - edited.getRemainingDuration().count, at_completion.unit});
    }
  }
  return edited;
}

// Builds the copy for a handler if its field is valid. Refusals are not reported here: the copy
// then lacks the refused change but has the others.
std::optional<Activity> ActivityEditorState::scratchIf(bool valid) const {
  return valid ? buildEdited(nullptr) : std::nullopt;
}

// ---- Refresh steps ----

void ActivityEditorState::refreshOriginalDuration(const Activity& edited) {
  // Rewrites the text only if its value differs, so text the user typed keeps its form and its
  // mark. Rewritten text is unmarked and is not taken for a user's entry in the next build.
  if (!isOriginalDurationValid() || originalDuration() != edited.getOriginalDuration()) {
    in_.originalDuration = EditorText{durationText(edited.getOriginalDuration()), false};
  }
}

void ActivityEditorState::refreshRemainingDuration(const Activity& edited, bool notify) {
  if (!isRemainingDurationValid() || remainingDuration() != edited.getRemainingDuration()) {
    in_.remainingDuration = EditorText{durationText(edited.getRemainingDuration()), false};
    // The new value is in in_ by now, so the handler can build on it. That handler does not call
    // this method again, so the two do not loop.
    if (notify) {
      onRemainingDurationChanged();
    }
  }
}

void ActivityEditorState::refreshFinish(const Activity& edited) {
  // A finish taken from the copy is a result and not a choice, so its edited mark is cleared.
  if (!isFinishValid() || finishDateTime() != edited.currentFinish()) {
    in_.finishDay = editor_finish_day(edited);
    in_.finishDateEdited = false;
  }
}

void ActivityEditorState::refreshPercent(const Activity& edited) {
  const percent_t target = percentOf(edited, in_.percentKind);
  // A difference up to 0.001 leaves the typed text alone, so rounding does not overwrite it.
  if (!isPercentCompleteValid() || std::abs(percentComplete().value - target.value) > 0.001) {
    in_.percentComplete = EditorText{percent_to_str(target), false};
  }
}

void ActivityEditorState::refreshCostToDate(const Activity& edited) {
  // A cost entered by hand is left alone; a calculated one follows each change.
  if (in_.calculated) {
    const CostToDateCalculation kind =
        project_ != nullptr ? project_->costToDateCalculation() : CostToDateCalculation::AtCompletionPercentComplete;
    in_.costToDate = EditorText{format_currency_locale(edited.getCostToDate(kind)), false};
  }
}

void ActivityEditorState::syncStartActual(const Activity& edited) { in_.startActual = edited.isStarted(); }
void ActivityEditorState::syncFinishActual(const Activity& edited) { in_.finishActual = edited.isFinished(); }

// ---- Handlers ----

void ActivityEditorState::onIdChanged() { refused_.reset(); }
void ActivityEditorState::onDescriptionChanged() { refused_.reset(); }

void ActivityEditorState::onOriginalDurationChanged() {
  refused_.reset();
  const std::optional<Activity> edited = scratchIf(isOriginalDurationValid());
  if (!edited) {
    return;
  }
  // The shown type follows a duration of 0, as buildEditedSteps turns an ordinary activity with
  // that duration into a start milestone.
  if (edited->getOriginalDuration().count == 0) {
    in_.typeIndex = static_cast<int>(ActivityType::StartMilestone);
  }
  refreshFinish(*edited);
  // With true, a changed remaining duration also updates the finish day and the cost.
  refreshRemainingDuration(*edited, true);
  refreshPercent(*edited);
}

void ActivityEditorState::onStartDateChanged() {
  refused_.reset();
  // Must be set before the scratch build, which skips dates that are not marked.
  in_.startDateEdited = true;
  const std::optional<Activity> edited = scratchIf(isStartValid());
  if (!edited) {
    return;
  }
  refreshOriginalDuration(*edited);
  refreshRemainingDuration(*edited, false);
  refreshCostToDate(*edited);
  // While no constraint is chosen, its day follows the start, so that a kind chosen later begins
  // from there.
  if (constraint_type(constraint()) == ConstraintType::AsSoonAsPossible) {
    in_.constraintDay = in_.startDay;
  }
}

void ActivityEditorState::onStartActualClick() {
  in_.startActualEdited = true;
  std::optional<Activity> edited = buildEdited(nullptr);
  if (!edited) {
    return;
  }
  refreshRemainingDuration(*edited, false);
  refreshCostToDate(*edited);
  // The setters may change the finish flag along with the start, so the box takes over what the
  // copy says.
  syncFinishActual(*edited);
}

void ActivityEditorState::onFinishDateChanged() {
  refused_.reset();
  in_.finishDateEdited = true;
  const std::optional<Activity> edited = scratchIf(isFinishValid());
  if (!edited) {
    return;
  }
  refreshOriginalDuration(*edited);
  refreshRemainingDuration(*edited, false);
  refreshCostToDate(*edited);
  refreshPercent(*edited);
}

void ActivityEditorState::onFinishActualClick() {
  in_.finishActualEdited = true;
  std::optional<Activity> edited = buildEdited(nullptr);
  if (!edited) {
    return;
  }
  refreshRemainingDuration(*edited, false);
  refreshCostToDate(*edited);
  // An actual finish implies an actual start, which buildEditedSteps sets on the copy; the start
  // box is brought in line with it.
  syncStartActual(*edited);
  if (!isFinishValid() || finishDateTime() != edited->currentFinish()) {
    in_.finishDay = editor_finish_day(*edited);
  }
}

void ActivityEditorState::onPercentCompleteChanged() {
  refused_.reset();
  const std::optional<Activity> edited = scratchIf(isPercentCompleteValid());
  if (!edited) {
    return;
  }
  // More remaining work than the original duration moves the finish of an activity in progress, so
  // the day is taken from the copy.
  if (in_.startActual && !in_.finishActual && remainingDuration() > originalDuration()) {
    in_.finishDay = editor_finish_day(*edited);
    in_.finishDateEdited = false;
  }
  refreshRemainingDuration(*edited, false);
  refreshCostToDate(*edited);
}

void ActivityEditorState::onPercentTypeChoice() {
  const std::optional<Activity> edited = scratchIf(isPercentCompleteValid());
  if (!edited) {
    return;
  }
  // The mark is carried over, because changing the kind of percentage is not itself an entry by
  // the user.
  const bool modified = in_.percentComplete.modified;
  in_.percentComplete = EditorText{percent_to_str(percentOf(*edited, in_.percentKind)), modified};
  onPercentCompleteChanged();
}

// Sets the remaining duration to the working time between the data date and the end of the finish
// day. If all days are working days, a start on 1 March, a finish on 10 March and a data date of 4
// March give a total of 10 and a remainder of 7. False means that something needed is missing and
// nothing changed.
bool ActivityEditorState::onOnScheduleClick() {
  Storepoint* storepoint = editorStorepoint();
  if (!activity_ || storepoint == nullptr || !in_.startDay || !in_.finishDay) {
    return false;
  }
  // Without a data date, today takes its place.
  const DateTime data_date =
      !storepoint->getDataDate().is_special() ? storepoint->getDataDate() : editor_day_start(local_today());
  const Calendar* calendar = selectedCalendar() != nullptr ? selectedCalendar() : activity_->getCalendar();
  if (calendar == nullptr) {
    return false;
  }
  const BaseUnit unit = storepoint->getBaseUnit();
  const DateTime period_end = editor_day_start(*in_.finishDay) + boost::gregorian::days(1);
  const BaseSpan total = calendar->workingDuration(Period(startDateTime(), period_end, unit));
  BaseSpan remaining{0, unit};
  // If the finish lies before the data date, nothing remains and the count stays 0.
  if (!(period_end < data_date)) {
    remaining = calendar->workingDuration(Period(data_date, period_end, unit));
  }
  if (remaining.count < 0) {
    remaining = BaseSpan{0, unit};
  }
  // With a data date before the start, the span would be longer than the activity, so the total is
  // the upper limit.
  const BaseSpan result = total.count < remaining.count ? total : remaining;
  // Marked as modified so that the build below applies it like a typed value.
  in_.remainingDuration = EditorText{durationText(result), true};
  std::optional<Activity> edited = buildEdited(nullptr);
  if (edited) {
    if (isRemainingDurationValid()) {
      refreshPercent(*edited);
    }
    refreshCostToDate(*edited);
  }
  // A remainder that differs from the original duration means that work has begun, so the start
  // becomes actual.
  if (result != originalDuration() && !in_.startActual) {
    in_.startActual = true;
    in_.startActualEdited = true;
  }
  // Nothing remaining means that the activity is finished.
  if (result.count == 0) {
    in_.finishActual = true;
    in_.finishActualEdited = true;
  }
  return true;
}

void ActivityEditorState::onRemainingDurationChanged() {
  refused_.reset();
  const std::optional<Activity> edited = scratchIf(isRemainingDurationValid());
  if (!edited) {
    return;
  }
  // A finish day picked by the user stands; otherwise it follows the remaining duration.
  if (in_.startActual && !in_.finishActual && !in_.finishDateEdited) {
    in_.finishDay = editor_finish_day(*edited);
    in_.finishDateEdited = false;
  }
  refreshPercent(*edited);
  refreshCostToDate(*edited);
}

void ActivityEditorState::onTypeChoice() {
  in_.typeEdited = true;
  const std::optional<Activity> edited = scratchIf(isTypeValid());
  if (!edited) {
    return;
  }
  syncStartActual(*edited);
  syncFinishActual(*edited);
  refreshFinish(*edited);
  refreshOriginalDuration(*edited);
  refreshRemainingDuration(*edited, true);
  // The kind has to be read before fillConstraintChoice replaces the list, because the index alone
  // would then point to another entry.
  const std::optional<ConstraintType> chosen =
      in_.constraintIndex >= 0 && in_.constraintIndex < static_cast<int>(in_.constraintItems.size())
          ? std::optional<ConstraintType>(in_.constraintItems[static_cast<std::size_t>(in_.constraintIndex)])
          : std::nullopt;
  fillConstraintChoice();
  in_.constraintIndex = -1;
  for (std::size_t i = 0; chosen && i < in_.constraintItems.size(); ++i) {
    if (in_.constraintItems[i] == *chosen) {
      in_.constraintIndex = static_cast<int>(i);
    }
  }
  // The new type no longer offers the chosen kind, so the choice falls back to entry 0, "None",
  // and is handled as if the user had made it.
  if (in_.constraintIndex < 0) {
    in_.constraintIndex = 0;
    onConstraintChoice();
  }
}

void ActivityEditorState::onConstraintChoice() {
  if (!activity_) {
    return;
  }
  in_.constraintEdited = true;
  const ConstraintType stored = constraint_type(activity_->getConstraint());
  // If the stored constraint has no date, a day is proposed to go with the new kind: the finish
  // day for finish kinds and "As late as possible", the start day for the rest. A stored date
  // leaves the shown day alone.
  if (isConstraintValid() && !editor_is_dated(stored)) {
    switch (in_.constraintItems[static_cast<std::size_t>(in_.constraintIndex)]) {
    case ConstraintType::AsLateAsPossible:
    case ConstraintType::FinishNoEarlier:
    case ConstraintType::FinishNoLater:
    case ConstraintType::MustFinishOn:
      in_.constraintDay = in_.finishDay;
      break;
    default:
      in_.constraintDay = in_.startDay;
      break;
    }
  }
}

void ActivityEditorState::onConstraintDateChanged() { in_.constraintEdited = true; }
void ActivityEditorState::onCalendarChoice() { in_.calendarEdited = true; }

void ActivityEditorState::onAccountChosen(const boost::uuids::uuid& account) {
  // Choosing the same account again is no edit, so the mark stays as it was.
  if (account == in_.costAccount) {
    return;
  }
  in_.accountEdited = true;
  in_.costAccount = account;
  const Storepoint* storepoint = editorStorepoint();
  in_.accountText = storepoint != nullptr ? editor_cost_account_name(storepoint->costAccounts(), account) : "";
}

void ActivityEditorState::onBudgetChanged() {
  // An unreadable budget leaves the cost to date at its last value until the text can be read
  // again.
  if (!isBudgetValid()) {
    return;
  }
  if (std::optional<Activity> edited = buildEdited(nullptr)) {
    refreshCostToDate(*edited);
  }
}

void ActivityEditorState::onCostToDateChanged() {
  if (!activity_ || !isCostToDateValid()) {
    return;
  }
  // A typed cost more than 1 away from the stored value counts as entered by hand and clears the
  // box; against a stored value of 1000, 1001 keeps it and 1002 clears it.
  if (std::llabs(costToDate().value - storedCostToDate().value) > 1) {
    in_.calculated = false;
  }
}

void ActivityEditorState::onCalculatedClick() {
  in_.calculatedEdited = true;
  if (in_.calculated && isBudgetValid()) {
    // The model's own cost to date of the edited activity, as every other
    // refresh writes it.
    if (std::optional<Activity> edited = buildEdited(nullptr)) {
      const CostToDateCalculation kind = project_ != nullptr ? project_->costToDateCalculation()
                                                             : CostToDateCalculation::AtCompletionPercentComplete;
      Activity computed(*edited);
      // Passing false drops the mark for a cost entered by hand, so that the calculated amount is
      // shown. This is done on a copy, and the stored activity stays unchanged.
      computed.setCostToDate(computed.storedCostToDate(), false);
      in_.costToDate = EditorText{format_currency_locale(computed.getCostToDate(kind)), false};
    }
  }
}

} // namespace tvx::ui::wx
