/*
 * Keeps recent breadcrumbs in memory, writes events as JSON reports to a folder and uploads them
 * if the endpoint is acceptable. start_crash_reporter prepares the folder, the installation id and
 * the fatal signal handlers; capture_event then joins an event with the stored breadcrumbs, writes
 * the file, prunes the folder and may start an upload thread. The shared state sits behind one
 * mutex, while the signal handler works from the prepared fatal_plan, since it cannot take locks
 * or allocate. close_crash_reporter joins the upload threads and has to run before exit.
 */
#include "tvx/app_utilities/crash/crash_reporter.hpp"

#include "tvx/app_utilities/platform/http_client.hpp"
#include "tvx/core/platform/standard_paths.hpp"
#include "tvx/core/platform/user_account.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/uuid.hpp"

#include <fmt/format.h>
#include <boost/uuid/uuid_io.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <deque>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace tvx::crash {
namespace {

// The fields are read and written with the mutex held. Upload threads work on copies and do not
// touch this state.
struct CrashReporterState {
  std::mutex mutex;
  std::deque<Breadcrumb> crumbs;
  bool started = false;
  // Separate from started: the reporter can be running with no folder to write to, and
  // capture_event then returns nullopt.
  bool folder_usable = false;
  CrashReporterOptions options;
  std::string installation_id;
  unsigned report_count = 0;
  // Finished uploads stay here until close_crash_reporter joins them; destroying a joinable
  // std::thread would end the program.
  std::vector<std::thread> uploads;
};

// What a fatal signal's handler writes, prepared while the program is well:
// the handler may only make async-signal-safe calls.
struct FatalReportPlan {
  char path[4096] = {};
  char backtrace_path[4096] = {};
  char release[128] = {};
  // Set last when arming, once the texts are in place, and cleared first in the handler, so a
  // fault while reporting does not start another report.
  volatile sig_atomic_t armed = 0;
};

FatalReportPlan fatal_plan;
constexpr int fatal_signals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void write_all(int fd, const char* text, std::size_t size) {
  // write may take fewer bytes than asked, so the loop goes on from where it stopped.
  while (size > 0) {
    const ssize_t wrote = ::write(fd, text, size);
    if (wrote <= 0) {
      return;
    }
    text += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
}

void write_text(int fd, const char* text) { write_all(fd, text, std::strlen(text)); }

const char* fatal_signal_name(int signal_number) {
  switch (signal_number) {
  case SIGSEGV: return "SIGSEGV";
  case SIGBUS: return "SIGBUS";
  case SIGFPE: return "SIGFPE";
  case SIGILL: return "SIGILL";
  case SIGABRT: return "SIGABRT";
  default: return "signal";
  }
}

// Writes the minimal report and dies of the signal (the handler was
// installed with SA_RESETHAND, so raising it again takes the default action).
void on_fatal_signal(int signal_number) {
  // The JSON report is written before the backtrace, so it already exists if walking the stack
  // faults. The raise at the end stays pending while this handler runs, because its own signal is
  // blocked; the default action follows once the handler returns.
  if (fatal_plan.armed) {
    fatal_plan.armed = 0;
    const int fd = ::open(fatal_plan.path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
      write_text(fd, "{\n  \"release\": \"");
      write_text(fd, fatal_plan.release);
      write_text(fd, "\",\n  \"level\": \"fatal\",\n  \"platform\": \"native\",\n  \"exception\": {\n    \"type\": \"");
      write_text(fd, fatal_signal_name(signal_number));
      write_text(fd, "\",\n    \"value\": \"Fatal signal\",\n    \"mechanism\": {\n      \"type\": \"signalhandler\",\n"
                     "      \"handled\": false\n    }\n  }\n}\n");
      ::close(fd);
    }
    const int trace = ::open(fatal_plan.backtrace_path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (trace >= 0) {
      void* frames[64];
      // Writes straight to the descriptor; backtrace_symbols would call malloc, whose heap may be
      // what broke.
      backtrace_symbols_fd(frames, backtrace(frames, 64), trace);
      ::close(trace);
    }
  }
  ::raise(signal_number);
}

// Cuts the text to size - 1 bytes and adds the NUL; size must be at least 1. A 200-byte release
// keeps its first 127 bytes in the 128-byte field.
void copy_bounded(char* target, std::size_t size, const std::string& text) {
  const std::size_t length = std::min(size - 1, text.size());
  std::memcpy(target, text.data(), length);
  target[length] = '\0';
}

void arm_fatal_signal_report(const std::filesystem::path& folder, const std::string& release) {
  const std::string base = (folder / fmt::format("fatal-{}-{}", ::getpid(), boost::uuids::to_string(generate_uuid()).substr(0, 8))).string();
  // 16 covers the longer suffix, ".backtrace.txt" with 14 characters, and the NUL: a base of 4079
  // bytes passes and needs 4094, one of 4080 is refused. The early return comes before the
  // handlers are installed, as a cut path would name another file.
  if (base.size() + 16 >= sizeof fatal_plan.path) {
    return;
  }
  copy_bounded(fatal_plan.path, sizeof fatal_plan.path, base + ".json");
  copy_bounded(fatal_plan.backtrace_path, sizeof fatal_plan.backtrace_path, base + ".backtrace.txt");
  // A release text with quotes or controls would break the JSON.
  std::string safe_release;
  for (char c : release) {
    safe_release += (c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20) ? '_' : c;
  }
  copy_bounded(fatal_plan.release, sizeof fatal_plan.release, safe_release);
  // backtrace() loads its library on first use, which must not happen in the handler.
  void* warm[1];
  backtrace(warm, 1);
  // After a stack overflow the normal stack has no room for the handler, so it gets this one. The
  // vector is static because the memory stays in use after this function returns.
  static std::vector<char> alternate_stack(std::max<std::size_t>(SIGSTKSZ, 64 * 1024));
  stack_t stack{};
  stack.ss_sp = alternate_stack.data();
  stack.ss_size = alternate_stack.size();
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = &on_fatal_signal;
  // SA_RESETHAND restores the default action on entry, so the raise in on_fatal_signal ends the
  // process instead of calling the handler again.
  action.sa_flags = SA_ONSTACK | SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  for (int signal_number : fatal_signals) {
    sigaction(signal_number, &action, nullptr);
  }
  fatal_plan.armed = 1;
}

// Sends one report to the endpoint, on a thread of its own.
void upload_crash_report(std::string endpoint, std::filesystem::path report) {
  // Failures below are logged as warnings, which event_level does not turn into events, so a
  // failed upload does not produce another report to upload.
  app_utilities::http::Options options;
  options.connect_timeout = std::chrono::seconds(15);
  options.total_timeout = std::chrono::seconds(60);
  const auto result = app_utilities::http::post_multipart(endpoint, "report", report, report.filename().string(),
                                                          "application/json", {}, {}, options);
  if (const auto* error = std::get_if<app_utilities::http::TransportError>(&result)) {
    TVX_LOG_WARN("Could not send crash report: {}", error->message);
  } else if (const auto& response = std::get<app_utilities::http::Response>(result); response.status >= 300) {
    TVX_LOG_WARN("Crash report refused: {} {}", response.status, response.reason);
  }
}

CrashReporterState& crash_state() {
  static CrashReporterState state;
  return state;
}

// The names removed from texts, longest first, read once.
struct ScrubNames {
  std::string home;
  std::vector<std::string> names;
};

const ScrubNames& scrub_names() {
  static const ScrubNames names = [] {
    ScrubNames result;
    result.home = home_directory().string();
    // Without the end slash, "/home/dev/x" becomes "~/x". A lone "/" stays, and scrub_report_text
    // skips it, as it would otherwise rewrite each slash.
    while (result.home.size() > 1 && result.home.back() == '/') {
      result.home.pop_back();
    }
    for (std::string name : {account_user_name(), computer_name()}) {
      // One-letter names would blank out ordinary text.
      if (name.size() >= 2) {
        result.names.push_back(std::move(name));
      }
    }
    // The order matters when one name contains the other: with "dev" and "dev-box", the short one
    // first would leave "<redacted>-box".
    std::sort(result.names.begin(), result.names.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return result;
  }();
  return names;
}

// An empty search text would match everywhere, so it is skipped. The search resumes behind the
// inserted text, so a replacement that contains the search text cannot loop without end.
void replace_every(std::string& text, std::string_view what, std::string_view with) {
  if (what.empty()) {
    return;
  }
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

nlohmann::ordered_json breadcrumb_json(const Breadcrumb& crumb) {
  nlohmann::ordered_json json = {{"type", crumb.type},
                         {"message", crumb.message},
                         {"category", crumb.category},
                         {"level", crumb.level}};
  if (crumb.data) {
    if (crumb.data->column) {
      json["data"] = {{"file", crumb.data->file},
                      {"function", crumb.data->function},
                      {"line", crumb.data->line},
                      {"column", *crumb.data->column}};
    } else {
      json["data"] = {{"file", crumb.data->file}, {"line", crumb.data->line}, {"function", crumb.data->function}};
    }
  }
  return json;
}

// The installation's random id, kept in the reports folder.
std::string read_or_make_installation_id(const std::filesystem::path& folder) {
  const std::filesystem::path path = folder / "installation_id";
  {
    // The inner scope closes the file before it is rewritten below. 36 is the length of a UUID in
    // text form, so an empty or cut file gets a new id.
    std::ifstream in(path);
    std::string id;
    if (in && std::getline(in, id) && id.size() == 36) {
      return id;
    }
  }
  std::string id = boost::uuids::to_string(generate_uuid());
  std::ofstream out(path, std::ios::trunc);
  out << id << '\n';
  return id;
}

// Keeps the newest max_reports reports.
void prune_crash_reports(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> reports;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    // The extension test leaves installation_id out of the count.
    if (it->path().extension() == ".json" && it->is_regular_file(error)) {
      reports.push_back(it->path());
    }
  }
  if (reports.size() <= max_reports) {
    return;
  }
  // Names start with the UTC time, so they sort by age.
  std::sort(reports.begin(), reports.end());
  // With 12 reports and a limit of 10, i takes 0 and 1, so the first two names go. A file that
  // cannot be removed does not stop the loop.
  for (std::size_t i = 0; i + max_reports < reports.size(); ++i) {
    std::filesystem::remove(reports[i], error);
  }
}

} // namespace

std::string_view event_level_name(EventLevel level) {
  switch (level) {
  case EventLevel::debug: return "debug";
  case EventLevel::info: return "info";
  case EventLevel::warning: return "warning";
  case EventLevel::error: return "error";
  case EventLevel::fatal: return "fatal";
  }
  return "info";
}

void start_crash_reporter(const CrashReporterOptions& options) {
  CrashReporterState& state = crash_state();
  std::lock_guard lock(state.mutex);
  state.options = options;
  state.started = true;
  std::error_code error;
  // An existing folder is no error, so the error code is checked and not the return value. Without
  // a usable folder started stays true, but no reports are written.
  std::filesystem::create_directories(options.reports_directory, error);
  state.folder_usable = !options.reports_directory.empty() && !error;
  if (!state.folder_usable) {
    TVX_LOG_WARN("Could not create crash report folder '{}': {}", options.reports_directory.string(),
                 error ? error.message() : std::string("no folder"));
    return;
  }
  state.installation_id = read_or_make_installation_id(options.reports_directory);
  arm_fatal_signal_report(options.reports_directory, options.release);
}

// Clearing started makes capture_event refuse, so no upload is added after the swap. The joins run
// without the mutex, since an upload that logs a failure may need it in add_breadcrumb. Each
// upload has a total limit of 60 seconds.
void close_crash_reporter() {
  CrashReporterState& state = crash_state();
  std::vector<std::thread> uploads;
  {
    std::lock_guard lock(state.mutex);
    state.started = false;
    state.folder_usable = false;
    uploads.swap(state.uploads);
  }
  // What is still being sent is sent before the client closes.
  for (std::thread& upload : uploads) {
    upload.join();
  }
}

bool crash_reporter_started() {
  CrashReporterState& state = crash_state();
  std::lock_guard lock(state.mutex);
  return state.started;
}

// Does not look at started, so breadcrumbs from before the start can appear in later reports.
// Message and file are scrubbed here, before they are stored, and not again when a report is
// built.
void add_breadcrumb(Breadcrumb breadcrumb) {
  breadcrumb.message = scrub_report_text(breadcrumb.message);
  if (breadcrumb.data) {
    breadcrumb.data->file = scrub_report_text(breadcrumb.data->file);
  }
  CrashReporterState& state = crash_state();
  std::lock_guard lock(state.mutex);
  state.crumbs.push_back(std::move(breadcrumb));
  while (state.crumbs.size() > max_breadcrumbs) {
    state.crumbs.pop_front();
  }
}

std::vector<Breadcrumb> breadcrumbs() {
  CrashReporterState& state = crash_state();
  std::lock_guard lock(state.mutex);
  return {state.crumbs.begin(), state.crumbs.end()};
}

void clear_breadcrumbs() {
  CrashReporterState& state = crash_state();
  std::lock_guard lock(state.mutex);
  state.crumbs.clear();
}

std::string event_report_json(const Event& event, const std::vector<Breadcrumb>& crumbs, std::string_view release,
                              std::string_view installation_id) {
  nlohmann::ordered_json json = {{"release", release},
                         {"level", event_level_name(event.level)},
                         {"logger", event.logger},
                         {"message", scrub_report_text(event.message)},
                         {"user", {{"id", installation_id}}},
                         {"platform", "native"}};
  if (event.exception) {
    nlohmann::ordered_json exception = {{"type", event.exception->type},
                                {"value", scrub_report_text(event.exception->value)}};
    if (event.exception->mechanism) {
      exception["mechanism"] = {{"type", event.exception->mechanism->type},
                                {"description", scrub_report_text(event.exception->mechanism->description)},
                                {"handled", event.exception->mechanism->handled}};
    }
    json["exception"] = std::move(exception);
  }
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const Breadcrumb& crumb : crumbs) {
    list.push_back(breadcrumb_json(crumb));
  }
  json["breadcrumbs"] = std::move(list);
  // Invalid UTF-8 in a message is replaced rather than thrown about.
  return json.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Holds the mutex from the check to the end, so concurrent events are numbered, written and pruned
// one at a time. Returns nullopt when the reporter is stopped, has no folder or the write fails.
std::optional<std::filesystem::path> capture_event(const Event& event) {
  CrashReporterState& state = crash_state();
  std::lock_guard lock(state.mutex);
  if (!state.started || !state.folder_usable) {
    return std::nullopt;
  }
  const std::vector<Breadcrumb> crumbs(state.crumbs.begin(), state.crumbs.end());
  const std::string text = event_report_json(event, crumbs, state.options.release, state.installation_id);
  const boost::posix_time::ptime now = universal_now();
  const std::string stamp =
      now.is_special() ? std::string("00000000T000000")
                       : fmt::format("{:04}{:02}{:02}T{:02}{:02}{:02}", static_cast<int>(now.date().year()),
                                     static_cast<int>(now.date().month()), static_cast<int>(now.date().day()),
                                     now.time_of_day().hours(), now.time_of_day().minutes(),
                                     now.time_of_day().seconds());
  // The counter orders reports of the same second and wraps from 9999 to 0000; the random part
  // keeps names apart between processes.
  const std::filesystem::path path =
      state.options.reports_directory / fmt::format("{}-{:04}-{}.json", stamp, state.report_count++ % 10000,
                                                    boost::uuids::to_string(generate_uuid()).substr(0, 8));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  // Closing flushes the buffer, so a full disk shows in the stream state tested next, and the
  // upload thread finds a complete file.
  out.close();
  if (!out) {
    return std::nullopt;
  }
  prune_crash_reports(state.options.reports_directory);
  if (is_upload_endpoint(state.options.dsn)) {
    state.uploads.emplace_back(upload_crash_report, state.options.dsn, path);
  }
  return path;
}

std::string scrub_report_text(std::string_view text) {
  const ScrubNames& names = scrub_names();
  std::string result(text);
  // The home folder goes first: replacing the user name before it would turn "/home/dev/x" into
  // "/home/<redacted>/x", and the home path would no longer match.
  if (names.home.size() > 1) {
    replace_every(result, names.home, "~");
  }
  for (const std::string& name : names.names) {
    replace_every(result, name, "<redacted>");
  }
  return result;
}

bool is_upload_endpoint(std::string_view dsn) {
  const std::optional<app_utilities::http::UrlParts> parts = app_utilities::http::split_url(dsn);
  if (parts && parts->scheme == "http" && app_utilities::http::is_loopback_host(parts->host)) {
    return true;
  }
  constexpr std::string_view scheme = "https://";
  if (!dsn.starts_with(scheme)) {
    return false;
  }
  const std::string_view rest = dsn.substr(scheme.size());
  const std::size_t host_end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, host_end);
  // A key may stand before the host: the authority "key@host" gives "host". "key@:443" leaves
  // ":443", a port without a host, which is refused.
  const std::size_t at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  return !host.empty() && host.front() != ':';
}

} // namespace tvx::crash
