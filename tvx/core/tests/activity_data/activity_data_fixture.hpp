/*
 * Builds one project by hand in the fixture's constructor and gives tests helpers to add
 * activities, link them and form the data context a getter needs. The steps depend on each other:
 * the storepoint comes first, then its accounts, resources, codes and fields, then the activities,
 * and last the links and assignments that refer to them. Dates, durations and floats are all
 * stored as given, so they have to be kept consistent by hand. Periods end at the midnight after
 * their last day, so 4 - 8 March is entered as march(4) to march(9). Expected texts in the tests
 * are worked out from these numbers, so a change here reaches many tables.
 */
#pragma once

// A small project for the activity data tests: one storepoint in days on
// the "5 Day" calendar starting Monday 4 March 2024, a layout, resources
// with assignments, a cost-account tree, an activity code and user-defined
// fields, and activities in every state:
//
//   A120  complete task, 26 Feb - 1 Mar
//   A100  unstarted task, 4 - 8 Mar (5 days), scheduled: early 4 - 8 Mar,
//         late 11 - 15 Mar; total and path float 5 days, free float 0
//   A110  task in progress, 4 - 12 Mar (7 days), 2 days done, 5 remaining
//   M100  start milestone on 11 Mar
//   M200  finish milestone on 15 Mar (its instant is 16 Mar 00:00)
//   H100  hammock, unscheduled
//
//   A120 -FS-> A100 -FS (driving)-> A110 -FS+2d-> M200, M100 -SS-> M200

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/calendar_activity.hpp"
#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/cost/cost_account.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/core/values/user_defined_field.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace tvx::testing {

// Month and day must form a real date, as Boost throws for one like 30 February. The hour is added
// as a duration to that day's midnight.
inline boost::posix_time::ptime day_in_2024(int month, int day, int hour = 0) {
  return boost::posix_time::ptime(boost::gregorian::date(2024, static_cast<unsigned short>(month),
                                                         static_cast<unsigned short>(day)),
                                  boost::posix_time::hours(hour));
}
// No data: what parsing or setting a value the field refuses gives.
inline const std::optional<ActivityData> no_data;
// Currency counts thousandths, so dollars(10) holds 10000.
inline currency_t dollars(std::int64_t amount) { return currency_t{amount * 1000}; }

