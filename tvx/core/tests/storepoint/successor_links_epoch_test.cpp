// Each storepoint keeps its own successor-link epoch: a change of one
// storepoint's links moves its epoch and no other's, and activities held
// outside any storepoint (copies kept for undo) move none.

#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tvx {
namespace {

using tvx::testing::days;
using tvx::testing::FS;
using tvx::testing::monday;

// Two storepoints of three activities, each with links 1 -> 2 -> 3.
struct LinkEpochModel {
  // The members below are initialised before this body runs, so both storepoints exist when the
  // loop starts. previous starts at null for each storepoint, so A1 gets no predecessor and no
  // link joins the two storepoints.
  LinkEpochModel() {
    for (Storepoint* storepoint : {&first, &second}) {
      Activity* previous = nullptr;
      for (const char* id : {"A1", "A2", "A3"}) {
        Activity* activity = storepoint->createActivity(Activity(id, storepoint));
        if (previous) {
          previous->addSuccessor(Successor{activity}, 0);
        }
        previous = activity;
      }
    }
  }

  // Gives the activity inside first, so edits through it change the storepoint's own links, while
  // initialising a plain Activity from it makes an outside copy. The look-up result is not
  // checked, so id must name an activity still in first.
  Activity& held(const char* id) { return *first.getActivityById(id); }

