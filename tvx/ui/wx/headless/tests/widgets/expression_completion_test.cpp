#include "tvx/ui/wx/widgets/expression_completion.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace tvx::ui::wx {
namespace {

struct TokenCase {
  const char* text; // before the caret
  std::int32_t caret;
  bool found;
  std::int32_t replaceStart;
  std::int32_t wordStart;
};

TEST(ExpressionCompletion, TokenBeforeTheCaret) {
  const TokenCase cases[] = {
      {"", 0, false, 0, 0},
      {"[Start] + ", 10, false, 0, 0},          // a space with no open bracket
      {"[Start]", 7, false, 0, 0},              // a closing bracket
      {"1 +", 3, false, 0, 0},                  // an operator
      {"max(1, [", 8, true, 7, 8},              // a bracket with an empty name
      {"[Data D", 7, true, 0, 1},               // spaces belong to a bracketed name
      {"[Data ", 6, true, 0, 1},                // a trailing space after a bracket
      {"data d", 6, true, 5, 5},                // a plain word cannot hold spaces
      {"data", 4, true, 0, 0},
      {"[A] + [B] - dat", 15, true, 12, 12},    // the plain word after a closing bracket
      {"[A] + [B", 8, true, 6, 7},              // the last opening bracket
      {"\"\xc3\xa9t\xc3\xa9\" + [Da", 11, true, 8, 9}, // characters, not bytes, before the token
      {"x_1", 3, true, 0, 0},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.text);
    const auto token = find_completion_token(c.text, c.caret);
    ASSERT_EQ(token.has_value(), c.found);
    if (token) {
      EXPECT_EQ(token->replaceEnd, c.caret);
      EXPECT_EQ(token->wordEnd, c.caret);
      EXPECT_EQ(token->replaceStart, c.replaceStart);
      EXPECT_EQ(token->wordStart, c.wordStart);
    }
  }
}

TEST(ExpressionCompletion, NonAsciiLettersAreNoWordCharacters) {
  // "é" is no ASCII word character: only "x" after it is the token.
  const auto token = find_completion_token("\xc3\xa9x", 2);
  ASSERT_TRUE(token);
  EXPECT_EQ(token->replaceStart, 1);
}

TEST(ExpressionCompletion, SortOrderAndFittingNames) {
  std::vector<std::string_view> names{"Start X Ray", "start", "Data Date", "Start Date", "Activity", "Start"};
  std::sort(names.begin(), names.end(), symbol_name_less);
  EXPECT_EQ(names.front(), "Activity");
  EXPECT_EQ(names[1], "Data Date");
  EXPECT_EQ(fitting_symbols(names, "").size(), names.size());
  auto fits = [&](std::string_view typed) { return fitting_symbols(names, typed); };
  // A typed name longer than a name that begins it still lists that name.
  EXPECT_EQ(fits("Start X"), (std::vector<std::string_view>{names[2], names[3], "Start X Ray"}));
  EXPECT_EQ(fits("START D").size(), 3u); // Start, start, Start Date
  EXPECT_NE(std::find(fits("START D").begin(), fits("START D").end(), "Start Date"), fits("START D").end());
  EXPECT_TRUE(fits("Zulu").empty());
  EXPECT_EQ(fits("d"), (std::vector<std::string_view>{"Data Date"}));
}

TEST(ExpressionCompletion, ScopesOfferTheirMembers) {
  const auto activity = completion_symbols(ExpressionEntryScope::Activity);
  const auto storepoint = completion_symbols(ExpressionEntryScope::Storepoint);
  auto has = [](const std::vector<std::string_view>& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  EXPECT_TRUE(has(storepoint, "Data Date"));
  EXPECT_TRUE(has(storepoint, "Activity")) << "methods are offered too";
  EXPECT_TRUE(has(activity, "Data Date"));
  EXPECT_GT(activity.size(), storepoint.size());
  EXPECT_TRUE(std::is_sorted(activity.begin(), activity.end(), symbol_name_less));
  for (const std::string_view name : activity) {
    if (!has(storepoint, name)) {
      EXPECT_FALSE(has(storepoint, name));
    }
  }
  EXPECT_TRUE(completion_symbols(static_cast<ExpressionEntryScope>(7)).empty());
}

TEST(ExpressionCompletion, ValueSymbolsByType) {
  const auto all = value_symbols(ExpressionEntryScope::Storepoint, {});
  EXPECT_NE(std::find(all.begin(), all.end(), "Data Date"), all.end());
  EXPECT_EQ(std::find(all.begin(), all.end(), "Activity"), all.end()) << "no methods";
  const auto dates = value_symbols(ExpressionEntryScope::Storepoint, {"date", "date?"});
  EXPECT_NE(std::find(dates.begin(), dates.end(), "Data Date"), dates.end());
  EXPECT_EQ(std::find(dates.begin(), dates.end(), "Storepoint Name"), dates.end());
  EXPECT_LT(dates.size(), all.size());
  const auto activityValues = value_symbols(ExpressionEntryScope::Activity, {});
  EXPECT_GT(activityValues.size(), all.size());
}

} // namespace
} // namespace tvx::ui::wx
