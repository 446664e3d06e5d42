/*
 * Runs the start page window: its construction, showing and hiding, dragging, context menu and
 * closing. The event table routes menu commands, size, close, timer and button events to the
 * handlers. The frame is hidden, not destroyed, while projects are open, and Show brings the page
 * up to date when it returns. Dragging spans three handlers that share the mouse capture and
 * lastMousePosition.
 */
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
  EVT_MENU(cmd::HelpContents, MainTarvenaFrame::onHelpContents)
  EVT_MENU(cmd::HelpCheckForUpdates, MainTarvenaFrame::onHelpCheckForUpdates)
  EVT_MENU(cmd::HelpChangelog, MainTarvenaFrame::onHelpChangelog)
  EVT_MENU(cmd::HelpContactSupport, MainTarvenaFrame::onHelpContactSupport)
  EVT_MENU(cmd::HelpSendFeedback, MainTarvenaFrame::onHelpSendFeedback)
  EVT_MENU(cmd::HelpShowAutoSaves, MainTarvenaFrame::onHelpShowAutoSaves)
  EVT_MENU(cmd::HelpShowSamples, MainTarvenaFrame::onHelpShowSamples)
  EVT_MENU(cmd::HelpWebsite, MainTarvenaFrame::onHelpWebsite)
  EVT_MENU(cmd::HelpAdditionalLicenses, MainTarvenaFrame::onHelpAdditionalLicenses)
  EVT_MENU(wxID_ABOUT, MainTarvenaFrame::onHelpAbout)
  EVT_MENU(cmd::HelpRestoreDefaults, MainTarvenaFrame::OnHelpRestoreApplicationDefaults)
  EVT_MENU(cmd::MainImportP3, MainTarvenaFrame::importP3)
  EVT_MENU(cmd::MainImportSureTrak, MainTarvenaFrame::importSureTrak)
  EVT_MENU(cmd::MainImportMpx, MainTarvenaFrame::onImportFile)
  EVT_MENU(cmd::MainImportMsProjectXml, MainTarvenaFrame::onImportFile)
  EVT_MENU(cmd::MainImportExcel, MainTarvenaFrame::onImportFile)
  EVT_MENU(cmd::MainImportCsv, MainTarvenaFrame::onImportFile)
  EVT_MENU(cmd::MainImportXer, MainTarvenaFrame::onImportFile)
  EVT_MENU(cmd::DevAccessViolation, MainTarvenaFrame::onDevtoolsHltAccessViolation)
  EVT_MENU(cmd::DevExceedArrayBounds, MainTarvenaFrame::onDevtoolsHltExceedArrayBounds)
  EVT_MENU(cmd::DevStackOverflow, MainTarvenaFrame::onDevtoolsHltStackOverflow)
  EVT_MENU(cmd::DevDivideByZero, MainTarvenaFrame::onDevtoolsHltDivideByZero)
  EVT_MENU(cmd::DevThrowStdException, MainTarvenaFrame::onDevtoolsHltThrowStdException)
  EVT_MENU(cmd::DevThrowExceptionWithLocation, MainTarvenaFrame::onDevtoolsHltThrowExceptionWithLocation)
  EVT_MENU(cmd::DevThrowUnknownException, MainTarvenaFrame::onDevtoolsHltThrowUnknownException)
  EVT_MENU(cmd::DevThrowHandledStdException, MainTarvenaFrame::onDevtoolsHltThrowHandledStdException)
  EVT_MENU(cmd::DevLoggerError, MainTarvenaFrame::onDevtoolsHltLoggerError)
  EVT_MENU(cmd::DevShowLog, MainTarvenaFrame::onDevtoolsShowLog)
  EVT_MENU(cmd::DevStartLocalConversionServer, MainTarvenaFrame::onDevtoolsStartLocalConversionServer)
  EVT_MENU(cmd::DevBtrieveAvailable, MainTarvenaFrame::onDevtoolsBtrieveAvailable)
  EVT_MENU(cmd::DevDecompressProject, MainTarvenaFrame::onDevtoolsDecompressProject)
  EVT_MENU(cmd::DevXerToSqlite, MainTarvenaFrame::onDevtoolsXerToSqlite)
  EVT_MENU(cmd::DevMassExportToXer, MainTarvenaFrame::onDevtoolsMassExportToXer)
  EVT_MENU(cmd::DevRendererLegacy, MainTarvenaFrame::onRendererLegacy)
  EVT_MENU(cmd::DevRendererImmediateCairo, MainTarvenaFrame::onRendererImmediateCairo)
  EVT_MENU(cmd::DevRendererImmediateNanovg, MainTarvenaFrame::onRendererImmediateNanoVG)
  EVT_SIZE(MainTarvenaFrame::onSize)
  EVT_CLOSE(MainTarvenaFrame::onClose)
  EVT_LEAVE_WINDOW(MainTarvenaFrame::onMouseLeave)
  EVT_TIMER(main_frame_update_timer_id, MainTarvenaFrame::checkUpdateCheckStatus)
  EVT_BUTTON(cmd::MainUpdateDownload, MainTarvenaFrame::onUpdateDownload)
wxEND_EVENT_TABLE()
// clang-format on

