#include "tvx/ui/wx/dialogs/multi_relate_candidates.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::ui::wx {
namespace {

using tvx::testing::days;
using tvx::testing::FF;
using tvx::testing::FS;
using tvx::testing::SF;
using tvx::testing::SS;

// Tasks A1, A2, A10 and XA100 ("Müller yard"), one activity of each other
// type, and A1 -FS-> A2.
class MultiRelateCandidatesTest : public ::testing::Test {
protected:
  MultiRelateCandidatesTest() {
    storepoint = project.createStorepoint("Planned", true);
    add("A10", ActivityType::Task, "Footings");
    add("XA100", ActivityType::Task, "Müller yard");
    add("A2", ActivityType::Task, "");
    add("A1", ActivityType::Task, "Site");
    add("SM", ActivityType::StartMilestone, "");
    add("FM", ActivityType::FinishMilestone, "");
    add("SG", ActivityType::StartFlag, "");
    add("FG", ActivityType::FinishFlag, "");
    add("H", ActivityType::Hammock, "");
    EXPECT_EQ(storepoint->createRelationship(Relationship(get("A1"), get("A2"), FS, days(0), false), true), 4);
  }
  void add(const std::string& id, ActivityType type, const std::string& description) {
    Activity activity(id, storepoint);
    activity.setType(type);
    activity.setDescription(description);
    ASSERT_NE(storepoint->createActivity(std::move(activity)), nullptr) << id;
  }
  Activity* get(const std::string& id) { return storepoint->getActivityById(id); }
  static std::vector<std::string> texts(const MultiRelateCandidates& candidates) {
    std::vector<std::string> listed;
    for (std::size_t row = 0; row < candidates.rowCount(); ++row) {
      listed.push_back(candidates.text(row));
    }
    return listed;
  }
  Project project;
  Storepoint* storepoint = nullptr;
};

TEST_F(MultiRelateCandidatesTest, TheItemsFollowTheActivityTypeAndTheWantedType) {
  struct Case {
    const char* id;
    bool addSuccessors;
    std::array<bool, 4> enabled; // FS, FF, SS, SF
    RelationshipType wanted;
    int initial;
  };
  const Case cases[] = {
      {"A1", true, {true, true, true, true}, SS, 2},
      {"FM", true, {true, true, false, false}, SS, 0},
      {"SM", false, {true, false, true, false}, FF, 0},
      {"SM", false, {true, false, true, false}, SS, 2},
      {"H", true, {false, false, false, false}, SS, 0},
      {"SG", true, {false, false, false, false}, FS, 0},
      {"FG", true, {false, false, false, false}, FS, 0},
  };
  for (const Case& test : cases) {
    const MultiRelateCandidates candidates(*storepoint, *get(test.id), test.addSuccessors);
    EXPECT_EQ(candidates.enabledItems(), test.enabled) << test.id;
    EXPECT_EQ(candidates.initialItem(test.wanted), test.initial) << test.id;
  }
}

TEST_F(MultiRelateCandidatesTest, CandidatesPerTypeInNaturalIdOrder) {
  struct Case {
    const char* id;
    bool addSuccessors;
    RelationshipType type;
    std::vector<std::string> listed;
  };
  const Case cases[] = {
      // A2 is already a finish-to-start successor of A1; a start-only
      // successor is related through its start, a finish-only one through
      // its finish.
      {"A1", true, FS, {"A10 - Footings", "H", "SG", "SM", "XA100 - Müller yard"}},
      {"A1", true, SS, {"A2", "A10 - Footings", "H", "SG", "SM", "XA100 - Müller yard"}},
      {"A1", true, FF, {"A2", "A10 - Footings", "FG", "FM", "H", "XA100 - Müller yard"}},
      // Predecessors: never hammocks or flags.
      {"A2", false, FS, {"A10 - Footings", "FM", "XA100 - Müller yard"}},
      {"A2", false, SS, {"A1 - Site", "A10 - Footings", "SM", "XA100 - Müller yard"}},
      // Successors of a hammock or a flag: none at all.
      {"H", true, FS, {}},
      {"SG", true, FS, {}},
  };
  for (const Case& test : cases) {
    MultiRelateCandidates candidates(*storepoint, *get(test.id), test.addSuccessors);
    candidates.setType(test.type);
    EXPECT_EQ(texts(candidates), test.listed) << test.id << " " << static_cast<int>(test.type);
  }
}

TEST_F(MultiRelateCandidatesTest, ASearchIgnoresCaseAndKeepsTheCheckedOnes) {
  MultiRelateCandidates candidates(*storepoint, *get("A1"), true);
  candidates.setType(FS);
  candidates.setChecked(0, true); // A10
  candidates.setSearch("müller");
  EXPECT_EQ(texts(candidates), (std::vector<std::string>{"A10 - Footings", "XA100 - Müller yard"}));
  EXPECT_TRUE(candidates.isChecked(0));
  EXPECT_FALSE(candidates.isChecked(1));
  candidates.setSearch("s");
  EXPECT_EQ(texts(candidates), (std::vector<std::string>{"A10 - Footings", "SG", "SM"}));
  candidates.setSearch("");
  EXPECT_EQ(candidates.rowCount(), 5u);
  EXPECT_EQ(candidates.checkedCount(), 1u);
}

TEST_F(MultiRelateCandidatesTest, ATypeChangeDropsTheChecksThatAreNoLongerCandidates) {
  MultiRelateCandidates candidates(*storepoint, *get("A1"), true);
  candidates.setType(SS);
  // A2, SG.
  candidates.setChecked(0, true);
  candidates.setChecked(3, true);
  ASSERT_EQ(candidates.text(3), "SG");
  candidates.setType(FF);
  // A2 stays a candidate, the start flag does not.
  EXPECT_EQ(candidates.checkedCount(), 1u);
  const MultiRelateChoice choice = candidates.choice();
  EXPECT_EQ(choice.type, FF);
  ASSERT_EQ(choice.activities.size(), 1u);
  EXPECT_EQ(choice.activities[0], get("A2")->getUuid());
  candidates.setType(FS);
  EXPECT_EQ(candidates.checkedCount(), 0u);
}

TEST_F(MultiRelateCandidatesTest, TheItemTableMapsBothWays) {
  const RelationshipType types[] = {FS, FF, SS, SF};
  for (int item = 0; item < 4; ++item) {
    EXPECT_EQ(multi_relate_item_type(item), types[item]);
    EXPECT_EQ(multi_relate_item_of(types[item]), item);
  }
  EXPECT_EQ(multi_relate_item_type(7), FS);
  EXPECT_EQ(multi_relate_item_type(-1), FS);
}

TEST_F(MultiRelateCandidatesTest, TheRelationshipsLeaveOutWhatTheCommandWouldRefuse) {
  // With A1 -> A2 -> A10, A2 or A10 as a predecessor of A1 closes a loop.
  ASSERT_EQ(storepoint->createRelationship(Relationship(get("A2"), get("A10"), FS, days(3), false), true), 4);
  MultiRelateChoice choice;
  choice.type = FS;
  choice.activities = {get("A10")->getUuid(), get("A2")->getUuid(), get("A10")->getUuid(),
                       get("A1")->getUuid(), get("H")->getUuid(), tvx::testing::uuid_ending(9)};
  // Predecessors of A1: A10 and A2 both close a loop, A1 is itself, H is a
  // hammock.
  EXPECT_TRUE(multi_relate_relationships(choice, *storepoint, *get("A1"), false).empty());
  // Successors of A1: A2 is related already, the repeat of A10 and the
  // unknown UUID go; the hammock is a valid successor.
  const std::vector<Relationship> made = multi_relate_relationships(choice, *storepoint, *get("A1"), true);
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[0], Relationship(get("A1"), get("A10"), FS, days(0), false));
  EXPECT_EQ(made[1], Relationship(get("A1"), get("H"), FS, days(0), false));
  EXPECT_FALSE(made[0].drivingFlag());
}

} // namespace
} // namespace tvx::ui::wx
