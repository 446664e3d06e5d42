/*
 * Checks the rules for linking activities by typed id and for listing the links in predecessor and
 * successor panels. check_typed_id turns the current activity and a typed id into an outcome, a
 * predecessor and successor pair and the next free type. That result is then worded by
 * typed_id_message, stored as a relationship, or swapped and judged again by
 * check_relationship_pair. The remaining tests cover lag input, the types a row may take, row
 * order and texts, and column widths.
 */
#include "tvx/app/dialogs/pred_succ_rules.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/date_period.hpp"
#include "tvx/core/format/date_format.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx::app {
namespace {

using tvx::testing::day;
using tvx::testing::days;
using tvx::testing::FF;
using tvx::testing::FS;
using tvx::testing::SF;
using tvx::testing::SS;

// Tasks A1, A2, A10, the chain C1 -> C2 -> C3, hammocks H1 and H2, a start
// and a finish milestone and flag.
class PredSuccRulesTest : public ::testing::Test {
protected:
  // The ids go in as A10, A2, A1, so a list that comes out in natural order cannot owe it to the
  // order of creation.
  PredSuccRulesTest() {
    storepoint = project.createStorepoint("Planned", true);
    for (const char* id : {"A10", "A2", "A1", "C1", "C2", "C3"}) {
      add(id, ActivityType::Task);
    }
    add("H1", ActivityType::Hammock);
    add("H2", ActivityType::Hammock);
    add("SM", ActivityType::StartMilestone);
    add("FM", ActivityType::FinishMilestone);
    add("SG", ActivityType::StartFlag);
    add("FG", ActivityType::FinishFlag);
    relate("C1", "C2", FS);
    relate("C2", "C3", FS);
  }
  // The type and description are set on a local activity before it moves into the storepoint; the
  // returned pointer is to the one stored there. The "Work " text is what the row test expects
  // back.
  Activity* add(const std::string& id, ActivityType type) {
    Activity activity(id, storepoint);
    activity.setType(type);
    activity.setDescription("Work " + id);
    return storepoint->createActivity(std::move(activity));
  }
  Activity* get(const std::string& id) { return storepoint->getActivityById(id); }
  // Returns void because ASSERT_EQ leaves the function with a bare return. A failed assertion here
  // marks the test failed but does not stop the caller.
  void relate(const char* from, const char* to, RelationshipType type, int lag = 0) {
    ASSERT_EQ(storepoint->createRelationship(Relationship(get(from), get(to), type, days(lag), false), true), 4)
        << from << " " << to;
  }
  Project project;
  Storepoint* storepoint = nullptr;
};

TEST_F(PredSuccRulesTest, TypedIdsAreCheckedInOrder) {
  struct Case {
    const char* current;
    bool predecessors;
    const char* typed;
    TypedIdOutcome outcome;
    const char* predecessor;
    const char* successor;
  };
  // The flag tells which side the typed id takes: with true it is the predecessor, with false the
  // successor. So C3, false, C1 asks for C3 -> C1, which closes the circle C1 -> C2 -> C3 -> C1.
  // H2 with H1 gives BothHammocks although H1 would be a hammock predecessor too, so the pair of
  // hammocks takes precedence. A hammock as successor of a task is allowed.
  const Case cases[] = {
      {"A1", true, "Z9", TypedIdOutcome::NoActivity, nullptr, nullptr},
      // Used as typed: no trimming, exact case.
      {"A1", true, " A2", TypedIdOutcome::NoActivity, nullptr, nullptr},
      {"A1", true, "a2", TypedIdOutcome::NoActivity, nullptr, nullptr},
      {"A1", false, "A1", TypedIdOutcome::Self, nullptr, nullptr},
      // C1 already precedes C3 through C2.
      {"C3", false, "C1", TypedIdOutcome::Loop, "C3", "C1"},
      {"C1", true, "C3", TypedIdOutcome::Loop, "C3", "C1"},
      {"A1", true, "H1", TypedIdOutcome::HammockPredecessor, "H1", "A1"},
      {"H2", true, "H1", TypedIdOutcome::BothHammocks, "H1", "H2"},
      {"A1", false, "H1", TypedIdOutcome::Create, "A1", "H1"},
      {"A1", false, "A2", TypedIdOutcome::Create, "A1", "A2"},
  };
  for (const Case& test : cases) {
    const TypedIdCheck check = check_typed_id(*storepoint, *get(test.current), test.typed, test.predecessors);
    EXPECT_EQ(check.outcome, test.outcome) << test.current << " " << test.typed;
    if (test.predecessor != nullptr) {
      EXPECT_EQ(check.predecessor, get(test.predecessor)) << test.typed;
      EXPECT_EQ(check.successor, get(test.successor)) << test.typed;
    }
  }
}

TEST_F(PredSuccRulesTest, AReversedHammockRelationshipIsCheckedAgain) {
  const TypedIdCheck asked = check_typed_id(*storepoint, *get("A1"), "H1", true);
  ASSERT_EQ(asked.outcome, TypedIdOutcome::HammockPredecessor);
  // The ends are swapped by passing the successor first: H1 -> A1 was refused, A1 -> H1 is judged
  // as a new pair and gets the first free type.
  const TypedIdCheck reversed = check_relationship_pair(*asked.successor, *asked.predecessor);
  EXPECT_EQ(reversed.outcome, TypedIdOutcome::Create);
  EXPECT_EQ(reversed.predecessor, get("A1"));
  EXPECT_EQ(reversed.successor, get("H1"));
  EXPECT_EQ(reversed.type, FS);
}

TEST_F(PredSuccRulesTest, EachTypedIdTakesTheNextFreeTypeUntilAllFourAreTaken) {
  const RelationshipType order[] = {FS, SS, FF, SF};
  for (const RelationshipType expected : order) {
    const TypedIdCheck check = check_typed_id(*storepoint, *get("A2"), "A1", true);
    ASSERT_EQ(check.outcome, TypedIdOutcome::Create);
    EXPECT_EQ(check.type, expected);
    // Storing the link is what takes the type: the next check finds FS used and offers SS, and
    // after SF nothing is left.
    relate("A1", "A2", check.type);
  }
  const TypedIdCheck full = check_typed_id(*storepoint, *get("A2"), "A1", true);
  EXPECT_EQ(full.outcome, TypedIdOutcome::AllTaken);
  EXPECT_EQ(typed_id_message(full).text, "All possible relationships between these two activities already exist.");
  EXPECT_EQ(typed_id_message(full).caption, "Cannot create relationship");
}

TEST_F(PredSuccRulesTest, TheMessagesOfTheRefusals) {
  struct Case {
    TypedIdOutcome outcome;
    const char* text;
    const char* caption;
  };
  const Case cases[] = {
      {TypedIdOutcome::NoActivity, "There are no activities with that ID.", "Invalid Value"},
      {TypedIdOutcome::Self, "An activity can not relate to itself.", "Invalid Value"},
      {TypedIdOutcome::BothHammocks, "You may not relate two hammock activities.", "Invalid Value"},
      {TypedIdOutcome::HammockPredecessor,
       "Activity H1 is a Hammock and cannot be the predecessor in a relationship.  Would you like to reverse the "
       "relationship?",
       "Invalid Relationship"},
      {TypedIdOutcome::Loop, "A relationship from H1 to A1 would cause a loop which would make scheduling impossible.",
       "Could not create relationship due to loop"},
  };
  for (const Case& test : cases) {
    // The check is filled in by hand, so the text depends on the outcome and the two activities
    // alone. The same pair serves all rows, and only the hammock and loop texts name it.
    TypedIdCheck check;
    check.outcome = test.outcome;
    check.predecessor = get("H1");
    check.successor = get("A1");
    EXPECT_EQ(typed_id_message(check).text, test.text);
    EXPECT_EQ(typed_id_message(check).caption, test.caption);
  }
}

TEST(PredSuccLagTest, OnlyWholeNumbersWithinAThousandYearsOfDays) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> count;
  };
  // Empty text counts as 0 and a sign may lead the digits. The limit is 1000 * 365 = 365000 either
  // way, inclusive, so 365001 is refused. Spaces, fractions and exponents give no value, and
  // neither does a number of twenty digits, which would overflow 64 bits instead of just passing
  // the limit.
  const Case cases[] = {
      {"", 0},          {"0", 0},          {"12", 12},       {"+5", 5},           {"-365000", -365000},
      {"365000", 365000}, {"365001", std::nullopt}, {"-365001", std::nullopt}, {"1.5", std::nullopt},
      {" 1", std::nullopt}, {"1 ", std::nullopt},  {"-", std::nullopt},      {"1e3", std::nullopt},
      {"99999999999999999999", std::nullopt},       {"x", std::nullopt},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(pred_succ_lag_count(test.text), test.count) << '"' << test.text << '"';
  }
}

