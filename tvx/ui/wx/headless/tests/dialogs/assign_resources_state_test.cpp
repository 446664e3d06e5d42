/*
 * Drives the resource assignment pane's state and the task notes state without opening a window.
 * The fixture builds one storepoint with two activities and three resources, then hands a
 * selection to the state, which turns the library's assignments into text rows. Edits, additions
 * and deletions stay pending in the state; gather() turns them into typed assignments, and
 * populate() throws them away and reads the library again. The notes state is simpler: it follows
 * the selection and compares the typed text with what it loaded.
 */
#include "tvx/ui/wx/dialogs/assign_resources_state.hpp"

#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_library.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"
#include "tvx/ui/wx/dialogs/task_notes.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using tvx::testing::days;
using tvx::testing::march;

// A task of 4 working days with crew (Total, 8 units) and a crane (Base,
// 2 per day), and a finish milestone; the pane shows the task.
class AssignResourcesStateTest : public ::testing::Test {
protected:
  // The resources go into the library before the assignments that refer to them, and the selection
  // comes last so that the rows find everything in place. The welder gets no assignment, which
  // leaves one resource free for the tests that add a row.
  AssignResourcesStateTest() {
    storepoint = project.createStorepoint("Planned", true);
    storepoint->setDefaultCalendar(storepoint->getCalendar("5 Day"));
    task = add("A100", ActivityType::Task, 4);
    milestone = add("M1", ActivityType::FinishMilestone, 0);
    ResourceLibrary& library = storepoint->resources();
    library.addResource(crew);
    library.addResource(crane);
    library.addResource(welder);
    library.addAssignment(assignment(task, crew, ResourceAssignment::FixedType::Total, 8));
    library.addAssignment(assignment(task, crane, ResourceAssignment::FixedType::Base, 2));
    library.addAssignment(assignment(milestone, crew, ResourceAssignment::FixedType::Total, 3));
    show(task);
  }

  Activity* add(const std::string& id, ActivityType type, int duration) {
    Activity activity(id, storepoint);
    activity.setType(type);
    activity.setCurrentDates(make_date_period(march(4), march(4) + boost::gregorian::days(duration)));
    Activity* stored = storepoint->createActivity(std::move(activity));
    // The duration is set on the stored activity, since the local one has been moved from. With
    // the start locked, a change of duration can only move the finish.
    CalendarActivity(*stored).setOriginalDuration(days(duration), LockMode::LockStart);
    return stored;
  }

  static ResourceAssignment assignment(const Activity* activity, std::shared_ptr<Resource> resource,
                                       ResourceAssignment::FixedType fixed, double allocation) {
    ResourceAssignment made;
    made.activity = activity->getUuid();
    made.resource = std::move(resource);
    made.fixedType = fixed;
    made.allocation = allocation;
    return made;
  }

  // Selects exactly one activity and focuses it. Tests call this again to rebuild the rows after
  // switching activity or changing a project setting.
  void show(Activity* activity) {
    ActivitySelection selection;
    selection.setStorepoint(storepoint);
    selection.add(activity);
    selection.setFocused(activity);
    state.showSelection(selection, storepoint->getUuid());
  }

  // Members are built in this order: the clock is fixed before the project exists, and the project
  // exists before the state that keeps its address. The activity pointers are owned by the
  // storepoint.
  tvx::testing::ScopedFixedClock clock{boost::gregorian::date(2024, 3, 1)};
  Project project;
  Storepoint* storepoint = nullptr;
  Activity* task = nullptr;
  Activity* milestone = nullptr;
  std::shared_ptr<Resource> crew = std::make_shared<Resource>("Crew");
  std::shared_ptr<Resource> crane = std::make_shared<Resource>("Crane");
  std::shared_ptr<Resource> welder = std::make_shared<Resource>("Welder");
  AssignResourcesState state{&project};
};

