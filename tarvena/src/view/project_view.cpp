// The project view's construction, its notebook of chart pages, updates,
// closing and title.

#include "tvx/app/project_view.hpp"
#include "tvx/app/view/project_view_context.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/command_keys.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"

#include "tvx/ui/wx/dialogs/add_resource_assignment_dialog.hpp"
#include "tvx/ui/wx/dialogs/assign_resources.hpp"
#include "tvx/ui/wx/dialogs/cost_account_assign_dialog.hpp"
#include "tvx/ui/wx/dialogs/edit_activity.hpp"
#include "tvx/app/dialogs/edit_user_defined_fields_dialog.hpp"
#include "tvx/app/dialogs/pred_succ_panel.hpp"
#include "tvx/app/chart/gantt_window.hpp"
#include "tvx/ui/wx/dialogs/task_notes.hpp"
#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/chart/make_layout_view_window.hpp"
#include "tvx/app/chart/inline_column_editor.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/startup_steps.hpp"
#include "tvx/app/static_names.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/app/view/dock_manager.hpp"
#include "tvx/app/view/frame_texts.hpp"
#include "tvx/app/view/project_view_dialogs.hpp"
#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/ui/wx/dialogs/fit_to_display.hpp"
#include "tvx/ui/wx/widgets/activity_code_selector.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/network_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/schedule/schedule_cpm.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/spelling/spell_check_dialog.hpp"
#include "tvx/app_utilities/spelling/spelling_engine.hpp"
#include "tvx/app/view/options_format_window.hpp"

#include <boost/uuid/uuid_io.hpp>
#include <wx/app.h>
#include <wx/aui/auibook.h>
#include <wx/cmdproc.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <utility>

namespace tvx::app {
namespace {

wxAcceleratorTable project_view_accelerators() {
  std::vector<wxAcceleratorEntry> entries;
  for (const CommandKey& key : project_frame_keys()) {
    entries.emplace_back(key.flags, key.key, key.id);
  }
  return wxAcceleratorTable(static_cast<int>(entries.size()), entries.data());
}

const wxBitmapBundle& layout_tab_icon(ChartKind kind) {
  return ui::wx::BitmapManager::getSvgBitmapBundle(
      kind == ChartKind::Network ? "network-layout-32.svg" : "gantt-layout-32.svg", wxSize(21, 21));
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ProjectView, wxView);

wxDocTemplate* add_project_document_template(wxDocManager* manager) {
  return new wxDocTemplate(manager, "Tarvena Project (XML)", "*.tqd", "", "tqd", "Tarvena Project Doc",
                           "Tarvena Project View", CLASSINFO(ProjectDocument), CLASSINFO(ProjectView), wxTEMPLATE_VISIBLE);
}

ProjectDocument* ProjectView::document() { return dynamic_cast<ProjectDocument*>(GetDocument()); }

Project* ProjectView::project() {
  ProjectDocument* shown = document();
  return shown != nullptr ? shown->project() : nullptr;
}

ProjectView::ProjectView()
    : context_(std::make_unique<ProjectViewContext>(*this)), accelerators_(project_view_accelerators()),
      dock_manager_(std::make_unique<DockManager>()), updates_(*this) {}

ProjectView::~ProjectView() {
  closing_ = true;
  if (frame_ != nullptr) {
    frame_->setClosing();
  }
  TVX_LOG_INFO("Project view destructed");
  if (dock_manager_ != nullptr && dock_manager_->GetManagedWindow() != nullptr) {
    dock_manager_->UnInit();
  }
}

bool ProjectView::OnCreate(wxDocument* document, long) {
  if (!createFrame(document)) {
    TVX_LOG_ERROR("Fatal Error: Could not create ProjectView frame.");
    return false;
  }
  if (!createMenus(document)) {
    TVX_LOG_ERROR("Fatal Error: Could not create ProjectView frame's menus.");
    return false;
  }
  frame_->SetAcceleratorTable(accelerators_);
  if (!createChildren()) {
    TVX_LOG_ERROR("Fatal Error: Could not create ProjectView frame's children.");
    return false;
  }
  if (!setupDockManager()) {
    TVX_LOG_ERROR("Fatal Error: Failed to setup the Dock Manager.");
    return false;
  }
  // A document that opens, imports or creates its project shows the frame
  // itself once it is in place (ProjectDocument::showArrivedProject).
  const ProjectDocument* arriving = this->document();
  if (project() != nullptr && (arriving == nullptr || !arriving->viewsAwaitArrival())) {
    showFrame();
  }
  return true;
}

bool ProjectView::createFrame(wxDocument* document) {
  auto* project_document = dynamic_cast<ProjectDocument*>(document);
  TarvenaApp* app = tarvena_app();
  frame_ = app != nullptr ? app->createChildFrame(project_document, this)
                          : new ProjectFrame(document, this, dynamic_cast<wxFrame*>(wxTheApp->GetTopWindow()),
                                             application_name, wxSize(1366, 768));
  if (frame_ == nullptr) {
    return false;
  }
  frame_->Bind(wxEVT_SIZE, &ProjectView::onFrameSize, this);
  // The window manager places the frame: it must not run off the screen.
  ui::wx::fit_to_display_when_placed(*frame_);
  frame_->Hide();
  frame_->SetIcon(ui::wx::BitmapManager::getSvgBitmapBundle("tarvena-document-icon-40.svg", wxSize(32, 32))
                      .GetIcon(wxSize(32, 32)));
  SetFrame(frame_);
  return true;
}

bool ProjectView::createChildren() {
  notebook_ = new wxAuiNotebook(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                (wxAUI_NB_DEFAULT_STYLE & ~wxAUI_NB_TOP) | wxAUI_NB_BOTTOM |
                                    wxAUI_NB_TAB_EXTERNAL_MOVE | wxAUI_NB_WINDOWLIST_BUTTON | wxNO_BORDER);
  syncLayoutViews();
  notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CHANGED, &ProjectView::onLayoutPageChanged, this);
  notebook_->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &ProjectView::onLayoutPageClose, this);

