#pragma once

// What the graph selection panel works out around a graph data export: the
// default workbook path beside the project file, the period units of the
// graph as its pane shows them, and the message of a failed export.

#include "tvx/core/time/base_unit.hpp"
#include "tvx/core/time/span.hpp"

#include <string>
#include <utility>

namespace tvx {
class Graph;
}

namespace tvx::app {

// The project file's folder (its separator kept) and "{stem} - {graph}.xlsx";
// " - {graph}.xlsx" without a folder for a document never saved. A "/" or
// NUL in the graph's name becomes "-", so the name cannot lead into another
// folder.
std::string default_graph_export_path(const std::string& documentPath, const std::string& graphName);

// What the user is told when the workbook could not be written (a folder
// that does not exist, one not writable, a file held open elsewhere).
std::string graph_export_failure_text(const std::string& path);

// The bars of one period: the histograms side by side, else 1.
std::int32_t graph_bars_per_period(const Graph& graph);

// The histogram unit and the curve unit: the graph's own when it sets one,
// else the automatic unit at the chart's scale.
std::pair<BaseUnit, BaseUnit> graph_export_units(const Graph& graph, BaseUnit projectBaseUnit,
                                                 const DateTime& storepointStart, double pixelsPerDay);

} // namespace tvx::app
