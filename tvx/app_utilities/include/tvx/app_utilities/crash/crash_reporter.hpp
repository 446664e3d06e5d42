#pragma once

// The crash-report client: breadcrumbs of what the program did last and
// events (messages, exceptions) written as JSON reports into a local folder.
// Nothing leaves the computer unless "sentry.dsn" names an https endpoint.
// Texts pass scrub_report_text before they are kept. Every function may be
// called from any thread.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvx::crash {

// The breadcrumbs kept; older ones are dropped.
inline constexpr std::size_t max_breadcrumbs = 100;
// The reports kept in the folder; the oldest go first.
inline constexpr std::size_t max_reports = 50;

enum class EventLevel { debug, info, warning, error, fatal };
std::string_view event_level_name(EventLevel level);

// Where a record was written.
struct SourceData {
  std::string file;
  int line = 0;
  std::string function;
  // Only throw and catch sites carry a column.
  std::optional<unsigned> column;
};

struct Breadcrumb {
  std::string type = "default";
  std::string message;
  std::string category;
  std::string level = "info";
  std::optional<SourceData> data;
};

struct ExceptionMechanism {
  // Always "generic".
  std::string type = "generic";
  // The exception's diagnostic text.
  std::string description;
  bool handled = false;
};

struct ExceptionData {
  std::string type;
  std::string value;
  std::optional<ExceptionMechanism> mechanism;
};

struct Event {
  EventLevel level = EventLevel::error;
  std::string logger;
  std::string message;
  std::optional<ExceptionData> exception;
};

struct CrashReporterOptions {
  // The reports folder (user data/"crash-reports").
  std::filesystem::path reports_directory;
  // The upload endpoint; empty: reports stay local.
  std::string dsn;
  // "tarvena@M.m.p".
  std::string release;
};

// Starts the client; events captured before it starts are dropped, while
// breadcrumbs are kept. A folder that cannot be created is logged once and
// reports are then not written. Otherwise fatal signals (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT) write a minimal report and a backtrace into the
// folder from an alternate stack, and the process then dies of the signal.
void start_crash_reporter(const CrashReporterOptions& options);
// Stops the client, waiting for reports still being sent; later events are dropped.
void close_crash_reporter();
bool crash_reporter_started();

void add_breadcrumb(Breadcrumb breadcrumb);
// The kept breadcrumbs, oldest first.
std::vector<Breadcrumb> breadcrumbs();
void clear_breadcrumbs();

// Writes a report of the event with the kept breadcrumbs; its path, or empty
// when the client is not started or the file could not be written.
std::optional<std::filesystem::path> capture_event(const Event& event);

// The event as the JSON text of a report.
std::string event_report_json(const Event& event, const std::vector<Breadcrumb>& crumbs,
                              std::string_view release, std::string_view installation_id);

// Removes what identifies the user: the home folder becomes "~", and the
// account and computer names become "<redacted>".
std::string scrub_report_text(std::string_view text);

// Whether the endpoint may be used: an https address with a host, or plain
// http to a loopback address (a collector on this computer). Each report is
// then sent, as the multipart field "report", from a thread of its own.
bool is_upload_endpoint(std::string_view dsn);

} // namespace tvx::crash
