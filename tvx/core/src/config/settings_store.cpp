#include "tvx/core/config/settings_store.hpp"

#include "settings_save_thread.hpp"
#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_file_bounds.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/string_conversion.hpp"

#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/format.h>
#include <toml++/toml.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvx {

namespace {

// One settings table and the file it is saved to (never saved when empty).
struct ConfigFile {
  toml::table table;
  std::filesystem::path path;
};

struct ConfigStore {
  std::mutex mutex;
  std::array<ConfigFile, 4> levels;
};

ConfigStore& store() {
  static ConfigStore instance;
  return instance;
}

bool valid_level(ConfigLevel level) { return static_cast<std::size_t>(level) < 4; }

struct SplitKey {
  std::string_view path; // segments before the last "."; may be empty
  std::string_view leaf;
};

SplitKey split_key(std::string_view key) {
  const std::size_t dot = key.rfind('.');
  if (dot == std::string_view::npos) {
    return {{}, key};
  }
  return {key.substr(0, dot), key.substr(dot + 1)};
}

// Calls visit(segment) for every segment of a non-empty path; stops when it
// returns false.
template <typename Visit>
bool for_each_segment(std::string_view path, Visit&& visit) {
  if (path.empty()) {
    return true;
  }
  while (true) {
    const std::size_t dot = path.find('.');
    if (!visit(path.substr(0, dot))) {
      return false;
    }
    if (dot == std::string_view::npos) {
      return true;
    }
    path.remove_prefix(dot + 1);
  }
}

const toml::node* find_node(const toml::table& table, std::string_view key) {
  const SplitKey split = split_key(key);
  const toml::table* current = &table;
  const bool walked = for_each_segment(split.path, [&](std::string_view segment) {
    const toml::node* node = current->get(segment);
    current = node != nullptr ? node->as_table() : nullptr;
    return current != nullptr;
  });
  return walked ? current->get(split.leaf) : nullptr;
}

// Durations in the settings file count 100-nanosecond ticks.
constexpr std::int64_t setting_ticks_per_second = 10'000'000;

// The value of a node of exactly the TOML type of T, else empty.
template <typename T>
std::optional<T> read_value(const toml::node& node) {
  if constexpr (std::is_same_v<T, bool>) {
    if (const auto* value = node.as_boolean()) return value->get();
  } else if constexpr (std::is_same_v<T, std::int64_t>) {
    if (const auto* value = node.as_integer()) return value->get();
  } else if constexpr (std::is_same_v<T, double>) {
    if (const auto* value = node.as_floating_point()) return value->get();
  } else if constexpr (std::is_same_v<T, std::string_view>) {
    if (const auto* value = node.as_string()) return std::string_view(value->get());
  } else if constexpr (std::is_same_v<T, ConfigDate>) {
    if (const auto* value = node.as_date()) {
      const toml::date& d = value->get();
      return ConfigDate(std::chrono::year(d.year) / std::chrono::month(d.month) / std::chrono::day(d.day));
    }
  } else if constexpr (std::is_same_v<T, ConfigDateTime>) {
    if (const auto* value = node.as_date_time()) {
      const toml::date_time& dt = value->get();
      const ConfigDate day(std::chrono::year(dt.date.year) / std::chrono::month(dt.date.month) /
                           std::chrono::day(dt.date.day));
      const ConfigTicks time_of_day = std::chrono::hours(dt.time.hour) + std::chrono::minutes(dt.time.minute) +
                                      std::chrono::seconds(dt.time.second) +
                                      std::chrono::duration_cast<ConfigTicks>(std::chrono::nanoseconds(dt.time.nanosecond));
      return ConfigDateTime(std::chrono::time_point_cast<ConfigTicks>(day) + time_of_day);
    }
  } else if constexpr (std::is_same_v<T, ConfigDuration>) {
    if (const auto* value = node.as_time()) {
      const toml::time& t = value->get();
      return std::chrono::hours(t.hour) + std::chrono::minutes(t.minute) + std::chrono::seconds(t.second) +
             std::chrono::nanoseconds(t.nanosecond);
    }
  }
  return std::nullopt;
}

std::optional<toml::date> to_toml_date(ConfigDate day) {
  const std::chrono::year_month_day ymd(day);
  const int year = static_cast<int>(ymd.year());
  if (year < 0 || year > 9999) {
    return std::nullopt;
  }
  return toml::date(year, static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()));
}

