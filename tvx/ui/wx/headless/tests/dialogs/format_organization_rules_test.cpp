/*
 * Pins how a stored summary value picks one of three buttons and how the three button states turn
 * back into a value.
 */
#include "tvx/ui/wx/dialogs/format_organization_rules.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

TEST(FormatOrganizationRules, SummaryButtonsAndValues) {
  EXPECT_EQ(format_organization_summary_button(0), 0);
  EXPECT_EQ(format_organization_summary_button(2), 2);
  EXPECT_FALSE(format_organization_summary_button(3));
  EXPECT_FALSE(format_organization_summary_button(-1));

  struct Case {
    bool always, rolledUp, never;
    std::optional<std::int32_t> value;
  };
  // The first set flag wins in field order: {false, true, true} gives 1, and no flag gives no
  // value rather than 0.
  const Case cases[] = {
      {false, false, false, std::nullopt}, {true, false, false, 0}, {false, true, false, 1},
      {false, false, true, 2},             {true, true, true, 0},   {false, true, true, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_organization_summary_cells(c.always, c.rolledUp, c.never), c.value);
  }
}

} // namespace
} // namespace tvx::ui::wx
