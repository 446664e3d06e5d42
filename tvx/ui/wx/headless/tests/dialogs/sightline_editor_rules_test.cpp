/*
 * Tests the step between a stored sightline and the values its editor shows. A sightline is a
 * single line, a net between two lines, or a repeating interval; sightline_values_of spreads it
 * over the panels of all three kinds, and build_sightline_kind turns the chosen kind back into a
 * sightline or into an error with a row. Loading into every panel lets the user switch kind
 * without losing the look. Widths become whole numbers on the way.
 */
#include "tvx/ui/wx/dialogs/sightline_editor_rules.hpp"

#include "tvx/core/expression/layout_expression.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace tvx::ui::wx {
namespace {

// Passed in wherever a picker needs a starting day, so the results don't depend on the clock.
const boost::gregorian::date sightline_rules_today(2026, 12, 19);

// Accepts only text that compiles to a valid expression, because the result is dereferenced at
// once.
LayoutExpression sightline_rules_expression(const char* text) {
  return *layout_expression_if_valid(compile_layout_expression(text));
}

// The width of 2.5 is chosen to fall between two whole numbers, so each test that uses this line
// also goes through the rounding.
ExpressionSightline sightline_rules_line(const char* date, std::optional<SightlineLabel> label = std::nullopt) {
  return ExpressionSightline{sightline_rules_expression(date), Pen{Color{0.2f, 0.4f, 0.6f, 1.0f}, 2.5, 3, 0},
                             std::move(label)};
}

TEST(SightlineEditorRulesTest, NewSightlinesTakeAPaletteColourAndBuildAYearlyLine) {
  const auto colors = sightline_palette_colors();
  EXPECT_EQ(colors[0], (Color{0.957f, 0.263f, 0.212f, 1.0f}));
  // The seed makes the draws repeatable, but the test asks only that each colour is in the
  // palette, not which one comes up.
  std::mt19937 generator(7);
  for (int i = 0; i < 20; ++i) {
    const Color picked = random_sightline_color(generator);
    EXPECT_NE(std::find(colors.begin(), colors.end(), picked), colors.end());
  }
  const SightlineEditorValues values = new_sightline_values(colors[3], sightline_rules_today);
  // The net's fill is the line colour at 15 percent opacity, set even though a new sightline
  // starts as an interval.
  EXPECT_EQ(values.fill, (Brush{SolidBrush{with_alpha(colors[3], 0.15f)}}));
  EXPECT_FALSE(values.date.expressionMode);
  EXPECT_EQ(values.finishDate.picked, sightline_rules_today);
  // The result is kept in a variable because std::get returns a reference into it. Had it held an
  // error instead, std::get would throw and fail the test.
  const auto built = build_sightline_kind(values);
  const auto& interval = std::get<IntervalSightline>(std::get<SightlineKind>(built));
  EXPECT_EQ(interval.unit, BaseUnit::Years);
  EXPECT_EQ(interval.interval, 1);
  EXPECT_EQ(interval.pen, (Pen{colors[3], 4.0, 1, 0}));
}

TEST(SightlineEditorRulesTest, DateRowsAndTheGeneratedDateCall) {
  EXPECT_EQ(sightline_date_call(boost::gregorian::date(2024, 3, 5)), "date(2024, 3, 5)");
  // A plain date call is recognised and opens in picker mode, with its text kept in the entry as
  // well.
  SightlineEditorValues values = sightline_values_of(sightline_rules_line("date(2024, 3, 15)"), sightline_rules_today);
  EXPECT_EQ(values.kind, SightlineEditorKind::Single);
  EXPECT_FALSE(values.date.expressionMode);
  EXPECT_EQ(values.date.picked, boost::gregorian::date(2024, 3, 15));
  EXPECT_EQ(values.date.entry, "date(2024, 3, 15)");
  // The net's finish row takes the mode and date, not the text.
  EXPECT_EQ(values.finishDate.picked, boost::gregorian::date(2024, 3, 15));
  EXPECT_EQ(values.finishDate.entry, "");
  // A width of 2.5 shows as 3 and goes back as 3.
  EXPECT_EQ(values.line.width, 3);
  // Only the picked day changes while the entry still holds the old call. In picker mode the new
  // call is made from the picked day, so the old text must not win.
  values.date.picked = boost::gregorian::date(2025, 1, 2);
  const auto builtLine = build_sightline_kind(values);
  const auto& line = std::get<ExpressionSightline>(std::get<SightlineKind>(builtLine));
  EXPECT_EQ(line.date.source(), "date(2025, 1, 2)");
  EXPECT_EQ(line.pen, (Pen{Color{0.2f, 0.4f, 0.6f, 1.0f}, 3.0, 3, 0}));

  // A date that is not a plain date call opens in expression mode, and the picker falls back to
  // the given today.
  const SightlineEditorValues other = sightline_values_of(sightline_rules_line("[Data Date]"), sightline_rules_today);
  EXPECT_TRUE(other.date.expressionMode);
  EXPECT_EQ(other.date.entry, "[Data Date]");
  EXPECT_EQ(other.date.picked, sightline_rules_today);
}

TEST(SightlineEditorRulesTest, ExpressionErrors) {
  struct Case {
    const char* text;
    std::optional<std::string> error;
  };
  // "1 + 2" compiles but gives a number, so it gets a different error from empty text.
  const Case cases[] = {
      {"", "Expression cannot be empty"},
      {"1 + 2", "Expression must evaluate to a date"},
      {"[Data Date]", std::nullopt},
      {"[Baseline Storepoint].[Project Finish]", std::nullopt},
  };
  for (const Case& test : cases) {
    EXPECT_EQ(sightline_date_expression_error(test.text), test.error) << test.text;
  }
  // Text that doesn't compile must give some error; its wording is left open here.
  EXPECT_TRUE(sightline_date_expression_error("date(2024"));

  SightlineEditorValues values = new_sightline_values(Color{1, 0, 0, 1}, sightline_rules_today);
  values.kind = SightlineEditorKind::Net;
  values.startDate = {true, "", sightline_rules_today};
  // Both rows are wrong on purpose: "1" gives a number and the start is empty. The start is
  // checked first, so row 1 is reported.
  values.finishDate = {true, "1", sightline_rules_today};
  auto built = build_sightline_kind(values);
  // A reference into built, so it has to be read before built is assigned again below.
  const auto& first = std::get<SightlineBuildError>(built);
  EXPECT_EQ(first.row, 1);
  EXPECT_EQ(first.message, "Expression cannot be empty");
  values.startDate.entry = "[Data Date]";
  built = build_sightline_kind(values);
  EXPECT_EQ(std::get<SightlineBuildError>(built).row, 2);
  EXPECT_EQ(std::get<SightlineBuildError>(built).message, "Expression must evaluate to a date");
  values.kind = SightlineEditorKind::Single;
  values.date = {true, "", sightline_rules_today};
  // Row 0 is the single line's date; 1 and 2 are the start and finish of a net.
  EXPECT_EQ(std::get<SightlineBuildError>(build_sightline_kind(values)).row, 0);
}

TEST(SightlineEditorRulesTest, LabelsKeepAnUnchangedExpressionAndVanishWhenCleared) {
  // An expression label, in contrast to the plain string "B" on the finish line. The editor shows
  // both as text, so building must tell them apart again.
  const LayoutExpression status = sightline_rules_expression("\"Status \" + \"Date\"");
  const SightlineKind net = SightlineNet{sightline_rules_line("[Data Date]", SightlineLabel{status, 1}),
                                         sightline_rules_line("date(2024, 3, 15)", SightlineLabel{std::string("B"), 0}),
                                         HatchBrush{4, Color{0, 0, 0, 1}, Color{1, 1, 1, 1}}};
  SightlineEditorValues values = sightline_values_of(net, sightline_rules_today);
  EXPECT_EQ(values.kind, SightlineEditorKind::Net);
  EXPECT_EQ(values.startLabel.text, "\"Status \" + \"Date\"");
  // The single line's label is filled from the start line, ready for a switch of kind.
  EXPECT_EQ(values.label.text, values.startLabel.text);
  EXPECT_EQ(values.finishLabel.text, "B");
  EXPECT_EQ(values.startLabel.side, 1);
  EXPECT_TRUE(values.startDate.expressionMode);
  EXPECT_FALSE(values.finishDate.expressionMode);
  EXPECT_EQ(values.finishLine.width, 3);

  // Unchanged: the same net comes back (widths rounded).
  auto rebuilt = std::get<SightlineNet>(std::get<SightlineKind>(build_sightline_kind(values)));
  // The text was not touched, so the label returns as the same expression and not as a string
  // holding its source.
  EXPECT_EQ(rebuilt.start.label, (SightlineLabel{status, 1}));
  EXPECT_EQ(rebuilt.finish.label, (SightlineLabel{std::string("B"), 0}));
  EXPECT_EQ(rebuilt.fill, std::get<SightlineNet>(net).fill);
  EXPECT_EQ(rebuilt.start.date.source(), "[Data Date]");
  EXPECT_EQ(rebuilt.finish.date.source(), "date(2024, 3, 15)");

  struct Case {
    const char* text;
    std::optional<SightlineLabel> label;
  };
  // Changed text becomes a plain string and keeps side 1. Empty text removes the label, but two
  // spaces count as text and are not trimmed.
  const Case cases[] = {
      {"Status", SightlineLabel{std::string("Status"), 1}},
      {"", std::nullopt},
      {"  ", SightlineLabel{std::string("  "), 1}},
  };
  for (const Case& test : cases) {
    // Each case edits its own copy, so the loaded expression label is there again for the next
    // one.
    SightlineEditorValues edited = values;
    edited.startLabel.text = test.text;
    rebuilt = std::get<SightlineNet>(std::get<SightlineKind>(build_sightline_kind(edited)));
    EXPECT_EQ(rebuilt.start.label, test.label) << '"' << test.text << '"';
  }
}

TEST(SightlineEditorRulesTest, IntervalsLoadIntoEveryPanelAndKeepAnUnofferedUnit) {
  const SightlineKind weekly = IntervalSightline{BaseUnit::Weeks, 2, Pen{Color{0, 1, 0, 1}, 1.5, 2, 0}};
  SightlineEditorValues values = sightline_values_of(weekly, sightline_rules_today);
  // Weeks is at position 1 of the unit choice. The pen is copied to the start, finish and single
  // line panels alike, and its width of 1.5 is shown as 2.
  EXPECT_EQ(values.unitPosition, 1);
  EXPECT_EQ(values.interval, 2);
  EXPECT_EQ(values.startLine.color, (Color{0, 1, 0, 1}));
  EXPECT_EQ(values.finishLine.style, 2);
  EXPECT_EQ(values.line.width, 2);
  EXPECT_EQ(std::get<IntervalSightline>(std::get<SightlineKind>(build_sightline_kind(values))),
            (IntervalSightline{BaseUnit::Weeks, 2, Pen{Color{0, 1, 0, 1}, 2.0, 2, 0}}));
  // Switching to a single line keeps the look and takes the picker's day.
  values.kind = SightlineEditorKind::Single;
  const auto builtLine = build_sightline_kind(values);
  const auto& line = std::get<ExpressionSightline>(std::get<SightlineKind>(builtLine));
  EXPECT_EQ(line.date.source(), "date(2026, 12, 19)");
  EXPECT_EQ(line.pen.style, 2);

  // Hours is not among the units offered, yet loading and building without a change must return it
  // and not the nearest choice.
  const SightlineKind hourly = IntervalSightline{BaseUnit::Hours, 1, Pen{}};
  EXPECT_EQ(std::get<IntervalSightline>(
                std::get<SightlineKind>(build_sightline_kind(sightline_values_of(hourly, sightline_rules_today))))
                .unit,
            BaseUnit::Hours);
}

} // namespace
} // namespace tvx::ui::wx
