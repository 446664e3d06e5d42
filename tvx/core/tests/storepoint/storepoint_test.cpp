/*
 * Exercises a Storepoint, the container that owns activities, their calendars and resources,
 * through a fixture that pins the clock and builds an empty one per test. Activities enter through
 * createActivity, are found again by ID or uuid, are replaced by setActivity, and leave one at a
 * time, in bulk or by clearing. Alongside the visible result, many tests compare the revision
 * counter with a value read beforehand, because refused calls count in some paths and not in
 * others. The project's start and finish come from a date index that follows the storepoint's own
 * calls, so a date set straight on an activity stays out of them until a write-back or a rebuild.
 * Listeners are plain function pointers paired with an object pointer, and log text is checked
 * through a capture object.
 */
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/calendar/program_calendars.hpp"
#include "tvx/core/resource/resource.hpp"
#include "tvx/core/resource/resource_assignment.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;
using boost::posix_time::time_duration;

using tvx::testing::tick;
using tvx::testing::day;
using tvx::testing::monday;
using tvx::testing::days;

// Members are built in the order they are declared, so the clock is already fixed when the
// storepoint reads the time for its creation and data dates.
class StorepointTest : public ::testing::Test {
protected:
  // The time of day is deliberately not midnight: the creation time must keep 10:15:30 while the
  // data date must come out as the bare Monday.
  StorepointTest() : clock(ptime(date(2024, 3, 4), time_duration(10, 15, 30))), storepoint("Planned", BaseUnit::Days, nullptr) {}

  // Creates an activity over the half-open period from day start to day start + length, so
  // add("A", 2, 3) covers days 2, 3 and 4 and ends just before day 5. Returns the stored activity,
  // or null when the storepoint refuses it, for instance over a duplicate ID.
  Activity* add(const std::string& id, int start = 0, int length = 1) {
    Activity activity(id, &storepoint);
    activity.setCurrentDates(make_date_period(day(start), day(start + length)));
    return storepoint.createActivity(std::move(activity));
  }

  // Must stay above the storepoint; declared below it, the clock would be fixed after the creation
  // time had been taken.
  testing::ScopedFixedClock clock;
  Storepoint storepoint;
};

// With no activities there is nothing to take dates from: the project start falls back to the
// Monday, while the finish is not_a_date_time rather than some default day.
TEST_F(StorepointTest, NewStorepointDefaults) {
  EXPECT_EQ(storepoint.getName(), "Planned");
  EXPECT_FALSE(storepoint.getUuid().is_nil());
  EXPECT_TRUE(storepoint.getParentUuid().is_nil());
  EXPECT_EQ(storepoint.getCreationTime(), ptime(date(2024, 3, 4), time_duration(10, 15, 30)));
  EXPECT_EQ(storepoint.getDataDate(), monday);
  EXPECT_EQ(storepoint.getStartDate(), monday);
  EXPECT_EQ(storepoint.projectStart(), monday);
  EXPECT_TRUE(storepoint.projectFinish().is_not_a_date_time());
  EXPECT_EQ(storepoint.getIdIncrement(), 10);
  EXPECT_EQ(storepoint.getBaseUnit(), BaseUnit::Days);
  const SchedulingOptions& options = storepoint.getOptions();
  EXPECT_EQ(options.statusOn, StatusOn::Current);
  EXPECT_EQ(options.outOfSequenceLogic, OutOfSequenceLogic::RetainedLogic);
  EXPECT_TRUE(options.useActuals);
  EXPECT_FALSE(options.useDataDate);
  EXPECT_TRUE(options.useConstraints);
  EXPECT_EQ(options.progressContinuity, ProgressContinuity::Contiguous);
  EXPECT_EQ(options.lagCalendar, LagCalendar::Successor);
  EXPECT_EQ(options.computedEarlyDates, 1);
  EXPECT_EQ(storepoint.costAccounts().name(), "Total Project");
  EXPECT_TRUE(storepoint.costAccounts().children().empty());
  EXPECT_EQ(storepoint.getDefaultCalendar(), nullptr);
  EXPECT_EQ(storepoint.revisionCount(), 0u);
  EXPECT_EQ(storepoint.activityCount(), 0u);
}

// A valid time is cut to its midnight, so day 3 at 14:30 is stored as day 3. A value that is no
// real time leaves the earlier date in place and logs one error. Neither setter counts a revision.
TEST_F(StorepointTest, DataDateIsAMidnightAndSpecialValuesAreRefused) {
  testing::LogCapture log;
  storepoint.setDataDate(day(3) + boost::posix_time::hours(14) + boost::posix_time::minutes(30));
  EXPECT_EQ(storepoint.getDataDate(), day(3));
  for (const ptime bad : {ptime(), ptime(boost::posix_time::pos_infin), ptime(boost::posix_time::neg_infin)}) {
    storepoint.setDataDate(bad);
    EXPECT_EQ(storepoint.getDataDate(), day(3));
  }
  // Three records for three bad values also shows that the valid call before them logged nothing.
  const auto records = log.records();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].level, LogLevel::error);
  EXPECT_EQ(records[0].text, "Attempting to set data date to an invalid value. Aborting");
  EXPECT_EQ(records[0].function, "tvx::Storepoint::setDataDate");
  // rfind with position 0 can match just at the front, so this is a prefix test: the logged path
  // must be relative to the source root, not absolute.
  EXPECT_EQ(records[0].file.rfind("tvx/core/src/storepoint", 0), 0u) << records[0].file;
  storepoint.setStartDate(day(2) + boost::posix_time::hours(5));
  EXPECT_EQ(storepoint.getStartDate(), day(2));
  EXPECT_EQ(storepoint.revisionCount(), 0u);
}

// One successful creation sets the back pointer, fills both lookups, tells the listeners, gives a
// cost account and counts a single revision.
TEST_F(StorepointTest, CreatingIndexesAndAnnounces) {
  std::vector<Activity*> added;
  // A lambda without captures converts to a function pointer, so its state travels through the
  // object pointer, which the callback casts back to the type registered here.
  storepoint.addAddedListener(&added, [](void* list, Activity* activity) {
    static_cast<std::vector<Activity*>*>(list)->push_back(activity);
  });
  Activity* a = add("A10", 2, 3);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->getStorepoint(), &storepoint);
  EXPECT_EQ(storepoint.findActivity(a->getUuid()), a);
  EXPECT_EQ(storepoint.findActivityById("A10"), a);
  EXPECT_EQ(storepoint.getActivityById("A10"), a);
  EXPECT_EQ(added, std::vector<Activity*>{a});
  // An activity that names no cost account is put under the root of the storepoint's account tree.
  EXPECT_EQ(a->getCostAccount(), storepoint.costAccounts().uuid());
  EXPECT_EQ(storepoint.revisionCount(), 1u);
  EXPECT_EQ(storepoint.projectStart(), day(2));
  // Finishes are inclusive: start 2 plus length 3 gives the exclusive end day 5, and one tick less
  // is the last moment of work.
  EXPECT_EQ(storepoint.projectFinish(), day(5) - tick);

  // Starts earlier and ends later than A10, so both project dates have to move, to day 0 and to
  // the end of day 9.
  Activity* b = add("A20", 0, 10);
  EXPECT_EQ(storepoint.projectStart(), day(0));
  EXPECT_EQ(storepoint.projectFinish(), day(10) - tick);
  std::vector<Activity*> all;
  storepoint.getActivities(all);
  // The list follows creation order, not dates; sorted by start, A20 would come first.
  EXPECT_EQ(all, (std::vector<Activity*>{a, b}));

  // A cost account chosen before creation is kept, so the root account is a fallback and does not
  // overwrite.
  Activity with_account("A30", &storepoint);
  const boost::uuids::uuid account = generate_uuid();
  with_account.setCostAccount(account);
  EXPECT_EQ(storepoint.createActivity(std::move(with_account))->getCostAccount(), account);
}

