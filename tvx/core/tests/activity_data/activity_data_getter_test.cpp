/*
 * Checks what is read from an activity for a tag: activity_data_get returns a value or nothing,
 * and activity_data_text turns the result into display text. The class below wraps both calls with
 * a context for one activity of the shared project, and tables list the text expected for each
 * field. Presence is always compared before text, because an absent value and an empty one both
 * show as an empty string. Later tests alter the project, the layout or the context and check
 * which values change or disappear. Such changes end with the test, as each one has its own
 * fixture.
 */
#include "tvx/core/activity_data/activity_data_getter.hpp"

#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/activity_data/activity_data_text.hpp"
#include "tvx/core/resource/activity_assignments_memo.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include "activity_data_fixture.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tvx {
namespace {

using testing::dollars;
using testing::march;
using T = ActivityDataTarget;

// Adds no state to the shared project. Both helpers build the context anew on every call, so a
// change made between two calls is seen by the second.
class ActivityDataGetterTest : public testing::ActivityDataFixture {
protected:
  std::optional<ActivityData> get(const ActivityDataTag& tag, const Activity* activity) const {
    return activity_data_get(tag, context(activity));
  }
  // Passes an absent value on as it is. The result is then an empty string, so a test that cares
  // about presence has to use get.
  std::string text(const ActivityDataTag& tag, const Activity* activity) const {
    return activity_data_text(get(tag, activity), tag, context(activity));
  }
};

// One field of one activity: absent (nullopt) or present with this text.
struct Row {
  // The kind of the value is not listed, as the loops compare it with the kind the target
  // declares.
  T target;
  // Points into the derived class. The constants A100 and so on point into the base fixture and
  // convert implicitly.
  Activity* ActivityDataGetterTest::*activity;
  std::optional<std::string> text;
};

using testing::A100, testing::A110, testing::A120, testing::M100, testing::M200, testing::H100;

// Differs from an empty text: a row with "" expects a value that is there but shows nothing, such
// as an empty list.
const std::optional<std::string> absent;

// Covers each target once, nearly all on A100, and finally compares the number of targets seen
// with the total, so a new target without a row makes the test fail.
TEST_F(ActivityDataGetterTest, EveryTargetOfTheUnstartedTaskByKindAbsenceAndText) {
  // A finish is the last day inside a period and a next the first day after it, so the stored 4 to
  // 9 March gives 03/08 and 03/09. Calendar ordinals count every day with 4 March as 1, which
  // makes the late dates, 11 and 15 March, 8 and 12. Working ordinals leave out the weekend and
  // give 6 and 10. Driving links carry an asterisk.
  const std::vector<Row> rows{
      {T::Id, A100, "A100"},
      {T::ConstraintType, A100, "Start No Earlier"},
      {T::ConstraintDate, A100, "03/04/24"},
      {T::Description, A100, "Foundations"},
      {T::OriginalDuration, A100, "5 days"},
      {T::DurationAtCompletion, A100, "5 days"},
      {T::ActualDuration, A100, "0 days"},
      {T::CurrentStart, A100, "03/04/24"},
      {T::CurrentFinish, A100, "03/08/24"},
      {T::CurrentNext, A100, "03/09/24"},
      {T::CurrentPeriod, A100, "(03/04/24, 03/08/24)"},
      {T::RemainingCurrentStart, A100, "03/04/24"},
      {T::ActualStart, A100, absent},
      {T::ActualFinish, A100, absent},
      {T::ActualNext, A100, absent},
      // The unset period is still a value; its special days show as nothing.
      {T::ActualPeriod, A100, "(, )"},
      {T::CompletedFinish, A100, absent},
      {T::CompletedNext, A100, absent},
      {T::Unstarted, A100, "True"},
      {T::InProgress, A100, "False"},
      {T::Completed, A100, "False"},
      {T::EarlyStart, A100, "03/04/24"},
      {T::EarlyFinish, A100, "03/08/24"},
      {T::EarlyNext, A100, "03/09/24"},
      {T::EarlyPeriod, A100, "(03/04/24, 03/08/24)"},
      {T::RemainingEarlyStart, A100, "03/04/24"},
      {T::LateStart, A100, "03/11/24"},
      {T::LateFinish, A100, "03/15/24"},
      {T::LateNext, A100, "03/16/24"},
      {T::LatePeriod, A100, "(03/11/24, 03/15/24)"},
      {T::RemainingLateStart, A100, "03/11/24"},
      {T::EarlyPathStart, A100, "03/04/24"},
      {T::EarlyPathFinish, A100, "03/08/24"},
      {T::EarlyPathNext, A100, "03/09/24"},
      {T::EarlyPathPeriod, A100, "(03/04/24, 03/08/24)"},
      {T::LatePathStart, A100, "03/11/24"},
      {T::LatePathFinish, A100, "03/15/24"},
      {T::LatePathNext, A100, "03/16/24"},
      {T::LatePathPeriod, A100, "(03/11/24, 03/15/24)"},
      {T::Scheduled, A100, "True"},
      {T::CurrentStartCalendarOrdinal, A100, "1"},
      {T::CurrentFinishCalendarOrdinal, A100, "5"},
      {T::ActualStartCalendarOrdinal, A100, absent},
      {T::ActualFinishCalendarOrdinal, A100, absent},
      {T::EarlyStartCalendarOrdinal, A100, "1"},
      {T::EarlyFinishCalendarOrdinal, A100, "5"},
      {T::LateStartCalendarOrdinal, A100, "8"},
      {T::LateFinishCalendarOrdinal, A100, "12"},
      {T::CurrentStartWorkingOrdinal, A100, "1"},
      {T::CurrentFinishWorkingOrdinal, A100, "5"},
      {T::ActualStartWorkingOrdinal, A100, absent},
      {T::ActualFinishWorkingOrdinal, A100, absent},
      {T::EarlyStartWorkingOrdinal, A100, "1"},
      {T::EarlyFinishWorkingOrdinal, A100, "5"},
      {T::LateStartWorkingOrdinal, A100, "6"},
      {T::LateFinishWorkingOrdinal, A100, "10"},
      {T::ActivityType, A100, "Task"},
      {T::BudgetedCost, A100, "1000.00"},
      {T::CostToDate, A100, "0.00"},
      {T::CostToDateCalculated, A100, "True"},
      {T::CostToComplete, A100, "1000.00"},
      {T::Calendar, A100, "5 Day"},
      {T::CostAccount, A100, "Design"},
      {T::Resources, A100, "Alice, Bob, Steel"},
      // Labor only: Alice 8 a day for 5 days and Bob 10 in all, at $10 and
      // $20 a unit, Alice with $5 a use; nothing done yet.
      {T::LaborResourcesOriginalUnits, A100, "50"},
      {T::LaborResourcesAtCompletionUnits, A100, "50"},
      {T::LaborResourcesActualUnits, A100, "0"},
      {T::LaborResourcesRemainingUnits, A100, "50"},
      {T::LaborResourcesOriginalCost, A100, "605.00"},
      {T::LaborResourcesAtCompletionCost, A100, "605.00"},
      {T::LaborResourcesActualCost, A100, "0.00"},
      {T::LaborResourcesRemainingCost, A100, "605.00"},
      {T::FreeFloat, A100, "0 days"},
      {T::TotalFloat, A100, "5 days"},
      {T::PathFloat, A100, "5 days"},
      {T::RemainingDuration, A100, "5 days"},
      {T::AtCompletionPercentComplete, A100, "0%"},
      {T::OriginalPercentComplete, A100, "0%"},
      {T::PhysicalPercentComplete, A100, "25%"},
      // The complete predecessor has no early dates: the link does not drive.
      {T::Predecessors, A100, "A120FS"},
      {T::Successors, A100, "A110FS*"},
      {T::DeepPredecessors, A100, "A120"},
      {T::DeepSuccessors, A110, "M200"},
      {T::Notes, A100, "Check drawings"},
      {T::CriticalPath, A100, "False"},
      {T::LongestPath, A100, "False"},
      {T::TopologicalIndex, A100, "3"},
      {T::Storepoint, A100, "Current"},
  };
  // Entered in advance because the uuid is random: it has no fixed text for the table and is
  // checked after the loop.
  std::set<int> covered{static_cast<int>(T::Uuid)};
  for (const Row& row : rows) {
    const Activity* activity = this->*row.activity;
    const std::optional<ActivityData> value = get(row.target, activity);
    const std::string name(activity_data_target_name(row.target));
    covered.insert(static_cast<int>(row.target));
    // An ASSERT, because the lines below dereference row.text on the strength of the value being
    // present. It ends the test at the first mismatch.
    ASSERT_EQ(value.has_value(), row.text.has_value()) << name << " of " << activity->getId();
    if (value) {
      EXPECT_EQ(static_cast<int>(value->index()), activity_data_target_kind(row.target)) << name;
      EXPECT_EQ(activity_data_text(value, row.target, context(activity)), *row.text) << name;
    }
  }
  // The set holds each number once, so a repeated row cannot make up for a missing one.
  EXPECT_EQ(covered.size(), static_cast<std::size_t>(activity_data_target_count));

  const std::optional<ActivityData> uuid = get(T::Uuid, unstarted);
  ASSERT_TRUE(uuid);
  // Compared as a value first, then as text, with the expected text computed from the same uuid.
  EXPECT_EQ(std::get<boost::uuids::uuid>(*uuid), unstarted->getUuid());
  EXPECT_EQ(text(T::Uuid, unstarted), cached_uuid_to_string(unstarted->getUuid()));
}

// Looks at the fields whose presence depends on progress or type, on activities other than A100.
// An unfinished task has no actual finish, a complete one no remaining start and no floats, and a
// milestone lacks the end that its type does not have.
TEST_F(ActivityDataGetterTest, StatesAndTypesDecideWhatIsPresent) {
  // A110 has 2 of 2 + 5 days done, which is 28.6 percent and shows as 29%. Alice's 8 units so far
  // cost 8 x 10 + 5 = 85 dollars; the remaining 20 cost 200, as her cost per use is not charged
  // again. Ordinals skip zero: 4 March is 1 and 3 March is -1, so 26 February is -7 and 1 March is
  // -3, or -5 and -1 in working days.
  const std::vector<Row> rows{
      // In progress: 2 of 7 days done, 5 remaining, on the critical path.
      {T::ActualStart, A110, "03/04/24"},
      {T::ActualFinish, A110, absent},
      {T::ActualNext, A110, absent},
      {T::RemainingCurrentStart, A110, "03/06/24"},
      {T::RemainingEarlyStart, A110, "03/06/24"},
      {T::CompletedFinish, A110, "03/05/24"},
      {T::CompletedNext, A110, "03/06/24"},
      {T::InProgress, A110, "True"},
      {T::ActualStartCalendarOrdinal, A110, "1"},
      {T::ActualFinishCalendarOrdinal, A110, absent},
      {T::ActualStartWorkingOrdinal, A110, "1"},
      {T::ActualFinishWorkingOrdinal, A110, absent},
      {T::AtCompletionPercentComplete, A110, "29%"},
      {T::OriginalPercentComplete, A110, "29%"},
      {T::LaborResourcesActualUnits, A110, "8"},
      {T::LaborResourcesRemainingUnits, A110, "20"},
      {T::LaborResourcesActualCost, A110, "85.00"},
      {T::LaborResourcesRemainingCost, A110, "200.00"},
      {T::Predecessors, A110, "A100FS*"},
      {T::CriticalPath, A110, "True"},
      {T::LongestPath, A110, "True"},
      // Complete: before the storepoint's start, so ordinals are negative;
      // floats and remaining starts are gone.
      {T::ActualFinish, A120, "03/01/24"},
      {T::ActualNext, A120, "03/02/24"},
      {T::CompletedFinish, A120, "03/01/24"},
      {T::CompletedNext, A120, "03/02/24"},
      {T::RemainingCurrentStart, A120, absent},
      {T::RemainingEarlyStart, A120, absent},
      {T::RemainingLateStart, A120, absent},
      {T::FreeFloat, A120, absent},
      {T::TotalFloat, A120, absent},
      {T::PathFloat, A120, absent},
      {T::Completed, A120, "True"},
      {T::RemainingDuration, A120, "0 days"},
      {T::AtCompletionPercentComplete, A120, "100%"},
      {T::ActualStartCalendarOrdinal, A120, "-7"},
      {T::ActualFinishCalendarOrdinal, A120, "-3"},
      {T::ActualStartWorkingOrdinal, A120, "-5"},
      {T::ActualFinishWorkingOrdinal, A120, "-1"},
      {T::Scheduled, A120, "False"},
      {T::EarlyStart, A120, absent},
      {T::EarlyStartCalendarOrdinal, A120, absent},
      {T::EarlyStartWorkingOrdinal, A120, absent},
      {T::LaborResourcesOriginalUnits, A120, absent},
      {T::Resources, A120, ""},
      {T::Predecessors, A120, ""},
      {T::DeepPredecessors, A120, ""},
      // A start milestone has no finish; a finish milestone no start.
      {T::CurrentStart, M100, "03/11/24"},
      {T::CurrentFinish, M100, absent},
      {T::CurrentNext, M100, absent},
      {T::ActualFinish, M100, absent},
      {T::OriginalDuration, M100, "0 days"},
      {T::ActivityType, M100, "Start Milestone"},
      {T::CurrentStart, M200, absent},
      {T::ActualStart, M200, absent},
      {T::CurrentFinish, M200, "03/15/24"},
      {T::CurrentNext, M200, "03/16/24"},
      {T::Predecessors, M200, "A110FS+2d, M100SS"},
      {T::ActivityType, H100, "Hammock"},
      {T::EarlyStart, H100, absent},
      {T::RemainingEarlyStart, H100, absent},
  };
  for (const Row& row : rows) {
    const Activity* activity = this->*row.activity;
    const std::optional<ActivityData> value = get(row.target, activity);
    const std::string name(activity_data_target_name(row.target));
    ASSERT_EQ(value.has_value(), row.text.has_value()) << name << " of " << activity->getId();
    if (value) {
      EXPECT_EQ(static_cast<int>(value->index()), activity_data_target_kind(row.target)) << name;
      // Targets recur for several activities in this table, so the message needs the activity's ID
      // as well.
      EXPECT_EQ(activity_data_text(value, row.target, context(activity)), *row.text)
          << name << " of " << activity->getId();
    }
  }
}

// Reads every target from all six activities without expecting any text. This reaches combinations
// that the tables leave out, such as the cost fields of a hammock.
TEST_F(ActivityDataGetterTest, EveryPresentValueHoldsItsTargetsKind) {
  for (const Activity* activity : {complete, unstarted, inProgress, startMilestone, finishMilestone, hammock}) {
    // Relies on the targets being numbered from 0 without gaps up to the count.
    for (int number = 0; number < activity_data_target_count; ++number) {
      const auto target = static_cast<T>(number);
      const std::optional<ActivityData> value = get(target, activity);
      // Absence is accepted here, as only a present value has a kind to compare.
      if (value) {
        EXPECT_EQ(static_cast<int>(value->index()), activity_data_target_kind(target))
            << activity_data_target_name(target) << " of " << activity->getId();
      }
    }
  }
}

TEST_F(ActivityDataGetterTest, NumbersOutOfRangeAndMissingActivitiesGiveNoValue) {
  // The full table has 88 rows and Uuid makes 89 targets, numbered 0 to 88, so 89 is the first
  // number past the end.
  EXPECT_FALSE(get(static_cast<T>(89), unstarted));
  EXPECT_FALSE(get(static_cast<T>(-1), unstarted));
  // Alice is assigned to this task, so the field number alone is the reason for getting nothing.
  // The 13 fields are numbered 0 to 12.
  EXPECT_FALSE(get(ResourceAssignmentTag{alice->uuid(), static_cast<ResourceAssignmentDataTarget>(13)}, unstarted));
  // A missing activity is tried with three sorts of tag: a plain field, a code and a user-defined
  // field.
  EXPECT_FALSE(get(T::Id, nullptr));
  EXPECT_FALSE(get(CodeAssignmentTag{phase}, nullptr));
  EXPECT_FALSE(get(UserDefinedFieldTag{textField.uuid()}, nullptr));
  // The context does have a calendar and a storepoint to offer; the empty text shows that it is
  // not used to fill in for an absent value.
  EXPECT_EQ(activity_data_text(std::nullopt, T::Calendar, context(unstarted)), "");
  EXPECT_EQ(activity_data_text(std::nullopt, T::Storepoint, context(unstarted)), "");
}

TEST_F(ActivityDataGetterTest, ResourceAssignmentFields) {
  using F = ResourceAssignmentDataTarget;
  using Fixture = testing::ActivityDataFixture;
  // One field of one resource on one activity. Resource and activity are member pointers, because
  // the objects exist only once the fixture is built.
  struct Case {
    std::shared_ptr<Resource> Fixture::*resource;
    Activity* ActivityDataGetterTest::*activity;
    F field;
    std::optional<std::string> text;
  };
  // Alice's daily cost is 8 x 10 = 80 and leaves out her cost per use, whereas her original cost
  // is 40 x 10 + 5 = 405. Prorated accrual runs over the whole task, 4 to 8 March. Bob accrues at
  // the end, so his accrual starts on 8 March, and his 10 units over 5 days are 2 a day.
  const std::vector<Case> cases{
      {&Fixture::alice, A100, F::DailyUnits, "8"},
      {&Fixture::alice, A100, F::AccrueAt, "Prorated"},
      {&Fixture::bob, A100, F::AccrueAt, "End"},
      {&Fixture::steel, A100, F::AccrueAt, "Start"},
      {&Fixture::alice, A100, F::OriginalUnits, "40"},
      {&Fixture::alice, A100, F::AtCompletionUnits, "40"},
      {&Fixture::alice, A100, F::ActualUnits, "0"},
      {&Fixture::alice, A100, F::RemainingUnits, "40"},
      {&Fixture::alice, A100, F::OriginalCost, "405.00"},
      {&Fixture::alice, A100, F::AtCompletionCost, "405.00"},
      {&Fixture::alice, A100, F::ActualCost, "0.00"},
      {&Fixture::alice, A100, F::RemainingCost, "405.00"},
      {&Fixture::alice, A100, F::DailyCost, "80.00"},
      {&Fixture::bob, A100, F::DailyUnits, "2"},
      {&Fixture::steel, A100, F::OriginalCost, "300.00"},
      {&Fixture::alice, A100, F::AccrueStart, "03/04/24"},
      {&Fixture::alice, A100, F::AccrueFinish, "03/08/24"},
      {&Fixture::bob, A100, F::AccrueStart, "03/08/24"},
      {&Fixture::alice, A110, F::ActualUnits, "8"},
      {&Fixture::alice, A110, F::ActualCost, "85.00"},
      // Not assigned.
      {&Fixture::bob, A110, F::DailyUnits, absent},
      {&Fixture::steel, A120, F::OriginalCost, absent},
  };
  for (const Case& c : cases) {
    const Activity* activity = this->*c.activity;
    // Uuids belong to the resources of this fixture, so the tag can only be made inside the loop.
    const ResourceAssignmentTag tag{(this->*c.resource)->uuid(), c.field};
    const std::optional<ActivityData> value = get(tag, activity);
    // Rows for resources that are not assigned expect nothing, so presence is settled before the
    // text is dereferenced.
    ASSERT_EQ(value.has_value(), c.text.has_value()) << resource_assignment_data_target_key(c.field);
    if (value) {
      EXPECT_EQ(static_cast<int>(value->index()), resource_assignment_data_target_kind(c.field));
      EXPECT_EQ(activity_data_text(value, tag, context(activity)), *c.text)
          << (this->*c.resource)->name() << " " << resource_assignment_data_target_key(c.field);
    }
  }
  // A resource the context's storepoint does not know.
  EXPECT_FALSE(get(ResourceAssignmentTag{generate_uuid(), F::DailyUnits}, unstarted));
  // Without a project the statusing is unknown: only the fields that do not
  // depend on it are present.
  DataContext withoutProject = context(unstarted);
  // Only this copy of the context loses its project; the activity still belongs to a storepoint
  // inside one.
  withoutProject.project = nullptr;
  EXPECT_FALSE(activity_data_get(ResourceAssignmentTag{alice->uuid(), F::ActualCost}, withoutProject));
  // The original cost follows from the assignment and the original duration, with no progress
  // involved.
  EXPECT_TRUE(activity_data_get(ResourceAssignmentTag{alice->uuid(), F::OriginalCost}, withoutProject));
  EXPECT_FALSE(activity_data_get(T::LaborResourcesActualUnits, withoutProject));
  EXPECT_TRUE(activity_data_get(T::LaborResourcesOriginalUnits, withoutProject));
  // Without a storepoint in the context the resource cannot be found.
  DataContext withoutStorepoint = context(unstarted);
  // The tag names the resource only by uuid, and that uuid is looked up in the context's
  // storepoint.
  withoutStorepoint.storepoint = nullptr;
  EXPECT_FALSE(activity_data_get(ResourceAssignmentTag{alice->uuid(), F::OriginalCost}, withoutStorepoint));
}

// One memo of assignments read for activity after activity, back and forth,
// gives every field exactly what looking the assignments up each time does.
TEST_F(ActivityDataGetterTest, AMemoOfAssignmentsChangesNoValue) {
  using F = ResourceAssignmentDataTarget;
  // Gathers every plain target and every field of all three resources, so that any field reading
  // assignments through the memo is compared.
  std::vector<ActivityDataTag> tags;
  for (int number = 0; number < activity_data_target_count; ++number) {
    tags.emplace_back(static_cast<T>(number));
  }
  // Bob and Steel are not assigned to A110, so absent values are compared as well.
  for (const auto& resource : {alice, bob, steel}) {
    for (int number = 0; number < resource_assignment_data_target_count; ++number) {
      tags.emplace_back(ResourceAssignmentTag{resource->uuid(), static_cast<F>(number)});
    }
  }
  // A100 comes up three times with others in between, and two activities have no assignments at
  // all. A memo that kept serving the previous activity's assignments, or took an empty list for
  // one not yet read, would show up here.
  const std::vector<const Activity*> order{unstarted, inProgress, unstarted, complete, inProgress, hammock, unstarted};
  // Shared by all iterations on purpose; a new memo for each activity would never have to switch.
  ActivityAssignmentsMemo memo;
  for (const Activity* activity : order) {
    DataContext memoized = context(activity);
    // Only this context has the memo. The expected value is read through get, whose context is
    // built without it.
    memoized.assignments = &memo;
    for (const ActivityDataTag& tag : tags) {
      const std::optional<ActivityData> expected = get(tag, activity);
      const std::optional<ActivityData> value = activity_data_get(tag, memoized);
      ASSERT_EQ(value.has_value(), expected.has_value()) << activity->getId();
      // The texts are compared because the variant has no equality. Since absent and empty look
      // alike as text, presence was compared first.
      EXPECT_EQ(activity_data_text(value, tag, memoized), activity_data_text(expected, tag, context(activity)))
          << activity->getId();
    }
  }
  // Asks the memo directly and compares with the storepoint's own list, which holds three
  // assignments for A100. The check after it rules out agreement between two empty lists.
  EXPECT_EQ(memo.of(*unstarted).size(), storepoint->resources().assignmentsOfActivity(unstarted->getUuid()).size());
  EXPECT_FALSE(memo.of(*unstarted).empty());
}

TEST_F(ActivityDataGetterTest, StatusingChoosesTheDurationAndProgress) {
  using F = ResourceAssignmentDataTarget;
  // Set before the first reading to show that the physical percentage has no effect yet: 2 days
  // done at 4 a day still give 8.
  inProgress->setPhysicalPercentComplete(percent_t{0.5});
  const ResourceAssignmentTag actual{alice->uuid(), F::ActualUnits};
  EXPECT_EQ(text(actual, inProgress), "8");
  project.setResourceStatusing(ResourceStatusing::Physical);
  // Half of 4 a day for 7 days.
  EXPECT_EQ(text(actual, inProgress), "14");
}

TEST_F(ActivityDataGetterTest, CodeValues) {
  // Points at the storepoint's entry, whose values and none value the checks below use. That is
  // why the code is removed only at the end.
  const ActivityCode* code = storepoint->findActivityCode(phase);
  ASSERT_TRUE(code);
  const std::optional<ActivityData> build = get(CodeAssignmentTag{phase}, unstarted);
  ASSERT_TRUE(build);
  // 20 is the kind number of a code value in the fixed numbering.
  EXPECT_EQ(build->index(), 20u);
  EXPECT_EQ(std::get<ActivityCodeValue>(*build), code->values()[0]);
  EXPECT_EQ(text(CodeAssignmentTag{phase}, unstarted), "Build");

  // Never given a value: nothing, not the none value.
  EXPECT_FALSE(get(CodeAssignmentTag{phase}, inProgress));
  // Holding the none value explicitly.
  storepoint->assignCode(inProgress->getUuid(), phase, code->noneUuid());
  // An assigned none value is present and has a text of its own, unlike a code that was never
  // assigned.
  EXPECT_EQ(text(CodeAssignmentTag{phase}, inProgress), "<none>");

  // A code the library does not have.
  EXPECT_FALSE(get(CodeAssignmentTag{generate_uuid()}, unstarted));
  // The text of a code value for a code the storepoint lacks is empty, and
  // the missing code is logged.
  testing::LogCapture log;
  // The value itself is a good one, read earlier; only the code named by the tag is unknown. The
  // text is therefore looked up through the tag's code and not taken from the value alone.
  EXPECT_EQ(activity_data_text(build, CodeAssignmentTag{generate_uuid()}, context(unstarted)), "");
  EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
  // A value of another kind shows nothing.
  EXPECT_EQ(activity_data_text(ActivityData(std::string("Build")), CodeAssignmentTag{phase}, context(unstarted)), "");

  storepoint->removeActivityCode(phase);
  // The assignment made in the fixture does not help once the code is gone from the storepoint.
  EXPECT_FALSE(get(CodeAssignmentTag{phase}, unstarted));
}

TEST_F(ActivityDataGetterTest, UserDefinedValues) {
  const std::optional<ActivityData> owner = get(UserDefinedFieldTag{textField.uuid()}, unstarted);
  ASSERT_TRUE(owner);
  // Kind 3 is text and kind 2, below, is a double: the kind follows the type of the user-defined
  // field.
  EXPECT_EQ(owner->index(), 3u);
  EXPECT_EQ(text(UserDefinedFieldTag{textField.uuid()}, unstarted), "Kim");
  const std::optional<ActivityData> weight = get(UserDefinedFieldTag{numberField.uuid()}, unstarted);
  ASSERT_TRUE(weight);
  EXPECT_EQ(weight->index(), 2u);
  // Number fields show six decimals, unlike the plain unit fields, where 50 shows as "50".
  EXPECT_EQ(text(UserDefinedFieldTag{numberField.uuid()}, unstarted), "2.500000");
  // The time, 14:00, is held with the value but does not appear in the text.
  unstarted->setUserDefinedValue(dateField.uuid(), march(20, 14));
  EXPECT_EQ(text(UserDefinedFieldTag{dateField.uuid()}, unstarted), "03/20/24");
  // No value held.
  EXPECT_FALSE(get(UserDefinedFieldTag{dateField.uuid()}, inProgress));
  // A field removed from the library, although the activity still holds it.
  storepoint->removeUserDefinedField(textField);
  // Confirms that the activity still has its value, so the empty result on the next line can only
  // come from the missing library entry.
  EXPECT_TRUE(unstarted->getUserDefinedValue(textField.uuid()));
  EXPECT_FALSE(get(UserDefinedFieldTag{textField.uuid()}, unstarted));
}

TEST_F(ActivityDataGetterTest, CostToDateFollowsTheProjectSetting) {
  project.setCostToDateCalculation(CostToDateCalculation::PhysicalPercentComplete);
  // One third of the 1000 dollar budget is 333.333, shown as 333.33. The cost to complete is the
  // rest, 666.667, shown as 666.67, so the two texts still add up to the budget.
  unstarted->setPhysicalPercentComplete(percent_t{1.0 / 3.0});
  EXPECT_EQ(text(T::CostToDate, unstarted), "333.33");
  EXPECT_EQ(text(T::CostToComplete, unstarted), "666.67");
  // A cost set by hand replaces the calculated one, and the flag read below turns to false.
  unstarted->setCostToDate(dollars(12), true);
  EXPECT_EQ(text(T::CostToDate, unstarted), "12.00");
  EXPECT_EQ(text(T::CostToDateCalculated, unstarted), "False");
  // A storepoint outside a project has no setting.
  Storepoint loose("Loose", BaseUnit::Days, nullptr);
  // The context made by get still carries the fixture's project, yet both costs are absent below.
  // The setting is therefore taken from the activity's own storepoint and not from the context.
  Activity* activity = loose.createActivity(Activity("X1", &loose));
  EXPECT_FALSE(get(T::CostToDate, activity));
  EXPECT_FALSE(get(T::CostToComplete, activity));
  // The budget is stored on the activity and needs no project setting.
  EXPECT_TRUE(get(T::BudgetedCost, activity));
}

TEST_F(ActivityDataGetterTest, AnUnknownCostAccountIsAPresentNullReference) {
  // A uuid that no account in the tree has.
  unstarted->setCostAccount(generate_uuid());
  const std::optional<ActivityData> account = get(T::CostAccount, unstarted);
  // The optional is filled although the pointer in it is null, so a reader has to test both before
  // using the account.
  ASSERT_TRUE(account);
  EXPECT_EQ(std::get<const CostAccount*>(*account), nullptr);
  EXPECT_EQ(text(T::CostAccount, unstarted), "");
  // The tree's root is itself an account and can be assigned; its name is "Total Project".
  unstarted->setCostAccount(storepoint->costAccounts().uuid());
  EXPECT_EQ(text(T::CostAccount, unstarted), "Total Project");
}

TEST_F(ActivityDataGetterTest, CriticalAndLongestPathUnderALayout) {
  // One set of layout settings and floats, with the answers expected for the critical path and the
  // longest path.
  struct Case {
    const char* name;
    CriticalityMethod method;
    std::int32_t threshold;
    ActivityType type;
    std::int32_t totalFloat;
    std::int32_t pathFloat;
    // Marks the path float as unusable whatever its number: the row with 5 against a threshold of
    // 5 is then neither critical nor on the longest path.
    bool pathFloatInvalid;
    bool critical;
    bool longest;
  };
  // A float counts as critical when it is at most the threshold: 5 passes against 5, 6 does not,
  // and -2 passes against 0. The method selects which float is tested, so a path float of 0 does
  // not make a task with total float 1 critical. The threshold reaches the longest path only under
  // the path float method. A hammock is never critical, even with both floats at 0.
  const Case cases[] = {
      {"total float 0", CriticalityMethod::TotalFloat, 0, ActivityType::Task, 0, 3, false, true, false},
      {"total float 1", CriticalityMethod::TotalFloat, 0, ActivityType::Task, 1, 0, false, false, true},
      {"negative total float", CriticalityMethod::TotalFloat, 0, ActivityType::Task, -2, 0, false, true, true},
      // By total float the longest path tests the path float against 0.
      {"total float, threshold 5", CriticalityMethod::TotalFloat, 5, ActivityType::Task, 5, 5, false, true, false},
      {"path float 5, threshold 5", CriticalityMethod::PathFloat, 5, ActivityType::Task, 9, 5, false, true, true},
      {"path float 6, threshold 5", CriticalityMethod::PathFloat, 5, ActivityType::Task, 0, 6, false, false, false},
      {"invalid path float", CriticalityMethod::PathFloat, 5, ActivityType::Task, 0, 5, true, false, false},
      {"hammock", CriticalityMethod::TotalFloat, 0, ActivityType::Hammock, 0, 0, false, false, false},
      {"finish milestone", CriticalityMethod::TotalFloat, 0, ActivityType::FinishMilestone, 0, 0, false, true,
       true},
  };
  for (const Case& c : cases) {
    // Method and threshold are set for every row, as the layout is shared and would keep those of
    // the row before.
    layout.setCriticalityMethod(c.method);
    layout.setCriticalThreshold(c.threshold);
    // A copy, so the storepoint's A100 keeps its type and floats from row to row. The context
    // refers to this local object, which lives as long as the two checks.
    Activity activity = *unstarted;
    activity.setType(c.type);
    activity.setTotalFloat(testing::days(c.totalFloat));
    activity.setPathFloat(testing::days(c.pathFloat));
    activity.setPathFloatInvalid(c.pathFloatInvalid);
    EXPECT_EQ(std::get<bool>(*get(T::CriticalPath, &activity)), c.critical) << c.name;
    EXPECT_EQ(std::get<bool>(*get(T::LongestPath, &activity)), c.longest) << c.name;
  }

  // A complete activity is judged by its stored float although the float
  // field itself is absent.
  layout.setCriticalityMethod(CriticalityMethod::TotalFloat);
  layout.setCriticalThreshold(0);
  // A float of 0 would count as critical, and the two checks below show that this stored number is
  // used although the field is not shown.
  complete->setTotalFloat(testing::days(0));
  EXPECT_FALSE(get(T::TotalFloat, complete));
  EXPECT_TRUE(std::get<bool>(*get(T::CriticalPath, complete)));

  // An unknown method is logged by the layout: never critical, and the
  // longest path falls back to a threshold of 0.
  layout.setCriticalityMethod(static_cast<CriticalityMethod>(7));
  // With A110's floats of 0, either known method would call it critical at this threshold, so the
  // false below is due to the unknown method alone.
  layout.setCriticalThreshold(10);
  // Starts after the layout has been changed, so the error found comes from the reading.
  testing::LogCapture log;
  EXPECT_FALSE(std::get<bool>(*get(T::CriticalPath, inProgress)));
  EXPECT_TRUE(log.contains(LogLevel::error, "Unknown criticality method"));
  EXPECT_TRUE(std::get<bool>(*get(T::LongestPath, inProgress)));
}

TEST_F(ActivityDataGetterTest, WithoutALayoutNothingIsCritical) {
  // A110 is critical when the layout is present, so false here results from its absence.
  DataContext noLayout = context(inProgress);
  noLayout.layout = nullptr;
  testing::LogCapture log;
  EXPECT_FALSE(std::get<bool>(*activity_data_get(T::CriticalPath, noLayout)));
  EXPECT_FALSE(std::get<bool>(*activity_data_get(T::LongestPath, noLayout)));
  const std::vector<testing::LogRecord> records = log.records();
  // Two fields were read but one error is expected: the record names the critical path function,
  // and reading the longest path adds none of its own.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, LogLevel::error);
  EXPECT_EQ(records[0].text, "Layout not supplied while checking if activity is on critical path.");
  EXPECT_EQ(records[0].function, "tvx::get_critical_path");
  // Every other field is still served; dates show in the ISO basic form.
  EXPECT_EQ(activity_data_text(activity_data_get(T::ActualStart, noLayout), T::ActualStart, noLayout), "20240304");
}

TEST_F(ActivityDataGetterTest, RelationshipListsAndDrivingFlags) {
  // The driving flag of a link whose successor is unscheduled is stored, but
  // the successor's predecessor list does not report it.
  inProgress->setSuccessorDriving(0, true);
  // Without early dates the successor counts as unscheduled. Only its own list is affected; the
  // flag set above stays with the link.
  finishMilestone->setEarlyDates(unset_date_period());
  // The list is copied out, because the optional returned by get is a temporary that is gone after
  // this statement.
  const auto successors = std::get<std::vector<Successor>>(*get(T::Successors, inProgress));
  ASSERT_EQ(successors.size(), 1u);
  EXPECT_TRUE(successors[0].driving);
  const auto predecessors = std::get<std::vector<Predecessor>>(*get(T::Predecessors, finishMilestone));
  ASSERT_EQ(predecessors.size(), 2u);
  // The link from A110 was created before the one from M100, and the list keeps that order.
  EXPECT_EQ(predecessors[0].activity, inProgress);
  EXPECT_FALSE(predecessors[0].driving);
  EXPECT_EQ(predecessors[0].lag, testing::days(2));

  std::vector<const Activity*> expected{unstarted, inProgress, finishMilestone};
  // The deep lists are compared element by element and come sorted by address. Addresses differ
  // between runs, so the expected list is sorted here instead of being written in a fixed order.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(std::get<std::vector<const Activity*>>(*get(T::DeepSuccessors, complete)), expected);
  // M100 belongs to the predecessors of M200 but was not among the successors of A120, as it hangs
  // on a branch of its own.
  expected = {complete, unstarted, inProgress, startMilestone};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(std::get<std::vector<const Activity*>>(*get(T::DeepPredecessors, finishMilestone)), expected);
  // The hammock has no links, and its list is present and empty rather than absent.
  EXPECT_TRUE(std::get<std::vector<const Activity*>>(*get(T::DeepSuccessors, hammock)).empty());
}

} // namespace
} // namespace tvx
