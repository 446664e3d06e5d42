/*
 * Exercises the assignment of code values to activities, one at a time, in batches and in shared
 * groups. The fixture supplies two activities and two codes; the tests write through the
 * storepoint and check the outcome from several sides: the values held, the index from a code and
 * value to its holders, the revisions counted and the errors logged. A nil value stands for
 * removal throughout. The last test runs groups and the equivalent flat batch on twin storepoints
 * and requires the same end state, down to the order of columns, values and holders.
 */
#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

namespace tvx {
namespace {

using boost::uuids::uuid;

class CodeAssignmentsTest : public ::testing::Test {
protected:
  // The body may use the code and value UUIDs although they are declared further down: all members
  // are initialised before it runs. The UUIDs of the two activities are known only once these have
  // been created, so they are assigned here.
  CodeAssignmentsTest() : clock(boost::gregorian::date(2024, 3, 4)), storepoint("Planned", BaseUnit::Days, nullptr) {
    addCodes(storepoint);
    a = storepoint.createActivity(Activity("A", &storepoint))->getUuid();
    b = storepoint.createActivity(Activity("B", &storepoint))->getUuid();
  }

  // Codes C (V, W) and D (X).
  void addCodes(Storepoint& target) {
    ActivityCode first("C", c, cNone);
    first.addValue(ActivityCodeValue("V", v));
    first.addValue(ActivityCodeValue("W", w));
    target.addActivityCode(std::move(first));
    ActivityCode second("D", d);
    second.addValue(ActivityCodeValue("X", x));
    target.addActivityCode(std::move(second));
  }

  // Runs the operation once and returns how far the revision count moved. Expectations inside the
  // operation are therefore checked in the same run, and results needed later are captured by
  // reference.
  std::uint32_t revisionsOf(const std::function<void()>& operation) {
    const std::uint32_t before = storepoint.revisionCount();
    operation();
    return storepoint.revisionCount() - before;
  }

  // Keeps the order of the input, so a comparison also checks the order in which activities were
  // listed.
  std::vector<std::string> ids(const std::vector<Activity*>& activities) const {
    std::vector<std::string> result;
    for (const Activity* activity : activities) {
      result.push_back(activity->getId());
    }
    return result;
  }

