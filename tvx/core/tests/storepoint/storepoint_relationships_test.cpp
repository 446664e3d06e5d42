/*
 * Checks the links between a storepoint's activities: making and deleting them, the queries and
 * closures over them, the search for loops, and the retained logic that bridges finished
 * activities. Links are kept as successor links on the predecessor, so most listings follow the
 * order in which activities were stored and then the order in which links were added. Creation
 * answers with a number, and its last argument turns validation on; the tests turn it off to build
 * loops. Retained logic is derived in a separate marking step, from the links, the actual dates
 * and a status date, and has to be marked again to follow later changes. The last test covers
 * references that hold ids instead of pointers.
 */
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/core/calendar/default_calendars.hpp"
#include "tvx/core/relationship/link_ref.hpp"
#include "tvx/core/relationship/relationship_ref.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tvx {
namespace {

using boost::gregorian::date;
using boost::posix_time::ptime;

using tvx::testing::SS;
using tvx::testing::SF;
using tvx::testing::FS;
using tvx::testing::FF;

using tvx::testing::day;
using tvx::testing::monday;
using tvx::testing::days;

// The clock comes before the storepoint so that it is fixed while the storepoint is constructed.
// No calendar is added here; a test that depends on weekends being skipped has to add its own.
class RelationshipsTest : public ::testing::Test {
protected:
  RelationshipsTest() : clock(monday), storepoint("Planned", BaseUnit::Days, nullptr) {}

  Activity* add(const std::string& id) { return storepoint.createActivity(Activity(id, &storepoint)); }

