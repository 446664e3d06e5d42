/*
 * Checks the two graphs returned by default_graphs() against expected rows written out in the
 * test. The test passes a graph, its expected name and its rows to a shared helper, which first
 * compares the graph-wide settings and then the elements by position, so the order of the rows is
 * part of what is checked.
 */
#include "tvx/core/project/default_graphs.hpp"

#include "tvx/core/layout/color_gen.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

using Target = ActivityDataTarget;

// An expected graph element. When inherited is not empty it must hold three targets, because the
// helper reads indexes 0 to 2 without checking the length.
struct Line {
  std::string label;
  Target quantity;
  Target start;
  Target finish;
  MaterialHue hue;
  std::vector<Target> inherited; // quantity, start, finish
};

void expect_graph(const Graph& graph, const std::string& name, const std::vector<Line>& lines) {
  SCOPED_TRACE(name);
  EXPECT_EQ(graph.getName(), name);
  EXPECT_TRUE(graph.showSightlines());
  EXPECT_FALSE(graph.curvesBaseUnit());
  EXPECT_EQ(graph.histogramsStyle(), Graph::HistogramsStyle::SideBySide);
  // Stops before the loop could index past the shorter list. ASSERT returns from this helper
  // alone, so the calling test still goes on to the next graph.
  ASSERT_EQ(graph.elements().size(), lines.size());
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The pointer cast yields null for another element type, hence the assertion before the first
    // dereference.
    const auto* element = dynamic_cast<const TimescaledLineGraphElement*>(graph.elements()[i].get());
    ASSERT_NE(element, nullptr);
    const Line& line = lines[i];
    EXPECT_EQ(element->name, line.label);
    EXPECT_EQ(element->quantity_data_tag, ActivityDataTag{line.quantity});
    EXPECT_EQ(element->start_data_tag, ActivityDataTag{line.start});
    EXPECT_EQ(element->finish_data_tag, ActivityDataTag{line.finish});
    EXPECT_EQ(element->color, material_color(line.hue, MaterialShade::S500).fill);
    EXPECT_TRUE(element->accumulate);
    EXPECT_FALSE(element->maximum_expression);
    // An empty list means that no inherited element may exist; otherwise exactly one is expected,
    // built from the three targets.
    if (line.inherited.empty()) {
      EXPECT_TRUE(element->inherited_elements.empty());
    } else {
      ASSERT_EQ(element->inherited_elements.size(), 1u);
      EXPECT_EQ(element->inherited_elements[0],
                (InheritedGraphElement{ActivityDataTag{line.inherited[0]}, ActivityDataTag{line.inherited[1]},
                                       ActivityDataTag{line.inherited[2]}}));
    }
  }
}

TEST(DefaultGraphs, DurationsAndCostCurves) {
  const std::vector<Graph> graphs = default_graphs();
  ASSERT_EQ(graphs.size(), 2u);
  const std::vector<Target> actualDuration{Target::ActualDuration, Target::ActualStart, Target::CompletedFinish};
  expect_graph(graphs[0], "Durations S-Curve",
               {{"Remaining (Late)", Target::RemainingDuration, Target::LateStart, Target::LateFinish, MaterialHue::Red,
                 actualDuration},
                {"Remaining (Early)", Target::RemainingDuration, Target::EarlyStart, Target::EarlyFinish,
                 MaterialHue::Green, actualDuration},
                {"Actual", Target::ActualDuration, Target::ActualStart, Target::CompletedFinish, MaterialHue::Blue, {}}});
  const std::vector<Target> costToDate{Target::CostToDate, Target::ActualStart, Target::CompletedFinish};
  expect_graph(graphs[1], "Cost S-Curve",
               {{"Cost To Complete (Late)", Target::CostToComplete, Target::LateStart, Target::LateFinish,
                 MaterialHue::Red, costToDate},
                {"Cost To Complete (Early)", Target::CostToComplete, Target::EarlyStart, Target::EarlyFinish,
                 MaterialHue::Green, costToDate},
                {"Cost To Date", Target::CostToDate, Target::ActualStart, Target::CompletedFinish, MaterialHue::Blue,
                 {}}});
  // A second call must give the graph a new uuid, so callers cannot recognise a default graph by a
  // fixed identifier.
  EXPECT_NE(default_graphs()[0].getUuid(), graphs[0].getUuid());
}

} // namespace
} // namespace tvx