// The length of the line a text value takes in a saved file, as the file
// writer escapes it, with room for the indentation of its table.
std::size_t settings_line_bytes(std::string_view key, std::string_view value) {
  if (value.size() + key.size() < max_settings_line_bytes / 8) {
    return value.size() + key.size(); // far inside the bound, whatever the escapes
  }
  std::ostringstream text;
  text << toml::table{{split_key(key).leaf, std::string(value)}};
  const std::string line = text.str();
  return line.size() + key.size();
}

// Marks the overload of push_config that stores a prepared TOML value.
struct PreparedValue {};

std::string system_message(int error_number) { return std::error_code(error_number, std::generic_category()).message(); }

enum class FileRead { Read, Failed, TooLarge };

// Reads a whole regular file of at most `limit` bytes; the reason when it
// cannot be read.
FileRead read_file(const std::filesystem::path& path, std::size_t limit, std::string& content, std::string& reason) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) {
    reason = system_message(errno);
    return FileRead::Failed;
  }
  struct stat info {};
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
    reason = "not a regular file";
    ::close(descriptor);
    return FileRead::Failed;
  }
  if (static_cast<std::uintmax_t>(info.st_size) > limit) {
    ::close(descriptor);
    return FileRead::TooLarge;
  }
  content.clear();
  std::array<char, 16384> buffer{};
  while (true) {
    const ssize_t count = ::read(descriptor, buffer.data(), buffer.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      reason = system_message(errno);
      ::close(descriptor);
      return FileRead::Failed;
    }
    if (count == 0) break;
    content.append(buffer.data(), static_cast<std::size_t>(count));
    if (content.size() > limit) { // grown since it was measured
      ::close(descriptor);
      return FileRead::TooLarge;
    }
  }
  ::close(descriptor);
  return FileRead::Read;
}

// A name beside the file that no file holds yet: "<name>.corrupt-<date>-<time>".
std::filesystem::path corrupt_copy_name(const std::filesystem::path& path) {
  const boost::posix_time::ptime now = local_now();
  std::string stamp;
  if (!now.is_special()) {
    const auto date = now.date();
    const auto time = now.time_of_day();
    stamp = fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}", static_cast<int>(date.year()),
                        static_cast<int>(date.month()), static_cast<int>(date.day()), time.hours(), time.minutes(),
                        time.seconds());
  }
  std::filesystem::path base = path;
  base += ".corrupt-" + stamp;
  std::filesystem::path candidate = base;
  std::error_code ignored;
  for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(candidate, ignored)); ++n) {
    candidate = base;
    candidate += "-" + std::to_string(n);
  }
  return candidate;
}

// A save writes "<name>.saving-XXXXXX" beside the file and renames it over
// the file; mkstemp fills the six places with letters and digits. A save
// that was interrupted leaves that file behind.
constexpr std::string_view saving_infix = ".saving-";
constexpr std::size_t saving_suffix_length = 6;

// The file a save of `path` replaces: a symbolic link is followed, so that it
// keeps pointing at the settings.
std::filesystem::path saved_file(const std::filesystem::path& path, std::error_code& error) {
  error.clear();
  if (std::filesystem::is_symlink(path, error)) {
    return std::filesystem::weakly_canonical(path, error);
  }
  error.clear();
  return path;
}

bool is_saving_leftover(std::string_view name, std::string_view saved_name) {
  if (name.size() != saved_name.size() + saving_infix.size() + saving_suffix_length || !name.starts_with(saved_name) ||
      name.substr(saved_name.size(), saving_infix.size()) != saving_infix) {
    return false;
  }
  const std::string_view suffix = name.substr(name.size() - saving_suffix_length);
  return std::all_of(suffix.begin(), suffix.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  });
}

// Deletes the files that interrupted saves of `path` left beside it.
void remove_saving_leftovers(const std::filesystem::path& path) {
  std::error_code error;
  const std::filesystem::path target = saved_file(path, error);
  if (error) {
    return;
  }
  const std::string saved_name = target.filename().string();
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  std::vector<std::filesystem::path> leftovers;
  for (std::filesystem::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    if (is_saving_leftover(entry->path().filename().string(), saved_name) &&
        entry->symlink_status(error).type() == std::filesystem::file_type::regular) {
      leftovers.push_back(entry->path());
    }
  }
  for (const auto& leftover : leftovers) {
    if (std::filesystem::remove(leftover, error)) {
      TVX_LOG_INFO("Removed '{}', left behind by an interrupted save of the settings", leftover.string());
    }
  }
}