// The members are public so that tables of cases can point at them.
class ActivityDataFixture : public ::testing::Test {
public:
  // The clock stands at 1 March, before the storepoint's start and its data date. The project is
  // default-constructed between the two members initialised here.
  ActivityDataFixture()
      : clock(boost::gregorian::date(2024, 3, 1)), layout(generate_uuid(), "Layout") {
    storepoint = project.createStorepoint("Current", true);
    storepoint->setStartDate(march(4));
    // Two working days after the start, which matches A110: 2 days of actual duration and early
    // dates from 6 March.
    storepoint->setDataDate(march(6));
    layout.setStorepoint(storepoint);

    // Points at the account inside the storepoint's own tree, not at the temporary passed in; A100
    // is later charged to it by uuid.
    design = &storepoint->costAccounts().addChild(CostAccount("Design"));

    // The two amounts are the cost per unit and the cost per use. Alice's 40 units on A100 thus
    // cost 40 x 10 + 5 = 405 dollars.
    alice = std::make_shared<Resource>("Alice", ResourceType::Labor, "h", 1.0, BaseUnit::Hours, 1, dollars(10),
                                       dollars(5));
    // No cost per use: 10 units at 20 dollars make 200, which brings the labor cost of A100 to
    // 605.
    bob = std::make_shared<Resource>("Bob", ResourceType::Labor, "h", 1.0, BaseUnit::Hours, 1, dollars(20),
                                     currency_t{});
    // A material, so its 3 units at 100 dollars stay out of the labor totals.
    steel = std::make_shared<Resource>("Steel", ResourceType::Material, "t", 100.0, BaseUnit::Days, 1, dollars(100),
                                       currency_t{});
    storepoint->resources().addResource(alice);
    storepoint->resources().addResource(bob);
    storepoint->resources().addResource(steel);

    ActivityCode code("Phase", generate_uuid());
    code.addValue(ActivityCodeValue("Build", generate_uuid()));
    code.addValue(ActivityCodeValue("Test", generate_uuid()));
    // Only the uuid is kept. Later steps and tests look the code up in the storepoint instead of
    // using this local object.
    phase = code.uuid();
    storepoint->addActivityCode(code);

    // Replaces the placeholder members before the fields are added, so that the uuids the tests
    // read from the members are those in the storepoint.
    textField = UserDefinedField("Owner", UserDefinedFieldType::Text);
    numberField = UserDefinedField("Weight", UserDefinedFieldType::Number);
    dateField = UserDefinedField("Review", UserDefinedFieldType::Date);
    storepoint->addUserDefinedField(textField);
    storepoint->addUserDefinedField(numberField);
    storepoint->addUserDefinedField(dateField);

    // 26 February is a Monday and 1 March a Friday, so the dates span the 5 working days given. No
    // early dates are set, which is why the tests expect this task to be unscheduled.
    complete = add("A120", ActivityType::Task, day_in_2024(2, 26), march(2), 5);
    complete->setActualDates(make_date_period(day_in_2024(2, 26), march(2)));
    complete->setActualDuration(days(5));
    complete->setRemainingDuration(days(0));

    unstarted = add("A100", ActivityType::Task, march(4), march(9), 5);
    unstarted->setConstraint(constraints::StartNoEarlier{march(4)});
    unstarted->setDescription("Foundations");
    unstarted->setNotes("Check drawings");
    unstarted->setBudgetedCost(dollars(1000));
    unstarted->setPhysicalPercentComplete(percent_t{0.25});
    unstarted->setCostAccount(design->uuid());
    unstarted->setTopologicalIndex(3);
    unstarted->setEarlyDates(make_date_period(march(4), march(9)));
    // One week after the early dates, that is 5 working days, in agreement with the total float of
    // 5 set below.
    unstarted->setLateDates(make_date_period(march(11), march(16)));
    unstarted->setEarlyPathDates(make_date_period(march(4), march(9)));
    unstarted->setLatePathDates(make_date_period(march(11), march(16)));
    unstarted->setFreeFloat(days(0));
    unstarted->setTotalFloat(days(5));
    unstarted->setPathFloat(days(5));
    unstarted->setUserDefinedValue(textField.uuid(), std::string("Kim"));
    unstarted->setUserDefinedValue(numberField.uuid(), 2.5);

    inProgress = add("A110", ActivityType::Task, march(4), march(13), 7);
    // Only the start is set, so the task has begun but has no actual finish. The 2 days done and 5
    // remaining add up to the original 7.
    inProgress->setActualStart(march(4));
    inProgress->setActualDuration(days(2));
    inProgress->setRemainingDuration(days(5));
    inProgress->setEarlyDates(make_date_period(march(6), march(13)));
    inProgress->setLateDates(make_date_period(march(6), march(13)));
    inProgress->setFreeFloat(days(0));
    inProgress->setTotalFloat(days(0));
    inProgress->setPathFloat(days(0));

    startMilestone = add("M100", ActivityType::StartMilestone, march(11), march(11), 0);
    // A milestone's period is empty. At midnight of 16 March its finish reads as 15 March and its
    // next as 16 March.
    finishMilestone = add("M200", ActivityType::FinishMilestone, march(16), march(16), 0);
    hammock = add("H100", ActivityType::Hammock, march(4), march(9), 1);
    hammock->setEarlyDates(unset_date_period());

    relate(complete, unstarted, RelationshipType::FinishToStart, days(0));
    relate(unstarted, inProgress, RelationshipType::FinishToStart, days(0));
    // Index 0 is the link to A110 made just above, so this has to follow that call.
    unstarted->setSuccessorDriving(0, true);
    relate(inProgress, finishMilestone, RelationshipType::FinishToStart, days(2));
    // Comes after the link from A110, and the expected predecessor list of M200 names the two in
    // that order.
    relate(startMilestone, finishMilestone, RelationshipType::StartToStart, days(0));

    // Alice 8 units per day on A100 (40 units), Bob 10 units in total on
    // A100, Steel 3 units on A100; Alice 4 units per day on A110.
    storepoint->resources().addAssignment(ResourceAssignment{unstarted->getUuid(), alice,
                                                             ResourceAssignment::FixedType::Base, 8.0,
                                                             ResourceAssignmentAccrueAt::Prorated});
    // A total of 10 units over 5 days makes 2 per day; accruing at the end puts the start of
    // accrual on the last day, 8 March.
    storepoint->resources().addAssignment(ResourceAssignment{unstarted->getUuid(), bob,
                                                             ResourceAssignment::FixedType::Total, 10.0,
                                                             ResourceAssignmentAccrueAt::End});
    storepoint->resources().addAssignment(ResourceAssignment{unstarted->getUuid(), steel,
                                                             ResourceAssignment::FixedType::Total, 3.0,
                                                             ResourceAssignmentAccrueAt::Start});
    // 4 units per day for 7 days make 28: 8 for the 2 days done and 20 for the 5 remaining.
    storepoint->resources().addAssignment(ResourceAssignment{inProgress->getUuid(), alice,
                                                             ResourceAssignment::FixedType::Base, 4.0,
                                                             ResourceAssignmentAccrueAt::Prorated});
    // The first value is "Build", as values were added in that order.
    storepoint->assignCode(unstarted->getUuid(), phase, storepoint->findActivityCode(phase)->values()[0].uuid());
  }