TEST_F(AssignResourcesStateTest, RowsShowBothLinkedAllocations) {
  ASSERT_EQ(state.rows().size(), 2u);
  // Crew fixes the total, so the daily figure is derived: 8 units over 4 days is 2. The crane
  // fixes 2 per day, so its total is derived: 2 times 4 is 8. Equal texts therefore come from
  // opposite directions, and only the fixed type tells the rows apart.
  EXPECT_EQ(state.rows()[0].totalText, "8");
  EXPECT_EQ(state.rows()[0].dailyText, "2");
  EXPECT_EQ(state.rows()[0].fixed, ResourceAssignment::FixedType::Total);
  EXPECT_EQ(state.rows()[1].totalText, "8");
  EXPECT_EQ(state.rows()[1].dailyText, "2");
  EXPECT_EQ(state.rows()[1].fixed, ResourceAssignment::FixedType::Base);
  EXPECT_EQ(state.rows()[0].accrualIndex, 2);
  EXPECT_FALSE(state.dirty());
  EXPECT_TRUE(state.addEnabled());
  EXPECT_FALSE(state.applyEnabled());
  show(milestone);
  ASSERT_EQ(state.rows().size(), 1u);
  EXPECT_EQ(state.rows()[0].totalText, "3");
  // A milestone has no working days to divide by, so on loading the daily text repeats the total
  // of 3.
  EXPECT_EQ(state.rows()[0].dailyText, "3");
  ActivitySelection none;
  state.showSelection(none, storepoint->getUuid());
  EXPECT_TRUE(state.rows().empty());
  EXPECT_FALSE(state.addEnabled());
}

TEST_F(AssignResourcesStateTest, TypingIntoOneFieldRecomputesTheOther) {
  // With 4 working days a total of 1 gives 0.25 a day and 12 gives 3. In the other direction, 3 a
  // day gives a total of 12.
  state.editTotal(0, "1");
  EXPECT_EQ(state.rows()[0].dailyText, "0.25");
  state.editTotal(0, "12");
  EXPECT_EQ(state.rows()[0].dailyText, "3");
  state.editDaily(1, "3");
  EXPECT_EQ(state.rows()[1].totalText, "12");
  state.editTotal(0, "1x");
  EXPECT_EQ(state.rows()[0].dailyText, "3") << "not a number: the partner stays";
  EXPECT_TRUE(state.dirty());
  EXPECT_TRUE(state.rows()[0].changed);
  show(milestone);
  state.editTotal(0, "5");
  // After typing, a count of zero days gives a daily text of 0, unlike the freshly loaded row,
  // which repeats its total.
  EXPECT_EQ(state.rows()[0].dailyText, "0");
}

TEST_F(AssignResourcesStateTest, TheCountFollowsTheResourceStatusingSetting) {
  // Four days originally, six at completion.
  CalendarActivity(*task).setCurrentNext(march(12), LockMode::LockStart);
  // Written after the finish has moved, so the original duration is four days whatever the move
  // did to it. March 4 up to but not including March 12 holds six working days on the five day
  // calendar.
  task->setOriginalDurationValue(days(4));
  project.setResourceStatusing(ResourceStatusing::Original);
  show(task);
  EXPECT_EQ(state.rows()[0].dailyText, "2");
  state.editTotal(0, "12");
  EXPECT_EQ(state.rows()[0].dailyText, "3");
  // The same total of 12 now spreads over the six days at completion, giving 2 a day instead of 12
  // / 4 = 3.
  project.setResourceStatusing(ResourceStatusing::AtCompletion);
  show(task);
  state.editTotal(0, "12");
  EXPECT_EQ(state.rows()[0].dailyText, "2");
}

TEST_F(AssignResourcesStateTest, AddingRefusesDuplicatesAndDeletingAnAddedRowDropsIt) {
  EXPECT_EQ(state.add(AddedAssignmentChoice{crew}), AssignResourcesState::AddResult::Duplicate);
  EXPECT_EQ(state.add(AddedAssignmentChoice{welder, ResourceAssignment::FixedType::Base, 1.5}),
            AssignResourcesState::AddResult::Added);
  // The welder is not in the library yet; the pending addition alone makes the second attempt a
  // duplicate.
  EXPECT_EQ(state.add(AddedAssignmentChoice{welder}), AssignResourcesState::AddResult::Duplicate);
  ASSERT_EQ(state.rows().size(), 3u);
  EXPECT_EQ(state.addedAssignments().size(), 1u);
  // Row 2 is the addition, behind the two loaded rows. It never reached the library, so dropping
  // it must not leave a removal behind.
  state.deleteRow(2);
  EXPECT_TRUE(state.addedAssignments().empty());
  EXPECT_TRUE(state.removedAssignments().empty());
  // A deleted pre-existing row is still in the library: adding it again is a duplicate.
  state.deleteRow(0);
  EXPECT_EQ(state.removedAssignments().size(), 1u);
  EXPECT_EQ(state.add(AddedAssignmentChoice{crew}), AssignResourcesState::AddResult::Duplicate);
  state.populate();
  EXPECT_EQ(state.rows().size(), 2u);
  EXPECT_FALSE(state.dirty());
  EXPECT_TRUE(state.removedAssignments().empty());
}

