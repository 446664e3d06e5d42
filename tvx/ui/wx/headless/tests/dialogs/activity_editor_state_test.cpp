/*
 * Drives the state behind an activity editor without opening a window. setActivity loads an
 * activity from the storepoint into a set of inputs; the tests then write texts, days and flags
 * into those inputs, as controls would, and call the matching handler when dependent fields should
 * follow. Label styles, validity, visibility and button states are read back from the same state
 * object. editedActivity finally turns the edits into an Activity, or returns nothing when they
 * are refused.
 */
#include "tvx/ui/wx/dialogs/activity_editor_state.hpp"

#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using boost::gregorian::date;
using tvx::testing::days;
using tvx::testing::march;

// A storepoint in days on "5 Day" (weekends off), data date Wednesday
// 6 March 2024, and the unstarted task A100 from Monday 4 to Friday 8
// March (5 days), plus A200 and a finish milestone M1.
class ActivityEditorStateTest : public ::testing::Test {
protected:
  ActivityEditorStateTest() {
    storepoint = project.createStorepoint("Planned", true);
    storepoint->setDefaultCalendar(storepoint->getCalendar("5 Day"));
    storepoint->setDataDate(march(6));
    // The account tree is changed as a copy and written back. This has to come before the
    // activities are added, because add() assigns them the root account of the stored tree. The
    // child "Civil" gives the account test something other than the root to choose.
    CostAccount root = storepoint->costAccounts();
    root.children().emplace_back("Civil");
    storepoint->setCostAccounts(std::move(root));
    task = add("A100", ActivityType::Task, 5);
    add("A200", ActivityType::Task, 5);
    milestone = add("M1", ActivityType::FinishMilestone, 0);
    // With true as the last argument the activity is loaded again and pending edits are dropped.
    // With false, edits are kept while the activity is unchanged. Tests pass true between steps to
    // start over.
    state.setActivity(task->getUuid(), storepoint->getUuid(), true);
  }

  // Stores the activity first and then sets the duration on the stored object with the start
  // locked, so 5 working days from Monday 4 March end with Friday the 8th.
  Activity* add(const std::string& id, ActivityType type, int duration) {
    Activity activity(id, storepoint);
    activity.setType(type);
    // The end is exclusive: 4 March plus 5 days is the start of Saturday the 9th, which the editor
    // shows as a finish on Friday the 8th. A duration of 0 gives an empty period, and other
    // durations get the same five days.
    activity.setCurrentDates(make_date_period(march(4), march(4) + boost::gregorian::days(duration == 0 ? 0 : 5)));
    activity.setCostAccount(storepoint->costAccounts().uuid());
    Activity* stored = storepoint->createActivity(std::move(activity));
    CalendarActivity(*stored).setOriginalDuration(days(duration), LockMode::LockStart);
    return stored;
  }

  // Imitates typing by setting the text together with its modified flag. No handler runs, so a
  // test that expects other fields to follow must call the on...Changed method itself.
  void type(EditorText ActivityEditorInputs::*field, std::string text) {
    EditorText& edited = state.inputs().*field;
    edited.text = std::move(text);
    edited.modified = true;
  }

  EditorLabelStyle style(EditorField field) { return state.labelStyle(field).value(); }

  // Declared first so that today is already fixed at 5 March when the project and the state are
  // constructed.
  tvx::testing::ScopedFixedClock clock{date(2024, 3, 5)};
  Project project;
  Storepoint* storepoint = nullptr;
  Activity* task = nullptr;
  Activity* milestone = nullptr;
  // Keeps a pointer to the project, so it must be declared after it; it is then also destroyed
  // before it.
  ActivityEditorState state{&project};
};