TEST_F(PredSuccRulesTest, ARowMayTakeEveryValidTypeThatDoesNotDuplicateALink) {
  relate("A1", "A2", FS);
  relate("A1", "A2", SS);
  // The choices run SS, SF, FS, FF with the unfit ones left out. For the FS row SS is taken by the
  // other link, while its own FS stays; for the SS row FS is the one to go.
  EXPECT_EQ(pred_succ_type_choices(Relationship(get("A1"), get("A2"), FS, days(0), false)),
            (std::vector<RelationshipType>{SF, FS, FF}));
  EXPECT_EQ(pred_succ_type_choices(Relationship(get("A1"), get("A2"), SS, days(0), false)),
            (std::vector<RelationshipType>{SS, SF, FF}));
  // No link joins A1 and SM yet, so only the milestone shortens this list: the types that end at
  // the successor's finish, SF and FF, are missing.
  EXPECT_EQ(pred_succ_type_choices(Relationship(get("A1"), get("SM"), FS, days(0), false)),
            (std::vector<RelationshipType>{SS, FS}));
  EXPECT_EQ(relationship_type_of_name("Start to Finish"), SF);
  EXPECT_EQ(relationship_type_of_name("start to finish"), std::nullopt);
}

TEST_F(PredSuccRulesTest, RowsFollowTheNaturalIdOrderAndShowTheRelatedActivity) {
  relate("A10", "C1", FS, 3);
  relate("A2", "C1", SS);
  relate("A1", "C1", FF);
  // Compared as plain text, A10 would come before A2; natural order reads the digits as numbers.
  const std::vector<PredSuccRow> rows = pred_succ_rows(*storepoint, *get("C1"), true);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].related, get("A1"));
  EXPECT_EQ(rows[1].related, get("A2"));
  EXPECT_EQ(rows[2].related, get("A10"));
  const DateFormat format;
  const std::array<std::string, 10> texts = pred_succ_row_texts(rows[2], format);
  EXPECT_EQ(texts[0], "A10");
  EXPECT_EQ(texts[1], "Work A10");
  EXPECT_EQ(texts[2], "3");
  EXPECT_EQ(texts[3], "Finish to Start");
  EXPECT_EQ(texts[4], "0");
  const std::vector<PredSuccRow> successors = pred_succ_rows(*storepoint, *get("C1"), false);
  ASSERT_EQ(successors.size(), 1u);
  EXPECT_EQ(successors[0].related, get("C2"));
  EXPECT_FALSE(pred_succ_panel_lists(*get("SG"), false));
  EXPECT_FALSE(pred_succ_panel_lists(*get("FG"), false));
  EXPECT_TRUE(pred_succ_panel_lists(*get("FG"), true));
}

