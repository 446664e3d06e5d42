/*
 * Turns an exception that reached the main loop into a log entry, a crash event and a question to
 * the user. handle_exception_in_main_loop rethrows the current exception to learn its type and
 * captures the event before the dialog opens, so the event does not depend on the answer. The
 * dialog's result is passed back: true to go on, false for a normal exit. Going on also sets a
 * flag for the whole process that saves_keep_backups reads.
 */
#include "tvx/app/unhandled_exception.hpp"

#include "tvx/app_utilities/crash/crash_reporter.hpp"
#include "tvx/app_utilities/crash/exception_forwarding.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/utf8_prefix.hpp"

#include <fmt/format.h>

#include <spdlog/spdlog.h>

#include <wx/msgdlg.h>

#include <atomic>

namespace tvx::app {
namespace {

std::atomic<bool> saves_keep_backups_flag{false};

} // namespace

std::string unhandled_exception_text(std::string_view message) {
  const std::string text = fmt::format(
      "An unhandled exception occurred:\n\n{}\n\nPress \"Abort\" to terminate the program immediately\n\"Retry\" to "
      "exit the program normally (saving may be possible but is risky)\n\"Ignore\" to try to ignore the exception "
      "and continue.",
      message.empty() ? std::string_view("Unknown exception") : message);
  // The limit covers the finished text, with the explanation of the buttons, and not just the
  // message.
  return std::string(utf8_prefix(text, unhandled_exception_text_limit));
}

bool unhandled_exception_user_dlg(std::string_view message) {
  const std::string text = unhandled_exception_text(message);
  wxMessageDialog dialog(nullptr, wxString::FromUTF8(text.data(), text.size()), "Unhandled exception",
                         wxYES_NO | wxCANCEL | wxICON_ERROR | wxSTAY_ON_TOP);
  dialog.SetYesNoCancelLabels("Abort", "Retry", "Ignore");
  // The standard ids stand behind the new labels: wxID_YES is Abort, wxID_CANCEL is Ignore, and
  // Retry's wxID_NO takes the default branch.
  switch (dialog.ShowModal()) {
  case wxID_YES:
    TVX_LOG_INFO("Unhandled exception: abort");
    // Rethrows the exception being handled, so this function must be called from within a catch
    // block; with no active exception the program would terminate.
    throw;
  case wxID_CANCEL:
    set_saves_keep_backups();
    return true;
  default: return false;
  }
}

bool handle_exception_in_main_loop() {
  try {
    throw;
  } catch (const std::exception& error) {
    TVX_LOG_INFO("std::exception in main loop: {}", error.what());
    const crash::ThrowLocation thrown = crash::get_throw_location(error);
    // An empty location adds no breadcrumb. A known one is recorded before the event is captured.
    if (!thrown.empty()) {
      crash::Breadcrumb crumb;
      crumb.message = "std::exception";
      crumb.data = crash::SourceData{thrown.file, static_cast<int>(thrown.line), thrown.function, thrown.column};
      crash::add_breadcrumb(std::move(crumb));
    }
    crash::capture_event(crash::Event{
        crash::EventLevel::fatal, "", "",
        crash::ExceptionData{crash::exception_type_name(error), error.what(),
                             crash::ExceptionMechanism{"generic", crash::exception_diagnostic_text(error), false}}});
    return unhandled_exception_user_dlg(error.what());
  } catch (...) {
    crash::capture_event(crash::Event{
        crash::EventLevel::fatal, "", "",
        crash::ExceptionData{"Unknown exception type", "Unknown catch-all exception", std::nullopt}});
    return unhandled_exception_user_dlg("");
  }
}

void log_unhandled_exception_banner() {
  TVX_LOG_CRITICAL("***************************");
  TVX_LOG_CRITICAL("*** UNHANDLED EXCEPTION ***");
  TVX_LOG_CRITICAL("***************************");
  // Writes out buffered records at once, in case the process ends right after the banner.
  spdlog::default_logger_raw()->flush();
}

bool saves_keep_backups() { return saves_keep_backups_flag.load(); }

void set_saves_keep_backups() {
  // exchange returns the old value, so the warning is logged once even if several threads get here
  // together.
  if (!saves_keep_backups_flag.exchange(true)) {
    TVX_LOG_WARN("Going on after an unhandled exception: saves keep their backups for the rest of the session");
  }
}

} // namespace tvx::app
