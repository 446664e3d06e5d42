/*
 * Works out the defaults for exporting a graph: the file path to suggest, the time units to use
 * when the graph sets none, and the message for a failed export. The units come from the same
 * rendering helpers that serve the graph pane, with the number of bars per period as one input.
 */
#include "tvx/app/graph/graph_export_setup.hpp"

#include "tvx/core/layout/graph.hpp"
#include "tvx/render/graph/graph_period_cursor.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>

namespace tvx::app {

// A document /work/plan.doc and a graph named Cost/Week give "/work/plan - Cost-Week.xlsx". A
// document without a folder gives a relative name.
std::string default_graph_export_path(const std::string& documentPath, const std::string& graphName) {
  const std::filesystem::path document(documentPath);
  std::string folder = document.parent_path().string();
  // A parent that is the root already ends in a slash, so none is added.
  if (!folder.empty() && folder.back() != '/') {
    folder.push_back('/');
  }
  std::string name = graphName;
  // A slash would be read as a folder, and a null character would cut the path short.
  std::replace_if(name.begin(), name.end(), [](char c) { return c == '/' || c == '\0'; }, '-');
  return folder + fmt::format("{} - {}.xlsx", document.stem().string(), name);
}

// Only side-by-side histograms share a period's width; otherwise one bar fills it. A side-by-side
// graph without histograms gives 0.
std::int32_t graph_bars_per_period(const Graph& graph) {
  if (graph.histogramsStyle() != Graph::HistogramsStyle::SideBySide) {
    return 1;
  }
  return static_cast<std::int32_t>(std::count_if(graph.elements().begin(), graph.elements().end(), [](const auto& e) {
    return dynamic_cast<const TimescaledHistogramGraphElement*>(e.get()) != nullptr;
  }));
}

// Returns the histogram unit first, then the curve unit. Each falls back separately to the same
// automatic unit.
std::pair<BaseUnit, BaseUnit> graph_export_units(const Graph& graph, BaseUnit projectBaseUnit,
                                                 const DateTime& storepointStart, double pixelsPerDay) {
  const BaseUnit automatic =
      render::graph_auto_unit(graph_bars_per_period(graph), projectBaseUnit, storepointStart, pixelsPerDay);
  // As the graph pane draws them: its data has days to years only.
  return {render::graph_data_unit(graph.histogramsBaseUnit().value_or(automatic)),
          render::graph_data_unit(graph.curvesBaseUnit().value_or(automatic))};
}

std::string graph_export_failure_text(const std::string& path) {
  return fmt::format("Could not write the graph data to \"{}\".\n\nChoose a folder that exists and that you may "
                     "write to, close the workbook if it is open in another program, and export again.",
                     path);
}

} // namespace tvx::app
