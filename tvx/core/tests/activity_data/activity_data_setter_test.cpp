/*
 * Pins down what setting one field of an activity does: which values are refused and with which
 * message, and which are accepted and what else then changes. Tests with many similar cases keep
 * them in a table and run one loop over it, calling the setter and comparing the activity with a
 * copy, with the getter's answer or with its own accessors. Raw mode is expected to write the
 * given value and leave neighbouring dates alone, while Edit carries the change through the
 * calendar and drops schedule dates that no longer hold. Activity fields can be tried on a copy,
 * but resource assignments live in the storepoint, so tests of those work on the stored activities
 * and read the assignments back from there.
 */
#include "tvx/core/activity_data/activity_data_setter.hpp"

#include "tvx/core/activity/constraint.hpp"
#include "tvx/core/activity_data/activity_data_getter.hpp"
#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/utilities/cached_texts.hpp"

#include "activity_data_fixture.hpp"

#include "tvx/testing/log_capture.hpp"

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::posix_time::ptime;
using boost::posix_time::time_duration;
using testing::days;
using testing::dollars;
using testing::march;
using T = ActivityDataTarget;
using F = ResourceAssignmentDataTarget;
using Mode = ActivityDataSetMode;

using testing::no_data;
// One microsecond before the next midnight, 23:59:59.999999. Finish constraints are held at this
// moment of their day and start constraints at midnight, so a change of constraint type keeps the
// day but moves the time.
const time_duration lastTick = boost::posix_time::hours(24) - boost::posix_time::microseconds(1);
// A mode that is neither Raw (0) nor Edit (1). Setters whose result depends on the mode must
// refuse it, yet clearing an actual start under it is expected to behave as Raw does.
const auto otherMode = static_cast<Mode>(2);

ptime may(int day, int hour = 0) { return testing::day_in_2024(5, day, hour); }
// The second bound is the first moment after the period, not its last day: period(march(4),
// march(9)) covers March 4 to 8. Equal bounds give the empty period that milestones have.
DatePeriod period(ptime begin, ptime next) { return make_date_period(begin, next); }

// Adds two readers to the shared fixture, one for the assignments kept in the storepoint and one
// for a field as the getter gives it. Both take the activity as an argument, so they serve stored
// activities and edited copies alike. The expected values in the tests rest on the dates and
// durations the fixture gives its activities, so a change there shifts them.
class ActivityDataSetterTest : public testing::ActivityDataFixture {
protected:
  std::vector<ResourceAssignment> assignmentsOf(const Activity& activity) const {
    // Looks the assignments up by the activity's present UUID, so after a change of UUID the same
    // call asks under the new key. The result is copied into a vector of its own, which lets a
    // test keep it as a snapshot while the storepoint's assignments are replaced.
    const auto held = storepoint->resources().assignmentsOfActivity(activity.getUuid());
    return {held.begin(), held.end()};
  }

  // An empty result means the field holds nothing, which is how the clearing test recognises a
  // cleared date.
  std::optional<ActivityData> get(const Activity& activity, T target) const {
    return activity_data_get_target(target, context(&activity));
  }
};

