// The project view's dock panes, the active chart page's tab events, the
// activity editor's keys and the chart tools (zoom, timescaled graphs).

#include "tvx/app/project_view.hpp"

#include "tvx/app/activity_dialogs/assign_resources.hpp"
#include "tvx/app/activity_dialogs/edit_activity.hpp"
#include "tvx/app/activity_dialogs/edit_user_defined_fields_dialog.hpp"
#include "tvx/app/activity_dialogs/pred_succ_panel.hpp"
#include "tvx/app/activity_dialogs/task_notes.hpp"
#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/commands/activity_manip_command.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/view/dock_manager.hpp"
#include "tvx/app/view/frame_texts.hpp"
#include "tvx/app/view/gantt_row_steps.hpp"
#include "tvx/app/widgets/activity_code_selector.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/aui/auibook.h>
#include <wx/cmdproc.h>
#include <wx/aui/dockart.h>
#include <wx/scrolbar.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <optional>
#include <string>

namespace tvx::app {
namespace {

// The toggle command of each pane.
struct PaneToggle {
  int id;
  std::string_view pane;
};
constexpr PaneToggle pane_toggles[] = {
    {34, activity_editor_pane}, {35, activity_code_selector_pane}, {36, predecessors_pane}, {37, successors_pane},
    {38, resources_pane},       {40, user_defined_fields_pane},    {41, task_notes_pane},   {1084, activity_editor_pane},
    {1102, activity_code_selector_pane}, {1080, predecessors_pane}, {1081, successors_pane}, {1082, resources_pane},
    {1086, user_defined_fields_pane},    {1085, task_notes_pane},
};

// The height of a horizontal scroll bar: GTK's overlay bars make the
// system metric unreliable, a real bar's best size is not.
int horizontal_scroll_bar_height(wxWindow* parent) {
  static int height = 0;
  if (height == 0) {
    auto* bar = new wxScrollBar(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    height = std::max(1, bar->GetBestSize().GetHeight());
    bar->Destroy();
  }
  return height;
}

// Whether a saved arrangement is the toolkit's and names the notebook and
// every dock pane.
bool perspective_names_every_pane(std::string_view perspective) {
  if (!perspective.starts_with("layout2|")) {
    return false;
  }
  const auto names = [&](std::string_view name) {
    return perspective.find("name=" + std::string(name) + ";") != std::string_view::npos;
  };
  return names(views_pane) && std::all_of(dock_pane_names.begin(), dock_pane_names.end(), names);
}

wxAuiPaneInfo details_pane(std::string_view name, const char* caption, wxWindow* frame, wxSize minimum, wxSize best) {
  return wxAuiPaneInfo()
      .Name(dock_pane_key(name))
      .Caption(wxASCII_STR(caption))
      .PinButton(true)
      .MinSize(frame->FromDIP(minimum))
      .MaxSize(frame->FromDIP(wxSize(9999, 9999)))
      .BestSize(frame->FromDIP(best))
      .FloatingSize(frame->FromDIP(best))
      .Hide();
}

} // namespace

bool ProjectView::setupDockManager() {
  dock_manager_->SetManagedWindow(frame_);
  dock_manager_->GetArtProvider()->SetMetric(wxAUI_DOCKART_GRADIENT_TYPE, wxAUI_GRADIENT_NONE);
  dock_manager_->setCodePaneMoved([this] { syncActivityCodes(true); });
  dock_manager_->AddPane(notebook_, wxAuiPaneInfo()
                                        .Name(dock_pane_key(views_pane))
                                        .CenterPane()
                                        .PaneBorder(true)
                                        .Resizable(true));
  addPanes();
  const std::string perspective(get_config<std::string_view>("ui.perspective").value_or(std::string_view()));
  if (!perspective.empty()) {
    // The toolkit hides every pane an arrangement leaves out and takes what
    // it can read of a damaged one: only a whole arrangement of these panes
    // is restored, and the default one comes back if the notebook is lost.
    const wxString defaults = dock_manager_->SavePerspective();
    if (!perspective_names_every_pane(perspective) ||
        !dock_manager_->LoadPerspective(wxString::FromUTF8(perspective), false) ||
        !dock_manager_->GetPane(dock_pane_key(views_pane)).IsShown()) {
      TVX_LOG_WARN("Could not restore the pane arrangement; using the default one");
      dock_manager_->LoadPerspective(defaults, false);
    }
  }
  dock_manager_->Update();
  dock_manager_->Bind(wxEVT_AUI_PANE_CLOSE, &ProjectView::onPaneClose, this);
  return true;
}

void ProjectView::addPanes() {
  activity_editor_->updateEnabledState();
  code_selector_->syncCodes();
  const wxSize code_minimum = code_selector_->GetSizer()->GetMinSize();
  dock_manager_->AddPane(code_selector_, wxAuiPaneInfo()
                                             .Name(dock_pane_key(activity_code_selector_pane))
                                             .Caption(wxASCII_STR("Activity Code Editor"))
                                             .Top()
                                             .Layer(1)
                                             .PinButton(true)
                                             .BestSize(frame_->FromDIP(1000), code_minimum.GetHeight() + 10)
                                             .FloatingSize(frame_->FromDIP(1000), code_minimum.GetHeight() + 10)
                                             .Hide());
  activity_editor_->updateEnabledState();
  const wxSize host_minimum = editor_host_->GetSizer()->CalcMin();
  dock_manager_->AddPane(editor_host_, wxAuiPaneInfo()
                                           .Name(dock_pane_key(activity_editor_pane))
                                           .Caption(wxASCII_STR("Activity Editor"))
                                           .Bottom()
                                           .LeftDockable(false)
                                           .RightDockable(false)
                                           .PinButton(true)
                                           .CaptionVisible(false)
                                           .Gripper(true)
                                           .DockFixed(true)
                                           .MinSize(frame_->FromDIP(wxSize(200, 60)))
                                           .MaxSize(frame_->FromDIP(wxSize(9999, 125)))
                                           .BestSize(frame_->FromDIP(1000), host_minimum.GetHeight())
                                           .FloatingSize(frame_->FromDIP(1000), host_minimum.GetHeight()));
  dock_manager_->AddPane(task_notes_, details_pane(task_notes_pane, "Task Notes Editor", frame_, wxSize(120, 120),
                                                   wxSize(250, 160))
                                          .Right());
  dock_manager_->AddPane(user_defined_fields_, details_pane(user_defined_fields_pane, "User Defined Fields", frame_,
                                                            wxSize(120, 120), wxSize(250, 160))
                                                   .Right());
  dock_manager_->AddPane(predecessors_, details_pane(predecessors_pane, "Predecessors", frame_, wxSize(200, 100),
                                                     wxSize(488, 160))
                                            .Top()
                                            .Layer(0)
                                            .Position(0));
  dock_manager_->AddPane(successors_, details_pane(successors_pane, "Successors", frame_, wxSize(200, 100),
                                                   wxSize(488, 160))
                                          .Top()
                                          .Layer(0)
                                          .Position(1));
  dock_manager_->AddPane(resources_, details_pane(resources_pane, "Resources", frame_, wxSize(200, 100),
                                                  wxSize(488, 160))
                                         .Top()
                                         .Layer(0)
                                         .Position(3));
}

bool ProjectView::isDockPaneShown(std::string_view name) const {
  const wxAuiPaneInfo& pane = dock_manager_->GetPane(wxString::FromUTF8(name.data(), name.size()));
  wxCHECK_MSG(pane.IsOk(), false, "Invalid dock window pane specified.");
  return pane.IsShown();
}

void ProjectView::toggleDockPane(std::string_view name) {
  wxAuiPaneInfo& pane = dock_manager_->GetPane(wxString::FromUTF8(name.data(), name.size()));
  if (!pane.IsOk()) {
    return;
  }
  pane.Show(!pane.IsShown());
  dock_manager_->Update();
  updateMenus();
}

void ProjectView::onPaneClose(wxAuiManagerEvent& event) {
  if (wxAuiPaneInfo* pane = event.GetPane()) {
    pane->Hide();
  }
  updateMenus();
}

void ProjectView::syncPanesToSelection() {
  if (pane_sync_guard_) {
    return;
  }
  pane_sync_guard_ = true;
  const ReentryGuardRelease release{pane_sync_guard_};
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  if (window == nullptr) {
    return;
  }
  ActivitySelection& selection = window->selection();
  // Only a member of the selection is edited (a focus can outlive its
  // membership).
  const Activity* focused = selection.focused();
  if (activity_editor_ != nullptr) {
    if (selection.size() == 1 && focused != nullptr && selection.contains(focused)) {
      activity_editor_->setActivity(selection.storepoint(), focused->getUuid());
    } else {
      activity_editor_->setActivity(selection.storepoint(), std::nullopt);
    }
  }
  task_notes_->setSelection(selection);
  code_selector_->setSelectedCodeValues(selection.size());
  predecessors_->refresh(selection);
  successors_->refresh(selection);
  resources_->setSelection(selection);
  user_defined_fields_->syncSelectedActivityControls(selection);
}

void ProjectView::selectSpellCheckActivity(Activity* activity) {
  scrollToActivity(activity, 2);
  if (ActivitySelection* selection = activeSelection()) {
    selection->clear();
    if (activity != nullptr) {
      selection->add(activity);
    }
  }
  syncPanesToSelection();
  const ProjectViewUpdateHints hints(ProjectViewUpdateHints::SyncUI | ProjectViewUpdateHints::RefreshAllWindows,
                                     wxASCII_STR("misspelled word"));
  updateAllViews(&hints);
}

// ---- Tabs ----

void ProjectView::onLayoutPageChanged(wxAuiNotebookEvent& event) {
  event.Skip();
  if (closing_) {
    return;
  }
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  if (window == nullptr) {
    return;
  }
  window->invalidateCachedFrame();
  window->Refresh(true);
  window->Update();
  resources_->setLayout(window->layout());
  activity_editor_->setLayout(window->layout());
  const int selected = notebook_->GetSelection();
  if (selected != wxNOT_FOUND) {
    notebook_->SetPageText(static_cast<std::size_t>(selected),
                           notebook_->GetPageText(static_cast<std::size_t>(selected)));
  }
  updateMenus();
}

void ProjectView::onLayoutPageClose(wxAuiNotebookEvent& event) {
  event.Skip();
  if (closing_) {
    return;
  }
  const int page = event.GetSelection();
  Project* shown = project();
  auto* window = page != wxNOT_FOUND ? dynamic_cast<LayoutViewWindow*>(notebook_->GetPage(static_cast<std::size_t>(page)))
                                     : nullptr;
  if (window == nullptr || window->layout() == nullptr || shown == nullptr || shown->layoutSets().empty()) {
    return;
  }
  LayoutSet set = shown->activeLayoutSet();
  const boost::uuids::uuid closed = window->layout()->getUuid();
  set.layouts.erase(std::remove(set.layouts.begin(), set.layouts.end(), closed), set.layouts.end());
  shown->setLayoutSet(std::move(set));
}

// ---- Frame size ----

void ProjectView::onFrameSize(wxSizeEvent& event) {
  event.Skip();
  if (closing_ || dock_manager_->GetManagedWindow() == nullptr) {
    return;
  }
  wxAuiPaneInfo& editor = dock_manager_->GetPane(dock_pane_key(activity_editor_pane));
  wxAuiPaneInfo& codes = dock_manager_->GetPane(dock_pane_key(activity_code_selector_pane));
  if (!editor.IsOk() && !codes.IsOk()) {
    return;
  }
  if (editor.IsOk() && editor_host_->GetSizer() != nullptr) {
    wxSize size = editor_host_->GetSizer()->GetMinSize();
    if (editor_host_->GetClientSize().GetWidth() < size.GetWidth()) {
      size.IncBy(0, horizontal_scroll_bar_height(frame_));
    }
    editor.BestSize(size).MinSize(size).MaxSize(size).FloatingSize(editor_host_->GetSize());
  }
  if (codes.IsOk() && code_selector_->GetSizer() != nullptr) {
    const wxSize minimum = code_selector_->GetSizer()->GetMinSize();
    codes.MinSize(minimum).BestSize(code_selector_->FromDIP(1000), minimum.GetHeight() + 10);
  }
  dock_manager_->Update();
}

// ---- Activity editor and task notes ----

void ProjectView::focusActiveChart() {
  if (LayoutViewWindow* window = quietActiveLayoutViewWindow()) {
    window->SetFocus();
  }
}

void ProjectView::showSelectionInEditor() {
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  if (window == nullptr || window->layout() == nullptr) {
    return;
  }
  const ActivitySelection& selection = activeLayoutViewSelection();
  const Activity* focused = selection.focused();
  if (selection.size() == 1 && focused != nullptr && selection.contains(focused)) {
    activity_editor_->setActivity(window->layout()->getStorepoint(), focused->getUuid(), true);
  } else {
    activity_editor_->setActivity(window->layout()->getStorepoint(), std::nullopt, true);
  }
}

void ProjectView::selectNextActivity(bool create_after_last) { onEditSelectNext(false, false, true, create_after_last); }

void ProjectView::selectPreviousActivity() { onEditSelectPrev(false, false); }

// Moves the Gantt window's selection one line on or back; false without a
// line there.
bool ProjectView::stepSelection(bool forward, bool extend, bool toggle, bool from_focused) {
  auto* gantt = dynamic_cast<GanttWindow*>(quietActiveLayoutViewWindow());
  if (gantt == nullptr || gantt->layout() == nullptr) {
    return true;
  }
  ActivitySelection& selection = gantt->selection();
  const Activity* from = from_focused ? selection.focused() : selection.firstMember();
  const bool had_focus = selection.focused() != nullptr;
  const Activity* step = gantt_step_activity(gantt->currentModel(), from, forward);
  Storepoint* storepoint = gantt->layout()->getStorepoint();
  Activity* target = step != nullptr && storepoint != nullptr ? storepoint->getActivity(step->getUuid()) : nullptr;
  if (target == nullptr) {
    return false;
  }
  gantt->scrollToActivity(target, 2);
  if (toggle) {
    if (selection.toggle(target)) {
      selection.setFocused(target);
    }
  } else if (extend) {
    selection.setFocused(target);
  } else {
    selection.clear();
    selection.add(target);
  }
  const std::vector<Column>& columns = gantt->ganttLayout().columns().columns();
  if (!had_focus && !columns.empty()) {
    selection.setFocusedColumn(columns.front().data);
  }
  const ProjectViewUpdateHints hints(ProjectViewUpdateHints::SyncUI | ProjectViewUpdateHints::RefreshAllWindows,
                                     wxASCII_STR("select next or previous"));
  updateAllViews(&hints);
  return true;
}

void ProjectView::onEditSelectNext(bool extend, bool toggle, bool from_focused, bool append_when_last) {
  TVX_LOG_INFO("Entering Edit > Select Next");
  if (!stepSelection(true, extend, toggle, from_focused)) {
    Project* shown = project();
    if (append_when_last && shown != nullptr && !shown->isUpdating()) {
      wxCommandEvent insert(wxEVT_MENU, 1310);
      onInsertInsertActivity(insert);
    } else {
      TVX_LOG_INFO("No next activity");
    }
  }
  TVX_LOG_INFO("Leaving Edit > Select Next");
}

void ProjectView::onEditSelectPrev(bool extend, bool toggle) {
  TVX_LOG_INFO("Entering Edit > Select Previous");
  if (!stepSelection(false, extend, toggle, true)) {
    TVX_LOG_INFO("No previous activity");
  }
  TVX_LOG_INFO("Leaving Edit > Select Previous");
}

// Keys the activity editor pane passes on (not those of its fields) go to
// a Gantt chart page.
void ProjectView::forwardKeyToChart(wxKeyEvent& event) {
  if (auto* gantt = dynamic_cast<GanttWindow*>(quietActiveLayoutViewWindow())) {
    gantt->forwardKeyDown(event);
    return;
  }
  event.Skip();
}

// Submits the edited copy of the stored activity as an undoable change.
void ProjectView::submitActivityChange(const Activity& stored, const Activity& edited) {
  wxCommandProcessor* processor = GetDocument() != nullptr ? GetDocument()->GetCommandProcessor() : nullptr;
  if (processor == nullptr) {
    TVX_LOG_ERROR("No command processor for the activity change");
    return;
  }
  processor->Submit(new ActivityManipCommand(stored, edited, this));
}

// The editor's ID and description as an edited copy of the stored
// activity; nothing when they are unchanged or not valid.
namespace {

std::optional<Activity> activity_editor_copy(const EditActivity& editor, const Activity& stored) {
  const std::string id = editor.idField()->GetValue().utf8_string();
  const std::string description = editor.descriptionField()->GetValue().utf8_string();
  if (id == stored.getId() && description == stored.getDescription()) {
    return std::nullopt;
  }
  Activity edited(stored);
  if (!edited.setId(id) || !edited.setDescription(description)) {
    return std::nullopt;
  }
  // An ID another activity of the storepoint has is refused.
  const Storepoint* storepoint = stored.getStorepoint();
  const Activity* holder = storepoint != nullptr ? storepoint->findActivityById(edited.getId()) : nullptr;
  if (holder != nullptr && holder != &stored) {
    TVX_LOG_WARN("Activity ID '{}' is taken; the edit is not applied", edited.getId());
    return std::nullopt;
  }
  return edited;
}

} // namespace

// True when the selection moved on.
bool ProjectView::applyActivityEditor(bool step_on) {
  if (!activity_editor_->IsEnabled() || !activity_editor_->shownActivity()) {
    focusActiveChart();
    return false;
  }
  Layout* layout = activeLayout();
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  const Activity* stored = storepoint != nullptr ? storepoint->getActivity(*activity_editor_->shownActivity()) : nullptr;
  if (stored == nullptr) {
    TVX_LOG_ERROR("Invalid activity during enter()");
    return false;
  }
  std::optional<Activity> edited = activity_editor_copy(*activity_editor_, *stored);
  if (!edited) {
    focusActiveChart();
    return false;
  }
  submitActivityChange(*stored, *edited);
  if (step_on) {
    selectNextActivity(true);
  }
  showSelectionInEditor();
  focusActiveChart();
  return step_on;
}

// A chart window's selection moved (on, when asked): the pending edit of
// the activity editor is applied first.
void ProjectView::requestActivityEditorCommit(bool move_on) {
  ++activity_editor_commits_;
  if (closing_ || activity_editor_ == nullptr || !activity_editor_->shownActivity()) {
    return;
  }
  applyActivityEditor(move_on);
}

void ProjectView::onEditorApply(wxCommandEvent& event) { applyActivityEditor(event.GetExtraLong() != 0); }

void ProjectView::onEditorRevert(wxCommandEvent&) {
  showSelectionInEditor();
  focusActiveChart();
}

void ProjectView::onEditorDelete(wxCommandEvent& event) { onEditDelete(event); }

void ProjectView::onEditorChar(wxKeyEvent& event) {
  const int key = event.GetKeyCode();
  if (key == WXK_RETURN || key == WXK_NUMPAD_ENTER) {
    // One Return, one step: the key moves on only when the apply did not.
    const bool stepped = applyActivityEditor(true);
    if (!stepped && !event.ControlDown()) {
      selectNextActivity(false);
    }
    return;
  }
  if (key == WXK_UP) {
    applyActivityEditor(false);
    selectPreviousActivity();
    return;
  }
  if (key == WXK_DOWN) {
    applyActivityEditor(false);
    selectNextActivity(true);
    return;
  }
  event.Skip();
}

void ProjectView::onTaskNotesClose(wxCloseEvent& event) {
  if (event.CanVeto()) {
    event.Veto();
  }
  toggleDockPane(task_notes_pane);
}

void ProjectView::onTaskNotesKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_F8) {
    toggleDockPane(task_notes_pane);
    return;
  }
  event.Skip();
}