// Callers that compare revision counts must expect a change even when createActivity returns null:
// two refusals here raise the counter by two while the activity count stays at one.
TEST_F(StorepointTest, DuplicateIdsAndUuidsAreRefusedButCountARevision) {
  testing::LogCapture log;
  Activity* a = add("A10");
  const std::uint32_t before = storepoint.revisionCount();
  Activity same_id("A10", &storepoint);
  // The message quotes the uuid of the refused activity, not of the stored one, so it is read
  // before the activity is moved away.
  const std::string new_uuid = boost::uuids::to_string(same_id.getUuid());
  EXPECT_EQ(storepoint.createActivity(std::move(same_id)), nullptr);
  EXPECT_EQ(storepoint.activityCount(), 1u);
  EXPECT_EQ(storepoint.revisionCount(), before + 1);

  // The ID is free and just the uuid clashes, which reaches the second check and its own message.
  Activity same_uuid("B", a->getUuid(), &storepoint);
  EXPECT_EQ(storepoint.createActivity(std::move(same_uuid)), nullptr);
  const std::string uuid = boost::uuids::to_string(a->getUuid());
  EXPECT_TRUE(log.contains(LogLevel::error,
                           "Activity 'A10' (" + new_uuid + ") not created. An activity with this ID already exists"));
  EXPECT_TRUE(log.contains(LogLevel::error,
                           "Activity 'B' (" + uuid + ") not created. An activity with this uuid already exists"));
  EXPECT_EQ(storepoint.revisionCount(), before + 2);
}

// An activity made in the storepoint's room is taken in as it stands, not
// moved; refused, it is destroyed and its room given back; one made by
// another storepoint is moved in.
TEST_F(StorepointTest, ActivitiesMadeInPlaceAreTakenInAsTheyStand) {
  // Captures the error texts of the two refusals further down.
  testing::LogCapture log;
  std::vector<Activity*> added;
  storepoint.addAddedListener(&added, [](void* list, Activity* activity) {
    static_cast<std::vector<Activity*>*>(list)->push_back(activity);
  });
  const ptime created(date(2024, 1, 2), time_duration(9, 0, 0));
  const boost::uuids::uuid uuid = generate_uuid();
  // Making an activity builds it in the storepoint's memory but does not enter it: the count stays
  // 0 and lookups begin to work with createActivity.
  ArenaActivityPtr made = storepoint.makeActivity("A10", uuid, created);
  ASSERT_NE(made, nullptr);
  made->setCurrentDates(make_date_period(day(2), day(5)));
  // The owning pointer is given up in the next call, so the bare address is kept to show that the
  // stored activity is the same object.
  Activity* const room = made.get();
  EXPECT_EQ(storepoint.activityCount(), 0u);
  Activity* a = storepoint.createActivity(std::move(made));
  ASSERT_EQ(a, room);
  EXPECT_EQ(a->getId(), "A10");
  EXPECT_EQ(a->getUuid(), uuid);
  EXPECT_EQ(a->getStorepoint(), &storepoint);
  EXPECT_EQ(storepoint.findActivityById("A10"), a);
  EXPECT_EQ(storepoint.findActivity(uuid), a);
  EXPECT_EQ(a->getCostAccount(), storepoint.costAccounts().uuid());
  EXPECT_EQ(added, std::vector<Activity*>{a});
  EXPECT_EQ(storepoint.projectStart(), day(2));
  // The single revision belongs to createActivity; makeActivity did not count one.
  EXPECT_EQ(storepoint.revisionCount(), 1u);

  // Refused by its ID, then by its uuid: a revision each, nothing added.
  const boost::uuids::uuid other_uuid = generate_uuid();
  // Takes an ID already in use with a fresh uuid, so the refusal can come from the ID alone.
  ArenaActivityPtr same_id = storepoint.makeActivity("A10", other_uuid, created);
  // Kept as an address to compare with later; the object itself is gone once it has been refused.
  Activity* const refused_room = same_id.get();
  EXPECT_EQ(storepoint.createActivity(std::move(same_id)), nullptr);
  EXPECT_EQ(storepoint.createActivity(storepoint.makeActivity("B", uuid, created)), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::error,
                           "Activity 'A10' (" + boost::uuids::to_string(other_uuid) +
                               ") not created. An activity with this ID already exists"));
  EXPECT_TRUE(log.contains(LogLevel::error,
                           "Activity 'B' (" + boost::uuids::to_string(uuid) +
                               ") not created. An activity with this uuid already exists"));
  EXPECT_EQ(storepoint.activityCount(), 1u);
  EXPECT_EQ(storepoint.revisionCount(), 3u);
  // An empty pointer is accepted as input and yields null instead of being dereferenced.
  EXPECT_EQ(storepoint.createActivity(ArenaActivityPtr()), nullptr);
  // The refused one's room is the next one's.
  Activity* b = storepoint.createActivity(storepoint.makeActivity("B", generate_uuid(), created));
  // Two refusals lie between, and each gave its room back, so the first refused address is free
  // again for this activity.
  EXPECT_EQ(b, refused_room);

  Storepoint other("Other", BaseUnit::Days, nullptr);
  // This activity lives in the other storepoint's memory, so it cannot be adopted where it stands
  // and its contents are moved across. The uuid is read first, since the source is given up by the
  // call.
  ArenaActivityPtr foreign = other.makeActivity("C", generate_uuid(), created);
  const boost::uuids::uuid foreign_uuid = foreign->getUuid();
  Activity* c = storepoint.createActivity(std::move(foreign));
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->getStorepoint(), &storepoint);
  EXPECT_EQ(storepoint.findActivity(foreign_uuid), c);
  // Made there but not created there, so the other storepoint had nothing to remove.
  EXPECT_EQ(other.activityCount(), 0u);
  EXPECT_EQ(added, (std::vector<Activity*>{a, b, c}));
}