// Every refusal answers false, leaves the activity and its assignments as
// they were and says why.
TEST_F(ActivityDataSetterTest, RefusalsChangeNothingAndSayWhy) {
  // Never added to the storepoint, like Carol below, so a lookup of either must fail. Both are
  // declared before the table because its values refer to them.
  Calendar nightShift("Night Shift");
  const auto carol = std::make_shared<Resource>("Carol", ResourceType::Labor, "h", 1.0, BaseUnit::Hours, 1,
                                                dollars(10), currency_t{});
  // One refused call. The activity is a pointer to the stored one, not a copy, so the storepoint's
  // assignments can be checked along with the activity's fields.
  struct Case {
    std::string what;
    Activity* activity;
    ActivityDataTag tag;
    // An empty optional asks for the field to be cleared. That differs from a value that is
    // present but blank, such as an empty text, an undated time or a null calendar, and each of
    // these has its own message.
    std::optional<ActivityData> value;
    Mode mode;
    std::string reason;
  };
  // The lists with Carol name a known resource first: a setter that wrote Bob's assignment before
  // looking Carol up would leave a trace, so the whole list has to be checked before the first
  // write. An activity's own ID counts as in use too. The literal "A1\x7f" "10" is split because a
  // hex escape takes in every hex digit that follows, so joined up it would no longer be a control
  // character followed by 10; with the character removed it reads A110 and collides.
  const std::vector<Case> cases{
      {"a number out of range", unstarted, static_cast<T>(89), ActivityData(true), Mode::Raw,
       "There is no activity field numbered 89."},
      {"a negative number", unstarted, static_cast<T>(-1), ActivityData(true), Mode::Raw,
       "There is no activity field numbered -1."},
      {"an assignment field", unstarted, ResourceAssignmentTag{alice->uuid(), F::DailyUnits}, ActivityData(2.0),
       Mode::Edit, "Only the activity's own fields can be set this way."},
      {"a code", unstarted, CodeAssignmentTag{phase}, ActivityData(storepoint->findActivityCode(phase)->values()[1]),
       Mode::Edit, "Only the activity's own fields can be set this way."},
      {"a user-defined field", unstarted, UserDefinedFieldTag{numberField.uuid()}, ActivityData(1.0), Mode::Edit,
       "Only the activity's own fields can be set this way."},
      {"an empty original duration", unstarted, T::OriginalDuration, no_data, Mode::Edit,
       "'Original Duration' does not accept an empty value."},
      {"an empty ID", unstarted, T::Id, no_data, Mode::Raw, "'Id' does not accept an empty value."},
      {"an empty current start", unstarted, T::CurrentStart, no_data, Mode::Edit,
       "'Current Start' does not accept an empty value."},
      {"an empty actual finish", complete, T::ActualFinish, no_data, Mode::Edit,
       "'Actual Finish' does not accept an empty value."},
      {"an empty early finish", unstarted, T::EarlyFinish, no_data, Mode::Raw,
       "'Early Finish' does not accept an empty value."},
      {"an integer for a duration", unstarted, T::OriginalDuration, ActivityData(std::int32_t{3}), Mode::Raw,
       "'Original Duration' does not accept a value of this kind."},
      {"a text for a date", unstarted, T::CurrentStart, ActivityData(std::string("03/05/24")), Mode::Raw,
       "'Current Start' does not accept a value of this kind."},
      {"a date for resources", unstarted, T::Resources, ActivityData(march(5)), Mode::Raw,
       "'Resources' does not accept a value of this kind."},
      {"original duration in mode 2", unstarted, T::OriginalDuration, ActivityData(days(3)), otherMode,
       "'Original Duration' cannot be set in edit mode 2: only Raw (0) and Edit (1) are known."},
      {"current start in mode 2", unstarted, T::CurrentStart, ActivityData(march(5)), otherMode,
       "'Current Start' cannot be set in edit mode 2: only Raw (0) and Edit (1) are known."},
      {"current finish in mode 2", unstarted, T::CurrentFinish, ActivityData(march(12)), otherMode,
       "'Current Finish' cannot be set in edit mode 2: only Raw (0) and Edit (1) are known."},
      {"current next in mode 2", unstarted, T::CurrentNext, ActivityData(march(12)), otherMode,
       "'Current Next' cannot be set in edit mode 2: only Raw (0) and Edit (1) are known."},
      {"remaining start in mode 2", unstarted, T::RemainingCurrentStart, ActivityData(march(5)), otherMode,
       "'Remaining Current Start' cannot be set in edit mode 2: only Raw (0) and Edit (1) are known."},
      {"a negative original duration", unstarted, T::OriginalDuration, ActivityData(days(-1)), Mode::Edit,
       "Attempt to set original duration to negative value -1"},
      // The edit clears the schedule dates before the calendar refuses; the
      // refusal puts them back.
      {"an undated start in an edit", unstarted, T::CurrentStart, ActivityData(ptime()), Mode::Edit,
       "Attempt to set current start to not_a_date_time. Aborting."},
      {"an undated finish in an edit", unstarted, T::CurrentNext, ActivityData(ptime()), Mode::Edit,
       "Attempt to set current finish to not_a_date_time. Aborting."},
      {"the remaining start of a started activity", inProgress, T::RemainingCurrentStart, ActivityData(march(5)),
       Mode::Edit, "'Remaining Current Start' can be set only while the activity is unstarted."},
      {"the remaining start of a finished activity", complete, T::RemainingCurrentStart, ActivityData(march(5)),
       Mode::Raw, "'Remaining Current Start' can be set only while the activity is unstarted."},
      {"an empty ID text", unstarted, T::Id, ActivityData(std::string()), Mode::Edit,
       "An activity ID cannot be empty (control characters are removed)."},
      {"an ID of control characters", unstarted, T::Id, ActivityData(std::string("\x01\x02")), Mode::Edit,
       "An activity ID cannot be empty (control characters are removed)."},
      {"the activity's own ID", unstarted, T::Id, ActivityData(std::string("A100")), Mode::Edit,
       "ID 'A100' is already in use."},
      {"another activity's ID", unstarted, T::Id, ActivityData(std::string("A110")), Mode::Raw,
       "ID 'A110' is already in use."},
      {"another activity's ID with a control character", unstarted, T::Id, ActivityData(std::string("A1\x7f" "10")),
       Mode::Edit, "ID 'A110' is already in use."},
      {"another activity's UUID", unstarted, T::Uuid, ActivityData(inProgress->getUuid()), Mode::Raw,
       "UUID " + cached_uuid_to_string(inProgress->getUuid()) + " is already in use."},
      {"the nil UUID", unstarted, T::Uuid, ActivityData(boost::uuids::uuid{}), Mode::Raw,
       "An activity cannot have the nil UUID."},
      {"a calendar the storepoint lacks", unstarted, T::Calendar, ActivityData(&nightShift), Mode::Edit,
       "Calendar 'Night Shift' not found in the storepoint."},
      {"no calendar", unstarted, T::Calendar, ActivityData(static_cast<const Calendar*>(nullptr)), Mode::Edit,
       "The calendar is missing."},
      {"no cost account", unstarted, T::CostAccount, ActivityData(static_cast<const CostAccount*>(nullptr)), Mode::Edit,
       "The cost account is missing."},
      {"a remaining duration of 0", inProgress, T::RemainingDuration, ActivityData(days(0)), Mode::Edit,
       "The remaining duration must be above 0, not 0."},
      {"a negative remaining duration", inProgress, T::RemainingDuration, ActivityData(days(-2)), Mode::Raw,
       "The remaining duration must be above 0, not -2."},
      // Checked before anything is written: no actual start appears.
      {"a percent above 100 on an unstarted task", unstarted, T::AtCompletionPercentComplete,
       ActivityData(percent_t{1.5}), Mode::Edit, "Activity A100: Invalid percent value ( 1.5 )."},
      {"a negative percent", inProgress, T::OriginalPercentComplete, ActivityData(percent_t{-0.1}), Mode::Edit,
       "Activity A110: Invalid percent value ( -0.1 )."},
      {"a percent above 100 on a finished task", complete, T::AtCompletionPercentComplete,
       ActivityData(percent_t{1.5}), Mode::Raw, "Activity A120: Invalid percent value ( 1.5 )."},
      {"an assignment of a resource the library lacks", unstarted, T::Resources,
       ActivityData(std::vector<ResourceAssignment>{
           ResourceAssignment{{}, bob, ResourceAssignment::FixedType::Total, 1.0, ResourceAssignmentAccrueAt::End},
           ResourceAssignment{{}, carol, ResourceAssignment::FixedType::Total, 1.0, ResourceAssignmentAccrueAt::End}}),
       Mode::Edit, "Resource 'Carol' is not in the storepoint's resources."},
      {"a resource the library lacks", unstarted, T::Resources,
       ActivityData(std::vector<std::shared_ptr<Resource>>{alice, carol}), Mode::Edit,
       "Resource 'Carol' is not in the storepoint's resources."},
      {"an actual finish before the actual start", inProgress, T::ActualFinish, ActivityData(march(1)), Mode::Raw,
       "The actual finish cannot be before the actual start."},
      {"an actual start after the actual finish", complete, T::ActualStart, ActivityData(march(5)), Mode::Edit,
       "The actual start cannot be after the actual finish."},
      {"an activity type out of range", unstarted, T::ActivityType, ActivityData(static_cast<ActivityType>(6)),
       Mode::Edit, "There is no activity type numbered 6."},
      {"a constraint type out of range", unstarted, T::ConstraintType, ActivityData(static_cast<ConstraintType>(8)),
       Mode::Edit, "There is no constraint type numbered 8."},
  };
  // The cases share the fixture's activities and run one after another. That works because a
  // refusal changes nothing; a setter that left something behind would also disturb the later
  // cases for that activity.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A full copy, taken before the first call and used for all three, so a change made by any of
    // them shows in the comparison after it.
    const Activity before = *c.activity;
    const std::vector<ResourceAssignment> assignments = assignmentsOf(*c.activity);
    std::string reason;
    testing::LogCapture log;
    EXPECT_FALSE(activity_data_set(*c.activity, storepoint, c.tag, c.value, c.mode, &reason));
    EXPECT_EQ(reason, c.reason);
    EXPECT_EQ(*c.activity, before);
    EXPECT_EQ(assignmentsOf(*c.activity), assignments);
    // A value handed over is refused alike.
    std::string handedOver;
    // The temporary optional binds as an rvalue, while c.value is a const lvalue. Copying it here
    // leaves the table's value whole for the next call, and a separate reason string shows that
    // this call wrote the message itself.
    EXPECT_FALSE(activity_data_set(*c.activity, storepoint, c.tag, std::optional<ActivityData>(c.value), c.mode,
                                   &handedOver));
    EXPECT_EQ(handedOver, c.reason);
    EXPECT_EQ(*c.activity, before);
    EXPECT_EQ(assignmentsOf(*c.activity), assignments);
    // And without a reason asked for.
    EXPECT_FALSE(activity_data_set(*c.activity, storepoint, c.tag, std::optional<ActivityData>(c.value), c.mode));
    EXPECT_EQ(*c.activity, before);
    EXPECT_EQ(assignmentsOf(*c.activity), assignments);
  }
}

