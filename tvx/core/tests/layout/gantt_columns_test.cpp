/*
 * Checks the column list of the Gantt table: its defaults, widths, hit positions, editing, and the
 * reading of a width from text. Most tests start from the default set of five columns, whose
 * widths 50, 200, 65, 65 and 65 add up to 445, and the expected numbers follow from that. Editing
 * calls return false and leave the set as it was when they cannot be carried out.
 */
#include "tvx/core/layout/gantt_columns.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

// Equality of columns covers tag, label and width, so a column built here matches a default one
// only if all three agree.
Column field(ActivityDataTarget target, std::string label, std::uint16_t width) {
  return Column{ColumnDataTag{ActivityDataTag{target}}, std::move(label), width};
}

std::vector<std::string> labels(const GanttColumns& set) {
  std::vector<std::string> result;
  for (const Column& column : set.columns()) {
    result.push_back(column.label);
  }
  return result;
}

TEST(GanttColumnsTest, DefaultSet) {
  const GanttColumns set;
  EXPECT_EQ(set.columns(),
            (std::vector<Column>{field(ActivityDataTarget::Id, "ID", 50),
                                 field(ActivityDataTarget::Description, "Description", 200),
                                 field(ActivityDataTarget::OriginalDuration, "Original\nDuration", 65),
                                 field(ActivityDataTarget::CurrentStart, "Start", 65),
                                 field(ActivityDataTarget::CurrentFinish, "Finish", 65)}));
  EXPECT_EQ(set.background_color, (Color{0.925f, 0.925f, 0.925f, 1.0f}));
  EXPECT_EQ(set.font_color, (Color{0.451f, 0.451f, 0.451f, 1.0f}));
  EXPECT_EQ(set.font, Font("Segoe UI", 8, FontFamily::Swiss, FontWeight::Normal, FontStyle::Normal, false));
  EXPECT_EQ(set.nest_padding, 5);
  EXPECT_EQ(set.vertical_align, VAlign::Center);
  EXPECT_EQ(set.horizontal_align, HAlign::Center);
}

TEST(GanttColumnsTest, TotalWidthAddsNestPaddingPerLevelAndOne) {
  GanttColumns set;
  // 445 for the columns plus 1; two nest levels add 2 * 5, giving 456. Without columns, the
  // padding and the 1 remain.
  EXPECT_EQ(set.totalWidth(0), 446);
  EXPECT_EQ(set.totalWidth(2), 456);
  set.setColumns({});
  EXPECT_EQ(set.totalWidth(0), 1);
  EXPECT_EQ(set.totalWidth(3), 16);
}

TEST(GanttColumnsTest, ColumnEndAndCountAtAPosition) {
  const GanttColumns set;
  struct Case {
    std::int32_t x;
    std::uint32_t end;
    std::uint32_t count;
  };
  // An end belongs to the column on its left: 50 is still in the first, 51 is in the second, which
  // ends at 50 + 200 = 250. Positions below zero count as the first column and those past the end
  // as the last, at 445 without padding.
  for (const Case& c : {Case{100, 250, 2}, Case{0, 50, 1}, Case{-5, 50, 1}, Case{50, 50, 1}, Case{51, 250, 2},
                        Case{1000, 445, 5}}) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(set.columnEndAt(c.x), c.end);
    EXPECT_EQ(set.columnCountAt(c.x), c.count);
  }
  GanttColumns empty;
  empty.setColumns({});
  EXPECT_EQ(empty.columnEndAt(10), 0u);
  EXPECT_EQ(empty.columnCountAt(10), 0u);
}

TEST(GanttColumnsTest, InsertingRefusesPositionsOutsideTheList) {
  GanttColumns set;
  const Column extra = field(ActivityDataTarget::TotalFloat, "Float", 40);
  // Valid positions are 0 to 4. Position 5 equals the size and is refused too, so appending goes
  // through insertColumnAfter with 4 or addColumn.
  EXPECT_FALSE(set.insertColumnBefore(extra, 5));
  EXPECT_FALSE(set.insertColumnBefore(extra, -1));
  EXPECT_FALSE(set.insertColumnAfter(extra, 5));
  EXPECT_FALSE(set.setColumn(extra, -1));
  EXPECT_FALSE(set.setColumn(extra, 5));
  EXPECT_EQ(set, GanttColumns());

  EXPECT_TRUE(set.insertColumnAfter(extra, 4));
  EXPECT_EQ(set.columns().back(), extra);
  EXPECT_TRUE(set.insertColumnBefore(extra, 0));
  EXPECT_EQ(set.columns().front(), extra);
  // Position 1 holds the former ID column, since the insertion at 0 moved it along. It is
  // replaced, so the count stays at seven.
  EXPECT_TRUE(set.setColumn(field(ActivityDataTarget::Id, "Activity", 60), 1));
  EXPECT_EQ(labels(set), (std::vector<std::string>{"Float", "Activity", "Description", "Original\nDuration", "Start",
                                                   "Finish", "Float"}));
  EXPECT_TRUE(set.addColumn(extra));
  EXPECT_EQ(set.columns().size(), 8u);
}

TEST(GanttColumnsTest, MovingAndRemovingFindTheFirstEqualColumn) {
  GanttColumns set;
  // Copies, not references, because moving and removing change the vector they come from.
  const Column id = set.columns()[0];
  const Column finish = set.columns()[4];
  EXPECT_FALSE(set.moveColumnLeft(id));
  EXPECT_FALSE(set.moveColumnRight(finish));
  // Differs from the ID column by one unit of width, which is enough for it not to be found.
  EXPECT_FALSE(set.moveColumnLeft(field(ActivityDataTarget::Id, "ID", 51)));
  EXPECT_EQ(set, GanttColumns());

  EXPECT_TRUE(set.moveColumnRight(id));
  EXPECT_EQ(labels(set), (std::vector<std::string>{"Description", "ID", "Original\nDuration", "Start", "Finish"}));
  EXPECT_TRUE(set.moveColumnLeft(finish));
  EXPECT_EQ(labels(set), (std::vector<std::string>{"Description", "ID", "Original\nDuration", "Finish", "Start"}));

  set.setColumns({id, finish, id});
  EXPECT_EQ(find_column(set.columns().cbegin(), set.columns().cend(), id), set.columns().cbegin());
  // Removes the first of the two equal columns and keeps the second.
  EXPECT_TRUE(set.removeColumn(id));
  EXPECT_EQ(set.columns(), (std::vector<Column>{finish, id}));
  EXPECT_FALSE(set.removeColumn(field(ActivityDataTarget::Uuid, "ID", 50)));
}

TEST(GanttColumnsTest, WidthTexts) {
  struct Case {
    const char* text;
    std::uint16_t width;
  };
  // Values round to the nearest whole number, then wrap to 16 bits: -0.5 becomes -1 and so 65535,
  // and 70000 - 65536 is 4464. Text that is empty, starts with white space, overflows a double or
  // is not finite gives 75.
  for (const Case& c : {Case{"80", 80}, Case{"80.5", 81}, Case{"80.4", 80}, Case{"-0.5", 65535}, Case{"75px", 75},
                        Case{"", 75}, Case{" 80", 75}, Case{"\t80", 75}, Case{"-1", 65535}, Case{"70000", 4464},
                        Case{"1e400", 75}, Case{"inf", 75}, Case{"nan", 75}, Case{"1e300", 0}, Case{"+90", 90}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(column_width_from_text(c.text), c.width);
  }
}

} // namespace
} // namespace tvx