  testing::ScopedFixedClock clock;
  Storepoint storepoint;
};

TEST_F(RelationshipsTest, CreateResults) {
  testing::LogCapture log;
  Activity* a = add("A");
  Activity* b = add("B");
  Activity* h = add("H");
  h->setType(ActivityType::Hammock);
  const std::uint32_t before = storepoint.revisionCount();

  // The results seen in this test are 4 for a link that was made, 2 for one that exists already, 3
  // for a link to itself, a loop found by validation, or a predecessor that is null or not stored,
  // and 5 for a hammock as predecessor. The revision count rises just for the two links that were
  // made.
  EXPECT_EQ(storepoint.createRelationship(Relationship(a, b, FS, days(1), false), true), 4);
  EXPECT_EQ(storepoint.revisionCount(), before + 1);
  EXPECT_EQ(storepoint.createRelationship(Relationship(a, b, FS, days(5), false), true), 2);
  // The refused duplicate, which asked for 5 days, leaves the first link's lag as it was: pair and
  // type decide what a duplicate is, not the lag.
  EXPECT_EQ(a->successorLinks()[0].lag, days(1));
  EXPECT_EQ(storepoint.createRelationship(Relationship(a, a), true), 3);
  EXPECT_EQ(storepoint.createRelationship(Relationship(b, a), true), 3);
  EXPECT_EQ(storepoint.createRelationship(Relationship(b, a), false), 4);
  EXPECT_EQ(storepoint.createRelationship(Relationship(h, a), true), 5);
  EXPECT_EQ(storepoint.createRelationship(Relationship(h, a), false), 5);
  Activity copy = *b;
  // The copy has the contents of b but is not the object the storepoint holds. That gives 1,
  // although the predecessor is a hammock and would give 5 with a stored successor.
  EXPECT_EQ(storepoint.createRelationship(Relationship(h, &copy), true), 1);
  EXPECT_EQ(storepoint.revisionCount(), before + 2);

  // Naming the storepoint in the constructor does not store the activity; createActivity does
  // that, so S cannot be found as a predecessor.
  Activity stranger("S", &storepoint);
  EXPECT_EQ(storepoint.createRelationship(Relationship(&stranger, a), true), 3);
  EXPECT_TRUE(log.contains(LogLevel::error, "createRelationship attempted on activity that could not be found: S"));
  EXPECT_EQ(storepoint.createRelationship(Relationship(nullptr, a), true), 3);
}

TEST_F(RelationshipsTest, CreatedLinksCarryTheDrivingFlagOnlyWithEarlyDates) {
  Activity* a = add("A");
  Activity* b = add("B");
  ASSERT_EQ(storepoint.createRelationship(Relationship(a, b, FS, days(0), true), true), 4);
  EXPECT_FALSE(a->successorLinks()[0].driving);
  a->setEarlyDates(make_date_period(day(0), day(1)));
  b->setEarlyDates(make_date_period(day(1), day(2)));
  // SS is used because a second FS link over the same pair would be refused with 2. The new link
  // lands at index 1, behind the first, which keeps the flag it was made with.
  ASSERT_EQ(storepoint.createRelationship(Relationship(a, b, SS, days(0), true), true), 4);
  EXPECT_TRUE(a->successorLinks()[1].driving);
}

// createRelationshipFromHeld against createRelationship(..., false): twin
// storepoints given the same links in the same order answer alike, log
// alike, count alike and end with the same links. Links whose predecessor
// is another storepoint's, or null, go the checked way in both.
TEST(RelationshipsFromHeld, LinkAsTheCheckedPath) {
  testing::ScopedFixedClock clock(monday);
  struct Twin {
    Twin() {
      // The uuids are fixed so that both runs build identical activities; generated ones would
      // make log texts differ wherever a message quotes a uuid. Indexes 0 to 3 are A, B, the
      // hammock H and the finish flag F, and A and B alone get early dates. The other storepoint's
      // X differs in the first byte.
      for (std::uint8_t i = 0; i < 4; ++i) {
        boost::uuids::uuid uuid{};
        uuid.data[0] = 1;
        uuid.data[15] = i;
        activities.push_back(storepoint.createActivity(Activity(std::string(1, "ABHF"[i]), uuid, &storepoint)));
      }
      activities[2]->setType(ActivityType::Hammock);
      activities[3]->setType(ActivityType::FinishFlag);
      activities[0]->setEarlyDates(make_date_period(day(0), day(1)));
      activities[1]->setEarlyDates(make_date_period(day(1), day(2)));
      boost::uuids::uuid uuid{};
      uuid.data[0] = 2;
      stranger = other.createActivity(Activity("X", uuid, &other));
    }
    Storepoint storepoint{"Planned", BaseUnit::Days, nullptr};
    Storepoint other{"Other", BaseUnit::Days, nullptr};
    std::vector<Activity*> activities;
    Activity* stranger = nullptr;
  };
  // Activities by index into the twin's; -1 the other storepoint's, -2 none.
  struct Link {
    int predecessor;
    int successor;
    RelationshipType type;
    int lag;
    bool driving;
  };
  // The order matters, since each link meets what the ones before it left: the second is refused
  // because the first was made, and the fifth closes a loop with the first.
  const Link links[] = {
      {0, 1, FS, 2, false}, // made
      {0, 1, FS, 5, false}, // same successor and type: refused
      {0, 1, SS, 0, true},  // same pair, another type; driving with early dates
      {1, 3, FF, 0, true},  // driving flag without the successor's early dates
      {1, 0, FS, 0, false}, // a loop is not looked for without validation
      {0, 0, FS, 0, false}, // to itself
      {2, 0, FS, 0, false}, // hammock predecessor
      {1, 2, FS, 1, false}, // into a hammock
      {0, -2, FS, 0, false},
      {-2, 0, FS, 0, false},
      {-1, 0, FS, 0, false},
      {0, -1, FS, 0, false},
  };
  // What one run leaves behind, as plain numbers and strings without pointers, so it can still be
  // compared after the run's storepoints are destroyed.
  struct Outcome {
    std::vector<int> results;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    std::uint32_t changes;
    std::uint32_t revisions;
    std::vector<std::string> made;
  };
  const auto run = [&links](bool held) {
    Twin twin;
    const auto activity = [&twin](int index) {
      return index >= 0 ? twin.activities[static_cast<std::size_t>(index)] : index == -1 ? twin.stranger : nullptr;
    };
    testing::LogCapture log;
    Outcome outcome;
    // Both counts are read after the twin is built, so the differences taken below cover the links
    // alone and not the setup.
    const std::uint32_t changes = twin.storepoint.changeCount();
    const std::uint32_t revisions = twin.storepoint.revisionCount();
    for (const Link& link : links) {
      const Relationship relationship(activity(link.predecessor), activity(link.successor), link.type,
                                      days(link.lag), link.driving);
      outcome.results.push_back(held ? twin.storepoint.createRelationshipFromHeld(relationship)
                                     : twin.storepoint.createRelationship(relationship, false));
    }
    outcome.warnings = log.texts(LogLevel::warning);
    outcome.errors = log.texts(LogLevel::error);
    outcome.changes = twin.storepoint.changeCount() - changes;
    outcome.revisions = twin.storepoint.revisionCount() - revisions;
    for (const Relationship& r : twin.storepoint.getRelationships()) {
      // The driving flag is spelled out in the text, so a difference in the flag alone makes the
      // two lists unequal.
      outcome.made.push_back(r.predecessor()->getId() + " " + std::string(relationship_type_code(r.type())) + " " +
                             r.successor()->getId() + " " + std::to_string(r.lag().count) +
                             (r.drivingFlag() ? " driving" : ""));
    }
    return outcome;
  };
  const Outcome checked = run(false);
  const Outcome held = run(true);
  EXPECT_EQ(held.results, checked.results);
  EXPECT_EQ(held.warnings, checked.warnings);
  EXPECT_EQ(held.errors, checked.errors);
  EXPECT_EQ(held.changes, checked.changes);
  EXPECT_EQ(held.revisions, checked.revisions);
  EXPECT_EQ(held.made, checked.made);
  // The cases do what their notes say.
  EXPECT_EQ(checked.results, (std::vector<int>{4, 2, 4, 4, 4, 3, 5, 4, 3, 3, 3, 4}));
  // These are the six links that were answered with 4, listed by predecessor in storage order and
  // then in the order added. A FS X is among them: without validation a successor from another
  // storepoint is accepted, while a predecessor from one gives 3. B FF F lacks the driving flag it
  // asked for, as F has no early dates.
  EXPECT_EQ(checked.made,
            (std::vector<std::string>{"A FS B 2", "A SS B 0 driving", "A FS X 0", "B FF F 0", "B FS A 0", "B FS H 1"}));
}

TEST_F(RelationshipsTest, DeleteRelationshipRemovesEveryLagAndAlwaysCounts) {
  testing::LogCapture log;
  Activity* a = add("A");
  Activity* b = add("B");
  ASSERT_EQ(storepoint.createRelationship(Relationship(a, b, FS, days(2), false), false), 4);
  ASSERT_EQ(storepoint.createRelationship(Relationship(a, b, FF, days(0), false), false), 4);
  std::uint32_t before = storepoint.revisionCount();
  // The lag plays no part in the match: asking for 9 days removes the FS link made with 2. The
  // type does, so the FF link over the same pair stays.
  EXPECT_TRUE(storepoint.deleteRelationship(Relationship(a, b, FS, days(9), false)));
  ASSERT_EQ(a->successorLinks().size(), 1u);
  EXPECT_EQ(a->successorLinks()[0].type, FF);
  EXPECT_FALSE(storepoint.deleteRelationship(Relationship(a, b, FS, days(0), false)));
  // The second call removed nothing and returned false, yet it counted a revision like the first.
  // The three failing calls below do the same, which brings the total to 5.
  EXPECT_EQ(storepoint.revisionCount(), before + 2);

  EXPECT_FALSE(storepoint.deleteRelationship(Relationship(nullptr, b)));
  EXPECT_TRUE(log.contains(LogLevel::error, "Could not delete relationship due to NULL activities in relationship. "
                                               "Predecessor: NULL Successor: 'B' (" +
                                                   boost::uuids::to_string(b->getUuid()) + ")"));
  Activity stranger("S", &storepoint);
  EXPECT_FALSE(storepoint.deleteRelationship(Relationship(&stranger, b)));
  EXPECT_FALSE(storepoint.deleteRelationship(Relationship(a, &stranger)));
  const auto errors = log.texts(LogLevel::error);
  EXPECT_EQ(errors.size(), 3u);
  // rfind with position 0 can match at the very start alone, so this tests how the message begins
  // and leaves its ending, which names the activities, unchecked. The first error is the one about
  // the null predecessor.
  EXPECT_EQ(errors[1].rfind("Could not delete relationship due to predecessor not being found in storepoint.", 0), 0u);
  EXPECT_EQ(errors[2].rfind("Could not delete relationship due to successor not being found in storepoint.", 0), 0u);
  EXPECT_EQ(storepoint.revisionCount(), before + 5);
}

TEST_F(RelationshipsTest, RemovalsOfAnActivitysRelationships) {
  Activity* a = add("A");
  Activity* b = add("B");
  Activity* c = add("C");
  auto link_all = [&] {
    // Makes the triangle A to B, B to C and A to C. Links that survived the last removal are
    // refused as duplicates, so each call ends with exactly these three, whatever was left before.
    for (auto [p, s] : {std::pair{a, b}, std::pair{b, c}, std::pair{a, c}}) {
      storepoint.createRelationship(Relationship(p, s), false);
    }
  };
  link_all();
  EXPECT_TRUE(storepoint.deleteActivityRelationships(b->getUuid()));
  // Links in both directions go, A to B and B to C, which leaves A to C.
  EXPECT_EQ(storepoint.getRelationships().size(), 1u);

  storepoint.deleteActivityRelationships(a->getUuid());
  link_all();
  EXPECT_TRUE(storepoint.deletePredecessorRelationships(c->getUuid()));
  // Both links into C are gone and A to B is left, so the same call once more finds nothing and
  // returns false.
  EXPECT_EQ(storepoint.getRelationships().size(), 1u);
  EXPECT_FALSE(storepoint.deletePredecessorRelationships(c->getUuid()));

  link_all();
  EXPECT_TRUE(storepoint.deleteRelationshipsTo(*b));
  EXPECT_EQ(storepoint.getPredecessors(*b).size(), 0u);

  // Whether a link was removed, rather than always false.
  EXPECT_TRUE(storepoint.deleteSuccessorRelationships(a->getUuid()));
  EXPECT_TRUE(a->successorLinks().empty());
  EXPECT_FALSE(storepoint.deleteSuccessorRelationships(a->getUuid()));

  testing::LogCapture log;
  const std::uint32_t before = storepoint.revisionCount();
  // An unknown uuid is treated differently by the two calls: removing successors is silent and
  // counts nothing, while removing predecessors logs one warning and counts a revision.
  EXPECT_FALSE(storepoint.deleteSuccessorRelationships(generate_uuid()));
  EXPECT_TRUE(log.texts().empty());
  EXPECT_EQ(storepoint.revisionCount(), before);
  EXPECT_FALSE(storepoint.deletePredecessorRelationships(generate_uuid()));
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 1u);
  EXPECT_EQ(storepoint.revisionCount(), before + 1);
}