// Writes the text to a new file beside the target and renames it over the
// target once it is completely on disk.
bool write_file_replacing(const std::filesystem::path& path, const std::string& text, std::string& reason) {
  std::error_code error;
  const std::filesystem::path target = saved_file(path, error);
  if (error) {
    reason = error.message();
    return false;
  }
  if (const auto folder = target.parent_path(); !folder.empty()) {
    std::filesystem::create_directories(folder, error);
    if (error) {
      reason = error.message();
      return false;
    }
  }
  std::string temporary = target.string() + std::string(saving_infix) + std::string(saving_suffix_length, 'X');
  const int descriptor = ::mkstemp(temporary.data());
  if (descriptor < 0) {
    reason = system_message(errno);
    return false;
  }
  // Keep the permissions of the file being replaced; a new file is the user's own.
  struct stat existing {};
  ::fchmod(descriptor, ::stat(target.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0600);
  std::size_t written = 0;
  int failure = 0;
  while (written < text.size()) {
    const ssize_t count = ::write(descriptor, text.data() + written, text.size() - written);
    if (count < 0) {
      if (errno == EINTR) continue;
      failure = errno;
      break;
    }
    written += static_cast<std::size_t>(count);
  }
  if (failure == 0 && ::fsync(descriptor) != 0) failure = errno;
  if (::close(descriptor) != 0 && failure == 0) failure = errno;
  if (failure == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) failure = errno;
  if (failure != 0) {
    ::unlink(temporary.c_str());
    reason = system_message(failure);
    return false;
  }
  return true;
}

} // namespace

// Inserts the prepared value under the key in the level's table, creating the
// nested tables on the way. Named like the public functions, whose logging
// it does.
template <typename Node>
bool push_config(std::string_view key, Node&& node, ConfigLevel level, PreparedValue) {
  if (!valid_level(level)) {
    TVX_LOG_ERROR("Invalid settings level {} for key {}", static_cast<int>(level), key);
    return false;
  }
  // What the next load would set aside is never stored.
  if (std::count(key.begin(), key.end(), '.') >= max_settings_key_segments) {
    TVX_LOG_ERROR("The key {} has more than {} segments and is not stored", key.substr(0, 1024),
                  max_settings_key_segments);
    return false;
  }
  auto& config = store();
  std::lock_guard lock(config.mutex);
  const SplitKey split = split_key(key);
  toml::table* current = &config.levels[static_cast<std::size_t>(level)].table;
  std::string_view blocking_segment;
  const bool walked = for_each_segment(split.path, [&](std::string_view segment) {
    toml::table* next = current->insert(segment, toml::table{}).first->second.as_table();
    if (next == nullptr) {
      blocking_segment = segment;
      return false;
    }
    current = next;
    return true;
  });
  if (!walked) {
    TVX_LOG_ERROR("a non-table value is already in place while trying to add table {} from key {}", blocking_segment,
                  key);
    return false;
  }
  current->insert_or_assign(split.leaf, std::forward<Node>(node));
  return true;
}

template <ConfigValue T>
std::optional<T> get_config(std::string_view key) {
  auto& config = store();
  std::lock_guard lock(config.mutex);
  for (const ConfigFile& level : config.levels) {
    if (const toml::node* node = find_node(level.table, key)) {
      if (auto value = read_value<T>(*node)) {
        return value;
      }
    }
  }
  return std::nullopt;
}

template std::optional<bool> get_config<bool>(std::string_view);
template std::optional<std::int64_t> get_config<std::int64_t>(std::string_view);
template std::optional<double> get_config<double>(std::string_view);
template std::optional<std::string_view> get_config<std::string_view>(std::string_view);
template std::optional<ConfigDate> get_config<ConfigDate>(std::string_view);
template std::optional<ConfigDateTime> get_config<ConfigDateTime>(std::string_view);
template std::optional<ConfigDuration> get_config<ConfigDuration>(std::string_view);

