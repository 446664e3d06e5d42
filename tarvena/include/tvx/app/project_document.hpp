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

  // Opens the file, then shows the views' frames titled by the project.
  bool OnOpenDocument(const wxString& file) override;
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
  // Shows the frame, kept hidden since its creation, titled by the project.
  void showFrame();

private:
  wxDECLARE_DYNAMIC_CLASS(ProjectView);
};

class ProjectFrame : public wxDocChildFrame {
public:
  ProjectFrame(wxDocument* document, wxView* view, wxFrame* parent, const wxString& title, const wxSize& size);
  // Hands the project it holds to the application's deferred destruction.
  ~ProjectFrame() override;

  // Takes the project of the closing document, so that it outlives the
  // document and the frame's pending calls.
  void holdProject(std::unique_ptr<Project> project);

private:
  std::unique_ptr<Project> project_;
};

} // namespace tvx::app