TEST_F(RelationshipsTest, Queries) {
  Activity* x = add("X");
  Activity* a = add("A");
  Activity* b = add("B");
  storepoint.createRelationship(Relationship(a, b, FS, days(1), false), true);
  storepoint.createRelationship(Relationship(x, b, SS, days(0), false), true);
  // This link closes a loop, X to B and back, so validation has to be off for it to be made.
  storepoint.createRelationship(Relationship(b, x, FF, days(0), false), false);

  const auto all = storepoint.getRelationships();
  ASSERT_EQ(all.size(), 3u);
  // X was stored first, so its link comes first, although the link from A was made before it. The
  // predecessors of B below follow the same order.
  EXPECT_EQ(all[0], Relationship(x, b, SS, days(0), false));
  EXPECT_EQ(all[1], Relationship(a, b, FS, days(1), false));
  EXPECT_EQ(all[2], Relationship(b, x, FF, days(0), false));

  const auto into_b = storepoint.getPredecessors(*b);
  ASSERT_EQ(into_b.size(), 2u);
  EXPECT_EQ(into_b[0].predecessor(), x);
  EXPECT_EQ(into_b[1].predecessor(), a);
  EXPECT_EQ(storepoint.predecessorCount(*b), 2u);
  // Whether links enter each activity, before and after one is deleted.
  const struct {
    const char* name;
    const Activity* activity;
    bool entered;
    bool enteredAfter;
  } entered[] = {{"X", x, true, false}, {"A", a, false, false}, {"B", b, true, true}};
  for (const auto& c : entered) {
    EXPECT_EQ(storepoint.hasPredecessors(*c.activity), c.entered) << c.name;
  }
  // This was the one link into X, so X is the one whose answer changes; B keeps both of its own.
  // The link is made again further down because the remaining queries expect it.
  ASSERT_TRUE(storepoint.deleteRelationship(Relationship(b, x, FF, days(0), false)));
  for (const auto& c : entered) {
    EXPECT_EQ(storepoint.hasPredecessors(*c.activity), c.enteredAfter) << c.name;
    EXPECT_EQ(storepoint.predecessorCount(*c.activity) > 0, c.enteredAfter) << c.name;
  }
  ASSERT_TRUE(storepoint.createRelationship(Relationship(b, x, FF, days(0), false), false) == 4);

  const Activity* const pair[] = {a, b};
  const auto of = storepoint.relationshipsOf(pair);
  // The answer goes activity by activity, the links leaving it before those entering it, and does
  // not merge repeats: A gives A to B, then B gives B to X, X to B and A to B again.
  ASSERT_EQ(of.size(), 4u);
  EXPECT_EQ(of[0], Relationship(a, b, FS, days(1), false));
  EXPECT_EQ(of[1], Relationship(b, x, FF, days(0), false));
  EXPECT_EQ(of[2], Relationship(x, b, SS, days(0), false));
  EXPECT_EQ(of[3], Relationship(a, b, FS, days(1), false));

  // Here both ends have to be in the given set, which leaves A to B, and it is listed once.
  EXPECT_EQ(relationships_between(pair).size(), 1u);
  // The order of the arguments does not matter, as the link runs from A to B. A and X are joined
  // through B alone, and that does not make them related.
  EXPECT_TRUE(storepoint.areRelated(b, a));
  EXPECT_FALSE(storepoint.areRelated(a, x));
  EXPECT_TRUE(storepoint.hasRelationship(a, b, FS));
  EXPECT_FALSE(storepoint.hasRelationship(a, b, SS));
  EXPECT_FALSE(storepoint.hasRelationship(nullptr, b, FS));
  EXPECT_EQ(storepoint.findRelationship(a, b, FS)->lag(), days(1));
  EXPECT_FALSE(storepoint.findRelationship(a, nullptr, FS));
}

