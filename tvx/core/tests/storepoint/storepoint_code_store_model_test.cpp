// The storepoint's code assignments and their index against a plain model
// (ordered maps of maps) under a long random mix of edits, every query
// compared after each edit.

#include "tvx/core/storepoint/storepoint.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace tvx {
namespace {

using boost::uuids::uuid;

// What the storepoint should hold: the values by activity and code, and
// the holders of every (code, value) pair the index has an entry for
// (emptied entries included).
struct CodeStoreModel {
  // No nil value is stored here. An activity whose last code is unassigned keeps an empty inner
  // map, and that outer key matters because the storepoint's table is checked for it too.
  std::map<uuid, std::map<uuid, uuid>> held;
  std::map<CodeValuePair, std::set<uuid>> index;

  // Nil stands for "no value", so callers can compare the result directly with a nil they are
  // about to assign.
  uuid valueOf(const uuid& activity, const uuid& code) const {
    const auto entry = held.find(activity);
    if (entry == held.end()) {
      return uuid{};
    }
    const auto value = entry->second.find(code);
    return value == entry->second.end() ? uuid{} : value->second;
  }
  void unassign(const uuid& activity, const uuid& code) {
    const uuid old = valueOf(activity, code);
    if (old.is_nil()) {
      // Going on would let held[activity] below create an empty entry for an activity that never
      // had one.
      return;
    }
    held[activity].erase(code);
    if (const auto entry = index.find(CodeValuePair{code, old}); entry != index.end()) {
      entry->second.erase(activity);
    }
  }
  // The old value goes first so that its holder set loses the activity. Moving from v1 to v2
  // leaves {code, v1} with an empty set and puts the activity under {code, v2}. A nil value
  // therefore only unassigns.
  void assign(const uuid& activity, const uuid& code, const uuid& value) {
    unassign(activity, code);
    if (!value.is_nil()) {
      held[activity][code] = value;
      index[CodeValuePair{code, value}].insert(activity);
    }
  }
};

// Runs a storepoint and the model side by side. Each edit draws random arguments, works out what
// should happen, and applies the edit to both. Strangers and removed codes are drawn on purpose,
// so refusals are exercised as well.
class CodeStoreModelTest : public ::testing::Test {
protected:
  CodeStoreModelTest() : clock(boost::gregorian::date(2024, 3, 4)), storepoint("Planned", BaseUnit::Days, nullptr) {
    for (int i = 0; i < 40; ++i) {
      // No activity is added or removed later, so a loop over this list reaches every possible
      // holder.
      activities.push_back(storepoint.createActivity(Activity("A" + std::to_string(i), &storepoint))->getUuid());
    }
    for (int i = 0; i < 4; ++i) {
      addCode();
    }
  }

  void addCode() {
    // The counter gives each code a name not used before, as the library refuses a name it already
    // has.
    ActivityCode code("Code" + std::to_string(codeNames++), generate_uuid());
    for (int i = 0; i < 4; ++i) {
      code.addValue(ActivityCodeValue("V" + std::to_string(i), generate_uuid()));
    }
    // The UUID is noted before the code is moved away. It stays in the list after the code is
    // removed, so later checks also see that nothing is assigned under it.
    everyCode.push_back(code.uuid());
    ASSERT_TRUE(storepoint.addActivityCode(std::move(code)));
  }

  // Needs a non-empty list, since size() - 1 would wrap round to a huge upper bound.
  template <class T> const T& pick(const std::vector<T>& items) {
    return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
  }
  bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; }

