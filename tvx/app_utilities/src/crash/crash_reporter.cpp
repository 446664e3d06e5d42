#include "tvx/app_utilities/crash/crash_reporter.hpp"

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

namespace tvx::crash {
namespace {

struct CrashReporterState {
  std::mutex mutex;
  std::deque<Breadcrumb> crumbs;
  bool started = false;
  bool folder_usable = false;
  CrashReporterOptions options;
  std::string installation_id;
  unsigned report_count = 0;
};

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
    while (result.home.size() > 1 && result.home.back() == '/') {
      result.home.pop_back();
    }
    for (std::string name : {account_user_name(), computer_name()}) {
      // One-letter names would blank out ordinary text.
      if (name.size() >= 2) {
        result.names.push_back(std::move(name));
      }
    }
    std::sort(result.names.begin(), result.names.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    return result;
  }();
  return names;
}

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
    if (it->path().extension() == ".json" && it->is_regular_file(error)) {
      reports.push_back(it->path());
    }
  }
  if (reports.size() <= max_reports) {
    return;
  }
  // Names start with the UTC time, so they sort by age.
  std::sort(reports.begin(), reports.end());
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
  std::filesystem::create_directories(options.reports_directory, error);
  state.folder_usable = !options.reports_directory.empty() && !error;
  if (!state.folder_usable) {
    TVX_LOG_WARN("Could not create crash report folder '{}': {}", options.reports_directory.string(),
                 error ? error.message() : std::string("no folder"));
    return;
  }
  state.installation_id = read_or_make_installation_id(options.reports_directory);
}

void close_crash_reporter() {
  CrashReporterState& state = crash_state();
  std::lock_guard lock(state.mutex);
  state.started = false;
  state.folder_usable = false;
}

bool crash_reporter_started() {
  CrashReporterState& state = crash_state();
  std::lock_guard lock(state.mutex);
  return state.started;
}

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
  const std::filesystem::path path =
      state.options.reports_directory / fmt::format("{}-{:04}-{}.json", stamp, state.report_count++ % 10000,
                                                    boost::uuids::to_string(generate_uuid()).substr(0, 8));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  out.close();
  if (!out) {
    return std::nullopt;
  }
  prune_crash_reports(state.options.reports_directory);
  return path;
}

std::string scrub_report_text(std::string_view text) {
  const ScrubNames& names = scrub_names();
  std::string result(text);
  if (names.home.size() > 1) {
    replace_every(result, names.home, "~");
  }
  for (const std::string& name : names.names) {
    replace_every(result, name, "<redacted>");
  }
  return result;
}

bool is_upload_endpoint(std::string_view dsn) {
  constexpr std::string_view scheme = "https://";
  if (!dsn.starts_with(scheme)) {
    return false;
  }
  const std::string_view rest = dsn.substr(scheme.size());
  const std::size_t host_end = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, host_end);
  const std::size_t at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  return !host.empty() && host.front() != ':';
}

} // namespace tvx::crash
