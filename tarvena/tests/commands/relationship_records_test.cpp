/*
 * Checks the texts written for relationship records and the rules on which ends of an activity a
 * relationship may use. The text tests build records by hand and compare whole strings, so
 * spacing, plural units and separators are part of what is fixed. The log test then uses the
 * whole-list texts as its yardstick for the shortened log texts. The end-rule test feeds pairs of
 * typed activities to check_relationship_ends and turns the refusal it gets back into a message.
 */
#include "tvx/app/commands/relationship_records.hpp"

#include "tvx/core/activity/activity.hpp"

#include "tvx/testing/model_shorthands.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tvx::app {
namespace {

using tvx::testing::days;

// Builds a record directly from its ends, type and lag, with no project behind it, so unusual
// values such as empty IDs or a type outside the enumeration can be written out too.
RelationshipRef record_of(const char* from, const char* to, RelationshipType type, BaseSpan lag) {
  RelationshipRef ref;
  ref.predecessorId = from;
  ref.successorId = to;
  ref.type = type;
  ref.lag = lag;
  return ref;
}

TEST(RelationshipRecords, RecordTexts) {
  struct Row {
    RelationshipType type;
    BaseSpan lag;
    const char* text;
  };
  // The sign of the lag is printed after a fixed plus, so -1 day reads "+-1 day". The unit is
  // singular for 1 and -1 and plural for 0, 2 and 3. A type value outside the four known ones must
  // still give a text, with "Unknown" in place of the two letters.
  const Row rows[] = {
      {tvx::testing::FS, days(2), "A100 =FS+2 days> A200"},
      {tvx::testing::SS, days(-1), "A100 =SS+-1 day> A200"},
      {tvx::testing::FF, days(1), "A100 =FF+1 day> A200"},
      {tvx::testing::SF, days(0), "A100 =SF+0 days> A200"},
      {static_cast<RelationshipType>(9), BaseSpan{3, BaseUnit::Hours}, "A100 =Unknown+3 hours> A200"},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(relationship_ref_text(record_of("A100", "A200", row.type, row.lag)), row.text);
  }
  // List entries are joined by a comma and a space, with nothing after the last one.
  const std::vector<RelationshipRef> list = {record_of("A100", "A200", tvx::testing::FS, days(0)),
                                             record_of("A200", "A300", tvx::testing::SS, days(1))};
  EXPECT_EQ(relationship_refs_text(list), "A100 =FS+0 days> A200, A200 =SS+1 day> A300");
  EXPECT_EQ(relationship_refs_text({}), "");
}

TEST(RelationshipRecords, ChangeTexts) {
  const RelationshipRef old_ref = record_of("A100", "A200", tvx::testing::FS, days(0));
  const RelationshipRef new_ref = record_of("A100", "A200", tvx::testing::FS, days(2));
  // The first member of a change is the new relationship and the second is the old one, while the
  // text puts the old one first. So {nullopt, old_ref} is a deletion and reads "from A100 ... to
  // empty".
  const std::vector<RelationshipChange> changes = {
      {std::nullopt, old_ref}, {new_ref, std::nullopt}, {new_ref, old_ref}};
  EXPECT_EQ(relationship_change_text(changes[0]), "[from A100 =FS+0 days> A200 to empty]");
  EXPECT_EQ(relationship_change_text(changes[1]), "[from empty to A100 =FS+2 days> A200]");
  EXPECT_EQ(relationship_changes_text(changes),
            "[from A100 =FS+0 days> A200 to empty], [from empty to A100 =FS+2 days> A200], "
            "[from A100 =FS+0 days> A200 to A100 =FS+2 days> A200]");
  EXPECT_EQ(relationship_changes_text({}), "");
}

// What the log is given for a list is the start of the list's whole text,
// all of it when short, and the whole text's size.
TEST(RelationshipRecords, LogTextsAreTheStartOfTheWholeText) {
  const RelationshipRef plain = record_of("A100", "A200", tvx::testing::FS, days(0));
  // Each é takes two bytes in UTF-8, so this ID has five bytes for three characters. The sizes
  // compared below are byte counts.
  const RelationshipRef wide = record_of("\xC3\xA9t\xC3\xA9", "A2", tvx::testing::SF, BaseSpan{-12, BaseUnit::Hours});
  const RelationshipRef odd = record_of("", "", static_cast<RelationshipType>(9), days(1));
  // Covers the empty list, short lists, a run of neighbouring lengths and a long list. By the
  // formats above a plain, a wide and an odd record take 21, 23 and 17 bytes, so three of them
  // with two separators make 65.
  const std::size_t counts[] = {0, 1, 2, 20, 21, 22, 23, 24, 25, 1000};
  for (const std::size_t count : counts) {
    std::vector<RelationshipRef> refs;
    std::vector<RelationshipChange> changes;
    for (std::size_t i = 0; i < count; ++i) {
      const RelationshipRef& ref = i % 3 == 0 ? plain : i % 3 == 1 ? wide : odd;
      refs.push_back(ref);
      // Even positions have no old side. Odd ones have no new side when i % 5 is 1, as at 1, 11
      // and 21, and otherwise carry both, so a long list mixes the three forms.
      changes.push_back(i % 2 == 0 ? RelationshipChange{ref, std::nullopt}
                        : i % 5 == 1 ? RelationshipChange{std::nullopt, ref}
                                     : RelationshipChange{ref, plain});
    }
    const auto check = [count](const LogTextHead& logged, const std::string& whole) {
      EXPECT_EQ(logged.size, whole.size()) << count;
      EXPECT_TRUE(whole.starts_with(logged.head)) << count;
      // A head may be shorter than LogTextHead::enough if the whole text is itself shorter.
      // Without this bound an empty head would pass the prefix check.
      EXPECT_GE(logged.head.size(), std::min(whole.size(), LogTextHead::enough)) << count;
    };
    check(relationship_refs_log_text(refs), relationship_refs_text(refs));
    check(relationship_changes_log_text(changes), relationship_changes_text(changes));
  }
}

TEST(RelationshipRecords, EndRules) {
  using T = ActivityType;
  struct Row {
    T predecessor;
    T successor;
    RelationshipType type;
    int rule;  // 0: allowed
    bool namesPredecessor;
    const char* message;
  };
  // The first letter of a type names the predecessor's end and the second the successor's. SF into
  // a Start Milestone therefore uses the milestone's finish and breaks rule 3, while FS uses its
  // start and is allowed. The flag rule for predecessors is wider: a StartFlag is refused even
  // under SS, which uses its start.
  const Row rows[] = {
      {T::StartFlag, T::Task, tvx::testing::SS, 1, true,
       "Activity P1 is a flag activity and may not have successors."},
      {T::FinishFlag, T::Task, tvx::testing::FS, 1, true,
       "Activity P1 is a flag activity and may not have successors."},
      {T::StartMilestone, T::Task, tvx::testing::FS, 2, true,
       "Activity P1 is a Start Milestone and may not have its finish relate to anything."},
      {T::StartMilestone, T::Task, tvx::testing::FF, 2, true, ""},
      {T::Task, T::StartMilestone, tvx::testing::SF, 3, false,
       "Activity S1 is a Start Milestone and may not have its finish relate to anything."},
      {T::Task, T::StartMilestone, tvx::testing::FS, 0, false, ""},
      {T::FinishMilestone, T::Task, tvx::testing::SS, 4, true,
       "Activity P1 is a Finish Milestone and may not have its start relate to anything."},
      {T::Task, T::FinishMilestone, tvx::testing::FS, 5, false,
       "Activity S1 is a Finish Milestone and may not have its start relate to anything."},
      {T::Task, T::StartFlag, tvx::testing::FF, 6, false,
       "Activity S1 is a Start Flag and may not have its finish relate to anything."},
      {T::Task, T::StartFlag, tvx::testing::SS, 0, false, ""},
      {T::Task, T::FinishFlag, tvx::testing::SS, 7, false,
       "Activity S1 is a Finish Flag and may not have its start relate to anything."},
      {T::Task, T::FinishFlag, tvx::testing::FF, 0, false, ""},
      {T::Hammock, T::Task, tvx::testing::FS, 0, false, ""},
      {T::Task, T::Task, tvx::testing::SF, 0, false, ""},
  };
  for (const Row& row : rows) {
    Activity predecessor("P1", nullptr);
    Activity successor("S1", nullptr);
    predecessor.setType(row.predecessor);
    successor.setType(row.successor);
    const auto refusal = check_relationship_ends(predecessor, successor, row.type);
    SCOPED_TRACE(row.message);
    if (row.rule == 0) {
      EXPECT_FALSE(refusal);
      continue;
    }
    ASSERT_TRUE(refusal);
    EXPECT_EQ(refusal->rule, row.rule);
    // The refusal points at the very activity passed in, so both activities must outlive it.
    EXPECT_EQ(refusal->activity, row.namesPredecessor ? &predecessor : &successor);
    // An empty message in a refused row means that the rule number and the activity are checked
    // but the wording is not.
    if (*row.message) {
      EXPECT_EQ(relationship_end_message(*refusal, true), row.message);
    }
  }
  Activity flag("FL1", nullptr);
  flag.setType(T::FinishFlag);
  Activity task("A1", nullptr);
  // The second argument decides whether the sentence ends in a full stop: true above, false here.
  EXPECT_EQ(relationship_end_message(*check_relationship_ends(flag, task, tvx::testing::FS), false),
            "Activity FL1 is a flag activity and may not have successors");
}

} // namespace
} // namespace tvx::app