  // Any code ever seen (removed ones too) and sometimes a stranger.
  uuid anyCode() { return chance(5) ? generate_uuid() : pick(everyCode); }
  uuid anyActivity() { return chance(3) ? generate_uuid() : pick(activities); }
  // A listed value, the none value, nil, or a value of no code.
  uuid anyValueOf(const uuid& code) {
    // For a code in the library, kinds 0 and 1 give nil, 2 the none value, and 3 to 9 a listed
    // value, or the none value if none is listed. For any other code, 0 to 4 give nil and 5 to 9 a
    // fresh UUID.
    const ActivityCode* found = storepoint.findActivityCode(code);
    const int kind = std::uniform_int_distribution<int>(0, 9)(random);
    if (!found || kind == 0) {
      return kind < 5 ? uuid{} : generate_uuid();
    }
    if (kind == 1) {
      return uuid{};
    }
    if (kind == 2 || found->values().empty()) {
      return found->noneUuid();
    }
    const auto& values = found->values();
    return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)].uuid();
  }
  // Nil is accepted for a known activity and code because it clears the assignment.
  bool accepted(const uuid& activity, const uuid& code, const uuid& value) const {
    const ActivityCode* found = storepoint.findActivityCode(code);
    return storepoint.findActivity(activity) && found && (value.is_nil() || found->isAssignable(value));
  }

  void assignOne() {
    const uuid activity = anyActivity();
    const uuid code = anyCode();
    const uuid value = anyValueOf(code);
    // Assigning the value already held is no change, and neither is nil where nothing is held.
    const bool changes = accepted(activity, code, value) && model.valueOf(activity, code) != value;
    EXPECT_EQ(storepoint.assignCode(activity, code, value), changes);
    if (changes) {
      model.assign(activity, code, value);
    }
  }

  // The last accepted assignment for an activity and code decides. A refused one does not displace
  // an earlier accepted one, and a value overridden within the batch must leave no index entry
  // behind.
  void addInBulk() {
    std::vector<CodeAssignment> batch;
    const int count = std::uniform_int_distribution<int>(0, 60)(random);
    for (int i = 0; i < count; ++i) {
      // Mostly an activity's assignments together, as importers give them.
      const uuid activity = batch.empty() || chance(30) ? anyActivity() : batch.back().activity;
      const uuid code = anyCode();
      batch.push_back(CodeAssignment{activity, code, anyValueOf(code)});
    }
    std::map<std::pair<uuid, uuid>, uuid> last;
    for (const CodeAssignment& assignment : batch) {
      if (accepted(assignment.activity, assignment.code, assignment.value)) {
        last[{assignment.activity, assignment.code}] = assignment.value;
      }
    }
    std::size_t stored = 0;
    for (const auto& [key, value] : last) {
      if (model.valueOf(key.first, key.second) != value) {
        // Clearing by nil changes the model but is not counted. If A holds v1 and the batch gives
        // A v2 and then nil, A ends up without a value and the count stays 0.
        stored += value.is_nil() ? 0 : 1;
        model.assign(key.first, key.second, value);
      }
    }
    EXPECT_EQ(storepoint.addCodeAssignments(batch), stored);
  }

  void setWhole() {
    ActivityCodeAssignments assignments;
    // Setting the whole table starts from nothing, so emptied activities and emptied index entries
    // from earlier edits are expected to vanish as well.
    model = CodeStoreModel{};
    for (int i = std::uniform_int_distribution<int>(0, 30)(random); i > 0; --i) {
      const uuid activity = anyActivity();
      const uuid code = anyCode();
      const uuid value = anyValueOf(code);
      assignments[activity][code] = value;
    }
    for (const auto& [activity, values] : assignments) {
      for (const auto& [code, value] : values) {
        // An activity given only nil or refused values gets no entry at all, while the storepoint
        // is handed the unfiltered map.
        if (!value.is_nil() && accepted(activity, code, value)) {
          model.assign(activity, code, value);
        }
      }
    }
    storepoint.setCodeAssignments(assignments);
  }

  // The pair's index entry outlives the removal with an empty holder set, since unassign takes out
  // only the activity.
  void removeValue() {
    const uuid code = anyCode();
    const uuid value = anyValueOf(code);
    if (storepoint.removeCodeValue(code, value)) {
      for (const uuid& activity : activities) {
        if (model.valueOf(activity, code) == value) {
          model.unassign(activity, code);
        }
      }
    }
  }

  void removeCode() {
    const uuid code = anyCode();
    if (storepoint.removeActivityCode(code)) {
      for (const uuid& activity : activities) {
        model.unassign(activity, code);
      }
    }
  }

  // The library again with one code left out and one value dropped.
  void replaceLibrary() {
    std::vector<ActivityCode> codes = storepoint.activityCodes();
    // Half the time a code is left out. The first code remaining then loses its last value, if it
    // has one.
    if (!codes.empty() && chance(50)) {
      codes.erase(codes.begin() + static_cast<std::ptrdiff_t>(
                                      std::uniform_int_distribution<std::size_t>(0, codes.size() - 1)(random)));
    }
    if (!codes.empty() && !codes.front().values().empty()) {
      codes.front().removeValue(codes.front().values().back().uuid());
    }
    const auto kept = [&codes](const uuid& code, const uuid& value) {
      return std::any_of(codes.begin(), codes.end(),
                         [&](const ActivityCode& c) { return c.uuid() == code && c.isAssignable(value); });
    };
    for (auto& [activity, values] : model.held) {
      std::erase_if(values, [&](const auto& pair) { return !kept(pair.first, pair.second); });
    }
    // Pairs that did not survive leave the index outright, unlike after a removal. A surviving
    // pair stays even with no holders.
    std::erase_if(model.index, [&](const auto& entry) { return !kept(entry.first.first, entry.first.second); });
    // Entries left holding nothing go.
    std::erase_if(model.held, [](const auto& entry) { return entry.second.empty(); });
    // The move comes last because kept reads codes by reference.
    storepoint.replaceActivityCodes(std::move(codes));
  }

  // A code under a new UUID and a new none UUID, its holders kept.
  void renewCode() {
    if (storepoint.activityCodes().empty()) {
      return;
    }
    const ActivityCode old = pick(storepoint.activityCodes());
    // The name is kept, as an update finds the code to replace by its name.
    ActivityCode renewed(old.name(), generate_uuid());
    renewed.setValues(old.values());
    // Listed values keep their UUIDs, so only the none value has to be translated.
    const auto rekey = [&](const uuid& value) { return value == old.noneUuid() ? renewed.noneUuid() : value; };
    CodeStoreModel next;
    for (const auto& [activity, values] : model.held) {
      // Creates the entry even when the inner map is empty, so an emptied activity stays listed.
      next.held[activity];
      for (const auto& [code, value] : values) {
        next.held[activity][code == old.uuid() ? renewed.uuid() : code] = code == old.uuid() ? rekey(value) : value;
      }
    }
    for (const auto& [key, holders] : model.index) {
      const CodeValuePair moved =
          key.first == old.uuid() ? CodeValuePair{renewed.uuid(), rekey(key.second)} : key;
      // The subscript also carries over pairs without holders, now under the new code.
      next.index[moved].insert(holders.begin(), holders.end());
    }
    model = std::move(next);
    everyCode.push_back(renewed.uuid());
    ASSERT_TRUE(storepoint.updateActivityCode(renewed));
  }

  void expectSameAsModel() {
    for (const uuid& activity : activities) {
      const auto entry = model.held.find(activity);
      const std::map<uuid, uuid> expected = entry == model.held.end() ? std::map<uuid, uuid>{} : entry->second;
      const CodeAssignmentMap& found = storepoint.getAssignedCodes(activity);
      // Copied into an ordered map so that the comparison does not depend on the order the
      // storepoint's map gives.
      ASSERT_EQ((std::map<uuid, uuid>(found.begin(), found.end())), expected);
      // An empty entry and a missing one look alike in the check above, so presence is compared
      // separately.
      ASSERT_EQ(storepoint.codeAssignments().contains(activity), entry != model.held.end());
      for (const uuid& code : everyCode) {
        const uuid value = model.valueOf(activity, code);
        ASSERT_EQ(storepoint.getAssignedValue(activity, code), value);
        ASSERT_EQ(storepoint.hasCode(activity, code), !value.is_nil());
        if (!value.is_nil()) {
          ASSERT_TRUE(storepoint.hasCodeValue(activity, code, value));
        }
      }
    }
    std::map<CodeValuePair, std::size_t> counts;
    for (const auto& [key, count] : storepoint.codeValueUsageCounts()) {
      counts.emplace(key, count);
    }
    // The index kept up by the edits, and one built afresh from a copy of
    // the table.
    const CodeAssignmentStore copied(storepoint.codeAssignments());
    // Sizes are compared because the loop below walks only the model's pairs and would pass over
    // an extra one.
    ASSERT_EQ(copied.index().size(), model.index.size());
    ASSERT_EQ(storepoint.codeValueIndex().size(), model.index.size());
    std::map<CodeValuePair, std::size_t> expectedCounts;
    for (const auto& [key, holders] : model.index) {
      // An emptied pair counts as 0 and must still be listed, because the two maps are compared
      // whole.
      expectedCounts.emplace(key, holders.size());
      const SortedUuidSet& indexed = storepoint.codeValueIndex().at(key);
      // The holders are a std::set, so this also requires the index to give its activities in
      // ascending UUID order. The matching activities below must come in that order too.
      ASSERT_EQ(std::vector<uuid>(indexed.begin(), indexed.end()), std::vector<uuid>(holders.begin(), holders.end()));
      ASSERT_EQ(copied.index().at(key), indexed);
      std::vector<uuid> matching;
      for (const Activity* activity : storepoint.getMatchingCodedActivities(key.first, key.second)) {
        matching.push_back(activity->getUuid());
      }
      ASSERT_EQ(matching, std::vector<uuid>(holders.begin(), holders.end()));
    }
    ASSERT_EQ(counts, expectedCounts);
  }

  testing::ScopedFixedClock clock;
  testing::LogCapture log;
  Storepoint storepoint;
  CodeStoreModel model;
  std::vector<uuid> activities;
  std::vector<uuid> everyCode;
  int codeNames = 0;
  // A fixed seed gives the same sequence of draws on each run, though the UUIDs do not come from
  // this engine.
  std::mt19937 random{20240304};
};