void ProjectView::onTaskNotesSave(wxCommandEvent&) {
  const Activity* focused = activeLayoutViewSelection().focused();
  if (focused == nullptr) {
    TVX_LOG_ERROR("Invalid activity during task notes save");
    return;
  }
  Activity edited(*focused);
  if (!edited.setNotes(task_notes_->editor()->GetValue().utf8_string())) {
    return;
  }
  submitActivityChange(*focused, edited);
}

void ProjectView::onResourcesApply(wxCommandEvent&) {
  if (!resources_->hasPendingChanges()) {
    return;
  }
  pendingCommand("Resources > Apply");
}

// ---- Pane toggles, graphs, zoom ----

namespace {

std::string_view pane_of_toggle(int id) {
  for (const PaneToggle& toggle : pane_toggles) {
    if (toggle.id == id) {
      return toggle.pane;
    }
  }
  return std::string_view();
}

} // namespace

void ProjectView::onToggleActivityEditor(wxCommandEvent& event) { toggleDockPane(pane_of_toggle(event.GetId())); }
void ProjectView::onTogglePredecessorWindow(wxCommandEvent& event) { toggleDockPane(pane_of_toggle(event.GetId())); }
void ProjectView::onToggleSuccessorWindow(wxCommandEvent& event) { toggleDockPane(pane_of_toggle(event.GetId())); }
void ProjectView::onToggleResourceAssignmentsWindow(wxCommandEvent& event) {
  toggleDockPane(pane_of_toggle(event.GetId()));
}
void ProjectView::onToggleActivityCodeToolbar(wxCommandEvent& event) { toggleDockPane(pane_of_toggle(event.GetId())); }
void ProjectView::onToggleTaskNotesEditor(wxCommandEvent& event) { toggleDockPane(pane_of_toggle(event.GetId())); }
void ProjectView::onToggleUserDefinedFields(wxCommandEvent& event) { toggleDockPane(pane_of_toggle(event.GetId())); }

// A network diagram has no graphs: nothing toggles, nothing is modified.
void ProjectView::onViewTimescaledGraphs(wxCommandEvent&) {
  LayoutViewWindow* chart = quietActiveLayoutViewWindow();
  if (chart == nullptr || chart->chartKind() != ChartKind::Gantt) {
    return;
  }
  chart->setGraphsShown(!chart->graphsShown());
  modify();
  updateMenus();
}

namespace {

void zoom_active_chart(ProjectView& view, double (*next)(double)) {
  LayoutViewWindow* window = view.quietActiveLayoutViewWindow();
  if (window == nullptr || window->layout() == nullptr) {
    return;
  }
  window->layout()->setZoom(next(window->layout()->zoom()));
  window->SendSizeEvent();
  window->Refresh();
}

double actual_chart_zoom(double) { return 1.0; }

} // namespace

void ProjectView::onZoomIn(wxCommandEvent&) { zoom_active_chart(*this, &zoomed_in); }
void ProjectView::onZoomActual(wxCommandEvent&) { zoom_active_chart(*this, &actual_chart_zoom); }
void ProjectView::onZoomOut(wxCommandEvent&) { zoom_active_chart(*this, &zoomed_out); }

} // namespace tvx::app
