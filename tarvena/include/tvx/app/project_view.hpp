#pragma once

// The view of a project document: it builds the project frame with its
// menus, tool bar and status line, the notebook of chart pages (one per
// layout of the active layout set) and the dock panes of the selected
// activities, applies every change as update hints, and keeps menus, tools,
// status texts and panes in step with the active chart page. Its event
// table takes the frame's menu, tool-bar and context-menu commands; the
// commands whose work arrives later log their menu path.

#include "tvx/app/active_layout_source.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/menu/menu_state.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/app/view/view_updates.hpp"
#include "tvx/core/layout/gantt_columns.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/time/span.hpp"

#include <wx/accel.h>
#include <wx/dialog.h>
#include <wx/docview.h>
#include <wx/weakref.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class wxAuiManagerEvent;
class wxAuiNotebook;
class wxAuiNotebookEvent;
class wxMenu;
class wxPrintDialogData;
class wxPrintout;
class wxScrolledWindow;
class wxSizeEvent;

namespace tvx {
class Activity;
enum class RelationshipType : std::uint8_t;
class Storepoint;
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
class MainTarvenaFrame;
class PredSuccPanel;
class ProjectDocument;
class ProjectFrame;

class ProjectView : public wxView, public CommandContext, public ActiveLayoutSource, private UpdateTarget {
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
  void showFrame();

  // ---- The command context ----
  Project* project() override;
  Layout* activeLayout() override;
  void deferUpdates() override;
  void flushPendingUpdate() override;
  void documentChanged(ViewUpdateFlags flags, std::string_view description) override;
  void syncActivityCodes(bool drop_pending) override;
  ActivitySelection* activeSelection() override;
  void tell(CommandNotice notice) override;
  void enterUpdateModeMenus() override;
  void leaveUpdateModeMenus() override;
  void refitPanes() override;
  void rebuildUserDefinedFields() override;
  std::optional<std::size_t> activeGanttGroupLevels() override;
  std::vector<boost::uuids::uuid> selectedActivities() override;
  std::optional<boost::uuids::uuid> focusedActivity() override;
  std::size_t submitCodeAssignment(const std::vector<boost::uuids::uuid>& activities,
                                   const ui::wx::SelectedActivityCodes& codes) override;
  void requestActivityEditorRevert() override;
  void enableActivityEditor() override;
  void scrollToActivity(const boost::uuids::uuid& activity, int mode) override;
  void focusChartWindow() override { focusActiveChart(); }
  bool hideSelectorPane() override;
  const wxAcceleratorTable* acceleratorTable() override { return &accelerators_; }
  void setActiveGanttColumnAreaWidth(double width) override;
  ProjectDocument* document() override;
  wxWindow* dialogParent() override;
  LayoutViewWindow* activeChart() override { return activeLayoutViewWindow(); }
  ProjectViewDialogs& dialogs() override { return dialogs_; }
  bool submit(std::unique_ptr<wxCommand> command) override;
  void changedWithoutUndo(ViewUpdateFlags flags, std::string_view description) override;
  void updateViews(ViewUpdateFlags flags, std::string_view description) override;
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
  bool showsChart(std::uint64_t serial) const override;

  // ---- Notebook, panes, menus, texts ----
  void syncLayoutViews();
  void syncPanesToSelection() override;
  void scrollToActivity(const Activity* activity, int mode);
  // The spell checker is at the activity: it becomes the selection.
  void selectSpellCheckActivity(Activity* activity) override;
  void selectNext(bool extend, bool toggle, bool from_focused, bool append_when_last) override;
  void selectPrevious(bool extend, bool toggle) override;
  // Passes a key to the active Gantt page's key handler; skipped without one.
  void forwardKeyToChart(wxKeyEvent& event);
  bool paneShown(std::string_view name) const override;
  void togglePane(std::string_view name) override;
  void updateMenus() override;
  MenuStateInputs menuStateInputs() const;
  void updateVisibleActivitiesStatus();
  void updateSortStatus();
  void updateLayoutNameStatus();
  void updateStorepointNameStatus();
  void updateDataDateStatus();
  void updateProjectFinishStatus();