  testing::ScopedFixedClock clock;
  Storepoint storepoint;
  const uuid c = generate_uuid();
  const uuid v = generate_uuid();
  const uuid w = generate_uuid();
  const uuid d = generate_uuid();
  const uuid x = generate_uuid();
  const uuid cNone = generate_uuid();
  uuid a;
  uuid b;
};

TEST_F(CodeAssignmentsTest, AssigningCountsRevisionsAndMovesBetweenIndexSets) {
  EXPECT_EQ(revisionsOf([&] { EXPECT_TRUE(storepoint.assignCode(a, c, v)); }), 1u);
  EXPECT_EQ(revisionsOf([&] { EXPECT_FALSE(storepoint.assignCode(a, c, v)); }), 0u);
  // Replacing V by W counts two revisions, against one for a first assignment and none for a
  // repeated one.
  EXPECT_EQ(revisionsOf([&] { EXPECT_TRUE(storepoint.assignCode(a, c, w)); }), 2u);
  EXPECT_EQ(storepoint.getAssignedValue(a, c), w);
  // The set for V is emptied but its entry stays in the index; at() would throw if the entry had
  // been erased.
  EXPECT_TRUE(storepoint.codeValueIndex().at(CodeValuePair{c, v}).empty());
  EXPECT_EQ(storepoint.codeValueIndex().at(CodeValuePair{c, w}).count(a), 1u);
}

TEST_F(CodeAssignmentsTest, TheNoneValueIsAnAssignmentAndNilRemovesIt) {
  EXPECT_TRUE(storepoint.assignCode(a, c, cNone));
  EXPECT_TRUE(storepoint.hasCode(a, c));
  EXPECT_EQ(storepoint.getAssignedValue(a, c), cNone);
  EXPECT_TRUE(storepoint.hasCodeValue(a, c, cNone));
  EXPECT_EQ(revisionsOf([&] { EXPECT_TRUE(storepoint.assignCode(a, c, uuid{})); }), 1u);
  EXPECT_FALSE(storepoint.hasCode(a, c));
  EXPECT_EQ(storepoint.getAssignedValue(a, c), uuid{});
  // Nil for a code that is not held has nothing to remove: the result is false and no revision is
  // counted.
  EXPECT_EQ(revisionsOf([&] { EXPECT_FALSE(storepoint.assignCode(b, c, uuid{})); }), 0u);
}

TEST_F(CodeAssignmentsTest, RefusalsAreLoggedAndChangeNothing) {
  testing::LogCapture log;
  const uuid stranger = generate_uuid();
  // X exists, but as a value of D. A value has to belong to the very code it is assigned for.
  EXPECT_EQ(revisionsOf([&] { EXPECT_FALSE(storepoint.assignCode(a, c, x)); }), 0u);
  EXPECT_EQ(log.texts(LogLevel::error),
            std::vector<std::string>{"Attempt to assign activity (" + cached_uuid_to_string(a) +
                                     ") to a non-existent activity code value (code:" + cached_uuid_to_string(c) +
                                     " value:" + cached_uuid_to_string(x) + ")"});
  // Cleared between attempts, so that each comparison sees only the messages of its own attempt.
  log.clear();
  EXPECT_FALSE(storepoint.assignCode(stranger, c, v));
  EXPECT_EQ(log.texts(LogLevel::error),
            std::vector<std::string>{"Attempt to assign an activity code to a non-existent activity '" +
                                     cached_uuid_to_string(stranger) + "'"});
  log.clear();
  // An unknown code leaves two records, first that of the failed lookup and then that of the
  // refusal, so the records are checked by position.
  EXPECT_FALSE(storepoint.assignCode(a, stranger, v));
  const auto records = log.records();
  // Must stop the test on a mismatch, since the records are indexed below.
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].text, "Invalid code requested " + cached_uuid_to_string(stranger));
  EXPECT_EQ(records[1].text, "Attempt to assign activity (" + cached_uuid_to_string(a) +
                                 ") to a non-existent activity code (code:" + cached_uuid_to_string(stranger) +
                                 " value:" + cached_uuid_to_string(v) + ")");
  EXPECT_EQ(records[1].function, "tvx::Storepoint::assignCode");
  // A refused attempt does not even leave an empty entry for the activity, unlike an assignment
  // that was made and then removed.
  EXPECT_TRUE(storepoint.codeAssignments().empty());
}

TEST_F(CodeAssignmentsTest, EmptiedStructuresStayAndAreCounted) {
  storepoint.assignCode(a, c, v);
  storepoint.unassignCode(a, c);
  // Removing the last code keeps the activity's entry, now empty. A caller must not take the
  // presence of an entry as proof that the activity has codes.
  EXPECT_TRUE(storepoint.codeAssignments().contains(a));
  EXPECT_TRUE(storepoint.getAssignedCodes(a).empty());
  const CodeValueUsageCounts counts = storepoint.codeValueUsageCounts();
  // The pair stays in the counts with zero holders, so a value once used can be told from one that
  // was never assigned.
  ASSERT_TRUE(counts.contains(CodeValuePair{c, v}));
  EXPECT_EQ(counts.at(CodeValuePair{c, v}), 0u);
  EXPECT_EQ(revisionsOf([&] { storepoint.unassignCode(a, c); }), 0u);
}

TEST_F(CodeAssignmentsTest, ClearingCountsOneRevisionPerCode) {
  storepoint.assignCode(a, c, v);
  storepoint.assignCode(a, d, x);
  // A held two codes, hence two revisions; B below holds none and costs nothing.
  EXPECT_EQ(revisionsOf([&] { storepoint.clearCodeAssignments(a); }), 2u);
  EXPECT_TRUE(storepoint.getAssignedCodes(a).empty());
  EXPECT_EQ(revisionsOf([&] { storepoint.clearCodeAssignments(b); }), 0u);
}