TEST_F(RelationshipsTest, ClosuresFollowChanges) {
  Activity* a = add("A");
  Activity* b = add("B");
  Activity* c = add("C");
  Activity* d = add("D");
  EXPECT_TRUE(storepoint.allSuccessors(a->getUuid()).empty());
  storepoint.createRelationship(Relationship(a, b), true);
  storepoint.createRelationship(Relationship(b, c), true);
  storepoint.createRelationship(Relationship(a, c), true);
  std::vector<Activity*> expected{b, c};
  // Closures come back ordered by pointer value, not by name or storage, so the expected list has
  // to be sorted the same way. C is reached both directly and through B, but is listed once.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(storepoint.allSuccessors(a->getUuid()), expected);
  expected = {a, b};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(storepoint.allPredecessors(c->getUuid()), expected);

  // A link added straight to an activity is seen as well.
  c->addSuccessor(Successor{d}, 0);
  // The closure now holds B, C and D. An answer kept from the earlier call would still have 2, so
  // a link added past createRelationship has to be noticed too.
  EXPECT_EQ(storepoint.allSuccessors(a->getUuid()).size(), 3u);

  testing::LogCapture log;
  EXPECT_TRUE(storepoint.allPredecessors(generate_uuid()).empty());
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 1u);
}

TEST_F(RelationshipsTest, ClosuresEndOnLoopsReadFromFiles) {
  Activity* a = add("A");
  Activity* b = add("B");
  storepoint.createRelationship(Relationship(a, b), false);
  storepoint.createRelationship(Relationship(b, a), false);
  // On a loop the activity is part of its own closure: A reaches B and then A itself, which makes
  // 2.
  EXPECT_EQ(storepoint.allSuccessors(a->getUuid()).size(), 2u);
  EXPECT_EQ(storepoint.allPredecessors(a->getUuid()).size(), 2u);
}

TEST_F(RelationshipsTest, LoopsAreFoundForEveryActivityAtOnce) {
  Activity* a = add("A");
  Activity* b = add("B");
  Activity* c = add("C");
  Activity* d = add("D");
  Activity* e = add("E");
  storepoint.createRelationship(Relationship(a, b), false);
  storepoint.createRelationship(Relationship(b, c), false);
  storepoint.createRelationship(Relationship(c, b), false);
  storepoint.createRelationship(Relationship(c, d), false);
  // A leads into the loop of B and C, and D is led to from it, but neither can get back to itself,
  // so neither is on it.
  EXPECT_FALSE(storepoint.isOnLoop(*a));
  EXPECT_TRUE(storepoint.isOnLoop(*b));
  EXPECT_TRUE(storepoint.isOnLoop(*c));
  EXPECT_FALSE(storepoint.isOnLoop(*d));
  EXPECT_FALSE(storepoint.isOnLoop(*e));
  // The same as asking whether the activity is among its own successors.
  for (const Activity* activity : {a, b, c, d, e}) {
    const std::vector<Activity*> reached = storepoint.allSuccessors(activity->getUuid());
    EXPECT_EQ(std::find(reached.begin(), reached.end(), activity) != reached.end(), storepoint.isOnLoop(*activity));
  }
  storepoint.deleteRelationship(Relationship(c, b));
  EXPECT_FALSE(storepoint.isOnLoop(*b));
  // An activity that was constructed but not stored is answered with false.
  Activity outsider("X", &storepoint);
  EXPECT_FALSE(storepoint.isOnLoop(outsider));
}

