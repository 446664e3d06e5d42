/*
 * Gives menu and command handlers one object through which they read and change the open project
 * view, its panes, its selection and its document. Most calls are passed to the view; the longer
 * ones look up the active chart window, its layout and that layout's storepoint in turn, and do
 * nothing when a link is missing. Undoable changes go through submit, which queues the notices
 * commands raise with tell until the outermost submit is done. Selection moves share
 * stepSelection, which picks a line from the Gantt model, changes the window's selection and sends
 * update hints to the views.
 */
#include "tvx/app/view/project_view_context.hpp"

#include "tvx/app/chart/gantt_selectable_rows.hpp"
#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/commands/activity_code_commands.hpp"
#include "tvx/app/commands/activity_create_command.hpp"
#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/app/commands/relationship_create_command.hpp"
#include "tvx/app/dialogs/edit_user_defined_fields_dialog.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/app/static_names.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/app/view/default_project_view_dialogs.hpp"
#include "tvx/app/view/dock_manager.hpp"
#include "tvx/app/view/options_format_window.hpp"
#include "tvx/app/view/project_menu_builders.hpp"
#include "tvx/app_utilities/spelling/spelling_engine.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/relationship/relationship.hpp"
#include "tvx/core/relationship/relationship_ref.hpp"
#include "tvx/core/storepoint/activity_id_generation.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/gantt/gantt_model.hpp"
#include "tvx/ui/wx/dialogs/edit_activity.hpp"
#include "tvx/ui/wx/spelling/spell_check_dialog.hpp"
#include "tvx/ui/wx/widgets/activity_code_selector.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <wx/aui/auibook.h>
#include <wx/cmdproc.h>
#include <wx/msgdlg.h>

#include <algorithm>
#include <utility>

