/*
 * Checks the conversion between explanation types and their words, and which types count as
 * explained rules. The strict reader accepts only the words that the writer produces, while the
 * file reader also knows older ones. In both readers unknown text becomes NoExplanation, so
 * callers get no separate sign of a failed reading.
 */
#include "tvx/core/checker/explanation_type.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(ExplanationType, WordsBothWays) {
  // The numeric value of a type is the index here, so the words must stay in enumerator order and
  // match explanation_type_count in number.
  const char* words[] = {"No Explanation",        "Open Start",           "Open Finish",
                         "Excessive Duration",    "Excessive Lag",        "Excessive Total Float",
                         "Excessive Free Float",  "Non-Exempt Constraint"};
  for (int value = 0; value < explanation_type_count; ++value) {
    const auto type = static_cast<ExplanationType>(value);
    EXPECT_EQ(explanation_type_to_string(type), words[value]);
    EXPECT_EQ(explanation_type_from_string(words[value]), type) << words[value];
    EXPECT_EQ(explanation_type_from_string(explanation_type_to_string(type)), type);
  }
  EXPECT_EQ(explanation_type_from_string("Open Start"), ExplanationType::OpenStart);
  EXPECT_EQ(explanation_type_from_string("Open Finish"), ExplanationType::OpenFinish);
}

TEST(ExplanationType, AnythingElseIsNoExplanation) {
  for (const char* text : {"open start", "Open Start ", " Open Start", "", "Constraint", "No Type"}) {
    EXPECT_EQ(explanation_type_from_string(text), ExplanationType::NoExplanation) << '"' << text << '"';
  }
  // 8 and -1 lie just outside the valid values 0 to 7.
  EXPECT_EQ(explanation_type_to_string(static_cast<ExplanationType>(8)), "No Explanation");
  EXPECT_EQ(explanation_type_to_string(static_cast<ExplanationType>(-1)), "No Explanation");
}

TEST(ExplanationType, FilesAlsoUseOlderWords) {
  // The strict reader turns this same word into NoExplanation, as the test above shows. The file
  // reader still respects case, so "constraint" is not recognized.
  EXPECT_EQ(explanation_type_from_file_string("Constraint"), ExplanationType::NonExemptConstraint);
  EXPECT_EQ(explanation_type_from_file_string("No Type"), ExplanationType::NoExplanation);
  EXPECT_EQ(explanation_type_from_file_string("Excessive Lag"), ExplanationType::ExcessiveLag);
  EXPECT_EQ(explanation_type_from_file_string("constraint"), ExplanationType::NoExplanation);
}

TEST(ExplanationType, OnlyTheSevenRulesAreExplained) {
  EXPECT_FALSE(is_explained_rule(ExplanationType::NoExplanation));
  for (int value = 1; value <= 7; ++value) {
    EXPECT_TRUE(is_explained_rule(static_cast<ExplanationType>(value)));
  }
  EXPECT_FALSE(is_explained_rule(static_cast<ExplanationType>(8)));
  EXPECT_FALSE(is_explained_rule(static_cast<ExplanationType>(-3)));
}

} // namespace
} // namespace tvx
