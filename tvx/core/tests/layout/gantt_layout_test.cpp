/*
 * Exercises a GanttLayout against three storepoints: how its comparisons follow the storepoint it
 * is given, how changes move its revision, and which bars and activities go with a comparison. The
 * comparison of the layout's own storepoint is the key one, and replacing the whole list can lose
 * it. The code options count their own revision, which the layout adds to its own, so the pruning
 * test reads the base class's count alone. Bars bound to a storepoint go when its comparison goes,
 * while unbound bars stay.
 */
#include "tvx/core/layout/gantt_layout.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/cached_texts.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace tvx {
namespace {

// Sets what comparison_bars is expected to change: the mark that makes a bar a template, a label
// to be dropped and a start whose brush is recoloured. std::get throws if a text compiles to
// something other than an ActivityExpression, so a bad text fails the test at once.
Bar template_bar(std::string name, std::int32_t height, Brush brush = SolidBrush{Color{1.0f, 0.0f, 0.0f, 1.0f}}) {
  Bar bar;
  bar.name = std::move(name);
  bar.height = height;
  bar.comparison_template = 1;
  bar.brush = std::move(brush);
  bar.labels.emplace_back(std::get<ActivityExpression>(compile_activity_expression("[Description]")));
  bar.start.emplace(std::get<ActivityExpression>(compile_activity_expression("[Early Start]")));
  return bar;
}

Bar bound_bar(std::string name, const boost::uuids::uuid& storepoint) {
  Bar bar;
  bar.name = std::move(name);
  bar.storepoint_filter = storepoint;
  return bar;
}

std::vector<std::string> bar_names_of(const std::vector<Bar>& bars) {
  std::vector<std::string> result;
  for (const Bar& bar : bars) {
    result.push_back(bar.name);
  }
  return result;
}

class GanttLayoutTest : public ::testing::Test {
protected:
  // Members are built in declaration order, so the clock comes before the storepoints and the
  // layout. The layout, declared last, is destroyed before the storepoints whose addresses it was
  // given.
  GanttLayoutTest()
      : clock(boost::gregorian::date(2024, 3, 4)), a("A", BaseUnit::Days, nullptr), b("B", BaseUnit::Days, nullptr),
        c("C", BaseUnit::Days, nullptr), layout(generate_uuid(), "Gantt") {}

  std::vector<boost::uuids::uuid> compared() const {
    std::vector<boost::uuids::uuid> result;
    for (const Comparison& comparison : layout.comparisons()) {
      result.push_back(comparison.storepoint);
    }
    return result;
  }