TEST_F(CodeAssignmentsTest, AssignCodesCountsOneMoreAndReportsEverySingleResult) {
  // Two new values count one each and the call adds one more, giving 3.
  EXPECT_EQ(revisionsOf([&] { EXPECT_TRUE(storepoint.assignCodes(a, {{c, v}, {d, x}})); }), 3u);
  // Re-assigning an unchanged value is reported as false.
  EXPECT_EQ(revisionsOf([&] { EXPECT_FALSE(storepoint.assignCodes(a, {{c, v}, {d, uuid{}}})); }), 2u);
  EXPECT_EQ(storepoint.getAssignedCodes(a), (CodeAssignmentMap{{c, v}}));
}

TEST_F(CodeAssignmentsTest, MatchingIntersectsInAnyOrder) {
  storepoint.assignCode(a, c, v);
  storepoint.assignCode(b, c, v);
  storepoint.assignCode(a, d, x);
  Activity* activity_a = storepoint.findActivity(a);
  // All the pairs must hold together: B has V of C but no value of D, so only A is left. Swapping
  // the pairs must not change the result.
  EXPECT_EQ(storepoint.getMatchingCodedActivities(CodeAssignmentMap{{c, v}, {d, x}}),
            std::vector<Activity*>{activity_a});
  EXPECT_EQ(storepoint.getMatchingCodedActivities(CodeAssignmentMap{{d, x}, {c, v}}),
            std::vector<Activity*>{activity_a});
  EXPECT_TRUE(storepoint.hasMatchingCodedActivities(CodeAssignmentMap{{c, v}, {d, x}}));
  EXPECT_TRUE(storepoint.getMatchingCodedActivities(CodeAssignmentMap{{c, w}, {d, x}}).empty());
  // A value without holders makes the whole match fail, even though the pair for C alone would
  // find two activities.
  EXPECT_FALSE(storepoint.hasMatchingCodedActivities(CodeAssignmentMap{{c, v}, {d, generate_uuid()}}));
  // No criteria match no activity, rather than all of them.
  EXPECT_TRUE(storepoint.getMatchingCodedActivities(CodeAssignmentMap{}).empty());
  EXPECT_EQ(storepoint.getMatchingCodedActivities(CodeAssignmentMap{{c, v}}).size(), 2u);
}

TEST_F(CodeAssignmentsTest, HoldersComeInUuidOrder) {
  std::vector<uuid> holders;
  for (int i = 0; i < 20; ++i) {
    const uuid activity = storepoint.createActivity(Activity("Z" + std::to_string(i), &storepoint))->getUuid();
    storepoint.assignCode(activity, c, w);
    holders.push_back(activity);
  }
  // The UUIDs are generated, so the order of creation is not the order expected. With 20 holders,
  // agreement with the sorted list by chance is practically ruled out.
  std::sort(holders.begin(), holders.end());
  std::vector<uuid> found;
  for (const Activity* activity : storepoint.getMatchingCodedActivities(c, w)) {
    found.push_back(activity->getUuid());
  }
  EXPECT_EQ(found, holders);
  EXPECT_TRUE(storepoint.getMatchingCodedActivities(c, generate_uuid()).empty());
}

TEST_F(CodeAssignmentsTest, DeletingAnActivityRemovesItsAssignments) {
  storepoint.assignCode(a, c, v);
  storepoint.assignCode(a, d, x);
  storepoint.assignCode(b, c, v);
  // One for the deletion and one per assignment.
  EXPECT_EQ(revisionsOf([&] { storepoint.deleteActivity("A"); }), 3u);
  EXPECT_EQ(ids(storepoint.getMatchingCodedActivities(c, v)), std::vector<std::string>{"B"});
  EXPECT_TRUE(storepoint.getAssignedCodes(a).empty());
}

