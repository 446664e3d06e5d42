#include "tvx/app/project_document.hpp"

#include "tvx/app/project_view.hpp"

#include "tvx/app/startup_steps.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx::app {

wxIMPLEMENT_DYNAMIC_CLASS(ProjectDocument, wxDocument);

ProjectDocument::ProjectDocument() = default;
ProjectDocument::~ProjectDocument() = default;

void ProjectDocument::setProject(std::unique_ptr<Project> project) { project_ = std::move(project); }

std::unique_ptr<Project> ProjectDocument::takeProject() { return std::move(project_); }

bool ProjectDocument::OnOpenDocument(const wxString& file) {
  if (!wxDocument::OnOpenDocument(file)) {
    return false;
  }
  for (wxView* view : GetViewsVector()) {
    if (auto* project_view = dynamic_cast<ProjectView*>(view)) {
      project_view->showFrame();
    }
  }
  return true;
}

bool ProjectDocument::DoOpenDocument(const wxString& file) {
  const std::string path = file.utf8_string();
  try {
    std::unique_ptr<Project> project = load_tarvena_project_from_path(std::filesystem::path(path), nullptr);
    if (!project) {
      return false;
    }
    setProject(std::move(project));
    return true;
  } catch (const std::exception& error) {
    TVX_LOG_WARN("Could not open project '{}': {}", path, error.what());
    return false;
  }
}

bool ProjectDocument::DoSaveDocument(const wxString& file) {
  TVX_LOG_WARN("Saving '{}' is not available yet", file.utf8_string());
  return false;
}

// clang-format off
wxBEGIN_EVENT_TABLE(ProjectFrame, wxDocChildFrame)
  EVT_FIND(wxID_ANY, ProjectFrame::onFindNextClick)
  EVT_FIND_NEXT(wxID_ANY, ProjectFrame::onFindNextClick)
  EVT_FIND_REPLACE(wxID_ANY, ProjectFrame::onReplaceClick)
  EVT_FIND_REPLACE_ALL(wxID_ANY, ProjectFrame::onReplaceAllClick)
  EVT_FIND_CLOSE(wxID_ANY, ProjectFrame::onFindClose)
  EVT_TEXT(ProjectFrame::quick_filter_id, ProjectFrame::onQuickFilterText)
  EVT_TEXT_ENTER(ProjectFrame::quick_filter_id, ProjectFrame::onQuickFilterEnter)
  EVT_MENU(ProjectFrame::quick_filter_id, ProjectFrame::onQuickFilterFocus)
  EVT_ICONIZE(ProjectFrame::onIconize)
  EVT_LEAVE_WINDOW(ProjectFrame::onMouseLeave)
wxEND_EVENT_TABLE()
// clang-format on

ProjectFrame::ProjectFrame(wxDocument* document, wxView* view, wxFrame* parent, const wxString& title,
                           const wxSize& size)
    : wxDocChildFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE,
                      "frame") {
  // The toolkit's child frame binds its own close handler, and bound
  // handlers run before event tables: bound after it, this one runs first
  // and is the only one.
  Bind(wxEVT_CLOSE_WINDOW, &ProjectFrame::onCloseWindow, this);
}

ProjectFrame::~ProjectFrame() {
  // The document may be gone already: only the project held here is handed on.
  if (project_) {
    if (TarvenaApp* app = tarvena_app()) {
      app->deferDestruction(std::move(project_));
    }
  }
  TVX_LOG_INFO("Project frame destructed");
}

void ProjectFrame::holdProject(std::unique_ptr<Project> project) { project_ = std::move(project); }

} // namespace tvx::app

namespace tvx::app {

// Find and replace arrive with the find dialog of the project frame.
void ProjectFrame::onFindNextClick(wxFindDialogEvent&) { TVX_LOG_INFO("Find next"); }
void ProjectFrame::onReplaceClick(wxFindDialogEvent&) { TVX_LOG_INFO("Replace"); }
void ProjectFrame::onReplaceAllClick(wxFindDialogEvent&) { TVX_LOG_INFO("Replace all"); }

void ProjectFrame::onFindClose(wxFindDialogEvent& event) {
  if (wxFindReplaceDialog* dialog = event.GetDialog()) {
    dialog->Destroy();
  }
}

void ProjectFrame::onQuickFilterText(wxCommandEvent&) {}
void ProjectFrame::onQuickFilterEnter(wxCommandEvent&) { TVX_LOG_INFO("Quick filter"); }

void ProjectFrame::onQuickFilterFocus(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Quick Filter Focus");
  if (wxWindow* field = FindWindow(quick_filter_id)) {
    field->SetFocus();
  }
  TVX_LOG_INFO("Leaving Quick Filter Focus");
}

// The one close handler: the toolkit's child-frame path closes the view
// (and may refuse), and the toolkit destroys the children in order.
void ProjectFrame::onCloseWindow(wxCloseEvent& event) {
  TVX_LOG_INFO("Project frame closing");
  if (!CloseView(event)) {
    event.Veto();
    return;
  }
  TVX_LOG_INFO("Close view true");
  Destroy();
}

// The chart windows' remembered scenes are cleared here once they exist.
void ProjectFrame::onIconize(wxIconizeEvent& event) { event.Skip(); }

void ProjectFrame::onMouseLeave(wxMouseEvent& event) {
  SetCursor(wxCursor(wxCURSOR_ARROW));
  event.Skip();
}

} // namespace tvx::app
