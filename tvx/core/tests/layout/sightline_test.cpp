/*
 * Pins down the ten default sightlines and the text a sightline label shows. A sightline's kind is
 * a variant, so the first test checks which alternative each position holds before reading its
 * contents. The second compiles label expressions against a small hand-made scope and evaluates
 * them with a layout, covering a held value, a null, an error and a result that is not text.
 */
#include "tvx/core/layout/sightline.hpp"

#include "expression/test_scopes.hpp"

#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx {
namespace {

// std::get throws if the sightline holds another kind, so call this only for positions known to
// hold an expression.
const ExpressionSightline& line_of(const Sightline& sightline) { return std::get<ExpressionSightline>(sightline.kind); }

TEST(DefaultSightlines, TenLinesFiveShown) {
  const std::vector<Sightline> lines = default_sightlines();
  ASSERT_EQ(lines.size(), 10u);
  for (std::size_t index = 0; index < lines.size(); ++index) {
    EXPECT_EQ(lines[index].visible, index < 5 ? 1 : 0) << index;
    // Positions 0 and 1 hold interval lines (alternative 1), position 6 holds the net (alternative
    // 2) and the rest hold expression lines (alternative 0).
    EXPECT_EQ(lines[index].kind.index(), index < 2 ? 1u : index == 6 ? 2u : 0u) << index;
  }
  EXPECT_EQ(std::get<IntervalSightline>(lines[0].kind),
            (IntervalSightline{BaseUnit::Months, 1, Pen{Color{1.0f, 166 / 255.0f, 77 / 255.0f, 1.0f}, 1.0, 0}}));
  EXPECT_EQ(std::get<IntervalSightline>(lines[1].kind).unit, BaseUnit::Years);

  struct Line {
    std::size_t index;
    std::string source;
    std::string label;
    std::int32_t side;
    std::int32_t style;
    double width;
  };
  // Positions 0, 1 and 6 are left out because they hold other kinds, on which line_of would throw.
  const Line expected[] = {
      {2, "[Project Start]", "Project Start", 0, 3, 3.0},
      {3, "[Project Finish]", "Project Finish", 1, 3, 3.0},
      {4, "[Data Date]", "Data Date", 1, 1, 3.0},
      {5, "[Today]", "Today", 1, 1, 3.0},
      {7, "[Baseline Storepoint].[Project Finish]", "Baseline Finish", 1, 4, 2.0},
      {8, "[Previous Storepoint].[Data Date]", "Previous Data Date", 1, 1, 2.0},
      {9, "[Previous Storepoint].[Project Finish]", "Previous Finish", 1, 3, 2.0},
  };
  for (const Line& line : expected) {
    const ExpressionSightline& sightline = line_of(lines[line.index]);
    EXPECT_EQ(sightline.date.source(), line.source);
    // The label is optional and is dereferenced next, so a missing one has to end the test here.
    ASSERT_TRUE(sightline.label);
    EXPECT_EQ(sightline_label_source(*sightline.label), line.label);
    EXPECT_EQ(sightline.label->side, line.side) << line.source;
    EXPECT_EQ(sightline.pen.style, line.style) << line.source;
    EXPECT_EQ(sightline.pen.width, line.width) << line.source;
  }
  EXPECT_EQ(line_of(lines[8]).pen.color, (Color{0.0f, 210 / 255.0f, 1.0f, 1.0f}));

  const auto& net = std::get<SightlineNet>(lines[6].kind);
  EXPECT_EQ(net.start.date.source(), "[Data Date]");
  // The net's two edges are labelled independently: the start has no label, and only the finish
  // carries the lookahead text.
  EXPECT_FALSE(net.start.label);
  EXPECT_EQ(net.finish.date.source(), "[Data Date] + 4w");
  EXPECT_EQ(sightline_label_source(*net.finish.label), "4 Week Lookahead");
  EXPECT_EQ(net.fill, Brush(HatchBrush{3, Color{0.0f, 122 / 255.0f, 108 / 255.0f, 0.2f},
                                       Color{0.0f, 0.09568628f, 0.08470588f, 0.1f}}));
}

TEST(SightlineLabel, TextsOfExpressionLabels) {
  // Static storage lets the capture-less lambda below take the scope's address, and keeps the
  // scope alive for as long as the compiled expressions might refer to it.
  static const Scope names = [] {
    Scope scope;
    // Each symbol is computed by a callback, so the scope can offer a null string, a held string
    // and an evaluation error under fixed names.
    insert_symbol(scope, ComputedValueSymbol{"none", [] { return IntrinsicResult{Scalar<std::optional<std::string>>{}}; },
                                             "string?"});
    insert_symbol(scope, ComputedValueSymbol{"some",
                                             [] {
                                               return IntrinsicResult{
                                                   Scalar<std::optional<std::string>>{std::string("held")}};
                                             },
                                             "string?"});
    insert_symbol(scope, ComputedValueSymbol{"fails", [] { return IntrinsicResult{EvaluateIntrinsicError{"no"}}; },
                                             "string"});
    return scope;
  }();
  GanttLayout layout(generate_uuid(), "Site works");
  const auto label = [](const std::string& text) {
    const auto compiled = compile_as<LayoutExpression>(
        text, layout_expression_prelude(),
        ScopeChain{&names, &testing::test_object_types(), &testing::test_layout_context()});
    // The result is a variant, and alternative 2 is the compiled expression. The check names the
    // failing text before std::get would throw on any other outcome.
    EXPECT_EQ(compiled.index(), 2u) << text;
    return SightlineLabel{std::get<LayoutExpression>(compiled), 1};
  };
  // A null, a failed evaluation and the numeric result of "1 + 2" are each shown as an empty
  // string, so a label that cannot give text does not raise an error.
  const std::pair<std::string, std::string> cases[] = {
      {"[Layout Name]", "Site works"}, {"some", "held"}, {"none", ""}, {"fails", ""}, {"1 + 2", ""},
  };
  for (const auto& [text, shown] : cases) {
    const SightlineLabel expression = label(text);
    EXPECT_EQ(sightline_label_text(expression, layout), shown) << text;
    // The source comes back exactly as typed, even where the shown text is empty.
    EXPECT_EQ(sightline_label_source(expression), text);
  }
  // A label holding a plain string is shown as it is, without being compiled.
  EXPECT_EQ(sightline_label_text(SightlineLabel{std::string("Fixed"), 0}, layout), "Fixed");
}

} // namespace
} // namespace tvx
