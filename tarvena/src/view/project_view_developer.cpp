// The project view's printouts and the developer menu's project commands.

#include "tvx/app/project_view.hpp"

#include "tvx/app/chart/activity_graph_dot.hpp"
#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/network_window.hpp"
#include "tvx/app/document_dialogs.hpp"
#include "tvx/app/file_extension.hpp"
#include "tvx/app/project_exports.hpp"
#include "tvx/app/printing/diagram_printout.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/view/printout_title.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/dialogs/expression_tool.hpp"

#include <fmt/format.h>

#include <filesystem>

namespace tvx::app {

// Takes the first non-empty of title, path and a fixed fallback, so the part before the dash is
// never blank. An empty title with path "plans/a.x" and layout "Main" gives "plans/a.x - Main";
// with both empty the result is "Tarvena Project - Main". The layout name is used as it comes,
// even when empty.
std::string printout_title(std::string_view document_title, std::string_view document_path,
                           std::string_view layout_name) {
  std::string_view name = document_title;
  if (name.empty()) {
    name = document_path;
  }
  if (name.empty()) {
    name = "Tarvena Project";
  }
  return fmt::format("{} - {}", name, layout_name);
}

// Returns null when there is no active chart window, project or layout, or when the window is
// neither of the two chart kinds, so callers must test the result. The printout is created with
// new and no pointer to it is kept here.
wxPrintout* ProjectView::createPrintout(wxPrintDialogData* data) {
  LayoutViewWindow* window = activeLayoutViewWindow();
  Project* shown = project();
  if (window == nullptr || shown == nullptr || window->layout() == nullptr) {
    return nullptr;
  }
  const std::string path = GetDocument() != nullptr ? GetDocument()->GetFilename().utf8_string() : std::string();
  const std::string document_title = GetDocument() != nullptr ? GetDocument()->GetTitle().utf8_string() : std::string();
  const wxString title = wxString::FromUTF8(printout_title(document_title, path, window->layout()->getName()));
  if (auto* gantt = dynamic_cast<GanttWindow*>(window)) {
    // The chart state borrows the layout and groups by address from the open window, so those
    // pointers hold only as long as the window keeps both objects.
    const GanttWindowParameters& parameters = gantt->parameters();
    GanttChartState chart;
    chart.layout = &gantt->ganttLayout();
    chart.groups = &parameters.groups;
    chart.levels = parameters.groupingKeys;
    chart.timescaleHeight = parameters.timescaleHeight;
    chart.columnsWidth = parameters.columnsWidth;
    chart.graphsShown = parameters.graphsShown;
    return new GanttDiagramPrintout(data, title, path, chart, *shown, gantt->imageCache());
  }
  if (auto* network = dynamic_cast<NetworkWindow*>(window)) {
    const NetworkWindowParameters& parameters = network->parameters();
    NetworkChartState chart;
    chart.layout = &network->networkLayout();
    chart.groups = &parameters.groups;
    chart.levels = parameters.groupingKeys;
    chart.timescaleHeight = parameters.timescaleHeight;
    // Null stands where the Gantt branch hands over its window's image cache.
    return new NetworkDiagramPrintout(data, title, path, chart, *shown, nullptr);
  }
  return nullptr;
}

// The flag flips even with no chart open; an open chart is only asked to repaint, without erasing
// its background first.
void ProjectView::onDevToggleFpsDisplay(wxCommandEvent&) {
  state_.frame_statistics_shown = !state_.frame_statistics_shown;
  if (LayoutViewWindow* window = quietActiveLayoutViewWindow()) {
    window->Refresh(false);
  }
}

void ProjectView::onDevExpressionTool(wxCommandEvent&) {
  LayoutViewWindow* window = activeLayoutViewWindow();
  ui::wx::ExpressionTool tool(project(), window != nullptr ? window->layout() : nullptr, frame_,
                              ui::wx::ExpressionTool::dialogId, wxGetTranslation("Expression Tool"), wxDefaultPosition,
                              wxSize(267, 185), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
  // Fit replaces the size given to the constructor with one taken from the contents, so centring
  // has to come after it.
  tool.Fit();
  tool.Centre(wxBOTH);
  tool.ShowModal();
}

// Does nothing unless the active window's layout has a storepoint, since the graph is written from
// that storepoint and not from the project.
void ProjectView::onDevExportDot(wxCommandEvent&) {
  LayoutViewWindow* window = activeLayoutViewWindow();
  const Storepoint* storepoint = window != nullptr && window->layout() != nullptr ? window->layout()->getStorepoint()
                                                                                  : nullptr;
  if (storepoint == nullptr) {
    return;
  }
  // The proposal keeps the document's folder and stem and swaps the extension: "plans/site.x" is
  // offered as "site.gv" in "plans".
  std::filesystem::path proposed(GetDocument() != nullptr ? GetDocument()->GetFilename().utf8_string() : "");
  proposed.replace_extension(".gv");
  ExportFileRequest request;
  request.title = "Export DOT File...";
  request.folder = proposed.parent_path();
  request.fileName = proposed.filename().string();
  request.wildcard = "DOT files (*.gv;*.dot)|*.gv;*.dot";
  // An unset chooseFile hook counts as a cancelled dialog, which avoids calling an empty function.
  const std::optional<std::filesystem::path> answer =
      document_dialogs().exports.chooseFile ? document_dialogs().exports.chooseFile(request) : std::nullopt;
  if (!answer) {
    return;
  }
  const std::filesystem::path chosen = ensure_file_extension(*answer, ".gv");
  write_activity_graph_dot(*storepoint, chosen);
}

} // namespace tvx::app