TEST_F(ActivityEditorStateTest, ShowsTheActivityInTheirTextForms) {
  const ActivityEditorInputs& in = state.inputs();
  EXPECT_EQ(in.id.text, "A100");
  EXPECT_EQ(in.originalDuration.text, "5");
  EXPECT_EQ(in.remainingDuration.text, "5");
  EXPECT_EQ(in.percentComplete.text, "0%");
  EXPECT_EQ(in.startDay, date(2024, 3, 4));
  EXPECT_EQ(in.finishDay, date(2024, 3, 8));
  EXPECT_EQ(in.typeIndex, 0);
  EXPECT_EQ(in.constraintItems.size(), 8u);
  EXPECT_EQ(in.constraintIndex, 0);
  EXPECT_EQ(in.constraintDay, date(2024, 3, 5)) << "today for an undated constraint";
  ASSERT_FALSE(in.calendarItems.empty());
  EXPECT_EQ(in.calendarIndex, 0);
  // The activity has no calendar of its own, so the first entry is selected, and that entry names
  // the storepoint's default calendar.
  EXPECT_EQ(editor_calendar_choice_text(in.calendarItems[0], true), "Default (5 Day)");
  EXPECT_EQ(in.accountText, "Total Project");
  EXPECT_TRUE(in.calculated);
  EXPECT_FALSE(state.hasChanges());
  EXPECT_TRUE(state.isValid());
  EXPECT_FALSE(state.enterEnabled());
  EXPECT_FALSE(state.cancelEnabled());
  // A freshly loaded activity must show each label in the default style, otherwise the editor
  // would signal changes nobody made.
  for (int field = 0; field < editor_field_count; ++field) {
    EXPECT_EQ(style(static_cast<EditorField>(field)), EditorLabelStyle{}) << field;
  }
}

TEST_F(ActivityEditorStateTest, ChecksTheEnteredTexts) {
  struct Case {
    EditorText ActivityEditorInputs::*field;
    const char* text;
    bool (ActivityEditorState::*check)() const;
    bool valid;
  };
  // "A200" is refused because another activity has it, while the activity's own "A100" stays
  // valid. Durations accept a fraction but no sign, and percentages beyond 0 to 100 are refused.
  // Currency text may have a symbol and separators, but an empty text or one of 33 digits is not
  // accepted.
  const Case cases[] = {
      {&ActivityEditorInputs::id, "A200", &ActivityEditorState::isIdValid, false},
      {&ActivityEditorInputs::id, "A300", &ActivityEditorState::isIdValid, true},
      {&ActivityEditorInputs::id, "A100", &ActivityEditorState::isIdValid, true},
      {&ActivityEditorInputs::id, "", &ActivityEditorState::isIdValid, false},
      {&ActivityEditorInputs::id, "\x01", &ActivityEditorState::isIdValid, false},
      {&ActivityEditorInputs::originalDuration, "", &ActivityEditorState::isOriginalDurationValid, false},
      {&ActivityEditorInputs::originalDuration, "-3", &ActivityEditorState::isOriginalDurationValid, false},
      {&ActivityEditorInputs::originalDuration, "1.5", &ActivityEditorState::isOriginalDurationValid, true},
      {&ActivityEditorInputs::originalDuration, "+2", &ActivityEditorState::isOriginalDurationValid, false},
      {&ActivityEditorInputs::remainingDuration, "x", &ActivityEditorState::isRemainingDurationValid, false},
      {&ActivityEditorInputs::percentComplete, "150", &ActivityEditorState::isPercentCompleteValid, false},
      {&ActivityEditorInputs::percentComplete, "-5", &ActivityEditorState::isPercentCompleteValid, false},
      {&ActivityEditorInputs::percentComplete, "50%", &ActivityEditorState::isPercentCompleteValid, true},
      {&ActivityEditorInputs::budget, "$1,234.50", &ActivityEditorState::isBudgetValid, true},
      {&ActivityEditorInputs::budget, "", &ActivityEditorState::isBudgetValid, false},
      {&ActivityEditorInputs::costToDate, "123456789012345678901234567890123", &ActivityEditorState::isCostToDateValid,
       false},
  };
  for (const Case& test : cases) {
    // The whole field, including its modified flag, is put back after the row. Otherwise an
    // invalid text would keep Enter disabled and affect the checks of later rows.
    const EditorText kept = state.inputs().*(test.field);
    type(test.field, test.text);
    EXPECT_EQ((state.*(test.check))(), test.valid) << '"' << test.text << '"';
    // An invalid field counts as a change: Cancel stays, Enter does not.
    if (!test.valid) {
      EXPECT_TRUE(state.hasChanges()) << test.text;
      EXPECT_FALSE(state.enterEnabled()) << test.text;
      EXPECT_TRUE(state.cancelEnabled()) << test.text;
    }
    state.inputs().*(test.field) = kept;
  }
  type(&ActivityEditorInputs::originalDuration, "x");
  // Text that cannot be read as a duration counts as zero.
  EXPECT_EQ(state.originalDuration(), days(0));
  type(&ActivityEditorInputs::originalDuration, "1.5");
  // The fraction is dropped, not rounded: 1.5 becomes 1 day.
  EXPECT_EQ(state.originalDuration(), days(1));
}

