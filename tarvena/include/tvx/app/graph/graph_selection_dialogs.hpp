#pragma once

// What the graph selection panel opens and runs, one function each, so that
// tests script them: the timescaled graph builder, the export graph data
// dialog, the graph data export and showing the written file in its folder.
// An empty function stands for the program's own (see
// default_graph_selection_dialogs).

#include "tvx/core/time/base_unit.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class wxWindow;

namespace tvx {
class Graph;
class Project;
class Storepoint;
} // namespace tvx

namespace tvx::render {
class GanttModel;
}

namespace tvx::app {

// The export graph data dialog's answer after OK.
struct ExportGraphDataChoice {
  std::string path;
  // "Export data for each activity"; combined otherwise.
  bool perActivity = false;
  // "Show in folder after export".
  bool showInFolder = false;
};

enum class GraphExportKind : std::int32_t { Combined = 0, PerActivity = 1 };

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
  std::function<bool(const std::string& path, const Graph& graph, const Project& project,
                     const render::GanttModel& model, BaseUnit histogramUnit, BaseUnit curveUnit,
                     GraphExportKind kind)>
      exportGraphData;
  std::function<void(const std::string& path)> showInFolder;
};

// The program's own: the builder dialog and the desktop's file manager;
// until they are there, the export dialog and the export log that they are
// not available and do nothing.
GraphSelectionDialogs default_graph_selection_dialogs();

// Each empty function of the given set replaced by the program's own.
GraphSelectionDialogs completed_graph_selection_dialogs(GraphSelectionDialogs dialogs);

} // namespace tvx::app
