// The update notice of the main frame: the banner at the foot of the start
// page, the check that fills it, and the dialog shown in its place when the
// program started with a project (the start page is then not on screen).

#include "tvx/app/main_tarvena_frame.hpp"
#include "start_page_style.hpp"

#include "tvx/app/tarvena_app.hpp"
#include "tvx/app_utilities/crash/exception_forwarding.hpp"
#include "tvx/app_utilities/platform/host_platform.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/ui/wx/browser_launcher.hpp"
#include "tvx/ui/wx/dialogs/update_available_dialog.hpp"

#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/stdpaths.h>

#include <fmt/core.h>

#include <chrono>
#include <cmath>
#include <exception>

namespace tvx::app {
namespace {

const wxColour update_banner_background(255, 213, 100);
const wxColour& update_banner_text = start_page_background;

constexpr int update_poll_period_ms = 1000;
// The longest the GUI thread waits for the check in one tick.
constexpr std::chrono::milliseconds update_poll_wait(10);

// The control's own font, 1.2 times as large, bold.
void make_update_banner_font(wxWindow& control) {
  wxFont font = control.GetFont();
  font.SetPointSize(static_cast<int>(std::lround(font.GetPointSize() * 1.2)));
  font.SetWeight(wxFONTWEIGHT_BOLD);
  control.SetFont(font);
}

wxStaticText* add_update_banner_text(wxWindow* parent, wxSizer* sizer, const wxString& label, int flags) {
  auto* text = new wxStaticText(parent, wxID_ANY, label);
  text->SetForegroundColour(update_banner_text);
  sizer->Add(text, 0, flags, 0);
  return text;
}

wxString update_text(std::string_view utf8) { return wxString::FromUTF8(utf8.data(), utf8.size()); }

} // namespace

void MainTarvenaFrame::createUpdateBanner() {
  updatePanel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxBORDER_NONE | wxTAB_TRAVERSAL, "panel");
  updatePanel->SetBackgroundColour(update_banner_background);
  auto* row = new wxBoxSizer(wxHORIZONTAL);

  auto* texts = new wxBoxSizer(wxVERTICAL);
  row->Add(texts, 0, wxALL, FromDIP(10));
  wxStaticText* heading = add_update_banner_text(updatePanel, texts, "Update Available", 0);
  make_update_banner_font(*heading);
  auto* details = new wxBoxSizer(wxHORIZONTAL);
  texts->Add(details, 0, 0, 0);
  updateVersionText = add_update_banner_text(updatePanel, details, wxEmptyString, wxALIGN_CENTER_VERTICAL);
  add_update_banner_text(updatePanel, details, "   ", wxALIGN_CENTER_VERTICAL);
  updateSummaryText = add_update_banner_text(updatePanel, details, wxEmptyString, wxALIGN_CENTER_VERTICAL);
  add_update_banner_text(updatePanel, details, "   ", wxALIGN_CENTER_VERTICAL);
  updateReadMoreLink = new wxHyperlinkCtrl(updatePanel, wxID_ANY, "Read more", wxEmptyString);
  updateReadMoreLink->Bind(wxEVT_HYPERLINK, &MainTarvenaFrame::onUpdateReadMore, this);
  // Centred on the texts: the link's button frame is taller than a line.
  details->Add(updateReadMoreLink, 0, wxALIGN_CENTER_VERTICAL, 0);

  updateDownloadButton = new wxButton(updatePanel, cmd::MainUpdateDownload, "Download", wxDefaultPosition,
                                      wxDefaultSize, wxBORDER_NONE | wxBU_EXACTFIT);
  updateDownloadButton->SetBackgroundColour(start_page_button_background);
  updateDownloadButton->SetForegroundColour(start_page_text);
  make_update_banner_font(*updateDownloadButton);
  // Exact fit leaves the label touching the button's edges: some room around it.
  // (The toolkit's best size still has the old font here: measure the label.)
  const wxSize label = updateDownloadButton->GetTextExtent(updateDownloadButton->GetLabel());
  updateDownloadButton->SetMinSize(label + FromDIP(wxSize(28, 12)));
  bind_start_page_hover(updateDownloadButton, start_page_button_background, start_page_button_hover);
  row->Add(updateDownloadButton, 0, wxEXPAND | wxALL, FromDIP(10));
  updatePanel->SetSizer(row);
  updatePanel->Hide();
}

void MainTarvenaFrame::startConfiguredUpdateCheck() {
  // The settings and the version are read here, on the GUI thread; the
  // worker gets copies.
  const app_utilities::UpdateCheckSettings settings = app_utilities::update_check_settings();
  if (settings.endpoint.empty()) {
    TVX_LOG_INFO("Update check disabled");
    return;
  }
  const std::filesystem::path executable(wxStandardPaths::Get().GetExecutablePath().utf8_string());
  const app_utilities::Version version = app_utilities::get_file_version(executable).value_or(app_utilities::Version{});
  startUpdateCheck([version, settings] { return app_utilities::check_for_update(version, settings); });
}

