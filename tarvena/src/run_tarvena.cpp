// Starting the program: the application's start-up, its document manager,
// main frame and project frames.

#include "tvx/app/run_tarvena.hpp"


#include "tvx/app/tarvena_app.hpp"

#include "tvx/app/auto_save_progress_dialog.hpp"
#include "tvx/app/chart/layout_view_window.hpp"
#include "tvx/app/document_dialogs.hpp"
#include "tvx/app/document_file.hpp"
#include "tvx/app/help_book.hpp"
#include "tvx/app/initialize_logging.hpp"
#include "tvx/app/platform/lock_file.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/project_frame.hpp"
#include "tvx/app/project_view.hpp"
#include "tvx/app/recent_files_history.hpp"
#include "tvx/app/send_feedback.hpp"
#include "tvx/app/startup_steps.hpp"
#include "tvx/app/view/edit_relationships_source.hpp"
#include "tvx/app/unhandled_exception.hpp"
#include "tvx/app_utilities/crash/crash_reporter.hpp"
#include "tvx/app_utilities/platform/host_platform.hpp"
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

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace tvx::app {
namespace {

// The toolkit's configuration of the recent-file history, in the XDG
// configuration folder.
std::filesystem::path recent_files_config_path() {
  const std::filesystem::path folder = xdg_config_home();
  return folder.empty() ? std::filesystem::path{} : folder / application_folder_name / "recent_files.ini";
}

} // namespace

bool TarvenaApp::OnInit() {
  modal_dialogs_.Register();
  SetAppName(application_name);
  SetVendorName(vendor_name);
  wxStandardPaths::Get().SetFileLayout(wxStandardPaths::FileLayout_XDG);

  user_data_directory_ = user_data_directory();
  create_missing_directories(user_data_directory_);

  const std::filesystem::path executable(wxStandardPaths::Get().GetExecutablePath().utf8_string());
  application_directory_ = application_directory_of(executable);
  version_ = app_utilities::get_file_version(executable).value_or(app_utilities::Version{});

  load_settings(user_data_directory_, application_directory_, version_);

  // Reports stay in the user data folder; an endpoint is used only when one is configured.
  crash::CrashReporterOptions crash_options;
  crash_options.reports_directory = user_data_directory_.empty() ? std::filesystem::path{}
                                                                 : user_data_directory_ / "crash-reports";
  crash_options.dsn = std::string(get_config_or(config_keys::sentry_dsn));
  crash_options.release = fmt::format("tarvena@{}.{}.{}", version_.major, version_.minor, version_.build);
  crash::start_crash_reporter(crash_options);

  initialize_logging(logFilePath(), "Tarvena");

  // Lock files a crash of an earlier run left behind go first.
  if (!user_data_directory_.empty()) {
    app::platform::set_lock_registry_path(user_data_directory_ / "lock-files.txt");
    app::platform::recover_stale_lock_files();
  }
  // Runs that end by themselves after the first paint (start-up tests and
  // benchmarks) answer without dialogs.
  if (!exit_after_first_paint()) {
    set_document_dialogs(toolkit_document_dialogs([this]() -> wxWindow* { return main_frame_; }));
    set_feedback_form(toolkit_feedback_form());
    set_edit_relationships_source(toolkit_edit_relationships_source());
  }

  for (const std::string& line :
       system_information_lines(version_, application_directory_, executable, user_data_directory_)) {
    TVX_LOG_INFO("{}", line);
  }
  TVX_LOG_INFO("Resources directory:    {}", resources_directory(application_directory_).string());

  ui::wx::register_activity_clipboard_formats();
  preloadImages();
  createDocManager();
  createHelpController();
  spell_checker_.defer(SpellCheckerStart::hunspellFactory(resources_directory(application_directory_),
                                                          user_data_directory_));
  populateEmptyRecentFiles();
  startFileDialogsOutsideTheSamples();
  createMainFrame(argc > 1 ? StartPageBuild::when_shown : StartPageBuild::now);

  TVX_LOG_INFO("Initializing printer defaults");
  print_data_ = std::make_unique<wxPrintData>();
  print_data_->SetOrientation(wxLANDSCAPE);
  page_setup_data_ = std::make_unique<wxPageSetupDialogData>(*print_data_);
  page_setup_data_->SetMarginTopLeft(wxPoint(6, 6));
  page_setup_data_->SetMarginBottomRight(wxPoint(6, 6));

  if (argc > 1) {
    const wxString path = argv[1];
    TVX_LOG_INFO("Command line argument found: {}", path.utf8_string());
    started_with_file_ = true;
    // A file of an import format is imported (the start page stays hidden
    // unless nothing opened); any other is opened as a project.
    const std::filesystem::path file(path.fn_str().data());
    const ImportFormat* import = import_format_for_path(file);
    // A file no template takes (a folder, another extension) gets the
    // program's own message, not the toolkit's.
    const bool openable = import != nullptr || doc_manager_->FindTemplateForPath(path) != nullptr;
    if (!openable) {
      document_dialogs().prompts.tell(document_messages::open_error_caption, document_messages::open_error);
    }
    wxDocument* document =
        import != nullptr || !openable ? nullptr : doc_manager_->CreateDocument(path, wxDOC_SILENT);
    if (import != nullptr) {
      main_frame_->importFile(import->kind, file);
    } else if (document == nullptr && doc_manager_->GetDocumentsVector().empty()) {
      // A failed open must not leave the program running without a window.
      TVX_LOG_WARN("Could not open '{}'; showing the main frame", path.utf8_string());
      main_frame_->Refresh();
      main_frame_->Update();
      main_frame_->Show();
    }
  } else {
    main_frame_->Refresh();
    main_frame_->Update();
    main_frame_->Show();
  }

  // Start-up tests and benchmarks of a run whose main frame stays hidden (a
  // project opened from the command line) end it once the project's chart
  // has drawn its first frame.
  if (exit_after_first_paint() && !main_frame_->IsShown()) {
    Bind(wxEVT_IDLE, &TarvenaApp::closeOnceAChartDrew, this);
  }

  Bind(wxEVT_IDLE, &TarvenaApp::startDeferredWorkOnceDrawn, this);
  // The toolkit calls the handler from its event loop, not in the signal.
  SetSignalHandler(SIGTERM, [](int) {
    if (TarvenaApp* app = tarvena_app()) {
      app->endOnRequest();
    }
  });
  initialized_ = true;

  startAutoSaveTimer();
  TVX_LOG_INFO("Initialization finished ......................................................");
  return true;
}


bool TarvenaApp::aChartAwaitsItsFirstFrame() const {
  // A view without a chart (a project without layouts) has nothing to wait for.
  if (doc_manager_ != nullptr) {
    for (wxDocument* document : doc_manager_->GetDocumentsVector()) {
      for (wxView* view : document->GetViewsVector()) {
        const auto* project_view = dynamic_cast<ProjectView*>(view);
        const LayoutViewWindow* chart =
            project_view != nullptr ? project_view->quietActiveLayoutViewWindow() : nullptr;
        if (chart != nullptr && chart->rasterizedFrames() == 0) {
          return true;
        }
      }
    }
  }
  return false;
}


void TarvenaApp::startDeferredWorkOnceDrawn(wxIdleEvent& event) {
  event.Skip();
  // Idle time inside the start-up's own dialogs (an import's progress) comes
  // before any window of the program drew.
  if (!initialized_ || (main_frame_ != nullptr && main_frame_->IsShown() && !main_frame_->painted()) ||
      aChartAwaitsItsFirstFrame()) {
    return;
  }
  Unbind(wxEVT_IDLE, &TarvenaApp::startDeferredWorkOnceDrawn, this);
  hand_recent_files_to_desktop(doc_manager_);
  wxToolTip::SetDelay(1500);
  spell_checker_.startDeferred();
  saveSettingsFromNowOn();
}


void TarvenaApp::saveSettingsOnceDrawn() {
  if (!drawn_) {
    settings_save_waits_ = true;
    return;
  }
  // A failed write is logged by the store, on its own thread.
  try {
    save_config_in_background();
  } catch (const std::exception& error) {
    TVX_LOG_WARN("Could not save the settings: {}", error.what());
  }
}


void TarvenaApp::saveSettingsFromNowOn() {
  drawn_ = true;
  if (std::exchange(settings_save_waits_, false)) {
    saveSettingsOnceDrawn();
  }
}


void TarvenaApp::closeOnceAChartDrew(wxIdleEvent& event) {
  event.Skip();
  if (!aChartAwaitsItsFirstFrame()) {
    Unbind(wxEVT_IDLE, &TarvenaApp::closeOnceAChartDrew, this);
    // Such a run answers no question: a project it imported (never saved,
    // so modified) is dropped unasked.
    if (doc_manager_ != nullptr) {
      for (wxDocument* document : doc_manager_->GetDocumentsVector()) {
        document->Modify(false);
      }
    }
    main_frame_->Close();
  }
}


void TarvenaApp::createDocManager() {
  TVX_LOG_INFO("Creating document manager");
  auto* manager = new ProjectDocManager;
  manager->setMainFrame([this]() -> wxWindow* { return main_frame_; });
  doc_manager_ = manager;
  TVX_LOG_INFO("Creating document template");
  add_project_document_template(doc_manager_);
  TVX_LOG_INFO("Loading recent files history");
  const std::filesystem::path config_path = recent_files_config_path();
  if (!config_path.empty()) {
    std::error_code error;
    std::filesystem::create_directories(config_path.parent_path(), error);
    recent_files_config_ = new wxFileConfig(application_name, vendor_name, wxString::FromUTF8(config_path.string()),
                                            wxEmptyString, wxCONFIG_USE_LOCAL_FILE);
    doc_manager_->FileHistoryLoad(*recent_files_config_);
  }
}


void TarvenaApp::createMainFrame(StartPageBuild start_page) {
  TVX_LOG_INFO("Creating main application frame");
  main_frame_ = new MainTarvenaFrame(doc_manager_, application_name, wxSize(1280, 720), start_page);
  // Sizes are in DIPs: FromDIP is the scale the toolkit applies.
  main_frame_->SetSize(main_frame_->FromDIP(wxSize(1280, 720)));
  main_frame_->Hide();
  // Closing it destroys it in idle time (perhaps inside a dialog's loop):
  // nothing may reach it after that.
  main_frame_->Bind(wxEVT_DESTROY, [this](wxWindowDestroyEvent& event) {
    event.Skip();
    if (event.GetEventObject() == main_frame_) {
      main_frame_ = nullptr;
    }
  });
  SetTopWindow(main_frame_);
  main_frame_->Centre(wxBOTH);
  main_frame_->SetIcon(
      ui::wx::BitmapManager::getSvgBitmapBundle("tarvena-document-icon-40.svg", wxSize(32, 32)).GetIcon(wxSize(32, 32)));
  main_frame_->Centre(wxBOTH);
}


ProjectFrame* TarvenaApp::createChildFrame(ProjectDocument* document, ProjectView* view) {
  const wxString title = document != nullptr && document->project() != nullptr
                             ? wxString::FromUTF8(document->project()->title())
                             : wxString(application_name);
  auto* frame = new ProjectFrame(document, view, main_frame_, title, wxSize(1366, 768));
  frame->SetSize(frame->FromDIP(wxSize(1366, 768)));
  return frame;
}


int run_tarvena(int argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') {
    std::fprintf(stderr, "%s\n", no_display_message);
    return 2;
  }
  // The main frame places itself, which only X11 allows.
  setenv("GDK_BACKEND", "x11", 0);
  // Every window draws with cairo: GDK need not load and probe the GL
  // driver when it opens the display, which each start paid for.
  setenv("GDK_GL", "disable", 0);
  wxDISABLE_DEBUG_SUPPORT();
  wxLog::SetLogLevel(wxLOG_Info);
  return wxEntry(argc, argv);
}


} // namespace tvx::app
