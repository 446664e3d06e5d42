// The project view's dock panes, the active chart page's tab events and
// the activity editor's keys.

#include "tvx/app/project_view.hpp"
#include "tvx/app/view/project_view_context.hpp"

#include "tvx/app/commands/activity_code_commands.hpp"

#include "tvx/app/menu_commands/menu_command_handlers.hpp"
#include "tvx/app/menu/command_id.hpp"

#include "tvx/app/dialogs/edit_user_defined_fields_dialog.hpp"
#include "tvx/app/dialogs/pred_succ_panel.hpp"
#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/commands/activity_manip_command.hpp"
#include "tvx/app/commands/resource_assignment_commands.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/view/dock_manager.hpp"
#include "tvx/app/view/frame_texts.hpp"
#include "tvx/app/view/gantt_row_steps.hpp"
#include "tvx/ui/wx/widgets/activity_code_selector.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/ui/wx/dialogs/assign_resources.hpp"
#include "tvx/ui/wx/dialogs/edit_activity.hpp"
#include "tvx/ui/wx/dialogs/task_notes.hpp"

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

// The height of a horizontal scroll bar: GTK's overlay bars make the
// system metric unreliable, a real bar's best size is not.
int horizontal_scroll_bar_height(wxWindow* parent) {
  // The 0 means "not measured yet". The stored height is at least 1, so the probe bar is made on
  // the first call alone and later calls, whatever parent they pass, get the same value.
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
  // Text with any other prefix, the empty text included, is turned away before the names are
  // looked for.
  if (!perspective.starts_with("layout2|")) {
    return false;
  }
  const auto names = [&](std::string_view name) {
    // The closing semicolon makes the whole name match: a search for "name=notes;" does not accept
    // "name=notes2;".
    return perspective.find("name=" + std::string(name) + ";") != std::string_view::npos;
  };
  return names(views_pane) && std::all_of(dock_pane_names.begin(), dock_pane_names.end(), names);
}

// The settings shared by the panes that start hidden and open on demand. Sizes are given in
// device-independent pixels and scaled here, so callers pass unscaled numbers; a caller then
// chains the dock side, layer and position it needs.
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

// Fills the code selector before its pane shows: the rows it builds only
// while shown, and, unless kept from a saved arrangement, the pane's sizes
// from them.
void fill_code_selector_pane(wxAuiPaneInfo& pane, ui::wx::ActivityCodeSelector& selector, const wxWindow& frame,
                             bool sized) {
  selector.Show();
  selector.syncCodes();
  if (!sized) {
    // Read after syncCodes(), because the sizer's minimum depends on the rows just built. A
    // minimum of 60 pixels gives a pane 70 high; it is already in real pixels, so only the width
    // goes through FromDIP.
    const int height = selector.GetSizer()->GetMinSize().GetHeight() + 10;
    pane.BestSize(frame.FromDIP(1000), height).FloatingSize(frame.FromDIP(1000), height);
  }
}

} // namespace

// Registers the panes, restores the saved arrangement over them, fills the panes that came back
// shown, and only then lays everything out. The order matters: an arrangement is applied to panes
// by name, so they must all be added first, and the filling needs the final shown states.
bool ProjectView::setupDockManager() {
  dock_manager_->SetManagedWindow(frame_);
  dock_manager_->GetArtProvider()->SetMetric(wxAUI_DOCKART_GRADIENT_TYPE, wxAUI_GRADIENT_NONE);
  dock_manager_->setCodePaneMoved([this] { context_->syncActivityCodes(true); });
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
    // The tests run in order and stop at the first failure: the text is loaded only when it names
    // every pane, and the notebook's state is read only after a successful load. The false
    // arguments hold back the layout, which the single Update() below does once.
    if (!perspective_names_every_pane(perspective) ||
        !dock_manager_->LoadPerspective(wxString::FromUTF8(perspective), false) ||
        !dock_manager_->GetPane(dock_pane_key(views_pane)).IsShown()) {
      TVX_LOG_WARN("Could not restore the pane arrangement; using the default one");
      dock_manager_->LoadPerspective(defaults, false);
    }
  }
  // Panes restored as shown did not pass through togglePane(), which otherwise prepares their
  // contents, so each is prepared here. The true keeps the sizes that came with the arrangement.
  if (wxAuiPaneInfo& codes = dock_manager_->GetPane(dock_pane_key(activity_code_selector_pane)); codes.IsShown()) {
    fill_code_selector_pane(codes, *code_selector_, *frame_, true);
  }
  if (paneShown(user_defined_fields_pane)) {
    user_defined_fields_->makeControls();
  }
  if (paneShown(task_notes_pane)) {
    taskNotes();
  }
  if (paneShown(resources_pane)) {
    resourcePanel();
  }
  dock_manager_->Update();
  // Runs after Update(), as it also does in togglePane() and onFrameSize(), so that the code pane
  // is fitted to a layout already in place.
  dock_manager_->fitCodePane();
  dock_manager_->Bind(wxEVT_AUI_PANE_CLOSE, &ProjectView::onPaneClose, this);
  return true;
}

