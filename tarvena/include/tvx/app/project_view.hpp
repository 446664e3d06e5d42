#pragma once

// The view of a project document: it builds the project frame with its
// menus, tool bar and status line, the notebook of chart pages (one per
// layout of the active layout set) and the dock panes of the selected
// activities, applies every change as update hints, and keeps menus, tools,
// status texts and panes in step with the active chart page. The commands,
// the chart windows and the panes work through its command context; its
// event table runs the handler the command's row names.

#include "tvx/app/active_layout_source.hpp"
#include "tvx/app/project_arrival.hpp"
#include "tvx/app/menu/menu_state_inputs.hpp"
#include "tvx/app/menu/project_menus.hpp"
#include "tvx/app/view/view_updates.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"

#include <wx/accel.h>
#include <wx/docview.h>

#include <memory>
#include <string_view>

class wxAuiManagerEvent;
class wxAuiNotebook;
class wxAuiNotebookEvent;
class wxScrolledWindow;
class wxSizeEvent;

namespace tvx {
class Activity;
class ActivitySelection;
class Layout;
class Project;
} // namespace tvx

namespace tvx::ui::wx {
class ActivityCodeSelector;
class AssignResources;
class EditActivity;
class TaskNotes;
} // namespace tvx::ui::wx

namespace tvx::app {

using ui::wx::AssignResources;
using ui::wx::EditActivity;
using ui::wx::TaskNotes;

class DockManager;
class EditUserDefinedFieldsDialog;
class LayoutViewWindow;
class PredSuccPanel;
class ProjectDocument;
class ProjectFrame;
class ProjectViewContext;

class ProjectView : public wxView, public ActiveLayoutSource, public ProjectArrival, private UpdateTarget {
public:
  ProjectView();
  ~ProjectView() override;

  bool OnCreate(wxDocument* document, long flags) override;
  void OnDraw(wxDC*) override {}
  void OnUpdate(wxView* sender, wxObject* hint) override;
  bool OnClose(bool delete_window) override;
  void OnActivateView(bool activate, wxView* active_view, wxView* deactive_view) override;
  void OnChangeFilename() override;

  // The document's project arrived (opened or imported): fills the
  // notebook and panes and shows the frame, kept hidden until then.
  void showFrame() override;

  // ---- The command context of its commands, charts and panes ----
  ProjectViewContext& context() { return *context_; }
  ProjectDocument* document();
  Project* project();

  // ---- ActiveLayoutSource (the exports) ----
  Layout* activeLayout() const override;

  // ---- The active chart page ----
  // The selected page; null (with an error log) for an empty notebook, null
  // when no page is selected or the page is no chart window.
  LayoutViewWindow* activeLayoutViewWindow() const;
  // Its selection; the empty selection (with an error log) without one.
  // Changes go through activeSelection().
  const ActivitySelection& activeLayoutViewSelection() const;
  // The active chart window without the log of an empty notebook.
  LayoutViewWindow* quietActiveLayoutViewWindow() const;
  // Whether the window is a page of the notebook (by identity); whether the
  // chart window with the serial is alive and this view's.
  bool isLayoutPage(const wxWindow* window) const;

  // ---- Notebook, panes, menus, texts ----
  void syncLayoutViews();
  void syncPanesToSelection();
  // While held, the panes' syncs wait: the last hold's release makes the one
  // sync asked for meanwhile, if any.
  void holdPaneSync(bool hold);
  void scrollToActivity(const Activity* activity, int mode);
  // Passes a key to the active Gantt page's key handler; skipped without one.
  void forwardKeyToChart(wxKeyEvent& event);
  bool paneShown(std::string_view name) const;
  void togglePane(std::string_view name);
  void updateMenus();
  MenuStateInputs menuStateInputs() const;

  // Hints while the guard lives join one update, applied when the
  // outermost guard goes (also when an exception leaves the batch).
  ViewUpdateQueue& updates() { return updates_; }
  // Sends the hints to every view of the document (none: the default ones).
  void updateAllViews(const ProjectViewUpdateHints* hints = nullptr);

  // ---- Menus ----
  ProjectMenus& menus() { return menus_; }
  const ProjectMenus& menus() const { return menus_; }