// Fields worked out from other fields are refused by name, whatever value is offered.
TEST_F(ActivityDataSetterTest, FieldsComputedFromOthersAreReadOnly) {
  const T readOnly[] = {
      T::CompletedFinish, T::CompletedNext, T::Unstarted, T::InProgress, T::Completed, T::RemainingEarlyStart,
      T::RemainingLateStart, T::Scheduled, T::CurrentStartCalendarOrdinal, T::CurrentFinishCalendarOrdinal,
      T::ActualStartCalendarOrdinal, T::ActualFinishCalendarOrdinal, T::EarlyStartCalendarOrdinal,
      T::EarlyFinishCalendarOrdinal, T::LateStartCalendarOrdinal, T::LateFinishCalendarOrdinal,
      T::CurrentStartWorkingOrdinal, T::CurrentFinishWorkingOrdinal, T::ActualStartWorkingOrdinal,
      T::ActualFinishWorkingOrdinal, T::EarlyStartWorkingOrdinal, T::EarlyFinishWorkingOrdinal,
      T::LateStartWorkingOrdinal, T::LateFinishWorkingOrdinal, T::CostToComplete, T::LaborResourcesOriginalUnits,
      T::LaborResourcesAtCompletionUnits, T::LaborResourcesActualUnits, T::LaborResourcesRemainingUnits,
      T::LaborResourcesOriginalCost, T::LaborResourcesAtCompletionCost, T::LaborResourcesActualCost,
      T::LaborResourcesRemainingCost, T::Predecessors, T::Successors, T::DeepPredecessors, T::DeepSuccessors,
      T::CriticalPath, T::LongestPath, T::TopologicalIndex, T::Storepoint};
  for (const T target : readOnly) {
    // Names the field in a failure message, since the loop would otherwise not show which target
    // broke.
    SCOPED_TRACE(activity_data_target_name(target));
    // The value the field holds, or a value of its kind.
    const std::optional<ActivityData> value = get(*inProgress, target);
    // The value offered is the one just read, so the refusal cannot come from a value of the wrong
    // kind. If the field is empty here, the expected message is still the read-only one, which
    // means that check has to come before the one for empty values.
    const Activity before = *inProgress;
    std::string reason;
    EXPECT_FALSE(activity_data_set_target(*inProgress, target, value, Mode::Edit, &reason));
    EXPECT_EQ(reason, fmt::format("'{}' is read-only.", activity_data_target_name(target)));
    EXPECT_EQ(*inProgress, before);
  }
}

// Clearing cells sets an empty value in an edit: only the actual start and
// next and the early, late and path starts and nexts take it.
TEST_F(ActivityDataSetterTest, ClearingTakesOnlyTheClearableDates) {
  // The finish fields are left out although their next counterparts are in: an empty ActualNext is
  // accepted, an empty ActualFinish is not. The periods and the current dates refuse an empty
  // value as well.
  const std::set<T> clearable{T::ActualStart,    T::ActualNext,    T::EarlyStart,    T::EarlyNext,
                              T::LateStart,      T::LateNext,      T::EarlyPathStart, T::EarlyPathNext,
                              T::LatePathStart,  T::LatePathNext};
  // Walks the target numbers from 0 up to the count, not a written list, so a field added to the
  // enum is tested at once and is expected to refuse clearing until it is entered in the set
  // above.
  for (int number = 0; number < activity_data_target_count; ++number) {
    const auto target = static_cast<T>(number);
    SCOPED_TRACE(activity_data_target_name(target));
    // A fresh copy for each target, because clearing the actual start also makes the activity
    // unstarted and would change the ground for the targets after it.
    Activity copy = *inProgress;
    // Comparing with the set's answer checks both directions: a listed date must be accepted and
    // any other field must be refused.
    EXPECT_EQ(activity_data_set_target(copy, target, no_data, Mode::Edit), clearable.contains(target));
    if (clearable.contains(target)) {
      EXPECT_EQ(get(copy, target), std::nullopt);
    }
  }
}