namespace tvx::app {
namespace {

// A new activity of one span from the start, not yet in the storepoint.
Activity new_activity_at(std::string id, Storepoint& storepoint, DateTime start, BaseSpan span) {
  Activity activity(std::move(id), &storepoint);
  // The finish is derived from the same span that is stored as original and remaining duration
  // below, so dates and durations start out in agreement.
  activity.setCurrentDates(DatePeriod(start, add_span(start, span)));
  activity.setOriginalDurationValue(span);
  activity.setRemainingDuration(span, 1);
  return activity;
}

std::uint32_t id_step_of(const Storepoint& storepoint) {
  // Clamped before the cast: an increment of 0 or less becomes 1, while 10 stays 10. Cast first,
  // -1 would turn into 4294967295.
  return static_cast<std::uint32_t>(std::max<std::int32_t>(storepoint.getIdIncrement(), 1));
}

} // namespace

namespace {

// Rows are numbered downwards, so the highest row number is the lowest line: of members on rows 3,
// 9 and 5 the one on row 9 is returned. Members without a row in the model are passed over.
const Activity* lowest_selected_row_activity(const render::GanttModel& model, const ActivitySelection& selection) {
  const Activity* lowest = nullptr;
  std::size_t lowest_row = 0;
  for (const Activity* member : selection.members()) {
    const auto found = model.activityRows.find(member);
    // The null test lets the first member found win even on row 0, which would fail a plain
    // comparison with the initial lowest_row.
    if (found != model.activityRows.end() && (lowest == nullptr || found->second > lowest_row)) {
      lowest = member;
      lowest_row = found->second;
    }
  }
  // Reached without a hit when no member has a row. The first member then goes to stepSelection as
  // the reference and, if there is one, ends there as LookupFailed rather than as a step from the
  // top.
  return lowest != nullptr ? lowest : selection.firstMember();
}

// The activity of a line the moves may stop at: an activity row the chart
// window flagged selectable and, during an update, one in the update's
// range. `previous` is the storepoint the update's copy was made from.
const Activity* eligible_line_activity(const render::GanttModel& model, std::size_t row, const Storepoint& storepoint,
                                       bool updating, const Storepoint* previous) {
  // A row that holds another alternative of the variant gives null here and is treated like an
  // activity row that is not selectable.
  const auto* activity_row = std::get_if<render::GanttActivityRow>(&model.rows[row]);
  const Activity* activity =
      activity_row != nullptr && activity_row->selectable ? activity_row->activity : nullptr;
  // The update range is asked for only while updating, so `previous` may be null at other times.
  if (activity == nullptr || (updating && !storepoint.isInUpdateRange(*activity, previous))) {
    return nullptr;
  }
  return activity;
}

} // namespace

// Keeps a reference to the view, not ownership, so the view has to outlive this context and the
// callbacks it hands out.
ProjectViewContext::ProjectViewContext(ProjectView& view) : view_(view), dialogs_(default_project_view_dialogs()) {}

ProjectViewContext::~ProjectViewContext() = default;

Layout* ProjectViewContext::activeLayout() { return view_.activeLayout(); }

LayoutViewWindow* ProjectViewContext::activeChart() { return view_.activeLayoutViewWindow(); }

void ProjectViewContext::focusChartWindow() {
  if (LayoutViewWindow* window = view_.quietActiveLayoutViewWindow()) {
    window->SetFocus();
  }
}

const wxAcceleratorTable* ProjectViewContext::acceleratorTable() { return &view_.keyTable(); }

void ProjectViewContext::updateMenus() { view_.updateMenus(); }

void ProjectViewContext::syncPanesToSelection() { view_.syncPanesToSelection(); }

void ProjectViewContext::refreshTitle() { view_.OnChangeFilename(); }

bool ProjectViewContext::paneShown(std::string_view pane) const { return view_.paneShown(pane); }

void ProjectViewContext::togglePane(std::string_view pane) { view_.togglePane(pane); }

bool ProjectViewContext::closing() const { return view_.closing(); }

void ProjectViewContext::closeFromFileMenu() { view_.closeFromFileMenu(); }

ProjectMenus& ProjectViewContext::menus() { return view_.menus(); }

// Null both when the view has no document and when its document is of another type; project()
// passes that null on, so callers have to test for it.
ProjectDocument* ProjectViewContext::document() { return dynamic_cast<ProjectDocument*>(view_.GetDocument()); }


Project* ProjectViewContext::project() {
  ProjectDocument* shown = document();
  return shown != nullptr ? shown->project() : nullptr;
}


// The pointer leads into the active chart window and is good only as long as that window lives.
// Fetch it again after anything that may close or rebuild the layout pages.
ActivitySelection* ProjectViewContext::activeSelection() {
  LayoutViewWindow* window = view_.quietActiveLayoutViewWindow();
  return window != nullptr ? &window->selection() : nullptr;
}


// Holds a deferral beyond this call, unlike the local ones in refreshLayoutPages and
// insertActivity. Every call adds one to the stack, and flushPendingUpdate takes one off: after
// two calls and one flush, one is still held.
void ProjectViewContext::deferUpdates() { host_deferrals_.push_back(view_.updates().deferUpdates()); }


void ProjectViewContext::flushPendingUpdate() {
  // A flush without a held deferral is allowed; insertActivity ends with one although it does not
  // call deferUpdates of this class itself. The held deferral is dropped before the flush, so that
  // it does not itself stand in the way.
  if (!host_deferrals_.empty()) {
    host_deferrals_.pop_back();
  }
  view_.updates().flushPendingUpdate();
}


// The document is marked modified before the views are told, so whatever they show of that state
// during the update is already right.
void ProjectViewContext::documentChanged(ViewUpdateFlags flags, std::string_view description) {
  if (wxDocument* shown = view_.GetDocument()) {
    shown->Modify(true);
  }
  updateViews(flags, description);
}


// For changes made directly on the data and not by a command. With empty flags the document is
// only marked modified and no view update is sent, which suits callers whose commands have already
// told the views.
void ProjectViewContext::changedWithoutUndo(ViewUpdateFlags flags, std::string_view description) {
  if (!flags.empty()) {
    documentChanged(flags, description);
  } else if (wxDocument* shown = view_.GetDocument()) {
    shown->Modify(true);
  }
}


void ProjectViewContext::updateViews(ViewUpdateFlags flags, std::string_view description) {
  // The length is passed along because a string_view need not end in a null character. The hints
  // live on the stack, so they are valid only during the updateAllViews call.
  const ProjectViewUpdateHints hints(flags, wxString::FromUTF8(description.data(), description.size()));
  view_.updateAllViews(&hints);
}


wxWindow* ProjectViewContext::dialogParent() { return view_.projectFrame(); }


// No value means that the active window is not a Gantt chart, whereas 0 means a Gantt chart
// without grouping. Callers have to keep the two apart.
std::optional<std::size_t> ProjectViewContext::activeGanttGroupLevels() {
  const auto* gantt = dynamic_cast<const GanttWindow*>(view_.activeLayoutViewWindow());
  if (gantt == nullptr) {
    return std::nullopt;
  }
  return gantt->parameters().groupingKeys.size();
}


void ProjectViewContext::setActiveGanttColumnAreaWidth(double width) {
  if (auto* gantt = dynamic_cast<GanttWindow*>(view_.activeLayoutViewWindow())) {
    gantt->setColumnsWidth(width);
  }
}


// Takes ownership of the command and runs it through the document's command processor, which
// stores it for undo when it succeeds. Returns false when the command was dropped or its Do
// failed. Notices told meanwhile are shown after the processor has returned, so no message box
// runs its own event loop in the middle of a command.
bool ProjectViewContext::submit(std::unique_ptr<wxCommand> command) {
  wxDocument* shown = view_.GetDocument();
  wxCommandProcessor* processor = shown != nullptr ? shown->GetCommandProcessor() : nullptr;
  if (processor == nullptr || command == nullptr) {
    TVX_LOG_WARN("Dropped a command: the view has no command processor");
    return false;
  }
  // A submit inside another's Do (none today) tells through the outer one.
  std::vector<CommandNotice> notices;
  // Only the outermost submit finds null here and installs its own list. A nested one leaves the
  // pointer alone, its local list stays empty, and the loop at the end shows nothing for it.
  std::vector<CommandNotice>* outer = submit_notices_;
  if (outer == nullptr) {
    submit_notices_ = &notices;
  }
  bool done = false;
  try {
    done = processor->Submit(command.release(), true);
  } catch (...) {
    // The list is a local of this call, so the member must be put back before the exception
    // leaves; otherwise the next tell would write to a vector that no longer exists.
    submit_notices_ = outer;
    throw;
  }
  // Restored before the boxes open: a message box handles events, and a tell arriving then must
  // not grow the list being walked below.
  submit_notices_ = outer;
  for (const CommandNotice& notice : notices) {
    wxMessageBox(wxString::FromUTF8(notice.text), wxString::FromUTF8(notice.caption),
                 wxOK | (notice.warning ? wxICON_EXCLAMATION : 0), view_.projectFrame());
  }
  return done;
}


void ProjectViewContext::tell(CommandNotice notice) {
  if (submit_notices_ != nullptr) {
    submit_notices_->push_back(std::move(notice));
    return;
  }
  // An undo or redo tells at once.
  wxMessageBox(wxString::FromUTF8(notice.text), wxString::FromUTF8(notice.caption),
               wxOK | (notice.warning ? wxICON_EXCLAMATION : 0), view_.projectFrame());
}


// Brings the code selector and the other panes in line with the active layout and selection. With
// drop_pending, unapplied choices in the selector are dropped before the codes are read again, as
// refreshLayoutPages asks for when the layout changes. The pane is fitted after that, once the
// selector has its new content.
void ProjectViewContext::syncActivityCodes(bool drop_pending) {
  enableActivityEditor();
  if (view_.activityCodeSelector() != nullptr) {
    if (drop_pending) {
      view_.activityCodeSelector()->dropPending();
    }
    view_.activityCodeSelector()->syncCodes();
    view_.dockManager()->fitCodePane();
  }
  view_.syncPanesToSelection();
}


void ProjectViewContext::refitPanes() {
  // The size event makes the frame lay out its contents again although its size has not changed.
  if (view_.projectFrame() != nullptr) {
    view_.projectFrame()->SendSizeEvent();
  }
}


// The field rows are rebuilt before the panes are synced, so that the sync meets the new rows and
// not those about to be replaced.
void ProjectViewContext::rebuildUserDefinedFields() {
  if (view_.userDefinedFieldsPanel() != nullptr) {
    view_.userDefinedFieldsPanel()->rebuildFieldProperties();
  }
  view_.syncPanesToSelection();
}


void ProjectViewContext::refreshLayoutPages(bool sync_panes) {
  // The hints take effect once, after the notebook has its new pages (and
  // also when something on the way throws).
  const DeferredUpdates deferred = view_.updates().deferUpdates();
  view_.syncLayoutViews();
  updateMenus();
  syncActivityCodes(true);
  if (sync_panes) {
    view_.syncPanesToSelection();
  }
  updateViews(ProjectViewUpdateHints::ReorganizeAll | ProjectViewUpdateHints::SyncUI |
                  ProjectViewUpdateHints::RefreshAllWindows,
              "active layout switch");
}


void ProjectViewContext::selectLayoutPage(const Layout& layout) {
  if (view_.layoutNotebook() == nullptr) {
    return;
  }
  for (std::size_t page = 0; page < view_.layoutNotebook()->GetPageCount(); ++page) {
    auto* window = dynamic_cast<LayoutViewWindow*>(view_.layoutNotebook()->GetPage(page));
    // Compares addresses, so the page must show this very Layout object; closeLayoutPages goes by
    // id instead and also finds a page whose object is another one with the same uuid.
    if (window != nullptr && window->layout() == &layout) {
      view_.layoutNotebook()->SetSelection(page);
      return;
    }
  }
}


void ProjectViewContext::closeLayoutPages(const boost::uuids::uuid& layout) {
  // The index moves on only when a page stays, because DeletePage shifts the following pages down.
  // With pages A, B, B and B to be closed, page 1 is deleted, the second B becomes page 1 and is
  // deleted as well, and the loop ends at a count of 1. Notebook and count are read again on every
  // pass.
  for (std::size_t page = 0; view_.layoutNotebook() != nullptr && page < view_.layoutNotebook()->GetPageCount();) {
    auto* window = dynamic_cast<LayoutViewWindow*>(view_.layoutNotebook()->GetPage(page));
    if (window != nullptr && window->layout() != nullptr && window->layout()->getUuid() == layout) {
      view_.layoutNotebook()->DeletePage(page);
    } else {
      ++page;
    }
  }
}


// Lets a caller keep a number instead of a window pointer across events and ask later whether that
// chart is still there. A window of another context, or one already being destroyed but not yet
// gone, counts as not shown.
bool ProjectViewContext::showsChart(std::uint64_t serial) const {
  const LayoutViewWindow* window = LayoutViewWindow::findLive(serial);
  return window != nullptr && window->context() == this && !window->IsBeingDeleted();
}


// Creates the window at the first call and returns the same one while it is held. The result is
// null when no factory is set or the factory gave none.
FormatWindow* ProjectViewContext::openFormatWindow() {
  if (format_window_ == nullptr && dialogs_.formatWindow) {
    format_window_ = dialogs_.formatWindow(view_.projectFrame());
  }
  return format_window_.get();
}


// The hooks capture this context and point at its cancelled flag, so they must not be used after
// the context is gone. The order is begin, any number of check calls, then end.
SpellCheckHooks ProjectViewContext::spellCheckHooks() {
  SpellCheckHooks hooks;
  hooks.cancelled = &state_.spelling.cancelled;
  // Each callback asks the application for its engine when it runs: one
  // that finished loading while the dialog is open is used.
  hooks.available = [] {
    TarvenaApp* app = tarvena_app();
    return app != nullptr && app->spellChecker() != nullptr;
  };
  hooks.begin = [this](wxWindow* parent) {
    TarvenaApp* app = tarvena_app();
    spelling::SpellingEngine* engine = app != nullptr ? app->spellChecker() : nullptr;
    // A dialog left from an earlier run is destroyed first, so at most one is held. Without an
    // engine none is created, and check then hands its text back unchanged.
    if (spell_check_dialog_ != nullptr) {
      spell_check_dialog_->Destroy();
      spell_check_dialog_ = nullptr;
    }
    if (engine != nullptr) {
      spell_check_dialog_ = new ui::wx::SpellCheckDialog(parent, engine, nullptr, 10000, "Spell Checker",
                                                         wxDefaultPosition, wxSize(267, 154));
    }
  };
  hooks.end = [this] {
    if (spell_check_dialog_ != nullptr) {
      spell_check_dialog_->Destroy();
      spell_check_dialog_ = nullptr;
    }
  };
  hooks.check = [this](const wxString& text) {
    TarvenaApp* app = tarvena_app();
    spelling::SpellingEngine* engine = app != nullptr ? app->spellChecker() : nullptr;
    auto* dialog = dynamic_cast<ui::wx::SpellCheckDialog*>(spell_check_dialog_.get());
    if (engine == nullptr || dialog == nullptr) {
      return text;
    }
    // The engine gets the same cancelled flag that the hooks expose, so both sides of the run look
    // at one state.
    return wxString::FromUTF8(engine->checkText(text.utf8_string(), *dialog, &state_.spelling.cancelled));
  };
  return hooks;
}


// Returns ids and not pointers, so a caller can look the activities up again after a command has
// changed the storepoint. Empty when there is no active chart window or nothing is selected.
std::vector<boost::uuids::uuid> ProjectViewContext::selectedActivities() {
  std::vector<boost::uuids::uuid> selected;
  if (const ActivitySelection* selection = activeSelection()) {
    selected.reserve(selection->size());
    for (const Activity* member : selection->members()) {
      selected.push_back(member->getUuid());
    }
  }
  return selected;
}


std::optional<boost::uuids::uuid> ProjectViewContext::focusedActivity() {
  const ActivitySelection* selection = activeSelection();
  const Activity* focused = selection != nullptr ? selection->focused() : nullptr;
  return focused != nullptr ? std::optional(focused->getUuid()) : std::nullopt;
}


// Resolves the ids in the active layout's storepoint and leaves out those it does not hold. The
// result counts the code values the command created, not the activities assigned: 0 can mean a
// refused command as well as one that used existing values only.
std::size_t ProjectViewContext::submitCodeAssignment(const std::vector<boost::uuids::uuid>& activities,
                                              const ui::wx::SelectedActivityCodes& codes) {
  Layout* layout = activeLayout();
  const Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (storepoint == nullptr) {
    return 0;
  }
  std::vector<const Activity*> held;
  held.reserve(activities.size());
  for (const boost::uuids::uuid& uuid : activities) {
    if (const Activity* activity = storepoint->findActivity(uuid)) {
      held.push_back(activity);
    }
  }
  CodeAssignmentMap assignments(codes.values.begin(), codes.values.end());
  NewCodeValueNames names(codes.newValues.begin(), codes.newValues.end());
  auto command = std::make_unique<MultiActivityCodeAssignCommand>(held, std::move(assignments), std::move(names), this);
  // The processor keeps a command that was done: its count stays readable.
  const MultiActivityCodeAssignCommand* kept = command.get();
  // The raw pointer may be read only after success, since wxCommandProcessor deletes a command
  // whose Do fails.
  return submit(std::move(command)) ? kept->createdValues().size() : 0;
}


void ProjectViewContext::requestActivityEditorRevert() {
  if (view_.activityEditor() != nullptr) {
    view_.activityEditor()->requestRevert();
  }
}


void ProjectViewContext::enableActivityEditor() {
  // A dock manager without a managed window is not set up or already taken down, so its panes are
  // left alone.
  if (view_.dockManager() != nullptr && view_.dockManager()->GetManagedWindow() != nullptr) {
    wxAuiPaneInfo& editor = view_.dockManager()->GetPane(dock_pane_key(activity_editor_pane));
    // GetPane returns an invalid pane info rather than failing when the name is unknown, hence the
    // IsOk test.
    if (editor.IsOk() && editor.window != nullptr) {
      editor.window->Enable(true);
    }
  }
}


bool ProjectViewContext::hideSelectorPane() {
  if (view_.dockManager() == nullptr || view_.dockManager()->GetManagedWindow() == nullptr) {
    return false;
  }
  wxAuiPaneInfo& pane = view_.dockManager()->GetPane(dock_pane_key(activity_code_selector_pane));
  if (!pane.IsOk()) {
    return false;
  }
  pane.Hide();
  // Hide only changes the pane's info; Update applies it to the frame. The menus follow, so that
  // their state matches the hidden pane.
  view_.dockManager()->Update();
  updateMenus();
  return true;
}


// Makes the given activity the sole selection; null leaves the selection empty. Panes are synced
// after the selection is set, and the views are refreshed last.
void ProjectViewContext::selectSpellCheckActivity(Activity* activity) {
  view_.scrollToActivity(activity, 2);
  if (ActivitySelection* selection = activeSelection()) {
    selection->clear();
    if (activity != nullptr) {
      selection->add(activity);
    }
  }
  view_.syncPanesToSelection();
  const ProjectViewUpdateHints hints(ProjectViewUpdateHints::SyncUI | ProjectViewUpdateHints::RefreshAllWindows,
                                     wxASCII_STR("misspelled word"));
  view_.updateAllViews(&hints);
}


// On or back from the reference row (from the end or the start without
// one) to the farthest eligible line within `lines` of it, or the nearest
// eligible line beyond; the selection changes there.
ProjectViewContext::SelectionStep ProjectViewContext::stepSelection(bool forward, bool extend, bool toggle,
                                                      const Activity* reference, std::size_t lines_on) {
  auto* gantt = dynamic_cast<GanttWindow*>(view_.quietActiveLayoutViewWindow());
  Storepoint* storepoint = gantt != nullptr ? gantt->layout()->getStorepoint() : nullptr;
  if (storepoint == nullptr) {
    return SelectionStep::NotGantt;
  }
  const render::GanttModel& model = gantt->currentModel();
  const std::vector<std::size_t>& lines = model.visibleRows;
  auto start = forward ? lines.begin() : lines.end();
  if (reference != nullptr) {
    const auto found = model.activityRows.find(reference);
    if (found == model.activityRows.end()) {
      return SelectionStep::LookupFailed;
    }
    start = forward ? std::upper_bound(lines.begin(), lines.end(), found->second)
                    : std::lower_bound(lines.begin(), lines.end(), found->second);
  }
  const Project* shown = project();
  const bool updating = shown != nullptr && shown->isUpdating();
  const Storepoint* previous = updating ? shown->getStorepoint(storepoint->getParentUuid()) : nullptr;
  const Activity* step = nullptr;
  const auto take = [&](std::size_t row) {
    // A later eligible line replaces an earlier one, so the farthest one reached is kept, while an
    // ineligible line leaves the last find in place.
    if (const Activity* eligible = eligible_line_activity(model, row, *storepoint, updating, previous)) {
      step = eligible;
    }
  };
  std::size_t passed = 0;
  if (forward) {
    for (auto line = start; line != lines.end() && (step == nullptr || passed < lines_on); ++line, ++passed) {
      take(*line);
    }
  } else {
    for (auto line = start; line != lines.begin() && (step == nullptr || passed < lines_on); ++passed) {
      --line;
      take(*line);
    }
  }
  // The find is a pointer to const, but the selection needs one it may change, so the activity is
  // fetched from the storepoint by id.
  Activity* target = step != nullptr ? storepoint->getActivity(step->getUuid()) : nullptr;
  if (target == nullptr) {
    return SelectionStep::NoLine;
  }
  ActivitySelection& selection = gantt->selection();
  // Read before the selection changes, because the focused column is set below only when nothing
  // had the focus; otherwise the user's column is kept.
  const bool had_focus = selection.focused() != nullptr;
  gantt->scrollToActivity(target, 2);
  // Toggle goes before extend when both are set. Extend does not clear the selection first, and a
  // plain move replaces it with the target.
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
                                     wxASCII_STR("edit > select all"));
  view_.updateAllViews(&hints);
  return SelectionStep::Moved;
}


