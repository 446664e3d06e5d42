#include "tvx/app/graph/graph_selection_dialogs.hpp"

#include "tvx/app/platform/show_in_folder.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/timescaled_graph_builder.hpp"

namespace tvx::app {

GraphSelectionDialogs default_graph_selection_dialogs() {
  GraphSelectionDialogs dialogs;
  dialogs.timescaledGraphBuilder = [](wxWindow* parent, const Project& project, const Storepoint* storepoint,
                                      Graph& graph) {
    ui::wx::TimescaledGraphBuilderDialog dialog(&project, storepoint, &graph, parent, "Timescaled Graph Builder",
                                                wxSize(267, 185));
    return dialog.ShowModal() == wxID_OK;
  };
  dialogs.exportGraphDataDlg = [](wxWindow*, const std::string&) -> std::optional<ExportGraphDataChoice> {
    TVX_LOG_WARN("The \"Export Graph Data\" dialog is not available; nothing was exported");
    return std::nullopt;
  };
  dialogs.exportGraphData = [](const std::string& path, const Graph&, const Project&, const render::GanttModel&,
                               BaseUnit, BaseUnit, GraphExportKind) {
    TVX_LOG_WARN("Graph data export is not available; '{}' was not written", path);
    return false;
  };
  dialogs.showInFolder = [](const std::string& path) { platform::show_in_folder(path); };
  return dialogs;
}

GraphSelectionDialogs completed_graph_selection_dialogs(GraphSelectionDialogs dialogs) {
  GraphSelectionDialogs defaults = default_graph_selection_dialogs();
  if (!dialogs.timescaledGraphBuilder) {
    dialogs.timescaledGraphBuilder = std::move(defaults.timescaledGraphBuilder);
  }
  if (!dialogs.exportGraphDataDlg) {
    dialogs.exportGraphDataDlg = std::move(defaults.exportGraphDataDlg);
  }
  if (!dialogs.exportGraphData) {
    dialogs.exportGraphData = std::move(defaults.exportGraphData);
  }
  if (!dialogs.showInFolder) {
    dialogs.showInFolder = std::move(defaults.showInFolder);
  }
  return dialogs;
}

} // namespace tvx::app
