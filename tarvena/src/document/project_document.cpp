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

} // namespace tvx::app