bool exit_after_first_paint() {
  // Only the exact value "1" switches this on; an unset variable, an empty one or "true" leaves it
  // off.
  const char* value = std::getenv("TVX_EXIT_AFTER_FIRST_PAINT");
  return value != nullptr && std::string_view(value) == "1";
}

MainTarvenaFrame::MainTarvenaFrame(wxDocManager* manager, const wxString& title, const wxSize& size,
                                   StartPageBuild build)
    : wxDocParentFrame(manager, nullptr, wxID_ANY, title, wxDefaultPosition, size, wxCLIP_CHILDREN, "frame") {
  // The id must match the EVT_TIMER entry in the table, or the ticks never reach
  // checkUpdateCheckStatus.
  updateTimer.SetOwner(this, main_frame_update_timer_id);
  import_prompts_ = toolkit_import_prompts(*this, manager);
  create();
  // Building the page can be put off, for example when the frame starts hidden behind a project;
  // Show makes up for it.
  if (build == StartPageBuild::now) {
    createStartPage();
  }
  startConfiguredUpdateCheck();
}

// Overridden so that the page exists and is current before it becomes visible. Since the
// constructor may have built it already, createStartPage has to cope with repeated calls.
bool MainTarvenaFrame::Show(bool show) {
  if (show) {
    // Must be read before the base class call below, after which the frame already counts as
    // shown. Calling Show on a visible frame therefore does not reload the list.
    const bool appearing = !IsShown();
    createStartPage();
    // Shown after a project (again, or first when the program started with
    // one): the page lists what was opened or saved since the frame was made.
    if (appearing) {
      refreshRecentProjects();
    }
  }
  return wxDocParentFrame::Show(show);
}

void MainTarvenaFrame::onPaint(wxPaintEvent&) {
  // A paint handler must create its paint DC even when it draws nothing; on some platforms the
  // area otherwise stays invalid and paint events keep coming.
  wxPaintDC dc(this);
  if (!painted_) {
    painted_ = true;
    TVX_LOG_INFO("Main frame painted");
    // Checked on the first paint only. The close is queued so that the frame is not closed from
    // within its own paint handler.
    if (exit_after_first_paint()) {
      CallAfter([this] { Close(); });
    }
  }
}

void MainTarvenaFrame::onSize(wxSizeEvent&) { Layout(); }

// Closes the frame when no document is open, which leads to onClose; with documents open it only
// hides it.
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

// Starts a drag. The mouse is captured so that movement still arrives when the pointer leaves the
// frame.
void MainTarvenaFrame::onLeftDown(wxMouseEvent& event) {
  if (!HasCapture()) {
    CaptureMouse();
  }
  // Screen coordinates, since positions relative to the window would shift as the window itself
  // moves.
  lastMousePosition = wxGetMousePosition();
  event.Skip();
}

// Moves the frame by the distance since the last event: from (500, 300) to (510, 295) a frame at
// (100, 100) goes to (110, 95). The stored position is then renewed, so each step counts once.
void MainTarvenaFrame::onMotion(wxMouseEvent& event) {
  // Without the capture the press did not start here, so lastMousePosition would not be a valid
  // starting point.
  if (event.Dragging() && HasCapture()) {
    const wxPoint now = wxGetMousePosition();
    Move(GetPosition() + (now - lastMousePosition));
    lastMousePosition = now;
  }
  event.Skip();
}

void MainTarvenaFrame::onLeftUp(wxMouseEvent& event) {
  // ReleaseMouse may be called only while holding the capture, and a release can arrive after it
  // was lost.
  if (HasCapture()) {
    ReleaseMouse();
  }
  event.Skip();
}

// Another window took the mouse: the drag ends there.
void MainTarvenaFrame::onCaptureLost(wxMouseCaptureLostEvent&) { lastMousePosition = wxPoint(-1, -1); }

// The position is relative to the window that sent the event, and PopupMenu expects it relative to
// this frame.
void MainTarvenaFrame::onRightUp(wxMouseEvent& event) { PopupMenu(mainMenu(), event.GetPosition()); }

// Skip lets the default close handling go on after this handler. closing_ is set first, so code
// reached through the hiding can already see that the frame is on its way out.
void MainTarvenaFrame::onClose(wxCloseEvent& event) {
  event.Skip();
  closing_ = true;
  TarvenaApp* app = tarvena_app();
  (app != nullptr && app->mainFrame() != nullptr ? static_cast<wxWindow*>(app->mainFrame()) : this)->Hide();
  TVX_LOG_INFO("Main frame closed");
}

// Resets the cursor to the arrow, so that a shape set over the page does not linger.
void MainTarvenaFrame::onMouseLeave(wxMouseEvent& event) {
  SetCursor(wxCursor(wxCURSOR_ARROW));
  event.Skip();
}

void MainTarvenaFrame::importP3(wxCommandEvent&) { runP3Import(P3FormatBranding::P3); }
void MainTarvenaFrame::importSureTrak(wxCommandEvent&) { runP3Import(P3FormatBranding::SureTrak); }

// Shared by both brandings, which differ only in the value passed on. As in importFile, the start
// page returns only when the import opened nothing and no other document is open.
void MainTarvenaFrame::runP3Import(P3FormatBranding branding) {
  Hide();
  wxDocManager* manager = GetDocumentManager();
  if (!import_p3_format(this, manager, branding) && manager->GetDocumentsVector().empty()) {
    Show();
  }
}

} // namespace tvx::app