  // Its pane is hidden unless the user shows it: its rows, a code each, are
  // built when it is shown (syncCodes waits while it is hidden).
  code_selector_ = new ui::wx::ActivityCodeSelector(*context_, frame_);
  code_selector_->Hide();

  editor_host_ = new wxScrolledWindow(frame_, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxHSCROLL,
                                      wxASCII_STR("panel"));
  editor_host_->SetScrollRate(7, 0);
  Project* shown = project();
  activity_editor_ = new EditActivity(editor_host_, shown);
  activity_editor_->SetAcceleratorTable(accelerators_);
  activity_editor_->setAccountChooser(
      [this](wxWindow* parent, const CostAccount& tree, const boost::uuids::uuid& preselected) {
        // 1: with the budget and cost-to-date columns.
        return ui::wx::run_cost_account_assign_dialog(tree, project(), activeLayout(), 1, preselected, parent);
      });
  // Up and Down of the fields move the chart's selection.
  activity_editor_->setNavigate([this](wxKeyEvent& event) { forwardKeyToChart(event); });
  activity_editor_->Bind(wxEVT_BUTTON, &ProjectView::onEditorApply, this, EditActivity::commit_request_id);
  activity_editor_->Bind(wxEVT_BUTTON, &ProjectView::onEditorRevert, this, EditActivity::revert_request_id);
  auto* host_sizer = new wxBoxSizer(wxHORIZONTAL);
  host_sizer->Add(activity_editor_, 1, wxEXPAND, 0);
  editor_host_->SetSizer(host_sizer);

  // The task notes and resource panes start hidden and most runs never show
  // them: each is made when it first shows or is first asked for, and an
  // empty window holds its place in the dock until then.
  task_notes_place_ = new wxWindow(frame_, wxID_ANY);
  task_notes_place_->Hide();

  user_defined_fields_ = new EditUserDefinedFieldsDialog(context_.get(), frame_, wxSize(267, 185));
  predecessors_ = new PredSuccPanel(context_.get(), true, frame_, wxDefaultPosition, wxSize(267, 185));
  successors_ = new PredSuccPanel(context_.get(), false, frame_, wxDefaultPosition, wxSize(267, 185));
  resources_project_ = shown;
  resources_place_ = new wxWindow(frame_, wxID_ANY);
  resources_place_->Hide();
  return true;
}