TEST_F(CodeAssignmentsTest, SettingReplacesEverythingAndLeavesRefusalsOut) {
  testing::LogCapture log;
  // Given up front so that the replacement has something to drop: B does not appear in the new
  // assignments and must end without codes.
  storepoint.assignCode(b, c, w);
  const uuid stranger = generate_uuid();
  ActivityCodeAssignments assignments;
  assignments[a] = CodeAssignmentMap{{c, v}, {d, x}};
  assignments[stranger] = CodeAssignmentMap{{c, v}};
  // One per stored pair (two) and one per activity entry (two).
  EXPECT_EQ(revisionsOf([&] { storepoint.setCodeAssignments(assignments); }), 4u);
  EXPECT_EQ(storepoint.getAssignedCodes(a), (CodeAssignmentMap{{c, v}, {d, x}}));
  EXPECT_TRUE(storepoint.getAssignedCodes(b).empty());
  // Replacing everything leaves no trace of the pair, whereas a plain removal would keep an empty
  // set for it.
  EXPECT_FALSE(storepoint.codeValueIndex().contains(CodeValuePair{c, w}));
  EXPECT_EQ(storepoint.codeValueIndex().at(CodeValuePair{c, v}), SortedUuidSet{a});
  EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
}

TEST_F(CodeAssignmentsTest, BulkAdditionChecksEachAndTheLastWordWins) {
  testing::LogCapture log;
  storepoint.assignCode(b, c, w);
  const std::vector<CodeAssignment> batch{
      {a, c, v},
      {a, d, x},
      {b, c, v},               // replaces W
      {a, c, x},               // not a value of C: refused, V stays
      {generate_uuid(), c, v}, // no such activity
      {b, d, x},
      {b, d, uuid{}},          // and removed again
  };
  std::size_t stored = 0;
  // The whole batch counts a single revision, however many values change.
  EXPECT_EQ(revisionsOf([&] { stored = storepoint.addCodeAssignments(batch); }), 1u);
  // Counts what stands at the end, not each accepted line: V and X for A, and V for B. B's X was
  // accepted and then removed again, so it does not count.
  EXPECT_EQ(stored, 3u);
  EXPECT_EQ(storepoint.getAssignedCodes(a), (CodeAssignmentMap{{c, v}, {d, x}}));
  EXPECT_EQ(storepoint.getAssignedCodes(b), (CodeAssignmentMap{{c, v}}));
  EXPECT_EQ(storepoint.codeValueIndex().at(CodeValuePair{c, v}).size(), 2u);
  // B was the only holder of W. Its move to V empties the set but keeps the entry.
  EXPECT_TRUE(storepoint.codeValueIndex().at(CodeValuePair{c, w}).empty());
  EXPECT_EQ(storepoint.codeValueIndex().at(CodeValuePair{d, x}), SortedUuidSet{a});
  EXPECT_EQ(log.texts(LogLevel::error).size(), 2u);
  // The second run ends exactly where it started, so it counts nothing, although B passes through
  // X once more on the way.
  EXPECT_EQ(revisionsOf([&] { storepoint.addCodeAssignments(batch); }), 0u);
}

// A value found assignable for one code is checked again for another code
// and for a code whose last value differed: a value of C given for D is
// refused wherever it stands among values accepted for C.
TEST_F(CodeAssignmentsTest, BulkChecksRepeatedValuesPerCode) {
  // One activity per case, so that no later case overwrites the value an earlier one left behind.
  std::vector<uuid> activities;
  for (int i = 0; i < 8; ++i) {
    activities.push_back(storepoint.createActivity(Activity("R" + std::to_string(i), &storepoint))->getUuid());
  }
  struct Case {
    uuid code;
    uuid value;
    // The value held afterwards of the code; nil when refused.
    uuid held;
  };
  const std::vector<Case> cases = {
      {c, v, v},          // accepted
      {c, v, v},          // the same value again
      {d, v, uuid{}},     // a value of C given for D
      {c, v, v},          // C's value still accepted for C
      {d, x, x},          // D's own value
      {c, x, uuid{}},     // D's value given for C
      {d, x, x},          // D's value still accepted for D
      {d, cNone, uuid{}}, // C's "<none>" value given for D
  };
  testing::LogCapture log;
  std::vector<CodeAssignment> batch;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    batch.push_back(CodeAssignment{activities[i], cases[i].code, cases[i].value});
  }
  // All cases go in as one batch, because the order among them is the point: V refused for D must
  // not spoil V for C on the next line, nor the other way round.
  const std::size_t stored = storepoint.addCodeAssignments(batch);
  std::size_t accepted = 0;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(storepoint.getAssignedValue(activities[i], cases[i].code), cases[i].held);
    // A nil in the table marks a refusal, so the expected totals come from the cases themselves: 5
    // stored and 3 errors.
    accepted += cases[i].held.is_nil() ? 0 : 1;
  }
  EXPECT_EQ(stored, accepted);
  EXPECT_EQ(log.texts(LogLevel::error).size(), cases.size() - accepted);
}