  // Hints while the guard lives join one update, applied when the
  // outermost guard goes (also when an exception leaves the batch).
  DeferredUpdates deferredUpdates() { return updates_.deferUpdates(); }
  ProjectViewUpdateHints pendingUpdateHints() const { return updates_.pending(); }
  // Sends the hints to every view of the document (none: the default ones).
  void updateAllViews(const ProjectViewUpdateHints* hints = nullptr);

  // ---- The Schedule, Tools and View menus ----
  wxMenu* scheduleMenu() const { return schedule_menu_; }
  wxMenu* toolsMenu() const { return tools_menu_; }
  wxMenu* toolsImportMenu() const { return tools_import_menu_; }
  wxMenu* toolsExportMenu() const { return tools_export_menu_; }
  wxMenu* viewMenu() const { return view_menu_; }
  wxMenu* collapseToMenu() const { return collapse_to_menu_; }
  // The Collapse To submenu refilled from the active Gantt window's
  // grouping levels (its own builder, reached from here).
  void populateCollapseToMenuHook();

  // ---- Parts ----
  ProjectFrame* projectFrame() const { return frame_; }
  wxAuiNotebook* layoutNotebook() const { return notebook_; }
  DockManager* dockManager() const { return dock_manager_.get(); }
  EditActivity* activityEditor() const { return activity_editor_; }
  TaskNotes* taskNotes() const { return task_notes_; }
  ui::wx::ActivityCodeSelector* activityCodeSelector() const { return code_selector_; }
  PredSuccPanel* predecessorPanel() const { return predecessors_; }
  PredSuccPanel* successorPanel() const { return successors_; }
  AssignResources* resourcePanel() const { return resources_; }
  EditUserDefinedFieldsDialog* userDefinedFieldsPanel() const { return user_defined_fields_; }
  const wxAcceleratorTable& keyTable() const { return accelerators_; }

  bool closing() const override { return closing_; }
  bool closedByFileClose() const { return closed_by_file_close_; }
  void closeFromFileMenu() override;
  // Asks the activity editor pane to commit its pending edit (moving on
  // when asked).
  void requestActivityEditorCommit(bool move_on) override;
  ViewCommandState& state() override { return state_; }

  // ---- Menus ----
  bool createFileMenu();
  bool createEditMenu();
  bool createInsertMenu();
  bool createFormatMenu();
  bool createInfoMenu();
  bool createHelpMenu();
  wxMenu* fileMenu() const { return file_menu_; }
  wxMenu* recentProjectsMenu() const { return recent_projects_menu_; }
  wxMenu* editMenu() const { return edit_menu_; }
  wxMenu* copyCellsToMenu() const { return copy_cells_to_menu_; }
  wxMenu* linkSelectionMenu() const { return link_selection_menu_; }
  wxMenu* unlinkSelectionMenu() const { return unlink_selection_menu_; }
  wxMenu* insertMenu() const { return insert_menu_; }
  wxMenu* formatMenu() const { return format_menu_; }
  wxMenu* infoMenu() const { return info_menu_; }
  wxMenu* helpMenu() const { return help_menu_; }
  // The Gantt columns the Copy Cells To submenu offers, in item order.
  const std::vector<Column>& copyCellsToColumns() const { return copy_cells_to_columns_; }
  // Refills the Copy Cells To submenu from the active Gantt page's focused
  // column (emptied without one).
  void refreshCopyCellsToMenu();

  // The dialogs the menus open (tests script them).
  void setDialogs(ProjectViewDialogs dialogs) { dialogs_ = std::move(dialogs); }
  // The format window once a Format command opened it; null before.
  FormatWindow* formatWindow() const { return format_window_.get(); }
  FormatWindow* openFormatWindow() override;
  void refreshTitle() override { OnChangeFilename(); }
  SpellCheckHooks spellCheckHooks() override;
  wxDialog* spellCheckDialog() const { return spell_check_dialog_.get(); }

