#pragma once

// What the graph selection panel opens and runs, one function each, so that
// tests script them: the timescaled graph builder, the export graph data
// dialog, the graph data export, showing the written file in its folder and
// an error box.
// An empty function stands for the program's own (see
// default_graph_selection_dialogs).

#include "tvx/app/graph/graph_data_export.hpp"
#include "tvx/core/time/base_unit.hpp"
#include "tvx/ui/wx/dialogs/export_graph_data.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

class wxWindow;

namespace tvx {
class GanttLayout;
class Graph;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::app {

// The export graph data dialog's answer after OK.
using ExportGraphDataChoice = ui::wx::GraphExportChoices;

struct GraphSelectionDialogs {
  // Shows the builder modally over the working graph ("Timescaled Graph
  // Builder", 267 x 185); true for OK. The builder changes only the graph.
  std::function<bool(wxWindow* parent, const Project& project, const Storepoint* storepoint, Graph& graph)>
      timescaledGraphBuilder;
  // "Export Graph Data" (167 x 62) from the default path; nothing when
  // cancelled.
  std::function<std::optional<ExportGraphDataChoice>(wxWindow* parent, const std::string& defaultPath)>
      exportGraphDataDlg;
  // Writes the workbook; false when it could not (logged by the export).
  std::function<bool(const std::string& path, const Graph& graph, Project& project, GanttLayout& layout,
                     BaseUnit histogramUnit, BaseUnit curveUnit, GraphExportKind kind)>
      exportGraphData;
  std::function<void(const std::string& path)> showInFolder;
  // An error box with OK over the parent.
  std::function<void(wxWindow* parent, std::string_view caption, std::string_view text)> showError;
};

// The program's own: the builder dialog, the export dialog, the workbook
// export and the desktop's file manager.
GraphSelectionDialogs default_graph_selection_dialogs();

// Each empty function of the given set replaced by the program's own.
GraphSelectionDialogs completed_graph_selection_dialogs(GraphSelectionDialogs dialogs);

} // namespace tvx::app