TaskNotes* ProjectView::taskNotes() {
  if (task_notes_ == nullptr && task_notes_place_ != nullptr && !closing_) {
    // No copy of the accelerators on the notes pane: it stops command
    // events, and GTK finds the frame's table anyway.
    task_notes_ = new TaskNotes(frame_);
    task_notes_->Bind(wxEVT_CLOSE_WINDOW, &ProjectView::onTaskNotesClose, this);
    task_notes_->Bind(wxEVT_CHAR_HOOK, &ProjectView::onTaskNotesKey, this);
    task_notes_->Bind(wxEVT_BUTTON, &ProjectView::onTaskNotesSave, this, wxID_OK);
    takePanePlace(task_notes_place_, *task_notes_);
    ActivitySelection nothing;
    boost::uuids::uuid storepoint{};
    if (ActivitySelection* selection = paneSelection(nothing, storepoint)) {
      task_notes_->syncSelectedActivityControls(selection);
    }
  }
  return task_notes_;
}

AssignResources* ProjectView::resourcePanel() {
  if (resources_ == nullptr && resources_place_ != nullptr && !closing_) {
    // The pane's "Library..." button is Info > Resource Library.
    resources_ = new AssignResources(
        resources_project_,
        [this](wxWindow*) {
          wxCommandEvent event(wxEVT_MENU, cmd::InfoResourceLibrary);
          info_resource_library(*context_, event);
        },
        frame_, wxSize(267, 185));
    resources_->setAddDialog([](wxWindow* parent, Storepoint& storepoint) {
      return ui::wx::run_add_resource_assignment_dialog(storepoint, parent);
    });
    resources_->Bind(wxEVT_BUTTON, &ProjectView::onResourcesApply, this, AssignResources::apply_id);
    takePanePlace(resources_place_, *resources_);
    ActivitySelection nothing;
    boost::uuids::uuid storepoint{};
    if (ActivitySelection* selection = paneSelection(nothing, storepoint)) {
      resources_->syncToSelection(*selection, storepoint);
    }
  }
  return resources_;
}

void ProjectView::syncLayoutViews() {
  Project* shown = project();
  if (notebook_ == nullptr) {
    return;
  }
  const std::vector<boost::uuids::uuid> listed = shown != nullptr && !shown->layoutSets().empty()
                                                     ? shown->activeLayoutSet().layouts
                                                     : std::vector<boost::uuids::uuid>{};
  for (std::size_t page = 0; page < notebook_->GetPageCount();) {
    auto* window = dynamic_cast<LayoutViewWindow*>(notebook_->GetPage(page));
    if (window == nullptr) {
      ++page;
      continue;
    }
    Layout* layout = window->layout();
    if (layout == nullptr || std::find(listed.begin(), listed.end(), layout->getUuid()) == listed.end()) {
      notebook_->DeletePage(page);
      continue;
    }
    const Layout* current = shown->getLayout(layout->getUuid());
    const wxString name = wxString::FromUTF8(current != nullptr ? current->getName() : layout->getName());
    if (notebook_->GetPageText(page) != name) {
      notebook_->SetPageText(page, name);
    }
    ++page;
  }
  for (const boost::uuids::uuid& uuid : listed) {
    Layout* layout = shown->getLayout(uuid);
    if (layout == nullptr) {
      TVX_LOG_INFO("Layout '{}' referenced in Layout Set is missing", boost::uuids::to_string(uuid));
      TVX_LOG_ERROR("Layout referenced in Layout Set is missing");
      continue;
    }
    bool has_page = false;
    for (std::size_t page = 0; page < notebook_->GetPageCount() && !has_page; ++page) {
      auto* window = dynamic_cast<LayoutViewWindow*>(notebook_->GetPage(page));
      has_page = window != nullptr && window->layout() == layout;
    }
    if (has_page) {
      continue;
    }
    LayoutViewWindow* window = make_layout_view_window(notebook_, context_.get(), *layout);
    if (window == nullptr) {
      continue;
    }
    notebook_->AddPage(window, wxString::FromUTF8(layout->getName()), false, layout_tab_icon(window->chartKind()));
  }
}

