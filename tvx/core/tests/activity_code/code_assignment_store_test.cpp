// The activity-by-code table on its own: values by activity, holders kept
// in the index whether it is edited in place or built afresh, and the
// library-wide edits (renaming a code, keeping some pairs).

#include "tvx/core/activity_code/code_assignment_store.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <vector>

namespace tvx {
namespace code_assignment_store_test {

using boost::uuids::uuid;

// Holds an empty store and UUIDs for two codes and three values. The UUIDs are new for each test,
// so their order differs from run to run and no test may count on it.
class CodeAssignmentStoreTest : public ::testing::Test {
protected:
  // holdersOf promises no UUID order here, while the index is sorted, so the holders are sorted
  // before the two are compared.
  std::vector<uuid> sortedHolders(const uuid& code, const uuid& value) const {
    std::vector<uuid> holders = store.holdersOf(code, value);
    std::sort(holders.begin(), holders.end());
    return holders;
  }
  // Copies the set into a vector, so the result outlives the store it was read from; one caller
  // passes a temporary. The pair has to be in the index, since at is used for the lookup.
  std::vector<uuid> indexed(const CodeAssignmentStore& from, const uuid& code, const uuid& value) const {
    const SortedUuidSet& set = from.index().at(CodeValuePair{code, value});
    return {set.begin(), set.end()};
  }

