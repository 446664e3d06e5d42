#pragma once

// The least of the project document that the application needs: a
// document that opens a project file (its view is in project_view.hpp, its
// frame in project_frame.hpp).

#include <wx/docview.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

namespace tvx {
class Project;
}

namespace tvx::app {

class DocumentFile;
enum class ExportKind : std::uint8_t;

// The application's document manager: names new documents "New Project 1",
// "New Project 2", ... It knows the application's main frame, which the
// documents hide while a project is open, show again when the last one
// failed and open their progress over; none without the application. Its
// file history is a RecentFilesHistory (recent_files_history.hpp).
class ProjectDocManager : public wxDocManager {
public:
  ProjectDocManager();
  wxString MakeNewDocumentName() override;
  wxFileHistory* OnCreateFileHistory() override;
  void setMainFrame(std::function<wxWindow*()> main_frame) { main_frame_ = std::move(main_frame); }
  const std::function<wxWindow*()>& mainFrame() const { return main_frame_; }

  // The folder whose projects open as copies (sample_project_copy.hpp): the
  // running program's samples folder unless set otherwise.
  const std::filesystem::path& samplesFolder() const { return samples_folder_; }
  void setSamplesFolder(std::filesystem::path folder) { samples_folder_ = std::move(folder); }

private:
  std::function<wxWindow*()> main_frame_;
  std::filesystem::path samples_folder_;
};

// One open project: the project, its open file, its lock and whether it is
// read-only (document_file.hpp), and the open, save, create, close and
// export operations. What it asks the user goes through document_dialogs().
class ProjectDocument : public wxDocument {
public:
  ProjectDocument();
  ~ProjectDocument() override;

  Project* project() const { return project_.get(); }
  // Takes the project over; the previous one is freed. Refused (logged,
  // false, the argument kept) once the document has a view, whose windows
  // may still point into the previous project.
  bool setProject(std::unique_ptr<Project>& project);
  bool setProject(std::unique_ptr<Project>&& project);
  std::unique_ptr<Project> takeProject();

  bool OnCreate(const wxString& path, long flags) override;
  // One that writes the Edit menu's Undo and Redo items only when they
  // change and knows the undo stack's saved point: undo back to it clears the
  // modified mark (saved_point_command_processor.hpp).
  wxCommandProcessor* OnCreateCommandProcessor() override;
  // Unmodified makes the current position the saved point. Modified outside
  // a command being done, undone or redone is a change no undo takes back:
  // the document stays modified until it is saved.
  void Modify(bool mod) override;
  // The base's new document, marked modified: it was never saved.
  bool OnNewDocument() override;
  // A project of the samples folder opens as a copy: named after the sample
  // in the user's documents folder and not yet saved, so that Save asks
  // where; the sample's file is neither held nor locked.
  bool OnOpenDocument(const wxString& file) override;
  // Refuses (after its message) to write into the samples folder.
  bool OnSaveDocument(const wxString& file) override;
  bool OnCloseDocument() override;
  // Asks through document_dialogs() whether to save a modified project
  // before it closes: false keeps it open.
  bool OnSaveModified() override;

  // Makes the document's view with its frame kept hidden, for a caller that
  // puts the document in place (file name, title, state) and then shows it
  // with showArrivedProject: the frame shows once. Null when the template
  // made none.
  wxView* createViewForArrival();
  void showArrivedProject();
  // A view made now leaves its frame hidden for showArrivedProject.
  bool viewsAwaitArrival() const { return views_await_arrival_; }
  // The base deletes a document whose last view goes. A view that fails to
  // arrive goes at once, under the caller still making the document: that
  // caller disposes of the document on the failure instead.
  void OnChangedViewList() override;

  bool readOnly() const;
  bool holdsLock() const;
  // An open, save or create is running (auto-save skips the document).
  bool busy() const { return busy_ || project_ == nullptr; }

  // Tools > Export ...: true when the file was written.
  bool onExportMicrosoftProject(bool xml);
  bool onExportCsv();
  bool onExportXer();
  bool onExportSdef();
  bool onExportExcel();
  bool onExportRelationships();

private:
  bool runExport(ExportKind kind);

  std::unique_ptr<Project> project_;
  std::unique_ptr<DocumentFile> file_;
  bool creating_new_ = false;
  bool busy_ = false;
  bool views_await_arrival_ = false;
  wxDECLARE_DYNAMIC_CLASS(ProjectDocument);
};

} // namespace tvx::app
