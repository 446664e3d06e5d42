/*
 * Checks a graph as an owner of an ordered list of elements: its default settings, deep copying,
 * and the removal, moving, replacing and inserting of elements. The helpers build named line
 * elements and read the names back, so the order of a graph can be compared as a list of strings.
 * Elements are addressed by raw pointer while the graph holds them in unique pointers, so the
 * tests fetch the pointer from elements() just before an edit. The last test leaves the graph
 * aside and checks that clone() keeps the concrete kind of an element.
 */
#include "tvx/core/layout/graph.hpp"

#include "tvx/core/layout/color_gen.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tvx {
namespace {

// Builds a line element that differs from its siblings in its name alone. The clone test also
// relies on the other arguments: it expects accumulate to be set and no maximum expression.
std::unique_ptr<GraphElement> line(std::string name) {
  return std::make_unique<TimescaledLineGraphElement>(
      std::move(name), ActivityDataTag{ActivityDataTarget::EarlyStart}, ActivityDataTag{ActivityDataTarget::EarlyFinish},
      ActivityDataTag{ActivityDataTarget::RemainingDuration}, Color{}, true, std::vector<InheritedGraphElement>{});
}

std::string name_of(const GraphElement* element) {
  // The cast to a reference throws std::bad_cast for an element that is not timescaled, so a wrong
  // kind fails the test instead of giving an empty name. The pointer must not be null.
  return dynamic_cast<const TimescaledGraphElement&>(*element).name;
}

std::vector<std::string> names(const Graph& graph) {
  std::vector<std::string> result;
  for (const auto& element : graph.elements()) {
    result.push_back(name_of(element.get()));
  }
  return result;
}

Graph three() {
  Graph graph("S-Curve");
  graph.addElement(line("a"));
  graph.addElement(line("b"));
  graph.addElement(line("c"));
  return graph;
}

TEST(Graph, Defaults) {
  const Graph graph("Costs");
  EXPECT_EQ(graph.getName(), "Costs");
  EXPECT_FALSE(graph.getUuid().is_nil());
  EXPECT_EQ(graph.curvesShown(), Graph::CurvesShown::Individual);
  // Compared once with the palette lookup and once with fixed numbers, so a changed palette entry
  // shows up in the second check.
  EXPECT_EQ(graph.combinedCurveColor(), material_color(MaterialHue::Grey, MaterialShade::S500).fill);
  EXPECT_EQ(graph.combinedCurveColor(), (Color{0.62f, 0.62f, 0.62f, 1.0f}));
  EXPECT_EQ(graph.histogramsStyle(), Graph::HistogramsStyle::SideBySide);
  EXPECT_FALSE(graph.curvesBaseUnit());
  EXPECT_FALSE(graph.histogramsBaseUnit());
  EXPECT_FALSE(graph.showSightlines());
  EXPECT_FALSE(graph.showNonWorkingDays());
  EXPECT_TRUE(graph.elements().empty());

  const boost::uuids::uuid uuid = generate_uuid();
  const Graph read("Costs", uuid);
  // The constructor that takes a UUID keeps it and starts with another histogram style: Stacked,
  // where the one without a UUID gives SideBySide.
  EXPECT_EQ(read.getUuid(), uuid);
  EXPECT_EQ(read.histogramsStyle(), Graph::HistogramsStyle::Stacked);
}

TEST(Graph, CopiesCloneTheElements) {
  const Graph source = three();
  Graph copy(source);
  EXPECT_EQ(copy.getUuid(), source.getUuid());
  EXPECT_EQ(names(copy), names(source));
  // A clone has its own address, so equal names alone would not be enough: shared elements would
  // pass the name check too.
  EXPECT_NE(copy.elements()[0].get(), source.elements()[0].get());
  // Changes the copy through its own element; the source must still read a, b, c afterwards.
  dynamic_cast<TimescaledGraphElement&>(*copy.elements()[0]).name = "changed";
  EXPECT_EQ(names(source), (std::vector<std::string>{"a", "b", "c"}));

  Graph assigned("Other");
  assigned = source;
  EXPECT_EQ(names(assigned), names(source));
  // The reference turns the next line into a self-assignment. An assignment that cleared its
  // target before cloning would lose the elements here.
  const Graph& itself = assigned;
  assigned = itself;
  EXPECT_EQ(names(assigned), names(source));
}

TEST(Graph, RemoveElementReturnsTheNeighbour) {
  Graph graph = three();
  const GraphElement* first = graph.elements()[0].get();
  const GraphElement* second = graph.elements()[1].get();
  // Removing the first element hands back the one that moves into its place. The const_cast merely
  // matches the pointer type of the result.
  EXPECT_EQ(graph.removeElement(first), std::optional<GraphElement*>(const_cast<GraphElement*>(second)));

  graph = three();
  const GraphElement* last = graph.elements()[2].get();
  // With nothing after the removed element, the result falls back to the one before it: removing c
  // from a, b, c gives b.
  EXPECT_EQ(name_of(graph.removeElement(last).value()), "b");

  Graph single("One");
  single.addElement(line("only"));
  // Once the list is empty there is no neighbour to return.
  EXPECT_EQ(single.removeElement(single.elements()[0].get()), std::nullopt);
  EXPECT_EQ(single.removeElement(last), std::nullopt);
}

TEST(Graph, ReorderAndReplaceElements) {
  Graph graph = three();
  // Moving the first element up or the last one down has no place to go and leaves the order as it
  // was.
  graph.moveElementUp(graph.elements()[0].get());
  graph.moveElementDown(graph.elements()[2].get());
  EXPECT_EQ(names(graph), (std::vector<std::string>{"a", "b", "c"}));
  // From a, b, c, moving a down gives b, a, c; moving the element now at index 2, c, up gives b,
  // c, a.
  graph.moveElementDown(graph.elements()[0].get());
  graph.moveElementUp(graph.elements()[2].get());
  EXPECT_EQ(names(graph), (std::vector<std::string>{"b", "c", "a"}));

  // Replaces c in b, c, a, which gives b, x, a. The result holds the new element, since the old
  // pointer no longer names one in the graph.
  const auto replaced = graph.replaceElement(graph.elements()[1].get(), line("x"));
  ASSERT_TRUE(replaced);
  EXPECT_EQ(name_of(*replaced), "x");
  const auto stranger = line("stranger");
  // An element the graph does not hold cannot be replaced, and y is not added; the final list
  // would show it otherwise.
  EXPECT_FALSE(graph.replaceElement(stranger.get(), line("y")));

  std::vector<std::unique_ptr<GraphElement>> inserted;
  inserted.push_back(line("p"));
  inserted.push_back(line("q"));
  // The new elements go in front of the given one, in their own order: with x at index 1, p and q
  // land at 1 and 2 and x moves to 3.
  graph.insertElements(graph.elements()[1].get(), std::move(inserted));
  EXPECT_EQ(names(graph), (std::vector<std::string>{"b", "p", "q", "x", "a"}));
}

TEST(GraphElement, CloneKeepsTheKindAndFields) {
  const TimescaledHistogramGraphElement histogram(
      "Units", ActivityDataTag{ActivityDataTarget::EarlyStart}, ActivityDataTag{ActivityDataTarget::EarlyFinish},
      ActivityDataTag{ActivityDataTarget::BudgetedCost},
      std::get<ActivityExpression>(compile_activity_expression("[Budgeted Cost]")), Color{0.5f, 0.5f, 0.5f, 1.0f},
      {InheritedGraphElement{ActivityDataTag{ActivityDataTarget::CostToDate},
                             ActivityDataTag{ActivityDataTarget::ActualStart},
                             ActivityDataTag{ActivityDataTarget::CompletedFinish}}});
  const auto copy = histogram.clone();
  // clone() returns the base type, so the cast shows whether the concrete kind survived. The
  // assertion below stops the test before a null pointer is read.
  const auto* same = dynamic_cast<const TimescaledHistogramGraphElement*>(copy.get());
  ASSERT_NE(same, nullptr);
  EXPECT_EQ(same->name, "Units");
  EXPECT_EQ(same->maximum_expression, histogram.maximum_expression);
  EXPECT_EQ(same->inherited_elements, histogram.inherited_elements);
  EXPECT_EQ(same->color, histogram.color);

  const auto lineCopy = line("curve")->clone();
  const auto* curve = dynamic_cast<const TimescaledLineGraphElement*>(lineCopy.get());
  ASSERT_NE(curve, nullptr);
  EXPECT_TRUE(curve->accumulate);
  EXPECT_FALSE(curve->maximum_expression);
}

} // namespace
} // namespace tvx
