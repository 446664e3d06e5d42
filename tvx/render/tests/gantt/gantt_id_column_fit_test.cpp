/*
 * Checks that widening makes room for the text a column's cells will show: ID columns grow to the
 * widest ID up to a cap, actual-date columns to the widest date the layout's format gives. A test
 * stores columns of a known width in the layout, calls the widening function with a RenderPack
 * whose platform measures text, and reads the width back from the layout. Expected widths are the
 * measured text plus the margins. The layout keeps its widened columns between calls, so a
 * starting width has to be stored again before the next measurement.
 */
#include "tvx/render/gantt/gantt_id_column_fit.hpp"

#include "gantt/gantt_model_fixture.hpp"

#include "tvx/render/gantt/gantt_grid.hpp"
#include "tvx/render/text/fitted_text.hpp"

#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::render::testing {
namespace {

// The fake platform advances 6 pixels a byte; the cell adds its text
// margins of 3 on both sides.
class GanttIdColumnFitTest : public GanttModelFixture {
protected:
  // A default-made RenderPack has no platform, and widening then leaves the widths alone; the
  // tests that expect growth depend on this one.
  GanttIdColumnFitTest() { pack.platform = make_fake_platform(); }

  // Replaces the whole column set, which also discards any width an earlier call widened. The ID
  // column lands at index 0 and the description column, at index 1, serves as the control that
  // must stay at 120.
  void setIdWidth(std::uint16_t width) {
    GanttColumns set;
    set.setColumns({Column{field(ActivityDataTarget::Id), "ID", width},
                    Column{field(ActivityDataTarget::Description), "Description", 120}});
    layout.setColumns(set);
  }

  std::uint16_t width(std::size_t column) const { return layout.columns().columns()[column].width; }

  RenderPack pack;
};

TEST_F(GanttIdColumnFitTest, TheIdColumnWidensToTheLongestIdAndNeverNarrows) {
  struct Case {
    const char* name;
    std::vector<std::string> ids;
    std::uint16_t stored;
    std::uint16_t expected;
  };
  // Longer than the 40-character cap: measured whole it would need 60 * 6 + 6 = 366, but the
  // expected width stops at 246.
  const std::string very_long(60, 'X');
  const Case cases[] = {
      {"the longest ID whole", {"COST-1000", "P1EWCC-AWP01-5220", "A1"}, 50, 17 * 6 + 6},
      {"a wider stored width stays", {"COST-1000", "P1EWCC-AWP01-5220"}, 200, 200},
      {"short IDs keep the width", {"A1", "A2"}, 50, 50},
      {"no activities", {}, 50, 50},
      {"at most 40 characters", {very_long, "A1"}, 50, 40 * 6 + 6},
  };
  for (const Case& c : cases) {
    // Without this the 17-character ID of the first case would still be there and widen the
    // short-ID case to 108.
    storepoint->clearActivities();
    for (const std::string& id : c.ids) add(id);
    // Widths never shrink, so the width left by the case before would otherwise carry over into
    // this one.
    setIdWidth(c.stored);
    widen_id_columns_to_ids(layout, pack);
    EXPECT_EQ(width(0), c.expected) << c.name;
    EXPECT_EQ(width(1), 120) << c.name << ": the other columns keep their widths";
  }
}

// Metrics with widths that differ by character and an "f" whose ink
// reaches past its advance: the widest ID is not the longest, and the one
// that ends in "f" is wider than its advances.
class VaryingWidthPlatform final : public PlatformSpecifics {
public:
  static double advanceOf(char c) { return c == 'W' ? 11.0 : c == 'i' ? 3.0 : 6.0; }

