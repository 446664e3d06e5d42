/*
 * Pins the texts of the relationship type and out-of-sequence enumerations, and the defaults and
 * equality of the small link records. Values outside the enumerators are cast in on purpose, to
 * fix what the text functions return for them.
 */
#include "tvx/core/relationship/link_ref.hpp"
#include "tvx/core/relationship/out_of_sequence_logic.hpp"
#include "tvx/core/relationship/relationship_type.hpp"

#include <gtest/gtest.h>

#include <type_traits>

namespace tvx {
namespace {

TEST(RelationshipTypeText, NamesAndCodes) {
  struct Case {
    std::uint8_t value;
    std::string_view name;
    std::string_view code;
  };
  for (const Case& c : {Case{0, "Start to Start", "SS"}, Case{1, "Start to Finish", "SF"},
                        Case{2, "Finish to Start", "FS"}, Case{3, "Finish to Finish", "FF"},
                        Case{4, "Unknown", "Unknown"}, Case{7, "Unknown", "Unknown"},
                        Case{255, "Unknown", "Unknown"}}) {
    const auto type = static_cast<RelationshipType>(c.value);
    // The cast to int makes a failure print the number; a std::uint8_t would be streamed as a
    // character.
    EXPECT_EQ(relationship_type_name(type), c.name) << int(c.value);
    EXPECT_EQ(relationship_type_code(type), c.code) << int(c.value);
  }
  // Holds the type at one byte, so a change of its underlying type shows up here.
  EXPECT_EQ(sizeof(RelationshipType), 1u);
}

TEST(OutOfSequenceLogicText, NamesAndTokens) {
  EXPECT_EQ(out_of_sequence_logic_name(OutOfSequenceLogic::RetainedLogic), "Retained Logic");
  EXPECT_EQ(out_of_sequence_logic_name(OutOfSequenceLogic::ProgressOverride), "Progress Override");
  EXPECT_EQ(out_of_sequence_logic_token(OutOfSequenceLogic::RetainedLogic), "retained_logic");
  EXPECT_EQ(out_of_sequence_logic_token(OutOfSequenceLogic::ProgressOverride), "progress_override");
  // Unlike the relationship texts, which answer "Unknown", these give an empty text for a value
  // outside the enumerators.
  EXPECT_EQ(out_of_sequence_logic_name(static_cast<OutOfSequenceLogic>(2)), "");
  EXPECT_EQ(out_of_sequence_logic_token(static_cast<OutOfSequenceLogic>(2)), "");
}

TEST(LinkRecords, DefaultsAreFinishToStartWithoutLag) {
  // Declared without an initializer, so the values checked below can come from nowhere but the
  // record's own defaults.
  const Successor successor;
  EXPECT_EQ(successor.activity, nullptr);
  EXPECT_EQ(successor.type, RelationshipType::FinishToStart);
  // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(successor.lag, (BaseSpan{0, BaseUnit::Days}));
  EXPECT_FALSE(successor.driving);
  const Predecessor predecessor;
  EXPECT_EQ(predecessor.type, RelationshipType::FinishToStart);
  EXPECT_EQ(predecessor.lag, (BaseSpan{0, BaseUnit::Days}));

  const SuccessorRef ref;
  EXPECT_TRUE(ref.uuid.is_nil());
  EXPECT_EQ(ref.type, RelationshipType::FinishToStart);
  EXPECT_EQ(ref.lag, (BaseSpan{0, BaseUnit::Days}));
  EXPECT_FALSE(ref.driving);
  EXPECT_TRUE(ActivityRef{}.uuid.is_nil());
}

TEST(LinkRecords, EqualityComparesEveryField) {
  Successor a{nullptr, RelationshipType::StartToStart, BaseSpan{5, BaseUnit::Days}, true};
  Successor b = a;
  EXPECT_EQ(a, b);
  // The count stays 5 and just the unit changes: five days and five weeks must differ, so
  // comparing counts alone would not do.
  b.lag = BaseSpan{5, BaseUnit::Weeks};
  EXPECT_NE(a, b);

  PredecessorRef p{{}, "A100", RelationshipType::FinishToFinish, BaseSpan{-2, BaseUnit::Weeks}, false};
  PredecessorRef q = p;
  EXPECT_EQ(p, q);
  q.id = "A101";
  EXPECT_NE(p, q);
  EXPECT_EQ((ActivityRef{{}, "A1"}), (ActivityRef{{}, "A1"}));
  // IDs are compared with regard to case.
  EXPECT_NE((ActivityRef{{}, "A1"}), (ActivityRef{{}, "a1"}));
  // The references of the two lists are distinct types.
  static_assert(!std::is_same_v<PredecessorRef, SuccessorRef>);
}

} // namespace
} // namespace tvx
