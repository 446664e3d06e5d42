#pragma once

// The least of the project document that the application needs: a
// document that opens a project file (its view is in project_view.hpp, its
// frame in project_frame.hpp).

#include <wx/docview.h>

#include <memory>

namespace tvx {
class Project;
}

namespace tvx::app {

class ProjectDocument : public wxDocument {
public:
  ProjectDocument();
  ~ProjectDocument() override;

  Project* project() const { return project_.get(); }
  // Takes the project over; the previous one is freed.
  void setProject(std::unique_ptr<Project> project);
  std::unique_ptr<Project> takeProject();

  // Opens the file, then shows the views' frames titled by the project.
  bool OnOpenDocument(const wxString& file) override;
  bool DoOpenDocument(const wxString& file) override;
  bool DoSaveDocument(const wxString& file) override;

private:
  std::unique_ptr<Project> project_;
  wxDECLARE_DYNAMIC_CLASS(ProjectDocument);
};

} // namespace tvx::app