TEST_F(PredSuccRulesTest, ARetainedLogicBridgeShowsAsAnImpliedRowOneLevelDeep) {
  for (const char* id : {"C1", "C2", "C3"}) {
    get(id)->setEarlyDates(make_date_period(day(10), day(12)));
  }
  // C2 ran from day 0 to the end of day 3: C1 -> C3 is implied.
  get("C2")->setActualDates(make_date_period(day(0), day(4)));
  // The dates must be set first: C2 is finished while C1 has no actual dates, and that
  // out-of-sequence progress is what makes the bridge.
  storepoint->markRetainedLogic(day(4));
  ASSERT_EQ(storepoint->retainedLogicCount(), 1u);
  const std::vector<PredSuccRow> rows = pred_succ_rows(*storepoint, *get("C3"), true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].related, get("C2"));
  EXPECT_TRUE(rows[0].implies);
  EXPECT_FALSE(rows[0].implied);
  EXPECT_EQ(rows[1].related, get("C1"));
  EXPECT_TRUE(rows[1].implied);
  EXPECT_EQ(pred_succ_row_texts(rows[1], DateFormat())[0], "  C1");
  const std::vector<PredSuccRow> successors = pred_succ_rows(*storepoint, *get("C1"), false);
  ASSERT_EQ(successors.size(), 2u);
  EXPECT_EQ(successors[1].related, get("C3"));
}