  FontExtents fontExtents(const NativeFont&) override { return {10.0, 3.0, 13.0, 11.0, 0.0}; }
  // Follows the pen position and the right edge of the ink separately, because either may be the
  // larger. "AAAf" advances 4 * 6 = 24 but its ink ends at 18 + 9 = 27; the two bytes of
  // "\xc3\x84" advance 40 while their ink ends at 26.
  TextExtents textExtents(std::string_view text, const NativeFont&) override {
    double x = 0.0;
    double inkRight = 0.0;
    // The cast to unsigned char below matters where char is signed: bytes such as 0xc3 are
    // negative there and would never compare as 0x80 or more.
    for (const char c : text) {
      inkRight = std::max(inkRight, x + (c == 'f' ? 9.0 : advanceOf(c)));
      // Bytes outside ASCII are wide, as a wide glyph of a UTF-8 sequence.
      x += static_cast<unsigned char>(c) >= 0x80 ? 20.0 : advanceOf(c);
    }
    return {0.0, -10.0, inkRight, 13.0, x, 0.0};
  }
  // Converts points, 72 to the inch, to pixels at 96 to the inch: 9 points give 12.
  NativeFont toNativeFont(const Font& font) override { return {1, font.points() / 72.0 * 96.0}; }
};

TEST_F(GanttIdColumnFitTest, TheWidestIdIsFoundWhereverItsCharactersMakeIt) {
  struct Case {
    const char* name;
    std::vector<std::string> ids;
    double widest; // of the IDs' texts
  };
  const Case cases[] = {
      {"wide characters beat a longer ID", {"iiiiiiiiii", "WWWW", "A1"}, 44.0},
      {"ink past the last advance", {"AAAf", "AAAA"}, 27.0},
      {"a byte outside ASCII is measured", {"AAAAAA", "\xc3\x84"}, 40.0},
      {"one ID", {"W"}, 11.0},
  };
  pack.platform = std::make_unique<VaryingWidthPlatform>();
  for (const Case& c : cases) {
    storepoint->clearActivities();
    for (const std::string& id : c.ids) add(id);
    // Narrower than any expected result, so the final width comes from the measurement and not
    // from the stored value.
    setIdWidth(1);
    widen_id_columns_to_ids(layout, pack);
    // Case one: four W of 11 give 44, more than ten i of 3, and the margins make it 50.
    EXPECT_EQ(width(0), static_cast<std::uint16_t>(c.widest + 2 * gantt_cell_text_margin)) << c.name;
  }
}

TEST_F(GanttIdColumnFitTest, AWidenedCellShowsItsIdWithoutAnEllipsis) {
  const std::string id = "P1EWCC-AWP01-5220";
  add(id);
  setIdWidth(50);
  widen_id_columns_to_ids(layout, pack);
  const NativeFont font = native_font(layout.row_font, pack);
  // Takes the margins off again: 108 - 6 = 102, exactly the 17 * 6 the ID needs. This checks the
  // boundary where the text fills the cell with nothing to spare.
  const double textWidth = width(0) - 2 * gantt_cell_text_margin;
  EXPECT_FALSE(fit_text_to_width(id, textWidth, font, pack).shortened);
}

// A compared layout with the comparison tab starts the first cell's text
// after the tab: the ID column there is wider by the tab, elsewhere not.
TEST_F(GanttIdColumnFitTest, TheComparisonTabWidensAFirstIdColumnByItsWidth) {
  add("P1EWCC-AWP01-5220");
  Storepoint* baseline = project.createStorepoint("Baseline", false);
  ASSERT_NE(baseline, nullptr);
  ASSERT_TRUE(layout.addComparison(baseline->getUuid(), "Baseline"));
  ASSERT_TRUE(shows_comparison_tabs(layout));
  const std::uint16_t whole = 17 * 6 + 6;
  setIdWidth(50);
  widen_id_columns_to_ids(layout, pack);
  EXPECT_EQ(width(0), whole + gantt_comparison_tab_width);

  // The tabs still show here; only the order of the columns differs, so the ID column gets the
  // plain 108.
  GanttColumns second;
  second.setColumns({Column{field(ActivityDataTarget::Description), "Description", 120},
                     Column{field(ActivityDataTarget::Id), "ID", 50}});
  layout.setColumns(second);
  widen_id_columns_to_ids(layout, pack);
  EXPECT_EQ(width(1), whole) << "no tab before a column that is not the first";

  // The comparison stays in the layout; only the formatting changes, which the assertion below
  // confirms is enough to drop the tabs.
  layout.row_formatting = std::int32_t{0};
  ASSERT_FALSE(shows_comparison_tabs(layout));
  setIdWidth(50);
  widen_id_columns_to_ids(layout, pack);
  EXPECT_EQ(width(0), whole) << "no tab without the tab formatting";
}

// The ID would need 108, so a width still at 50 shows that nothing was measured.
TEST_F(GanttIdColumnFitTest, WithoutAPlatformNothingChanges) {
  add("P1EWCC-AWP01-5220");
  setIdWidth(50);
  RenderPack unmeasured;
  widen_id_columns_to_ids(layout, unmeasured);
  EXPECT_EQ(width(0), 50);
}

// Dates the grid marks actual widen their columns to the widest such date of
// the layout's format (the fake platform measures bytes); other date
// columns keep their widths.
TEST_F(GanttIdColumnFitTest, ActualDateColumnsWidenToTheWidestActualDate) {
  // No activity is added, so the widths follow from the date format alone. The first and third
  // case names spell the widest date: "September/28/28A" has 16 characters, which gives 16 * 6 + 6
  // = 102.
  struct Case {
    const char* name;
    ActivityDataTarget target;
    DateFormat::MonthFormat months;
    std::uint16_t stored;
    std::uint16_t expected;
  };
  const Case cases[] = {
      {"02/24/15A", ActivityDataTarget::CurrentStart, DateFormat::MonthFormat::Decimal, 50, 9 * 6 + 6},
      {"a finish too", ActivityDataTarget::CurrentFinish, DateFormat::MonthFormat::Decimal, 50, 9 * 6 + 6},
      {"September/28/28A", ActivityDataTarget::CurrentStart, DateFormat::MonthFormat::Full, 50, 16 * 6 + 6},
      {"a wider stored width stays", ActivityDataTarget::CurrentStart, DateFormat::MonthFormat::Decimal, 90, 90},
      {"never marked actual", ActivityDataTarget::EarlyStart, DateFormat::MonthFormat::Decimal, 50, 50},
  };
  for (const Case& c : cases) {
    // A fresh format for each case keeps the month style of the one before from leaking in.
    DateFormat format;
    format.setMonthFormat(c.months);
    layout.setDateFormat(format);
    GanttColumns set;
    set.setColumns({Column{field(ActivityDataTarget::Id), "ID", 50}, Column{field(c.target), "Start", c.stored}});
    layout.setColumns(set);
    widen_actual_date_columns(layout, pack);
    EXPECT_EQ(width(1), c.expected) << c.name;
    EXPECT_EQ(width(0), 50) << c.name << ": the ID column keeps its width";
  }
  RenderPack unmeasured;
  GanttColumns set;
  set.setColumns({Column{field(ActivityDataTarget::CurrentStart), "Start", 50}});
  layout.setColumns(set);
  widen_actual_date_columns(layout, unmeasured);
  EXPECT_EQ(width(0), 50) << "nothing to measure with";
}

// Uses a project of its own instead of the fixture, because the layout under test is the one the
// project adds for itself. The project overload has to reach that layout without being handed it.
TEST(GanttIdColumnFitProjectTest, TheDefaultLayoutOfAProjectFitsItsIds) {
  Project project;
  Storepoint* current = project.createStorepoint("Current", true);
  ASSERT_NE(current, nullptr);
  current->createActivity(Activity("P1EWCC-AWP01-5220", generate_uuid(), current));
  ASSERT_TRUE(project.addDefaultLayoutIfNecessary());
  RenderPack pack;
  pack.platform = make_fake_platform();
  widen_id_columns_to_ids(project, pack);
  const auto* gantt = dynamic_cast<const GanttLayout*>(project.layouts().front().get());
  ASSERT_NE(gantt, nullptr);
  const Column& id = gantt->columns().columns().front();
  ASSERT_EQ(id.data, field(ActivityDataTarget::Id));
  EXPECT_EQ(id.width, 17 * 6 + 6);
}

} // namespace
} // namespace tvx::render::testing