// Prefetching is a hint for speed: it may be given keys that exist, keys that do not, or come
// before the first activity, and must leave counts, lookups and later creations as they were.
TEST_F(StorepointTest, AHintOfActivityKeysChangesNothing) {
  // Before any activity the indexes have no slots to fetch.
  const boost::uuids::uuid fresh = generate_uuid();
  storepoint.prefetchActivityKeys("A10", fresh);
  const std::uint32_t before = storepoint.revisionCount();
  Activity* a = add("A10");
  storepoint.prefetchActivityKeys("A10", a->getUuid());
  storepoint.prefetchActivityKeys("B", fresh);
  // The one extra revision comes from adding A10; the hints around it add none.
  EXPECT_EQ(storepoint.revisionCount(), before + 1);
  EXPECT_EQ(storepoint.activityCount(), 1u);
  EXPECT_EQ(storepoint.findActivityById("A10"), a);
  EXPECT_EQ(storepoint.findActivityById("B"), nullptr);
  EXPECT_NE(storepoint.createActivity(Activity("B", fresh, &storepoint)), nullptr);
}

// Missing current dates are filled in on creation from the data date and the remaining duration.
// Here 3 days from day 7 give an exclusive end of day 10; no calendar has been added, so no day is
// skipped.
TEST_F(StorepointTest, ActivitiesWithoutDatesStartAtTheDataDate) {
  storepoint.setDataDate(day(7));
  Activity task("T", &storepoint);
  task.setRemainingDuration(days(3), 1);
  Activity* stored = storepoint.createActivity(std::move(task));
  EXPECT_EQ(stored->currentStart(), day(7));
  EXPECT_EQ(stored->currentNext(), day(10));
  EXPECT_EQ(stored->currentFinish(), day(10) - tick);

  // A milestone has no length, so start and exclusive end are both day 7, where an ordinary period
  // would have its end later.
  Activity milestone("M", &storepoint);
  milestone.setType(ActivityType::FinishMilestone);
  stored = storepoint.createActivity(std::move(milestone));
  EXPECT_EQ(stored->currentStart(), day(7));
  EXPECT_EQ(stored->currentNext(), day(7));

  // A half-set period is replaced too.
  Activity open("O", &storepoint);
  // With a start but no end the period is unusable as a whole, so the given day 1 is dropped too
  // and the data date takes its place.
  open.setCurrentStartDate(day(1));
  stored = storepoint.createActivity(std::move(open));
  EXPECT_EQ(stored->currentStart(), day(7));
}

// Default dates count working days in the activity's own calendar if it has one, else in the
// storepoint's default calendar.
TEST_F(StorepointTest, DefaultDatesCountWorkingDaysOfTheActivitysCalendar) {
  for (auto& calendar : default_calendars()) {
    storepoint.addCalendar(std::move(calendar));
  }
  // The calendars must be added first, because a default can be chosen just from those the
  // storepoint holds.
  storepoint.setDefaultCalendar(storepoint.getCalendar("5 Day"));
  storepoint.setDataDate(day(4));  // a Friday
  Activity task("T", &storepoint);
  task.setRemainingDuration(days(3), 1);
  Activity* stored = storepoint.createActivity(task);
  // Friday, Monday, Tuesday.
  EXPECT_EQ(stored->currentStart(), day(4));
  // Day 4 is the Friday, days 5 and 6 are the weekend, days 7 and 8 are worked, so the exclusive
  // end is day 9 and not day 7.
  EXPECT_EQ(stored->currentNext(), day(9));

  Activity every_day("E", &storepoint);
  // The activity's own calendar wins over the default: with all seven days worked, 4 + 3 gives day
  // 7.
  every_day.setCalendar(storepoint.getCalendar("7 Day"));
  every_day.setRemainingDuration(days(3), 1);
  EXPECT_EQ(storepoint.createActivity(every_day)->currentNext(), day(7));

  // A finished activity without dates is given a zero-length period.
  Activity finished("F", &storepoint);
  // The actual dates are not copied into the current ones; nothing remains to be done, so the
  // period starts and ends at the data date.
  finished.setActualDates(make_date_period(day(0), day(2)));
  stored = storepoint.createActivity(finished);
  EXPECT_EQ(stored->currentStart(), day(4));
  EXPECT_EQ(stored->currentNext(), day(4));
}

// The find functions are the silent way to ask whether something exists; the get functions treat a
// miss as a mistake by the caller and log a warning quoting the key.
TEST_F(StorepointTest, LookUpsOfMissingActivitiesWarn) {
  testing::LogCapture log;
  EXPECT_EQ(storepoint.findActivityById("Q"), nullptr);
  EXPECT_TRUE(log.texts().empty());
  EXPECT_EQ(storepoint.getActivityById("Q"), nullptr);
  const boost::uuids::uuid missing = generate_uuid();
  EXPECT_EQ(storepoint.getActivity(missing), nullptr);
  const auto records = log.records();
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].level, LogLevel::warning);
  EXPECT_EQ(records[0].text, "Invalid Activity requested \"Q\"");
  // This warning carries no function name, unlike the error logged by setDataDate.
  EXPECT_EQ(records[0].function, "");
  EXPECT_EQ(records[1].text, "Invalid Activity requested \"" + boost::uuids::to_string(missing) + "\"");
}

// setActivity copies data into the stored object instead of replacing it, so pointers held
// elsewhere stay good, and it keeps the links already there, which the incoming data lacks.
TEST_F(StorepointTest, SetActivityByUuidMovesTheIdAndKeepsTheLinks) {
  Activity* a = add("A10");
  Activity* b = add("A20");
  ASSERT_EQ(a->addSuccessor(Successor{b}, 1), AddSuccessorResult::Added);
  const std::uint32_t before = storepoint.revisionCount();

  // Shares A10's uuid but is a separate object with a new ID and no links; ByUuid finds the stored
  // activity through that uuid.
  Activity data("A15", a->getUuid(), &storepoint);
  data.setDescription("Renamed");
  data.setCurrentDates(make_date_period(day(20), day(22)));
  ASSERT_TRUE(storepoint.setActivity(data, Storepoint::ByUuid));
  EXPECT_EQ(storepoint.findActivityById("A15"), a);
  EXPECT_EQ(storepoint.findActivityById("A10"), nullptr);
  EXPECT_EQ(a->getDescription(), "Renamed");
  ASSERT_EQ(a->successorLinks().size(), 1u);
  EXPECT_EQ(a->successorLinks()[0].activity, b);
  // The date index follows the write: the new period runs from day 20 to day 22.
  EXPECT_EQ(storepoint.projectFinish(), day(22) - tick);
  EXPECT_EQ(storepoint.revisionCount(), before + 1);
}

// An activity can be matched by the ID in the data or by a former ID passed as a string; the
// second form is needed when the data has a new ID and a new uuid.
TEST_F(StorepointTest, SetActivityByIdAndByFormerId) {
  Activity* a = add("A10");
  Activity data = *a;
  data.setNotes("by id");
  EXPECT_TRUE(storepoint.setActivity(data, Storepoint::ById));
  EXPECT_EQ(a->getNotes(), "by id");

  // Neither key of this data matches the stored activity, so the string "A10" is what leads to it.
  // Both indexes must then move to the new keys.
  Activity renamed("B10", generate_uuid(), &storepoint);
  EXPECT_TRUE(storepoint.setActivity(renamed, std::string("A10")));
  EXPECT_EQ(storepoint.findActivityById("B10"), a);
  EXPECT_EQ(storepoint.findActivity(renamed.getUuid()), a);
  EXPECT_EQ(storepoint.findActivityById("A10"), nullptr);
}