TEST_F(RelationshipsTest, ClosuresOfALongChain) {
  // Long enough that a walk making one nested call per link would risk running out of stack, so
  // the closures have to manage without such recursion.
  constexpr int length = 100'000;
  std::vector<Activity*> chain;
  chain.reserve(length);
  for (int i = 0; i < length; ++i) {
    chain.push_back(add(std::to_string(i)));
  }
  for (int i = 0; i + 1 < length; ++i) {
    storepoint.createRelationship(Relationship(chain[static_cast<std::size_t>(i)], chain[static_cast<std::size_t>(i) + 1]), false);
  }
  EXPECT_EQ(storepoint.allSuccessors(chain.front()->getUuid()).size(), static_cast<std::size_t>(length - 1));
  EXPECT_EQ(storepoint.allPredecessors(chain.back()->getUuid()).size(), static_cast<std::size_t>(length - 1));
  EXPECT_EQ(storepoint.allPredecessors(chain[10]->getUuid()).size(), 10u);
  // Validation has to follow the whole chain to see that this link would close it. The link is
  // refused, so the middle of the chain is still on no loop until the same link is made without
  // validation.
  EXPECT_EQ(storepoint.createRelationship(Relationship(chain.back(), chain.front()), true), 3);
  EXPECT_FALSE(storepoint.isOnLoop(*chain[50'000]));
  storepoint.createRelationship(Relationship(chain.back(), chain.front()), false);
  EXPECT_TRUE(storepoint.isOnLoop(*chain[50'000]));
}

TEST_F(RelationshipsTest, FindsLoopsInOnePass) {
  Activity* a = add("A");
  Activity* b = add("B");
  Activity* c = add("C");
  Activity* d = add("D");
  storepoint.createRelationship(Relationship(a, b), false);
  storepoint.createRelationship(Relationship(b, c), false);
  storepoint.createRelationship(Relationship(a, c), false);
  storepoint.createRelationship(Relationship(c, d), false);
  EXPECT_TRUE(storepoint.findLoop().empty());
  // The type of a link makes no difference to the search: this SS link closes the loop. The answer
  // holds B, C and D in walk order, without A, which merely leads into it. The two ways from A to
  // C did not count as a loop before.
  storepoint.createRelationship(Relationship(d, b, SS, days(0), false), false);
  EXPECT_EQ(storepoint.findLoop(), (std::vector<Activity*>{b, c, d}));
}

TEST_F(RelationshipsTest, FindsNoLoopInALongChain) {
  constexpr int length = 100'000;
  Activity* previous = nullptr;
  for (int i = 0; i < length; ++i) {
    Activity* next = add(std::to_string(i));
    if (previous) {
      previous->addSuccessor(Successor{next}, 0);
    }
    previous = next;
  }
  EXPECT_TRUE(storepoint.findLoop().empty());
  // Linking the last activity back to the first puts the whole chain on one loop, so the answer
  // has all 100,000 activities.
  previous->addSuccessor(Successor{storepoint.activities().front().get()}, 0);
  EXPECT_EQ(storepoint.findLoop().size(), static_cast<std::size_t>(length));
}

// Networks by activity names; a name in lower case is an activity outside
// the storepoint, linked to straight from a stored one (its own links are
// never walked).
struct StoredLoopCase {
  const char* name;
  std::vector<std::string> stored;
  std::vector<std::pair<std::string, std::string>> links;
  // The one loop that findLoop returns, in walk order from the activity at which the walk entered
  // it. With D, C, B, A stored and A to B, B to C, C to A linked, the walk finds nothing from D,
  // then goes from C to A to B, giving C, A, B.
  std::vector<std::string> loop;
  // The stored activities on any loop, sorted by name. It can be longer than the loop above: with
  // two separate loops, findLoop gives one and this holds the members of both.
  std::vector<std::string> onLoop;
};

TEST_F(RelationshipsTest, FindsTheFirstLoopOfTheWalkInStorageOrder) {
  const std::vector<StoredLoopCase> cases = {
      {"no links", {"A", "B"}, {}, {}, {}},
      {"a chain", {"A", "B", "C"}, {{"A", "B"}, {"B", "C"}}, {}, {}},
      {"a diamond", {"A", "B", "C", "D"}, {{"A", "B"}, {"A", "C"}, {"B", "D"}, {"C", "D"}}, {}, {}},
      {"a link to itself, refused", {"A", "B"}, {{"A", "B"}, {"B", "B"}}, {}, {}},
      {"two activities", {"A", "B"}, {{"A", "B"}, {"B", "A"}}, {"A", "B"}, {"A", "B"}},
      {"entered midway", {"A", "B", "C", "D"}, {{"A", "B"}, {"B", "C"}, {"C", "D"}, {"D", "B"}},
       {"B", "C", "D"}, {"B", "C", "D"}},
      {"two loops, the first root's first", {"A", "B", "C", "D"},
       {{"A", "B"}, {"B", "A"}, {"C", "D"}, {"D", "C"}}, {"A", "B"}, {"A", "B", "C", "D"}},
      {"two loops, the first link's first", {"A", "B", "C", "D"},
       {{"A", "C"}, {"C", "D"}, {"D", "C"}, {"A", "B"}, {"B", "A"}}, {"C", "D"}, {"A", "B", "C", "D"}},
      {"stored after the loop", {"D", "C", "B", "A"}, {{"A", "B"}, {"B", "C"}, {"C", "A"}},
       {"C", "A", "B"}, {"A", "B", "C"}},
      {"not reached from the first root", {"A", "B", "C", "D", "E"},
       {{"A", "B"}, {"C", "D"}, {"D", "E"}, {"E", "C"}}, {"C", "D", "E"}, {"C", "D", "E"}},
      {"through an outsider", {"A", "B"}, {{"A", "x"}, {"x", "A"}, {"A", "B"}}, {}, {}},
      {"an outsider beside a loop", {"A", "B", "C"},
       {{"A", "x"}, {"B", "y"}, {"B", "C"}, {"C", "B"}, {"C", "x"}}, {"B", "C"}, {"B", "C"}},
  };
  for (const StoredLoopCase& c : cases) {
    SCOPED_TRACE(c.name);
    Storepoint network("Loops", BaseUnit::Days, nullptr);
    std::map<std::string, Activity*> named;
    std::vector<std::unique_ptr<Activity>> outsiders;
    for (const std::string& id : c.stored) {
      named[id] = network.createActivity(Activity(id, &network));
    }
    const auto activity = [&](const std::string& id) {
      // A name missing from the stored list makes an outsider; its lower case is just a convention
      // for the reader. The outsider is remembered under its name, so x in several links is one
      // activity, and the vector of pointers keeps its address steady as more are added.
      if (!named.contains(id)) {
        outsiders.push_back(std::make_unique<Activity>(id, &network));
        named[id] = outsiders.back().get();
      }
      return named[id];
    };
    for (const auto& [from, to] : c.links) {
      activity(from)->addSuccessor(Successor{activity(to)}, 0);
    }
    std::vector<std::string> loop;
    for (const Activity* member : std::as_const(network).findLoop()) {
      loop.push_back(member->getId());
    }
    EXPECT_EQ(loop, c.loop);
    std::vector<std::string> on_loop;
    // The names are collected in storage order, which differs from name order when D, C, B, A are
    // stored, hence the sort before comparing.
    for (const std::string& id : c.stored) {
      if (network.isOnLoop(*named[id])) {
        on_loop.push_back(id);
      }
    }
    std::sort(on_loop.begin(), on_loop.end());
    EXPECT_EQ(on_loop, c.onLoop);
    // Each stored activity reaches the others its links lead to.
    for (const std::string& id : c.stored) {
      const std::vector<Activity*> reached = network.allSuccessors(named[id]->getUuid());
      EXPECT_EQ(std::find(reached.begin(), reached.end(), named[id]) != reached.end(), network.isOnLoop(*named[id]))
          << id;
    }
  }
}

// Three activities of which B, meant for the middle of the chain, is finished and the other two
// are unstarted. They share early dates from day 10 to day 12, so a bridge from A to C has dates
// at both ends from which a driving flag can be told. The pointers belong to the storepoint.
class RetainedLogicTest : public RelationshipsTest {
protected:
  RetainedLogicTest() {
    a = add("A");
    b = add("B");
    c = add("C");
    for (Activity* activity : {a, b, c}) {
      activity->setEarlyDates(make_date_period(day(10), day(12)));
    }
    // B ran from day 0 to the end of day 3.
    b->setActualDates(make_date_period(day(0), day(4)));
  }
  Activity* a;
  Activity* b;
  Activity* c;
};

TEST_F(RetainedLogicTest, BridgesAFinishedActivity) {
  storepoint.createRelationship(Relationship(a, b, FS, days(0), false), false);
  storepoint.createRelationship(Relationship(b, c, FS, days(2), false), false);
  storepoint.markRetainedLogic(day(4));
  const auto bridged = storepoint.getRetainedLogicRelationships();
  ASSERT_EQ(bridged.size(), 1u);
  // The two lags are added, 0 and 2 days. The status date is the day on which B ended, so no time
  // has passed that would use any of it up.
  EXPECT_EQ(bridged[0], Relationship(a, c, FS, days(2), false));
  EXPECT_TRUE(storepoint.hasRetainedLogicFrom(*a));
  EXPECT_TRUE(storepoint.hasRetainedLogicTo(*c));
  EXPECT_FALSE(storepoint.hasRetainedLogicTo(*b));
  EXPECT_EQ(storepoint.retainedLogicFrom(*a).size(), 1u);
  EXPECT_EQ(storepoint.retainedLogicTo(*c).size(), 1u);
  EXPECT_EQ(storepoint.retainedLogicDerivedFrom(Relationship(a, b, FS, days(0), false)).size(), 1u);
  EXPECT_EQ(storepoint.retainedLogicDerivedFrom(Relationship(b, c, FS, days(2), false)).size(), 1u);
  // A bridge is found through the links it was derived from, A to B and B to C. Its own ends, A
  // and C, are not such a link.
  EXPECT_TRUE(storepoint.retainedLogicDerivedFrom(Relationship(a, c)).empty());

  // Two working days after B ended the lag is used up.
  storepoint.clearRetainedLogic();
  EXPECT_EQ(storepoint.retainedLogicCount(), 0u);
  // Days 4 and 5 have passed since B ended, so the lag of 2 is down to 0. The bridge itself stays,
  // now without a lag.
  storepoint.markRetainedLogic(day(6));
  ASSERT_EQ(storepoint.retainedLogicCount(), 1u);
  EXPECT_EQ(storepoint.getRetainedLogicRelationships()[0].lag(), days(0));
}

// A marking in place of the last stamps only the ends of the bridges that
// changed, each step from the state the one before left; what it holds is
// what a clearing and a marking hold.
TEST_F(RetainedLogicTest, RemarkingStampsOnlyTheEndsOfChangedBridges) {
  storepoint.createRelationship(Relationship(a, b, FS, days(0), false), false);
  storepoint.createRelationship(Relationship(b, c, FS, days(2), false), false);
  storepoint.markRetainedLogic(day(4));
  struct Step {
    const char* name;
    std::function<void()> change;
    ptime status;
    std::vector<const Activity*> stamped;
  };
  const auto set_retained_logic = [this](bool on) {
    storepoint.options().outOfSequenceLogic = on ? OutOfSequenceLogic::RetainedLogic : OutOfSequenceLogic::ProgressOverride;
  };
  const auto drivingFlags = [this] {
    std::vector<bool> flags;
    for (const Relationship& bridge : storepoint.getRetainedLogicRelationships()) {
      flags.push_back(bridge.drivingFlag());
    }
    return flags;
  };
  const std::vector<bool> undriven = drivingFlags();
  // The steps build on each other: the later status date stays in force, and the move of C lasts
  // to the end. With A ending on day 12 and the lag used up, moving C to start on day 12 makes the
  // bridge driving, a change of its flag alone that still stamps both ends. B is not the end of a
  // bridge and is not stamped.
  const std::vector<Step> steps{
      {"nothing changed", [] {}, day(4), {}},
      {"the lag used up by a later status date", [] {}, day(6), {a, c}},
      {"the successor moved onto the bridge's end",
       [this] { c->setEarlyDates(make_date_period(day(12), day(14))); }, day(6), {a, c}},
      {"the bridge dropped under progress override", [&] { set_retained_logic(false); }, day(6), {a, c}},
      {"and made again", [&] { set_retained_logic(true); }, day(6), {a, c}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change();
    // The mark is taken after the change, so stamps made by the change itself, such as the new
    // early dates of C, are not counted. Taken earlier, it would mix them with those of the
    // remarking.
    const Storepoint::ChangeMark mark = storepoint.changeMark();
    storepoint.remarkRetainedLogic(step.status, {});
    std::vector<const Activity*> stamped;
    for (const Activity* activity : {a, b, c}) {
      if (storepoint.activityChangedSince(*activity, mark)) {
        stamped.push_back(activity);
      }
    }
    EXPECT_EQ(stamped, step.stamped);
    const std::vector<Relationship> remarked = storepoint.getRetainedLogicRelationships();
    const std::vector<bool> flags = drivingFlags();
    // Marking from nothing has to give the same bridges as the remarking did. It also leaves the
    // same state, so the next step still starts from what this one produced, and its stamps fall
    // before the next mark.
    storepoint.clearRetainedLogic();
    storepoint.markRetainedLogic(step.status);
    EXPECT_EQ(storepoint.getRetainedLogicRelationships(), remarked);
    // The flags are compared on their own, beside the comparison of the relationships.
    EXPECT_EQ(drivingFlags(), flags);
  }
  // Guards the third step: if moving C no longer changed the flag, that step would not test what
  // its name says.
  EXPECT_NE(drivingFlags(), undriven) << "the moved successor must change the bridge's driving flag";
}

TEST_F(RetainedLogicTest, ElapsedTimeIsCountedInWorkingDaysOfTheSuccessor) {
  for (auto& calendar : default_calendars()) {
    storepoint.addCalendar(std::move(calendar));
  }
  storepoint.setDefaultCalendar(storepoint.getCalendar("5 Day"));
  // B ended with Friday; the status date is the next Tuesday: one working
  // day (Monday) has passed.
  b->setActualDates(make_date_period(day(0), day(5)));
  storepoint.createRelationship(Relationship(a, b, FS, days(0), false), false);
  storepoint.createRelationship(Relationship(b, c, FS, days(2), false), false);
  storepoint.markRetainedLogic(day(8));
  ASSERT_EQ(storepoint.retainedLogicCount(), 1u);
  // Saturday and Sunday do not count on the "5 Day" calendar, so Monday alone is taken from the
  // lag: 2 less 1 leaves 1.
  EXPECT_EQ(storepoint.getRetainedLogicRelationships()[0].lag(), days(1));

  storepoint.clearRetainedLogic();
  // The calendar of C, the successor, now counts the weekend as well. Three days have passed, more
  // than the lag of 2, and the result stops at 0 instead of going to -1.
  c->setCalendar(storepoint.getCalendar("7 Day"));
  storepoint.markRetainedLogic(day(8));
  EXPECT_EQ(storepoint.getRetainedLogicRelationships()[0].lag(), days(0));
}

TEST_F(RetainedLogicTest, TypeJoinsTheFirstStartAndTheLastEnd) {
  storepoint.createRelationship(Relationship(a, b, SS, days(0), false), false);
  storepoint.createRelationship(Relationship(b, c, FF, days(0), false), false);
  storepoint.markRetainedLogic(day(4));
  ASSERT_EQ(storepoint.retainedLogicCount(), 1u);
  // The first letter comes from the link leaving A, which is SS, and the second from the link
  // entering C, which is FF. The ends that touch B drop out.
  EXPECT_EQ(storepoint.getRetainedLogicRelationships()[0].type(), SF);
}

TEST_F(RetainedLogicTest, LagsInOtherUnitsAreConvertedBeforeTheyAreAdded) {
  storepoint.createRelationship(Relationship(a, b, FS, days(2), false), false);
  storepoint.createRelationship(Relationship(b, c, FS, BaseSpan{1, BaseUnit::Weeks}, false), false);
  storepoint.markRetainedLogic(day(4));
  ASSERT_EQ(storepoint.retainedLogicCount(), 1u);
  // One week counts as 7 days here, where no calendar was added, and with the 2 days of the first
  // link that makes 9. Adding the bare counts would give 3.
  EXPECT_EQ(storepoint.getRetainedLogicRelationships()[0].lag(), days(9));
}

TEST_F(RetainedLogicTest, OnlyUnderRetainedLogicAndStatusOnCurrent) {
  storepoint.createRelationship(Relationship(a, b), false);
  storepoint.createRelationship(Relationship(b, c), false);
  storepoint.options().outOfSequenceLogic = OutOfSequenceLogic::ProgressOverride;
  storepoint.markRetainedLogic(day(4));
  EXPECT_EQ(storepoint.retainedLogicCount(), 0u);
  // Retained logic is switched back on first, so that the other option alone accounts for the
  // second empty result. Either setting is enough to prevent bridges.
  storepoint.options().outOfSequenceLogic = OutOfSequenceLogic::RetainedLogic;
  storepoint.options().statusOn = StatusOn::Master;
  storepoint.markRetainedLogic(day(4));
  EXPECT_EQ(storepoint.retainedLogicCount(), 0u);
}

TEST_F(RetainedLogicTest, ChainsOfFinishedActivitiesAndHammocks) {
  Activity* h = add("H");
  Activity* d = add("D");
  storepoint.createRelationship(Relationship(a, b), false);
  storepoint.createRelationship(Relationship(b, h), false);
  storepoint.createRelationship(Relationship(h, c), false);
  storepoint.createRelationship(Relationship(b, d), false);
  // A hammock with a successor can only come from a change of type.
  h->setType(ActivityType::Hammock);
  storepoint.markRetainedLogic(day(4));
  std::vector<std::string> ends;
  // The walk passes through the finished B and on through the hammock H, so the bridges from A end
  // at C and D and none ends at H. D has no early dates, and its bridge is made all the same.
  for (const Relationship& r : storepoint.retainedLogicFrom(*a)) {
    ends.push_back(r.successor()->getId());
  }
  std::sort(ends.begin(), ends.end());
  EXPECT_EQ(ends, (std::vector<std::string>{"C", "D"}));
}

TEST_F(RetainedLogicTest, DeletingAnActivityDropsItsRetainedLogic) {
  storepoint.createRelationship(Relationship(a, b), false);
  storepoint.createRelationship(Relationship(b, c), false);
  storepoint.markRetainedLogic(day(4));
  ASSERT_EQ(storepoint.retainedLogicCount(), 1u);
  // Built from A and B, which both stay, so it can still be used for the lookup after C is
  // deleted.
  const Relationship first(a, b);
  EXPECT_TRUE(storepoint.deleteActivity("C"));
  EXPECT_EQ(storepoint.retainedLogicCount(), 0u);
  // The link from A to B still exists, but the bridge it gave rise to ended at C and went with it,
  // without a new marking.
  EXPECT_TRUE(storepoint.retainedLogicDerivedFrom(first).empty());
  EXPECT_FALSE(storepoint.hasRetainedLogicFrom(*a));
}

// A deleted link forgets the bridges it gave rise to; those of the other
// links stay until the next marking. Two bridges leave A: over B to C and
// over B to D.
TEST_F(RetainedLogicTest, DeletingALinkForgetsWhatItGaveRiseTo) {
  Activity* d = add("D");
  d->setEarlyDates(make_date_period(day(10), day(12)));
  const Relationship first(a, b);
  const Relationship toC(b, c);
  const Relationship toD(b, d);
  for (const Relationship& each : {first, toC, toD}) {
    storepoint.createRelationship(each, false);
  }
  storepoint.markRetainedLogic(day(4));
  ASSERT_EQ(storepoint.retainedLogicCount(), 2u);
  // Turns bridges into sorted names, so the comparisons do not depend on the order in which the
  // bridges were made.
  const auto ends = [](const std::vector<Relationship>& bridges) {
    std::vector<std::string> names;
    for (const Relationship& bridge : bridges) {
      names.push_back(bridge.predecessor()->getId() + ">" + bridge.successor()->getId());
    }
    std::sort(names.begin(), names.end());
    return names;
  };
  using Names = std::vector<std::string>;
  EXPECT_EQ(ends(storepoint.retainedLogicDerivedFrom(first)), (Names{"A>C", "A>D"}));
  EXPECT_EQ(ends(storepoint.retainedLogicDerivedFrom(toD)), Names{"A>D"});
  EXPECT_TRUE(storepoint.deleteRelationship(toD));
  EXPECT_TRUE(storepoint.retainedLogicDerivedFrom(toD).empty());
  EXPECT_EQ(ends(storepoint.retainedLogicDerivedFrom(toC)), Names{"A>C"});
  // The bridge from A to D was derived from two links. Deleting B to D forgets it under that link
  // alone, so it is still listed under A to B, although it could no longer be derived.
  EXPECT_EQ(ends(storepoint.retainedLogicDerivedFrom(first)), (Names{"A>C", "A>D"}));
  // Deleting D prunes what is left of it.
  EXPECT_TRUE(storepoint.deleteActivity("D"));
  // Deleting the activity removes its bridge under the remaining link as well. From here on toD is
  // not used, since it points at the deleted D.
  EXPECT_EQ(ends(storepoint.retainedLogicDerivedFrom(first)), Names{"A>C"});
  EXPECT_EQ(ends(storepoint.retainedLogicFrom(*a)), Names{"A>C"});
}

TEST_F(RelationshipsTest, IndirectReferences) {
  testing::LogCapture log;
  Activity* a = add("A");
  Activity* b = add("B");
  const Relationship r(a, b, SF, days(3), true);
  const RelationshipRef ref(r);
  EXPECT_EQ(ref.predecessorId, "A");
  EXPECT_EQ(ref.successorUuid, b->getUuid());
  // The reference holds ids and uuids, so it has to be looked up in a storepoint to give pointers
  // again. Ends, type and lag survive the round trip, but the driving flag that r was given does
  // not.
  const Relationship back = ref.toDirect(storepoint);
  EXPECT_EQ(back, r);
  EXPECT_FALSE(back.drivingFlag());

  Storepoint other("Other", BaseUnit::Days, nullptr);
  other.createActivity(Activity("A", a->getUuid(), &other));
  // This storepoint has an A with the same id and uuid but no B. The result is a relationship with
  // a null successor and a logged error, so callers have to check both ends before using it.
  const Relationship half = ref.toDirect(other);
  EXPECT_NE(half.predecessor(), nullptr);
  EXPECT_EQ(half.successor(), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::error, "could not retreive successor to create direct relationship (B)"));

  const SuccessorRef link = SuccessorRef::from(Successor{b, FF, days(1), true});
  EXPECT_EQ(link.id, "B");
  const std::optional<Successor> resolved = link.toDirect(storepoint);
  ASSERT_TRUE(resolved);
  EXPECT_EQ(*resolved, (Successor{b, FF, days(1), true}));
  // A reference to a single link has one end to find, and without it there is no result at all,
  // unlike the half filled relationship above.
  EXPECT_FALSE(link.toDirect(other));
  const PredecessorRef predecessor = PredecessorRef::from(Predecessor{a, SS, days(0), false});
  // The lookup gives the A of the storepoint passed in, not the activity the reference was made
  // from.
  EXPECT_EQ(predecessor.toDirect(other)->activity, other.findActivityById("A"));
}

} // namespace
} // namespace tvx
