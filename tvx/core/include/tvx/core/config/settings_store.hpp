#pragma once

#include "tvx/core/config/config_key.hpp"

#include <concepts>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace tvx {

// The four tables of the settings store, in the order they are searched.
enum class ConfigLevel : std::uint8_t {
  Runtime = 0,     // changed for the running program only; never saved
  User = 1,        // "user_settings.toml" in the user data folder; saved
  Application = 2, // "app_settings.toml" in the application's settings folder
  Startup = 3,     // values the program computes at start-up; never saved
};

inline constexpr const char* user_settings_file_name = "user_settings.toml";
inline constexpr const char* application_settings_file_name = "app_settings.toml";

// The value under a dotted key from the first level (Runtime, User,
// Application, Startup) whose table holds it with exactly the requested type;
// empty when none does. Every segment before the last "." names a nested
// table. A text result views the stored string: it stays valid until that
// table is changed or reloaded, so copy it. The store takes a lock for each
// call, but a view is not protected after the call returns: code on another
// thread gets its settings by value from the thread that owns the windows.
template <ConfigValue T>
std::optional<T> get_config(std::string_view key);

// The value under the key, or the key's default.
template <ConfigValue T>
T get_config_or(const ConfigKey<T>& key) {
  return get_config<T>(key.key).value_or(key.default_value);
}

// Stores a value under a dotted key in one level, creating the nested tables
// on the way and replacing whatever the key held. False, with an error log
// and nothing stored, when a segment of the key already holds a value that is
// not a table; also when the value has no faithful form in the file (text
// that is not UTF-8, a date outside the years 0 to 9999, a duration outside
// 00:00:00 to 23:59:59.999999999), and for the crash-report endpoint in the
// User level, which is never written to a file by the program.
// Nothing is saved: call save_config.
bool push_config(std::string_view key, bool value, ConfigLevel level);
bool push_config(std::string_view key, std::int64_t value, ConfigLevel level);
bool push_config(std::string_view key, double value, ConfigLevel level);
bool push_config(std::string_view key, std::string_view value, ConfigLevel level);
bool push_config(std::string_view key, ConfigDate value, ConfigLevel level);
bool push_config(std::string_view key, ConfigDateTime value, ConfigLevel level);
bool push_config(std::string_view key, ConfigDuration value, ConfigLevel level);
// A string literal is text, not a bool.
inline bool push_config(std::string_view key, const char* value, ConfigLevel level) {
  return push_config(key, std::string_view(value), level);
}
// Narrower integers are stored as 64-bit integers.
template <std::integral T>
  requires(!std::same_as<T, bool> && !std::same_as<T, std::int64_t> &&
           (sizeof(T) < sizeof(std::int64_t) || std::is_signed_v<T>))
bool push_config(std::string_view key, T value, ConfigLevel level) {
  return push_config(key, static_cast<std::int64_t>(value), level);
}

// Replaces the level's table with the file's table (an empty table when the
// file does not exist); with keep_path the level is saved back to that path,
// otherwise it is never saved. A file that does not parse, or breaks the
// bounds of settings_file_bounds.hpp, is renamed aside to
// "<name>.corrupt-<date>-<time>", logged, and the level starts empty; a file
// that cannot be read (or set aside) is logged and left alone, and the level
// is then not saved over it. With keep_path, the files an interrupted save
// left beside the file are deleted first. Always true: the program goes on
// with defaults.
bool load_config(const std::filesystem::path& path, ConfigLevel level, bool keep_path);

// Writes every level that has a path (in practice the User level) to its
// file, replacing the file only once the new text is completely written.
// A file that cannot be written is logged as a warning; the tables stay as
// they are. Saves begun in the background are written first.
void save_config();

// The same save, written to the disk by a thread of its own: the caller takes
// the text of the tables as they are now and does not wait for the disk.
// Saves are written in order; a load, a clear and save_config wait for them.
void save_config_in_background();

// Returns once every save begun in the background is written (the program
// waits for them before it ends).
void wait_for_config_saves();

// Deletes the settings file and empties the User level; when that level was
// saved to this file it is no longer saved. False, with an error
// log and the User level kept, when nothing was deleted.
bool clear_config(const std::filesystem::path& path);

} // namespace tvx