// Adds the dock panes in their default places. All start hidden except the activity editor, whose
// settings have no Hide(). Window and pane name are tied together here; paneShown() and
// togglePane() then find a pane by that name, and a saved arrangement refers to it in the same
// way.
void ProjectView::addPanes() {
  // The rows come first, since the height of the pane is taken from the sizer two lines down.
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
  dock_manager_->AddPane(task_notes_place_, details_pane(task_notes_pane, "Task Notes Editor", frame_, wxSize(120, 120),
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
  dock_manager_->AddPane(resources_place_, details_pane(resources_pane, "Resources", frame_, wxSize(200, 100),
                                                  wxSize(488, 160))
                                         .Top()
                                         .Layer(0)
                                         .Position(3));
}

// Puts a finished window into the pane its placeholder occupies. Only the window of the pane entry
// changes, so its name, side, size and shown state carry over. The pane must be looked up while
// the placeholder still exists, because the placeholder is the key.
void ProjectView::takePanePlace(wxWindow*& place, wxWindow& made) {
  wxAuiPaneInfo& pane = dock_manager_->GetPane(place);
  made.MoveAfterInTabOrder(place);
  // The new window takes the visibility of its pane; without a valid pane it stays hidden rather
  // than floating loose over the frame.
  made.Show(pane.IsOk() && pane.IsShown());
  if (pane.IsOk()) {
    pane.Window(&made);
  }
  place->Destroy();
  // The caller's own pointer is cleared through the reference, so later comparisons with a pane's
  // window no longer match the destroyed placeholder.
  place = nullptr;
}

// Expects the name of an added pane. An unknown one trips the check, which reports it in builds
// with assertions and answers false in all builds.
bool ProjectView::paneShown(std::string_view name) const {
  const wxAuiPaneInfo& pane = dock_manager_->GetPane(wxString::FromUTF8(name.data(), name.size()));
  wxCHECK_MSG(pane.IsOk(), false, "Invalid dock window pane specified.");
  return pane.IsShown();
}

// Shows a hidden pane or hides a shown one; an unknown name is ignored. The contents are prepared
// before the state is flipped, so every IsShown() test above the flip still sees the old state,
// and false there means the pane is about to open.
void ProjectView::togglePane(std::string_view name) {
  wxAuiPaneInfo& pane = dock_manager_->GetPane(wxString::FromUTF8(name.data(), name.size()));
  if (!pane.IsOk()) {
    return;
  }
  if (!pane.IsShown() && pane.window == code_selector_) {
    // Passing false has the pane sized afresh from its rows each time it is opened here, unlike
    // the restore in setupDockManager().
    fill_code_selector_pane(pane, *code_selector_, *frame_, false);
  }
  // A relationship panel and the user-defined fields pane make their
  // controls before they first show.
  if (auto* panel = dynamic_cast<PredSuccPanel*>(pane.window); panel != nullptr && !pane.IsShown()) {
    panel->grid();
  }
  if (pane.window == user_defined_fields_ && !pane.IsShown()) {
    user_defined_fields_->makeControls();
  }
  // These calls may exchange the window inside the pane through takePanePlace(). The pane variable
  // refers to the manager's own entry, so the Show() below acts on whichever window the entry then
  // holds.
  if (pane.window == task_notes_place_) {
    taskNotes();
  } else if (pane.window == resources_place_) {
    resourcePanel();
  }
  pane.Show(!pane.IsShown());
  dock_manager_->Update();
  dock_manager_->fitCodePane();
  updateMenus();
}

void ProjectView::onPaneClose(wxAuiManagerEvent& event) {
  if (wxAuiPaneInfo* pane = event.GetPane()) {
    // The event arrives before the manager has closed the pane itself. Hiding it now lets the menu
    // update that follows find it already hidden.
    pane->Hide();
  }
  updateMenus();
}

// Chooses the selection the panes should display. The result is null without an active chart
// window, and the storepoint argument is then left as it was; otherwise it is set, to the nil id
// if the selection has no storepoint. The caller owns the empty selection it passes in, which must
// outlive the returned pointer.
ActivitySelection* ProjectView::paneSelection(ActivitySelection& nothing, boost::uuids::uuid& storepoint) const {
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  if (window == nullptr) {
    return nullptr;
  }
  const Storepoint* shown = window->selection().storepoint();
  storepoint = shown != nullptr ? shown->getUuid() : boost::uuids::uuid{};
  // A focus that the window does not show makes the panes appear empty. A selection without any
  // focus is passed on as it is, so its members still count.
  return window->selection().focused() != nullptr && !window->showsFocused() ? &nothing : &window->selection();
}

// Holds are counted and may nest. With two holds and three sync requests, the first release only
// lowers the count to 1; the second reaches 0 and runs one sync for all three requests. A release
// without a hold does nothing.
void ProjectView::holdPaneSync(bool hold) {
  if (hold) {
    ++pane_sync_holds_;
    return;
  }
  if (pane_sync_holds_ > 0 && --pane_sync_holds_ == 0 && pane_sync_waiting_) {
    // Cleared before the sync, so a request made under a new hold during that sync is recorded and
    // not wiped out afterwards.
    pane_sync_waiting_ = false;
    syncPanesToSelection();
  }
}

// Brings the editor, notes, code, relationship, resource and user-defined field panes in line with
// the active chart's selection. A request under a hold is remembered for holdPaneSync(), while one
// that arrives from inside a running sync is dropped, which stops the panes from triggering each
// other endlessly.
void ProjectView::syncPanesToSelection() {
  if (pane_sync_holds_ > 0) {
    pane_sync_waiting_ = true;
    return;
  }
  if (pane_sync_guard_) {
    return;
  }
  pane_sync_guard_ = true;
  // Tied to the scope, so the guard is also released by the early return just below.
  const ReentryGuardRelease release{pane_sync_guard_};
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  if (window == nullptr) {
    return;
  }
  ActivitySelection nothing;
  boost::uuids::uuid storepoint{};
  // paneSelection() gives null only when there is no active window, the case left above. The
  // result may refer to the local empty selection, so it is good only within this call.
  ActivitySelection& selection = *paneSelection(nothing, storepoint);
  // Only a member of the selection is edited (a focus can outlive its
  // membership).
  const Activity* focused = selection.focused();
  if (activity_editor_ != nullptr) {
    // The editor takes exactly one activity. With two selected it gets no activity, even if one of
    // them has the focus, but it still learns the storepoint.
    if (selection.size() == 1 && focused != nullptr && selection.contains(focused)) {
      activity_editor_->setActivity(focused->getUuid(), storepoint);
    } else {
      activity_editor_->setActivity(std::nullopt, storepoint);
    }
  }
  // The notes editor and the resource panel can be null here because they are made on demand;
  // whoever creates one has to see to its first contents.
  if (task_notes_ != nullptr) {
    task_notes_->syncSelectedActivityControls(&selection);
  }
  // The values the selected activities hold of each code, for the code
  // pane's rows; none without a selection. A pane that is hidden (or has
  // built no rows) has nothing to show: it is set when it shows again, and
  // after a Select All the walk over every member's codes is most of a
  // selection change.
  ui::wx::SelectionCodeValues code_values;
  if (code_selector_->IsShown() && !code_selector_->rows().empty() && !selection.empty() &&
      selection.storepoint() != nullptr) {
    std::vector<boost::uuids::uuid> members;
    members.reserve(selection.size());
    for (const Activity* member : selection.members()) {
      members.push_back(member->getUuid());
    }
    code_values = ui::wx::selection_code_values(*selection.storepoint(), members);
  }
  // Called even when nothing was collected: the empty values replace those of the previous
  // selection.
  code_selector_->setSelectedCodeValues(code_values);
  predecessors_->refresh();
  successors_->refresh();
  if (resources_ != nullptr) {
    resources_->syncToSelection(selection, storepoint);
  }
  user_defined_fields_->syncSelectedActivityControls(selection);
}

// ---- The activity-code pane's host ----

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
  // The cached frame is dropped before repainting is requested, otherwise the paint could reuse
  // it. Update() then paints at once instead of waiting for the event loop.
  window->invalidateCachedFrame();
  window->Refresh(true);
  window->Update();
  const int selected = notebook_->GetSelection();
  if (selected != wxNOT_FOUND) {
    // Writes the tab's own text back. The text does not change, but setting it makes the notebook
    // refresh the tab.
    notebook_->SetPageText(static_cast<std::size_t>(selected),
                           notebook_->GetPageText(static_cast<std::size_t>(selected)));
  }
  updateMenus();
}

// Takes the closing page's layout out of the active layout set. The event comes before the page is
// removed, so its window can still be asked for its layout. The layout itself is not deleted, and
// while the view is closing the set is left alone, so its open layouts are kept.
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
  // A copy is edited and handed back through setLayoutSet(), so the project sees one complete
  // change.
  LayoutSet set = shown->activeLayoutSet();
  const boost::uuids::uuid closed = window->layout()->getUuid();
  set.layouts.erase(std::remove(set.layouts.begin(), set.layouts.end(), closed), set.layouts.end());
  shown->setLayoutSet(std::move(set));
}

