#include "tvx/app/main_tarvena_frame.hpp"

#include "tvx/app/p3/p3_import_command.hpp"
#include "tvx/app/send_feedback.hpp"
#include "tvx/app/startup_steps.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/app_utilities/crash/exception_forwarding.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/throw_exception.hpp>

#include <wx/dcbuffer.h>
#include <wx/filehistory.h>
#include <wx/menu.h>
#include <wx/panel.h>
#include <wx/utils.h>
#include <wx/html/helpctrl.h>
#include <wx/msgdlg.h>

#include <cstdlib>
#include <stdexcept>

namespace tvx::app {
namespace {

// The start page: the program's name and the recent projects.
constexpr int start_page_margin = 32;

} // namespace

// clang-format off
wxBEGIN_EVENT_TABLE(MainTarvenaFrame, wxDocParentFrame)
  EVT_MENU(main_frame_help_contents_id, MainTarvenaFrame::onHelpContents)
  EVT_MENU(main_frame_help_check_for_updates_id, MainTarvenaFrame::onHelpCheckForUpdates)
  EVT_MENU(main_frame_help_changelog_id, MainTarvenaFrame::onHelpChangelog)
  EVT_MENU(main_frame_help_show_auto_saves_id, MainTarvenaFrame::onHelpShowAutoSaves)
  EVT_MENU(main_frame_help_show_samples_id, MainTarvenaFrame::onHelpShowSamples)
  EVT_MENU(main_frame_help_contact_support_id, MainTarvenaFrame::onHelpContactSupport)
  EVT_MENU(main_frame_help_send_feedback_id, MainTarvenaFrame::onHelpSendFeedback)
  EVT_MENU(main_frame_help_website_id, MainTarvenaFrame::onHelpWebsite)
  EVT_MENU(main_frame_help_additional_licenses_id, MainTarvenaFrame::onHelpAdditionalLicenses)
  EVT_MENU(wxID_ABOUT, MainTarvenaFrame::onHelpAbout)
  EVT_MENU(main_frame_help_restore_defaults_id, MainTarvenaFrame::OnHelpRestoreApplicationDefaults)
  EVT_MENU(main_frame_import_p3_id, MainTarvenaFrame::importP3)
  EVT_MENU(main_frame_import_suretrak_id, MainTarvenaFrame::importSureTrak)
  EVT_MENU(main_frame_import_mpx_id, MainTarvenaFrame::onImportMpx)
  EVT_MENU(main_frame_import_ms_project_xml_id, MainTarvenaFrame::onImportMsProjectXml)
  EVT_MENU(main_frame_import_excel_id, MainTarvenaFrame::onImportExcel)
  EVT_MENU(main_frame_import_csv_id, MainTarvenaFrame::onImportCsv)
  EVT_MENU(main_frame_import_xer_id, MainTarvenaFrame::onImportXer)
  EVT_MENU(main_frame_dev_access_violation_id, MainTarvenaFrame::onDevtoolsHltAccessViolation)
  EVT_MENU(main_frame_dev_exceed_array_bounds_id, MainTarvenaFrame::onDevtoolsHltExceedArrayBounds)
  EVT_MENU(main_frame_dev_stack_overflow_id, MainTarvenaFrame::onDevtoolsHltStackOverflow)
  EVT_MENU(main_frame_dev_divide_by_zero_id, MainTarvenaFrame::onDevtoolsHltDivideByZero)
  EVT_MENU(main_frame_dev_throw_std_exception_id, MainTarvenaFrame::onDevtoolsHltThrowStdException)
  EVT_MENU(main_frame_dev_throw_exception_with_location_id, MainTarvenaFrame::onDevtoolsHltThrowExceptionWithLocation)
  EVT_MENU(main_frame_dev_throw_unknown_exception_id, MainTarvenaFrame::onDevtoolsHltThrowUnknownException)
  EVT_MENU(main_frame_dev_throw_handled_std_exception_id, MainTarvenaFrame::onDevtoolsHltThrowHandledStdException)
  EVT_MENU(main_frame_dev_logger_error_id, MainTarvenaFrame::onDevtoolsHltLoggerError)
  EVT_MENU(main_frame_dev_show_log_id, MainTarvenaFrame::onDevtoolsShowLog)
  EVT_MENU(main_frame_dev_start_local_conversion_server_id, MainTarvenaFrame::onDevtoolsStartLocalConversionServer)
  EVT_MENU(main_frame_dev_btrieve_available_id, MainTarvenaFrame::onDevtoolsBtrieveAvailable)
  EVT_MENU(main_frame_dev_decompress_project_id, MainTarvenaFrame::onDevtoolsDecompressProject)
  EVT_MENU(main_frame_dev_xer_to_sqlite_id, MainTarvenaFrame::onDevtoolsXerToSqlite)
  EVT_MENU(main_frame_dev_mass_export_to_xer_id, MainTarvenaFrame::onDevtoolsMassExportToXer)
  EVT_MENU(main_frame_dev_renderer_legacy_id, MainTarvenaFrame::onRendererLegacy)
  EVT_MENU(main_frame_dev_renderer_immediate_cairo_id, MainTarvenaFrame::onRendererImmediateCairo)
  EVT_MENU(main_frame_dev_renderer_immediate_nanovg_id, MainTarvenaFrame::onRendererImmediateNanoVG)
  EVT_CLOSE(MainTarvenaFrame::onClose)
  EVT_LEAVE_WINDOW(MainTarvenaFrame::onMouseLeave)
  EVT_TIMER(main_frame_update_timer_id, MainTarvenaFrame::checkUpdateCheckStatus)
  EVT_BUTTON(main_frame_update_download_id, MainTarvenaFrame::onUpdateDownload)
wxEND_EVENT_TABLE()
// clang-format on

bool exit_after_first_paint() {
  const char* value = std::getenv("TVX_EXIT_AFTER_FIRST_PAINT");
  return value != nullptr && std::string_view(value) == "1";
}

MainTarvenaFrame::MainTarvenaFrame(wxDocManager* manager, const wxString& title, const wxSize& size)
    : wxDocParentFrame(manager, nullptr, wxID_ANY, title, wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE,
                       "mainframe") {
  start_page_ = new wxPanel(this, wxID_ANY);
  start_page_->SetBackgroundStyle(wxBG_STYLE_PAINT);
  start_page_->Bind(wxEVT_PAINT, &MainTarvenaFrame::onStartPagePaint, this);
  createMenus();
  createUpdateBanner();
  startConfiguredUpdateCheck();
}

void MainTarvenaFrame::createMenus() {
  auto* file = new wxMenu;
  file->Append(wxID_NEW, "&New Project...\tCtrl+N");
  file->Append(wxID_OPEN, "&Open...\tCtrl+O");
  file->AppendSeparator();
  file->Append(wxID_EXIT, "E&xit");
  if (wxDocManager* manager = GetDocumentManager()) {
    manager->FileHistoryUseMenu(file);
    manager->FileHistoryAddFilesToMenu(file);
  }

  auto* import = new wxMenu;
  import->Append(main_frame_import_p3_id, "&Primavera 3.1...");
  import->Append(main_frame_import_suretrak_id, "Primavera &Suretrak...");
  import->Append(main_frame_import_mpx_id, "&MPX...");
  import->Append(main_frame_import_ms_project_xml_id, "Microsoft Pro&ject XML...");
  import->Append(main_frame_import_excel_id, "Ex&cel...");
  import->Append(main_frame_import_csv_id, "&CSV...");
  import->Append(main_frame_import_xer_id, "Primavera P6 &XER...");

  auto* help = new wxMenu;
  help->Append(main_frame_help_contents_id, "&Tarvena Help...\tF1");
  help->Append(main_frame_help_check_for_updates_id, "&Check for Updates...");
  help->Append(main_frame_help_changelog_id, "Change&log...");
  help->Append(main_frame_help_show_auto_saves_id, "Show Auto-&Saves...");
  help->Append(main_frame_help_show_samples_id, "Show S&amples...");
  help->AppendSeparator();
  help->Append(main_frame_help_contact_support_id, "Contact Support...");
  help->Append(main_frame_help_send_feedback_id, "Send &Feedback...");
  help->Append(main_frame_help_website_id, "Tarvena &Website...");
  help->AppendSeparator();
  help->Append(main_frame_help_additional_licenses_id, "Additional Licenses...");
  help->Append(wxID_ABOUT, "&About Tarvena...");
  help->Append(main_frame_help_restore_defaults_id, "&Restore Application Defaults...");

  auto* bar = new wxMenuBar;
  bar->Append(file, "&File");
  bar->Append(import, "&Import");
  bar->Append(help, "&Help");

  // The crash tests exist only where developers ask for them.
  if (get_config_or(config_keys::ui_developer_tools_enable)) {
    auto* renderer = new wxMenu;
    renderer->AppendRadioItem(main_frame_dev_renderer_legacy_id, "Legacy");
    renderer->AppendRadioItem(main_frame_dev_renderer_immediate_cairo_id, "Immediate (Cairo)");
    renderer->AppendRadioItem(main_frame_dev_renderer_immediate_nanovg_id, "Immediate (NanoVG)");
    renderer->Check(main_frame_dev_renderer_immediate_cairo_id, true);
    auto* developer = new wxMenu;
    developer->Append(main_frame_dev_access_violation_id, "Access violation");
    developer->Append(main_frame_dev_exceed_array_bounds_id, "Exceed array bounds");
    developer->Append(main_frame_dev_stack_overflow_id, "Stack overflow");
    developer->Append(main_frame_dev_divide_by_zero_id, "Divide by zero");
    developer->Append(main_frame_dev_throw_std_exception_id, "Throw std::exception");
    developer->Append(main_frame_dev_throw_exception_with_location_id, "Throw exception with location");
    developer->Append(main_frame_dev_throw_unknown_exception_id, "Throw unknown exception");
    developer->Append(main_frame_dev_throw_handled_std_exception_id, "Throw handled std::exception");
    developer->Append(main_frame_dev_logger_error_id, "Logger error");
    developer->AppendSeparator();
    developer->Append(main_frame_dev_show_log_id, "Show Log");
    developer->Append(main_frame_dev_start_local_conversion_server_id, "Start local conversion server");
    developer->AppendCheckItem(main_frame_dev_btrieve_available_id, "Btrieve available");
    developer->Append(main_frame_dev_decompress_project_id, "Decompress project...");
    developer->Append(main_frame_dev_xer_to_sqlite_id, "XER to Sqlite3 Database...");
    developer->Append(main_frame_dev_mass_export_to_xer_id, "Mass Export to XER...");
    developer->AppendSubMenu(renderer, "Renderer");
    bar->Append(developer, "&Developer");
  }
  SetMenuBar(bar);
}

void MainTarvenaFrame::onStartPagePaint(wxPaintEvent&) {
  wxAutoBufferedPaintDC dc(start_page_);
  const wxSize size = start_page_->GetClientSize();
  dc.SetBackground(wxBrush(wxColour(246, 247, 249)));
  dc.Clear();
  const int margin = start_page_->FromDIP(start_page_margin);
  // A band across the top carries the program's name.
  dc.SetPen(*wxTRANSPARENT_PEN);
  dc.SetBrush(wxBrush(wxColour(38, 70, 120)));
  const int band = start_page_->FromDIP(96);
  dc.DrawRectangle(0, 0, size.x, band);
  wxFont title = start_page_->GetFont();
  title.SetPointSize(22);
  title.SetWeight(wxFONTWEIGHT_BOLD);
  dc.SetFont(title);
  dc.SetTextForeground(*wxWHITE);
  const wxSize title_size = dc.GetTextExtent(GetTitle());
  dc.DrawText(GetTitle(), margin, (band - title_size.y) / 2);

  wxFont heading = start_page_->GetFont();
  heading.SetPointSize(13);
  heading.SetWeight(wxFONTWEIGHT_BOLD);
  dc.SetFont(heading);
  dc.SetTextForeground(wxColour(30, 30, 30));
  int y = band + margin;
  dc.DrawText("Recent projects", margin, y);
  y += dc.GetTextExtent("Recent projects").y + start_page_->FromDIP(12);
  dc.SetFont(start_page_->GetFont());
  dc.SetTextForeground(wxColour(60, 60, 60));
  const wxFileHistory* history = GetDocumentManager() ? GetDocumentManager()->GetFileHistory() : nullptr;
  const size_t count = history ? history->GetCount() : 0;
  if (count == 0) {
    dc.DrawText("No recent projects. Open one with File > Open.", margin, y);
  }
  for (size_t i = 0; i < count; ++i) {
    const wxString line = history->GetHistoryFile(i);
    dc.DrawText(line, margin, y);
    y += dc.GetTextExtent(line).y + start_page_->FromDIP(6);
  }

  if (!painted_) {
    painted_ = true;
    TVX_LOG_INFO("Main frame painted");
    if (exit_after_first_paint()) {
      CallAfter([this] { Close(); });
    }
  }
}

void MainTarvenaFrame::pendingCommand(std::string_view menu_path) {
  last_pending_command_ = wxString::FromUTF8(menu_path.data(), menu_path.size());
  TVX_LOG_INFO("{}", menu_path);
}

void MainTarvenaFrame::onHelpContents(wxCommandEvent&) {
  pendingCommand("Help > Tarvena Help...");
  TarvenaApp* app = tarvena_app();
  if (app == nullptr) {
    return;
  }
  if (app->helpController() != nullptr) {
    app->helpController()->DisplayContents();
  } else {
    wxMessageBox("The help book is not installed.", "Tarvena Help", wxOK | wxICON_INFORMATION, this);
  }
}
void MainTarvenaFrame::onHelpCheckForUpdates(wxCommandEvent&) { pendingCommand("Help > Check for Updates..."); }
void MainTarvenaFrame::onHelpChangelog(wxCommandEvent&) { pendingCommand("Help > Changelog..."); }
void MainTarvenaFrame::onHelpShowAutoSaves(wxCommandEvent&) { pendingCommand("Help > Show Auto-Saves..."); }
void MainTarvenaFrame::onHelpShowSamples(wxCommandEvent&) { pendingCommand("Help > Show Samples..."); }
void MainTarvenaFrame::onHelpContactSupport(wxCommandEvent&) { pendingCommand("Help > Contact Support..."); }
void MainTarvenaFrame::onHelpSendFeedback(wxCommandEvent&) {
  pendingCommand("Help > Send Feedback...");
  run_send_feedback_command(this);
}
void MainTarvenaFrame::onHelpWebsite(wxCommandEvent&) { pendingCommand("Help > Tarvena Website..."); }
void MainTarvenaFrame::onHelpAdditionalLicenses(wxCommandEvent&) { pendingCommand("Help > Additional Licenses..."); }
void MainTarvenaFrame::onHelpAbout(wxCommandEvent&) { pendingCommand("Help > About Tarvena..."); }
void MainTarvenaFrame::OnHelpRestoreApplicationDefaults(wxCommandEvent&) {
  pendingCommand("Help > Restore Application Defaults...");
}
void MainTarvenaFrame::importP3(wxCommandEvent&) { runP3Import(P3FormatBranding::P3); }
void MainTarvenaFrame::importSureTrak(wxCommandEvent&) { runP3Import(P3FormatBranding::SureTrak); }

void MainTarvenaFrame::runP3Import(P3FormatBranding branding) {
  Hide();
  wxDocManager* manager = GetDocumentManager();
  if (!import_p3_format(this, manager, branding) && manager->GetDocumentsVector().empty()) {
    Show();
  }
}
void MainTarvenaFrame::onImportMpx(wxCommandEvent&) { pendingCommand("Import > MPX..."); }
void MainTarvenaFrame::onImportMsProjectXml(wxCommandEvent&) { pendingCommand("Import > Microsoft Project XML..."); }
void MainTarvenaFrame::onImportExcel(wxCommandEvent&) { pendingCommand("Import > Excel..."); }
void MainTarvenaFrame::onImportCsv(wxCommandEvent&) { pendingCommand("Import > CSV..."); }
void MainTarvenaFrame::onImportXer(wxCommandEvent&) { pendingCommand("Import > Primavera P6 XER..."); }
void MainTarvenaFrame::onDevtoolsHltAccessViolation(wxCommandEvent&) { pendingCommand("Developer > Access violation"); }
void MainTarvenaFrame::onDevtoolsHltExceedArrayBounds(wxCommandEvent&) {
  pendingCommand("Developer > Exceed array bounds");
}
void MainTarvenaFrame::onDevtoolsHltStackOverflow(wxCommandEvent&) { pendingCommand("Developer > Stack overflow"); }
void MainTarvenaFrame::onDevtoolsHltDivideByZero(wxCommandEvent&) { pendingCommand("Developer > Divide by zero"); }

void MainTarvenaFrame::onDevtoolsHltThrowStdException(wxCommandEvent&) {
  throw std::runtime_error("Test std::exception");
}

void MainTarvenaFrame::onDevtoolsHltThrowExceptionWithLocation(wxCommandEvent&) {
  BOOST_THROW_EXCEPTION(std::runtime_error("Test exception with location"));
}

void MainTarvenaFrame::onDevtoolsHltThrowUnknownException(wxCommandEvent&) {
  // Deliberately not a standard exception.
  throw 42;
}

void MainTarvenaFrame::onDevtoolsHltThrowHandledStdException(wxCommandEvent&) {
  try {
    throw std::runtime_error("Test handled std::exception");
  } catch (const std::exception&) {
    crash::forward_exception_to_sentry();
  }
}

void MainTarvenaFrame::onDevtoolsHltLoggerError(wxCommandEvent&) { TVX_LOG_ERROR("Test logger error"); }
void MainTarvenaFrame::onDevtoolsShowLog(wxCommandEvent&) {
  TarvenaApp* app = tarvena_app();
  const std::filesystem::path path = app != nullptr ? app->logFilePath() : std::filesystem::path{};
  std::error_code error;
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
    TVX_LOG_WARN("There is no log file to show");
    return;
  }
  wxLaunchDefaultApplication(wxString::FromUTF8(path.string()));
}