// A chart window's selection moved (on, when asked): the pending edit of
// the activity editor is applied first, through the pane's commit request.
void ProjectViewContext::holdPaneSync(bool hold) { view_.holdPaneSync(hold); }


void ProjectViewContext::requestActivityEditorCommit(bool move_on) {
  // Counts requests, not commits: it goes up even when the view is closing or the editor shows no
  // activity and the call returns below.
  ++state_.activity_editor_commits;
  if (view_.closing() || view_.activityEditor() == nullptr || !view_.activityEditor()->shownActivity()) {
    return;
  }
  view_.activityEditor()->requestCommit(move_on);
}


// Adds an activity of one base unit next to the focused one, or at the storepoint's start date
// without a focus. Creation and the relationship go through submit; codes and the network line are
// set directly on the data. Updates are deferred throughout, so the steps reach the views
// together.
void ProjectViewContext::insertActivity() {
  const DeferredUpdates deferred = view_.updates().deferUpdates();
  LayoutViewWindow* window = view_.quietActiveLayoutViewWindow();
  Layout* layout = window != nullptr ? window->layout() : nullptr;
  Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  if (storepoint == nullptr || project() == nullptr) {
    return;
  }
  ActivitySelection& selection = window->selection();
  Activity* focused = selection.focused();
  const std::uint32_t step = id_step_of(*storepoint);
  std::string id;
  DateTime start = storepoint->getStartDate();
  if (focused != nullptr) {
    id = generate_activity_id(focused->getId(), *storepoint, step);
    start = focused->currentStart();
  } else if (auto* gantt = dynamic_cast<GanttWindow*>(window)) {
    // Without a focus the new id follows on from the activity on the last drawn row of the chart;
    // an empty chart passes an empty id.
    const Activity* last = last_drawn_row_activity(gantt->currentModel());
    id = generate_activity_id(last != nullptr ? std::string_view(last->getId()) : std::string_view(), *storepoint, step);
  } else {
    id = generate_activity_id({}, *storepoint, step);
  }
  const Activity activity = new_activity_at(id, *storepoint, start, BaseSpan{1, project()->baseUnit()});
  // The editor's pending edit is applied before the create command is submitted and before the
  // selection moves to the new activity.
  requestActivityEditorCommit(false);
  submit(std::make_unique<ActivityCreateCommand>(activity, this));
  // The create command may have been refused, or another storepoint may
  // hold the activity now: only a stored activity is placed and selected.
  if (Activity* created = storepoint->findActivity(activity.getUuid())) {
    if (focused != nullptr) {
      // The new activity takes over the focused one's codes, so it starts out with the same code
      // values.
      for (const auto& [code, value] : storepoint->getAssignedCodes(focused->getUuid())) {
        storepoint->assignCode(created->getUuid(), code, value);
      }
    }
    std::vector<Relationship> relationships;
    if (auto* network = dynamic_cast<NetworkLayout*>(layout)) {
      if (focused != nullptr) {
        relationships.emplace_back(focused, created, RelationshipType::FinishToStart, BaseSpan{0, BaseUnit::Days},
                                   false);
        const auto line = network->activityLines().find(focused->getUuid());
        network->setActivityLine(created->getUuid(), line != network->activityLines().end() ? line->second : 1);
      } else {
        network->setActivityLine(created->getUuid(), network->getHighestLine() + 1);
      }
    }
    if (!relationships.empty()) {
      submit(std::make_unique<RelationshipCreateCommand>(relationships, this, true));
    }
    selection.clear();
    selection.add(created);
  } else {
    TVX_LOG_WARN("Invalid Activity requested \"{}\"", boost::uuids::to_string(activity.getUuid()));
  }
  // Empty flags: this only marks the document modified, which covers the codes and network line
  // set without a command.
  changedWithoutUndo({}, "insert activity");
  flushPendingUpdate();
}