TEST_F(AssignResourcesStateTest, GatheringReadsTheFixedFieldAndRefusesAnAllocationThatIsNotANumber) {
  // Moving the fixed side to Base makes the daily text the one that gather() reads, so 1.5 becomes
  // the allocation and the total is ignored.
  state.fix(0, ResourceAssignment::FixedType::Base);
  state.editDaily(0, "1.5");
  state.setAccrual(1, 0);
  GatheredAssignmentEdits gathered = state.gather();
  ASSERT_TRUE(gathered.error.empty());
  ASSERT_EQ(gathered.edits.size(), 2u);
  // Each edit pairs the assignment as it was with the assignment as it should become, so the first
  // half still carries the 8 units from the library.
  EXPECT_EQ(gathered.edits[0].first.allocation, 8.0);
  EXPECT_EQ(gathered.edits[0].second.fixedType, ResourceAssignment::FixedType::Base);
  EXPECT_EQ(gathered.edits[0].second.allocation, 1.5);
  EXPECT_EQ(gathered.edits[1].second.accrueAt, ResourceAssignmentAccrueAt::Start);
  // An empty text is 0 units; one that is not a number stops the whole Apply.
  state.editDaily(0, "");
  gathered = state.gather();
  ASSERT_TRUE(gathered.error.empty());
  EXPECT_EQ(gathered.edits[0].second.allocation, 0.0);
  // Row 0 is still fixed per day, so this is the text that gets parsed. The message names the
  // resource because the user has to find the row.
  state.editDaily(0, "two");
  gathered = state.gather();
  EXPECT_EQ(gathered.error, "The allocation of Crew is not a number.");
  // An edited addition is added as edited, never edited in the library.
  state.populate();
  ASSERT_EQ(state.add(AddedAssignmentChoice{welder}), AssignResourcesState::AddResult::Added);
  // The choice left its fixed type and amount at their initial values; the result of 6 shows that
  // the total is the side being read. populate() has dropped the earlier edits, so the list of
  // edits has to be empty.
  state.editTotal(2, "6");
  gathered = state.gather();
  ASSERT_EQ(gathered.added.size(), 1u);
  EXPECT_EQ(gathered.added[0].allocation, 6.0);
  EXPECT_TRUE(gathered.edits.empty());
}

TEST_F(AssignResourcesStateTest, AnAccrualWithoutSelectionKeepsTheOriginal) {
  ResourceAssignment odd = assignment(task, welder, ResourceAssignment::FixedType::Total, 1);
  odd.accrueAt = ResourceAssignmentAccrueAt::End;
  AssignmentRowState row;
  row.original = odd;
  row.fixed = ResourceAssignment::FixedType::Total;
  row.totalText = "1";
  // An index of -1 stands for no selection. The row must then keep End from its original instead
  // of falling back to some first entry.
  row.accrualIndex = -1;
  const std::optional<ResourceAssignment> read = state.assignmentOfRow(row);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->accrueAt, ResourceAssignmentAccrueAt::End);
  // With neither side fixed there is no text to read, so the allocation is 0 although the total
  // text still says 1.
  row.fixed.reset();
  EXPECT_EQ(state.assignmentOfRow(row)->allocation, 0.0);
}

TEST(TaskNotesStateTest, FollowsOneFocusedActivity) {
  Project project;
  Storepoint* storepoint = project.createStorepoint("Planned", true);
  Activity* first = storepoint->createActivity(Activity("A1", storepoint));
  Activity* second = storepoint->createActivity(Activity("A2", storepoint));
  // The bytes C3 BC are a UTF-8 u with diaeresis. They and the line break must come back
  // unchanged.
  first->setNotes("M\xC3\xBCller\nline two");
  ActivitySelection selection;
  selection.setStorepoint(storepoint);
  selection.add(first);
  selection.setFocused(first);
  TaskNotesState notes;
  EXPECT_EQ(notes.sync(selection), "M\xC3\xBCller\nline two");
  EXPECT_TRUE(notes.enabled());
  // The buttons depend on a difference from the loaded text, so passing that same text back leaves
  // them disabled.
  EXPECT_FALSE(notes.buttonsEnabled(notes.loadedNotes()));
  EXPECT_TRUE(notes.buttonsEnabled("edited"));
  // The first activity keeps the focus, yet two selected activities are enough to empty and
  // disable the notes. Even a differing text no longer enables the buttons.
  selection.add(second);
  EXPECT_EQ(notes.sync(selection), "");
  EXPECT_FALSE(notes.enabled());
  EXPECT_FALSE(notes.buttonsEnabled("edited"));
}

} // namespace
} // namespace tvx::ui::wx