// ---- Frame size ----

void ProjectView::onFrameSize(wxSizeEvent& event) {
  event.Skip();
  // Size events can arrive before setupDockManager() has given the manager its frame, and there
  // are no panes to measure then.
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
    // Room is added when a horizontal scroll bar will be needed. With contents 900 by 60, a client
    // width of 800 and a bar 15 high, the pane becomes 75 high.
    if (editor_host_->GetClientSize().GetWidth() < size.GetWidth()) {
      size.IncBy(0, horizontal_scroll_bar_height(frame_));
    }
    // Equal minimum and maximum sizes pin the docked pane, replacing the looser limits from
    // addPanes().
    editor.BestSize(size).MinSize(size).MaxSize(size).FloatingSize(editor_host_->GetSize());
  }
  dock_manager_->Update();
  dock_manager_->fitCodePane();
}

// ---- Activity editor and task notes ----

void ProjectView::focusActiveChart() {
  if (LayoutViewWindow* window = quietActiveLayoutViewWindow()) {
    window->SetFocus();
  }
}

// Reloads the editor from the active chart, as both revert and the end of an apply need. It passes
// a further true to setActivity(), which syncPanesToSelection() leaves out.
void ProjectView::showSelectionInEditor() {
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  if (window == nullptr || window->layout() == nullptr) {
    return;
  }
  const Storepoint* storepoint = window->layout()->getStorepoint();
  const boost::uuids::uuid storepoint_id = storepoint != nullptr ? storepoint->getUuid() : boost::uuids::uuid{};
  const ActivitySelection& selection = window->selection();
  // A focus hidden from view counts as none, matching the rule in paneSelection().
  const Activity* focused = window->showsFocused() ? selection.focused() : nullptr;
  if (selection.size() == 1 && focused != nullptr && selection.contains(focused)) {
    activity_editor_->setActivity(focused->getUuid(), storepoint_id, true);
  } else {
    activity_editor_->setActivity(std::nullopt, storepoint_id, true);
  }
}