  testing::ScopedFixedClock clock;
  Storepoint a;
  Storepoint b;
  Storepoint c;
  GanttLayout layout;
};

TEST_F(GanttLayoutTest, NewLayoutDefaults) {
  EXPECT_EQ(layout.revision(), 0);
  EXPECT_TRUE(layout.comparisons().empty());
  EXPECT_EQ(layout.custom_row_size, 20);
  ASSERT_EQ(layout.sortColumns().size(), 1u);
  EXPECT_EQ(layout.sortColumns()[0], (SortColumn{ColumnDataTag{ActivityDataTag{ActivityDataTarget::Id}}, 0}));
  EXPECT_EQ(layout.row_formatting, ComparisonRowFormatting{std::int32_t{1}});
  EXPECT_EQ(layout.keyComparisonNumber(), 0);
}

TEST_F(GanttLayoutTest, FirstStorepointGetsAKeyComparison) {
  EXPECT_TRUE(layout.setStorepoint(&a));
  ASSERT_EQ(layout.comparisons().size(), 1u);
  EXPECT_EQ(layout.comparisons()[0], (Comparison{a.getUuid(), Color{0.404f, 1.0f, 0.0f, 1.0f}, ""}));
  // A first storepoint without codes moves the revision from 0 to 3 in one call; the last test of
  // the layout builds on this 3.
  EXPECT_EQ(layout.revision(), 3);
  EXPECT_EQ(layout.keyComparisonNumber(), 1);
  // Addresses are compared, so the result must be the entry in the layout's list and not an equal
  // copy.
  EXPECT_EQ(layout.getActiveComparison(), &layout.comparisons()[0]);
  EXPECT_FALSE(layout.setStorepoint(&a));
  EXPECT_EQ(layout.revision(), 3);
}

TEST_F(GanttLayoutTest, SwitchingStorepoints) {
  layout.setStorepoint(&a);
  layout.addComparison(b.getUuid(), "B");
  // Already compared: every comparison stays.
  layout.setStorepoint(&b);
  EXPECT_EQ(compared(), (std::vector<boost::uuids::uuid>{a.getUuid(), b.getUuid()}));
  // Not compared: the previous key comparison becomes the new one.
  Comparison coloured = layout.comparisons()[1];
  coloured.color = Color{0.0f, 0.0f, 1.0f, 1.0f};
  layout.replaceComparison(b.getUuid(), coloured);
  // At this point b is the key, so its entry at index 1 is rewritten for c: the place and the blue
  // colour stay, the name "B" is emptied.
  layout.setStorepoint(&c);
  EXPECT_EQ(compared(), (std::vector<boost::uuids::uuid>{a.getUuid(), c.getUuid()}));
  EXPECT_EQ(layout.comparisons()[1].color, (Color{0.0f, 0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(layout.comparisons()[1].list_name, "");
}

TEST_F(GanttLayoutTest, WithoutKeyComparisonGetActiveComparisonGivesNoneAndLogs) {
  testing::LogCapture log;
  EXPECT_NO_THROW(EXPECT_EQ(layout.getActiveComparison(), nullptr));
  EXPECT_TRUE(log.contains(LogLevel::error, "Key comparison not found"));
  // A list that lost the key comparison gives none as well.
  layout.setStorepoint(&a);
  // The layout's storepoint is still a, but the new list holds b alone, so the lookup has nothing
  // to find.
  layout.setComparisons({Comparison{b.getUuid(), Color{}, "B"}});
  // Without this, the message of the first lookup would satisfy the check below.
  log.clear();
  EXPECT_EQ(layout.getActiveComparison(), nullptr);
  EXPECT_TRUE(log.contains(LogLevel::error, "Key comparison not found"));
}

TEST_F(GanttLayoutTest, AddingAComparedStorepointIsRefused) {
  EXPECT_TRUE(layout.addComparison(a.getUuid(), "A"));
  testing::LogCapture log;
  EXPECT_FALSE(layout.addComparison(a.getUuid(), "again"));
  EXPECT_EQ(layout.comparisons().size(), 1u);
  EXPECT_EQ(layout.revision(), 1);
  EXPECT_TRUE(log.contains(LogLevel::error, "Trying to add comparison for storepoint (" +
                                                    cached_uuid_to_string(a.getUuid()) + ") that is already compared"));
}

TEST_F(GanttLayoutTest, PruneComparisonsKeepsTheKeyAndItsBars) {
  layout.setStorepoint(&a);
  layout.addComparison(b.getUuid(), "B");
  layout.addComparison(c.getUuid(), "C");
  // The last bar has no filter and an empty name; it is the "" in the expected lists.
  layout.timescaling().setBars({bound_bar("own", a.getUuid()), bound_bar("of B", b.getUuid()),
                                bound_bar("of C", c.getUuid()), Bar{}});
  const std::int32_t before = layout.Layout::revision();
  layout.pruneComparisons();
  EXPECT_EQ(compared(), std::vector<boost::uuids::uuid>{a.getUuid()});
  EXPECT_EQ(bar_names_of(layout.timescaling().bars()), (std::vector<std::string>{"own", ""}));
  // Two comparisons and two bars are dropped, yet the count rises by two in all, not by four.
  EXPECT_EQ(layout.Layout::revision(), before + 2);

  // Emptying the list drops "own" too, although a is still the layout's storepoint: a bound bar
  // needs a comparison, not just the storepoint.
  layout.setComparisons({});
  EXPECT_EQ(bar_names_of(layout.timescaling().bars()), std::vector<std::string>{""});
}

TEST_F(GanttLayoutTest, ComparisonBars) {
  // Only b yields bars. The first entry is the key, and c has the same list name as b, so its bars
  // would repeat names such as "Thin (Baseline)".
  const std::vector<Comparison> comparisons{Comparison{a.getUuid(), Color{}, "Current"},
                                            Comparison{b.getUuid(), Color{0.0f, 0.0f, 1.0f, 1.0f}, "Baseline"},
                                            Comparison{c.getUuid(), Color{}, "Baseline"}};
  Bar plain;
  plain.name = "Plain";
  const std::vector<Bar> bars{
      template_bar("Remaining", 10),
      template_bar("Thin", 3, HatchBrush{5, Color{}, Color{1.0f, 1.0f, 1.0f, 1.0f}}),
      template_bar("Line", 1),
      plain,
  };
  const std::vector<Bar> made = comparison_bars(comparisons, a.getUuid(), bars);
  EXPECT_EQ(bar_names_of(made), (std::vector<std::string>{"Remaining (Baseline)", "Thin (Baseline)", "Line (Baseline)"}));
  ASSERT_EQ(made.size(), 3u);
  // Heights are halved but stop at 2: 10 gives 5, while 3 and 1 both give 2.
  EXPECT_EQ(made[0].height, 5);
  EXPECT_EQ(made[1].height, 2);
  EXPECT_EQ(made[2].height, 2);
  for (const Bar& bar : made) {
    EXPECT_EQ(bar.comparison_template, 0);
    EXPECT_EQ(bar.storepoint_filter, BarStorepointFilter{b.getUuid()});
    EXPECT_TRUE(bar.labels.empty());
  }
  EXPECT_EQ(made[0].brush, (Brush{SolidBrush{Color{0.0f, 0.0f, 1.0f, 1.0f}}}));
  EXPECT_EQ(made[0].start->brush, (Brush{SolidBrush{Color{0.0f, 0.0f, 1.0f, 1.0f}}}));
  // In a hatch only the second colour takes the comparison's blue; the 5 and the first colour
  // stay.
  EXPECT_EQ(made[1].brush, (Brush{HatchBrush{5, Color{}, Color{0.0f, 0.0f, 1.0f, 1.0f}}}));
}

TEST_F(GanttLayoutTest, FindComparedActivityByUuidOrId) {
  Activity* own = a.createActivity(Activity("A100", &a));
  // The copy keeps both the uuid and the ID of the original, whereas the activity made for c
  // shares only the ID.
  Activity sameUuid = *own;
  sameUuid.setStorepoint(&b);
  Activity* copy = b.createActivity(std::move(sameUuid));
  Activity* sameId = c.createActivity(Activity("A100", &c));
  EXPECT_EQ(layout.findComparedActivity(*own, b), copy);
  EXPECT_EQ(layout.findComparedActivity(*own, c), nullptr);
  layout.setMatchBy(1);
  EXPECT_EQ(layout.findComparedActivity(*own, c), sameId);
  // With 2, even the copy that agrees in uuid and ID is not matched.
  layout.setMatchBy(2);
  EXPECT_EQ(layout.findComparedActivity(*own, b), nullptr);
}

TEST_F(GanttLayoutTest, NewLayoutRowsColumnsAndCodeOptions) {
  EXPECT_EQ(layout.revision(), 0);
  EXPECT_EQ(layout.codeOptions().revision(), 0);
  EXPECT_EQ(layout.custom_row_size, 20);
  EXPECT_EQ(layout.row_font, Font("Segoe UI", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false));
  EXPECT_EQ(layout.columns(), GanttColumns());
  ASSERT_EQ(layout.sortColumns().size(), 1u);
  EXPECT_EQ(layout.sortColumns()[0], (SortColumn{ColumnDataTag{ActivityDataTag{ActivityDataTarget::Id}}, 0}));

  GanttColumns columns;
  columns.nest_padding = 9;
  layout.setColumns(columns);
  EXPECT_EQ(layout.columns().nest_padding, 9);
  EXPECT_EQ(layout.revision(), 0);
}

TEST_F(GanttLayoutTest, TheCodeOptionsCountInTheRevision) {
  // Both codes are in the storepoint before the layout gets it, so the one call makes two options:
  // 2 for their revision and 3 + 2 = 5 for the layout's.
  ASSERT_TRUE(a.addActivityCode(ActivityCode("Phase", generate_uuid())));
  ASSERT_TRUE(a.addActivityCode(ActivityCode("Area", generate_uuid())));
  EXPECT_TRUE(layout.setStorepoint(&a));
  EXPECT_EQ(layout.codeOptions().revision(), 2);
  EXPECT_EQ(layout.revision(), 3 + 2);
  EXPECT_EQ(layout.codeOptions().options().size(), 2u);
}

} // namespace
} // namespace tvx
