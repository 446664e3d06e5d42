// What the change point tells of an edit: whether only activities changed
// since a mark, and then which. A view that rebuilds only the rows of the
// activities stamped since its mark must see every activity an edit
// changed; a change of anything else must be one of the storepoint as a
// whole.

#include "tvx/core/storepoint/storepoint.hpp"

#include "../schedule/schedule_network.hpp"

#include "tvx/core/activity_code/activity_code.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/calendar/daily.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace tvx {
namespace {

using schedule_testing::jan;

BaseSpan in_days(std::int32_t count) { return BaseSpan{count, BaseUnit::Days}; }

// A -> B -> C, D alone, E -> F; scheduled once; a code with two values.
struct ChangeMarkModel {
  // Scheduling comes last, so that a mark taken after construction meets a settled schedule.
  // Otherwise the case that reschedules without moving anything would find dates still to be
  // written and stamp activities.
  ChangeMarkModel() {
    for (const char* id : {"A", "B", "C", "D", "E", "F"}) {
      network.add(id, 3);
    }
    // The chain A, B, C takes 9 days and E, F only 6. The cases rely on that slack: a change to E
    // can move F without moving the finish, while a longer A moves it.
    network.link(held("A"), held("B"));
    network.link(held("B"), held("C"));
    network.link(held("E"), held("F"));
    ActivityCode phase("Phase", generate_uuid());
    first = generate_uuid();
    second = generate_uuid();
    phase.addValue(ActivityCodeValue("P1", first));
    phase.addValue(ActivityCodeValue("P2", second));
    // The UUID has to be read before the code is moved into the storepoint; the value UUIDs are
    // kept from the start for the same reason.
    code = phase.uuid();
    storepoint().addActivityCode(std::move(phase));
    storepoint().assignCode(held("D").getUuid(), code, first);
    schedule_cpm(storepoint(), jan(1));
  }

  Storepoint& storepoint() { return network.storepoint(); }
  // Looks the activity up by its present ID and dereferences the result at once, so the ID must
  // exist. After an edit that renames D to D2, asking for D is no longer allowed.
  Activity& held(const char* id) { return *storepoint().getActivityById(id); }

  // The IDs of the activities stamped since the mark.
  std::set<std::string> changedSince(const Storepoint::ChangeMark& mark) {
    // Holds the IDs as they are when asked, not as they were at the mark, which is why the
    // renaming case expects D2.
    std::set<std::string> ids;
    for (const auto& activity : storepoint().activities()) {
      if (storepoint().activityChangedSince(*activity, mark)) {
        ids.insert(activity->getId());
      }
    }
    return ids;
  }