// Keys the activity editor pane passes on (not those of its fields) go to
// a Gantt chart page.
void ProjectView::forwardKeyToChart(wxKeyEvent& event) {
  // The cast also gives null when no chart is active. A key handed to the chart is not skipped, so
  // it is not processed a second time.
  if (auto* gantt = dynamic_cast<GanttWindow*>(quietActiveLayoutViewWindow())) {
    gantt->forwardKeyDown(event);
    return;
  }
  event.Skip();
}

// Submits the edited copy of the stored activity as an undoable change;
// false when nothing was applied.
bool ProjectView::submitActivityChange(const Activity& stored, const Activity& edited) {
  return context_->submit(std::make_unique<ActivityManipCommand>(stored, edited, context_.get()));
}

// Applies the activity editor's edits as one change, moving on to the next
// activity when asked and a change was made. True when it moved on.
bool ProjectView::applyActivityEditor(bool step_on) {
  // With nothing valid to apply, the keyboard simply goes back to the chart and the editor's
  // contents stay.
  if (!paneShown(activity_editor_pane) || !activity_editor_->hasChanges() || !activity_editor_->isValid()) {
    focusActiveChart();
    return false;
  }
  // The storepoint the editor was given, not the first layout's.
  Storepoint* storepoint = activity_editor_->state().editorStorepoint();
  const std::optional<boost::uuids::uuid> shown = activity_editor_->shownActivity();
  // Looked up by id in the editor's own storepoint, so the edit reaches the activity the editor
  // shows even if the selection has moved on.
  const Activity* stored = storepoint != nullptr && shown ? storepoint->findActivity(*shown) : nullptr;
  if (stored == nullptr) {
    TVX_LOG_ERROR("Invalid activity during enter()");
    return false;
  }
  std::optional<Activity> edited = activity_editor_->editedActivity();
  if (!edited) {
    // A refused edit stays in the pane with its label red.
    return false;
  }
  const bool submitted = submitActivityChange(*stored, *edited);
  bool stepped = false;
  if (submitted && step_on) {
    // Moves on only after an accepted change, and before the editor is reloaded, so that the
    // reload shows the next activity.
    context_->selectNext(false, false, true, true);
    stepped = true;
  }
  showSelectionInEditor();
  focusActiveChart();
  return stepped;
}