void MainTarvenaFrame::startUpdateCheck(UpdateCheckTask task) {
  if (updateCheckFuture.valid()) {
    TVX_LOG_WARN("An update check is already running");
    return;
  }
  TVX_LOG_INFO("Launching asynchronous update check");
  updateCheckFuture = std::async(std::launch::async, [task = std::move(task)]() -> std::optional<app_utilities::Update> {
    try {
      return task();
    } catch (const std::exception& error) {
      TVX_LOG_WARN("std::exception {} during update check", error.what());
      crash::forward_exception_to_sentry();
    } catch (...) {
      TVX_LOG_WARN("unknown exception during update check");
      crash::forward_exception_to_sentry();
    }
    return std::nullopt;
  });
  TVX_LOG_INFO("Starting update available UI timer");
  updateTimer.SetOwner(this, main_frame_update_timer_id);
  if (!updateTimer.Start(update_poll_period_ms, wxTIMER_CONTINUOUS)) {
    TVX_LOG_ERROR("Could not start update available UI timer");
  }
}

MainTarvenaFrame::~MainTarvenaFrame() {
  updateTimer.Stop();
  if (updateCheckFuture.valid()) {
    // Bounded by the check's connect and total time-outs.
    TVX_LOG_INFO("Waiting for the update check to finish");
    updateCheckFuture.wait();
  }
}

void MainTarvenaFrame::checkUpdateCheckStatus(wxTimerEvent&) {
  TVX_LOG_INFO("Checking status of update checker future");
  if (!updateCheckFuture.valid()) {
    TVX_LOG_ERROR("Update checker future is not valid");
    updateTimer.Stop();
    return;
  }
  if (updateCheckFuture.wait_for(update_poll_wait) != std::future_status::ready) {
    return; // the next tick looks again
  }
  updateCheckResult = updateCheckFuture.get();
  TVX_LOG_INFO("Retrieved update check result");
  TVX_LOG_INFO("Stopping update available UI timer");
  updateTimer.Stop();
  if (!updateCheckResult) {
    TVX_LOG_INFO("No update available");
    return;
  }
  // A copy: the dialog's modal loop may run other handlers.
  const app_utilities::Update update = *updateCheckResult;
  showUpdateOnBanner(update);
  if (startedWithProject()) {
    showUpdateDialog(update);
  }
}

void MainTarvenaFrame::showUpdateOnBanner(const app_utilities::Update& update) {
  createStartPage();
  const app_utilities::Version version = app_utilities::parse_version(update.version).value_or(app_utilities::Version{});
  updateVersionText->SetLabel(fmt::format("{}.{}.{}", version.major, version.minor, version.build));
  // As written: an ampersand is no mnemonic here either.
  if (update.summary) {
    updateSummaryText->SetLabelText(update_text(*update.summary));
  }
  updateSummaryText->Show(update.summary.has_value());
  if (update.read_more_url) {
    updateReadMoreLink->SetURL(ui::wx::escaped_browser_address(*update.read_more_url));
  }
  updateReadMoreLink->Show(update.read_more_url.has_value());
  // Without an address that may be opened there is nothing to download.
  updateDownloadButton->Show(!update.url.empty());
  updatePanel->Show();
  updatePanel->Layout();
  Layout();
}

void MainTarvenaFrame::showUpdateDialog(const app_utilities::Update& update) {
  ui::wx::UpdateAvailableDialog dialog(this, "Update Available", wxSize(267, 185));
  dialog.setFile(update.url.empty() ? wxString() : ui::wx::escaped_browser_address(update.url),
                 update_text(update.filename));
  if (update.summary) {
    dialog.setSummary(update_text(*update.summary));
  }
  if (update.read_more_url) {
    dialog.setReadMoreUrl(ui::wx::escaped_browser_address(*update.read_more_url));
  }
  dialog.ShowModal();
  if (dialog.downloadRequested) {
    closeForUpdate();
  }
}

void MainTarvenaFrame::onUpdateDownload(wxCommandEvent&) {
  if (!updateCheckResult || updateCheckResult->url.empty()) {
    return;
  }
  // Whether the browser started or not, the user is asked about closing.
  ui::wx::launch_browser(ui::wx::escaped_browser_address(updateCheckResult->url));
  closeForUpdate();
}

void MainTarvenaFrame::onUpdateReadMore(wxHyperlinkEvent& event) { ui::wx::launch_browser(event.GetURL()); }

void MainTarvenaFrame::closeForUpdate() {
  // The program never runs the installer: the user does, once it has ended.
  if (wxMessageBox("Close Tarvena now?", "Update Available", wxYES_NO | wxICON_QUESTION, this) == wxYES) {
    Close(false);
  }
}

bool MainTarvenaFrame::startedWithProject() const {
  if (started_with_project_) {
    return *started_with_project_;
  }
  const TarvenaApp* app = tarvena_app();
  return app != nullptr && app->startedWithFile();
}

} // namespace tvx::app
