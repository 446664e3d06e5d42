#include "tvx/app/project_document.hpp"

#include "tvx/app/startup_steps.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/convert/project_file/project_file_load.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"

namespace tvx::app {

wxIMPLEMENT_DYNAMIC_CLASS(ProjectDocument, wxDocument);
wxIMPLEMENT_DYNAMIC_CLASS(ProjectView, wxView);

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

bool ProjectView::OnCreate(wxDocument* document, long) {
  auto* project_document = dynamic_cast<ProjectDocument*>(document);
  TarvenaApp* app = tarvena_app();
  ProjectFrame* frame = app ? app->createChildFrame(project_document, this)
                            : new ProjectFrame(document, this, nullptr, application_name, wxSize(1366, 768));
  SetFrame(frame);
  return true;
}

void ProjectView::showFrame() {
  auto* frame = dynamic_cast<wxTopLevelWindow*>(GetFrame());
  if (frame == nullptr) {
    return;
  }
  auto* document = dynamic_cast<ProjectDocument*>(GetDocument());
  if (document != nullptr && document->project() != nullptr) {
    frame->SetTitle(wxString::FromUTF8(document->project()->title()));
  }
  frame->Show(true);
  Activate(true);
  TVX_LOG_INFO("Project frame shown: '{}'", frame->GetTitle().utf8_string());
}

bool ProjectView::OnClose(bool delete_window) {
  if (!wxView::OnClose(delete_window)) {
    return false;
  }
  auto* frame = dynamic_cast<ProjectFrame*>(GetFrame());
  auto* document = dynamic_cast<ProjectDocument*>(GetDocument());
  if (frame != nullptr && document != nullptr) {
    frame->holdProject(document->takeProject());
  }
  Activate(false);
  return true;
}

ProjectFrame::ProjectFrame(wxDocument* document, wxView* view, wxFrame* parent, const wxString& title,
                           const wxSize& size)
    : wxDocChildFrame(document, view, parent, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE,
                      "frame") {}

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