// Values of one code alternating among two and three, with a refused one
// and a nil between: each activity holds what it was given, or nothing when
// refused, and each value counts its own holders.
TEST_F(CodeAssignmentsTest, BulkAlternatingValuesOfOneCode) {
  const std::vector<uuid> given = {v, cNone, v, cNone, w, v, cNone, x, v, uuid{}, w, w, cNone, v, x, cNone, w};
  std::vector<uuid> activities;
  std::vector<CodeAssignment> batch;
  for (std::size_t i = 0; i < given.size(); ++i) {
    activities.push_back(storepoint.createActivity(Activity("L" + std::to_string(i), &storepoint))->getUuid());
    batch.push_back(CodeAssignment{activities.back(), c, given[i]});
  }
  testing::LogCapture log;
  storepoint.addCodeAssignments(batch);
  std::size_t refused = 0;
  for (std::size_t i = 0; i < given.size(); ++i) {
    SCOPED_TRACE(i);
    // Nil and a refused X both leave the activity without a value, but only X is logged: three
    // activities end empty with two errors.
    const uuid held = given[i] == x ? uuid{} : given[i];
    refused += given[i] == x ? 1 : 0;
    EXPECT_EQ(storepoint.getAssignedValue(activities[i], c), held);
  }
  EXPECT_EQ(log.texts(LogLevel::error).size(), refused);
  for (const uuid& value : {v, w, cNone}) {
    // The totals come from the given list, so each value's index set must have exactly as many
    // holders as entries named it.
    const auto count = static_cast<std::size_t>(std::count(given.begin(), given.end(), value));
    EXPECT_EQ(storepoint.codeValueIndex().at(CodeValuePair{c, value}).size(), count);
  }
}

TEST_F(CodeAssignmentsTest, BulkNilRemovesWhatWasHeldAndLeavesTheRest) {
  storepoint.assignCode(a, c, v);
  storepoint.assignCode(a, d, x);
  storepoint.assignCode(b, c, w);
  // A's value of C goes to W and back to V, which it held before the batch, so nothing remains of
  // that detour.
  const std::vector<CodeAssignment> batch{{b, c, uuid{}}, {a, d, uuid{}}, {a, c, w}, {a, c, v}};
  std::size_t stored = 0;
  EXPECT_EQ(revisionsOf([&] { stored = storepoint.addCodeAssignments(batch); }), 1u);
  // Removals are not counted as stored, and A's V was held already. The single revision above
  // therefore comes from the two removals.
  EXPECT_EQ(stored, 0u);
  EXPECT_EQ(storepoint.getAssignedCodes(a), (CodeAssignmentMap{{c, v}}));
  EXPECT_TRUE(storepoint.getAssignedCodes(b).empty());
  EXPECT_EQ(storepoint.codeValueIndex().at(CodeValuePair{c, v}), SortedUuidSet{a});
  // No holder of W is left: B lost it, and A only passed through it within the batch.
  EXPECT_TRUE(storepoint.codeValueIndex().at(CodeValuePair{c, w}).empty());
  EXPECT_TRUE(storepoint.codeValueIndex().at(CodeValuePair{d, x}).empty());
}