// Value in, activity state out: each accepted value as the getter then
// reads it, and the fields that follow it.
TEST_F(ActivityDataSetterTest, AcceptedValuesAsTheGetterReadsThem) {
  // Shares its name with a calendar of the storepoint but is a different object. The setter has to
  // look the name up and store the storepoint's own calendar; keeping this pointer would leave the
  // activity with a calendar that is gone once the test ends.
  Calendar sevenDayByName("7 Day");
  struct Case {
    std::string what;
    Activity* activity;
    T target;
    std::optional<ActivityData> value;
    Mode mode;
    // A function instead of an expected value, because many cases must also show which
    // neighbouring fields moved and which stayed.
    std::function<void(const Activity&)> check;
  };
  // Builds the check for cases where reading one field is enough. The target and expected value
  // are captured by copy since the returned function runs later, in the loop, when these
  // parameters no longer exist. The field read may differ from the one set: setting an early start
  // is checked through the whole early period, which shows that the next stayed put.
  const auto reads = [this](T target, std::optional<ActivityData> expected) {
    return [this, target, expected](const Activity& activity) { EXPECT_EQ(get(activity, target), expected); };
  };
  // Finishes are given as a time within the last day and stored as the midnight after it: an early
  // finish of March 11 08:00 gives a next of March 12. A next is stored as given. Constraint dates
  // lose their time of day, so March 7 15:00 becomes March 7. An undated constraint date turns the
  // constraint into as soon as possible, and a date given to that kind is accepted without effect.
  // The literal "B\x01" "200" is split so that the digits do not become part of the hex escape.
  const std::vector<Case> cases{
      {"a description", unstarted, T::Description, ActivityData(std::string("Walls")), Mode::Raw,
       reads(T::Description, ActivityData(std::string("Walls")))},
      {"notes", unstarted, T::Notes, ActivityData(std::string("")), Mode::Edit,
       reads(T::Notes, ActivityData(std::string("")))},
      // Texts longer than a string holds in place, which a handed-over value
      // gives up to the activity.
      {"a long description", unstarted, T::Description,
       ActivityData(std::string("Walls of the second floor, east wing")), Mode::Raw,
       reads(T::Description, ActivityData(std::string("Walls of the second floor, east wing")))},
      {"long notes", unstarted, T::Notes, ActivityData(std::string("Checked with the site engineer on Monday")),
       Mode::Edit, reads(T::Notes, ActivityData(std::string("Checked with the site engineer on Monday")))},
      {"a new ID", unstarted, T::Id, ActivityData(std::string("WALLS-EAST-0007")), Mode::Raw,
       reads(T::Id, ActivityData(std::string("WALLS-EAST-0007")))},
      {"a new ID, control characters removed", unstarted, T::Id, ActivityData(std::string("B\x01" "200")), Mode::Edit,
       reads(T::Id, ActivityData(std::string("B200")))},
      {"a constraint type keeps the date's day", unstarted, T::ConstraintType,
       ActivityData(ConstraintType::MustFinishOn), Mode::Edit,
       [](const Activity& a) { EXPECT_EQ(a.getConstraint(), Constraint(constraints::MustFinishOn{march(4) + lastTick})); }},
      {"a start kind on a finish milestone dated today", finishMilestone, T::ConstraintType,
       ActivityData(ConstraintType::StartNoEarlier), Mode::Edit,
       [](const Activity& a) {
         // A finish milestone takes the finish counterpart of the start kind asked for, and with
         // it the end of the day instead of midnight.
         EXPECT_EQ(a.getConstraint(), Constraint(constraints::FinishNoEarlier{testing::day_in_2024(3, 1) + lastTick}));
       }},
      {"a constraint date", unstarted, T::ConstraintDate, ActivityData(march(7, 15)), Mode::Raw,
       [](const Activity& a) { EXPECT_EQ(a.getConstraint(), Constraint(constraints::StartNoEarlier{march(7)})); }},
      {"an undated constraint date", unstarted, T::ConstraintDate, ActivityData(ptime()), Mode::Edit,
       [](const Activity& a) { EXPECT_EQ(a.getConstraint(), Constraint(constraints::AsSoonAsPossible{})); }},
      {"a date on as soon as possible", inProgress, T::ConstraintDate, ActivityData(march(7)), Mode::Edit,
       [](const Activity& a) { EXPECT_EQ(a.getConstraint(), Constraint(constraints::AsSoonAsPossible{})); }},
      {"an original duration as given", unstarted, T::OriginalDuration, ActivityData(days(7)), Mode::Raw,
       [](const Activity& a) {
         EXPECT_EQ(a.getOriginalDuration(), days(7));
         // In Raw the dates do not follow the duration: the next stays at March 9, although seven
         // working days from March 4 would need March 13.
         EXPECT_EQ(a.currentNext(), march(9));
       }},
      {"an original duration through the calendar", unstarted, T::OriginalDuration, ActivityData(days(7)),
       Mode::Edit,
       [](const Activity& a) {
         EXPECT_EQ(a.getOriginalDuration(), days(7));
         EXPECT_EQ(a.currentStart(), march(4));
         // Seven working days from Monday March 4 are March 4 to 8, then 11 and 12, with the
         // weekend of 9 and 10 skipped. The next is therefore March 13, and the start stays where
         // it was.
         EXPECT_EQ(a.currentNext(), march(13));
       }},
      {"a duration at completion", inProgress, T::DurationAtCompletion, ActivityData(days(9)), Mode::Edit,
       reads(T::DurationAtCompletion, ActivityData(days(9)))},
      {"an actual duration", inProgress, T::ActualDuration, ActivityData(days(3)), Mode::Raw,
       reads(T::ActualDuration, ActivityData(days(3)))},
      {"a start as given", unstarted, T::CurrentStart, ActivityData(march(5)), Mode::Raw,
       [](const Activity& a) {
         EXPECT_EQ(a.currentPeriod(), period(march(5), march(9)));
         // Raw moves the current start by itself, so the early start keeps its old March 4. The
         // same value in Edit, in the next case, leaves the early start without a date.
         EXPECT_EQ(a.earlyStart(), march(4));
       }},
      {"a start through the calendar", unstarted, T::CurrentStart, ActivityData(march(5)), Mode::Edit,
       [](const Activity& a) {
         // The finish is kept and the period shortens: moving the start to March 5 leaves the next
         // at March 9 and does not push it on by a day.
         EXPECT_EQ(a.currentPeriod(), period(march(5), march(9)));
         EXPECT_TRUE(a.earlyStart().is_special());
       }},
      {"a start of an unstarted task", unstarted, T::RemainingCurrentStart, ActivityData(march(5)), Mode::Raw,
       [](const Activity& a) { EXPECT_EQ(a.currentStart(), march(5)); }},
      {"a finish covers its whole day", unstarted, T::CurrentFinish, ActivityData(may(10, 14)), Mode::Raw,
       [](const Activity& a) { EXPECT_EQ(a.currentPeriod(), period(march(4), may(11))); }},
      // The last day the model keeps ends at the midnight after 9999-12-31, not at plus infinity.
      {"a finish on the last day", unstarted, T::CurrentFinish,
       ActivityData(ptime(boost::gregorian::date(9999, 12, 31), boost::posix_time::hours(14))), Mode::Raw,
       [](const Activity& a) {
         // The expected moment is reached by adding 24 hours because a Boost date cannot be built
         // for the day after 9999-12-31. A time on that last day must still round up to a real
         // moment, like any other finish.
         EXPECT_EQ(a.currentNext(), ptime(boost::gregorian::date(9999, 12, 31)) + boost::posix_time::hours(24));
       }},
      {"a finish of a finish milestone", finishMilestone, T::CurrentFinish, ActivityData(may(10, 14)), Mode::Raw,
       [](const Activity& a) { EXPECT_EQ(a.currentPeriod(), period(may(11), may(11))); }},
      {"a next", unstarted, T::CurrentNext, ActivityData(may(11)), Mode::Raw,
       [](const Activity& a) { EXPECT_EQ(a.currentPeriod(), period(march(4), may(11))); }},
      {"a finish through the calendar", unstarted, T::CurrentFinish, ActivityData(march(11, 9)), Mode::Edit,
       [](const Activity& a) {
         EXPECT_EQ(a.currentPeriod(), period(march(4), march(12)));
         // A finish at 09:00 on March 11 counts that whole day, so the next is March 12. The
         // working days March 4 to 8 and 11 make six, and an Edit writes that back as the original
         // duration.
         EXPECT_EQ(a.getOriginalDuration(), days(6));
         // The late dates go as well, since an Edit that moves the finish makes the earlier
         // schedule results stale.
         EXPECT_TRUE(a.lateStart().is_special());
       }},
      {"a current period", unstarted, T::CurrentPeriod, ActivityData(period(march(5), march(7))), Mode::Edit,
       reads(T::CurrentPeriod, ActivityData(period(march(5), march(7))))},
      {"an actual start as given", unstarted, T::ActualStart, ActivityData(march(5)), Mode::Raw,
       [](const Activity& a) {
         EXPECT_EQ(a.actualStart(), march(5));
         // Raw records the actual start without moving the current one, so the two may differ
         // afterwards, here March 5 against March 4.
         EXPECT_EQ(a.currentStart(), march(4));
         EXPECT_EQ(a.earlyStart(), march(4));
       }},
      {"an actual start in an edit", unstarted, T::ActualStart, ActivityData(march(5)), Mode::Edit,
       [](const Activity& a) {
         EXPECT_EQ(a.actualStart(), march(5));
         // In Edit the current start follows the actual start to March 5 while the next stays at
         // March 9, and the early start is dropped.
         EXPECT_EQ(a.currentPeriod(), period(march(5), march(9)));
         EXPECT_TRUE(a.earlyStart().is_special());
       }},
      {"an actual start cleared as given", inProgress, T::ActualStart, no_data, Mode::Raw,
       [](const Activity& a) {
         EXPECT_TRUE(a.isUnstarted());
         // Raw takes the actual start away and leaves the remaining duration at the 5 days it had.
         EXPECT_EQ(a.getRemainingDuration(), days(5));
       }},
      {"an actual start cleared in an edit", inProgress, T::ActualStart, no_data, Mode::Edit,
       [](const Activity& a) {
         EXPECT_TRUE(a.isUnstarted());
         // With no work started, an Edit puts the remaining duration back to the full 7 days at
         // completion, where Raw left it at 5.
         EXPECT_EQ(a.getRemainingDuration(), days(7));
         EXPECT_TRUE(a.earlyStart().is_special());
       }},
      {"an actual start cleared in mode 2 as given", inProgress, T::ActualStart, no_data, otherMode,
       [](const Activity& a) {
         EXPECT_TRUE(a.isUnstarted());
         // The result is that of the Raw case, 5 days and not 7. An empty value for this field is
         // thus accepted under an unknown mode, unlike the current dates and the original
         // duration, which refuse one.
         EXPECT_EQ(a.getRemainingDuration(), days(5));
       }},
      {"an actual finish", inProgress, T::ActualFinish, ActivityData(march(12, 10)), Mode::Edit,
       [](const Activity& a) {
         // March 12 10:00 lies within the last day, so the actual period runs to the midnight
         // after it, March 13.
         EXPECT_EQ(a.actualPeriod(), period(march(4), march(13)));
         EXPECT_EQ(a.currentNext(), march(13));
         EXPECT_TRUE(a.isFinished());
       }},
      {"an actual next as given", inProgress, T::ActualNext, ActivityData(march(12)), Mode::Raw,
       [](const Activity& a) {
         EXPECT_EQ(a.actualNext(), march(12));
         // The current next stays at March 13 although the activity now has an actual next of
         // March 12, because Raw does not bring the two together.
         EXPECT_EQ(a.currentNext(), march(13));
       }},
      {"an actual finish cleared in an edit", complete, T::ActualNext, no_data, Mode::Edit,
       [](const Activity& a) {
         EXPECT_TRUE(a.isInProgress());
         // Without its finish the activity is in progress again and needs work left to do, so the
         // remaining duration goes from 0 back to 5 days.
         EXPECT_EQ(a.getRemainingDuration(), days(5));
       }},
      {"an actual start on the actual finish", complete, T::ActualStart, ActivityData(march(2)), Mode::Raw,
       [](const Activity& a) { EXPECT_EQ(a.actualPeriod(), period(march(2), march(2))); }},
      {"an actual finish of a finish milestone", finishMilestone, T::ActualFinish, ActivityData(march(15)),
       Mode::Raw, [](const Activity& a) { EXPECT_EQ(a.actualPeriod(), period(march(16), march(16))); }},
      {"an actual period", inProgress, T::ActualPeriod, ActivityData(period(march(4), march(8))), Mode::Edit,
       reads(T::ActualPeriod, ActivityData(period(march(4), march(8))))},
      {"an early start", unstarted, T::EarlyStart, ActivityData(march(5)), Mode::Raw,
       reads(T::EarlyPeriod, ActivityData(period(march(5), march(9))))},
      {"an early start cleared", unstarted, T::EarlyStart, no_data, Mode::Edit,
       [](const Activity& a) { EXPECT_TRUE(a.earlyStart().is_not_a_date_time()); }},
      {"an early finish", unstarted, T::EarlyFinish, ActivityData(march(11, 8)), Mode::Raw,
       reads(T::EarlyPeriod, ActivityData(period(march(4), march(12))))},
      {"an early next", unstarted, T::EarlyNext, ActivityData(march(12)), Mode::Raw,
       reads(T::EarlyPeriod, ActivityData(period(march(4), march(12))))},
      {"an early period", unstarted, T::EarlyPeriod, ActivityData(period(march(5), march(6))), Mode::Raw,
       reads(T::EarlyPeriod, ActivityData(period(march(5), march(6))))},
      {"a late start", unstarted, T::LateStart, ActivityData(march(12)), Mode::Raw,
       reads(T::LatePeriod, ActivityData(period(march(12), march(16))))},
      {"a late finish", unstarted, T::LateFinish, ActivityData(march(18)), Mode::Raw,
       reads(T::LatePeriod, ActivityData(period(march(11), march(19))))},
      {"a late next cleared", unstarted, T::LateNext, no_data, Mode::Edit,
       [](const Activity& a) { EXPECT_TRUE(a.lateNext().is_not_a_date_time()); }},
      {"a late period", unstarted, T::LatePeriod, ActivityData(period(march(12), march(13))), Mode::Raw,
       reads(T::LatePeriod, ActivityData(period(march(12), march(13))))},
      {"an early path start", unstarted, T::EarlyPathStart, ActivityData(march(5)), Mode::Raw,
       reads(T::EarlyPathPeriod, ActivityData(period(march(5), march(9))))},
      {"an early path finish", unstarted, T::EarlyPathFinish, ActivityData(march(9, 1)), Mode::Raw,
       reads(T::EarlyPathPeriod, ActivityData(period(march(4), march(10))))},
      {"an early path next", unstarted, T::EarlyPathNext, ActivityData(march(10)), Mode::Raw,
       reads(T::EarlyPathPeriod, ActivityData(period(march(4), march(10))))},
      {"an early path period", unstarted, T::EarlyPathPeriod, ActivityData(period(march(6), march(8))), Mode::Raw,
       reads(T::EarlyPathPeriod, ActivityData(period(march(6), march(8))))},
      {"a late path start on a milestone", startMilestone, T::LatePathStart, ActivityData(march(12)), Mode::Raw,
       [](const Activity& a) { EXPECT_EQ(a.latePathPeriod(), period(march(12), march(12))); }},
      {"a late path finish", unstarted, T::LatePathFinish, ActivityData(march(17)), Mode::Raw,
       reads(T::LatePathPeriod, ActivityData(period(march(11), march(18))))},
      {"a late path next cleared", unstarted, T::LatePathNext, no_data, Mode::Edit,
       [](const Activity& a) { EXPECT_TRUE(a.latePathNext().is_not_a_date_time()); }},
      {"a late path period", unstarted, T::LatePathPeriod, ActivityData(period(march(12), march(14))), Mode::Raw,
       reads(T::LatePathPeriod, ActivityData(period(march(12), march(14))))},
      {"an activity type", unstarted, T::ActivityType, ActivityData(ActivityType::Hammock), Mode::Edit,
       reads(T::ActivityType, ActivityData(ActivityType::Hammock))},
      {"a budget", unstarted, T::BudgetedCost, ActivityData(dollars(2000)), Mode::Edit,
       reads(T::BudgetedCost, ActivityData(dollars(2000)))},
      {"a cost to date", inProgress, T::CostToDate, ActivityData(dollars(40)), Mode::Edit,
       [this](const Activity& a) {
         EXPECT_EQ(get(a, T::CostToDate), ActivityData(dollars(40)));
         // Giving a cost by hand also switches the calculation off; otherwise the next read would
         // work the cost out again and lose the 40.
         EXPECT_EQ(get(a, T::CostToDateCalculated), ActivityData(false));
       }},
      {"a calendar by its name", unstarted, T::Calendar, ActivityData(&sevenDayByName), Mode::Edit,
       [this](const Activity& a) { EXPECT_EQ(a.getCalendar(), storepoint->getCalendar("7 Day")); }},
      {"a cost account", inProgress, T::CostAccount, ActivityData(design), Mode::Edit,
       reads(T::CostAccount, ActivityData(design))},
      {"a free float", unstarted, T::FreeFloat, ActivityData(days(-2)), Mode::Raw,
       reads(T::FreeFloat, ActivityData(days(-2)))},
      {"a total float", unstarted, T::TotalFloat, ActivityData(days(8)), Mode::Raw,
       reads(T::TotalFloat, ActivityData(days(8)))},
      {"a path float in another unit, as given", unstarted, T::PathFloat,
       ActivityData(BaseSpan{16, BaseUnit::Hours}), Mode::Raw,
       [](const Activity& a) { EXPECT_EQ(a.getPathFloat(), (BaseSpan{16, BaseUnit::Hours})); }},
      {"a remaining duration", inProgress, T::RemainingDuration, ActivityData(days(3)), Mode::Edit,
       reads(T::RemainingDuration, ActivityData(days(3)))},
      {"a percent of the duration at completion", inProgress, T::AtCompletionPercentComplete,
       ActivityData(percent_t{0.25}), Mode::Edit,
       // 7 days at completion, three quarters left: 5.25 rounded down.
       [](const Activity& a) { EXPECT_EQ(a.getRemainingDuration(), days(5)); }},
      {"a percent of an unstarted task starts it", unstarted, T::OriginalPercentComplete,
       ActivityData(percent_t{0.5}), Mode::Edit,
       [](const Activity& a) {
         EXPECT_EQ(a.actualStart(), march(4));
         // Half of the 5 original days leaves 2.5, rounded down to 2. The activity had no actual
         // start, so it takes its current start, March 4, as one.
         EXPECT_EQ(a.getRemainingDuration(), days(2));
       }},
      {"a percent of 100 finishes a task", inProgress, T::AtCompletionPercentComplete, ActivityData(percent_t{1.0}),
       Mode::Edit,
       [](const Activity& a) {
         EXPECT_TRUE(a.isFinished());
         // At 100 percent nothing remains, and the activity counts as finished without an actual
         // finish being set separately.
         EXPECT_EQ(a.getRemainingDuration(), days(0));
       }},
      {"a percent of a finished task", complete, T::OriginalPercentComplete, ActivityData(percent_t{0.5}), Mode::Raw,
       [](const Activity& a) {
         EXPECT_TRUE(a.isFinished());
         // A percent on a finished activity is accepted but does not reopen it: the remaining
         // duration stays 0 even at 50 percent.
         EXPECT_EQ(a.getRemainingDuration(), days(0));
       }},
      {"a physical percent as given", unstarted, T::PhysicalPercentComplete, ActivityData(percent_t{1.5}),
       Mode::Edit, reads(T::PhysicalPercentComplete, ActivityData(percent_t{1.5}))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The setter works on a copy, so each case starts from the fixture's state whatever the
    // earlier ones wrote. A copy's new ID is not entered in the storepoint, which is also why the
    // second call below can set the same ID again without finding it in use.
    Activity copy = *c.activity;
    std::string reason;
    EXPECT_TRUE(activity_data_set(copy, storepoint, c.target, c.value, c.mode, &reason)) << reason;
    // A successful call must leave the reason empty, so a caller can tell success from refusal by
    // either the result or the text.
    EXPECT_EQ(reason, "");
    c.check(copy);
    // A value handed over is written alike.
    Activity handedOver = *c.activity;
    EXPECT_TRUE(activity_data_set(handedOver, storepoint, c.target, std::optional<ActivityData>(c.value), c.mode,
                                  &reason))
        << reason;
    // Compares whole activities, so a difference in any field that equality covers is caught,
    // beyond the ones the case's check reads.
    EXPECT_EQ(handedOver, copy);
  }
}

// Switches the cost to date between a fixed amount and one worked out from the budget and the
// progress. The steps build on each other: the 40 set first has to give way to the calculated
// cost, and the last steps show that a cost fixed again no longer follows the budget.
TEST_F(ActivityDataSetterTest, CostToDateIsCalculatedAgainOrFixed) {
  Activity copy = *inProgress;
  copy.setBudgetedCost(dollars(700));
  ASSERT_TRUE(activity_data_set_target(copy, T::CostToDate, ActivityData(dollars(40)), Mode::Edit));
  ASSERT_TRUE(activity_data_set_target(copy, T::CostToDateCalculated, ActivityData(true), Mode::Edit));
  EXPECT_EQ(get(copy, T::CostToDateCalculated), ActivityData(true));
  // Two of seven days done.
  EXPECT_EQ(get(copy, T::CostToDate), ActivityData(dollars(200)));
  ASSERT_TRUE(activity_data_set_target(copy, T::CostToDateCalculated, ActivityData(false), Mode::Edit));
  EXPECT_EQ(get(copy, T::CostToDateCalculated), ActivityData(false));
  // Turning the calculation off keeps the last calculated amount, 200, and does not bring back the
  // 40 set before it.
  EXPECT_EQ(get(copy, T::CostToDate), ActivityData(dollars(200)));
  copy.setBudgetedCost(dollars(1400));
  // If the cost were still calculated, doubling the budget to 1400 would make it 400. It stays at
  // 200, so it is held as a fixed amount.
  EXPECT_EQ(get(copy, T::CostToDate), ActivityData(dollars(200)));
}

TEST_F(ActivityDataSetterTest, AssignmentListsReplaceTheActivitysAssignments) {
  // Turns each assignment into a line of resource name, units and accrual number, so "Steel 6 1"
  // is 6 units accrued at the end. The lines are sorted so that the expectations do not depend on
  // the order in which the storepoint returns them.
  const auto listed = [this](const Activity& activity) {
    std::vector<std::string> names;
    for (const ResourceAssignment& assignment : assignmentsOf(activity)) {
      names.push_back(fmt::format("{} {} {}", assignment.resource->name(), assignment.allocation,
                                  static_cast<int>(assignment.accrueAt)));
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  // A resource given twice is assigned once, with the first quantities.
  const std::vector<ResourceAssignment> given{
      ResourceAssignment{{}, steel, ResourceAssignment::FixedType::Total, 6.0, ResourceAssignmentAccrueAt::End},
      ResourceAssignment{{}, bob, ResourceAssignment::FixedType::Base, 2.0, ResourceAssignmentAccrueAt::Start},
      ResourceAssignment{{}, steel, ResourceAssignment::FixedType::Total, 9.0, ResourceAssignmentAccrueAt::Start}};
  // The given list replaces the old one instead of adding to it: Alice, Bob and Steel were
  // assigned, and Alice goes because the list leaves her out. Steel comes twice, with 6 and then 9
  // units, and the 6 stands.
  ASSERT_TRUE(activity_data_set(*unstarted, storepoint, T::Resources, ActivityData(given), Mode::Raw));
  EXPECT_EQ(listed(*unstarted), (std::vector<std::string>{"Bob 2 0", "Steel 6 1"}));
  for (const ResourceAssignment& assignment : assignmentsOf(*unstarted)) {
    // The entries were given without an activity, so the setter has to enter this one's UUID in
    // each before storing it.
    EXPECT_EQ(assignment.activity, unstarted->getUuid());
  }
  // Another activity's assignments stay.
  EXPECT_EQ(listed(*inProgress), (std::vector<std::string>{"Alice 4 2"}));
  ASSERT_TRUE(activity_data_set(*unstarted, storepoint, T::Resources,
                                ActivityData(std::vector<ResourceAssignment>{}), Mode::Edit));
  // An empty list is a valid value and removes every assignment, whereas an empty optional is
  // refused for this field.
  EXPECT_TRUE(listed(*unstarted).empty());
}

TEST_F(ActivityDataSetterTest, ResourceListsKeepTheAssignmentsOfResourcesStillListed) {
  // What the Resources parser and getter give: the getter's list set back
  // changes nothing.
  const std::optional<ActivityData> held = get(*unstarted, T::Resources);
  // Stops the test here if the getter gave nothing, since an empty value would be refused below
  // and hide the real cause.
  ASSERT_TRUE(held);
  const std::vector<ResourceAssignment> before = assignmentsOf(*unstarted);
  ASSERT_TRUE(activity_data_set(*unstarted, storepoint, T::Resources, held, Mode::Edit));
  // A list of resources carries no units, so equality here shows that the assignments already held
  // were kept with their quantities and not built anew from the names.
  EXPECT_EQ(assignmentsOf(*unstarted), before);

  // Alice stays as she was, Bob and Steel go, Alice again is ignored; a new
  // resource gets a total of no units accrued prorated.
  ASSERT_TRUE(activity_data_set(*inProgress, storepoint, T::Resources,
                                ActivityData(std::vector<std::shared_ptr<Resource>>{steel, alice, steel}),
                                Mode::Edit));
  const std::optional<ResourceAssignment> alices = storepoint->resources().getAssignment(inProgress->getUuid(),
                                                                                         alice->uuid());
  ASSERT_TRUE(alices);
  // Alice keeps the 4 units and base type she had before the call. A setter that removed
  // everything and assigned the list afresh would give her the total of 0 that Steel gets below.
  EXPECT_EQ(alices->allocation, 4.0);
  EXPECT_EQ(alices->fixedType, ResourceAssignment::FixedType::Base);
  const std::optional<ResourceAssignment> steels = storepoint->resources().getAssignment(inProgress->getUuid(),
                                                                                         steel->uuid());
  ASSERT_TRUE(steels);
  EXPECT_EQ(steels->allocation, 0.0);
  EXPECT_EQ(steels->fixedType, ResourceAssignment::FixedType::Total);
  EXPECT_EQ(steels->accrueAt, ResourceAssignmentAccrueAt::Prorated);
  // Steel is named twice in the list but assigned once, which makes two assignments together with
  // Alice.
  EXPECT_EQ(assignmentsOf(*inProgress).size(), 2u);

  ASSERT_TRUE(activity_data_set(*inProgress, storepoint, T::Resources,
                                ActivityData(std::vector<std::shared_ptr<Resource>>{}), Mode::Edit));
  EXPECT_TRUE(assignmentsOf(*inProgress).empty());
  // Emptying one activity's list must not reach another's: the unstarted activity still has its
  // three.
  EXPECT_EQ(assignmentsOf(*unstarted).size(), 3u);
}

// A stored activity takes a new ID or UUID in the storepoint's indexes at
// once; its resource and code assignments and user-defined values follow a
// new UUID.
TEST_F(ActivityDataSetterTest, AStoredActivityIsFoundUnderItsNewIdAndUuid) {
  // Kept before the change, because the activity itself no longer knows its old UUID afterwards
  // and the test has to show that nothing is left under it.
  const boost::uuids::uuid oldUuid = unstarted->getUuid();
  const boost::uuids::uuid newUuid = generate_uuid();
  ASSERT_TRUE(activity_data_set(*unstarted, storepoint, T::Uuid, ActivityData(newUuid), Mode::Raw));
  EXPECT_EQ(unstarted->getUuid(), newUuid);
  // The same object is found under the new key, so pointers to the activity held elsewhere stay
  // valid across the change.
  EXPECT_EQ(storepoint->findActivity(newUuid), unstarted);
  EXPECT_EQ(storepoint->findActivity(oldUuid), nullptr);
  EXPECT_EQ(assignmentsOf(*unstarted).size(), 3u);
  EXPECT_TRUE(storepoint->resources().assignmentsOfActivity(oldUuid).empty());
  EXPECT_EQ(storepoint->getAssignedCodes(newUuid).size(), 1u);
  EXPECT_TRUE(storepoint->getAssignedCodes(oldUuid).empty());
  // Reads a total that depends on the assignments, which shows that the getter reaches them
  // through the new UUID as well.
  EXPECT_EQ(get(*unstarted, T::LaborResourcesOriginalUnits), ActivityData(50.0));
  EXPECT_EQ(get_user_defined_value(*unstarted, numberField.uuid()), UserDefinedValue(2.5));

  // Runs on the activity that already has its new UUID, so a change of ID must also work after one
  // of UUID. The old ID has to stop finding it, or two IDs would lead to one activity.
  ASSERT_TRUE(activity_data_set(*unstarted, storepoint, T::Id, ActivityData(std::string("B100")), Mode::Edit));
  EXPECT_EQ(storepoint->findActivityById("B100"), unstarted);
  EXPECT_EQ(storepoint->findActivityById("A100"), nullptr);
}

// An edited copy is entered by the caller: storing it re-keys the
// assignments held under the old UUID.
TEST_F(ActivityDataSetterTest, AnEditedCopyIsEnteredWhenStored) {
  const boost::uuids::uuid oldUuid = unstarted->getUuid();
  const boost::uuids::uuid newUuid = generate_uuid();
  Activity copy = *unstarted;
  ASSERT_TRUE(activity_data_set(copy, storepoint, T::Uuid, ActivityData(newUuid), Mode::Edit));
  // The setter has changed the copy alone, and the storepoint still finds the stored activity
  // under its old UUID.
  EXPECT_EQ(storepoint->findActivity(oldUuid), unstarted);
  // The stored activity must be found by a key the edit left alone. The copy has a new UUID, so it
  // is matched by ID; matched by UUID it would not meet the stored one.
  ASSERT_TRUE(storepoint->setActivity(copy, Storepoint::ById));
  // The stored object takes over the copy's values in place, so the fixture's pointer is still the
  // one found.
  EXPECT_EQ(storepoint->findActivity(newUuid), unstarted);
  EXPECT_EQ(storepoint->resources().assignmentsOfActivity(newUuid).size(), 3u);
  EXPECT_TRUE(storepoint->resources().assignmentsOfActivity(oldUuid).empty());
  EXPECT_EQ(storepoint->getAssignedCodes(newUuid).size(), 1u);

  // Copied only after the first change was stored, so it carries the new UUID, which the
  // storepoint now knows.
  Activity renamed = *unstarted;
  ASSERT_TRUE(activity_data_set(renamed, storepoint, T::Id, ActivityData(std::string("B100")), Mode::Edit));
  EXPECT_EQ(storepoint->findActivityById("A100"), unstarted);
  // The reverse of the case above: here the ID has changed, so the UUID has to identify the stored
  // activity.
  ASSERT_TRUE(storepoint->setActivity(renamed, Storepoint::ByUuid));
  EXPECT_EQ(storepoint->findActivityById("B100"), unstarted);
}

// The storepoint argument stands in for an activity that belongs to none.
TEST_F(ActivityDataSetterTest, AnActivityOfNoStorepointUsesTheGivenOne) {
  // Has no storepoint of its own, so the one passed to the setter decides whether IDs can be
  // compared and calendars looked up.
  Activity loose("Z1", nullptr);
  Calendar sevenDay("7 Day");
  // A100 is taken in the fixture's storepoint, but with none to ask there is nothing to compare
  // with and the ID is accepted.
  EXPECT_TRUE(activity_data_set(loose, nullptr, T::Id, ActivityData(std::string("A100")), Mode::Raw));
  std::string reason;
  // A calendar has to be found in a storepoint by its name, so without one the call is refused,
  // where the ID above went through.
  EXPECT_FALSE(activity_data_set(loose, nullptr, T::Calendar, ActivityData(&sevenDay), Mode::Raw, &reason));
  EXPECT_EQ(reason, "The activity belongs to no storepoint.");
  // With a storepoint passed in, the uniqueness check applies to the loose activity too, and A110
  // is refused.
  EXPECT_FALSE(activity_data_set(loose, storepoint, T::Id, ActivityData(std::string("A110")), Mode::Raw, &reason));
  EXPECT_EQ(reason, "ID 'A110' is already in use.");
  EXPECT_TRUE(activity_data_set(loose, storepoint, T::Calendar, ActivityData(&sevenDay), Mode::Raw));
  // The calendar stored is the storepoint's own and not the local one of the same name, just as
  // for an activity that belongs to the storepoint.
  EXPECT_EQ(loose.getCalendar(), storepoint->getCalendar("7 Day"));
}

TEST_F(ActivityDataSetterTest, APercentOutOfRangeIsLogged) {
  testing::LogCapture log;
  EXPECT_FALSE(activity_data_set_target(*unstarted, T::OriginalPercentComplete, ActivityData(percent_t{2.0}),
                                        Mode::Edit));
  // A call that passes no reason string still leaves a trace: one warning, naming the activity by
  // its ID. The list comparison also fails if a second warning is logged. 2.0 is printed as a
  // fraction, not as 200 percent.
  EXPECT_EQ(log.texts(LogLevel::warning), std::vector<std::string>{"Activity A100: Invalid percent value ( 2 )."});
  // An accepted percent would have started the task, so this shows that the range is checked
  // before the actual start is written.
  EXPECT_TRUE(unstarted->isUnstarted());
}

} // namespace
} // namespace tvx