TEST_F(ActivityEditorStateTest, StartAndFinishChecksAllowAFinishOneDayBeforeTheStart) {
  // A finish day includes the whole day, so finishing on the 3rd means ending at the start of the
  // 4th. That equals the start and gives an empty period, which is allowed. Finishing on the 2nd
  // would end before the start, so both fields become invalid.
  state.inputs().finishDay = date(2024, 3, 3);
  EXPECT_TRUE(state.isStartValid());
  EXPECT_TRUE(state.isFinishValid());
  state.inputs().finishDay = date(2024, 3, 2);
  EXPECT_FALSE(state.isStartValid());
  EXPECT_FALSE(state.isFinishValid());
  EXPECT_FALSE(style(EditorField::Start).valid);
  state.inputs().finishDay.reset();
  EXPECT_FALSE(state.isFinishValid());
}

TEST_F(ActivityEditorStateTest, LabelsAreBoldWhenEditedItalicWhenRederivedAndNormalWhenTypedBack) {
  type(&ActivityEditorInputs::description, "Walls");
  // The three values are valid, typed by hand, and different from the activity. A typed change
  // sets all of them, a re-derived one leaves the second false, and a typed duplicate id clears
  // the first.
  EXPECT_EQ(style(EditorField::Description), (EditorLabelStyle{true, true, true}));
  EXPECT_TRUE(state.enterEnabled());
  type(&ActivityEditorInputs::description, "");
  state.inputs().description.text = task->getDescription();
  EXPECT_EQ(style(EditorField::Description), EditorLabelStyle{});
  // The flag set by typing is gone again once the text matches the activity's, although no handler
  // was called.
  EXPECT_FALSE(state.inputs().description.modified);
  EXPECT_FALSE(state.hasChanges());
  // A re-derived value (not typed) shows in italics.
  state.inputs().remainingDuration = EditorText{"3", false};
  EXPECT_EQ(style(EditorField::RemainingDuration), (EditorLabelStyle{true, false, true}));
  type(&ActivityEditorInputs::id, "A200");
  EXPECT_EQ(style(EditorField::Id), (EditorLabelStyle{false, true, true}));
}