void ProjectViewContext::enterUpdateModeMenus() { show_update_mode(view_.menus(), true); }

void ProjectViewContext::leaveUpdateModeMenus() { show_update_mode(view_.menus(), false); }


void ProjectViewContext::scrollToActivity(const boost::uuids::uuid& activity, int mode) {
  Layout* layout = activeLayout();
  const Storepoint* storepoint = layout != nullptr ? layout->getStorepoint() : nullptr;
  // An id the active layout's storepoint does not hold is ignored, so a stale id from a caller
  // does no more than leave the chart where it is.
  if (const Activity* found = storepoint != nullptr ? storepoint->findActivity(activity) : nullptr) {
    view_.scrollToActivity(found, mode);
  }
}


// Moves one eligible line down from the focused activity or, without from_focused, from the lowest
// selected one. At the end of the chart append_when_last inserts a new activity instead, but not
// during an update.
void ProjectViewContext::selectNext(bool extend, bool toggle, bool from_focused, bool append_when_last) {
  TVX_LOG_INFO("Entering Edit > Select Next");
  LayoutViewWindow* window = view_.quietActiveLayoutViewWindow();
  if (dynamic_cast<GanttWindow*>(window) == nullptr) {
    return;
  }
  // Delete moves on from the selected activity lowest in the chart, so the
  // next line is one the deletion keeps.
  const ActivitySelection& selection = window->selection();
  const Activity* reference = from_focused ? selection.focused()
                                           : lowest_selected_row_activity(
                                                 dynamic_cast<GanttWindow*>(window)->currentModel(), selection);
  switch (stepSelection(true, extend, toggle, reference)) {
  case SelectionStep::NotGantt:
    return;
  case SelectionStep::LookupFailed:
    TVX_LOG_ERROR("Could not lookup significant activity while trying to select next");
    return;
  case SelectionStep::NoLine: {
    const Project* shown = project();
    if (append_when_last && shown != nullptr && !shown->isUpdating()) {
      // The insert handler expects a menu event, so one is made up to run the same path as the
      // menu item.
      wxCommandEvent insert(wxEVT_MENU, cmd::InsertActivity);
      insert_new_activity(*this, insert);
      return;
    }
    TVX_LOG_INFO("No next activity");
    break;
  }
  case SelectionStep::Moved:
    break;
  }
  TVX_LOG_INFO("Leaving Edit > Select Next");
}