  schedule_testing::Network network;
  boost::uuids::uuid code;
  boost::uuids::uuid first;
  boost::uuids::uuid second;
};

// One edit and what it must report. When onlyActivities is false the set is left empty and is not
// compared, so an empty set there does not claim that no activity was stamped.
struct ChangeCase {
  const char* name;
  std::function<void(ChangeMarkModel&)> edit;
  bool onlyActivities;
  std::set<std::string> changed; // when only activities changed
};

TEST(StorepointChangeMarks, EachEditTellsWhatItChanged) {
  // Stamping follows the call, not a comparison of values: a setter given the value already held
  // still marks its activity. Scheduling differs, since a run that moves nothing must leave the
  // activities unstamped.
  const ChangeCase cases[] = {
      {"nothing", [](ChangeMarkModel&) {}, true, {}},
      {"a setter", [](ChangeMarkModel& m) { m.held("D").setDescription("Pour"); }, true, {"D"}},
      {"a setter keeping the value", [](ChangeMarkModel& m) { m.held("D").setDescription(""); }, true, {"D"}},
      {"the activity's data replaced",
       [](ChangeMarkModel& m) {
         Activity copy = m.held("D");
         copy.setOriginalDurationValue(in_days(9));
         EXPECT_TRUE(m.storepoint().setActivity(copy, Storepoint::ByUuid));
       },
       true,
       {"D"}},
      {"another ID",
       [](ChangeMarkModel& m) {
         // Matching by UUID lets the copy find its original although the ID differs.
         Activity copy = m.held("D");
         EXPECT_TRUE(copy.setId("D2"));
         EXPECT_TRUE(m.storepoint().setActivity(copy, Storepoint::ByUuid));
       },
       true,
       {"D2"}},
      {"a rescheduling that moves nothing", [](ChangeMarkModel& m) { schedule_cpm(m.storepoint(), jan(1)); }, true, {}},
      {"a duration and the rescheduling",
       [](ChangeMarkModel& m) {
         // E shrinks from 3 days to 2, so F moves a day earlier. The path E, F now takes 5 days,
         // still below the 9 of A, B, C, so the finish stays and only these two are stamped.
         m.held("E").setOriginalDurationValue(in_days(2));
         m.held("E").setRemainingDuration(in_days(2), 0);
         schedule_cpm(m.storepoint(), jan(1));
       },
       true,
       {"E", "F"}},
      {"a duration that moves the finish and the rescheduling",
       [](ChangeMarkModel& m) {
         // A grows from 3 days to 5, which takes the longest path from 9 days to 11. The moved
         // finish belongs to the storepoint, so the edit is no longer one of activities only.
         m.held("A").setOriginalDurationValue(in_days(5));
         m.held("A").setRemainingDuration(in_days(5), 0);
         schedule_cpm(m.storepoint(), jan(1));
       },
       false,
       {}},
      {"a code assigned", [](ChangeMarkModel& m) { m.storepoint().assignCode(m.held("E").getUuid(), m.code, m.second); },
       true, {"E"}},
      {"a code unassigned", [](ChangeMarkModel& m) { m.storepoint().unassignCode(m.held("D").getUuid(), m.code); },
       true, {"D"}},
      {"a relationship added",
       [](ChangeMarkModel& m) {
         // Both ends are expected, because a relationship shows in the rows of its predecessor and
         // its successor.
         m.storepoint().createRelationship(Relationship(&m.held("D"), &m.held("F"), RelationshipType::FinishToStart,
                                                        in_days(0), false),
                                           true);
       },
       true,
       {"D", "F"}},
      {"a relationship deleted",
       [](ChangeMarkModel& m) {
         EXPECT_TRUE(m.storepoint().deleteRelationship(
             Relationship(&m.held("E"), &m.held("F"), RelationshipType::FinishToStart, in_days(0), false)));
       },
       true,
       {"E", "F"}},
      {"relationships deleted together",
       [](ChangeMarkModel& m) {
         std::vector<Relationship> doomed;
         doomed.emplace_back(&m.held("A"), &m.held("B"), RelationshipType::FinishToStart, in_days(0), false);
         m.storepoint().deleteRelationships(doomed);
       },
       true,
       {"A", "B"}},
      {"a link removed by the activity", [](ChangeMarkModel& m) { m.held("B").removeSuccessorsTo(&m.held("C")); },
       true, {"B", "C"}},
      {"the links cleared by the activity", [](ChangeMarkModel& m) { m.held("B").clearSuccessors(); }, true,
       {"B", "C"}},
      {"an activity added", [](ChangeMarkModel& m) { m.network.add("G", 1); }, false, {}},
      {"an activity deleted", [](ChangeMarkModel& m) { m.storepoint().deleteActivity(m.held("D")); }, false,
       {}},
      {"another UUID",
       [](ChangeMarkModel& m) {
         Activity copy = m.held("D");
         // The reverse of the renaming case: matched by ID, the activity gets a new UUID. That
         // counts as a change of the whole storepoint, not of one activity.
         copy.setUuid(generate_uuid());
         EXPECT_TRUE(m.storepoint().setActivity(copy, Storepoint::ById));
       },
       false,
       {}},
      {"a setting", [](ChangeMarkModel& m) { m.storepoint().setDataDate(jan(2)); }, false, {}},
      {"a calendar edited in place",
       [](ChangeMarkModel& m) {
         // The edit goes straight to the calendar and through no storepoint method, yet the mark
         // must still reveal it.
         m.storepoint().getCalendar("6 Day")->addNonWork(std::make_unique<Daily>(Date(2024, 3, 5), Date(2024, 3, 6), 1, 1));
       },
       false,
       {}},
  };
  for (const ChangeCase& c : cases) {
    // A fresh model for each case keeps one edit from showing in the next, and the mark is taken
    // only after the model's own construction has done its stamping.
    ChangeMarkModel model;
    const Storepoint::ChangeMark mark = model.storepoint().changeMark();
    c.edit(model);
    EXPECT_EQ(model.storepoint().onlyActivitiesChangedSince(mark), c.onlyActivities) << c.name;
    if (c.onlyActivities) {
      EXPECT_EQ(model.changedSince(mark), c.changed) << c.name;
    }
  }
}

// A copy given to an activity by assignment is unknown until stamped: it
// counts as changed since any mark.
TEST(StorepointChangeMarks, AnActivityAssignedBehindTheStorepointsBackCountsAsChanged) {
  ChangeMarkModel model;
  const Storepoint::ChangeMark mark = model.storepoint().changeMark();
  Activity& d = model.held("D");
  const Activity copy = d;
  // The data is the same before and after, so only the assignment itself can make D count as
  // changed.
  d = copy;
  EXPECT_TRUE(model.storepoint().activityChangedSince(d, mark));
  EXPECT_TRUE(model.storepoint().activityChangedSince(copy, mark)) << "not held here";
}

} // namespace
} // namespace tvx