// Resource assignments and activity codes are filed under the activity's uuid, so a changed uuid
// has to carry them along or they would be left under a key that finds no activity.
TEST_F(StorepointTest, SetActivityUnderANewUuidMovesItsAssignments) {
  Activity* a = add("A10");
  Activity* b = add("A20");
  const auto crew = std::make_shared<Resource>("Crew", ResourceType::Labor, "h", 1.0, BaseUnit::Hours, 1,
                                               currency_t{}, currency_t{});
  storepoint.resources().addResource(crew);
  storepoint.resources().addAssignment(ResourceAssignment{a->getUuid(), crew, ResourceAssignment::FixedType::Total,
                                                          3.0, ResourceAssignmentAccrueAt::End});
  // A second assignment on the same resource, with 5.0 instead of 3.0, shows that the move is by
  // activity and leaves other activities' assignments alone.
  storepoint.resources().addAssignment(ResourceAssignment{b->getUuid(), crew, ResourceAssignment::FixedType::Total,
                                                          5.0, ResourceAssignmentAccrueAt::End});
  ActivityCode phase("Phase", generate_uuid());
  phase.addValue(ActivityCodeValue("Build", generate_uuid()));
  storepoint.addActivityCode(phase);
  ASSERT_TRUE(storepoint.assignCode(a->getUuid(), phase.uuid(), phase.values()[0].uuid()));

  // Copied by value, since the stored activity has a different uuid after the write and the old
  // key is still needed for the checks.
  const boost::uuids::uuid old = a->getUuid();
  Activity data = *a;
  data.setUuid(generate_uuid());
  // The lookup goes by ID, because the uuid in the data is not known to the storepoint yet.
  ASSERT_TRUE(storepoint.setActivity(data, Storepoint::ById));
  EXPECT_TRUE(storepoint.resources().assignmentsOfActivity(old).empty());
  ASSERT_EQ(storepoint.resources().assignmentsOfActivity(data.getUuid()).size(), 1u);
  EXPECT_EQ(storepoint.resources().assignmentsOfActivity(data.getUuid())[0].allocation, 3.0);
  EXPECT_EQ(storepoint.resources().assignmentsOfActivity(b->getUuid()).size(), 1u);
  EXPECT_TRUE(storepoint.getAssignedCodes(old).empty());
  EXPECT_EQ(storepoint.getAssignedCodes(data.getUuid()).size(), 1u);
}

// Refused writes leave both activities and the revision counter untouched, in contrast to refused
// creations, which do count.
TEST_F(StorepointTest, SetActivityRefusals) {
  testing::LogCapture log;
  Activity* a = add("A10");
  add("A20");
  const std::uint32_t before = storepoint.revisionCount();

  // Matches A10 by uuid but asks for the ID of A20; accepting it would put two activities under
  // one ID.
  Activity taken("A20", a->getUuid(), &storepoint);
  EXPECT_FALSE(storepoint.setActivity(taken, Storepoint::ByUuid));
  EXPECT_EQ(a->getId(), "A10");
  EXPECT_EQ(storepoint.findActivityById("A20")->getId(), "A20");
  EXPECT_EQ(storepoint.activityCount(), 2u);

  Activity missing("Z", &storepoint);
  // A miss logs twice: an info record with the keys that were tried and an error with a fixed
  // text. ByUuid quotes uuid and ID, the other two forms quote the ID that was searched for.
  EXPECT_FALSE(storepoint.setActivity(missing, Storepoint::ByUuid));
  EXPECT_TRUE(log.contains(LogLevel::info, "setActivity attempted on activity that could not be found: " +
                                                    boost::uuids::to_string(missing.getUuid()) + " (\"Z\")"));
  EXPECT_TRUE(log.contains(LogLevel::error, "setActivity attempted on activity that could not be found"));
  EXPECT_FALSE(storepoint.setActivity(missing, Storepoint::ById));
  EXPECT_TRUE(log.contains(LogLevel::info, "setActivity attempted on activity that could not be found: Z"));
  EXPECT_FALSE(storepoint.setActivity(missing, std::string("Q")));
  EXPECT_TRUE(log.contains(LogLevel::info, "setActivity attempted on activity that could not be found: Q"));
  EXPECT_EQ(storepoint.revisionCount(), before);
}