void ProjectViewContext::selectPrevious(bool extend, bool toggle) {
  TVX_LOG_INFO("Entering Edit > Select Prev");
  LayoutViewWindow* window = view_.quietActiveLayoutViewWindow();
  if (dynamic_cast<GanttWindow*>(window) == nullptr) {
    return;
  }
  // The reference is always the focused activity; without one the step runs up from the last line.
  switch (stepSelection(false, extend, toggle, window->selection().focused())) {
  case SelectionStep::NotGantt:
    return;
  case SelectionStep::LookupFailed:
    TVX_LOG_ERROR("Could not lookup focused activity while trying to select previous");
    return;
  case SelectionStep::NoLine:
    TVX_LOG_INFO("No previous activity");
    break;
  case SelectionStep::Moved:
    break;
  }
  TVX_LOG_INFO("Leaving Edit > Select Prev");
}


void ProjectViewContext::selectPage(bool down, bool extend, std::size_t lines) {
  LayoutViewWindow* window = view_.quietActiveLayoutViewWindow();
  if (dynamic_cast<GanttWindow*>(window) == nullptr) {
    return;
  }
  // A page of 0 lines counts as one. Extend works as in stepSelection, and toggle is off for
  // paging.
  if (stepSelection(down, extend, false, window->selection().focused(), std::max<std::size_t>(lines, 1)) ==
      SelectionStep::NoLine) {
    TVX_LOG_INFO("No activity line a page on");
  }
}


void ProjectViewContext::selectEnd(bool last, bool extend) {
  // Without a reference line the step runs from the far end of the rows.
  if (stepSelection(!last, extend, false, nullptr) == SelectionStep::NoLine) {
    TVX_LOG_INFO("No activity line to select");
  }
}


} // namespace tvx::app
