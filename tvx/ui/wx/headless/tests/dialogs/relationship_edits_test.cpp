/*
 * Checks the logic behind editing relationships in a table: which types a row may offer, how a
 * typed lag is read, and how edited rows become pairs of old and new relationships. Links are
 * first stored in the fixture's storepoint, then wrapped as rows with a chosen type and a lag
 * text. The outcome is either a list of pairs or an error text with no pairs. The pairs are only
 * inspected here, not applied.
 */
#include "tvx/ui/wx/dialogs/relationship_edits.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using tvx::testing::days;
using tvx::testing::FF;
using tvx::testing::FS;
using tvx::testing::SF;
using tvx::testing::SS;

class RelationshipEditsTest : public ::testing::Test {
protected:
  Activity* add(const char* id, ActivityType type = ActivityType::Task) {
    Activity activity(id, &storepoint);
    activity.setType(type);
    return storepoint.createActivity(std::move(activity));
  }
  // The default lag is three days, so a row with the text "3" leaves such a link's lag unchanged.
  // The check is an EXPECT because the fatal ASSERT macros cannot be used in a function that
  // returns a value.
  Relationship link(Activity* p, Activity* s, RelationshipType type, BaseSpan lag = days(3)) {
    const Relationship relationship(p, s, type, lag, false);
    EXPECT_EQ(storepoint.createRelationship(relationship, true), 4) << relationship.description();
    return relationship;
  }
  static RelationshipRowEdit row(const Relationship& relationship, std::optional<RelationshipType> type,
                                 std::string lag) {
    return RelationshipRowEdit{relationship, type, std::move(lag)};
  }

  // Members are initialised in the order of declaration, and add() uses the storepoint, so it must
  // stand before the two activities.
  Storepoint storepoint{"Planned", BaseUnit::Days, nullptr};
  Activity* a = add("A1000");
  Activity* b = add("A1010");
};

TEST_F(RelationshipEditsTest, ChoicesOfferTheValidTypesNotTakenByAnotherLink) {
  Activity* milestone = add("M1", ActivityType::StartMilestone);
  const Relationship toMilestone = link(a, milestone, FS);
  // Only the two types that end at the successor's start are offered for a start milestone.
  EXPECT_EQ(relationship_type_choices(toMilestone), (std::vector<RelationshipType>{SS, FS}));
  const Relationship fs = link(a, b, FS);
  const Relationship ss = link(a, b, SS);
  // A link's own type stays among its choices, while the type held by the other link between the
  // same two activities drops out.
  EXPECT_EQ(relationship_type_choices(fs), (std::vector<RelationshipType>{SF, FS, FF}));
  EXPECT_EQ(relationship_type_choices(ss), (std::vector<RelationshipType>{SS, SF, FF}));
  EXPECT_EQ(relationship_type_from_label("Finish to Finish"), FF);
  EXPECT_EQ(relationship_type_from_label(""), std::nullopt);
}

TEST_F(RelationshipEditsTest, LagsAreWholeNumbersWithinTheBound) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> lag;
  };
  // Whole numbers beyond 365000 either way are pulled back to that bound, even when they do not
  // fit 32 bits: "-99999999999999" gives -365000. Text that is not purely a whole number,
  // including one with a blank at either end, gives no value.
  const Case cases[] = {
      {"0", 0},        {"+7", 7},           {"-365000", -365000}, {"365000", 365000},
      {"365001", 365000}, {"-99999999999999", -365000},           {"1.5", std::nullopt},
      {" 1", std::nullopt}, {"1 ", std::nullopt}, {"", std::nullopt}, {"-", std::nullopt},
      {"1e3", std::nullopt}, {"2,5", std::nullopt},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(read_whole_lag(test.text), test.lag) << '"' << test.text << '"';
  }
}

TEST_F(RelationshipEditsTest, OnlyChangedRowsGivePairsInTheStoredUnit) {
  const Relationship fs = link(a, b, FS);
  Activity* c = add("A1020");
  const Relationship weeks = link(b, c, SS, BaseSpan{2, BaseUnit::Weeks});
  // Untouched: no pair; a row without a selection keeps the stored type.
  EXPECT_TRUE(relationship_changes({row(fs, FS, "3"), row(weeks, std::nullopt, "2")}).changes.empty());
  // The first row changes only the type and the second only the lag, and either is enough to give
  // a pair. The typed 3 is read in the link's own unit, so two weeks become three weeks, not three
  // days.
  const RelationshipChanges changed = relationship_changes({row(fs, FF, "3"), row(weeks, SS, "3")});
  ASSERT_TRUE(changed.error.empty()) << changed.error;
  // This must be fatal, since the lines below index both pairs.
  ASSERT_EQ(changed.changes.size(), 2U);
  EXPECT_EQ(changed.changes[0].first, fs);
  EXPECT_EQ(changed.changes[0].second, Relationship(a, b, FF, days(3), false));
  EXPECT_EQ(changed.changes[1].second.lag(), (BaseSpan{3, BaseUnit::Weeks}));
}

TEST_F(RelationshipEditsTest, RefusalsChangeNothing) {
  const Relationship fs = link(a, b, FS);
  const Relationship ss = link(a, b, SS);
  struct Case {
    std::vector<RelationshipRowEdit> rows;
    const char* error;
  };
  const Case cases[] = {
      {{row(fs, FS, "2.5")}, "The lag from A1000 to A1010 must be a whole number."},
      {{row(fs, FS, "")}, "The lag from A1000 to A1010 must be a whole number."},
      {{row(fs, FF, "3"), row(ss, FF, "3")}, "Two relationships from A1000 to A1010 would both be Finish to Finish."},
      // The start-to-start link stays, so finish to start cannot become it.
      {{row(fs, SS, "3")}, "A Start to Start relationship from A1000 to A1010 exists already."},
  };
  for (const Case& test : cases) {
    const RelationshipChanges result = relationship_changes(test.rows);
    EXPECT_EQ(result.error, test.error);
    EXPECT_TRUE(result.changes.empty());
  }
}

TEST_F(RelationshipEditsTest, RowsWhoseLinkIsGoneAreSkipped) {
  const Relationship fs = link(a, b, FS);
  EXPECT_TRUE(storepoint.deleteRelationship(fs));
  EXPECT_EQ(stored_relationship(fs), std::nullopt);
  // The lag "x" would be refused for a stored link, so the empty error shows that a vanished link
  // is dropped without its text being judged.
  const RelationshipChanges result = relationship_changes({row(fs, FF, "x")});
  EXPECT_TRUE(result.error.empty());
  EXPECT_TRUE(result.changes.empty());
}

} // namespace
} // namespace tvx::ui::wx