  CodeAssignmentStore store;
  const uuid area = generate_uuid();
  const uuid phase = generate_uuid();
  const uuid north = generate_uuid();
  const uuid south = generate_uuid();
  const uuid none = generate_uuid();
};

TEST_F(CodeAssignmentStoreTest, ValuesComeBackByCodeWithStoredNoneValuesKept) {
  const uuid a = generate_uuid();
  // assign hands back the value that was replaced: nil the first time, then north when south takes
  // its place.
  EXPECT_TRUE(store.assign(a, phase, none).is_nil());
  EXPECT_EQ(store.assign(a, area, north), uuid{});
  EXPECT_EQ(store.assign(a, area, south), north);
  EXPECT_EQ(store.valuesOf(a), (CodeAssignmentMap{{area, south}, {phase, none}}));
  // A stored none value is an assignment like any other and differs from having no entry, which
  // reads as nil.
  EXPECT_EQ(store.valueOf(a, phase), none);
  EXPECT_TRUE(store.valueOf(generate_uuid(), area).is_nil());
  EXPECT_TRUE(store.valueOf(a, generate_uuid()).is_nil());
  EXPECT_EQ(store.unassign(a, area), south);
  EXPECT_TRUE(store.unassign(a, area).is_nil());
  EXPECT_TRUE(store.contains(a));
  const CodeValueUsageCounts counts = store.usageCounts();
  // Pairs that were used once stay in the counts at 0: north was replaced and south unassigned, so
  // only the none value of phase still has a holder.
  EXPECT_EQ(counts, (CodeValueUsageCounts{{{area, north}, 0}, {{area, south}, 0}, {{phase, none}, 1}}));
}

// Many codes of one activity read through its row found once give what the
// reads by activity give; an activity or code without entry reads none.
TEST_F(CodeAssignmentStoreTest, ValueNumbersByRowMatchThoseByActivity) {
  const uuid a = generate_uuid();
  const uuid b = generate_uuid();
  store.assign(a, area, north);
  store.assign(b, area, south);
  store.assign(b, phase, none);
  // Both columns are looked up once, after the assignments, and then serve for all activities in
  // the loop.
  const CodeAssignmentStore::Column areaColumn = store.columnOf(area);
  const CodeAssignmentStore::Column phaseColumn = store.columnOf(phase);
  // The last activity is unknown to the store, so its row is the no-row marker, and numberAt has
  // to accept that marker as well.
  for (const uuid& activity : {a, b, generate_uuid()}) {
    const CodeAssignmentStore::Row row = store.rowOf(activity);
    for (const CodeAssignmentStore::Column column : {areaColumn, phaseColumn}) {
      EXPECT_EQ(store.numberAt(column, row), store.numberIn(column, activity));
    }
  }
  // The qualified name is the store's marker for a missing row, not the fixture's UUID called
  // none.
  EXPECT_EQ(store.rowOf(generate_uuid()), CodeAssignmentStore::none);
  // Activity a has a row but nothing for phase, and number 0 stands for that.
  EXPECT_EQ(store.numberAt(phaseColumn, store.rowOf(a)), 0u);
  // A number indexes the values of its own column, so it means nothing without the column it was
  // read from.
  EXPECT_EQ(store.columnValues(areaColumn)[store.numberAt(areaColumn, store.rowOf(b))], south);
}

TEST_F(CodeAssignmentStoreTest, DistinctValuesOfSomeActivities) {
  const uuid a = generate_uuid();
  const uuid b = generate_uuid();
  const uuid c = generate_uuid();
  store.assign(a, area, north);
  store.assign(b, area, north);
  store.assign(c, area, south);
  store.assign(c, phase, none);
  // The unknown third activity adds nothing. The two others share north, so area is listed with a
  // single value, and phase is absent because neither of them holds it.
  const std::vector<uuid> ab{a, b, generate_uuid()};
  EXPECT_EQ(store.distinctValuesOf(ab), (std::vector<std::pair<uuid, std::vector<uuid>>>{{area, {north}}}));
  const std::vector<uuid> all{c, a, b};
  auto values = store.distinctValuesOf(all);
  ASSERT_EQ(values.size(), 2u);
  // The order of codes and of values within a code isn't fixed, so result and expectation are both
  // sorted before they are compared.
  std::sort(values.begin(), values.end());
  for (auto& [code, held] : values) {
    std::sort(held.begin(), held.end());
  }
  std::vector<uuid> areaValues{north, south};
  std::sort(areaValues.begin(), areaValues.end());
  auto expected = std::vector<std::pair<uuid, std::vector<uuid>>>{{area, areaValues}, {phase, {none}}};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(values, expected);
  store.unassign(c, phase);
  const std::vector<uuid> onlyC{c};
  EXPECT_EQ(store.distinctValuesOf(onlyC).size(), 1u) << "an emptied pair is held by nobody";
  EXPECT_TRUE(store.distinctValuesOf({}).empty());
}

// Bulk loads before the index is asked for, after it is built, and large
// enough to drop it: every way ends with the same holders in UUID order.
TEST_F(CodeAssignmentStoreTest, TheIndexAgreesWithTheTableHoweverItWasReached) {
  for (const std::size_t count : {std::size_t{10}, std::size_t{500}}) {
    store.clear();
    const uuid first = generate_uuid();
    store.assign(first, area, south);
    // Reading the index here means it exists before the bulk load, so the load can't leave it as
    // it was.
    ASSERT_EQ(indexed(store, area, south), std::vector<uuid>{first});
    std::vector<CodeAssignment> batch;
    for (std::size_t i = 0; i < count; ++i) {
      const uuid activity = generate_uuid();
      // With a count of 10, i = 0, 3, 6 and 9 give south and the other six north. Together with
      // the entry for first below, south ends with 4 holders and north with 7.
      batch.push_back(CodeAssignment{activity, area, i % 3 == 0 ? south : north});
      batch.push_back(CodeAssignment{activity, phase, none});
    }
    // Moves an activity that was already indexed under south, so its old place has to be cleared
    // too.
    batch.push_back(CodeAssignment{first, area, north});
    const std::vector<bool> accepted(batch.size(), true);
    bool changed = false;
    // The new activities store two values each and first changes from south to north, which makes
    // 21 for a count of 10.
    EXPECT_EQ(store.assignInBulk(batch, accepted, changed), 2 * count + 1);
    EXPECT_TRUE(changed);
    for (const uuid& value : {north, south}) {
      EXPECT_EQ(indexed(store, area, value), sortedHolders(area, value)) << count;
      // A copied store has to give the same index as the one it was copied from.
      EXPECT_EQ(indexed(CodeAssignmentStore(store), area, value), sortedHolders(area, value)) << count;
    }
    // The activity first never got a phase, so only the ones from the batch are counted.
    EXPECT_EQ(indexed(store, phase, none).size(), count);
  }
}

// A bulk load ends as the same assignments made one at a time in their
// order would: the last of an activity's entries for a code wins however
// the codes are ordered or the activity's entries are split, a nil value
// removes, and refused entries change nothing.
TEST_F(CodeAssignmentStoreTest, ABulkLoadEndsAsSingleEditsInOrderWould) {
  const uuid a = generate_uuid();
  const uuid b = generate_uuid();
  const uuid stage = generate_uuid();
  // Each case lists the assignments made before the load, the batch itself, and the positions in
  // the batch that are marked as not accepted.
  struct Case {
    const char* name;
    std::vector<CodeAssignment> before;
    std::vector<CodeAssignment> batch;
    std::vector<std::size_t> refused;
  };
  const std::vector<Case> cases{
      {"codes in column order", {}, {{a, area, north}, {a, phase, none}, {b, area, south}, {b, phase, none}}, {}},
      {"codes in reverse order", {}, {{a, area, north}, {a, phase, none}, {b, phase, south}, {b, area, north}}, {}},
      {"a code repeated", {}, {{a, area, north}, {a, phase, none}, {a, area, south}}, {}},
      {"codes repeated out of order",
       {},
       {{a, stage, north}, {a, area, north}, {a, stage, south}, {a, area, south}, {a, phase, none}, {a, stage, none}},
       {}},
      {"a nil value removes", {{a, area, north}, {a, phase, none}}, {{a, area, uuid{}}, {a, phase, none}}, {}},
      {"set then removed", {}, {{a, area, north}, {a, area, uuid{}}, {b, area, south}}, {}},
      {"the same value again", {{a, area, north}}, {{a, area, north}, {b, phase, none}}, {}},
      {"an activity's entries split",
       {{b, phase, north}},
       {{a, area, north}, {b, area, south}, {a, phase, none}, {a, area, south}, {b, phase, uuid{}}},
       {}},
      {"refused entries", {}, {{a, area, north}, {a, area, south}, {b, stage, none}, {a, phase, none}}, {1, 2}},
      {"nothing", {{a, area, north}}, {}, {}},
      {"a long group out of order", {}, [&] {
         // More entries than the short groups' sort takes.
         std::vector<CodeAssignment> many;
         const uuid codes[] = {stage, phase, area};
         const uuid values[] = {north, south, none, uuid{}};
         // Codes repeat every 3 entries and values every 4, so the last entries decide: 37 leaves
         // phase at south, 38 leaves area at none, and 39 removes stage. Two values count as
         // stored.
         for (std::size_t i = 0; i < 40; ++i) {
           many.push_back({a, codes[i % 3], values[i % 4]});
         }
         return many;
       }(), {}},
  };
  for (const Case& test : cases) {
    // Both stores start from the same assignments. One then takes the batch at once, the other
    // entry by entry, and they have to end alike.
    CodeAssignmentStore bulk;
    CodeAssignmentStore single;
    for (const CodeAssignment& assignment : test.before) {
      bulk.assign(assignment.activity, assignment.code, assignment.value);
      single.assign(assignment.activity, assignment.code, assignment.value);
    }
    // One flag for each batch entry, at the same position. In the case with refused entries,
    // positions 1 and 2 are dropped, so a keeps north for area and b gets nothing.
    std::vector<bool> accepted(test.batch.size(), true);
    for (const std::size_t index : test.refused) {
      accepted[index] = false;
    }
    for (std::size_t index = 0; index < test.batch.size(); ++index) {
      const CodeAssignment& assignment = test.batch[index];
      if (!accepted[index]) {
        continue;
      }
      // In a batch a nil value means removal, which for single edits is a call of its own.
      if (assignment.value.is_nil()) {
        single.unassign(assignment.activity, assignment.code);
      } else {
        single.assign(assignment.activity, assignment.code, assignment.value);
      }
    }
    // The pairs left holding another, non-nil value than before.
    std::size_t expected_stored = 0;
    bool expected_changed = false;
    for (const uuid& activity : {a, b}) {
      for (const uuid& code : {area, phase, stage}) {
        // Rebuilt from the starting assignments, because the single store has already moved on and
        // can no longer tell what a pair held before.
        CodeAssignmentStore earlier;
        for (const CodeAssignment& assignment : test.before) {
          earlier.assign(assignment.activity, assignment.code, assignment.value);
        }
        const uuid was = earlier.valueOf(activity, code);
        const uuid is = single.valueOf(activity, code);
        // Only the end state counts, not the steps between. A value set and then removed within
        // the batch changes nothing, while removing one that was there before sets the flag.
        expected_changed = expected_changed || was != is;
        // A removal changes the store but stores nothing: in the case where a nil value removes,
        // the flag is true and the count 0.
        expected_stored += was != is && !is.is_nil() ? 1 : 0;
      }
    }
    bool changed = false;
    EXPECT_EQ(bulk.assignInBulk(test.batch, accepted, changed), expected_stored) << test.name;
    EXPECT_EQ(changed, expected_changed) << test.name;
    for (const uuid& activity : {a, b}) {
      EXPECT_EQ(bulk.valuesOf(activity), single.valuesOf(activity)) << test.name;
    }
    // Goes over the table the other way, from value to activities, so a holder left behind under
    // an old value would show up here. Row order may differ between the two stores, hence the
    // sorting.
    for (const uuid& value : {north, south, none}) {
      for (const uuid& code : {area, phase, stage}) {
        std::vector<uuid> bulk_holders = bulk.holdersOf(code, value);
        std::vector<uuid> single_holders = single.holdersOf(code, value);
        std::sort(bulk_holders.begin(), bulk_holders.end());
        std::sort(single_holders.begin(), single_holders.end());
        EXPECT_EQ(bulk_holders, single_holders) << test.name;
      }
    }
  }
}

// An activity's assignments spread over the batch are brought together in
// UUID order, each activity's in the order given: rows are made and values
// numbered as single edits in that order would.
TEST_F(CodeAssignmentStoreTest, ABulkLoadTakesSpreadActivitiesInUuidOrder) {
  // The cases name activities by index. Their UUID order is random, so the expected result is
  // worked out below and not written into the cases.
  std::vector<uuid> activities(7);
  for (uuid& activity : activities) {
    activity = generate_uuid();
  }
  const uuid values[] = {north, south, none};
  struct Case {
    const char* name;
    // (activity, code 0 area / 1 phase, value) by index
    std::vector<std::array<std::size_t, 3>> batch;
  };
  const std::vector<Case> cases{
      {"one code after another", {{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 0}, {1, 1, 0}, {0, 1, 1}, {3, 1, 2}}},
      {"an activity in three places",
       {{4, 0, 1}, {5, 0, 0}, {6, 1, 2}, {4, 1, 0}, {2, 0, 2}, {5, 1, 1}, {6, 0, 0}, {4, 0, 2}}},
      {"every activity twice",
       {{6, 0, 0}, {5, 0, 1}, {4, 0, 2}, {3, 0, 0}, {6, 1, 1}, {5, 1, 2}, {4, 1, 0}, {3, 1, 1}}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    std::vector<CodeAssignment> batch;
    for (const auto& [activity, code, value] : test.batch) {
      batch.push_back(CodeAssignment{activities[activity], code == 0 ? area : phase, values[value]});
    }
    // Single edits in the expected order; an activity's last entry of a
    // code the one that counts.
    std::vector<CodeAssignment> ordered = batch;
    // The sort must be stable: entries of one activity keep their batch order, so the last one for
    // a code is still the last.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const CodeAssignment& a, const CodeAssignment& b) { return a.activity < b.activity; });
    CodeAssignmentStore single;
    for (std::size_t i = 0; i < ordered.size(); ++i) {
      // Overtaken entries are skipped and not assigned, since assigning them could give a number
      // to a value that never ends up stored. In the case with an activity in three places,
      // activity 4 has south and later none for area, so only none is assigned, after north for
      // phase.
      const bool later = std::any_of(ordered.begin() + static_cast<std::ptrdiff_t>(i) + 1, ordered.end(),
                                     [&](const CodeAssignment& other) {
                                       return other.activity == ordered[i].activity && other.code == ordered[i].code;
                                     });
      if (!later) {
        single.assign(ordered[i].activity, ordered[i].code, ordered[i].value);
      }
    }
    CodeAssignmentStore bulk;
    bool changed = false;
    // The count and the flag are covered by other tests; here only the layout that results is of
    // interest.
    bulk.assignInBulk(batch, std::vector<bool>(batch.size(), true), changed);
    for (const uuid& code : {area, phase}) {
      // The values are compared in column order, which checks the numbers they were given and not
      // just which values occur.
      const auto got = bulk.columnValues(bulk.columnOf(code));
      const auto want = single.columnValues(single.columnOf(code));
      EXPECT_EQ(std::vector<uuid>(got.begin(), got.end()), std::vector<uuid>(want.begin(), want.end()));
      for (const uuid& value : values) {
        // Compared without sorting on purpose: the holders have to come in the same order, which
        // ties the order of the rows down as well.
        EXPECT_EQ(bulk.holdersOf(code, value), single.holdersOf(code, value));
      }
    }
  }
}

TEST_F(CodeAssignmentStoreTest, ARenamedCodeKeepsItsHoldersAndMovesNoneToTheNewNone) {
  const uuid a = generate_uuid();
  const uuid b = generate_uuid();
  store.assign(a, area, north);
  store.assign(b, area, none);
  store.assign(b, phase, north);
  // Replacing north leaves the pair of area and north with a count of 0. The rename has to carry
  // that over too, as the usage counts below show.
  store.assign(a, area, south);
  // Asks for the index before the rename, so that renameCode meets one that is already filled.
  ASSERT_FALSE(store.index().empty());
  const uuid renamed = generate_uuid();
  const uuid renamed_none = generate_uuid();
  // Takes the old code and its none value, then the new code and its none value. Only holders of
  // the old none value get another value; south stays south under the new code.
  store.renameCode(area, none, renamed, renamed_none);
  EXPECT_EQ(store.valuesOf(a), (CodeAssignmentMap{{renamed, south}}));
  EXPECT_EQ(store.valuesOf(b), (CodeAssignmentMap{{renamed, renamed_none}, {phase, north}}));
  EXPECT_EQ(store.usageCounts(), (CodeValueUsageCounts{{{renamed, north}, 0},
                                                       {{renamed, south}, 1},
                                                       {{renamed, renamed_none}, 1},
                                                       {{phase, north}, 1}}));
  // The pair of the old code must be gone from the index, or lookups by the old UUID would still
  // find holders.
  EXPECT_FALSE(store.index().contains(CodeValuePair{area, north}));
  EXPECT_EQ(indexed(store, renamed, renamed_none), std::vector<uuid>{b});
}

TEST_F(CodeAssignmentStoreTest, RetainingDropsPairsAndTheEntriesLeftEmpty) {
  const uuid a = generate_uuid();
  const uuid b = generate_uuid();
  const uuid c = generate_uuid();
  store.assign(a, area, north);
  store.assign(a, phase, none);
  store.assign(b, area, south);
  // Assigning and then unassigning leaves c in the table without any value, which is the kind of
  // entry that retain has to clear out.
  store.assign(c, phase, south);
  store.unassign(c, phase);
  // The predicate returns true for pairs to keep, so only area with south is dropped.
  store.retain([&](const uuid& code, const uuid& value) { return !(code == area && value == south); });
  EXPECT_TRUE(store.contains(a));
  // South for area was all that b had, so its entry goes with the pair. Activity c goes because it
  // was empty already.
  EXPECT_FALSE(store.contains(b));
  EXPECT_FALSE(store.contains(c));
  EXPECT_EQ(store.valuesOf(a), (CodeAssignmentMap{{area, north}, {phase, none}}));
  // The dropped pair vanishes from the counts altogether, while phase with south passed the
  // predicate and stays at 0.
  EXPECT_EQ(store.usageCounts(),
            (CodeValueUsageCounts{{{area, north}, 1}, {{phase, none}, 1}, {{phase, south}, 0}}));
  EXPECT_EQ(indexed(store, area, north), std::vector<uuid>{a});
  // An activity that was dropped can be assigned again, to a pair that had no holders left, and
  // table and index both pick it up.
  store.assign(b, phase, south);
  EXPECT_EQ(store.valuesOf(b), (CodeAssignmentMap{{phase, south}}));
  EXPECT_EQ(indexed(store, phase, south), std::vector<uuid>{b});
}

} // namespace code_assignment_store_test
} // namespace tvx