// An event value of 1 asks to move on to the next activity; any other value applies and stays.
void ProjectView::onEditorApply(wxCommandEvent& event) { applyActivityEditor(event.GetInt() == 1); }

void ProjectView::onEditorRevert(wxCommandEvent&) {
  showSelectionInEditor();
  focusActiveChart();
}

void ProjectView::onTaskNotesClose(wxCloseEvent& event) {
  if (event.CanVeto()) {
    // The veto keeps the notes window alive, since closing only toggles its pane and the window is
    // used again.
    event.Veto();
  }
  togglePane(task_notes_pane);
}

void ProjectView::onTaskNotesKey(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_F8) {
    togglePane(task_notes_pane);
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
  // The edit is made on a copy. The stored activity stays as it was until the command changes it,
  // which is what gives Undo its earlier state.
  Activity edited(*focused);
  // A false result ends here without a command, so no undo entry appears.
  if (!edited.setNotes(task_notes_->editor()->GetValue().utf8_string())) {
    return;
  }
  submitActivityChange(*focused, edited);
}

// Applies the resource pane's pending edits as one change. Everything is
// gathered first: a row that cannot be read keeps the pane dirty and
// submits nothing.
void ProjectView::onResourcesApply(wxCommandEvent&) {
  if (!resources_->isDirty()) {
    return;
  }
  ui::wx::GatheredAssignmentEdits gathered;
  try {
    gathered = resources_->state().gather();
  } catch (const std::exception& error) {
    TVX_LOG_ERROR("Could not gather the resource assignment edits: {}", error.what());
    return;
  }
  if (!gathered.error.empty()) {
    TVX_LOG_WARN("Resource assignments not applied: {}", gathered.error);
    resources_->showError(wxString::FromUTF8(gathered.error), wxASCII_STR("Resource Assignments"));
    return;
  }
  // The storepoint of the activity the pane shows, whatever layout is active now.
  const Storepoint* storepoint = resources_->state().shownStorepoint();
  if (storepoint == nullptr || GetDocument() == nullptr) {
    TVX_LOG_ERROR("No storepoint for the resource assignment edits");
    return;
  }
  // The flag is down while the command runs and goes up again only if it is refused, so refused
  // edits remain pending and can be applied again.
  resources_->setDirty(false);
  // The gathered lists are moved into the command and must not be read after this.
  if (!context_->submit(std::make_unique<ResourceAssignmentsManipCommand>(context_.get(), storepoint, std::move(gathered.added),
                                                                std::move(gathered.removed),
                                                                std::move(gathered.edits)))) {
    TVX_LOG_WARN("The resource assignment edits were refused");
    resources_->setDirty(true);
  }
}

} // namespace tvx::app