void MainTarvenaFrame::onDevtoolsStartLocalConversionServer(wxCommandEvent&) {
  const std::vector<std::string> command = local_convert_server_command();
  if (command.empty()) {
    return;
  }
  // An argument vector: no shell sees the settings' texts.
  std::vector<wxString> words;
  for (const std::string& word : command) {
    words.push_back(wxString::FromUTF8(word));
  }
  std::vector<const wchar_t*> argv;
  for (const wxString& word : words) {
    argv.push_back(word.wc_str());
  }
  argv.push_back(nullptr);
  TVX_LOG_INFO("Starting local conversion server {}", command.front());
  wxExecute(argv.data(), wxEXEC_ASYNC);
}

void MainTarvenaFrame::onDevtoolsBtrieveAvailable(wxCommandEvent&) {
  push_config(config_keys::btrieve_available.key, !get_config_or(config_keys::btrieve_available), ConfigLevel::Runtime);
}

void MainTarvenaFrame::onDevtoolsDecompressProject(wxCommandEvent&) { pendingCommand("Developer > Decompress project..."); }
void MainTarvenaFrame::onDevtoolsXerToSqlite(wxCommandEvent&) { pendingCommand("Developer > XER to Sqlite3 Database..."); }
void MainTarvenaFrame::onDevtoolsMassExportToXer(wxCommandEvent&) { pendingCommand("Developer > Mass Export to XER..."); }

void MainTarvenaFrame::onRendererLegacy(wxCommandEvent&) {
  push_config(config_keys::renderer_type.key, "legacy", ConfigLevel::Runtime);
}

void MainTarvenaFrame::onRendererImmediateCairo(wxCommandEvent&) {
  push_config(config_keys::renderer_type.key, "immediate", ConfigLevel::Runtime);
  push_config(config_keys::renderer_immediate_rasterizer.key, "cairo", ConfigLevel::Runtime);
}

void MainTarvenaFrame::onRendererImmediateNanoVG(wxCommandEvent&) {
  push_config(config_keys::renderer_type.key, "immediate", ConfigLevel::Runtime);
  push_config(config_keys::renderer_immediate_rasterizer.key, "nanovg", ConfigLevel::Runtime);
}

void MainTarvenaFrame::onClose(wxCloseEvent& event) {
  event.Skip();
  closing_ = true;
  Show(false);
  TVX_LOG_INFO("Main frame closed");
}

void MainTarvenaFrame::onMouseLeave(wxMouseEvent& event) {
  SetCursor(wxCursor(wxCURSOR_ARROW));
  event.Skip();
}

} // namespace tvx::app
