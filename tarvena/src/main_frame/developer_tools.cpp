// The developer menu's crash tests, log and run-time switches. Each command
// does nothing unless "ui.developer_tools.enable" is set: the project view
// forwards the same ids whether or not its menu shows them.

#include "tvx/app/main_developer_tools.hpp"
#include "tvx/app/main_tarvena_frame.hpp"

#include "tvx/app/platform/default_app_launcher.hpp"
#include "tvx/app/startup_steps.hpp"
#include "tvx/app/tarvena_app.hpp"
#include "tvx/app_utilities/crash/exception_forwarding.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/utilities/log.hpp"

#include <spdlog/spdlog.h>

#include <wx/msgdlg.h>

#include <cstddef>
#include <stdexcept>

namespace tvx::app {
namespace {

// Yes goes on; No (or anything else) leaves the test undone.
bool confirm_developer_crash(const char* caption = "Force Crash") {
  return wxMessageBox("You sure you want to do this?", caption, wxYES_NO) == wxYES;
}

// The setting is tested first, so with the developer tools off no question appears.
bool developer_crash_test_confirmed(const char* caption = "Force Crash") {
  return developer_tools_enabled() && confirm_developer_crash(caption);
}

// Volatile values, so that no optimiser sees the fault coming.
int* volatile developer_null_target = nullptr;
// Far enough to leave the address space.
volatile std::size_t developer_far_index = std::size_t{1} << 44;
volatile int developer_zero = 0;
volatile int developer_dividend = 7;
// It stays false. Being volatile, it keeps the compiler from concluding that the recursion has no
// end.
volatile bool developer_stop_recursion = false;
volatile int developer_small_array[4];

// Each call must take real stack for the overflow to come. The volatile kilobyte cannot be
// optimised away, and without inlining every level has its own frame, so an 8 MiB stack holds
// fewer than 8192 levels.
[[gnu::noinline]] int developer_recurse(int depth) {
  volatile char frame[1024];
  frame[0] = static_cast<char>(depth);
  if (developer_stop_recursion) {
    return frame[0];
  }
  // The addition after the call keeps this from being a tail call, which could be turned into a
  // loop that never fills the stack.
  return developer_recurse(depth + 1) + frame[0];
}

// The other renderers are kept as settings; everything draws with cairo.
void note_cairo_only_renderer() {
  // The flag lives as long as the process, so the note appears once however often the renderer is
  // switched.
  static bool logged = false;
  if (!logged) {
    logged = true;
    TVX_LOG_INFO("Only the immediate cairo renderer is built; the chosen renderer draws with cairo");
  }
}

} // namespace

bool developer_tools_enabled() { return get_config_or(config_keys::ui_developer_tools_enable); }

// Does not return: either the fault or the abort at the end stops the process. It neither asks nor
// looks at the setting, so a caller must have passed developer_crash_test_confirmed first.
void raise_developer_fault(DeveloperFault fault) {
  switch (fault) {
  case DeveloperFault::AccessViolation:
    *developer_null_target = 1;
    break;
  case DeveloperFault::ExceedArrayBounds:
    // With a 4-byte int the write lands 2^44 * 4 bytes, or 64 TiB, past the start of the array.
    developer_small_array[developer_far_index] = 1;
    break;
  case DeveloperFault::StackOverflow:
    developer_recurse(0);
    break;
  case DeveloperFault::DivideByZero: {
    // Not every processor traps here: x86 does, while 64-bit ARM gives 0 and goes on to the abort.
    // The volatile operands keep the division from being worked out at compile time.
    volatile int result = developer_dividend / developer_zero;
    (void)result;
    break;
  }
  }
  // Where a fault did not stop the process, it still ends as a crash.
  std::abort();
}

void MainTarvenaFrame::onDevtoolsHltAccessViolation(wxCommandEvent&) {
  if (developer_crash_test_confirmed()) {
    raise_developer_fault(DeveloperFault::AccessViolation);
  }
}

void MainTarvenaFrame::onDevtoolsHltExceedArrayBounds(wxCommandEvent&) {
  if (developer_crash_test_confirmed()) {
    raise_developer_fault(DeveloperFault::ExceedArrayBounds);
  }
}

void MainTarvenaFrame::onDevtoolsHltStackOverflow(wxCommandEvent&) {
  if (developer_crash_test_confirmed()) {
    raise_developer_fault(DeveloperFault::StackOverflow);
  }
}

void MainTarvenaFrame::onDevtoolsHltDivideByZero(wxCommandEvent&) {
  if (developer_crash_test_confirmed()) {
    raise_developer_fault(DeveloperFault::DivideByZero);
  }
}

// Nothing here catches the exception. It leaves the event handler, so the test exercises whatever
// handles exceptions at the program's outer level.
void MainTarvenaFrame::onDevtoolsHltThrowStdException(wxCommandEvent&) {
  if (developer_crash_test_confirmed()) {
    throw std::runtime_error("crash test std::exception");
  }
}

void MainTarvenaFrame::onDevtoolsHltThrowExceptionWithLocation(wxCommandEvent&) {
  if (developer_crash_test_confirmed()) {
    crash::throw_with_location(std::runtime_error("crash test exception with location"));
  }
}

void MainTarvenaFrame::onDevtoolsHltThrowUnknownException(wxCommandEvent&) {
  if (developer_crash_test_confirmed()) {
    // Deliberately not a standard exception.
    throw 1;
  }
}

// Unlike the other throwing tests, this one catches its own exception, and the program goes on
// afterwards.
void MainTarvenaFrame::onDevtoolsHltThrowHandledStdException(wxCommandEvent&) {
  if (!developer_crash_test_confirmed("Throw Exception")) {
    return;
  }
  try {
    throw std::runtime_error("crash test std::exception");
  } catch (...) {
    // The call takes no argument, so it has to stand inside the handler, while the exception is
    // still the current one.
    crash::forward_exception_to_sentry();
  }
}

void MainTarvenaFrame::onDevtoolsHltLoggerError(wxCommandEvent&) {
  if (developer_crash_test_confirmed()) {
    TVX_LOG_ERROR("Halt and Catch Fire logger error");
  }
}

void MainTarvenaFrame::onDevtoolsShowLog(wxCommandEvent&) {
  if (!developer_tools_enabled()) {
    return;
  }
  // Flushed first, so that messages still in a buffer are in the file when it opens.
  if (const auto logger = spdlog::default_logger()) {
    logger->flush();
  }
  TarvenaApp* app = tarvena_app();
  const std::filesystem::path path = app != nullptr ? app->logFilePath() : std::filesystem::path{};
  // The path is empty without an application object as well as without a log file; both end in the
  // same warning.
  if (path.empty()) {
    TVX_LOG_WARN("There is no log file to show");
    return;
  }
  platform::open_with_default_app(path);
}

void MainTarvenaFrame::onDevtoolsStartLocalConversionServer(wxCommandEvent&) {
  if (!developer_tools_enabled()) {
    return;
  }
  const std::vector<std::string> command = local_convert_server_command();
  if (command.empty()) {
    return;
  }
  TVX_LOG_INFO("Starting local conversion server {}", command.front());
  // An argument vector: no shell sees the settings' texts.
  platform::start_detached(command);
}

void MainTarvenaFrame::onDevtoolsBtrieveAvailable(wxCommandEvent&) {
  if (!developer_tools_enabled()) {
    return;
  }
  // Each use flips the value in force, so choosing the command twice brings back the first state.
  push_config(config_keys::btrieve_available.key, !get_config_or(config_keys::btrieve_available), ConfigLevel::Runtime);
}

void MainTarvenaFrame::onRendererLegacy(wxCommandEvent&) {
  if (!developer_tools_enabled()) {
    return;
  }
  // Only the type changes; the rasterizer setting keeps the value that the last immediate command
  // gave it.
  push_config(config_keys::renderer_type.key, "legacy", ConfigLevel::Runtime);
  note_cairo_only_renderer();
}

void MainTarvenaFrame::onRendererImmediateCairo(wxCommandEvent&) {
  if (!developer_tools_enabled()) {
    return;
  }
  push_config(config_keys::renderer_type.key, "immediate", ConfigLevel::Runtime);
  push_config(config_keys::renderer_immediate_rasterizer.key, "cairo", ConfigLevel::Runtime);
}

void MainTarvenaFrame::onRendererImmediateNanoVG(wxCommandEvent&) {
  if (!developer_tools_enabled()) {
    return;
  }
  // Type and rasterizer are two settings, and both are written so that the choice does not depend
  // on which renderer was set before.
  push_config(config_keys::renderer_type.key, "immediate", ConfigLevel::Runtime);
  push_config(config_keys::renderer_immediate_rasterizer.key, "nanovg", ConfigLevel::Runtime);
  note_cairo_only_renderer();
}

} // namespace tvx::app
