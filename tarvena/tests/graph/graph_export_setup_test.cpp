/*
 * Checks two helpers behind a graph's spreadsheet export: the default target path, and the period
 * units picked for histograms and curves. The path cases run through one table. The unit test
 * builds a single graph and changes its settings step by step, so each expectation depends on the
 * setters called before it.
 */
#include "tvx/app/graph/graph_export_setup.hpp"

#include "tvx/core/layout/graph.hpp"

#include <gtest/gtest.h>

namespace tvx::app {
namespace {

TEST(DefaultGraphExportPath, BesideTheProjectFileNamedAfterItAndTheGraph) {
  struct Case {
    const char* document;
    // A std::string, unlike the other two fields, because one case carries a NUL inside the name.
    std::string graph;
    const char* path;
  };
  // Only the last extension goes, so bridge.v2.tqd keeps bridge.v2. In the graph's name each slash
  // and the NUL become a dash while dots stay: ../x turns into ..-x. The NUL case passes its
  // length of 5, as a plain literal would end after "nul".
  const Case cases[] = {
      {"/plans/bridge.tqd", "Labour", "/plans/bridge - Labour.xlsx"},
      {"/plans/bridge.v2.tqd", "Labour", "/plans/bridge.v2 - Labour.xlsx"},
      {"bridge.tqd", "Labour", "bridge - Labour.xlsx"},
      // Never saved: no folder, no stem.
      {"", "Labour", " - Labour.xlsx"},
      // A graph's name cannot lead into another folder.
      {"/plans/bridge.tqd", "../x", "/plans/bridge - ..-x.xlsx"},
      {"/plans/bridge.tqd", "a/b/../../etc", "/plans/bridge - a-b-..-..-etc.xlsx"},
      {"/plans/bridge.tqd", std::string("nul\0x", 5), "/plans/bridge - nul-x.xlsx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(default_graph_export_path(c.document, c.graph), c.path) << c.document << " " << c.graph;
  }
}

// Builds a new element on each call, because addElement takes over the pointer it is given.
std::unique_ptr<GraphElement> export_setup_histogram() {
  return std::make_unique<TimescaledHistogramGraphElement>("H", ActivityDataTarget::CurrentStart,
                                                           ActivityDataTarget::CurrentFinish,
                                                           ActivityDataTarget::OriginalDuration, std::nullopt,
                                                           colors::black, std::vector<InheritedGraphElement>{});
}

TEST(GraphExportUnits, TheGraphsOwnUnitsElseTheAutomaticOneAtTheChartsScale) {
  Graph graph("G");
  graph.addElement(export_setup_histogram());
  graph.addElement(export_setup_histogram());
  graph.addElement(std::make_unique<TimescaledLineGraphElement>(
      "C", ActivityDataTarget::CurrentStart, ActivityDataTarget::CurrentFinish, ActivityDataTarget::OriginalDuration,
      colors::black, true, std::vector<InheritedGraphElement>{}));
  graph.setHistogramsStyle(Graph::HistogramsStyle::SideBySide);
  // Two histograms side by side need two bars in a period, stacked ones share one. The line
  // element adds no bar.
  EXPECT_EQ(graph_bars_per_period(graph), 2);
  graph.setHistogramsStyle(Graph::HistogramsStyle::Stacked);
  EXPECT_EQ(graph_bars_per_period(graph), 1);
  // Neither unit is set on the graph yet, so both halves of the pair come out automatic.
  const DateTime start(boost::gregorian::date(2024, 1, 1));
  // 10 pixels a day: a day is wide enough.
  EXPECT_EQ(graph_export_units(graph, BaseUnit::Days, start, 10.0), std::make_pair(BaseUnit::Days, BaseUnit::Days));
  // 2 pixels a day: a week is 14 pixels.
  EXPECT_EQ(graph_export_units(graph, BaseUnit::Days, start, 2.0), std::make_pair(BaseUnit::Weeks, BaseUnit::Weeks));
  // Units set on the graph win over the scale, which gave days at 10 pixels a day. The pair holds
  // the histograms' unit first and the curves' second.
  graph.setHistogramsBaseUnit(BaseUnit::Months);
  graph.setCurvesBaseUnit(BaseUnit::Years);
  EXPECT_EQ(graph_export_units(graph, BaseUnit::Days, start, 10.0),
            std::make_pair(BaseUnit::Months, BaseUnit::Years));
  // Hours have no graph data: days, as the pane draws them.
  graph.setHistogramsBaseUnit(BaseUnit::Hours);
  EXPECT_EQ(graph_export_units(graph, BaseUnit::Days, start, 10.0).first, BaseUnit::Days);
}

} // namespace
} // namespace tvx::app
