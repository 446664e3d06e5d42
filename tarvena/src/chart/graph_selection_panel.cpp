/*
 * Lists the project's graphs by name and lets the user create, edit, export, delete or add default
 * ones, while the selected graph becomes the one the window's layout shows. The project owns the
 * graphs; the list holds only their names, and the layout's timescaling is handed plain pointers.
 * A change to the project's graphs is followed by marking the document modified, rebuilding the
 * list, which drops the selection, and then passing the new selection on to the layout. Selections
 * made by the program are guarded by a flag, so the handlers update the layout and buttons
 * themselves.
 */
#include "tvx/app/chart/graph_selection_panel.hpp"

#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/file_extension.hpp"
#include "tvx/app/graph/graph_export_setup.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/project_exports.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/convert/xlsx/workbook.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/layout/timescaling.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/button.h>
#include <wx/dataview.h>
#include <wx/docview.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>

namespace tvx::app {

// clang-format off
wxBEGIN_EVENT_TABLE(GraphSelectionPanel, wxPanel)
  EVT_DATAVIEW_SELECTION_CHANGED(GraphSelectionPanel::graphListId, GraphSelectionPanel::onGraphSelected)
  EVT_BUTTON(GraphSelectionPanel::createId, GraphSelectionPanel::onCreateGraph)
  EVT_BUTTON(GraphSelectionPanel::editId, GraphSelectionPanel::onEditGraph)
  EVT_BUTTON(GraphSelectionPanel::exportId, GraphSelectionPanel::onExportData)
  EVT_BUTTON(GraphSelectionPanel::deleteId, GraphSelectionPanel::onDeleteGraph)
  EVT_MENU(GraphSelectionPanel::addDefaultGraphsId, GraphSelectionPanel::onAddDefaultGraphs)
wxEND_EVENT_TABLE()
// clang-format on

GraphSelectionPanel::GraphSelectionPanel(CommandContext* context, LayoutViewWindow* window, const wxString& name)
    : wxPanel(window, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, name), context_(context),
      window_(window) {
  // The controls are children of the panel, which destroys them, and the sizers belong to the
  // panel's sizer tree; the plain pointers kept here own nothing.
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  graphList = new wxDataViewListCtrl(this, graphListId, wxDefaultPosition, wxDefaultSize, 0);
  graphList->AppendTextColumn("Graph", wxDATAVIEW_CELL_INERT, wxCOL_WIDTH_AUTOSIZE, wxALIGN_LEFT,
                              wxDATAVIEW_COL_RESIZABLE);
  top->Add(graphList, 1, wxEXPAND, 0);
  auto* buttons = new wxBoxSizer(wxHORIZONTAL);
  top->Add(buttons, 0, wxEXPAND | wxALL, 0);
  createButton = new wxButton(this, createId, "Create...");
  buttons->Add(createButton, 0, wxALL, 5);
  editButton = new wxButton(this, editId, "Edit...");
  buttons->Add(editButton, 0, wxALL, 5);
  exportButton = new wxButton(this, exportId, "Export Data...");
  buttons->Add(exportButton, 0, wxALL, 5);
  // The stretching space pushes Delete to the far end, apart from the other buttons.
  buttons->AddStretchSpacer(1);
  deleteButton = new wxButton(this, deleteId, "Delete");
  buttons->Add(deleteButton, 0, wxALL, 5);
  graphList->Bind(wxEVT_DATAVIEW_ITEM_CONTEXT_MENU, &GraphSelectionPanel::onGraphContextMenu, this);
  // Must come last: it fills the list and then sets the state of the buttons, so all of them have
  // to exist.
  refreshGraphList();
}

GraphSelectionPanel::~GraphSelectionPanel() = default;

Project* GraphSelectionPanel::project() const { return context_ != nullptr ? context_->project() : nullptr; }

// Asked for anew at each call; without a context, an empty set of dialogs goes in to be completed.
GraphSelectionDialogs GraphSelectionPanel::dialogs() const {
  return completed_graph_selection_dialogs(context_ != nullptr ? context_->dialogs().graphSelection
                                                            : GraphSelectionDialogs{});
}

void GraphSelectionPanel::markModified() {
  if (context_ != nullptr) {
    context_->changedWithoutUndo({}, {});
  }
}

// The flag makes onGraphSelected ignore an event sent during the change, so callers must follow
// with showSelectedGraph and updateButtons. The row must not be negative, as it is cast to
// unsigned.
void GraphSelectionPanel::selectRow(int row) {
  settingSelection_ = true;
  graphList->SelectRow(static_cast<unsigned>(row));
  settingSelection_ = false;
}

// A returned value is never a null pointer: no selection, no project and an unknown name all give
// an empty optional. The graph stays the project's, so the pointer must not be used once that
// graph has been removed or replaced.
std::optional<Graph*> GraphSelectionPanel::selectedGraph() const {
  const int row = graphList->GetSelectedRow();
  Project* owner = project();
  if (row == wxNOT_FOUND || owner == nullptr) {
    return std::nullopt;
  }
  const std::string name = graphList->GetTextValue(static_cast<unsigned>(row), 0).utf8_string();
  if (Graph* graph = owner->graphByName(name)) {
    return graph;
  }
  TVX_LOG_INFO("Could not look up graph '{}'", name);
  TVX_LOG_ERROR("Could not look up graph");
  return std::nullopt;
}

// Leaves nothing selected, so a caller that wants a row kept must select it again afterwards.
// Without a project the list stays empty.
void GraphSelectionPanel::refreshGraphList() {
  // Emptying and unselecting may send selection events; acting on them would change the layout's
  // graphs while the list is half built.
  settingSelection_ = true;
  graphList->DeleteAllItems();
  graphList->Freeze();
  if (const Project* owner = project()) {
    // One value for each column, and the list has a single text column; the same vector is reused
    // for all rows.
    wxVector<wxVariant> row(1);
    for (const auto& graph : owner->graphs()) {
      row[0] = wxString::FromUTF8(graph->getName());
      graphList->AppendItem(row);
    }
  }
  graphList->Thaw();
  graphList->UnselectAll();
  settingSelection_ = false;
  updateButtons();
}

void GraphSelectionPanel::updateButtons() {
  const bool selected = graphList->GetSelectedItemsCount() > 0;
  editButton->Enable(selected);
  exportButton->Enable(selected);
  deleteButton->Enable(selected);
}

// With no graph selected the layout is given an empty list, which takes the graph off the chart.
// Does nothing when the window has no layout or the layout has no timescaling.
void GraphSelectionPanel::showSelectedGraph() {
  tvx::Layout* layout = window_ != nullptr ? window_->layout() : nullptr;
  Timescaling* timescaling = layout != nullptr ? get_timescaling(*layout) : nullptr;
  if (timescaling == nullptr) {
    return;
  }
  std::vector<Graph*> shown;
  if (const std::optional<Graph*> graph = selectedGraph()) {
    shown.push_back(*graph);
  }
  timescaling->setGraphs(std::move(shown));
  if (wxWindow* parent = GetParent()) {
    parent->Refresh(true);
  }
}

void GraphSelectionPanel::onGraphSelected(wxDataViewEvent& /*event*/) {
  if (settingSelection_) {
    return;
  }
  showSelectedGraph();
  updateButtons();
}

void GraphSelectionPanel::onCreateGraph(wxCommandEvent& /*event*/) {
  Project* owner = project();
  if (owner == nullptr) {
    return;
  }
  // The builder dialog fills in this unnamed graph. The project takes it over only when the dialog
  // is accepted; otherwise it is dropped on return and the project is unchanged.
  auto graph = std::make_unique<Graph>(std::string());
  const Storepoint* storepoint = window_ != nullptr && window_->layout() != nullptr ? window_->layout()->getStorepoint()
                                                                                     : nullptr;
  wxWindow* parent = context_ != nullptr ? context_->dialogParent() : nullptr;
  if (!dialogs().timescaledGraphBuilder(parent, *owner, storepoint, *graph)) {
    return;
  }
  owner->addGraph(std::move(graph));
  markModified();
  refreshGraphList();
  // The new graph is taken to be the last row, so this counts on addGraph placing it at the end.
  selectRow(graphList->GetItemCount() - 1);
  // The row chosen for the user is the graph the window draws: a selection
  // made by the program sends no event that would draw it.
  showSelectedGraph();
  // Needed again because the refresh set the buttons while nothing was selected.
  updateButtons();
}

void GraphSelectionPanel::onEditGraph(wxCommandEvent& /*event*/) {
  Project* owner = project();
  const std::optional<Graph*> selected = selectedGraph();
  if (owner == nullptr || !selected) {
    return;
  }
  // Remembered before the refresh clears the selection, so that the same row can be selected
  // again.
  const int row = graphList->GetSelectedRow();
  // The dialog works on a copy, so cancelling leaves the project's graph as it was.
  auto copy = std::make_unique<Graph>(**selected);
  const Storepoint* storepoint = window_ != nullptr && window_->layout() != nullptr ? window_->layout()->getStorepoint()
                                                                                     : nullptr;
  wxWindow* parent = context_ != nullptr ? context_->dialogParent() : nullptr;
  if (!dialogs().timescaledGraphBuilder(parent, *owner, storepoint, *copy)) {
    return;
  }
  // The layouts that showed the old graph show the copy; a graph deleted
  // meanwhile leaves the copy to be dropped.
  owner->replaceGraph(std::move(copy));
  markModified();
  refreshGraphList();
  // The list may have become shorter in the meantime; a row beyond its end is not selected.
  if (row >= 0 && row < graphList->GetItemCount()) {
    selectRow(row);
  }
  showSelectedGraph();
  updateButtons();
}

// Works only in a Gantt window, since the export needs its layout and the width of a day; in other
// windows the button does nothing.
void GraphSelectionPanel::onExportData(wxCommandEvent& /*event*/) {
  auto* gantt = dynamic_cast<GanttWindow*>(window_);
  Project* owner = project();
  const std::optional<Graph*> selected = selectedGraph();
  if (gantt == nullptr || owner == nullptr || !selected) {
    return;
  }
  const Graph& graph = **selected;
  // The path is empty when there is no document, and the suggested file name is then made without
  // one.
  const std::string documentPath =
      context_ != nullptr && context_->document() != nullptr ? context_->document()->GetFilename().utf8_string() : "";
  const GraphSelectionDialogs run = dialogs();
  wxWindow* parent = context_ != nullptr ? context_->dialogParent() : nullptr;
  const std::optional<ExportGraphDataChoice> choice =
      run.exportGraphDataDlg(parent, default_graph_export_path(documentPath, graph.getName()));
  if (!choice) {
    return;
  }
  const std::filesystem::path chosen = ensure_file_extension(choice->path, ".xlsx");
  // Only .xlsx workbooks are written: a name the user gave another
  // extension is refused, not filled with content it does not announce.
  if (!xl::is_xlsx_path(chosen)) {
    run.showError(parent, export_error_caption, binary_workbook_refusal_text());
    return;
  }
  const std::string path = chosen.string();
  const Storepoint* storepoint = gantt->layout() != nullptr ? gantt->layout()->getStorepoint() : nullptr;
  // Without a storepoint the units are chosen with a start that is not a date.
  const DateTime start = storepoint != nullptr ? storepoint->getStartDate() : DateTime(boost::posix_time::not_a_date_time);
  const auto [histogramUnit, curveUnit] = graph_export_units(graph, owner->baseUnit(), start, gantt->dayWidth());
  bool written = false;
  {
    // The block ends the busy cursor before an error message can appear.
    wxBusyCursor busy;
    written = run.exportGraphData(path, graph, *owner, gantt->ganttLayout(), histogramUnit, curveUnit,
                                  choice->perActivity ? GraphExportKind::PerActivity : GraphExportKind::Combined);
  }
  // A workbook that was not written is told, and no folder is opened for
  // a file that is not there.
  if (!written) {
    run.showError(parent, export_error_caption, graph_export_failure_text(path));
    return;
  }
  if (choice->showInFolder) {
    run.showInFolder(path);
  }
}

void GraphSelectionPanel::onDeleteGraph(wxCommandEvent& /*event*/) {
  Project* owner = project();
  const std::optional<Graph*> selected = selectedGraph();
  if (owner == nullptr || !selected) {
    return;
  }
  const wxString question =
      "Are you sure you wish to delete the graph " + wxString::FromUTF8((*selected)->getName()) + "?";
  // Any answer but Yes, closing the box included, keeps the graph.
  if (wxMessageBox(question, "Delete Graph?", wxYES_NO | wxICON_QUESTION, nullptr) != wxYES) {
    return;
  }
  // From here on `selected` may point to a graph that no longer exists, so the steps below look
  // the selection up again.
  owner->removeGraph((*selected)->getUuid());
  markModified();
  refreshGraphList();
  // The refresh left nothing selected, so this empties the layout's list and it keeps no pointer
  // to the removed graph.
  showSelectedGraph();
  updateButtons();
}

void GraphSelectionPanel::onGraphContextMenu(wxDataViewEvent& /*event*/) {
  wxMenu menu;
  menu.Append(addDefaultGraphsId, "Add default graphs");
  // The menu pops up from the list, but its command event travels up to the panel, where the event
  // table sends it to onAddDefaultGraphs.
  graphList->PopupMenu(&menu);
}

void GraphSelectionPanel::onAddDefaultGraphs(wxCommandEvent& /*event*/) {
  Project* owner = project();
  if (owner == nullptr) {
    return;
  }
  // The document is marked modified only when the project reports that it added something; the
  // list is rebuilt either way and ends with no selection.
  if (owner->addDefaultGraphs()) {
    markModified();
  }
  refreshGraphList();
  showSelectedGraph();
}

} // namespace tvx::app