bool push_config(std::string_view key, bool value, ConfigLevel level) {
  return push_config(key, value, level, PreparedValue{});
}

bool push_config(std::string_view key, std::int64_t value, ConfigLevel level) {
  return push_config(key, value, level, PreparedValue{});
}

bool push_config(std::string_view key, double value, ConfigLevel level) {
  return push_config(key, value, level, PreparedValue{});
}

bool push_config(std::string_view key, std::string_view value, ConfigLevel level) {
  if (!is_valid_utf8(value)) {
    TVX_LOG_ERROR("The value for key {} is not valid UTF-8 text and is not stored", key);
    return false;
  }
  if (const std::size_t line = settings_line_bytes(key, value); line > max_settings_line_bytes) {
    TVX_LOG_ERROR("The value for key {} would take a line of {} bytes in the settings file, more than the {} a "
                  "settings file may hold, and is not stored",
                  key, line, max_settings_line_bytes);
    return false;
  }
  if (level == ConfigLevel::User && key == config_keys::sentry_dsn.key) {
    TVX_LOG_ERROR("The key {} is never stored in the user settings", key);
    return false;
  }
  return push_config(key, std::string(value), level, PreparedValue{});
}

bool push_config(std::string_view key, ConfigDate value, ConfigLevel level) {
  const auto date = to_toml_date(value);
  if (!date) {
    TVX_LOG_ERROR("The date for key {} lies outside the years 0 to 9999 and is not stored", key);
    return false;
  }
  return push_config(key, *date, level, PreparedValue{});
}

bool push_config(std::string_view key, ConfigDateTime value, ConfigLevel level) {
  const auto day = std::chrono::floor<std::chrono::days>(value);
  const auto date = to_toml_date(ConfigDate(day));
  if (!date) {
    TVX_LOG_ERROR("The date-time for key {} lies outside the years 0 to 9999 and is not stored", key);
    return false;
  }
  const std::int64_t ticks = (value - day).count(); // 0 <= ticks < one day
  const auto seconds = ticks / setting_ticks_per_second;
  const toml::time time(static_cast<unsigned>(seconds / 3600), static_cast<unsigned>(seconds / 60 % 60),
                        static_cast<unsigned>(seconds % 60),
                        static_cast<std::uint32_t>(ticks % setting_ticks_per_second * 100));
  return push_config(key, toml::date_time(*date, time), level, PreparedValue{});
}