LayoutViewWindow* ProjectView::activeLayoutViewWindow() const {
  if (notebook_ == nullptr || notebook_->GetPageCount() == 0) {
    TVX_LOG_ERROR("no active layout view window");
    return nullptr;
  }
  const int selected = notebook_->GetSelection();
  if (selected == wxNOT_FOUND) {
    return nullptr;
  }
  return dynamic_cast<LayoutViewWindow*>(notebook_->GetPage(static_cast<std::size_t>(selected)));
}

LayoutViewWindow* ProjectView::quietActiveLayoutViewWindow() const {
  return notebook_ != nullptr && notebook_->GetPageCount() > 0 ? activeLayoutViewWindow() : nullptr;
}

const ActivitySelection& ProjectView::activeLayoutViewSelection() const {
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  if (window != nullptr) {
    return window->selection();
  }
  TVX_LOG_ERROR("No activity selection available. Using empty activity selection.");
  return empty_activity_selection();
}

bool ProjectView::isLayoutPage(const wxWindow* window) const {
  if (notebook_ == nullptr || window == nullptr) {
    return false;
  }
  for (std::size_t page = 0; page < notebook_->GetPageCount(); ++page) {
    if (notebook_->GetPage(page) == window) {
      return true;
    }
  }
  return false;
}

void ProjectView::showFrame() {
  if (frame_ == nullptr) {
    return;
  }
  syncLayoutViews();
  if (Project* shown = project(); shown != nullptr && shown->isUpdating()) {
    context_->enterUpdateModeMenus();
  }
  frame_->Refresh(true);
  frame_->Layout();
  // Activating the view brings its menus up to date; they are brought up to
  // date here if it was the active view already. Both before the frame
  // shows: the status bar's fields have no size until the toolkit lays the
  // shown frame out, and a text set in between asks to repaint an empty
  // rectangle. The frame's own activation then finds the view current.
  const int menu_updates = context_->state().menu_updates;
  Activate(true);
  if (context_->state().menu_updates == menu_updates) {
    updateMenus();
  }
  frame_->Show(true);
  // Keys typed after the project opens belong to its chart (the toolkit
  // would give them to the first tool of the tool bar).
  focusActiveChart();
  OnChangeFilename();
  const Project* shown_project = project();
  TVX_LOG_INFO("Project frame shown: '{}'", shown_project != nullptr ? shown_project->title() : std::string());
}

// ---- Updates ----

void ProjectView::OnUpdate(wxView*, wxObject* hint) { updates_.onUpdate(hint); }

bool ProjectView::autoScheduling() const {
  const Project* shown = const_cast<ProjectView*>(this)->project();
  return shown != nullptr && shown->autoScheduling();
}

bool ProjectView::scheduleActiveStorepoint() {
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  Storepoint* storepoint = window != nullptr && window->layout() != nullptr ? window->layout()->getStorepoint() : nullptr;
  if (storepoint == nullptr) {
    TVX_LOG_WARN("Scheduling skipped: no active chart window");
    return false;
  }
  scheduler_.schedule(*storepoint, storepoint->getDataDate());
  return true;
}

void ProjectView::showAutoSchedulingState() {
  if (menus_.schedule != nullptr && menus_.schedule->FindItem(cmd::ScheduleAutoScheduling) != nullptr) {
    menus_.schedule->Check(cmd::ScheduleAutoScheduling, autoScheduling());
  }
}

void ProjectView::reorganizePages() {
  // The panes follow the focused activity out of view (a filter hid it) and
  // back.
  const LayoutViewWindow* active = quietActiveLayoutViewWindow();
  const bool focusShown = active != nullptr && active->showsFocused();
  if (notebook_ != nullptr) {
    for (std::size_t page = 0; page < notebook_->GetPageCount(); ++page) {
      if (auto* chart = dynamic_cast<LayoutViewWindow*>(notebook_->GetPage(page))) {
        // Rows change under an open cell editor: its edit goes.
        if (auto* gantt = dynamic_cast<GanttWindow*>(chart); gantt != nullptr && gantt->cellEditor() != nullptr) {
          gantt->cellEditor()->cancelEdit();
        }
        chart->refreshState();
      }
    }
  }
  if (active != nullptr && active->showsFocused() != focusShown) {
    syncPanesToSelection();
  }
  updateAllStatusTexts();
}

