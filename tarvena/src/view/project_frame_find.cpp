// Find and replace over the descriptions of the active Gantt chart's rows,
// and the quick-filter entry of the project frame's tool bar.

#include "tvx/app/project_frame.hpp"
#include "tvx/app/view/frame_texts.hpp"

#include "tvx/ui/wx/dialogs/edit_activity.hpp"
#include "tvx/ui/wx/widgets/error_tip.hpp"
#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/app/commands/activity_manip_command.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/app/view/project_view_context.hpp"
#include "tvx/app/view/find_pattern.hpp"
#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/expression_criteria.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/layout/filter_action.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"
#include "tvx/render/gantt/gantt_model.hpp"

#include <wx/msgdlg.h>
#include <wx/textctrl.h>

#include <mutex>
#include <vector>

namespace tvx::app {
namespace {

constexpr const char* quick_filter_entry_name = "Quick Filter";

// Guards the notices below, which set_find_notices can replace while a search reads them.
std::mutex find_notices_mutex;
FindNotices find_notices_in_place;

FindNotices active_find_notices() {
  // The lock covers only the copying. The callers run the notices after it is released, so a
  // notice that shows a message box does not hold the mutex meanwhile.
  const std::lock_guard lock(find_notices_mutex);
  FindNotices notices = find_notices_in_place;
  // Each unset notice gets its default separately, so a replacement may supply just one of the
  // two.
  if (!notices.finished) {
    notices.finished = [](wxWindow* dialog) {
      wxMessageBox("Finished Searching", "Finished Searching", wxOK, dialog);
    };
  }
  if (!notices.expressionError) {
    notices.expressionError = [](wxWindow* entry, const wxString& title, const wxString& message) {
      ui::wx::show_error_tip(entry, title, message);
    };
  }
  return notices;
}

GanttWindow* find_gantt_window(ProjectView* view) {
  // A missing view, no active page and a page of another chart kind all give null.
  return view != nullptr ? dynamic_cast<GanttWindow*>(view->activeLayoutViewWindow()) : nullptr;
}

// The activities of the chart's rows, in their order on screen.
std::vector<const Activity*> find_activity_rows(const GanttWindow& window) {
  // Rows that are not activities are left out, so an index into this list is not an index into the
  // model. With a heading, activity A and activity B in the model, A has index 0 here and 1 there.
  std::vector<const Activity*> rows;
  const render::GanttModel& model = window.currentModel();
  rows.reserve(model.rows.size());
  for (const render::GanttRow& row : model.rows) {
    if (const auto* activity_row = std::get_if<render::GanttActivityRow>(&row);
        activity_row != nullptr && activity_row->activity != nullptr) {
      rows.push_back(activity_row->activity);
    }
  }
  return rows;
}

// The rows of the view's active chart; none when it is not a Gantt chart.
std::optional<std::vector<const Activity*>> find_view_rows(ProjectView* view) {
  const GanttWindow* window = find_gantt_window(view);
  if (window == nullptr) {
    // No value means that there is no Gantt chart, and the handlers then return without a notice;
    // an empty list is a chart without activities and is still searched.
    return std::nullopt;
  }
  return find_activity_rows(*window);
}

std::optional<std::size_t> find_row_of(const std::vector<const Activity*>& rows, const boost::uuids::uuid& uuid) {
  for (std::size_t row = 0; row < rows.size(); ++row) {
    // Matches are remembered by identifier because the list is collected anew at each click and a
    // row's index may have changed since.
    if (rows[row]->getUuid() == uuid) {
      return row;
    }
  }
  return std::nullopt;
}

FindPattern find_pattern_of(const wxFindDialogEvent& event) {
  const int flags = event.GetFlags();
  return FindPattern(event.GetFindString().ToStdWstring(), (flags & wxFR_WHOLEWORD) != 0,
                     (flags & wxFR_MATCHCASE) != 0);
}

// The entry's text is bold while its filter applies.
void show_quick_filter_applied(wxWindow& entry, bool applied) {
  wxFont font = entry.GetFont();
  // Only the weight changes; the font's size and face stay those of the entry.
  font.SetWeight(applied ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
  entry.SetFont(font);
}

} // namespace

void set_find_notices(FindNotices notices) {
  // The whole set is replaced, so passing an empty FindNotices brings the defaults back.
  const std::lock_guard lock(find_notices_mutex);
  find_notices_in_place = std::move(notices);
}

void ProjectFrame::showFindReplace() {
  // The find state exists just as long as the dialog, so a second request while it is open does
  // nothing.
  if (find_state_) {
    return;
  }
  // The dialog keeps a pointer to find_data_, which is a member so that it outlives this call. The
  // search only goes down the rows, hence no choice of direction.
  find_dialog_ = new wxFindReplaceDialog(this, &find_data_, "Find/Replace", wxFR_REPLACEDIALOG | wxFR_NOUPDOWN);
  find_dialog_->Show();
  find_state_ = FindState{};
}

void ProjectFrame::sendFindUpdate(ui::wx::ViewUpdateFlags flags, const wxString& description) {
  if (ProjectView* view = projectView()) {
    view->context().updateViews(flags, description.utf8_string());
  }
}

// The match's activity becomes the only selected one, in view.
void ProjectFrame::selectFoundActivity(const boost::uuids::uuid& uuid, const wxString& description) {
  ProjectView* view = projectView();
  GanttWindow* window = find_gantt_window(view);
  Storepoint* storepoint = window != nullptr ? window->layout()->getStorepoint() : nullptr;
  // The chart's rows hold const activities; the selection needs the changeable one, looked up in
  // the storepoint.
  Activity* activity = storepoint != nullptr ? storepoint->getActivity(uuid) : nullptr;
  if (activity == nullptr) {
    return;
  }
  view->scrollToActivity(activity, 0);
  // Clearing comes before adding, so that activities selected earlier do not stay in the
  // selection.
  window->selection().clear();
  window->selection().add(activity);
  window->selection().setFocused(activity);
  // The panes must show this activity before onFindNextClick marks the matched characters in the
  // editor's description field.
  view->syncPanesToSelection();
  sendFindUpdate(ProjectViewUpdateHints::RefreshAllWindows, description);
}

void ProjectFrame::onFindNextClick(wxFindDialogEvent& event) {
  if (!find_state_) {
    TVX_LOG_ERROR("find state is empty");
    return;
  }
  const std::string text = event.GetFindString().utf8_string();
  // A changed search text makes the old match meaningless: a nil match starts the search at the
  // first row again.
  if (text != find_state_->lastFindText) {
    find_state_->currentMatch = boost::uuids::uuid{};
    find_state_->lastFindText = text;
  }
  const FindPattern pattern = find_pattern_of(event);
  ProjectView* view = projectView();
  const std::optional<std::vector<const Activity*>> shown_rows = find_view_rows(view);
  if (!shown_rows) {
    return;
  }
  const std::vector<const Activity*>& rows = *shown_rows;
  // The search resumes below the last match: a match in row 4 gives start 5. If that row is no
  // longer shown, or there was no match, it starts at row 0.
  std::size_t start = 0;
  if (!find_state_->currentMatch.is_nil()) {
    if (const std::optional<std::size_t> row = find_row_of(rows, find_state_->currentMatch)) {
      start = *row + 1;
    }
  }
  if (const std::optional<RowMatch> found = find_next_row(rows, start, pattern)) {
    const boost::uuids::uuid uuid = rows[found->row]->getUuid();
    // During a replace-all the match is only recorded; selecting, scrolling and focusing would be
    // repeated for each row.
    if (!find_state_->replacingAll) {
      selectFoundActivity(uuid, "Find");
      // The view cannot be null here, since the rows came from its chart.
      if (EditActivity* editor = view->activityEditor(); editor != nullptr && editor->descriptionControl() != nullptr) {
        editor->descriptionControl()->SetFocus();
        editor->descriptionControl()->SetSelection(static_cast<long>(found->match.begin),
                                                 static_cast<long>(found->match.end));
      }
    }
    find_state_->currentMatch = uuid;
    return;
  }
  // The dialog takes no clicks while the notice is up, so another search cannot start inside this
  // one.
  if (find_dialog_ != nullptr) {
    find_dialog_->Disable();
  }
  active_find_notices().finished(find_dialog_);
  if (find_dialog_ != nullptr) {
    find_dialog_->Enable();
  }
  // A nil match lets the next Find start from the top, and it is also what ends the loop in
  // onReplaceAllClick.
  find_state_->currentMatch = boost::uuids::uuid{};
}

void ProjectFrame::onReplaceClick(wxFindDialogEvent& event) {
  if (!find_state_) {
    TVX_LOG_ERROR("find state is empty");
    return;
  }
  // A new text is searched first. If that finds a row, the same click goes on to replace in it and
  // then moves to the next match.
  if (event.GetFindString().utf8_string() != find_state_->lastFindText) {
    find_state_->currentMatch = boost::uuids::uuid{};
    find_state_->lastFindText = event.GetFindString().utf8_string();
    onFindNextClick(event);
  }
  // Without a match there is no row to change.
  if (find_state_->currentMatch.is_nil()) {
    return;
  }
  const FindPattern pattern = find_pattern_of(event);
  ProjectView* view = projectView();
  const std::optional<std::vector<const Activity*>> shown_rows = find_view_rows(view);
  if (!shown_rows) {
    return;
  }
  const std::vector<const Activity*>& rows = *shown_rows;
  const std::optional<std::size_t> row = find_row_of(rows, find_state_->currentMatch);
  // The matched row may have left the chart since the search. The match then stays as it is, which
  // onReplaceAllClick recognises as no progress.
  if (!row) {
    return;
  }
  const Activity& activity = *rows[*row];
  const std::wstring old_text = find_description_text(activity);
  // All occurrences in the description are replaced together, which is why the next search can
  // start at the following row: "pipe to pipe" with "duct" for "pipe" becomes "duct to duct" in
  // one step.
  const std::wstring new_text = pattern.replaceAll(old_text, event.GetReplaceString().ToStdWstring());
  // An unchanged description submits no command, so the undo list gets no empty step.
  if (new_text != old_text) {
    // The change is made on a copy; the command receives the activity before and after, and the
    // original is not touched here.
    Activity changed = activity;
    changed.setDescription(wxString(new_text).utf8_string());
    view->context().submit(std::make_unique<ActivityManipCommand>(activity, changed, &view->context()));
    if (!find_state_->replacingAll) {
      selectFoundActivity(find_state_->currentMatch, "replace");
    }
  }
  // The search goes on whether or not the text changed, so a row that yields no change cannot hold
  // up a replace-all.
  onFindNextClick(event);
}

void ProjectFrame::onReplaceAllClick(wxFindDialogEvent& event) {
  if (!find_state_) {
    TVX_LOG_ERROR("find state is empty");
    return;
  }
  // Finds a first match if there is none. This runs before replacingAll is set, so the row is
  // selected on screen as in an ordinary Find.
  if (find_state_->currentMatch.is_nil()) {
    onFindNextClick(event);
  }
  ProjectView* view = projectView();
  if (view == nullptr) {
    return;
  }
  wxCommandProcessor* processor = view->GetDocument() != nullptr ? view->GetDocument()->GetCommandProcessor() : nullptr;
  // The number of stored commands is compared with the one after the loop, and a difference brings
  // the refresh. Without a processor both are 0 and none is sent.
  const std::size_t commands_before = processor != nullptr ? processor->GetCommands().GetCount() : 0;
  find_state_->replacingAll = true;
  {
    // Lives to the end of this block, so the deferral is over before the single refresh below is
    // sent.
    const DeferredUpdates deferred = view->updates().deferUpdates();
    // Each pass replaces in the current row and moves the match down. With matches in rows 2 and 5
    // it runs twice; the second pass finds no further row and sets the match to nil.
    while (find_state_ && !find_state_->currentMatch.is_nil()) {
      const boost::uuids::uuid before = find_state_->currentMatch;
      onReplaceClick(event);
      // A pass that leaves the match where it was (no chart, no row) would
      // repeat for ever.
      if (find_state_ && find_state_->currentMatch == before) {
        TVX_LOG_WARN("Replace all stopped: the current match did not move");
        active_find_notices().finished(find_dialog_);
        find_state_->currentMatch = boost::uuids::uuid{};
      }
    }
  }
  if (find_state_) {
    // Cleared so that later single finds and replaces select their row again.
    find_state_->replacingAll = false;
  }
  const std::size_t commands_after = processor != nullptr ? processor->GetCommands().GetCount() : 0;
  if (commands_after != commands_before) {
    sendFindUpdate(ProjectViewUpdateHints::RefreshAllWindows, "replace all");
  }
}

void ProjectFrame::onFindClose(wxFindDialogEvent& event) {
  if (wxFindReplaceDialog* dialog = event.GetDialog()) {
    // The dialog is still handling its own event, so it is destroyed the toolkit's way rather than
    // deleted.
    dialog->Destroy();
  }
  find_dialog_ = nullptr;
  // Clearing the state lets showFindReplace open a new dialog; find events without it are only
  // logged.
  find_state_.reset();
}

void ProjectFrame::onQuickFilterFocus(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Quick Filter Focus");
  if (quick_filter_ != nullptr) {
    quick_filter_->SetFocus();
  }
  TVX_LOG_INFO("Leaving Quick Filter Focus");
}

void ProjectFrame::removeQuickFilters(bool notify) {
  ProjectView* view = projectView();
  LayoutViewWindow* window = view != nullptr ? view->activeLayoutViewWindow() : nullptr;
  tvx::Layout* layout = window != nullptr ? window->layout() : nullptr;
  // The notify test stands last so that the filters are removed even when the caller wants no
  // update. If none were active, no update is sent.
  if (layout != nullptr && layout->removeActiveFiltersByName(quick_filter_entry_name) && notify) {
    sendFindUpdate(ProjectViewUpdateHints::Reorganize | ProjectViewUpdateHints::SyncUI |
                       ProjectViewUpdateHints::RefreshAllWindows,
                   "formatting columns");
  }
}

void ProjectFrame::onQuickFilterText(wxCommandEvent& event) {
  if (auto* entry = dynamic_cast<wxWindow*>(event.GetEventObject())) {
    // An edited text no longer matches the applied filter, so the filter and its bold mark go
    // until Enter is pressed.
    show_quick_filter_applied(*entry, false);
  }
  removeQuickFilters(true);
}

void ProjectFrame::onQuickFilterEnter(wxCommandEvent& event) {
  auto* entry = dynamic_cast<wxWindow*>(event.GetEventObject());
  if (entry == nullptr) {
    return;
  }
  auto* text_entry = dynamic_cast<wxTextCtrl*>(entry);
  const std::string text = event.GetString().utf8_string();
  if (text.empty()) {
    // The chart shows the rows again.
    removeQuickFilters(true);
    if (text_entry != nullptr) {
      // Marks the text as unmodified, as its current state has now been acted on.
      text_entry->DiscardEdits();
    }
    show_quick_filter_applied(*entry, false);
    // An empty field is no filter, not an expression to refuse.
    return;
  }
  // The result holds a parse error, a semantic error or an expression; each is tried in turn, and
  // both errors end in the same tip at the entry.
  const ActivityExpressionResult result = compile_activity_expression(text);
  const FindNotices notices = active_find_notices();
  const auto refuse = [&](std::string_view error) {
    notices.expressionError(entry, "Expression error", wxString::FromUTF8(quick_filter_error_text(text, error)));
  };
  if (const auto* parse = std::get_if<ExpressionParseError>(&result)) {
    refuse(parse->typedText());
    return;
  }
  if (const auto* semantic = std::get_if<ExpressionSemanticError>(&result)) {
    refuse(semantic->text);
    return;
  }
  const auto* expression = std::get_if<ActivityExpression>(&result);
  if (expression == nullptr) {
    TVX_LOG_ERROR("Unhandled sum type of ActivityExpressionResult");
    return;
  }
  // A filter needs a yes or no for each activity, so an expression that compiles but yields
  // another type, such as a number, is refused.
  if (node_type_name(*expression) != "bool") {
    refuse("Expression must evaluate to boolean value");
    return;
  }
  ProjectView* view = projectView();
  Project* project = view != nullptr ? view->project() : nullptr;
  LayoutViewWindow* window = view != nullptr ? view->activeLayoutViewWindow() : nullptr;
  tvx::Layout* layout = window != nullptr ? window->layout() : nullptr;
  if (project == nullptr || layout == nullptr) {
    TVX_LOG_WARN("Quick filter refused: no active layout");
    return;
  }
  // The project keeps one filter of this name; later entries reuse it and only exchange its
  // criteria.
  Filter* filter = project->getFilterByName(quick_filter_entry_name);
  if (filter == nullptr) {
    auto created = std::make_unique<Filter>(quick_filter_entry_name, generate_uuid());
    // The pointer is taken before the move empties the unique_ptr. It is used only if the project
    // accepted the filter and so owns it.
    Filter* kept = created.get();
    if (!project->addFilter(std::move(created))) {
      TVX_LOG_ERROR("could not add quick filter");
      return;
    }
    filter = kept;
  }
  auto criteria = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf);
  criteria->addChild(std::make_unique<ExpressionCriteria>(*expression));
  filter->setCriteria(std::move(criteria));
  // Taking the filter off before adding it keeps the layout from listing it twice when Enter is
  // pressed again on the same text.
  layout->removeActiveFiltersByName(quick_filter_entry_name);
  layout->addActiveFilter(filter, FilterAction{FilterVisibility{}});
  if (text_entry != nullptr) {
    text_entry->DiscardEdits();
  }
  show_quick_filter_applied(*entry, true);
  // The set of shown rows changes, so the chart must be reorganized and not merely repainted.
  sendFindUpdate(ProjectViewUpdateHints::Reorganize | ProjectViewUpdateHints::SyncUI |
                     ProjectViewUpdateHints::RefreshAllWindows,
                 "formatting columns");
}

} // namespace tvx::app
