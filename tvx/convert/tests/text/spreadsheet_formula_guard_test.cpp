/*
 * Checks that text a spreadsheet would run as a formula gets a leading apostrophe, that removing
 * the guard restores it, and that other text passes both ways unchanged.
 */
#include "tvx/convert/text/spreadsheet_formula_guard.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx {
namespace {

TEST(SpreadsheetFormulaGuard, GuardsWhatASpreadsheetWouldRunAndReadsItBack) {
  for (const std::string text : {"=1+1", "+1", "-X", "@SUM(A1)", "\tx", "\rx"}) {
    EXPECT_TRUE(spreadsheet_would_run(text)) << text;
    EXPECT_EQ(spreadsheet_safe_text(text), "'" + text);
    EXPECT_EQ(without_spreadsheet_guard(spreadsheet_safe_text(text)), text);
  }
  // "'A" keeps its apostrophe when the guard is removed, because "A" would not run and so the
  // apostrophe is the text's own.
  for (const std::string text : {"", "A1", " =1", "'", "'A", "1-2"}) {
    EXPECT_FALSE(spreadsheet_would_run(text)) << text;
    EXPECT_EQ(spreadsheet_safe_text(text), text);
    EXPECT_EQ(without_spreadsheet_guard(text), text);
  }
  EXPECT_TRUE(holds_supplied_text(ActivityDataKind::Calendar));
  EXPECT_TRUE(holds_supplied_text(ActivityDataKind::Predecessors));
  EXPECT_TRUE(holds_supplied_text(ActivityDataKind::Resources));
  EXPECT_FALSE(holds_supplied_text(ActivityDataKind::Span));
  EXPECT_FALSE(holds_supplied_text(ActivityDataKind::ConstraintType));
}

} // namespace
} // namespace tvx