TEST_F(ActivityEditorStateTest, ItemsAndRowsFollowTheSelectedType) {
  struct Case {
    ActivityType type;
    std::size_t constraints;
    ConstraintType last;
    EditorVisibility shown;
  };
  const Case cases[] = {
      {ActivityType::Task, 8, ConstraintType::MustFinishOn, {true, true, true, false, true, true, false, true, true}},
      {ActivityType::StartMilestone, 5, ConstraintType::MustStartOn,
       {false, true, true, false, false, false, false, false, false}},
      {ActivityType::FinishMilestone, 5, ConstraintType::MustFinishOn,
       {false, false, false, false, true, true, false, false, false}},
      {ActivityType::Hammock, 8, ConstraintType::MustFinishOn, {true, true, true, false, true, true, false, true, true}},
  };
  for (const Case& test : cases) {
    // The type's numeric value is used directly as the list index, so the entries of the type list
    // must keep the order of the enum.
    state.inputs().typeIndex = static_cast<int>(test.type);
    // Writing the type index does not refresh the constraints, so the list is filled again here.
    // It is replaced, not extended: the sizes go 8, 5, 5, 8 on the same state object.
    state.fillConstraintChoice();
    EXPECT_EQ(state.inputs().constraintItems.size(), test.constraints) << static_cast<int>(test.type);
    EXPECT_EQ(state.inputs().constraintItems.back(), test.last);
    EXPECT_EQ(state.visibility(), test.shown) << static_cast<int>(test.type);
  }
  state.setActivity(std::nullopt, storepoint->getUuid(), false);
  EXPECT_TRUE(state.blank());
  // The fourth value is true here and false for the four types above: with no activity selected
  // the pane has its own set of rows and is disabled.
  EXPECT_EQ(state.visibility(), (EditorVisibility{true, true, false, true, true, false, false, true, true}));
  EXPECT_FALSE(state.enabling().pane);
  EXPECT_TRUE(state.inputs().constraintItems.empty());
}

TEST_F(ActivityEditorStateTest, PendingEditsSurviveARefreshUntilTheModelChanges) {
  type(&ActivityEditorInputs::description, "Walls");
  // False means nothing was reloaded, because the stored activity is still the one the edits were
  // based on.
  EXPECT_FALSE(state.setActivity(task->getUuid(), storepoint->getUuid(), false));
  EXPECT_EQ(state.inputs().description.text, "Walls");
  Activity changed(*task);
  changed.setDescription("Roof");
  storepoint->setActivity(changed, Storepoint::ActivityKey{Storepoint::ByUuid});
  // The stored description is now "Roof", so the activity is loaded again and the pending "Walls"
  // is lost.
  EXPECT_TRUE(state.setActivity(task->getUuid(), storepoint->getUuid(), false));
  EXPECT_EQ(state.inputs().description.text, "Roof");
  tvx::testing::LogCapture capture;
  // Only the first byte of this id is set, which gives the 01000000-... text in the warning. An
  // unknown id still counts as a selection, so hasSelection() and activity() have to be checked
  // separately.
  state.setActivity(boost::uuids::uuid{{1}}, storepoint->getUuid(), false);
  EXPECT_TRUE(capture.contains(LogLevel::warning, "Invalid Activity requested \"01000000-0000-0000-0000-000000000000\""));
  EXPECT_TRUE(state.hasSelection());
  EXPECT_FALSE(state.activity().has_value());
}

TEST_F(ActivityEditorStateTest, EditedActivityAppliesTheEditedFields) {
  // 0 for a task's original duration makes it a start milestone.
  type(&ActivityEditorInputs::originalDuration, "0");
  std::optional<Activity> edited = state.editedActivity();
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->getType(), ActivityType::StartMilestone);

  // An edited remaining duration wins over an edited percent.
  state.setActivity(task->getUuid(), storepoint->getUuid(), true);
  state.inputs().startActual = true;
  // A tick box has two flags, its value and whether it was edited; the tests set both, as a click
  // would.
  state.inputs().startActualEdited = true;
  // 80 percent would leave 1 of the 5 days, so the expected 2 days can only come from the
  // remaining duration.
  type(&ActivityEditorInputs::percentComplete, "80");
  type(&ActivityEditorInputs::remainingDuration, "2");
  edited = state.editedActivity();
  ASSERT_TRUE(edited);
  EXPECT_EQ(edited->getRemainingDuration(), days(2));
  // In progress on the data date (Wednesday): two working days from it.
  EXPECT_EQ(edited->currentNext(), march(8));
  EXPECT_TRUE(edited->isStarted());
}