TEST_F(CodeAssignmentsTest, RestrictedCopiesAndCopiesForTheClipboard) {
  storepoint.assignCode(a, c, v);
  storepoint.assignCode(a, d, x);
  const std::vector<uuid> only_c{c};
  EXPECT_EQ(storepoint.getAssignedCodes(a, only_c), (CodeAssignmentMap{{c, v}}));
  EXPECT_TRUE(storepoint.getAssignedCodes(b, only_c).empty());
  // Copies: empty for an activity without an entry and for a stranger.
  EXPECT_TRUE(storepoint.getAssignedCodes(b).empty());
  EXPECT_TRUE(storepoint.getAssignedCodes(generate_uuid()).empty());

  const std::vector<const Activity*> both{storepoint.findActivity(a), storepoint.findActivity(b)};
  const ActivityCodeAssignments copied = storepoint.codeAssignmentsOf(both);
  // B has no codes and gets no entry in the copy.
  EXPECT_EQ(copied.size(), 1u);
  EXPECT_EQ(copied.at(a), (CodeAssignmentMap{{c, v}, {d, x}}));
  // The overload taking UUIDs gives the same result with the activities listed the other way
  // round.
  const std::vector<uuid> by_uuid{b, a};
  EXPECT_EQ(storepoint.codeAssignmentsOf(by_uuid), copied);
}