bool push_config(std::string_view key, ConfigDuration value, ConfigLevel level) {
  if (value < ConfigDuration::zero() || value >= std::chrono::hours(24)) {
    TVX_LOG_ERROR("The duration for key {} lies outside 00:00:00 to 23:59:59.999999999 and is not stored", key);
    return false;
  }
  const std::int64_t nanoseconds = value.count();
  const std::int64_t seconds = nanoseconds / 1'000'000'000;
  const toml::time time(static_cast<unsigned>(seconds / 3600), static_cast<unsigned>(seconds / 60 % 60),
                        static_cast<unsigned>(seconds % 60), static_cast<std::uint32_t>(nanoseconds % 1'000'000'000));
  return push_config(key, time, level, PreparedValue{});
}

namespace {

// Renames a file that cannot be used aside, so that the next start does not
// meet it again; false when it stays in place.
bool set_aside(const std::filesystem::path& path, const std::string& problem) {
  const std::filesystem::path aside = corrupt_copy_name(path);
  std::error_code error;
  std::filesystem::rename(path, aside, error);
  if (!error) {
    TVX_LOG_ERROR("Settings file '{}' could not be read: {}. It was renamed to '{}' and default settings are used.",
                  path.string(), problem, aside.string());
    return true;
  }
  TVX_LOG_ERROR("Settings file '{}' could not be read: {}. It could not be renamed aside ({}), so it is left as it is "
                "and not saved over; default settings are used.",
                path.string(), problem, error.message());
  return false;
}

void warn_not_saved(const std::filesystem::path& path, std::string_view reason) {
  TVX_LOG_WARN("Could not save settings file '{}': {}. The changed settings are kept until the program ends.",
               path.string(), reason);
}

// The text of every level that has a path, as it is to be saved. A text the
// next load would set aside is logged and left out: the old file stays.
std::vector<std::pair<std::filesystem::path, std::string>> texts_to_save() {
  auto& config = store();
  std::lock_guard lock(config.mutex);
  std::vector<std::pair<std::filesystem::path, std::string>> texts;
  for (const ConfigFile& file : config.levels) {
    if (file.path.empty()) {
      continue;
    }
    std::ostringstream text;
    text << file.table;
    std::string saved = text.str();
    std::optional<std::string> problem = settings_text_out_of_bounds(saved);
    if (!problem && saved.size() > max_settings_file_bytes) {
      problem = fmt::format("it would be larger than {} bytes", max_settings_file_bytes);
    }
    if (problem) {
      warn_not_saved(file.path, *problem);
      continue;
    }
    texts.emplace_back(file.path, std::move(saved));
  }
  return texts;
}

// Runs on the save thread too: a failure is logged, never thrown.
void write_settings_file(const std::filesystem::path& path, const std::string& text) {
  try {
    std::string reason;
    if (!write_file_replacing(path, text, reason)) {
      warn_not_saved(path, reason);
    }
  } catch (const std::exception& error) {
    warn_not_saved(path, error.what());
  }
}

SettingsSaveThread& save_thread() {
  static SettingsSaveThread thread(&write_settings_file);
  return thread;
}

} // namespace

bool load_config(const std::filesystem::path& path, ConfigLevel level, bool keep_path) {
  // A save still being written would race the read and the removal of
  // interrupted saves' files.
  save_thread().wait();
  if (!valid_level(level)) {
    TVX_LOG_ERROR("Invalid settings level {} for file '{}'", static_cast<int>(level), path.string());
    return true;
  }
  toml::table table;
  std::filesystem::path saved_to = keep_path ? path : std::filesystem::path{};
  if (keep_path) {
    remove_saving_leftovers(path);
  }
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::status(path, error))) {
    std::string content;
    std::string reason;
    std::optional<std::string> problem; // why the file is set aside
    switch (read_file(path, max_settings_file_bytes, content, reason)) {
    case FileRead::Failed:
      TVX_LOG_ERROR("Could not read settings file '{}': {}. Default settings are used and the file is left as it is.",
                    path.string(), reason);
      saved_to.clear(); // never write over a file that could not be read
      break;
    case FileRead::TooLarge:
      problem = fmt::format("it is larger than {} bytes", max_settings_file_bytes);
      break;
    case FileRead::Read:
      // Checked first: text beyond the bounds could overflow the parser's stack.
      problem = settings_text_out_of_bounds(content);
      if (!problem) {
        try {
          table = toml::parse(content, path.string());
        } catch (const toml::parse_error& parse_error) {
          table = toml::table{};
          const auto& where = parse_error.source().begin;
          problem = fmt::format("{} (line {}, column {})", parse_error.description(), where.line, where.column);
        }
      }
      break;
    }
    if (problem && !set_aside(path, *problem)) {
      saved_to.clear();
    }
  }
  auto& config = store();
  std::lock_guard lock(config.mutex);
  ConfigFile& file = config.levels[static_cast<std::size_t>(level)];
  file.table = std::move(table);
  file.path = std::move(saved_to);
  return true;
}

void save_config() {
  // Saves begun in the background land first, so that this one is the last.
  save_thread().wait();
  for (const auto& [path, text] : texts_to_save()) {
    write_settings_file(path, text);
  }
}

void save_config_in_background() {
  for (auto& [path, text] : texts_to_save()) {
    save_thread().submit(std::move(path), std::move(text));
  }
}

void wait_for_config_saves() { save_thread().wait(); }

bool clear_config(const std::filesystem::path& path) {
  // A save still waiting would bring the file back.
  save_thread().wait();
  std::error_code error;
  const bool removed = std::filesystem::remove(path, error);
  if (!removed) {
    if (!error) {
      error = std::make_error_code(std::errc::no_such_file_or_directory);
    }
    TVX_LOG_ERROR("Could not clear config file '{}'. Error: {}", path.string(), error.message());
    return false;
  }
  auto& config = store();
  std::lock_guard lock(config.mutex);
  ConfigFile& user = config.levels[static_cast<std::size_t>(ConfigLevel::User)];
  user.table = toml::table{};
  // Restoring the defaults: nothing written later may bring the file back.
  if (user.path == path) {
    user.path.clear();
  }
  return true;
}

} // namespace tvx