  // Insert > Insert Activity: one new activity after the focused one,
  // submitted, placed and selected.
  void insertActivity() override;

  void onFilePrintPreview(wxCommandEvent& event);
  void onFilePrint(wxCommandEvent& event);
  void onEditCut(wxCommandEvent& event);
  void onEditCopy(wxCommandEvent& event);
  void onEditPaste(wxCommandEvent& event);
  void onEditDelete(wxCommandEvent& event);
  void onEditSelectAll(wxCommandEvent& event);
  void onEditInvertSelection(wxCommandEvent& event);
  void onEditFillCell(wxCommandEvent& event);
  void onEditClearCells(wxCommandEvent& event);
  void onEditCopyCellsTo(wxCommandEvent& event);
  void onEditCollapseNetworkLines(wxCommandEvent& event);
  void onViewCreateLayout(wxCommandEvent& event);
  void onViewManageLayouts(wxCommandEvent& event);
  void onViewActivityEditor(wxCommandEvent& event);
  void onViewPredecessors(wxCommandEvent& event);
  void onViewSuccessors(wxCommandEvent& event);
  void onViewResourceAssignments(wxCommandEvent& event);
  void onViewTimescaledGraphsItem(wxCommandEvent& event);
  void onViewShowRelationships(wxCommandEvent& event);
  void onViewShowNonDrivingRelationships(wxCommandEvent& event);
  void onViewShowRetainedLogicRelationships(wxCommandEvent& event);
  void onViewHideRevealedActivities(wxCommandEvent& event);
  void onViewHideCompletedActivities(wxCommandEvent& event);
  void onViewShowOnlyCriticalActivities(wxCommandEvent& event);
  void onViewHighlightLastChange(wxCommandEvent& event);
  void onViewQuickFilterSelectedActivity(wxCommandEvent& event);
  void onViewQuickFilterSelectedCellsEqual(wxCommandEvent& event);
  void onViewQuickFilterPredecessorsPath(wxCommandEvent& event);
  void onViewQuickFilterSuccessorsPath(wxCommandEvent& event);
  void onViewQuickFilterPath(wxCommandEvent& event);
  void onViewFitToProjectStartAndFinish(wxCommandEvent& event);
  void onViewFitToDataDateAndFinish(wxCommandEvent& event);
  void onViewFitToSelectedActivities(wxCommandEvent& event);
  void onViewCollapseTo(wxCommandEvent& event);
  void onViewExpandLevel(wxCommandEvent& event);
  void onViewExpandAll(wxCommandEvent& event);
  void onViewTaskNotes(wxCommandEvent& event);
  void onViewUserDefinedFields(wxCommandEvent& event);
  void onViewShowStartNodeDate(wxCommandEvent& event);
  void onViewShowFinishNodeDate(wxCommandEvent& event);
  void onViewActivityCodes(wxCommandEvent& event);
  void onScheduleScheduleNowOld(wxCommandEvent& event);
  void onInfoWBS(wxCommandEvent& event);
  // The printout of the active chart window (the caller owns it); null
  // when the active page is neither chart kind.
  wxPrintout* createPrintout(wxPrintDialogData* data);
  void onDevForwardToMainFrame(wxCommandEvent& event);
  void onDevToggleFpsDisplay(wxCommandEvent& event);
  void onDevExpressionTool(wxCommandEvent& event);
  void onDevAutoSave(wxCommandEvent& event);
  void onDevClearFileHistory(wxCommandEvent& event);
  void onDevExportDot(wxCommandEvent& event);
  void onDevHighlightImportedDifferences(wxCommandEvent& event);
  void onZoomIn(wxCommandEvent& event);
  void onZoomActual(wxCommandEvent& event);
  void onZoomOut(wxCommandEvent& event);
  void onEditRelationships(wxCommandEvent& event);
  void onDeleteRelationship(wxCommandEvent& event);
  void onLagTo(wxCommandEvent& event);
  void onToggleActivityEditor(wxCommandEvent& event);
  void onTogglePredecessorWindow(wxCommandEvent& event);
  void onToggleSuccessorWindow(wxCommandEvent& event);
  void onToggleResourceAssignmentsWindow(wxCommandEvent& event);
  void onViewTimescaledGraphs(wxCommandEvent& event);
  void onToggleActivityCodeToolbar(wxCommandEvent& event);
  void onToggleTaskNotesEditor(wxCommandEvent& event);
  void onToggleUserDefinedFields(wxCommandEvent& event);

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
  bool createScheduleMenu();
  bool createToolsMenu();
  bool createViewMenu();
  // The layout-switch refresh of Create Layout and Manage Layouts.
  void layoutSwitchRefresh(bool sync_panes);
  void toggleViewPane(int id, std::string_view name, std::string_view pane);
  void quickFilterCommand(int kind, std::string_view item, std::string_view leaving);
  void fitCommand(int which);
  void nodeDateCommand(bool start);
  bool createChildren();
  bool setupDockManager();
  void addPanes();
  void saveDockArrangement();
  void applyMenuState(const MenuStateInputs& inputs);
  void setStatusText(std::size_t field, const std::string& text);
  void updateAllStatusTexts();
  void setUpdateModeMenus(bool update_mode);
  void showSelectionInEditor();
  // Applies the editor; true when it moved the selection on.
  bool applyActivityEditor(bool step_on);
  bool submitActivityChange(const Activity& stored, const Activity& edited);
  void selectNextActivity(bool create_after_last);
  void selectPreviousActivity();
  enum class SelectionStep { Moved, NoLine, LookupFailed, NotGantt };
  SelectionStep stepSelection(bool forward, bool extend, bool toggle, const Activity* reference);
  void focusActiveChart();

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
  EditUserDefinedFieldsDialog* user_defined_fields_ = nullptr;
  PredSuccPanel* predecessors_ = nullptr;
  PredSuccPanel* successors_ = nullptr;
  AssignResources* resources_ = nullptr;
  ui::wx::ActivityCodeSelector* code_selector_ = nullptr;
  wxMenu* file_menu_ = nullptr;
  wxMenu* recent_projects_menu_ = nullptr;
  wxMenu* edit_menu_ = nullptr;
  wxMenu* copy_cells_to_menu_ = nullptr;
  wxMenu* link_selection_menu_ = nullptr;
  wxMenu* unlink_selection_menu_ = nullptr;
  wxMenu* insert_menu_ = nullptr;
  wxMenu* format_menu_ = nullptr;
  wxMenu* info_menu_ = nullptr;
  wxMenu* help_menu_ = nullptr;
  std::vector<Column> copy_cells_to_columns_;
  ProjectViewDialogs dialogs_;
  std::unique_ptr<FormatWindow> format_window_;
  // The spelling dialog the code library's check opened (a child of that
  // dialog); null when closed.
  wxWeakRef<wxDialog> spell_check_dialog_;
  wxMenu* schedule_menu_ = nullptr;
  wxMenu* tools_menu_ = nullptr;
  wxMenu* tools_import_menu_ = nullptr;
  wxMenu* tools_export_menu_ = nullptr;
  wxMenu* view_menu_ = nullptr;
  wxMenu* collapse_to_menu_ = nullptr;
  bool menu_update_guard_ = false;
  bool pane_sync_guard_ = false;
  bool closing_ = false;
  bool closed_by_file_close_ = false;
  bool forwarding_to_main_frame_ = false;
  ViewCommandState state_;
  // The deferrals the hosts opened and have not flushed.
  std::vector<DeferredUpdates> host_deferrals_;
  // What the commands of the running submit told; null outside a submit.
  std::vector<CommandNotice>* submit_notices_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(ProjectView);
  wxDECLARE_EVENT_TABLE();
};

// The main frame the view's Help entries reach: the application's, else the
// parent of the view's frame.
MainTarvenaFrame* mainFrameOfView(const ProjectView& view);

} // namespace tvx::app