  // Fills a local activity and moves it into the storepoint. Changes made afterwards have to go
  // through the returned pointer, as the local one is gone. The parameter next is the midnight
  // after the last day.
  Activity* add(const std::string& id, ActivityType type, boost::posix_time::ptime start,
                boost::posix_time::ptime next, std::int32_t duration) {
    Activity activity(id, storepoint);
    activity.setType(type);
    activity.setCurrentDates(make_date_period(start, next));
    // For types without a duration the argument is ignored. For the others all three durations
    // start equal, as for work not begun; the constructor then adjusts those that have progressed.
    if (has_duration_type(type)) {
      activity.setOriginalDurationValue(days(duration));
      activity.setAtCompletionDuration(days(duration));
      activity.setRemainingDuration(days(duration));
    }
    return storepoint->createActivity(std::move(activity));
  }

  void relate(Activity* predecessor, Activity* successor, RelationshipType type, BaseSpan lag) {
    // ASSERT_EQ returns from the function on failure, which needs a void function. It leaves only
    // this helper: the constructor carries on and the test is marked as failed.
    ASSERT_EQ(storepoint->createRelationship(Relationship(predecessor, successor, type, lag, false), false), 4);
  }

  // The cast is needed because this method is const while the context takes a pointer to a mutable
  // project.
  DataContext context(const Activity* activity) const {
    return DataContext{activity, const_cast<Project*>(&project), storepoint, &layout, nullptr};
  }

  // Declared first, so it is constructed before the project and layout and destroyed after them.
  ScopedFixedClock clock;
  Project project;
  GanttLayout layout;
  Storepoint* storepoint = nullptr;
  CostAccount* design = nullptr;
  std::shared_ptr<Resource> alice;
  std::shared_ptr<Resource> bob;
  std::shared_ptr<Resource> steel;
  boost::uuids::uuid phase{};
  UserDefinedField textField{"", UserDefinedFieldType::Text};
  UserDefinedField numberField{"", UserDefinedFieldType::Number};
  UserDefinedField dateField{"", UserDefinedFieldType::Date};
  // These pointers refer to activities held by the storepoint and are null until the constructor
  // has added them.
  Activity* complete = nullptr;
  Activity* unstarted = nullptr;
  Activity* inProgress = nullptr;
  Activity* startMilestone = nullptr;
  Activity* finishMilestone = nullptr;
  Activity* hammock = nullptr;
};

// The fixture's activities by their IDs, for tables of cases in its tests.
inline constexpr Activity* ActivityDataFixture::*A100 = &ActivityDataFixture::unstarted;
// A pointer to a member, not to an activity: each test has its own fixture, so the activity is
// only found when a test applies the constant to itself with this->*.
inline constexpr Activity* ActivityDataFixture::*A110 = &ActivityDataFixture::inProgress;
inline constexpr Activity* ActivityDataFixture::*A120 = &ActivityDataFixture::complete;
inline constexpr Activity* ActivityDataFixture::*M100 = &ActivityDataFixture::startMilestone;
inline constexpr Activity* ActivityDataFixture::*M200 = &ActivityDataFixture::finishMilestone;
inline constexpr Activity* ActivityDataFixture::*H100 = &ActivityDataFixture::hammock;

} // namespace tvx::testing
