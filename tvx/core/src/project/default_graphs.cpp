/*
 * Builds the two default S-curve graphs, one for durations and one for costs, from a shared
 * recipe. Each has three lines: the remaining quantity over late dates, the same quantity over
 * early dates, and the actual quantity over actual dates. Both remaining lines also inherit the
 * actual quantity, which adds the completed work to them.
 */
#include "tvx/core/project/default_graphs.hpp"

#include "tvx/core/layout/color_gen.hpp"

#include <memory>
#include <string>

namespace tvx {

namespace {

using Target = ActivityDataTarget;

Color fill(MaterialHue hue) { return material_color(hue, MaterialShade::S500).fill; }

std::unique_ptr<GraphElement> line(std::string label, Target quantity, Target start, Target finish, Color color,
                                   std::vector<InheritedGraphElement> inherited) {
  // The constructor takes the dates before the quantity, while this helper takes the quantity
  // first. All three are plain Target values, so a mix-up would still compile.
  return std::make_unique<TimescaledLineGraphElement>(std::move(label), ActivityDataTag{start}, ActivityDataTag{finish},
                                                      ActivityDataTag{quantity}, color, true, std::move(inherited));
}

// The actual part of a remaining curve: the quantity over the actual dates.
std::vector<InheritedGraphElement> actual(Target quantity) {
  // Uses the same quantity and dates as the separate actual line in s_curve; change them together
  // or the curves stop matching.
  return {InheritedGraphElement{ActivityDataTag{quantity}, ActivityDataTag{Target::ActualStart},
                                ActivityDataTag{Target::CompletedFinish}}};
}

Graph s_curve(std::string name, std::string_view remaining, Target remainingQuantity, std::string actualLabel,
              Target actualQuantity) {
  Graph graph(std::move(name));
  // "Remaining" becomes the label "Remaining (Late)". The view is turned into a std::string first
  // because the suffix is added with a plus.
  graph.addElement(line(std::string(remaining) + " (Late)", remainingQuantity, Target::LateStart, Target::LateFinish,
                        fill(MaterialHue::Red), actual(actualQuantity)));
  graph.addElement(line(std::string(remaining) + " (Early)", remainingQuantity, Target::EarlyStart,
                        Target::EarlyFinish, fill(MaterialHue::Green), actual(actualQuantity)));
  // This line is the actual part itself, so it inherits nothing.
  graph.addElement(line(std::move(actualLabel), actualQuantity, Target::ActualStart, Target::CompletedFinish,
                        fill(MaterialHue::Blue), {}));
  graph.setShowSightlines(true);
  // Leaves the curves without a base unit of their own.
  graph.setCurvesBaseUnit(std::nullopt);
  return graph;
}

} // namespace

std::vector<Graph> default_graphs() {
  std::vector<Graph> graphs;
  graphs.reserve(2);
  // Remaining and actual quantity must be a matching pair, here both durations, because s_curve
  // combines them in one curve.
  graphs.push_back(s_curve("Durations S-Curve", "Remaining", Target::RemainingDuration, "Actual",
                           Target::ActualDuration));
  graphs.push_back(s_curve("Cost S-Curve", "Cost To Complete", Target::CostToComplete, "Cost To Date",
                           Target::CostToDate));
  return graphs;
}

} // namespace tvx
