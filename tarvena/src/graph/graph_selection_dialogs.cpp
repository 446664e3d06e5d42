/*
 * Supplies the callbacks behind the graph selection's commands as a set of replaceable functions.
 * One function builds the default set from the real dialogs, the file export, the folder display
 * and an error box. The other takes a set that may be partly filled and gives each empty callback
 * its default. A caller can thus replace a single step, say the error box, and leave the others
 * unset.
 */
#include "tvx/app/graph/graph_selection_dialogs.hpp"

#include "tvx/app/platform/show_in_folder.hpp"
#include "tvx/ui/wx/dialogs/timescaled_graph_builder.hpp"

#include <wx/msgdlg.h>

#include <filesystem>

namespace tvx::app {

GraphSelectionDialogs default_graph_selection_dialogs() {
  GraphSelectionDialogs dialogs;
  dialogs.timescaledGraphBuilder = [](wxWindow* parent, const Project& project, const Storepoint* storepoint,
                                      Graph& graph) {
    ui::wx::TimescaledGraphBuilderDialog dialog(&project, storepoint, &graph, parent, "Timescaled Graph Builder",
                                                wxSize(267, 185));
    // The result is true only for OK; cancelling or closing the dialog gives false.
    return dialog.ShowModal() == wxID_OK;
  };
  dialogs.exportGraphDataDlg = [](wxWindow* parent, const std::string& defaultPath) {
    return ui::wx::run_export_graph_data_dialog(parent, defaultPath);
  };
  dialogs.exportGraphData = [](const std::string& path, const Graph& graph, Project& project, GanttLayout& layout,
                               BaseUnit histogramUnit, BaseUnit curveUnit, GraphExportKind kind) {
    return export_graph_data(std::filesystem::path(path), &graph, project, layout, histogramUnit, curveUnit, kind);
  };
  dialogs.showInFolder = [](const std::string& path) { platform::show_in_folder(path); };
  dialogs.showError = [](wxWindow* parent, std::string_view caption, std::string_view text) {
    // A string_view need not end in a null character, so the length goes along with the pointer.
    wxMessageBox(wxString::FromUTF8(text.data(), text.size()), wxString::FromUTF8(caption.data(), caption.size()),
                 wxOK | wxICON_ERROR, parent);
  };
  return dialogs;
}

// Each callback is tested on its own. The set is taken by value, so filling the gaps leaves the
// caller's copy as it was.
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
  if (!dialogs.showError) {
    dialogs.showError = std::move(defaults.showError);
  }
  return dialogs;
}

} // namespace tvx::app