// Deletion tells the listeners while the activity is still counted, then removes the links that
// point to it and its resource assignments.
TEST_F(StorepointTest, DeletingTellsListenersFirstAndRemovesLinksToIt) {
  Activity* a = add("A");
  Activity* b = add("B");
  Activity* c = add("C");
  a->addSuccessor(Successor{b}, 1);
  b->addSuccessor(Successor{c}, 1);
  // This link runs back from B's own successor, so incoming links must be removed from C as well
  // as from the predecessor A.
  c->addSuccessor(Successor{b, RelationshipType::StartToStart}, 0);
  ResourceAssignment assignment;
  assignment.activity = b->getUuid();
  assignment.resource = std::make_shared<Resource>("Crew");
  ASSERT_TRUE(storepoint.resources().addAssignment(assignment));

  // Notes what the callback observes at the moment it is called, since this can no longer be seen
  // after deleteActivity returns.
  struct Seen {
    std::string id;
    bool indexed = false;
    Storepoint* storepoint = nullptr;
  } seen;
  seen.storepoint = &storepoint;
  storepoint.addRemovedListener(&seen, [](void* object, Activity* activity) {
    auto* s = static_cast<Seen*>(object);
    s->id = activity->getId();
    // Still three activities means the one being removed has not been taken out yet, so a listener
    // may read it and look around the storepoint.
    s->indexed = s->storepoint->activityCount() == 3;
  });
  const std::uint32_t before = storepoint.revisionCount();
  EXPECT_TRUE(storepoint.deleteActivity("B"));
  EXPECT_EQ(seen.id, "B");
  EXPECT_TRUE(seen.indexed);
  EXPECT_EQ(storepoint.activityCount(), 2u);
  EXPECT_TRUE(a->successorLinks().empty());
  EXPECT_TRUE(c->successorLinks().empty());
  EXPECT_EQ(storepoint.findActivityById("B"), nullptr);
  EXPECT_TRUE(storepoint.resources().assignmentsByActivity().empty());
  // One for the activity, one for the removal of its assignments.
  EXPECT_EQ(storepoint.revisionCount(), before + 2);

  testing::LogCapture log;
  EXPECT_FALSE(storepoint.deleteActivity("B"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Attempt to delete an activity not in the Storepoint."));
  // A deletion that finds nothing logs an error but, unlike a refused creation, does not count a
  // revision.
  EXPECT_EQ(storepoint.revisionCount(), before + 2);
  EXPECT_TRUE(storepoint.deleteActivity(*a));
  // C is the one left, and it starts on day 0.
  EXPECT_EQ(storepoint.projectStart(), day(0));
}

// A bulk deletion ignores repeated and unknown entries, and returns the number of activities
// actually removed.
TEST_F(StorepointTest, BulkDeletion) {
  std::vector<Activity*> all;
  for (int i = 0; i < 10; ++i) {
    all.push_back(add("A" + std::to_string(i), i));
  }
  // Chains A0 to A1 and so on up to A9; the condition i + 1 < 10 stops before a link past the end.
  for (int i = 0; i + 1 < 10; ++i) {
    all[static_cast<std::size_t>(i)]->addSuccessor(Successor{all[static_cast<std::size_t>(i) + 1]}, 0);
  }
  Activity stranger("X", &storepoint);
  // Five entries name three stored activities: A2 appears twice, and X was built with this
  // storepoint as owner but not created in it.
  const std::vector<const Activity*> doomed{all[2], all[5], all[2], &stranger, all[9]};
  int removed_calls = 0;
  storepoint.addRemovedListener(&removed_calls, [](void* count, Activity*) { ++*static_cast<int*>(count); });
  EXPECT_EQ(storepoint.deleteActivities(doomed), 3u);
  EXPECT_EQ(removed_calls, 3);
  EXPECT_EQ(storepoint.activityCount(), 7u);
  std::vector<std::string> ids;
  for (const auto& activity : storepoint.activities()) {
    ids.push_back(activity->getId());
  }
  // The gaps close without reordering, so the rest keep their creation order.
  EXPECT_EQ(ids, (std::vector<std::string>{"A0", "A1", "A3", "A4", "A6", "A7", "A8"}));
  // A1 pointed to A2 and A4 to A5, both gone. A3 pointed to A4, which stays, so that link must
  // survive.
  EXPECT_TRUE(all[1]->successorLinks().empty());
  EXPECT_TRUE(all[4]->successorLinks().empty());
  EXPECT_EQ(all[3]->successorLinks().size(), 1u);
  // A9 ended just before day 10; with it gone the last is A8, which starts on day 8.
  EXPECT_EQ(storepoint.projectFinish(), day(9) - tick);
}

// Many activities removed one at a time and in bulk, in an order unlike the
// creation order, with IDs changed in between: every activity left is
// found by ID and UUID, none gone is.
TEST_F(StorepointTest, LookUpsStayExactThroughManyRemovalsAndRenames) {
  constexpr int count = 3000;
  storepoint.reserveActivities(count);
  std::vector<std::string> ids;
  std::vector<boost::uuids::uuid> uuids;
  for (int i = 0; i < count; ++i) {
    // 7 shares no factor with 3000, so the products taken modulo 3000 give each ID once, in
    // scattered order: i = 429 gives 3003 and thus A3.
    ids.push_back("A" + std::to_string(i * 7 % count));
    uuids.push_back(add(ids.back())->getUuid());
  }
  std::vector<bool> kept(count, true);
  std::vector<const Activity*> doomed;
  // Every third activity is deleted at once. Its mirror at 2999 - i leaves remainder 2 when
  // divided by 3, so this loop does not delete it singly and the pointers gathered in doomed stay
  // valid. For i = 9 the mirror is 2990, a multiple of 5, and it is gathered.
  for (int i = 0; i < count; i += 3) {
    ASSERT_TRUE(storepoint.deleteActivity(ids[static_cast<std::size_t>(i)]));
    kept[static_cast<std::size_t>(i)] = false;
    const auto other = static_cast<std::size_t>(count - 1 - i);
    if (kept[other] && other % 5 == 0) {
      doomed.push_back(storepoint.findActivity(uuids[other]));
      kept[other] = false;
    }
  }
  // 200 pointers were gathered, one for each i of the form 9 + 15k, and all must be found and
  // removed.
  EXPECT_EQ(storepoint.deleteActivities(doomed), doomed.size());
  for (int i = 1; i < count; i += 11) {
    const auto at = static_cast<std::size_t>(i);
    if (!kept[at]) {
      continue;
    }
    // Renaming works on a copy that is written back by uuid; the storepoint then moves the ID
    // index from the old ID to the new one.
    Activity renamed = *storepoint.findActivity(uuids[at]);
    ASSERT_TRUE(renamed.setId("R" + ids[at]));
    ASSERT_TRUE(storepoint.setActivity(renamed, Storepoint::ByUuid));
    EXPECT_EQ(storepoint.findActivityById(ids[at]), nullptr);
    ids[at] = "R" + ids[at];
  }
  // Started after the changes, just before the final lookups.
  testing::LogCapture log;
  std::size_t left = 0;
  for (std::size_t i = 0; i < ids.size(); ++i) {
    const Activity* by_id = storepoint.findActivityById(ids[i]);
    const Activity* by_uuid = storepoint.findActivity(uuids[i]);
    if (kept[i]) {
      ++left;
      ASSERT_NE(by_id, nullptr) << ids[i];
      // Both indexes must lead to the same object; finding something under each key would not be
      // enough.
      EXPECT_EQ(by_id, by_uuid) << ids[i];
      EXPECT_EQ(by_id->getId(), ids[i]);
    } else {
      EXPECT_EQ(by_id, nullptr) << ids[i];
      EXPECT_EQ(by_uuid, nullptr) << ids[i];
    }
  }
  // 3000 less 1000 single and 200 bulk deletions leaves 1800.
  EXPECT_EQ(storepoint.activityCount(), left);
  // The IDs and UUIDs of removed activities can be used again.
  EXPECT_NE(add(ids[0]), nullptr);
}

// A registration is identified by the pair of object and callback. The same pair can be registered
// twice and is then called twice, and one removal takes off one registration.
TEST_F(StorepointTest, ListenersAreRemovedByObjectAndCallback) {
  int calls = 0;
  // Held in a variable so that adding and removing pass the same function; a second lambda with
  // the same body would be a different one.
  auto count = [](void* object, Activity*) { ++*static_cast<int*>(object); };
  storepoint.addAddedListener(&calls, count);
  storepoint.addAddedListener(&calls, count);
  storepoint.removeAddedListener(&calls, count);
  add("A");
  EXPECT_EQ(calls, 1);
  storepoint.removeAddedListener(&calls, count);
  // No registration is left by now, and removing once more has no effect.
  storepoint.removeAddedListener(&calls, count);
  add("B");
  EXPECT_EQ(calls, 1);

  int resets = 0;
  storepoint.addResetListener(&resets, [](void* object) { ++*static_cast<int*>(object); });
  storepoint.notifyReset();
  EXPECT_EQ(resets, 1);
}

// Free IDs are sought among numbers that share the pattern's prefix, so B15 plays no part, and the
// bare "A" counts as number 0.
TEST_F(StorepointTest, NextFreeIdNumbers) {
  for (const char* id : {"A10", "A20", "A30", "B15", "A"}) {
    add(id);
  }
  const IdFragments pattern = IdFragments::split("A10");
  std::vector<std::uint64_t> used;
  storepoint.usedIdNumbers(pattern, used);
  EXPECT_EQ(used, (std::vector<std::uint64_t>{0, 10, 20, 30}));
  // 10, 20 and 30 are taken, so steps of 10 lead to 40.
  EXPECT_EQ(storepoint.nextFreeActivityId(pattern, 10, 10, {}), "A40");
  // With 10 and 30 passed in, the answer is A20 although an activity of that ID exists: here the
  // list given decides, not the storepoint's own numbers.
  EXPECT_EQ(storepoint.nextFreeActivityId(pattern, 10, 10, {10, 30}), "A20");
  // No activity starts with C, so the first number tried is free; the 1 in the pattern has no
  // influence.
  EXPECT_EQ(storepoint.nextFreeActivityId(IdFragments::split("C1"), 10, 10, {}), "C10");
}

// Schedule results go through the storepoint and not the activity's setters, so that the date
// index, the driving flags and the revision counter are updated together.
TEST_F(StorepointTest, ScheduleResultsAreWrittenBackAndReindexed) {
  Activity* a = add("A", 0, 2);
  Activity* b = add("B", 2, 2);
  a->addSuccessor(Successor{b, RelationshipType::FinishToStart, days(0)}, 1);
  // Two links join the same pair of activities, so drivers have to be told apart by type and lag
  // as well as by their ends.
  a->addSuccessor(Successor{b, RelationshipType::StartToStart, days(2)}, 1);
  a->setSuccessorDriving(1, true);
  const std::uint32_t before = storepoint.revisionCount();
  const Relationship driver(a, b, RelationshipType::FinishToStart, days(0), false);
  const DatePeriod early = make_date_period(day(5), day(8));
  // The three floats are 1, 2 and 3 days, all different, so a value stored in the wrong field
  // would show.
  storepoint.applyScheduleResults(*b, early, early, early, early, days(1), days(2), days(3), 7,
                                  std::span<const Relationship>(&driver, 1), early, days(3), days(0));
  EXPECT_EQ(b->earlyPeriod(), early);
  EXPECT_EQ(b->currentPeriod(), early);
  EXPECT_EQ(b->getTotalFloat(), days(2));
  EXPECT_EQ(b->getPathFloat(), days(3));
  EXPECT_EQ(b->getTopologicalIndex(), 7);
  EXPECT_TRUE(a->successorLinks()[0].driving);
  // The driving flags of the links into this activity are set from the
  // drivers; other links into it keep theirs until their turn.
  EXPECT_TRUE(a->successorLinks()[1].driving);
  EXPECT_EQ(storepoint.projectFinish(), day(8) - tick);
  EXPECT_EQ(storepoint.revisionCount(), before + 1);
}

// Activities added in a row are indexed together on the first question:
// deleting or re-dating one before it, and adding more after it, still
// leaves every activity under the dates it was last indexed with.
TEST_F(StorepointTest, DatesOfActivitiesAddedInARowAreIndexedAsTheyWere) {
  // A runs from day 6 to 8, B from 2 to 5, C from 4 to 34 and D from 5 to 6. No project date is
  // asked for until after A has been re-dated and C deleted.
  Activity* first = add("A", 6, 2);
  add("B", 2, 3);
  Activity* late = add("C", 4, 30);
  add("D", 5, 1);
  // Set directly on the activity, so the index still has to answer with day 8 for A, not day 40,
  // and B supplies the start on day 2.
  first->setCurrentDates(make_date_period(day(0), day(40)));
  EXPECT_TRUE(storepoint.deleteActivity(*late));
  EXPECT_EQ(storepoint.projectStart(), day(2));
  EXPECT_EQ(storepoint.projectFinish(), day(8) - tick);

  // Additions after the first question must join those already indexed: E brings the start to day
  // 1, F the finish to day 15, and deleting F brings back day 8.
  add("E", 1, 1);
  Activity* last = add("F", 3, 12);
  EXPECT_EQ(storepoint.projectStart(), day(1));
  EXPECT_EQ(storepoint.projectFinish(), day(15) - tick);
  EXPECT_TRUE(storepoint.deleteActivity(*last));
  EXPECT_EQ(storepoint.projectFinish(), day(8) - tick);
}

// Schedule write-backs re-index an activity in place: the project's start and
// finish follow every write, deletions still find the moved entries, and a
// date changed directly on an activity (by a setter, or by assigning it
// another activity's data) stays unread until it is written.
struct DateIndexStep {
  // Add creates an activity, Write goes through applyScheduleResults, Touch calls a date setter
  // directly, Assign copies a whole activity over the stored one, and Delete removes it.
  enum Kind { Add, Write, Touch, Assign, Delete } kind;
  const char* id;
  // Day numbers of the new period, turned into the half-open range from start to start + length; a
  // Delete step leaves them at 0.
  int start = 0;
  int length = 0;
  // Checked after the step unless negative.
  int projectStart = -1;
  // The exclusive end day, compared after taking off one tick, and looked at just when
  // projectStart is given as well.
  int projectFinish = -1;
};

// One sequence of steps, run in order on an emptied storepoint; the name appears in the trace of a
// failed check.
struct DateIndexCase {
  const char* name;
  std::vector<DateIndexStep> steps;
};

TEST_F(StorepointTest, ScheduleWriteBacksKeepTheDateIndexCurrent) {
  using S = DateIndexStep;
  // To read a step: {Write, "A", 4, 2, 3, 6} moves A to days 4 up to 6 and then expects the
  // project to run from day 3, where B starts, up to day 6. A step without expected days asks the
  // storepoint nothing, which matters, because the first question is what gets added activities
  // indexed.
  const std::vector<DateIndexCase> cases = {
      {"the earliest start moved later hands it on",
       {{S::Add, "A", 0, 2}, {S::Add, "B", 3, 2, 0, 5}, {S::Write, "A", 4, 2, 3, 6}}},
      {"the same dates written again change nothing",
       {{S::Add, "A", 0, 2}, {S::Add, "B", 3, 2, 0, 5}, {S::Write, "A", 0, 2, 0, 5}, {S::Write, "A", 0, 2, 0, 5}}},
      {"a re-dated activity deleted leaves nothing behind",
       {{S::Add, "A", 0, 10}, {S::Add, "B", 3, 2, 0, 10}, {S::Write, "A", 1, 20, 1, 21}, {S::Delete, "A", 0, 0, 3, 5}}},
      {"an activity re-dated twice is indexed by the last write",
       {{S::Add, "A", 0, 2},
        {S::Add, "B", 3, 2, 0, 5},
        {S::Write, "A", 10, 5, 3, 15},
        {S::Write, "A", 1, 1, 1, 5},
        {S::Delete, "B", 0, 0, 1, 2}}},
      {"a write before the first question sees the added activities",
       {{S::Add, "A", 0, 2}, {S::Add, "B", 3, 2}, {S::Write, "B", 1, 9, 0, 10}, {S::Delete, "A", 0, 0, 1, 10}}},
      {"only the finish moves", {{S::Add, "A", 0, 2}, {S::Add, "B", 3, 2, 0, 5}, {S::Write, "B", 3, 10, 0, 13}}},
      {"only the start moves",
       {{S::Add, "A", 0, 2},
        {S::Add, "B", 3, 2, 0, 5},
        {S::Write, "B", 1, 4, 0, 5},
        {S::Write, "A", 2, 3, 1, 5},
        {S::Delete, "B", 0, 0, 2, 5}}},
      {"a date changed directly is read when it is written",
       {{S::Add, "A", 2, 2},
        {S::Add, "B", 3, 2, 2, 5},
        {S::Touch, "A", 0, 30, 2, 5},
        {S::Write, "B", 3, 2, 2, 5},
        {S::Write, "A", 0, 30, 0, 30}}},
      {"a date changed directly and written back as indexed stays",
       {{S::Add, "A", 2, 2}, {S::Add, "B", 3, 2, 2, 5}, {S::Touch, "A", 0, 30}, {S::Write, "A", 2, 2, 2, 5}}},
      {"dates written back before the first question are indexed as written",
       {{S::Add, "A", 2, 2}, {S::Add, "B", 3, 2}, {S::Write, "A", 0, 1}, {S::Write, "B", 5, 4, 0, 9}}},
      {"a date changed directly before the first question stays as added",
       {{S::Add, "A", 2, 2}, {S::Add, "B", 3, 2}, {S::Touch, "A", 0, 30}, {S::Write, "B", 3, 2, 2, 5}}},
      {"a write back before the first question, then a delete",
       {{S::Add, "A", 2, 2}, {S::Add, "B", 3, 2}, {S::Write, "B", 8, 2}, {S::Delete, "A", 0, 0, 8, 10}}},
      {"a date assigned directly is read when it is written",
       {{S::Add, "A", 2, 2},
        {S::Add, "B", 3, 2, 2, 5},
        {S::Assign, "A", 0, 30, 2, 5},
        {S::Write, "A", 0, 30, 0, 30}}},
      {"a date assigned directly before the first question is read when it is written",
       {{S::Add, "A", 2, 2}, {S::Add, "B", 3, 2}, {S::Assign, "A", 0, 30}, {S::Write, "A", 0, 30, 0, 30}}},
      {"a date changed directly again after a write is read at the next write",
       {{S::Add, "A", 2, 2},
        {S::Add, "B", 3, 2, 2, 5},
        {S::Touch, "A", 0, 30},
        {S::Write, "A", 0, 30, 0, 30},
        {S::Write, "A", 0, 30, 0, 30},
        {S::Touch, "A", 2, 2, 0, 30},
        {S::Write, "A", 2, 2, 2, 5}}},
      {"a date changed directly on an activity written with its own dates is read",
       {{S::Add, "A", 2, 2},
        {S::Add, "B", 3, 2, 2, 5},
        {S::Write, "A", 2, 2, 2, 5},
        {S::Touch, "A", 4, 1, 2, 5},
        {S::Write, "A", 4, 1, 3, 5}}},
      {"the latest finish written earlier hands it on",
       {{S::Add, "A", 0, 9}, {S::Add, "B", 1, 2}, {S::Add, "C", 2, 5, 0, 9}, {S::Write, "A", 0, 1, 0, 7}}},
  };
  for (const DateIndexCase& test : cases) {
    SCOPED_TRACE(test.name);
    // The cases reuse the same IDs, and a leftover A or B would make the next Add fail.
    storepoint.clearActivities();
    for (const DateIndexStep& step : test.steps) {
      // Null for an Add step, whose activity does not exist yet; the other kinds insist on finding
      // one.
      Activity* activity = storepoint.findActivityById(step.id);
      const DatePeriod period = make_date_period(day(step.start), day(step.start + step.length));
      switch (step.kind) {
      case DateIndexStep::Add:
        add(step.id, step.start, step.length);
        break;
      case DateIndexStep::Write:
        ASSERT_NE(activity, nullptr);
        // The same period serves as all the computed dates and as the current one, with no
        // drivers, because this test looks at the date index alone.
        storepoint.applyScheduleResults(*activity, period, period, period, period, days(0), days(0), days(0), 0, {},
                                        period, days(step.length), days(0));
        break;
      case DateIndexStep::Touch:
        ASSERT_NE(activity, nullptr);
        // Bypasses the storepoint, so the project dates must stay as they were until the next
        // Write to this activity.
        activity->setCurrentDates(period);
        break;
      case DateIndexStep::Assign: {
        ASSERT_NE(activity, nullptr);
        // Built from a copy so that ID, uuid and owner stay the same and the dates are the one
        // difference assigned over the stored activity.
        Activity replacement = *activity;
        replacement.setCurrentDates(period);
        *activity = replacement;
        break;
      }
      case DateIndexStep::Delete:
        ASSERT_NE(activity, nullptr);
        ASSERT_TRUE(storepoint.deleteActivity(*activity));
        break;
      }
      // Reading the project dates can itself bring the index up to date, so they are read just
      // where a case asks for it.
      if (step.projectStart >= 0) {
        EXPECT_EQ(storepoint.projectStart(), day(step.projectStart)) << "after " << step.id;
        EXPECT_EQ(storepoint.projectFinish(), day(step.projectFinish) - tick) << "after " << step.id;
      }
    }
  }
}

// rebuildDateIndexes reads the dates of the activities afresh, for use after direct changes: A was
// indexed on days 3 to 5 and is picked up at days 1 to 20. It counts one revision.
TEST_F(StorepointTest, DatesChangedDirectlyArePickedUpByARebuild) {
  Activity* a = add("A", 3, 2);
  add("B", 4, 2);
  a->setCurrentDates(make_date_period(day(1), day(20)));
  EXPECT_EQ(storepoint.projectStart(), day(3));
  const std::uint32_t before = storepoint.revisionCount();
  storepoint.rebuildDateIndexes();
  EXPECT_EQ(storepoint.projectStart(), day(1));
  EXPECT_EQ(storepoint.projectFinish(), day(20) - tick);
  EXPECT_EQ(storepoint.revisionCount(), before + 1);

  // B is listed first although A was created first, so the copies must follow the order requested.
  const Activity* const both[] = {storepoint.findActivityById("B"), a};
  const std::vector<Activity> copies = storepoint.copyActivities(both);
  ASSERT_EQ(copies.size(), 2u);
  EXPECT_EQ(copies[0].getId(), "B");
  EXPECT_EQ(copies[1], *a);
}

// Clearing empties the lookups as well as the list, and the project start falls back to its value
// for an empty storepoint.
TEST_F(StorepointTest, ClearingEmptiesEverything) {
  Activity* a = add("A");
  add("B");
  a->addSuccessor(Successor{storepoint.findActivityById("B")}, 1);
  const std::uint32_t before = storepoint.revisionCount();
  storepoint.clearActivities();
  EXPECT_EQ(storepoint.activityCount(), 0u);
  EXPECT_EQ(storepoint.findActivityById("A"), nullptr);
  EXPECT_EQ(storepoint.projectStart(), monday);
  EXPECT_EQ(storepoint.revisionCount(), before + 1);
  add("A");
  storepoint.clear();
  // clearActivities counted one and add("A") another, so clear itself accounts for the remaining
  // three.
  EXPECT_EQ(storepoint.revisionCount(), before + 5);
}

// The copy must stand on its own: links, calendars and resource assignments inside it have to
// point to the copy's objects, not to those of the source. uuids of activities are kept, so an
// activity can be matched between the two.
TEST_F(StorepointTest, DuplicateCopiesActivitiesCalendarsAndResources) {
  Calendar* five = nullptr;
  {
    auto calendar = std::make_unique<Calendar>("5 Day");
    // Ownership passes to the storepoint in the next call, so the bare pointer is kept for later
    // comparison.
    five = calendar.get();
    ASSERT_TRUE(storepoint.addCalendar(std::move(calendar)));
    ASSERT_TRUE(storepoint.addCalendar(std::make_unique<Calendar>("7 Day")));
    ASSERT_TRUE(storepoint.setDefaultCalendar(five));
  }
  Activity* a = add("A");
  Activity* b = add("B");
  a->addSuccessor(Successor{b}, 1);
  // Gives B a calendar of its own, while A relies on the default; the two are carried over in
  // different ways and checked separately below.
  b->setCalendar(storepoint.getCalendar("7 Day"));
  // Set away from its default to show that scheduling options are not carried into the copy,
  // whereas the ID increment is.
  storepoint.options().outOfSequenceLogic = OutOfSequenceLogic::ProgressOverride;
  storepoint.setIdIncrement(5);
  auto crew = std::make_shared<Resource>("Crew");
  ASSERT_TRUE(storepoint.resources().addResource(crew));
  ResourceAssignment assignment;
  assignment.activity = a->getUuid();
  assignment.resource = crew;
  ASSERT_TRUE(storepoint.resources().addAssignment(assignment));

  // Fixes a later time over the fixture's clock, so that the copy's creation time can be told from
  // the source's.
  const testing::ScopedFixedClock later(ptime(date(2024, 5, 1), time_duration(8, 0, 0)));
  const std::unique_ptr<Storepoint> copy = storepoint.duplicate("Update 1");
  EXPECT_EQ(copy->getName(), "Update 1");
  EXPECT_NE(copy->getUuid(), storepoint.getUuid());
  EXPECT_EQ(copy->getParentUuid(), storepoint.getUuid());
  EXPECT_EQ(copy->getCreationTime(), ptime(date(2024, 5, 1), time_duration(8, 0, 0)));
  EXPECT_EQ(copy->getOptions(), SchedulingOptions{});
  EXPECT_EQ(copy->getIdIncrement(), 5);
  EXPECT_EQ(copy->ownRevision(), storepoint.ownRevision());
  EXPECT_EQ(copy->costAccounts().uuid(), storepoint.costAccounts().uuid());

  ASSERT_EQ(copy->activityCount(), 2u);
  Activity* copied_a = copy->findActivity(a->getUuid());
  Activity* copied_b = copy->findActivityById("B");
  ASSERT_NE(copied_a, nullptr);
  ASSERT_NE(copied_b, nullptr);
  EXPECT_NE(copied_a, a);
  EXPECT_EQ(copied_a->getStorepoint(), copy.get());
  ASSERT_EQ(copied_a->successorLinks().size(), 1u);
  // A link still aimed at the source's B would have the right ID but lie in the other storepoint.
  EXPECT_EQ(copied_a->successorLinks()[0].activity, copied_b);

  ASSERT_EQ(copy->calendars().size(), 2u);
  EXPECT_NE(copy->getDefaultCalendar(), five);
  EXPECT_EQ(copy->getDefaultCalendar(), copy->getCalendar("5 Day"));
  EXPECT_EQ(copied_a->getCalendar(), copy->getCalendar("5 Day"));
  EXPECT_EQ(copied_b->getOwnCalendar(), copy->getCalendar("7 Day"));

  ASSERT_EQ(copy->resources().resources().size(), 1u);
  EXPECT_NE(copy->resources().resources()[0], crew);
  // The assignment must share the resource object in the copy's own list, not hold a second copy
  // or the source's crew.
  EXPECT_EQ(copy->resources().assignmentsByActivity()[0].resource, copy->resources().resources()[0]);
}

// Calendars are told apart by name, with upper and lower case distinct, and the default has to be
// one that the storepoint holds.
TEST_F(StorepointTest, Calendars) {
  testing::LogCapture log;
  auto first = std::make_unique<Calendar>("5 Day");
  Calendar* five = first.get();
  EXPECT_TRUE(storepoint.addCalendar(std::move(first)));
  EXPECT_FALSE(storepoint.addCalendar(std::make_unique<Calendar>("5 Day")));
  EXPECT_TRUE(log.contains(LogLevel::error, "Attempt to add calendar '5 Day' to activity manager twice"));
  EXPECT_EQ(storepoint.calendars().size(), 1u);
  auto second = std::make_unique<Calendar>("6 Day");
  Calendar* six = second.get();
  storepoint.addCalendar(std::move(second));
  storepoint.addCalendar(std::make_unique<Calendar>("7 Day"));
  EXPECT_TRUE(storepoint.setDefaultCalendar(five));
  EXPECT_FALSE(storepoint.setDefaultCalendar(nullptr));
  // Built here and not added, so it can be neither the default nor removed.
  Calendar foreign("Other");
  EXPECT_FALSE(storepoint.setDefaultCalendar(&foreign));
  EXPECT_TRUE(log.contains(LogLevel::error, "Attempting to set default calendar to an unknown calendar"));
  EXPECT_TRUE(storepoint.hasCalendarNamed("6 Day"));
  EXPECT_FALSE(storepoint.hasCalendarNamed("6 day"));

  Activity* a = add("A");
  a->setCalendar(five);
  // Removing the default calendar passes that role to the next one, and activities that used it
  // are moved too, so none keeps a pointer to the removed calendar.
  EXPECT_TRUE(storepoint.removeCalendar(five));
  EXPECT_EQ(storepoint.getDefaultCalendar(), six);
  EXPECT_EQ(a->getOwnCalendar(), six);
  EXPECT_FALSE(storepoint.removeCalendar(&foreign));
  EXPECT_TRUE(log.contains(LogLevel::error, "Attempt to remove unknown calendar: 'Other'"));

  // Removing the last calendar leaves the blank calendar as the default.
  storepoint.removeCalendar(storepoint.getCalendar("7 Day"));
  // 7 Day has gone first, so this removes both the default and the last calendar, leaving no
  // successor to hand over to.
  storepoint.removeCalendar(six);
  EXPECT_EQ(storepoint.getDefaultCalendar(), &blank_calendar());
  EXPECT_EQ(a->getCalendar(), &blank_calendar());

  storepoint.addCalendar(std::make_unique<Calendar>("X"));
  // Clearing with a calendar present ends in the same state as removing the last one: an empty
  // list and the shared blank calendar as the default, so the default is not null.
  storepoint.clearCalendars();
  EXPECT_TRUE(storepoint.calendars().empty());
  EXPECT_EQ(storepoint.getDefaultCalendar(), &blank_calendar());
}

} // namespace
} // namespace tvx