  testing::ScopedFixedClock clock{monday};
  Storepoint first{"First", BaseUnit::Days, nullptr};
  Storepoint second{"Second", BaseUnit::Days, nullptr};
};

// The predecessors of each activity by a walk over every link, to compare
// with what the storepoint's cached reverse links give.
std::vector<std::string> walked_predecessors(const Storepoint& storepoint, const Activity& target) {
  // Targets are matched by address, and an id is added once per link, in the storepoint's order of
  // activities. The test compares this list unsorted, so getPredecessors must give the same order:
  // after a link from A1 to A3 is added, A3 gives A1, A2.
  std::vector<std::string> ids;
  for (const auto& owner : storepoint.activities()) {
    for (const Successor& link : owner->successorLinks()) {
      if (link.activity == &target) {
        ids.push_back(owner->getId());
      }
    }
  }
  return ids;
}

std::vector<std::string> indexed_predecessors(const Storepoint& storepoint, const Activity& target) {
  std::vector<std::string> ids;
  for (const Relationship& relationship : storepoint.getPredecessors(target)) {
    ids.push_back(relationship.predecessor()->getId());
  }
  return ids;
}

std::vector<std::string> closure_ids(const std::vector<const Activity*>& activities) {
  std::vector<std::string> ids;
  for (const Activity* activity : activities) {
    ids.push_back(activity->getId());
  }
  // The walked list is sorted as well, so the order in which allSuccessors gives its result does
  // not matter.
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Every successor reached from the activity by a walk over the links.
std::vector<std::string> walked_successors(const Activity& from) {
  // ids also serves as the set of activities already seen, so shared paths give one entry and a
  // cycle ends. From A1 the walk reaches A2, then A3; the start itself is listed only if links
  // lead back to it.
  std::vector<const Activity*> pending{&from};
  std::vector<std::string> ids;
  while (!pending.empty()) {
    const Activity* activity = pending.back();
    pending.pop_back();
    for (const Successor& link : activity->successorLinks()) {
      if (std::find(ids.begin(), ids.end(), link.activity->getId()) == ids.end()) {
        ids.push_back(link.activity->getId());
        pending.push_back(link.activity);
      }
    }
  }
  std::sort(ids.begin(), ids.end());
  return ids;
}

// Fills the storepoint's link caches (reverse links and closures).
void warm_link_caches(const Storepoint& storepoint) {
  // The results are thrown away. The calls matter because only a cache filled before the change
  // can go stale and be caught by the later comparison.
  for (const auto& activity : storepoint.activities()) {
    static_cast<void>(storepoint.getPredecessors(*activity));
    static_cast<void>(storepoint.allSuccessors(activity->getUuid()));
  }
}

struct LinkEpochCase {
  const char* name;
  std::function<void(LinkEpochModel&)> change;
  // Whether the epoch of first must differ after the change; that of second must stay in every
  // case.
  bool movesFirst;
};

class SuccessorLinksEpochTest : public ::testing::TestWithParam<LinkEpochCase> {};

TEST_P(SuccessorLinksEpochTest, MovesOnlyTheHoldingStorepointsEpoch) {
  LinkEpochModel model;
  warm_link_caches(model.first);
  warm_link_caches(model.second);
  // Read after the warming, so that only the change itself can make a difference.
  const std::uint64_t first_before = model.first.successorLinksEpoch();
  const std::uint64_t second_before = model.second.successorLinksEpoch();

  GetParam().change(model);

  EXPECT_EQ(model.first.successorLinksEpoch() != first_before, GetParam().movesFirst);
  EXPECT_EQ(model.second.successorLinksEpoch(), second_before);
  // Whatever moved, the caches give what a walk over the links gives.
  for (const Storepoint* storepoint : {&model.first, &model.second}) {
    for (const auto& activity : storepoint->activities()) {
      EXPECT_EQ(indexed_predecessors(*storepoint, *activity), walked_predecessors(*storepoint, *activity))
          << storepoint->getName() << " " << activity->getId();
      EXPECT_EQ(closure_ids(storepoint->allSuccessors(activity->getUuid())), walked_successors(*activity))
          << storepoint->getName() << " " << activity->getId();
    }
  }
}

// The activity is built with a pointer to first but is not held by it until it is passed to
// createActivity, so building one must leave the epoch alone.
Activity fresh_activity(LinkEpochModel& model, const char* id) { return Activity(id, &model.first); }

// Each row runs on a new model, so rows cannot affect each other. A move does not need a different
// link: ActivityCreated adds an activity that was given no links, and ActivityReplaced hands over
// a copy with only its description changed, yet both expect the epoch to move.
const LinkEpochCase link_epoch_cases[] = {
    // Held outside a storepoint: nothing moves.
    {"CopyHeldOutside", [](LinkEpochModel& m) { const Activity copy = m.held("A1"); }, false},
    {"CopyDestroyedOutside", [](LinkEpochModel& m) { std::optional<Activity> copy(m.held("A1")); copy.reset(); }, false},
    {"CopyMovedOutside",
     [](LinkEpochModel& m) {
       Activity copy = m.held("A1");
       const Activity moved = std::move(copy);
     },
     false},
    {"CopyAssignedOutside",
     [](LinkEpochModel& m) {
       Activity copy = m.held("A1");
       copy = m.held("A2");
       copy = fresh_activity(m, "X1");
     },
     false},
    {"CopyEditedOutside",
     [](LinkEpochModel& m) {
       Activity copy = m.held("A1");
       copy.clearSuccessors();
       // The link's target is held by first, but its owner is the copy, and the owner decides
       // whether an epoch moves.
       copy.addSuccessor(Successor{&m.held("A3")}, 0);
     },
     false},
    {"UndoRecordsKept",
     [](LinkEpochModel& m) {
       // No space is reserved, so growth may also relocate the copies already kept; that and the
       // clear must both leave the epoch alone.
       std::vector<Activity> undo;
       for (const auto& activity : m.first.activities()) {
         undo.push_back(*activity);
       }
       undo.clear();
     },
     false},
    {"DuplicateStorepoint", [](LinkEpochModel& m) { const auto copy = m.first.duplicate("Copy"); }, false},
    // Real changes of the first storepoint's links.
    {"ActivityCreated", [](LinkEpochModel& m) { m.first.createActivity(fresh_activity(m, "A4")); }, true},
    {"LinkAdded", [](LinkEpochModel& m) { m.held("A1").addSuccessor(Successor{&m.held("A3")}, 0); }, true},
    {"LinkRemoved", [](LinkEpochModel& m) { m.held("A1").removeSuccessorsTo(&m.held("A2")); }, true},
    {"LinksCleared", [](LinkEpochModel& m) { m.held("A2").clearSuccessors(); }, true},
    {"RelationshipCreated",
     [](LinkEpochModel& m) {
       m.first.createRelationship(Relationship(&m.held("A1"), &m.held("A3"), FS, days(0), false), true);
     },
     true},
    {"RelationshipDeleted",
     [](LinkEpochModel& m) { m.first.deleteRelationship(Relationship(&m.held("A2"), &m.held("A3"))); },
     true},
    {"ActivityDeleted", [](LinkEpochModel& m) { m.first.deleteActivity("A2"); }, true},
    {"ActivityReplaced",
     [](LinkEpochModel& m) {
       Activity data = m.held("A2");
       data.setDescription("Replaced");
       m.first.setActivity(data, Storepoint::ByUuid);
     },
     true},
    {"HeldActivityAssigned",
     [](LinkEpochModel& m) {
       Activity data = m.held("A1");
       data.clearSuccessors();
       // The clearing above touched only the copy. This assignment drops the link from A1 to A2
       // inside first, so it must move the epoch.
       m.held("A1") = data;
     },
     true},
    {"HeldActivityMoveAssigned",
     [](LinkEpochModel& m) {
       Activity data = m.held("A2");
       data.clearSuccessors();
       m.held("A2") = std::move(data);
     },
     true},
    {"ActivitiesCleared", [](LinkEpochModel& m) { m.first.clearActivities(); }, true},
};

INSTANTIATE_TEST_SUITE_P(Cases, SuccessorLinksEpochTest, ::testing::ValuesIn(link_epoch_cases),
                         [](const ::testing::TestParamInfo<LinkEpochCase>& info) { return info.param.name; });

} // namespace
} // namespace tvx
