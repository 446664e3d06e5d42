// The Help menu's commands of a project frame. They are the main frame's:
// each forwards to the application's main frame, so a command does what the
// main frame's Help menu does. Restore Application Defaults has no handler
// here and goes up to the main frame itself.

#include "tvx/app/help_book.hpp"
#include "tvx/app/main_tarvena_frame.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/main_frame_of.hpp"
#include "tvx/app/menu_commands/menu_command_handlers.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/core/utilities/log.hpp"


#include <string_view>

namespace tvx::app {
namespace {

using MainFrameHelpHandler = void (MainTarvenaFrame::*)(wxCommandEvent&);

// Takes the main frame's handler as a pointer to member, so one function does the logging and the
// check for a main frame for every forwarded command. The name is used in the log only.
void forward_help_command(CommandContext& context, std::string_view name, MainFrameHelpHandler handler,
                          wxCommandEvent& event) {
  TVX_LOG_INFO("Entering Help > {}", name);
  // The main frame is looked up on each call and not kept, so no stale pointer can build up here.
  // When there is none, the command ends with a warning and no message to the user.
  if (MainTarvenaFrame* main = main_frame_of(context)) {
    (main->*handler)(event);
  } else {
    TVX_LOG_WARN("No main frame for Help > {}", name);
  }
  TVX_LOG_INFO("Leaving Help > {}", name);
}

} // namespace

// The only handler here that does not go through forward_help_command. It needs the application's
// help controller and not the main frame, so it also works when no main frame is found.
void help_contents(CommandContext&, wxCommandEvent&) {
  TVX_LOG_INFO("Entering Help > Tarvena Help");
  TarvenaApp* app = tarvena_app();
  // A missing application is passed on as a null controller, and the return value alone decides
  // whether the warning is written. The empty optional names no particular page.
  if (!show_help_page(app != nullptr ? app->helpController() : nullptr, std::nullopt)) {
    TVX_LOG_WARN("The help contents cannot be shown");
  }
  TVX_LOG_INFO("Leaving Help > Tarvena Help");
}

// The event is passed on by reference, so what the main frame's handler does to it, such as
// calling Skip, is seen by whoever dispatched it to this function.
void help_show_auto_saves(CommandContext& context, wxCommandEvent& event) {
  forward_help_command(context, "Show Auto-Saves", &MainTarvenaFrame::onHelpShowAutoSaves, event);
}

void help_show_samples(CommandContext& context, wxCommandEvent& event) {
  forward_help_command(context, "Show Samples", &MainTarvenaFrame::onHelpShowSamples, event);
}

void help_contact_support(CommandContext& context, wxCommandEvent& event) {
  forward_help_command(context, "Contact Support", &MainTarvenaFrame::onHelpContactSupport, event);
}

void help_send_feedback(CommandContext& context, wxCommandEvent& event) {
  forward_help_command(context, "Send Feedback", &MainTarvenaFrame::onHelpSendFeedback, event);
}

void help_website(CommandContext& context, wxCommandEvent& event) {
  forward_help_command(context, "Tarvena Website", &MainTarvenaFrame::onHelpWebsite, event);
}

void help_additional_licenses(CommandContext& context, wxCommandEvent& event) {
  forward_help_command(context, "Additional Licenses", &MainTarvenaFrame::onHelpAdditionalLicenses, event);
}

void help_about(CommandContext& context, wxCommandEvent& event) {
  forward_help_command(context, "About Tarvena", &MainTarvenaFrame::onHelpAbout, event);
}

void help_check_for_updates(CommandContext& context, wxCommandEvent& event) {
  forward_help_command(context, "Check For Updates", &MainTarvenaFrame::onHelpCheckForUpdates, event);
}

// A handler passed this way must be a member of MainTarvenaFrame that takes a wxCommandEvent
// reference and returns nothing, or it will not convert to MainFrameHelpHandler.
void help_changelog(CommandContext& context, wxCommandEvent& event) {
  forward_help_command(context, "Changelog", &MainTarvenaFrame::onHelpChangelog, event);
}

} // namespace tvx::app
