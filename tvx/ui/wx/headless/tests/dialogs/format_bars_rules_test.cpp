/*
 * Checks the functions that supply a bar-formatting dialog with its defaults and rules, without
 * opening a window. New bars get a free name and a filter, expression texts become either an
 * ActivityExpression or an error text, and accepted expressions feed the builders of points and
 * labels. The same builders then make the bar whose fill previews are examined, and the last test
 * covers the default bars of both layout kinds and the label lists.
 */
#include "tvx/ui/wx/dialogs/format_bars_rules.hpp"

#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

Bar format_bars_named(const char* name) {
  Bar bar;
  bar.name = name;
  return bar;
}

TEST(FormatBarsRules, NewNamesTakeTheFirstFreeCounter) {
  struct Case {
    std::list<Bar> bars;
    const char* name;
  };
  // The name without a number wins while it is free, and the counter starts at 1. The order of the
  // list does not matter: with "New Bar 1" ahead of "New Bar", the answer is still "New Bar 2".
  const Case cases[] = {
      {{}, "New Bar"},
      {{format_bars_named("Bar")}, "New Bar"},
      {{format_bars_named("New Bar")}, "New Bar 1"},
      {{format_bars_named("New Bar 1"), format_bars_named("New Bar")}, "New Bar 2"},
      // Compared bytewise.
      {{format_bars_named("new bar")}, "New Bar"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(format_bars_new_name(c.bars), c.name);
  }
}

TEST(FormatBarsRules, NewBarsTakeAllElseTheFirstFilter) {
  Project project;
  // A project without filters gives null, which callers must expect before they ask for the name.
  EXPECT_EQ(format_bars_new_filter(project), nullptr);
  project.addFilter(std::make_unique<Filter>("Tasks"));
  EXPECT_EQ(format_bars_new_filter(project)->getName(), "Tasks");
  project.addFilter(std::make_unique<Filter>("All"));
  // "All" wins although it was added second; "Tasks" was only the fallback while no filter had
  // that name.
  EXPECT_EQ(format_bars_new_filter(project)->getName(), "All");

  const Bar bar = format_bars_new_bar("New Bar", format_bars_new_filter(project));
  EXPECT_EQ(bar.visible, 1);
  EXPECT_EQ(bar.comparison_template, 1);
  EXPECT_EQ(bar.row, 1);
  EXPECT_EQ(bar.height, 10);
  EXPECT_EQ(bar.style, BarStyle::Bar);
  // The outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(bar.brush, (Brush{SolidBrush{Color{1.0f, 1.0f, 1.0f, 1.0f}}}));
  EXPECT_FALSE(bar.start);
  EXPECT_TRUE(bar.labels.empty());
}

TEST(FormatBarsRules, DateExpressionsMustGiveDates) {
  struct Case {
    const char* text;
    bool accepted;
    // Null where only the presence of an error text is checked, not its wording.
    const char* message;
  };
  // "1 + 2" is a sound expression but gives a number, so it fails on its type with a fixed
  // message. The unclosed bracket fails as an expression.
  const Case cases[] = {
      {"[Current Start]", true, ""},
      {"[Actual Start]", true, ""},
      {"1 + 2", false, "Expression must evaluate to date value"},
      {"[Current Start", false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto result = format_bars_date_expression(c.text);
    EXPECT_EQ(std::holds_alternative<ActivityExpression>(result), c.accepted);
    if (!c.accepted) {
      // Must stop the test on failure, since std::get on the other alternative would throw.
      ASSERT_TRUE(std::holds_alternative<std::string>(result));
      if (c.message != nullptr) {
        EXPECT_EQ(std::get<std::string>(result), c.message);
      } else {
        EXPECT_FALSE(std::get<std::string>(result).empty());
      }
    }
  }
  // Labels take any type.
  EXPECT_TRUE(std::holds_alternative<ActivityExpression>(format_bars_label_expression("1 + 2")));
  // Any type will do for a label, but the text must still parse.
  EXPECT_TRUE(std::holds_alternative<std::string>(format_bars_label_expression("(")));

  const auto expression = std::get<ActivityExpression>(format_bars_date_expression("[Current Start]"));
  const BarPoint point = format_bars_new_point(expression);
  EXPECT_EQ(point.endpoint_style, EndpointStyle::None);
  EXPECT_EQ(point.brush, (Brush{SolidBrush{Color{0.0f, 0.0f, 0.0f, 1.0f}}}));
  EXPECT_TRUE(point.targets.empty());
  const BarLabel label = format_bars_new_label(expression);
  EXPECT_EQ(label.position, BarLabelPosition::MiddleRight);
  EXPECT_EQ(label.font.face(), "Segoe UI");
  EXPECT_EQ(label.draw_condition, 1);
  EXPECT_EQ(label.clipping, 0);
}

TEST(FormatBarsRules, FillPreviewsShowOnePartOfTheBar) {
  Bar bar = format_bars_new_bar("Bar", nullptr);
  const Brush red = SolidBrush{Color{1.0f, 0.0f, 0.0f, 1.0f}};
  // A new bar has no start point, so there is nothing to preview and the result is empty.
  EXPECT_FALSE(format_bars_fill_preview(bar, FormatBarsFill::Start, red));
  const auto expression = std::get<ActivityExpression>(format_bars_date_expression("[Current Start]"));
  bar.start = format_bars_new_point(expression);
  bar.finish = format_bars_new_point(expression);
  // The preview is a separate Bar with the candidate brush on the chosen end, the other end
  // removed and the body style set to None. The body preview below is made from the same bar and
  // does the reverse: it drops both ends and keeps the style.
  const std::optional<Bar> start = format_bars_fill_preview(bar, FormatBarsFill::Start, red);
  ASSERT_TRUE(start);
  EXPECT_EQ(start->start->brush, red);
  EXPECT_FALSE(start->finish);
  EXPECT_EQ(start->style, BarStyle::None);
  const std::optional<Bar> body = format_bars_fill_preview(bar, FormatBarsFill::Body, red);
  EXPECT_EQ(body->brush, red);
  EXPECT_FALSE(body->start || body->finish);
  EXPECT_EQ(body->style, BarStyle::Bar);

  struct Case {
    double height, width, left, right;
  };
  // At height 10 and width 100 the bar runs from 10 to 100 - 10 = 90. At width 15 the right end is
  // 15 - 10 = 5 and the left end is held back to it. At width 5 both ends are 0, so neither turns
  // negative.
  const Case extents[] = {{10, 100, 10, 90}, {10, 15, 5, 5}, {10, 5, 0, 0}};
  for (const Case& c : extents) {
    const FormatBarsPreviewExtent extent = format_bars_preview_extent(c.height, c.width);
    EXPECT_EQ(extent.left, c.left);
    EXPECT_EQ(extent.right, c.right);
  }
}

TEST(FormatBarsRules, DefaultsFollowTheLayoutKind) {
  Project project;
  GanttLayout gantt(generate_uuid(), "Gantt");
  NetworkLayout network(generate_uuid(), "Network");
  const auto ganttBars = format_bars_defaults(project, gantt);
  // Stops the test before an empty result is dereferenced.
  ASSERT_TRUE(ganttBars);
  EXPECT_FALSE(ganttBars->empty());
  const auto networkBars = format_bars_defaults(project, network);
  ASSERT_TRUE(networkBars);
  EXPECT_FALSE(networkBars->empty());
  // The labels are read by position, so an entry inserted ahead of one of these shifts its text to
  // another index and fails here.
  EXPECT_EQ(format_bars_endpoint_labels()[13], "Right Half Flat Bottom Diamond");
  EXPECT_EQ(format_bars_position_labels()[9], "Middle Right");
  EXPECT_EQ(format_bars_style_labels()[2], "Necked Bar");
}

} // namespace
} // namespace tvx::ui::wx
