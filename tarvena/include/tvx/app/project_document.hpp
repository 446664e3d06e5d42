#pragma once

// The least of the project document and its child frame that the
// application needs: a document that opens a project file and the frame
// that shows it (its view is in project_view.hpp).

#include <wx/docview.h>
#include <wx/fdrepdlg.h>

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

// The project's child frame. It keeps the project of its closed document
// until it is destroyed, then hands it to the application's deferred
// destruction.
class ProjectFrame : public wxDocChildFrame {
public:
  ProjectFrame(wxDocument* document, wxView* view, wxFrame* parent, const wxString& title, const wxSize& size);
  ~ProjectFrame() override;

  // Takes the project of the closing document, so that it outlives the
  // document and the frame's pending calls.
  void holdProject(std::unique_ptr<Project> project);

  // Set when the project view is destroyed: the chart windows' handlers
  // then do nothing.
  bool closing() const { return closing_; }
  void setClosing(bool closing) { closing_ = closing; }

  // Id of the quick-filter field and of its accelerator.
  static constexpr int quick_filter_id = 1377;

  void onFindNextClick(wxFindDialogEvent& event);
  void onReplaceClick(wxFindDialogEvent& event);
  void onReplaceAllClick(wxFindDialogEvent& event);
  void onFindClose(wxFindDialogEvent& event);
  void onQuickFilterText(wxCommandEvent& event);
  void onQuickFilterEnter(wxCommandEvent& event);
  void onQuickFilterFocus(wxCommandEvent& event);
  void onCloseWindow(wxCloseEvent& event);
  void onIconize(wxIconizeEvent& event);
  void onMouseLeave(wxMouseEvent& event);

private:
  std::unique_ptr<Project> project_;
  bool closing_ = false;
  wxDECLARE_EVENT_TABLE();
};

} // namespace tvx::app
