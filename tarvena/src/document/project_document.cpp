/*
 * Ties a project and its file to the document and view classes of wxWidgets. Creating and opening
 * fill project_ first, then build the view through createViewForArrival() and last show the frame
 * through showArrivedProject(); once a view exists, setProject() refuses to swap the project.
 * Reading, saving and locking go through file_, exports through runExport(), and questions through
 * document_dialogs(). The modified state lives both in the base class and in the command
 * processor, and Modify() keeps the two in step.
 */
#include "tvx/app/project_document.hpp"

#include "tvx/app/project_arrival.hpp"

#include "tvx/app/active_layout_source.hpp"
#include "tvx/app/document_dialogs.hpp"
#include "tvx/app/document_file.hpp"
#include "tvx/app/column_fitting.hpp"
#include "tvx/app/project_exports.hpp"
#include "tvx/app/recent_files_history.hpp"
#include "tvx/app/sample_project_copy.hpp"
#include "tvx/app/saved_point_command_processor.hpp"
#include "tvx/app/startup_steps.hpp"
#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/convert/file_format/file_progress.hpp"
#include "tvx/core/layout/layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/progress_dialog.hpp"

#include <wx/cmdproc.h>
#include <wx/eventfilter.h>
#include <wx/stdpaths.h>

#include <chrono>
#include <optional>
#include <utility>

