/*
 * Ties separators to their positions in a five-item list, in both directions, with an empty result
 * for whatever the list does not hold.
 */
#include "tvx/ui/wx/dialogs/format_date_rules.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

TEST(FormatDateRules, SeparatorItemsBothWays) {
  const auto items = format_date_separator_items();
  ASSERT_EQ(items.size(), 5u);
  EXPECT_STREQ(items[0], "<None>");
  EXPECT_STREQ(items[1], "<Space>");
  struct Case {
    const char* separator;
    std::optional<int> index;
  };
  // "<None>" is the caption of the empty separator and not a separator itself, so looking it up
  // finds nothing.
  const Case cases[] = {{"", 0}, {" ", 1}, {"-", 2}, {".", 3}, {"/", 4},
                        {",", std::nullopt}, {"  ", std::nullopt}, {"<None>", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.separator);
    EXPECT_EQ(format_date_separator_index(c.separator), c.index);
    if (c.index) {
      EXPECT_EQ(format_date_separator_of(*c.index), std::string(c.separator));
    }
  }
  // The nearest positions outside 0 to 4.
  EXPECT_EQ(format_date_separator_of(-1), std::nullopt);
  EXPECT_EQ(format_date_separator_of(5), std::nullopt);
}

} // namespace
} // namespace tvx::ui::wx
