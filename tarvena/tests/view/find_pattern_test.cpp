/*
 * Checks literal text search, replacement and the step to the next matching row. A FindPattern is
 * built from the text and two switches, whole word and match case; search returns the first hit as
 * a character range, replaceAll rewrites each hit, and find_next_row applies a pattern to a list
 * of activities.
 */
#include "tvx/app/view/find_pattern.hpp"

#include "tvx/core/activity/activity.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using tvx::app::FindMatch;
using tvx::app::FindPattern;

struct FindCase {
  const wchar_t* find;
  bool wholeWord;
  bool matchCase;
  const wchar_t* text;
  std::optional<FindMatch> expected;
};

class FindPatternTest : public ::testing::TestWithParam<FindCase> {};

TEST_P(FindPatternTest, MatchesTheTextLiterally) {
  const FindCase& row = GetParam();
  // Comparing optionals covers both outcomes: an expected nullopt equals only a search without a
  // hit.
  EXPECT_EQ(FindPattern(row.find, row.wholeWord, row.matchCase).search(row.text), row.expected);
}

// Ranges are half-open: "a.b" in "xa.b" starts at 1 and ends at 4, one past its last character. A
// full stop ends a word, so "plan" is found whole in "the plan." at 4 to 8.
INSTANTIATE_TEST_SUITE_P(
    Cases, FindPatternTest,
    ::testing::Values(FindCase{L"a.b", false, false, L"axb", std::nullopt},
                      FindCase{L"a.b", false, false, L"xa.b", FindMatch{1, 4}},
                      FindCase{L"(1+2)*[3]", false, false, L"= (1+2)*[3]", FindMatch{2, 11}},
                      FindCase{L"c:\\d$", false, false, L"c:\\d$ x", FindMatch{0, 5}},
                      FindCase{L"plan", true, false, L"planning", std::nullopt},
                      FindCase{L"plan", true, false, L"the plan.", FindMatch{4, 8}},
                      FindCase{L"PUMP", false, false, L"Pump A", FindMatch{0, 4}},
                      FindCase{L"PUMP", false, true, L"Pump A", std::nullopt},
                      // Letters beyond ASCII fold too, and positions count characters.
                      FindCase{L"m\u00fcller", false, false, L"Herr M\u00dcLLER", FindMatch{5, 11}},
                      FindCase{L"M\u00dcLLER", false, true, L"Herr M\u00fcller", std::nullopt},
                      FindCase{L"x", false, false, L"\u00e4\u00f6\u00fc x", FindMatch{4, 5}}));

TEST(FindPatternReplace, UsesThePerlFormat) {
  const FindPattern pump(L"pump", false, false);
  // In the replacement, $& stands for the text as it was found, so each hit keeps its own case.
  EXPECT_EQ(pump.replaceAll(L"Pump and pump", L"$&$&"), L"PumpPump and pumppump");
  EXPECT_EQ(pump.replaceAll(L"Pump and pump", L"valve"), L"valve and valve");
  EXPECT_EQ(pump.replaceAll(L"no match", L"valve"), L"no match");
  EXPECT_EQ(FindPattern(L"m\u00fcller", false, false).replaceAll(L"M\u00dcLLER", L"Meier"), L"Meier");
}

TEST(FindNextRow, StartsAtTheGivenRowAndSkipsRowsWithoutMatch) {
  tvx::Activity first("A1", nullptr);
  first.setDescription("Pour");
  tvx::Activity second("A2", nullptr);
  second.setDescription("Cure");
  tvx::Activity third("A3", nullptr);
  third.setDescription("Pour again");
  const std::vector<const tvx::Activity*> rows{&first, &second, &third};
  const FindPattern pour(L"pour", false, false);
  ASSERT_TRUE(tvx::app::find_next_row(rows, 0, pour));
  EXPECT_EQ(tvx::app::find_next_row(rows, 0, pour)->row, 0U);
  // The start row itself counts: row 1 is "Cure", so the search moves on to row 2.
  EXPECT_EQ(tvx::app::find_next_row(rows, 1, pour)->row, 2U);
  // A start equal to the number of rows is allowed and finds nothing.
  EXPECT_FALSE(tvx::app::find_next_row(rows, 3, pour));
}

} // namespace