TEST_F(PredSuccRulesTest, StartAndFinishTextsByTypeAndProgress) {
  const DateFormat format; // 03/05/23
  Activity* started = get("A1");
  started->setCurrentDates(make_date_period(day(0), day(3)));
  started->setActualDates(make_date_period(day(0), day(3)));
  Activity* planned = get("A2");
  planned->setCurrentDates(make_date_period(day(1), day(3)));
  get("FM")->setCurrentDates(make_date_period(day(2), day(2)));
  get("SM")->setCurrentDates(make_date_period(day(2), day(2)));
  // Periods end at an exclusive midnight: day(1) is March 5 and day(3) is March 7, so a finish at
  // day(3) shows as March 6, the last day covered.
  EXPECT_EQ(pred_succ_start_text(*planned, format), "03/05/24");
  EXPECT_EQ(pred_succ_finish_text(*planned, format), "03/06/24");
  EXPECT_EQ(pred_succ_start_text(*started, format).back(), 'A');
  EXPECT_EQ(pred_succ_start_text(*get("FM"), format), "");
  EXPECT_FALSE(pred_succ_finish_text(*get("FM"), format).empty());
  EXPECT_EQ(pred_succ_finish_text(*get("SM"), format), "");
  EXPECT_FALSE(pred_succ_start_text(*get("SM"), format).empty());
  // Started but not finished: no "A" after the finish.
  Activity* running = get("A10");
  running->setCurrentDates(make_date_period(day(0), day(5)));
  running->setActualStart(day(0));
  EXPECT_EQ(pred_succ_start_text(*running, format).back(), 'A');
  EXPECT_NE(pred_succ_finish_text(*running, format).back(), 'A');
}

TEST(PredSuccColumnsTest, TheTenColumnsAndTheirStoredWidths) {
  ASSERT_EQ(pred_succ_columns.size(), 10u);
  EXPECT_EQ(pred_succ_columns[0].label, "ID");
  EXPECT_EQ(pred_succ_columns[9].label, "Path Float");
  // The index is the column's position, and the flag picks the panel, so each panel stores its
  // widths under keys of its own.
  EXPECT_EQ(pred_succ_width_key(1, true).key, "ui.predecessors.description_column_width");
  EXPECT_EQ(pred_succ_width_key(1, true).default_value, 225);
  EXPECT_EQ(pred_succ_width_key(9, false).key, "ui.successors.path_float_column_width");
  EXPECT_EQ(pred_succ_width_key(2, false).default_value, 30);
}

} // namespace
} // namespace tvx::app
