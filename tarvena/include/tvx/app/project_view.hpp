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
#include "tvx/app/menu/project_menus.hpp"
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
  void refreshLayoutPages(bool sync_panes) override;
  void selectLayoutPage(const Layout& layout) override;
  void closeLayoutPages(const boost::uuids::uuid& layout) override;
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

  // Hints while the guard lives join one update, applied when the
  // outermost guard goes (also when an exception leaves the batch).
  DeferredUpdates deferredUpdates() { return updates_.deferUpdates(); }
  ProjectViewUpdateHints pendingUpdateHints() const { return updates_.pending(); }
  // Sends the hints to every view of the document (none: the default ones).
  void updateAllViews(const ProjectViewUpdateHints* hints = nullptr);

  // ---- Menus ----
  ProjectMenus& menus() override { return menus_; }
  const ProjectMenus& menus() const { return menus_; }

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
  void saveDockArrangement();
  void applyMenuState(const MenuStateInputs& inputs);
  void updateAllStatusTexts();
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
  ProjectMenus menus_;
  ProjectViewDialogs dialogs_;
  std::unique_ptr<FormatWindow> format_window_;
  // The spelling dialog the code library's check opened (a child of that
  // dialog); null when closed.
  wxWeakRef<wxDialog> spell_check_dialog_;
  bool menu_update_guard_ = false;
  bool pane_sync_guard_ = false;
  bool closing_ = false;
  bool closed_by_file_close_ = false;
  ViewCommandState state_;
  // The deferrals the hosts opened and have not flushed.
  std::vector<DeferredUpdates> host_deferrals_;
  // What the commands of the running submit told; null outside a submit.
  std::vector<CommandNotice>* submit_notices_ = nullptr;

  wxDECLARE_DYNAMIC_CLASS(ProjectView);
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::app