bool ProjectView::hasSelectedActivity() const {
  return !activeLayoutViewSelection().empty();
}

void ProjectView::scrollToFocusedActivity() { scrollToActivity(activeLayoutViewSelection().focused(), 2); }

void ProjectView::refreshAllPages() {
  if (notebook_ == nullptr) {
    return;
  }
  for (std::size_t page = 0; page < notebook_->GetPageCount(); ++page) {
    wxWindow* window = notebook_->GetPage(page);
    window->Refresh(true);
    window->Update();
  }
}

void ProjectView::scrollToActivity(const Activity* activity, int mode) {
  if (LayoutViewWindow* chart = quietActiveLayoutViewWindow()) {
    chart->scrollToActivity(activity, mode);
    return;
  }
  TVX_LOG_ERROR("Trying to scroll to activity in unsupported layout view window");
}

// ---- The command context ----

Layout* ProjectView::activeLayout() const {
  LayoutViewWindow* window = quietActiveLayoutViewWindow();
  return window != nullptr ? window->layout() : nullptr;
}

void ProjectView::updateAllViews(const ProjectViewUpdateHints* hints) {
  wxDocument* document = GetDocument();
  if (document == nullptr) {
    return;
  }
  // The toolkit's hint parameter is not const; nobody keeps or changes it.
  document->UpdateAllViews(nullptr, const_cast<ProjectViewUpdateHints*>(hints));
}

// ---- Closing, activation, title ----

bool ProjectView::OnClose(bool delete_window) {
  TVX_LOG_INFO("----------------------------");
  TVX_LOG_INFO("Close view started");
  TVX_LOG_INFO("----------------------------");
  closing_ = true;
  // Column widths still waiting for the end of a resize.
  for (PredSuccPanel* panel : {predecessors_, successors_}) {
    if (panel != nullptr) {
      panel->flushColumnWidths();
    }
  }
  wxDocManager* manager = GetDocumentManager();
  const std::size_t documents_before = manager != nullptr ? manager->GetDocumentsVector().size() : 0;
  if (!wxView::OnClose(delete_window)) {
    // Both flags go back, so that a later close decides afresh.
    closing_ = false;
    closed_by_file_close_ = false;
    return false;
  }
  const MainFrameAfterClose after = main_frame_after_close(documents_before, closed_by_file_close_);
  if (after != MainFrameAfterClose::Nothing) {
    wxTheApp->CallAfter([after] {
      wxWindow* main = nullptr;
      if (TarvenaApp* app = tarvena_app()) {
        main = app->mainFrame();
      } else {
        main = wxTheApp->GetTopWindow();
      }
      // The main frame may be gone by the time the call runs.
      if (main == nullptr || wxTopLevelWindows.Find(main) == nullptr || wxPendingDelete.Member(main)) {
        return;
      }
      if (after == MainFrameAfterClose::Show) {
        main->Show(true);
      } else {
        main->Close(false);
      }
    });
  }
  if (frame_ != nullptr) {
    frame_->setClosing();
    if (ProjectDocument* shown = document()) {
      frame_->holdProject(shown->takeProject());
    }
  }
  TVX_LOG_INFO("Close view finished");
  TVX_LOG_INFO("----------------------------");
  return true;
}

void ProjectView::OnActivateView(bool activate, wxView*, wxView* deactive_view) {
  // Every change inside the view brings the menus up to date; what changes
  // outside it (the clipboard, the options, another project) changes while
  // another window is active, and any such window takes the place of the
  // manager's current view (a deactivation clears it). An activation of the
  // current view (the frame's own activation after the document manager's,
  // at an open) leaves nothing to bring up to date.
  if (activate && !closing_ && deactive_view != this) {
    updateMenus();
  }
}

void ProjectView::OnChangeFilename() {
  wxDocument* document = GetDocument();
  if (frame_ == nullptr || document == nullptr) {
    return;
  }
  const wxString path = document->GetFilename();
  const wxString title = document->GetTitle();
  const ProjectDocument* project_document = this->document();
  const bool read_only = project_document != nullptr && project_document->readOnly();
  frame_->SetTitle(wxString::FromUTF8(
      project_frame_title(path.utf8_string(), title.utf8_string(), document->IsModified(), read_only)));
}

} // namespace tvx::app