TEST_F(ActivityEditorStateTest, EditedActivityFinishesAndLinksTheRemainingDuration) {
  // Actual finish without an actual start takes the current start as well.
  state.inputs().finishActual = true;
  state.inputs().finishActualEdited = true;
  std::optional<Activity> edited = state.editedActivity();
  ASSERT_TRUE(edited);
  EXPECT_TRUE(edited->isComplete());
  EXPECT_EQ(edited->actualStart(), march(4));
  // The exclusive end on Saturday the 9th stands for the end of Friday the 8th, so the actual
  // duration is the full 5 days.
  EXPECT_EQ(edited->actualNext(), march(9));
  EXPECT_EQ(edited->getActualDuration(), days(5));

  // A remaining duration of 0 in progress finishes at the base instant.
  state.setActivity(task->getUuid(), storepoint->getUuid(), true);
  state.inputs().startActual = true;
  state.inputs().startActualEdited = true;
  type(&ActivityEditorInputs::remainingDuration, "0");
  edited = state.editedActivity();
  ASSERT_TRUE(edited);
  // The base instant is the data date, so the finish moves from the end of Friday back to the
  // start of Wednesday the 6th.
  EXPECT_EQ(edited->currentNext(), march(6));

  // Unstarted: remaining and original durations stay equal unless the
  // project unlinks them.
  struct Case {
    RemainingDurationLink link;
    std::int32_t remaining;
    std::int32_t original;
  };
  // With the link, typing 2 as the remaining duration also brings the original from 5 down to 2.
  // Without it, the original stays at 5.
  for (const Case test : {Case{RemainingDurationLink::UnstartedOriginalDurationLinked, 2, 2},
                          Case{RemainingDurationLink::Unlinked, 2, 5}}) {
    // The link is set before the reload, so loading and applying the edits both run under the same
    // setting.
    project.setRemainingDurationLink(test.link);
    state.setActivity(task->getUuid(), storepoint->getUuid(), true);
    state.inputs().remainingDuration = EditorText{"2", true};
    state.inputs().percentComplete = EditorText{"0%", false};
    edited = state.editedActivity();
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->getRemainingDuration().count, test.remaining) << static_cast<int>(test.link);
    EXPECT_EQ(edited->getOriginalDuration().count, test.original) << static_cast<int>(test.link);
  }
}

TEST_F(ActivityEditorStateTest, DurationsOfTheLongestTextNeverThrow) {
  type(&ActivityEditorInputs::description, "Walls");
  // On a five-day week this is about 1.4 million calendar days, or some 3800 years, which puts the
  // date arithmetic under strain.
  type(&ActivityEditorInputs::originalDuration, "999999");
  EXPECT_TRUE(state.isValid());
  EXPECT_NO_THROW(state.onOriginalDurationChanged());
  state.inputs().startActual = true;
  state.inputs().startActualEdited = true;
  type(&ActivityEditorInputs::remainingDuration, "999999");
  EXPECT_NO_THROW(state.onRemainingDurationChanged());
  std::optional<Activity> edited;
  // Both outcomes pass: an edited activity, or none with the refused field named. An exception
  // would fail the test, and in either case the typed description must still be in the inputs.
  EXPECT_NO_THROW(edited = state.editedActivity());
  // Applied or refused as a whole; a refusal keeps the edits and marks the field.
  if (!edited) {
    ASSERT_TRUE(state.refusedField().has_value());
    EXPECT_FALSE(style(*state.refusedField()).valid);
  }
  EXPECT_EQ(state.inputs().description.text, "Walls");
}

TEST_F(ActivityEditorStateTest, ATimeOfDayStaysWhileItsDayIsPicked) {
  Activity timed(*task);
  timed.setCurrentDates(make_date_period(march(4, 8), march(9)));
  storepoint->setActivity(timed, Storepoint::ActivityKey{Storepoint::ByUuid});
  state.setActivity(task->getUuid(), storepoint->getUuid(), true);
  EXPECT_FALSE(state.hasChanges());
  // The inputs hold just the day, yet the start keeps its 8 o'clock as long as that day is the
  // activity's own.
  EXPECT_EQ(state.startDateTime(), march(4, 8));
  // Picking the same day again must not count as a change, or the time of day would appear to have
  // been edited.
  state.inputs().startDateEdited = true;
  EXPECT_EQ(style(EditorField::Start), EditorLabelStyle{});
}

