#pragma once

// The application object: runs start-up and shut-down in their fixed order
// and owns the program-wide services for the life of the process.

#include "tvx/app/auto_saver.hpp"
#include "tvx/app/deferred_destruction.hpp"
#include "tvx/app/modal_dialog_watch.hpp"
#include "tvx/app/spell_checker_start.hpp"
#include "tvx/app_utilities/version.hpp"

#include <wx/app.h>
#include <wx/timer.h>

#include <filesystem>
#include <memory>
#include <optional>

class wxDocManager;
class wxFileConfig;
class wxHtmlHelpController;
class wxIdleEvent;
class wxPageSetupDialogData;
class wxPrintData;

namespace tvx {
class Project;
}

namespace tvx::app {

class AutoSaveProgress;
class MainTarvenaFrame;
enum class StartPageBuild;
class ProjectDocument;
class ProjectFrame;
class ProjectView;
class ToolkitAutoSaveProgressWindow;

// Repeats the auto-save of the open projects.
class AutoSaveTimer final : public wxTimer {
public:
  void Notify() override;
};

class TarvenaApp : public wxApp {
public:
  TarvenaApp();
  ~TarvenaApp() override;

  bool OnInit() override;
  int OnExit() override;
  void OnUnhandledException() override;
  bool OnExceptionInMainLoop() override;
  // The direction of the windows made without a parent (the main frame
  // first): program_layout_direction.
  wxLayoutDirection GetLayoutDirection() const override;

  MainTarvenaFrame* mainFrame() const { return main_frame_; }
  wxDocManager* documentManager() const { return doc_manager_; }
  bool startedWithFile() const { return started_with_file_; }
  // The help viewer, made with its book on the first call; null when the
  // help book is not installed or cannot be read.
  wxHtmlHelpController* helpController();
  const app_utilities::Version& version() const { return version_; }

  // The log file of this run, computed once.
  std::filesystem::path logFilePath();

  // The spelling engine, or null while it loads (waits at most 500 ms) or
  // when it could not start.
  spelling::SpellingEngine* spellChecker() { return spell_checker_.engine(); }
  // Whether the spelling engine is there or may still come, without waiting
  // for it (the menus ask before it has loaded).
  bool spellCheckerMayBeAvailable() { return spell_checker_.mayBeAvailable(); }

  // Writes the settings to their files: at once after start-up, else when
  // every chart and the shown main frame have drawn their first frame (or
  // the program ends first). A write waits for the disk, which can take a
  // tenth of a second and more, and the first frame needs none of it. The
  // settings themselves are changed already.
  void saveSettingsOnceDrawn();

  // Keeps a closed project alive a few seconds more.
  void deferDestruction(std::unique_ptr<Project> project);
  // The child frame of a new project view.
  ProjectFrame* createChildFrame(ProjectDocument* document, ProjectView* view);

  // The print settings File > Page Setup, Print and Print Preview share.
  wxPrintData* printData() const { return print_data_.get(); }
  wxPageSetupDialogData* pageSetupData() const { return page_setup_data_.get(); }

  // Flipped by the developer command "Auto-Save".
  bool autoSaveEnabled = true;
  // One auto-save run over the open project documents (the timer's tick).
  void autoSaveOpenProjects();
  // A request to end the program (SIGTERM): the changes of modified
  // projects go to auto-save copies first, then the main frame closes as
  // with nothing unsaved. When a copy could not be written the program
  // stays open, so no change is lost. While a modal dialog runs the close
  // waits until the last one has returned (the copies are written at once).
  // Returns whether it closes.
  bool endOnRequest();

private:
  std::vector<AutoSaveDocument> autoSaveDocuments() const;
  // Writes an auto-save copy of each modified project and marks it
  // unmodified; false when a copy could not be written.
  bool keepModifiedProjectsInCopies();
  // Closes the main frame (ends the main loop without one) unless a modal
  // dialog runs; then the watch calls it again once the last one closed.
  void closeForTheEnd();
  void preloadImages();
  void createDocManager();
  void createHelpController();
  void populateEmptyRecentFiles();
  // Save As and Open start in the latest project's folder, never in the
  // samples folder, else in the user's documents folder.
  void startFileDialogsOutsideTheSamples();
  void createMainFrame(StartPageBuild start_page);
  void startAutoSaveTimer();
  void onDeferredDestructionTimer(wxTimerEvent& event);
  // Closes the run (TVX_EXIT_AFTER_FIRST_PAINT) once the active chart of
  // every open project drew a frame, at once when none has a chart.
  void closeOnceAChartDrew(wxIdleEvent& event);
  // Whether an open project's active chart has yet to draw its first frame.
  bool aChartAwaitsItsFirstFrame() const;
  // Once the first window has drawn (the start page, or the chart of the
  // project the program was started with), starts what it did not need:
  // the spelling engine's loading and the tooltips' delay, which loads the
  // toolkit's theme.
  void startDeferredWorkOnceDrawn(wxIdleEvent& event);
  // From now on settings are saved when asked; one that waited is saved.
  void saveSettingsFromNowOn();
  // Polls the auto-save worker for its progress dialog while it writes.
  void onAutoSaveProgressTimer(wxTimerEvent& event);

  static constexpr int auto_save_progress_timer_id = 1401;
  static constexpr int auto_save_progress_poll_ms = 100;

  MainTarvenaFrame* main_frame_ = nullptr;
  wxDocManager* doc_manager_ = nullptr;
  wxFileConfig* recent_files_config_ = nullptr;
  wxHtmlHelpController* help_controller_ = nullptr;
  // The help book found at start-up; read when help is first asked for,
  // not on the way to the first window.
  std::filesystem::path help_book_;
  bool help_book_read_ = false;
  bool started_with_file_ = false;
  bool initialized_ = false;
  // The first window has drawn (or the program ends): settings are saved
  // when asked; before, a save asked for waits for it.
  bool drawn_ = false;
  bool settings_save_waits_ = false;
  // A request to end the program was granted: later ones change nothing.
  bool ending_ = false;
  // The granted end waits for the modal dialogs to close.
  bool end_waits_for_dialogs_ = false;
  ModalDialogWatch modal_dialogs_{[this] { closeForTheEnd(); }};
  AutoSaveTimer auto_save_timer_;
  AutoSaver auto_saver_;
  wxTimer auto_save_progress_timer_;
  std::unique_ptr<ToolkitAutoSaveProgressWindow> auto_save_window_;
  std::unique_ptr<AutoSaveProgress> auto_save_progress_;
  std::optional<std::filesystem::path> log_file_path_;
  wxTimer deferred_destruction_timer_;
  std::unique_ptr<DeferredDestruction> deferred_;
  SpellCheckerStart spell_checker_;
  std::unique_ptr<wxPrintData> print_data_;
  std::unique_ptr<wxPageSetupDialogData> page_setup_data_;
  app_utilities::Version version_;
  std::filesystem::path application_directory_;
  std::filesystem::path user_data_directory_;

  wxDECLARE_EVENT_TABLE();
};

// The running TarvenaApp; null when the application object is another one
// (window tests run a plain one).
TarvenaApp* tarvena_app();

} // namespace tvx::app

wxDECLARE_APP(tvx::app::TarvenaApp);
