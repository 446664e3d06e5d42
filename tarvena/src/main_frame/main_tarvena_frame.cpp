#include "tvx/app/main_tarvena_frame.hpp"

#include "tvx/app/main_import_commands.hpp"
#include "tvx/app/p3/p3_import_command.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/dcclient.h>
#include <wx/menu.h>

#include <cstdlib>

namespace tvx::app {

// clang-format off
wxBEGIN_EVENT_TABLE(MainTarvenaFrame, wxDocParentFrame)
  EVT_MENU(main_frame_help_contents_id, MainTarvenaFrame::onHelpContents)
  EVT_MENU(main_frame_help_check_for_updates_id, MainTarvenaFrame::onHelpCheckForUpdates)
  EVT_MENU(main_frame_help_changelog_id, MainTarvenaFrame::onHelpChangelog)
  EVT_MENU(main_frame_help_contact_support_id, MainTarvenaFrame::onHelpContactSupport)
  EVT_MENU(main_frame_help_send_feedback_id, MainTarvenaFrame::onHelpSendFeedback)
  EVT_MENU(main_frame_help_show_auto_saves_id, MainTarvenaFrame::onHelpShowAutoSaves)
  EVT_MENU(main_frame_help_show_samples_id, MainTarvenaFrame::onHelpShowSamples)
  EVT_MENU(main_frame_help_website_id, MainTarvenaFrame::onHelpWebsite)
  EVT_MENU(main_frame_help_additional_licenses_id, MainTarvenaFrame::onHelpAdditionalLicenses)
  EVT_MENU(wxID_ABOUT, MainTarvenaFrame::onHelpAbout)
  EVT_MENU(main_frame_help_restore_defaults_id, MainTarvenaFrame::OnHelpRestoreApplicationDefaults)
  EVT_MENU(main_frame_import_p3_id, MainTarvenaFrame::importP3)
  EVT_MENU(main_frame_import_suretrak_id, MainTarvenaFrame::importSureTrak)
  EVT_MENU(main_frame_import_mpx_id, MainTarvenaFrame::onImportFile)
  EVT_MENU(main_frame_import_ms_project_xml_id, MainTarvenaFrame::onImportFile)
  EVT_MENU(main_frame_import_excel_id, MainTarvenaFrame::onImportFile)
  EVT_MENU(main_frame_import_csv_id, MainTarvenaFrame::onImportFile)
  EVT_MENU(main_frame_import_xer_id, MainTarvenaFrame::onImportFile)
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
  EVT_SIZE(MainTarvenaFrame::onSize)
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
    : wxDocParentFrame(manager, nullptr, wxID_ANY, title, wxDefaultPosition, size, wxCLIP_CHILDREN, "frame") {
  updateTimer.SetOwner(this, main_frame_update_timer_id);
  import_prompts_ = toolkit_import_prompts(*this, manager);
  create();
  startConfiguredUpdateCheck();
}

void MainTarvenaFrame::onPaint(wxPaintEvent&) {
  wxPaintDC dc(this);
  if (!painted_) {
    painted_ = true;
    TVX_LOG_INFO("Main frame painted");
    if (exit_after_first_paint()) {
      CallAfter([this] { Close(); });
    }
  }
}

void MainTarvenaFrame::onSize(wxSizeEvent&) { Layout(); }

void MainTarvenaFrame::onCloseButton(wxCommandEvent&) {
  wxDocManager* manager = GetDocumentManager();
  if (manager == nullptr || manager->GetDocumentsVector().empty()) {
    Close(false);
    return;
  }
  // The projects stay open; the start page comes back when the last closes.
  TarvenaApp* app = tarvena_app();
  (app != nullptr && app->mainFrame() != nullptr ? static_cast<wxWindow*>(app->mainFrame()) : this)->Hide();
}

void MainTarvenaFrame::onLeftDown(wxMouseEvent& event) {
  if (!HasCapture()) {
    CaptureMouse();
  }
  lastMousePosition = wxGetMousePosition();
  event.Skip();
}

void MainTarvenaFrame::onMotion(wxMouseEvent& event) {
  if (event.Dragging() && HasCapture()) {
    const wxPoint now = wxGetMousePosition();
    Move(GetPosition() + (now - lastMousePosition));
    lastMousePosition = now;
  }
  event.Skip();
}

void MainTarvenaFrame::onLeftUp(wxMouseEvent& event) {
  if (HasCapture()) {
    ReleaseMouse();
  }
  event.Skip();
}

// Another window took the mouse: the drag ends there.
void MainTarvenaFrame::onCaptureLost(wxMouseCaptureLostEvent&) { lastMousePosition = wxPoint(-1, -1); }

void MainTarvenaFrame::onRightUp(wxMouseEvent& event) {
  if (mainMenu_ != nullptr) {
    PopupMenu(mainMenu_.get(), event.GetPosition());
  }
}

void MainTarvenaFrame::onClose(wxCloseEvent& event) {
  event.Skip();
  closing_ = true;
  TarvenaApp* app = tarvena_app();
  (app != nullptr && app->mainFrame() != nullptr ? static_cast<wxWindow*>(app->mainFrame()) : this)->Hide();
  TVX_LOG_INFO("Main frame closed");
}

void MainTarvenaFrame::onMouseLeave(wxMouseEvent& event) {
  SetCursor(wxCursor(wxCURSOR_ARROW));
  event.Skip();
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

} // namespace tvx::app