TEST_F(ActivityEditorStateTest, ZeroOriginalDurationSwitchesToStartMilestone) {
  type(&ActivityEditorInputs::originalDuration, "0");
  state.onOriginalDurationChanged();
  EXPECT_EQ(state.inputs().typeIndex, static_cast<int>(ActivityType::StartMilestone));
  // The switch follows from the duration and was not made by the user, so the type is not marked
  // as edited.
  EXPECT_FALSE(state.inputs().typeEdited);
  EXPECT_EQ(state.inputs().remainingDuration.text, "0");
}

TEST_F(ActivityEditorStateTest, ANewStartKeepsTheFinishAndMovesTheHiddenConstraintDate) {
  state.inputs().startDay = date(2024, 3, 6);
  state.onStartDateChanged();
  EXPECT_EQ(state.inputs().finishDay, date(2024, 3, 8));
  // From Wednesday the 6th to Friday the 8th there are 3 working days, and the remaining duration
  // follows because the task has not started.
  EXPECT_EQ(state.inputs().originalDuration.text, "3");
  EXPECT_EQ(state.inputs().remainingDuration.text, "3");
  EXPECT_EQ(state.inputs().constraintDay, date(2024, 3, 6));
  // The duration was worked out and not typed, so its label is italic. The start label shows as
  // edited although the test itself set just the day.
  EXPECT_EQ(style(EditorField::OriginalDuration), (EditorLabelStyle{true, false, true}));
  EXPECT_EQ(style(EditorField::Start), (EditorLabelStyle{true, true, true}));
}

TEST_F(ActivityEditorStateTest, ChoosingADatedConstraintPrefillsItsDate) {
  state.inputs().finishDay = date(2024, 3, 8);
  // The kind must be in the current item list: if it were missing, the index would be one past the
  // end.
  const auto choose = [&](ConstraintType kind) {
    const auto& items = state.inputs().constraintItems;
    state.inputs().constraintIndex = static_cast<int>(std::find(items.begin(), items.end(), kind) - items.begin());
    state.onConstraintChoice();
  };
  choose(ConstraintType::MustFinishOn);
  // The prefilled date depends on the kind: a finish constraint takes the finish day, the 8th, and
  // a start constraint the start day, the 4th.
  EXPECT_EQ(state.inputs().constraintDay, date(2024, 3, 8));
  EXPECT_TRUE(state.isConstraintDated());
  choose(ConstraintType::StartNoEarlier);
  EXPECT_EQ(state.inputs().constraintDay, date(2024, 3, 4));
  EXPECT_TRUE(state.hasChanges());
  choose(ConstraintType::AsSoonAsPossible);
  EXPECT_FALSE(state.isConstraintDated());
}

TEST_F(ActivityEditorStateTest, OnScheduleFollowsTheDataDate) {
  // Straddling the data date: Wednesday to the end of Friday, 3 days.
  ASSERT_TRUE(state.onOnScheduleClick());
  EXPECT_EQ(state.inputs().remainingDuration.text, "3");
  // The value is marked as if it had been typed, so editedActivity applies it.
  EXPECT_TRUE(state.inputs().remainingDuration.modified);
  EXPECT_TRUE(state.inputs().startActual);
  EXPECT_FALSE(state.inputs().finishActual);
  // All before the data date: nothing remains, both actual boxes ticked.
  storepoint->setDataDate(march(18));
  // The reload drops the ticks and the duration left by the first click, so the second click works
  // from the activity as stored and the new data date.
  state.setActivity(task->getUuid(), storepoint->getUuid(), true);
  ASSERT_TRUE(state.onOnScheduleClick());
  EXPECT_EQ(state.inputs().remainingDuration.text, "0");
  EXPECT_TRUE(state.inputs().startActual);
  EXPECT_TRUE(state.inputs().finishActual);
  const std::optional<Activity> edited = state.editedActivity();
  ASSERT_TRUE(edited);
  EXPECT_TRUE(edited->isComplete());
  // Without an activity nothing happens.
  state.setActivity(std::nullopt, storepoint->getUuid(), true);
  EXPECT_FALSE(state.onOnScheduleClick());
}