// Out of 100 draws, 45 assign singly, 15 in bulk, 10 unassign, 6 clear an activity, 6 remove a
// value, 4 remove a code, 4 add one, 3 replace the library, 3 renew a code and 4 set the whole
// table.
TEST_F(CodeStoreModelTest, EveryQueryAgreesWithThePlainModelAfterEveryEdit) {
  for (int step = 0; step < 3000; ++step) {
    const int operation = std::uniform_int_distribution<int>(0, 99)(random);
    if (operation < 45) {
      assignOne();
    } else if (operation < 60) {
      addInBulk();
    } else if (operation < 70) {
      const uuid activity = anyActivity();
      const uuid code = anyCode();
      storepoint.unassignCode(activity, code);
      model.unassign(activity, code);
    } else if (operation < 76) {
      const uuid activity = anyActivity();
      storepoint.clearCodeAssignments(activity);
      // everyCode holds every code that was ever assignable, so this empties the activity in the
      // model but leaves its entry, as the table is expected to.
      for (const uuid& code : everyCode) {
        model.unassign(activity, code);
      }
    } else if (operation < 82) {
      removeValue();
    } else if (operation < 86) {
      removeCode();
    } else if (operation < 90) {
      addCode();
    } else if (operation < 93) {
      replaceLibrary();
    } else if (operation < 96) {
      renewCode();
    } else {
      setWhole();
    }
    // A fatal failure returns only from the helper it happens in, so this is what stops the run at
    // the first step that disagrees.
    ASSERT_NO_FATAL_FAILURE(expectSameAsModel()) << "after step " << step << ", operation " << operation;
  }
}

} // namespace
} // namespace tvx
