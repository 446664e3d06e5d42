#pragma once

// The least of the document, view and child frame of a project that the
// application needs: a document that opens a project file, its view and
// the frame that shows it.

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

  bool DoOpenDocument(const wxString& file) override;
  bool DoSaveDocument(const wxString& file) override;

private:
  std::unique_ptr<Project> project_;
  wxDECLARE_DYNAMIC_CLASS(ProjectDocument);
};

class ProjectView : public wxView {
public:
  bool OnCreate(wxDocument* document, long flags) override;
  void OnDraw(wxDC*) override {}
  bool OnClose(bool delete_window) override;

private:
  wxDECLARE_DYNAMIC_CLASS(ProjectView);
};

class ProjectFrame : public wxDocChildFrame {
public:
  ProjectFrame(wxDocument* document, wxView* view, wxFrame* parent, const wxString& title, const wxSize& size);
  // Hands the project to the application's deferred destruction.
  ~ProjectFrame() override;
};

} // namespace tvx::app
