#pragma once

// The panel beside a Gantt window's graph pane: the project's graphs by
// name, in the project's order. The selected graph is the one the window's
// layout shows. From here the user creates, edits and deletes graphs, adds
// the default graphs and exports the selected graph's data. Changes go into
// the project directly (they are not undoable) and mark the document
// modified; the project's own change points keep every layout's shown
// graphs pointing at live graphs.

#include "tvx/app/graph/graph_selection_dialogs.hpp"

#include <wx/panel.h>

#include <optional>

class wxButton;
class wxDataViewEvent;
class wxDataViewListCtrl;

namespace tvx {
class Graph;
class Project;
} // namespace tvx

namespace tvx::app {

class LayoutViewWindow;
class CommandContext;

class GraphSelectionPanel : public wxPanel {
  wxDECLARE_EVENT_TABLE();

public:
  static constexpr int graphListId = 6000;
  static constexpr int createId = 6001;
  static constexpr int editId = 6002;
  static constexpr int deleteId = 6003;
  static constexpr int exportId = 6004;
  static constexpr int addDefaultGraphsId = 6005;

  GraphSelectionPanel(CommandContext* context, LayoutViewWindow* window, const wxString& name);
  ~GraphSelectionPanel() override;

  // The project's first graph with the selected row's name; nothing
  // without a selection or when no graph has that name (logged).
  std::optional<Graph*> selectedGraph() const;
  void refreshGraphList();
  void updateButtons();
  // The window's layout shows the selected graph, or none.
  void showSelectedGraph();

  void onGraphSelected(wxDataViewEvent& event);
  void onCreateGraph(wxCommandEvent& event);
  void onEditGraph(wxCommandEvent& event);
  void onExportData(wxCommandEvent& event);
  void onDeleteGraph(wxCommandEvent& event);
  void onGraphContextMenu(wxDataViewEvent& event);
  void onAddDefaultGraphs(wxCommandEvent& event);

  wxDataViewListCtrl* graphList = nullptr;
  wxButton* createButton = nullptr;
  wxButton* editButton = nullptr;
  wxButton* exportButton = nullptr;
  wxButton* deleteButton = nullptr;

private:
  Project* project() const;
  GraphSelectionDialogs dialogs() const;
  void markModified();
  // Selects a row without the selection handler (GTK reports selections
  // the program makes, and rows removed while selected).
  void selectRow(int row);

  CommandContext* context_ = nullptr;
  LayoutViewWindow* window_ = nullptr;
  bool settingSelection_ = false;
};

} // namespace tvx::app