TEST_F(ActivityEditorStateTest, CalculatedCostFollowsTheModelAndAHandTypedAmountEndsIt) {
  type(&ActivityEditorInputs::budget, "1000");
  state.onBudgetChanged();
  // The unstarted task has used up nothing, so the calculated cost stays 0 whatever the budget is.
  EXPECT_EQ(state.inputs().costToDate.text, format_currency_locale(currency_t{0}));
  type(&ActivityEditorInputs::costToDate, "12");
  state.onCostToDateChanged();
  EXPECT_FALSE(state.inputs().calculated);
  std::optional<Activity> edited = state.editedActivity();
  ASSERT_TRUE(edited);
  EXPECT_TRUE(edited->isCostToDateEntered());
  // Amounts are stored in thousandths, so 12 becomes 12000.
  EXPECT_EQ(edited->storedCostToDate(), currency_t{12000});
  // The test sets the flag before calling the handler, as ticking the box would. The typed 12 then
  // gives way to the calculated 0.
  state.inputs().calculated = true;
  state.onCalculatedClick();
  EXPECT_EQ(state.inputs().costToDate.text, format_currency_locale(currency_t{0}));
  edited = state.editedActivity();
  ASSERT_TRUE(edited);
  EXPECT_FALSE(edited->isCostToDateEntered());
}

TEST_F(ActivityEditorStateTest, TheAccountMustBeInTheTreeAndTheSameAccountChangesNothing) {
  const boost::uuids::uuid root = storepoint->costAccounts().uuid();
  state.onAccountChosen(root);
  // add() already assigned the root account, so choosing it again is not an edit.
  EXPECT_FALSE(state.inputs().accountEdited);
  const boost::uuids::uuid civil = storepoint->costAccounts().children().front().uuid();
  state.onAccountChosen(civil);
  EXPECT_EQ(state.inputs().accountText, "Civil");
  EXPECT_EQ(style(EditorField::Account), (EditorLabelStyle{true, true, true}));
  // Written directly to the inputs, bypassing onAccountChosen, to get an id that is not in the
  // account tree. Such an id must block Enter.
  state.inputs().costAccount = boost::uuids::uuid{{9}};
  EXPECT_FALSE(state.isAccountValid());
  EXPECT_FALSE(state.enterEnabled());
}

TEST_F(ActivityEditorStateTest, ACalendarOfTheSameNameIsAnotherCalendar) {
  // Taken before the push, so it is the index of the entry appended next.
  const std::size_t index = state.inputs().calendarItems.size();
  state.inputs().calendarItems.push_back(storepoint->getDefaultCalendar());
  state.inputs().calendarIndex = static_cast<int>(index);
  state.inputs().calendarEdited = true;
  // The activity has no calendar of its own: choosing one is a change.
  EXPECT_TRUE(state.hasChanges());
}

TEST_F(ActivityEditorStateTest, AMilestoneShowsNoDurationsAndOffersFinishConstraints) {
  state.setActivity(milestone->getUuid(), storepoint->getUuid(), true);
  EXPECT_EQ(state.inputs().constraintItems.size(), 5u);
  EXPECT_FALSE(state.visibility().startRow);
  EXPECT_FALSE(state.visibility().percentComplete);
  EXPECT_FALSE(state.enabling().remainingText);
  // Loading an activity whose duration fields are hidden must not count as a change by itself.
  EXPECT_FALSE(state.hasChanges());
}

} // namespace
} // namespace tvx::ui::wx
