/*
 * Keeps auto-save running, ends the program on request without losing modified projects, and takes
 * everything down in OnExit(). The auto-save timer leads to autoSaveOpenProjects(), which hands
 * document snapshots to auto_saver_ and starts a second timer that shows progress while the worker
 * is busy. An end request passes from endOnRequest() to closeForTheEnd(), which puts itself off
 * while a modal dialog runs. The remaining methods prepare images, help, recent files and file
 * dialogs; those for recent files and file dialogs need doc_manager_ to exist already.
 */
#include "tvx/app/tarvena_app.hpp"

#include "tvx/app/auto_save_progress_dialog.hpp"
#include "tvx/app/document_dialogs.hpp"
#include "tvx/app/help_book.hpp"
#include "tvx/app/initialize_logging.hpp"
#include "tvx/app/layout_direction.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/platform/lock_file.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/recent_files_history.hpp"
#include "tvx/app/sample_project_copy.hpp"
#include "tvx/app/startup_steps.hpp"
#include "tvx/app/unhandled_exception.hpp"
#include "tvx/app_utilities/crash/crash_reporter.hpp"
#include "tvx/app_utilities/platform/host_platform.hpp"
#include "tvx/app_utilities/platform/http_client.hpp"
#include "tvx/convert/project_file/project_copy.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/platform/resources_directory.hpp"
#include "tvx/core/platform/standard_paths.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/bitmap_manager.hpp"
#include "tvx/ui/wx/clipboard/activity_data_object.hpp"
#include "tvx/ui/wx/embedded_files.hpp"

#include <spdlog/spdlog.h>

#include <wx/cmndata.h>
#include <wx/docview.h>
#include <wx/evtloop.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>
#include <wx/fs_arc.h>
#include <wx/html/helpctrl.h>
#include <wx/stdpaths.h>
#include <wx/tooltip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>

// Registers the application class without defining main(), so the entry point has to start
// wxWidgets itself.
wxIMPLEMENT_APP_NO_MAIN(tvx::app::TarvenaApp);