  // ---- Parts ----
  ProjectFrame* projectFrame() const { return frame_; }
  wxAuiNotebook* layoutNotebook() const { return notebook_; }
  DockManager* dockManager() const { return dock_manager_.get(); }
  EditActivity* activityEditor() const { return activity_editor_; }
  // The task notes and resource panes are made when first shown or asked for.
  TaskNotes* taskNotes();
  ui::wx::ActivityCodeSelector* activityCodeSelector() const { return code_selector_; }
  PredSuccPanel* predecessorPanel() const { return predecessors_; }
  PredSuccPanel* successorPanel() const { return successors_; }
  AssignResources* resourcePanel();
  EditUserDefinedFieldsDialog* userDefinedFieldsPanel() const { return user_defined_fields_; }
  const wxAcceleratorTable& keyTable() const { return accelerators_; }

  bool closing() const { return closing_; }
  bool closedByFileClose() const { return closed_by_file_close_; }
  // File > Close: the document closes (asking to save), and the main frame
  // comes back when it was the last one.
  void closeFromFileMenu();

  // Runs the handler the command's row names; skips a command without one.
  void onCommand(wxCommandEvent& event);
  void onLayoutPageChanged(wxAuiNotebookEvent& event);
  void onLayoutPageClose(wxAuiNotebookEvent& event);
  void onPaneClose(wxAuiManagerEvent& event);
  void onFrameSize(wxSizeEvent& event);
  void onEditorApply(wxCommandEvent& event);
  void onEditorRevert(wxCommandEvent& event);
  void onTaskNotesClose(wxCloseEvent& event);
  void onTaskNotesKey(wxKeyEvent& event);
  void onTaskNotesSave(wxCommandEvent& event);
  void onResourcesApply(wxCommandEvent& event);

private:
  // UpdateTarget
  bool autoScheduling() const override;
  bool scheduleActiveStorepoint() override;
  void showAutoSchedulingState() override;
  void reorganizePages() override;
  bool hasSelectedActivity() const override;
  void scrollToFocusedActivity() override;
  void refreshAllPages() override;

  bool createFrame(wxDocument* document);
  bool createMenus(wxDocument* document);
  bool createChildren();
  bool setupDockManager();
  void addPanes();
  // Puts a pane's window made late in the dock in place of the empty window
  // that held its place (and its turn in the tab order) until then.
  void takePanePlace(wxWindow*& place, wxWindow& made);
  // The selection the panes show (none while the chart hides the focused
  // activity: a filter may) and its storepoint; null without a chart.
  ActivitySelection* paneSelection(ActivitySelection& nothing, boost::uuids::uuid& storepoint) const;
  void saveDockArrangement();
  void applyMenuState(const MenuStateInputs& inputs);
  void updateAllStatusTexts();
  void showSelectionInEditor();
  // Applies the editor; true when it moved the selection on.
  bool applyActivityEditor(bool step_on);
  bool submitActivityChange(const Activity& stored, const Activity& edited);
  void focusActiveChart();

  // First made and last gone: the panes and charts reach it until the end.
  std::unique_ptr<ProjectViewContext> context_;
  wxAcceleratorTable accelerators_;
  std::unique_ptr<DockManager> dock_manager_;
  ViewUpdateQueue updates_;
  // Reschedules on every change while automatic scheduling is on: the
  // scheduler's working storage is kept from one run to the next.
  CpmScheduler scheduler_;
  ProjectFrame* frame_ = nullptr;
  wxAuiNotebook* notebook_ = nullptr;
  wxScrolledWindow* editor_host_ = nullptr;
  EditActivity* activity_editor_ = nullptr;
  TaskNotes* task_notes_ = nullptr;
  wxWindow* task_notes_place_ = nullptr;
  EditUserDefinedFieldsDialog* user_defined_fields_ = nullptr;
  PredSuccPanel* predecessors_ = nullptr;
  PredSuccPanel* successors_ = nullptr;
  AssignResources* resources_ = nullptr;
  wxWindow* resources_place_ = nullptr;
  // The project the view had when its panes were made: the resource pane
  // made late is given the same one.
  Project* resources_project_ = nullptr;
  ui::wx::ActivityCodeSelector* code_selector_ = nullptr;
  ProjectMenus menus_;
  bool menu_update_guard_ = false;
  bool pane_sync_guard_ = false;
  int pane_sync_holds_ = 0;
  bool pane_sync_waiting_ = false;
  bool closing_ = false;
  bool closed_by_file_close_ = false;

  wxDECLARE_DYNAMIC_CLASS(ProjectView);
  wxDECLARE_EVENT_TABLE();
};

// Registers the project files' template (documents and their views) with the
// manager, which owns it.
wxDocTemplate* add_project_document_template(wxDocManager* manager);

} // namespace tvx::app