namespace tvx::app {
namespace {

namespace fs = std::filesystem;

fs::path document_path(const wxString& file) { return fs::path(file.utf8_string()); }

// The application's main frame the manager knows; null without one.
wxWindow* main_frame_of(wxDocManager* manager) {
  const auto* known = dynamic_cast<ProjectDocManager*>(manager);
  // mainFrame() gives a callable that may be unset, so it is tested before the second pair of
  // parentheses calls it.
  return known != nullptr && known->mainFrame() ? known->mainFrame()() : nullptr;
}

fs::path samples_folder_of(wxDocManager* manager) {
  const auto* projects = dynamic_cast<const ProjectDocManager*>(manager);
  return projects != nullptr ? projects->samplesFolder() : fs::path();
}

void show_main_frame_when_alone(wxDocManager* manager) {
  wxWindow* main = main_frame_of(manager);
  if (main == nullptr) {
    return;
  }
  // The document that failed still counts while it is being discarded.
  if (manager->GetDocumentsVector().size() <= 1) {
    main->Show();
  }
}

void hide_main_frame(wxDocManager* manager) {
  if (wxWindow* main = main_frame_of(manager)) {
    main->Hide();
  }
}

// Marks a document busy for the length of an operation.
struct DocumentBusy {
  explicit DocumentBusy(bool& flag) : flag_(flag) { flag_ = true; }
  // Clears the flag on every way out, early returns and exceptions included. It does not restore
  // an earlier value, so two of these on one flag must not overlap: the inner one would end the
  // busy state too soon.
  ~DocumentBusy() { flag_ = false; }
  DocumentBusy(const DocumentBusy&) = delete;
  DocumentBusy& operator=(const DocumentBusy&) = delete;

private:
  bool& flag_;
};

} // namespace

// The base makes its file history in Initialize(): called here, once this
// class's OnCreateFileHistory() is the one the call reaches.
ProjectDocManager::ProjectDocManager()
    : wxDocManager(0, false),
      samples_folder_(samples_directory(
          application_directory_of(fs::path(wxStandardPaths::Get().GetExecutablePath().utf8_string())))) {
  Initialize();
}

wxString ProjectDocManager::MakeNewDocumentName() {
  // The counter rises with each name asked for, so a number is used up even when the new project
  // is then cancelled.
  return wxString::Format("New Project %d", m_defaultDocumentNameCounter++);
}

// The manager takes ownership and deletes the history.
wxFileHistory* ProjectDocManager::OnCreateFileHistory() { return new RecentFilesHistory; }

wxIMPLEMENT_DYNAMIC_CLASS(ProjectDocument, wxDocument);

// file_ is made here and used without a null check below. project_ can become null later, through
// takeProject() or a failed open, and is checked before saving and exporting.
ProjectDocument::ProjectDocument() : project_(std::make_unique<Project>()), file_(std::make_unique<DocumentFile>()) {}

ProjectDocument::~ProjectDocument() = default;

// Taken by reference, so that a refusal leaves the project with the caller; it is moved from only
// on success.
bool ProjectDocument::setProject(std::unique_ptr<Project>& project) {
  if (!GetViewsVector().empty()) {
    TVX_LOG_ERROR("Refusing to replace the project of a document that has a view");
    return false;
  }
  project_ = std::move(project);
  return true;
}

// Inside the body the named parameter is an lvalue, so this calls the overload above and not
// itself.
bool ProjectDocument::setProject(std::unique_ptr<Project>&& project) { return setProject(project); }

std::unique_ptr<Project> ProjectDocument::takeProject() { return std::move(project_); }

bool ProjectDocument::readOnly() const { return file_->readOnly(); }

bool ProjectDocument::holdsLock() const { return file_->holdsLock(); }

wxCommandProcessor* ProjectDocument::OnCreateCommandProcessor() {
  // Calls the base's Modify() directly: this class's own would call back into the processor.
  return new SavedPointCommandProcessor([this](bool modified) { wxDocument::Modify(modified); });
}

void ProjectDocument::Modify(bool mod) {
  // The processor's saved point is moved along with the base's flag; a processor of another type,
  // or none, is skipped.
  if (auto* processor = dynamic_cast<SavedPointCommandProcessor*>(GetCommandProcessor())) {
    if (mod) {
      processor->noteChange();
    } else {
      processor->markSaved();
    }
  }
  wxDocument::Modify(mod);
}

bool ProjectDocument::OnCreate(const wxString& path, long flags) {
  TVX_LOG_INFO("Creating document. Path: '{}'", path.utf8_string());
  hide_main_frame(GetDocumentManager());
  // Opened files get their project and view in OnOpenDocument(). Silent new documents, such as
  // those of open_imported_project(), get them from their caller, so neither sees the dialog.
  if ((flags & wxDOC_NEW) == 0 || (flags & wxDOC_SILENT) != 0) {
    return true;
  }
  DocumentBusy busy(busy_);
  // A missing dialog counts as a cancelled one. Returning false makes wxWidgets discard the
  // document.
  const std::optional<NewProjectChoice> choice = document_dialogs().newProject
                                                     ? document_dialogs().newProject(local_today())
                                                     : std::optional<NewProjectChoice>{};
  if (!choice) {
    show_main_frame_when_alone(GetDocumentManager());
    return false;
  }
  ui::wx::create_new_project(*project_, *choice);
  fit_columns_to_values(*project_);
  if (createViewForArrival() == nullptr) {
    TVX_LOG_ERROR("CreateView returned null view");
    show_main_frame_when_alone(GetDocumentManager());
    return false;
  }
  // Showing the frame refreshes its menus.
  showArrivedProject();
  // The starter content is scheduled and laid out before the user sees it.
  ProjectViewUpdateHints created(ProjectViewUpdateHints::ForceReschedule | ProjectViewUpdateHints::Reorganize |
                                     ProjectViewUpdateHints::SyncUI | ProjectViewUpdateHints::RefreshAllWindows,
                                 "document created");
  UpdateAllViews(nullptr, &created);
  return true;
}

bool ProjectDocument::OnNewDocument() {
  creating_new_ = true;
  const bool created = wxDocument::OnNewDocument();
  creating_new_ = false;
  // A new or imported project has no file of its own yet: until it is saved
  // it counts as modified, so that closing it asks whether to save it.
  if (created) {
    // The base clears the modified flag itself, so this has to come after its OnNewDocument().
    Modify(true);
  }
  return created;
}

bool ProjectDocument::OnOpenDocument(const wxString& file) {
  DocumentBusy busy(busy_);
  const auto start = std::chrono::steady_clock::now();
  TVX_LOG_INFO("Opening project begins .......................................................");
  // Until the read succeeds the document holds no project, and a failed open leaves it that way.
  project_.reset();
  const fs::path path = document_path(file);

  std::unique_ptr<ui::wx::ProgressDialog> progress;
  // Made at the first report (the reader reports once an activity): the
  // later ones find it, or its absence, at once.
  bool progress_sought = false;
  const auto progress_dialog = [&]() -> ui::wx::ProgressDialog* {
    if (std::exchange(progress_sought, true)) {
      return progress.get();
    }
    const auto* manager = dynamic_cast<ProjectDocManager*>(GetDocumentManager());
    if (wxTheApp != nullptr && manager != nullptr && manager->mainFrame()) {
      progress = std::make_unique<ui::wx::ProgressDialog>("Loading " + wxString::FromUTF8(path.stem().string()),
                                                          manager->mainFrame()());
      progress->Show();
    }
    return progress.get();
  };
  DocumentPrompts prompts = document_dialogs().prompts;
  // Messages are not hidden behind the progress window.
  prompts.message = [&progress, base = prompts.message](std::string_view caption, std::string_view text) {
    // The dialog is captured by reference because it does not exist yet when this lambda is made.
    if (progress) {
      progress->Hide();
    }
    if (base) {
      base(caption, text);
    }
    if (progress) {
      progress->Show();
    }
  };
  const auto reading = [&](double fraction, std::string_view text) {
    if (ui::wx::ProgressDialog* dialog = progress_dialog()) {
      // Reading fills the first three quarters of the bar: half read shows as 0.375. The rest is
      // left for building the interface.
      dialog->update(fraction * 0.75, text);
    }
  };
  // The reader reports once an activity: the dialog hears of each rise of
  // a two-thousandth of the reading and of every change of text (finer than
  // its bar), the rest held back by a comparison inline in the reader.
  const FileProgress whole(reading);
  const FileProgress told = FileProgress::share(whole, 0.0, 1.0);
  const bool sample = is_sample_project(path, samples_folder_of(GetDocumentManager()));
  std::unique_ptr<Project> project;
  try {
    // A sample is opened as a copy, so its file is neither held nor locked.
    project = sample ? file_->openCopy(path, prompts, told) : file_->open(path, prompts, told);
  } catch (...) {
    // The handle and the lock file would otherwise outlive the failed open for as long as this
    // document does.
    file_->close();
    throw;
  }
  if (!project) {
    // file_ has already shown whatever message there is; only the main frame is left to bring
    // back.
    show_main_frame_when_alone(GetDocumentManager());
    return false;
  }
  // The project and its fonts have to be in place before createViewForArrival() builds a view on
  // them.
  project_ = std::move(project);
  // Drawing and measuring use the fonts the user sees.
  project_->refreshLayoutFonts([](const Font& font) { return ui::wx::to_font(ui::wx::to_wxFont(font)); });
  if (ui::wx::ProgressDialog* dialog = progress_dialog()) {
    dialog->update(0.75, "Preparing interface");
  }
  if (createViewForArrival() == nullptr) {
    TVX_LOG_ERROR("Could not create view");
    // The read succeeded, so the file may be held and locked by now and has to be given up.
    file_->close();
    show_main_frame_when_alone(GetDocumentManager());
    return false;
  }
  if (sample) {
    const fs::path copy = sample_copy_path(path, user_documents_folder(), open_document_test(GetDocumentManager()));
    TVX_LOG_INFO("Opened the sample '{}' as a copy named '{}'", path.string(), copy.string());
    SetTitle(wxString::FromUTF8(copy.filename().string()));
    SetFilename(wxString::FromUTF8(copy.string()), true);
    // wxDocument::Save() turns into Save As for a document not saved yet, so the path set above is
    // a proposal and nothing is written there unasked.
    SetDocumentSaved(false);
  } else {
    SetFilename(file, true);
    SetDocumentSaved(true);
  }
  // Applies to samples as well: closing one that was not edited asks nothing.
  Modify(false);
  TVX_LOG_INFO("Time to load project: {}ms",
               std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
  if (progress) {
    progress->update(1.0, "");
  }
  TVX_LOG_INFO("Opening project finished .....................................................");
  // The progress window goes before the project's frame appears.
  progress.reset();
  showArrivedProject();
  return true;
}

wxView* ProjectDocument::createViewForArrival() {
  wxDocTemplate* document_template = GetDocumentTemplate();
  if (document_template == nullptr) {
    return nullptr;
  }
  // Holds the flag for just the CreateView() call and clears it on return or exception.
  struct Awaiting {
    bool& flag;
    explicit Awaiting(bool& f) : flag(f) { flag = true; }
    ~Awaiting() { flag = false; }
    Awaiting(const Awaiting&) = delete;
    Awaiting& operator=(const Awaiting&) = delete;
  } awaiting(views_await_arrival_);
  return document_template->CreateView(this, 0);
}

// The base deletes a document whose last view is gone. A view that fails during its creation is
// removed again, and without this guard the document would be deleted while the caller of
// createViewForArrival() is still using it.
void ProjectDocument::OnChangedViewList() {
  if (!views_await_arrival_) {
    wxDocument::OnChangedViewList();
  }
}

void ProjectDocument::showArrivedProject() {
  for (wxView* view : GetViewsVector()) {
    if (auto* arrival = dynamic_cast<ProjectArrival*>(view)) {
      arrival->showFrame();
    }
  }
}

bool ProjectDocument::OnSaveDocument(const wxString& file) {
  wxWindow* window = GetDocumentWindow();
  // Keeps the window from handling events while the save runs. It is optional because the blocker
  // needs a window, and it stands outside the if so that it lasts until the function returns.
  std::optional<wxEventBlocker> blocker;
  if (window != nullptr) {
    blocker.emplace(window);
  }
  if (project_ == nullptr) {
    TVX_LOG_ERROR("Could not save document: it holds no project");
    return false;
  }
  // Checked against the target, so Save As into the samples folder is refused like a plain save.
  if (is_sample_project(document_path(file), samples_folder_of(GetDocumentManager()))) {
    TVX_LOG_WARN("Refusing to save over the sample folder's '{}'", file.utf8_string());
    document_dialogs().prompts.tell(document_messages::sample_folder_caption, document_messages::sample_folder);
    return false;
  }
  DocumentBusy busy(busy_);
  DocumentSaveOptions options;
  options.compressed = project_->saveCompressed();
  // GetFilename() is still the old path here; save() compares it with the target to tell a save in
  // place from a Save As. SetFilename() must therefore wait until the save is done, and a failed
  // save leaves the name and modified flag unchanged.
  if (!file_->save(document_path(file), document_path(GetFilename()), *project_, document_dialogs().prompts,
                   options)) {
    return false;
  }
  Modify(false);
  SetFilename(file, false);
  SetDocumentSaved(true);
  return true;
}

bool ProjectDocument::OnCloseDocument() {
  if (!wxDocument::OnCloseDocument()) {
    TVX_LOG_ERROR("Document closing base unsuccessful");
    return false;
  }
  // The file and its lock are held until the base has agreed to close.
  file_->close();
  TVX_LOG_INFO("Document closing successful");
  return true;
}

bool ProjectDocument::OnSaveModified() {
  const auto& ask = document_dialogs().prompts.saveChanges;
  if (!IsModified() || !ask) {
    return wxDocument::OnSaveModified();
  }
  switch (ask(GetUserReadableName().utf8_string())) {
  case SaveAnswer::Yes:
    // A failed save or a cancelled Save As returns false as well, which keeps the document open.
    return Save();
  case SaveAnswer::No:
    // The changes are given up, so the document no longer counts as modified.
    Modify(false);
    return true;
  case SaveAnswer::Cancel:
    break;
  }
  return false;
}

bool ProjectDocument::runExport(ExportKind kind) {
  if (project_ == nullptr) {
    return false;
  }
  // This document's own file is in the list too, so an export cannot replace the project it comes
  // from.
  std::vector<fs::path> open_files;
  if (wxDocManager* manager = GetDocumentManager()) {
    for (wxDocument* document : manager->GetDocumentsVector()) {
      open_files.push_back(document_path(document->GetFilename()));
    }
  }
  // A view without chart windows leaves the choice to the export: the
  // project's first Gantt layout.
  const auto* source = dynamic_cast<const ActiveLayoutSource*>(GetFirstView());
  Layout* layout = source != nullptr ? source->activeLayout() : nullptr;
  // The SDEF dialog stores its values in the project: a change to them is a
  // change of the document, or closing unsaved would drop what was typed.
  const SdefExportSettings sdef_before = std::as_const(*project_).sdefExportSettings();
  const bool exported =
      run_export(kind, *project_, layout, document_path(GetFilename()), open_files, document_dialogs().exports);
  // Compared whatever the export returned: values typed before the file dialog was cancelled are
  // in the project all the same.
  if (std::as_const(*project_).sdefExportSettings() != sdef_before) {
    Modify(true);
  }
  return exported;
}

bool ProjectDocument::onExportMicrosoftProject(bool xml) {
  return runExport(xml ? ExportKind::MicrosoftProjectXml : ExportKind::Mpx);
}
bool ProjectDocument::onExportCsv() { return runExport(ExportKind::Csv); }
bool ProjectDocument::onExportXer() { return runExport(ExportKind::Xer); }
bool ProjectDocument::onExportSdef() { return runExport(ExportKind::Sdef); }
bool ProjectDocument::onExportExcel() { return runExport(ExportKind::Excel); }
bool ProjectDocument::onExportRelationships() { return runExport(ExportKind::Relationships); }

} // namespace tvx::app
