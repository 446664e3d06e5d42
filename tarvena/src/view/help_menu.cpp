// The Help menu of a project frame. Its commands are the main frame's: each
// handler forwards to the application's main frame, so a command does what
// the main frame's Help menu does. Restore Application Defaults has no
// handler here and goes up to the main frame itself.

#include "tvx/app/project_view.hpp"

#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/app/menu/command_id.hpp"
#include "tvx/app/menu/menu_rows.hpp"
#include "tvx/core/utilities/log.hpp"

#include <wx/html/helpctrl.h>
#include <wx/menu.h>

#include <string_view>

namespace tvx::app {
namespace {

constexpr MenuRow help_menu_rows[] = {
    menu_item(cmd::HelpContents),
    menu_separator,
    menu_item(cmd::HelpShowAutoSaves),
    menu_item(cmd::HelpShowSamples),
    menu_separator,
    menu_item(cmd::HelpContactSupport),
    menu_item(cmd::HelpSendFeedback),
    menu_item(cmd::HelpWebsite),
    menu_item(cmd::HelpAdditionalLicenses),
    menu_separator,
    menu_item(cmd::HelpAbout),
    menu_item(cmd::HelpCheckForUpdates),
    menu_item(cmd::HelpChangelog),
    menu_separator,
    menu_item(cmd::HelpRestoreDefaults),
};

using MainFrameHelpHandler = void (MainTarvenaFrame::*)(wxCommandEvent&);

void forward_help_command(const ProjectView& view, std::string_view name, MainFrameHelpHandler handler,
                          wxCommandEvent& event) {
  TVX_LOG_INFO("Entering Help > {}", name);
  if (MainTarvenaFrame* main = mainFrameOfView(view)) {
    (main->*handler)(event);
  } else {
    TVX_LOG_WARN("No main frame for Help > {}", name);
  }
  TVX_LOG_INFO("Leaving Help > {}", name);
}

} // namespace

bool ProjectView::createHelpMenu() {
  help_menu_ = append_menu_rows(new wxMenu, help_menu_rows);
  return true;
}

void ProjectView::onHelpContents(wxCommandEvent&) {
  TVX_LOG_INFO("Entering Help > Tarvena Help");
  TarvenaApp* app = tarvena_app();
  wxHtmlHelpController* help = app != nullptr ? app->helpController() : nullptr;
  if (help == nullptr || !help->DisplayContents()) {
    TVX_LOG_WARN("The help contents cannot be shown");
  }
  TVX_LOG_INFO("Leaving Help > Tarvena Help");
}

void ProjectView::onHelpShowAutoSaves(wxCommandEvent& event) {
  forward_help_command(*this, "Show Auto-Saves", &MainTarvenaFrame::onHelpShowAutoSaves, event);
}
void ProjectView::onHelpShowSamples(wxCommandEvent& event) {
  forward_help_command(*this, "Show Samples", &MainTarvenaFrame::onHelpShowSamples, event);
}
void ProjectView::onHelpContactSupport(wxCommandEvent& event) {
  forward_help_command(*this, "Contact Support", &MainTarvenaFrame::onHelpContactSupport, event);
}
void ProjectView::onHelpSendFeedback(wxCommandEvent& event) {
  forward_help_command(*this, "Send Feedback", &MainTarvenaFrame::onHelpSendFeedback, event);
}
void ProjectView::onHelpWebsite(wxCommandEvent& event) {
  forward_help_command(*this, "Tarvena Website", &MainTarvenaFrame::onHelpWebsite, event);
}
void ProjectView::onHelpAdditionalLicenses(wxCommandEvent& event) {
  forward_help_command(*this, "Additional Licenses", &MainTarvenaFrame::onHelpAdditionalLicenses, event);
}
void ProjectView::onHelpAbout(wxCommandEvent& event) {
  forward_help_command(*this, "About Tarvena", &MainTarvenaFrame::onHelpAbout, event);
}
void ProjectView::onHelpCheckForUpdates(wxCommandEvent& event) {
  forward_help_command(*this, "Check For Updates", &MainTarvenaFrame::onHelpCheckForUpdates, event);
}
void ProjectView::onHelpChangelog(wxCommandEvent& event) {
  forward_help_command(*this, "Changelog", &MainTarvenaFrame::onHelpChangelog, event);
}

} // namespace tvx::app