namespace tvx::app {

// clang-format off
wxBEGIN_EVENT_TABLE(TarvenaApp, wxApp)
  EVT_TIMER(DeferredDestruction::timer_id, TarvenaApp::onDeferredDestructionTimer)
  EVT_TIMER(TarvenaApp::auto_save_progress_timer_id, TarvenaApp::onAutoSaveProgressTimer)
wxEND_EVENT_TABLE()
// clang-format on

void AutoSaveTimer::Notify() {
  // Null when the running application is missing or of another type.
  if (TarvenaApp* app = tarvena_app()) {
    app->autoSaveOpenProjects();
  }
}

// Lists the open project documents for the auto-saver; documents of other types are skipped. The
// list is built afresh for each run, so the modified and busy flags are those of the moment.
std::vector<AutoSaveDocument> TarvenaApp::autoSaveDocuments() const {
  std::vector<AutoSaveDocument> documents;
  if (doc_manager_ != nullptr) {
    for (wxDocument* document : doc_manager_->GetDocumentsVector()) {
      auto* project_document = dynamic_cast<ProjectDocument*>(document);
      if (project_document == nullptr) {
        continue;
      }
      AutoSaveDocument entry;
      entry.fileName = std::filesystem::path(document->GetFilename().utf8_string());
      entry.modified = document->IsModified();
      entry.busy = project_document->busy();
      // The snapshot holds a bare pointer to the document, so it must be called while that
      // document is still open.
      entry.snapshot = [project_document](const FileProgress& progress) {
        return project_file_text(*project_document->project(), progress);
      };
      if (wxView* view = document->GetFirstView()) {
        entry.window = view->GetFrame();
      }
      documents.push_back(std::move(entry));
    }
  }
  return documents;
}

void TarvenaApp::autoSaveOpenProjects() {
  const std::vector<AutoSaveDocument> documents = autoSaveDocuments();
  auto_saver_.run(documents, AutoSaveSettings::fromConfig(), autoSaveEnabled);
  // The progress timer is needed only while a copy is being written. One that already runs serves
  // the new copy too.
  if (auto_saver_.workerBusy() && !auto_save_progress_timer_.IsRunning()) {
    if (!auto_save_progress_) {
      // The window comes first because the progress object keeps working with it. Both are made on
      // the first busy run and kept until OnExit().
      auto_save_window_ = std::make_unique<ToolkitAutoSaveProgressWindow>();
      auto_save_progress_ = std::make_unique<AutoSaveProgress>(*auto_save_window_, AutoSaveProgress::Clock{},
                                                               [this] { return IsActive(); });
    }
    auto_save_progress_timer_.Start(auto_save_progress_poll_ms, wxTIMER_CONTINUOUS);
  }
}

// True means no change would be lost by closing: either nothing was modified, or each modified
// project got a copy and is now marked unmodified. On false the documents keep their modified
// flags.
bool TarvenaApp::keepModifiedProjectsInCopies() {
  const std::vector<AutoSaveDocument> documents = autoSaveDocuments();
  const auto modified = static_cast<std::uint64_t>(
      std::count_if(documents.begin(), documents.end(), [](const AutoSaveDocument& d) { return d.modified; }));
  if (modified == 0) {
    return true;
  }
  // A copy the timer started is finished first; this run then writes
  // every modified project, whatever the auto-save switch says.
  auto_saver_.wait();
  // The counter runs on across runs, so only its growth counts. With 4 before, 6 after and 3
  // modified projects, 2 is less than 3 and the end is refused.
  const std::uint64_t before = auto_saver_.copiesSaved();
  auto_saver_.run(documents, AutoSaveSettings::fromConfig(), true);
  auto_saver_.wait();
  if (auto_saver_.copiesSaved() - before < modified) {
    TVX_LOG_ERROR("Not ending the program: the changes of a modified project could not be kept in an auto-save copy");
    return false;
  }
  // The changes are in the copies: the projects close without asking.
  for (wxDocument* document : doc_manager_->GetDocumentsVector()) {
    document->Modify(false);
  }
  return true;
}

bool TarvenaApp::endOnRequest() {
  // A repeated request while the end is under way succeeds without writing copies again.
  if (ending_) {
    return true;
  }
  TVX_LOG_INFO("Request to end the program received");
  if (!keepModifiedProjectsInCopies()) {
    return false;
  }
  // Set only once the copies exist, so a refused request can be made again. It must come before
  // the next call, which returns at once without it.
  ending_ = true;
  closeForTheEnd();
  return true;
}

// Closes the program if an end was requested. When a modal dialog runs, it only notes the wait and
// must be called again after the dialogs have closed.
void TarvenaApp::closeForTheEnd() {
  if (!ending_) {
    return;
  }
  // Windows destroyed under a running dialog would leave its caller with
  // dangling windows.
  if (modal_dialogs_.dialogRuns()) {
    // Logged once, however often the call is repeated during the wait.
    if (!end_waits_for_dialogs_) {
      TVX_LOG_INFO("The program ends once the open dialog has closed");
    }
    end_waits_for_dialogs_ = true;
    return;
  }
  if (end_waits_for_dialogs_) {
    end_waits_for_dialogs_ = false;
    // The dialog's caller may have changed a project after it returned.
    if (!keepModifiedProjectsInCopies()) {
      // Withdraws the request: the program runs on, and a later request starts from the beginning.
      ending_ = false;
      return;
    }
  }
  // With no main window there is nothing whose closing could end the loop, so the loop is ended
  // directly.
  if (main_frame_ == nullptr) {
    ExitMainLoop();
    return;
  }
  // The argument forces the close: the frame's handlers cannot veto it.
  main_frame_->Close(true);
}

void TarvenaApp::onAutoSaveProgressTimer(wxTimerEvent&) {
  // Inside another window's yield the dialog's own yield would recurse: the
  // next tick shows the progress.
  if (const wxEventLoopBase* loop = wxEventLoopBase::GetActive(); loop != nullptr && loop->IsYielding()) {
    return;
  }
  // Read once, so the poll and the stop below act on the same answer. When the worker is done, the
  // progress gets one last poll with no value before the timer stops.
  const bool busy = auto_saver_.workerBusy();
  if (auto_save_progress_) {
    auto_save_progress_->poll(busy ? auto_saver_.writing() : std::nullopt);
  }
  if (!busy) {
    auto_save_progress_timer_.Stop();
  }
}

TarvenaApp* tarvena_app() { return dynamic_cast<TarvenaApp*>(wxTheApp); }

TarvenaApp::TarvenaApp()
    : auto_save_progress_timer_(this, auto_save_progress_timer_id),
      deferred_destruction_timer_(this, DeferredDestruction::timer_id) {
  // The helper never sees the timer itself: it starts, stops and queries it through these
  // callbacks, and each tick comes back through onDeferredDestructionTimer().
  deferred_ = std::make_unique<DeferredDestruction>(
      DeferredDestruction::steadyClock(),
      [this] { deferred_destruction_timer_.Start(DeferredDestruction::timer_period_ms, wxTIMER_CONTINUOUS); },
      [this] { deferred_destruction_timer_.Stop(); }, [this] { return deferred_destruction_timer_.IsRunning(); });
}

TarvenaApp::~TarvenaApp() {
  // Goes first, while the timer that its callbacks use still exists.
  deferred_.reset();
  deferred_destruction_timer_.Stop();
}

// The order matters here: timers stop before what they drive is removed, and users of an object go
// before the object.
int TarvenaApp::OnExit() {
  // Stopped first, so that no tick starts another copy during the shutdown.
  auto_save_timer_.Stop();
  auto_save_progress_timer_.Stop();
  // The progress object refers to the window, so it is destroyed before it.
  auto_save_progress_.reset();
  auto_save_window_.reset();
  // A copy being written is finished first.
  auto_saver_.wait();
  // A run that ended before it drew still keeps its settings.
  saveSettingsFromNowOn();
  if (doc_manager_ != nullptr) {
    // A run that ended before it drew still leaves its files with the desktop.
    hand_recent_files_to_desktop(doc_manager_);
    if (recent_files_config_ != nullptr) {
      // The history lives in the document manager and must be written before that is deleted.
      doc_manager_->FileHistorySave(*recent_files_config_);
      recent_files_config_->Flush();
    }
    delete doc_manager_;
    doc_manager_ = nullptr;
  }
  delete recent_files_config_;
  recent_files_config_ = nullptr;
  delete help_controller_;
  help_controller_ = nullptr;
  print_data_.reset();
  page_setup_data_.reset();
  // This may wait for a running initialization. It comes before the log is closed down because
  // that task writes to the log.
  spell_checker_.finish();
  // Last, after the views that save their pane arrangements as they go.
  wait_for_config_saves();
  TVX_LOG_INFO("Process exiting. Logging stopped #############################################");
  spdlog::default_logger_raw()->flush();
  crash::close_crash_reporter();
  return wxApp::OnExit();
}

void TarvenaApp::OnUnhandledException() { log_unhandled_exception_banner(); }

bool TarvenaApp::OnExceptionInMainLoop() { return handle_exception_in_main_loop(); }

wxLayoutDirection TarvenaApp::GetLayoutDirection() const { return program_layout_direction(); }

std::filesystem::path TarvenaApp::logFilePath() {
  // Computed on first use and kept, so each call in a run gives the same path.
  if (!log_file_path_) {
    log_file_path_ = compute_log_file_path();
  }
  return *log_file_path_;
}

void TarvenaApp::preloadImages() {
  TVX_LOG_INFO("Initializing image handlers");
  wxInitAllImageHandlers();
  TVX_LOG_INFO("Preloading embedded images");
  const auto start = std::chrono::steady_clock::now();
  // Both figures count from the same start, so the second includes the time of the first.
  const auto elapsed_ms = [&start] {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  };
  TVX_LOG_INFO("Preloaded {} images in {}ms", 0, elapsed_ms());
  std::size_t count = 0;
  for (const EmbeddedFile& file : embedded_files()) {
    ui::wx::BitmapManager::registerSvg(file.name, file.contents);
    ++count;
  }
  TVX_LOG_INFO("Preloaded {} SVGs in {}ms", count, elapsed_ms());
}

void TarvenaApp::createHelpController() {
  TVX_LOG_INFO("Creating Help Controller");
  // The dialogs' Help buttons and F1 open their pages here.
  ui::wx::set_help_topic_viewer([this](ui::wx::HelpTopic topic) {
    if (show_help_page(helpController(), topic)) {
      return true;
    }
    tell_help_book_missing(wxGetActiveWindow());
    return false;
  });
  const std::filesystem::path book = resources_directory(application_directory_) / "help" / "manual.htb";
  TVX_LOG_INFO("Help Controller initialized with {}", book.string());
  std::error_code error;
  if (std::filesystem::is_regular_file(book, error)) {
    help_book_ = book;
  }
  // Otherwise Help > Tarvena Help says the book is missing.
}

// Reads the book on first use and returns null when there is none or it could not be read.
wxHtmlHelpController* TarvenaApp::helpController() {
  if (help_book_read_ || help_book_.empty()) {
    return help_controller_;
  }
  // Set before the attempt, so a book that fails to load is not tried again.
  help_book_read_ = true;
  // The book is a zip archive of HTML pages.
  static const bool archives_readable = [] {
    // The file system class takes ownership of the handler.
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    return true;
  }();
  (void)archives_readable;
  help_controller_ = new wxHtmlHelpController(wxHF_DEFAULT_STYLE, nullptr);
  if (!help_controller_->AddBook(wxFileName(wxString::FromUTF8(help_book_.string())))) {
    TVX_LOG_WARN("Could not read the help book '{}'", help_book_.string());
    delete help_controller_;
    help_controller_ = nullptr;
  }
  return help_controller_;
}

void TarvenaApp::populateEmptyRecentFiles() {
  wxFileHistory* history = doc_manager_->GetFileHistory();
  // A history with even one entry is left as it is.
  if (history == nullptr || history->GetCount() > 0) {
    return;
  }
  TVX_LOG_INFO("No recent files. Adding sample projects to recent files list.");
  for (const std::filesystem::path& file : sample_project_files(samples_directory(application_directory_))) {
    TVX_LOG_INFO("Adding sample project '{}' to recent files list.", file.string());
    // Each added file goes to the top, so the last sample found is listed first.
    history->AddFileToHistory(wxString::FromUTF8(file.string()));
  }
}

// Sets the folder in which file dialogs open, chosen from the recent files, the samples folder and
// the user's documents folder.
void TarvenaApp::startFileDialogsOutsideTheSamples() {
  wxFileHistory* history = doc_manager_->GetFileHistory();
  std::vector<std::filesystem::path> recent;
  // Without a history the list stays empty and the choice rests on the other two folders.
  for (std::size_t i = 0; history != nullptr && i < history->GetCount(); ++i) {
    recent.emplace_back(history->GetHistoryFile(i).utf8_string());
  }
  const std::filesystem::path folder = first_folder_outside_samples(
      recent, samples_directory(application_directory_), user_documents_folder());
  doc_manager_->SetLastDirectory(wxString::FromUTF8(folder.string()));
}

void TarvenaApp::startAutoSaveTimer() {
  const std::int64_t interval = autosave_interval_milliseconds();
  // 300000 is logged as 5; the value logged is the configured one, before the lower limit below is
  // applied.
  TVX_LOG_INFO("Starting auto-save timer with {} minute interval", static_cast<double>(interval) / 60000.0);
  // An interval of 0 would spin the timer.
  auto_save_timer_.Start(static_cast<int>(std::max<std::int64_t>(interval, 1000)), wxTIMER_CONTINUOUS);
}

void TarvenaApp::deferDestruction(std::unique_ptr<Project> project) { deferred_->defer(std::move(project)); }

void TarvenaApp::onDeferredDestructionTimer(wxTimerEvent&) { deferred_->tick(); }

} // namespace tvx::app
