#pragma once

#include <string>
#include <string_view>

namespace tvx::app {

// The most bytes of the question's text.
inline constexpr std::size_t unhandled_exception_text_limit = 511;

// The question shown for an exception that reached the event loop ("Unknown
// exception" for an empty message), cut to the limit at a character
// boundary.
std::string unhandled_exception_text(std::string_view message);

// What the user chose.
enum class UnhandledExceptionChoice { abort, retry, ignore };

// Asks the user: Abort rethrows the exception being handled, Retry returns
// false (the program shuts down normally), Ignore returns true (the event
// loop goes on, and saves keep their backups from then on).
bool unhandled_exception_user_dlg(std::string_view message);

// The event loop's hook; call it while an exception is handled: logs it,
// reports it to the crash reporter as unhandled (with its throw site when
// known) and asks the user. True keeps the event loop running.
bool handle_exception_in_main_loop();

// The three critical records written when an exception left the event loop.
void log_unhandled_exception_banner();

// Set once the user chose to go on after an unhandled exception: the data in
// memory may be damaged, so saves keep the backups of the files they replace.
bool saves_keep_backups();
void set_saves_keep_backups();

} // namespace tvx::app