// Groups of pairs shared by many activities, against the same pairs handed
// over one assignment at a time: the same values stored, refusals logged,
// revisions counted, columns made, values numbered, rows made and holders
// listed in the same order.
TEST_F(CodeAssignmentsTest, GroupsEndAsTheirPairsOneByOneWould) {
  const uuid e = generate_uuid();
  const uuid y = generate_uuid();
  const uuid stranger_code = generate_uuid();
  const uuid stranger_value = generate_uuid();
  std::vector<uuid> activities(6);
  for (uuid& activity : activities) {
    activity = generate_uuid();
  }
  // Makes index order the same as UUID order, so a case that lists 0, 1, 2 is in order and one
  // that lists 3, 1, 4 is not.
  std::sort(activities.begin(), activities.end());
  // Created in neither storepoint, so both ways of assigning have to refuse it.
  const uuid missing = generate_uuid();
  // Codes C (V, W), D (X) and E (Y) and the six activities.
  const uuid c_none = cNone;
  const uuid e_none = generate_uuid();
  // Builds the same codes in the same order and activities with the same UUIDs in both
  // storepoints. Without that, columns, holders and log messages could not be compared directly.
  const auto make = [&](Storepoint& target) {
    addCodes(target);
    ActivityCode third("E", e, e_none);
    third.addValue(ActivityCodeValue("Y", y));
    target.addActivityCode(std::move(third));
    for (std::size_t i = 0; i < activities.size(); ++i) {
      target.createActivity(Activity("A" + std::to_string(i), activities[i], &target));
    }
  };
  // The activity (an index into activities, or the missing one) and its group.
  struct Taking {
    int activity;
    std::uint32_t group;
  };
  // Not a valid index; it is translated to the missing UUID when the assignments are built.
  constexpr int absent = -1;
  struct Case {
    const char* name;
    // Assigned one at a time to both storepoints before the edit under test, so a case can start
    // with values to keep, replace or remove.
    std::vector<CodeAssignment> before;
    // Pairs apply in the order listed, and a group may name a code twice. With V, X and then W,
    // the activity ends with W for C and X for D.
    std::vector<std::vector<CodeValuePair>> groups;
    std::vector<Taking> taking;
    // Whether the index is requested before the edit, so that the edit has to keep an index
    // already asked for up to date.
    bool indexed;
  };
  // The groups' activities come in UUID order, as importers hand them over,
  // unless a case says otherwise.
  const std::vector<Case> cases{
      {"a root and its child",
       {},
       {{{c, v}, {e, e_none}}, {{c, v}, {d, x}, {e, e_none}}},
       {{0, 0}, {1, 1}, {2, 0}, {3, 1}},
       false},
      {"a node without codes", {}, {{}, {{c, w}}}, {{0, 0}, {1, 1}, {2, 0}}, false},
      {"no groups at all", {}, {}, {}, false},
      {"a child's value over its parent's", {}, {{{c, v}, {d, x}, {c, w}}, {{c, v}}}, {{0, 0}, {1, 1}, {2, 0}}, false},
      {"codes out of column order",
       {},
       {{{e, y}, {c, v}}, {{d, x}, {c, w}, {e, e_none}}},
       {{0, 1}, {1, 0}, {2, 1}},
       false},
      {"held values kept, replaced and removed",
       {{activities[0], c, v}, {activities[1], c, w}, {activities[2], d, x}},
       {{{c, v}, {d, uuid{}}}, {{c, c_none}}},
       {{0, 0}, {1, 0}, {2, 0}, {3, 1}},
       false},
      {"nil values only", {}, {{{c, uuid{}}, {d, uuid{}}}}, {{0, 0}, {1, 0}}, false},
      {"a missing activity", {}, {{{c, v}, {d, x}}}, {{0, 0}, {absent, 0}, {2, 0}}, false},
      {"an unknown code", {}, {{{c, v}, {stranger_code, v}}, {{c, w}}}, {{0, 0}, {1, 1}, {2, 0}}, false},
      {"an unknown value", {}, {{{c, stranger_value}, {d, x}}, {{c, w}}}, {{0, 1}, {1, 0}, {2, 1}}, false},
      {"another code's value", {}, {{{d, v}}, {{c, v}}}, {{0, 0}, {1, 1}}, false},
      {"activities out of order", {}, {{{c, v}}, {{c, w}, {d, x}}}, {{3, 0}, {1, 1}, {4, 0}, {0, 1}}, false},
      {"an activity twice", {}, {{{c, v}}, {{c, w}, {d, x}}}, {{0, 0}, {1, 1}, {1, 0}, {2, 1}}, false},
      {"an activity twice, apart and out of order", {}, {{{c, v}}, {{c, w}, {d, x}}},
       {{3, 0}, {1, 1}, {4, 0}, {1, 0}}, false},
      {"activities out of order into values held",
       {{activities[1], c, v}, {activities[4], d, x}},
       {{{c, w}, {d, uuid{}}}, {{e, y}, {c, v}}},
       {{4, 0}, {0, 1}, {1, 1}, {3, 0}},
       false},
      {"activities out of order sharing groups, codes met late",
       {},
       {{{d, x}}, {{c, v}, {e, y}}, {{e, e_none}, {c, w}, {d, x}}},
       {{4, 1}, {2, 0}, {0, 2}, {3, 1}, {1, 0}},
       false},
      {"an index kept edited", {{activities[0], c, w}}, {{{c, v}, {e, y}}}, {{0, 0}, {1, 0}}, true},
      {"values of a code cycling, then one it does not know",
       {},
       {{{c, v}}, {{c, w}, {d, x}}, {{c, c_none}}, {{c, v}, {d, x}}, {{c, w}}, {{c, stranger_value}}},
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}},
       false},
      {"values of a code coming back past two others and a nil, one held before",
       {{activities[0], c, w}},
       {{{c, v}, {d, x}}, {{c, c_none}}, {{c, uuid{}}, {d, uuid{}}}, {{c, w}, {d, x}}, {{c, v}}, {{c, c_none}, {d, x}}},
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}},
       false},
      {"a value known for one code asked of another", {}, {{{c, v}, {d, x}}, {{c, w}}, {{d, v}}}, {{0, 0}, {1, 1}, {2, 2}},
       false},
      {"siblings sharing pairs in their places",
       {},
       {{{c, v}, {d, x}, {e, e_none}}, {{c, w}, {d, x}, {e, e_none}}, {{c, w}, {d, x}, {e, y}}, {{c, w}, {d, x}}},
       {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 1}},
       false},
      {"a refused value after pairs shared in their places",
       {},
       {{{c, v}, {d, x}}, {{c, v}, {d, x}, {e, stranger_value}}, {{c, v}, {d, x}}},
       {{0, 0}, {1, 1}, {2, 2}},
       false},
      {"shared pairs in other places, then a value of one code asked of another",
       {},
       {{{c, v}, {d, x}}, {{d, x}, {c, v}}, {{d, x}, {d, v}}},
       {{0, 0}, {1, 1}, {2, 2}},
       false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Storepoint grouped("Grouped", BaseUnit::Days, nullptr);
    Storepoint single("Single", BaseUnit::Days, nullptr);
    make(grouped);
    make(single);
    for (Storepoint* storepoint : {&grouped, &single}) {
      for (const CodeAssignment& assignment : test.before) {
        storepoint->assignCode(assignment.activity, assignment.code, assignment.value);
      }
      if (test.indexed) {
        storepoint->codeValueIndex();
      }
    }
    // The spans only view the case's own vectors, which have to outlive the call below; the loop's
    // reference to the case ensures that.
    std::vector<std::span<const CodeValuePair>> groups(test.groups.begin(), test.groups.end());
    std::vector<GroupCodeAssignment> taking;
    std::vector<CodeAssignment> pairs;
    for (const Taking& entry : test.taking) {
      const uuid activity = entry.activity == absent ? missing : activities[static_cast<std::size_t>(entry.activity)];
      taking.push_back(GroupCodeAssignment{activity, entry.group});
      // Spells the groups out as a flat batch in the order of taking. Two activities sharing a
      // group of 2 pairs give 4 assignments, those of the first activity before those of the
      // second.
      for (const auto& [code, value] : test.groups[entry.group]) {
        pairs.push_back(CodeAssignment{activity, code, value});
      }
    }
    // Each run has a log capture of its own, so messages from one storepoint cannot reach the
    // other's result. The count of stored values, the revisions and the log texts are returned
    // together and compared in one go.
    const auto run = [](Storepoint& storepoint, const std::function<std::size_t()>& edit) {
      testing::LogCapture log;
      const std::uint32_t revisions = storepoint.revisionCount();
      const std::size_t stored = edit();
      return std::tuple(stored, storepoint.revisionCount() - revisions, log.texts());
    };
    EXPECT_EQ(run(grouped, [&] { return grouped.addCodeAssignmentGroups(groups, taking); }),
              run(single, [&] { return single.addCodeAssignments(pairs); }));
    const CodeAssignmentStore& got = grouped.codeAssignments();
    const CodeAssignmentStore& want = single.codeAssignments();
    for (const uuid& activity : activities) {
      EXPECT_EQ(got.valuesOf(activity), want.valuesOf(activity));
    }
    for (const uuid& code : {c, d, e, stranger_code}) {
      // Equal column numbers show that both ways met the codes in the same order. A mismatch ends
      // the whole test, since the column is used to read values from both stores below.
      ASSERT_EQ(got.columnOf(code), want.columnOf(code));
      // A code without a column has no values to list, and the check above has shown that the
      // other store lacks it too.
      if (got.columnOf(code) == CodeAssignmentStore::none) {
        continue;
      }
      const auto values = got.columnValues(got.columnOf(code));
      const auto wanted = want.columnValues(want.columnOf(code));
      // Compared as sequences rather than sets, because the order in which a code's values were
      // numbered has to agree as well.
      ASSERT_EQ(std::vector<uuid>(values.begin(), values.end()), std::vector<uuid>(wanted.begin(), wanted.end()));
      for (const uuid& value : values) {
        // Holders are compared for each numbered value, including those that ended without any.
        EXPECT_EQ(got.holdersOf(code, value), want.holdersOf(code, value));
      }
    }
    // Compared as a whole last, which also catches a pair that only one of the two stores knows.
    EXPECT_EQ(got.usageCounts(), want.usageCounts());
    EXPECT_EQ(got.index(), want.index());
  }
}

} // namespace
} // namespace tvx
