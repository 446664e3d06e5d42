/*
 * Exercises the layered settings store through its public calls, against real files in a temporary
 * folder. push_config puts a value into one of four levels, get_config searches the levels for a
 * value of the asked type, load_config replaces a whole level from a file, and the save calls
 * write the levels that keep a path. The store is shared by the whole process, so the fixture
 * empties it before and after each test. Log captures collect the messages to compare, and a fixed
 * clock makes the names of set-aside files predictable.
 */
#include "tvx/core/config/settings_store.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_file_bounds.hpp"
#include "tvx/testing/fixed_clock.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace tvx {
namespace {

using namespace std::chrono_literals;

constexpr ConfigLevel all_levels[] = {ConfigLevel::Runtime, ConfigLevel::User, ConfigLevel::Application,
                                      ConfigLevel::Startup};

// Gives an empty text for a file that cannot be opened, so a missing file shows up as a mismatch
// in the caller's comparison.
std::string read_text(const std::filesystem::path& path) {
  std::ifstream stream(path);
  std::ostringstream text;
  text << stream.rdbuf();
  return text.str();
}

void write_text(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

std::vector<std::filesystem::path> files_in(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename());
  std::sort(files.begin(), files.end());
  return files;
}

// Every test starts with four empty levels without paths.
class SettingsStore : public ::testing::Test {
protected:
  // The folder member is built before this body runs and destroyed after the destructor's body, so
  // both resets can use its path.
  SettingsStore() { reset(); }
  ~SettingsStore() override { reset(); }

  void reset() {
    for (const ConfigLevel level : all_levels) {
      // The file does not exist, so the level becomes empty, and false means that no path is kept.
      // Otherwise a save in one test could write to the folder of another.
      load_config(folder / "absent.toml", level, false);
    }
  }

  std::filesystem::path user_file() const { return folder / user_settings_file_name; }

  testing::TemporaryFolder folder;
};

// Runtime hides User even when User is pushed last, and Application hides Startup. A key that no
// level holds gives no value from get_config and the key's default from get_config_or.
TEST_F(SettingsStore, EarlierLevelsWin) {
  ASSERT_TRUE(push_config("renderer.type", "legacy", ConfigLevel::User));
  ASSERT_TRUE(push_config("renderer.type", "immediate", ConfigLevel::Runtime));
  EXPECT_EQ(get_config_or(config_keys::renderer_type), "immediate");
  ASSERT_TRUE(push_config("renderer.type", "other", ConfigLevel::User));
  EXPECT_EQ(get_config_or(config_keys::renderer_type), "immediate");

  push_config("convert_server.port", 8080, ConfigLevel::Startup);
  push_config("convert_server.port", 9090, ConfigLevel::Application);
  EXPECT_EQ(get_config_or(config_keys::convert_server_port), 9090);
  EXPECT_FALSE(get_config<std::int64_t>("convert_server.missing"));
  EXPECT_EQ(get_config_or(config_keys::convert_server_address), "");
}

TEST_F(SettingsStore, AValueOfAnotherTypeFallsThroughToTheNextLevel) {
  write_text(user_file(), "[ui.developer_tools]\nenable = \"true\"\n[convert_server]\nport = 81.0\n"
                          "[autosave]\ninterval = 10\nmaximum_autosaves = 7\n");
  load_config(user_file(), ConfigLevel::User, true);
  EXPECT_FALSE(get_config<bool>("ui.developer_tools.enable"));
  EXPECT_FALSE(get_config_or(config_keys::ui_developer_tools_enable));
  EXPECT_EQ(get_config<std::string_view>("ui.developer_tools.enable"), "true");
  // 81.0 is a float in TOML and the port is an integer setting, so the value is passed over, not
  // rounded, and the default 80 is read. Asked for as a double it is still there.
  EXPECT_EQ(get_config_or(config_keys::convert_server_port), 80);
  EXPECT_EQ(get_config<double>("convert_server.port"), 81.0);
  EXPECT_EQ(get_config_or(config_keys::autosave_interval), 10min);
  EXPECT_FALSE(get_config<double>("autosave.maximum_autosaves")); // an integer is not a double

  // The User level still holds the text "true" and is skipped, so the switch in the level after it
  // is found.
  push_config("ui.developer_tools.enable", true, ConfigLevel::Application);
  EXPECT_TRUE(get_config_or(config_keys::ui_developer_tools_enable));
}

TEST_F(SettingsStore, DurationsAreLocalTimes) {
  // A duration is stored as a TOML local time, a time of day, so a file can hold values from 0 up
  // to 24 hours less one nanosecond.
  write_text(user_file(), "[autosave]\ninterval = 00:10:30\nmaximum_age = 23:59:59.999999999\n");
  load_config(user_file(), ConfigLevel::User, true);
  EXPECT_EQ(get_config_or(config_keys::autosave_interval), 10min + 30s);
  EXPECT_EQ(get_config_or(config_keys::autosave_maximum_age), 24h - 1ns);
}

TEST_F(SettingsStore, KeysWalkNestedTablesOnly) {
  ASSERT_TRUE(push_config("a", 1, ConfigLevel::User));
  ASSERT_TRUE(push_config("a.b", 2, ConfigLevel::Application));
  // In the User level "a" is no table, so the search goes on.
  EXPECT_EQ(get_config<std::int64_t>("a.b"), 2);
  EXPECT_EQ(get_config<std::int64_t>("a"), 1);
  EXPECT_FALSE(get_config<std::int64_t>("a.b.c"));
  EXPECT_FALSE(get_config<std::int64_t>("b"));
}

TEST_F(SettingsStore, PushingThroughANonTableIsRefused) {
  testing::LogCapture log;
  ASSERT_TRUE(push_config("a", 1, ConfigLevel::User));
  EXPECT_FALSE(push_config("a.b", 2, ConfigLevel::User));
  const auto records = log.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, LogLevel::error);
  EXPECT_EQ(records[0].text, "a non-table value is already in place while trying to add table a from key a.b");
  EXPECT_EQ(records[0].file, "tvx/core/src/config/settings_store.cpp");
  EXPECT_EQ(records[0].function, "tvx::push_config");
  EXPECT_EQ(get_config<std::int64_t>("a"), 1);
}

TEST_F(SettingsStore, PushingCreatesTablesAndReplacesAnyValue) {
  ASSERT_TRUE(push_config("a.b.c", true, ConfigLevel::User));
  EXPECT_EQ(get_config<bool>("a.b.c"), true);
  ASSERT_TRUE(push_config("a.b.c", "text", ConfigLevel::User)); // a string literal stays text
  EXPECT_FALSE(get_config<bool>("a.b.c"));
  EXPECT_EQ(get_config<std::string_view>("a.b.c"), "text");
  ASSERT_TRUE(push_config("a.b", 5, ConfigLevel::User)); // the table a.b gives way
  EXPECT_EQ(get_config<std::int64_t>("a.b"), 5);
  EXPECT_FALSE(get_config<std::string_view>("a.b.c"));
}

TEST_F(SettingsStore, EveryValueTypeRoundTripsThroughTheFile) {
  using namespace std::chrono;
  const ConfigDate date = 2024y / March / 5d;
  const ConfigDate before_1970 = 1969y / December / 31d;
  // One tick is 100 ns, so 1234567 ticks make the time 14:07:09.1234567.
  const ConfigDateTime date_time = ConfigDateTime(time_point_cast<ConfigTicks>(sys_days(date))) + 14h + 7min + 9s +
                                   ConfigTicks(1234567);
  // This lies one hour less one tick before the epoch, at -35999999999 ticks. Splitting it into
  // date and time has to round down: rounding towards zero would give 1 January 1970 instead of 31
  // December 1969.
  const ConfigDateTime early = ConfigDateTime(time_point_cast<ConfigTicks>(sys_days(before_1970))) + 23h + ConfigTicks(1);
  load_config(user_file(), ConfigLevel::User, true);
  ASSERT_TRUE(push_config("t.flag", false, ConfigLevel::User));
  ASSERT_TRUE(push_config("t.count", std::int64_t{-9'000'000'000}, ConfigLevel::User));
  ASSERT_TRUE(push_config("t.ratio", 0.125, ConfigLevel::User));
  ASSERT_TRUE(push_config("t.text", std::string("caf\xC3\xA9 \"quoted\"\ttab"), ConfigLevel::User));
  ASSERT_TRUE(push_config("t.date", date, ConfigLevel::User));
  ASSERT_TRUE(push_config("t.old_date", before_1970, ConfigLevel::User));
  ASSERT_TRUE(push_config("t.date_time", date_time, ConfigLevel::User));
  ASSERT_TRUE(push_config("t.early", early, ConfigLevel::User));
  ASSERT_TRUE(push_config("t.duration", ConfigDuration(24h - 1ns), ConfigLevel::User));
  ASSERT_TRUE(push_config("t.minutes", 90min, ConfigLevel::User));
  save_config();

  // The reset drops the values and the path, so what is read further down can come only from the
  // file.
  reset();
  EXPECT_FALSE(get_config<bool>("t.flag"));
  load_config(user_file(), ConfigLevel::User, true);
  EXPECT_EQ(get_config<bool>("t.flag"), false);
  EXPECT_EQ(get_config<std::int64_t>("t.count"), -9'000'000'000);
  EXPECT_EQ(get_config<double>("t.ratio"), 0.125);
  EXPECT_EQ(get_config<std::string_view>("t.text"), "caf\xC3\xA9 \"quoted\"\ttab");
  EXPECT_EQ(get_config<ConfigDate>("t.date"), date);
  EXPECT_EQ(get_config<ConfigDate>("t.old_date"), before_1970);
  EXPECT_EQ(get_config<ConfigDateTime>("t.date_time"), date_time);
  EXPECT_EQ(get_config<ConfigDateTime>("t.early"), early);
  EXPECT_EQ(get_config<ConfigDuration>("t.duration"), 24h - 1ns);
  EXPECT_EQ(get_config<ConfigDuration>("t.minutes"), 90min);
}

TEST_F(SettingsStore, DateTimeOffsetsAreIgnored) {
  using namespace std::chrono;
  write_text(user_file(), "stamp = 1970-01-02T08:00:00+02:00\nlocal = 1970-01-01T00:00:00.0000001\n");
  load_config(user_file(), ConfigLevel::User, true);
  // The clock time counts as written: 08:00 on the second day is 32 hours after the epoch.
  // Applying the +02:00 would give 30 hours.
  EXPECT_EQ(get_config<ConfigDateTime>("stamp")->time_since_epoch(), ConfigTicks(24h + 8h));
  EXPECT_EQ(get_config<ConfigDateTime>("local")->time_since_epoch(), ConfigTicks(1));
}

TEST_F(SettingsStore, ValuesWithoutAFaithfulFileFormAreRefused) {
  using namespace std::chrono;
  testing::LogCapture log;
  // The literal is split because the b would otherwise be read as another digit of the hex escape.
  // The byte FF never occurs in UTF-8, which TOML requires.
  EXPECT_FALSE(push_config("ui.perspective", "a\xFF" "b", ConfigLevel::User));
  // A local time ends just before 24:00, so 24 hours and a negative duration have no form in the
  // file. The dates below fail for a like reason: TOML years have four digits, 0000 to 9999.
  EXPECT_FALSE(push_config("autosave.interval", ConfigDuration(24h), ConfigLevel::User));
  EXPECT_FALSE(push_config("autosave.interval", ConfigDuration(-1s), ConfigLevel::User));
  EXPECT_FALSE(push_config("d", ConfigDate(year(10000) / January / 1d), ConfigLevel::User));
  EXPECT_FALSE(push_config("d", ConfigDateTime(time_point_cast<ConfigTicks>(sys_days(year(-1) / December / 31d))),
                           ConfigLevel::User));
  EXPECT_EQ(log.texts(LogLevel::error).size(), 5u);
  EXPECT_FALSE(get_config<std::string_view>("ui.perspective"));
  EXPECT_EQ(get_config_or(config_keys::autosave_interval), 10min);
  EXPECT_FALSE(get_config<ConfigDate>("d"));
}

// What the store saves, it loads again: a value or key the next load would
// set aside as out of bounds is refused when it is set.
TEST_F(SettingsStore, ValuesBeyondTheFileBoundsAreRefusedWhenSet) {
  load_config(user_file(), ConfigLevel::User, true);
  // The 64 bytes left over make room for the key, the equals sign and the quotes, which count
  // towards the same line.
  const std::string longest(max_settings_line_bytes - 64, 'x');
  ASSERT_TRUE(push_config("ui.layout", longest, ConfigLevel::User));
  // Quotes and control characters are escaped, so fewer bytes pass the bound.
  const testing::LogCapture log;
  EXPECT_FALSE(push_config("ui.big", std::string(max_settings_line_bytes + 1, 'x'), ConfigLevel::User));
  EXPECT_FALSE(push_config("ui.escaped", std::string(max_settings_line_bytes / 4, '\x01'), ConfigLevel::User));
  std::string deep = "k";
  // Starts at 1 because deep already has one segment. It ends with exactly
  // max_settings_key_segments, so one more ".k" is too many.
  for (int segment = 1; segment < max_settings_key_segments; ++segment) {
    deep += ".k";
  }
  EXPECT_TRUE(push_config(deep, true, ConfigLevel::User));
  EXPECT_FALSE(push_config(deep + ".k", true, ConfigLevel::User));
  EXPECT_EQ(log.texts(LogLevel::error).size(), 3u);
  save_config();
  load_config(user_file(), ConfigLevel::User, true);
  // A file set aside would show up here under a second name, so the single entry proves that the
  // load accepted what was saved.
  EXPECT_EQ(files_in(folder.path()), std::vector<std::filesystem::path>{user_settings_file_name});
  EXPECT_EQ(get_config<std::string_view>("ui.layout"), longest);
  EXPECT_EQ(get_config<bool>(deep), true);
  EXPECT_FALSE(get_config<std::string_view>("ui.big"));
}

TEST_F(SettingsStore, TheCrashReportEndpointIsNeverWrittenToTheUserFile) {
  testing::LogCapture log;
  const std::string endpoint = "https://0123456789abcdef0123456789abcdef@example.invalid/1";
  // The User level is the one saved to the user file, so it refuses this key; the Startup level
  // takes the same value and it can be read.
  EXPECT_FALSE(push_config("sentry.dsn", endpoint, ConfigLevel::User));
  EXPECT_TRUE(push_config("sentry.dsn", endpoint, ConfigLevel::Startup));
  EXPECT_EQ(get_config_or(config_keys::sentry_dsn), endpoint);
  for (const auto& text : log.texts()) {
    EXPECT_EQ(text.find(endpoint), std::string::npos) << text;
  }
}

TEST_F(SettingsStore, LoadingAMissingFileEmptiesTheLevelAndKeepsItsPath) {
  push_config("ui.perspective", "old", ConfigLevel::User);
  // The missing file still replaces the level, so "old" is gone, and with true the path is kept
  // for the save further down. Loading does not create the file.
  load_config(user_file(), ConfigLevel::User, true);
  EXPECT_FALSE(get_config<std::string_view>("ui.perspective"));
  EXPECT_FALSE(std::filesystem::exists(user_file()));
  push_config("ui.perspective", "new", ConfigLevel::User);
  save_config();
  EXPECT_EQ(read_text(user_file()), "[ui]\nperspective = 'new'");
  struct stat info {};
  ASSERT_EQ(::stat(user_file().c_str(), &info), 0);
  // The mask keeps the permission bits: only the owner may read or write the saved file.
  EXPECT_EQ(info.st_mode & 0777, 0600u);
}

TEST_F(SettingsStore, OnlyLevelsWithAPathAreSaved) {
  const auto app_file = folder / application_settings_file_name;
  write_text(app_file, "[renderer]\ntype = 'legacy'\n");
  // With false the level is filled from the file but keeps no path, so saving leaves this file
  // byte for byte as it was.
  load_config(app_file, ConfigLevel::Application, false);
  load_config(user_file(), ConfigLevel::User, true);
  push_config("renderer.type", "legacy", ConfigLevel::Runtime);
  push_config("ui.predecessors.id_column_width", 70, ConfigLevel::User);
  push_config("autosave.interval", 30min, ConfigLevel::User);
  push_config("logging.directory", "/somewhere", ConfigLevel::Startup);
  save_config();

  EXPECT_EQ(files_in(folder.path()),
            (std::vector<std::filesystem::path>{application_settings_file_name, user_settings_file_name}));
  EXPECT_EQ(read_text(app_file), "[renderer]\ntype = 'legacy'\n");
  // Tables come out sorted by name and not in the order of the pushes: autosave was set after ui
  // but is written first.
  EXPECT_EQ(read_text(user_file()),
            "[autosave]\ninterval = 00:30:00\n\n[ui.predecessors]\nid_column_width = 70");
}

TEST_F(SettingsStore, SavingReplacesTheFileBehindASymbolicLink) {
  const auto real = folder / "dotfiles" / "settings.toml";
  std::filesystem::create_directories(real.parent_path());
  write_text(real, "x = 1\n");
  // The save has to write to the link's target. Replacing the link itself would leave the old text
  // in the real file and cut the tie between the two.
  std::filesystem::create_symlink(real, user_file());
  load_config(user_file(), ConfigLevel::User, true);
  push_config("x", 2, ConfigLevel::User);
  save_config();
  EXPECT_TRUE(std::filesystem::is_symlink(user_file()));
  EXPECT_EQ(read_text(real), "x = 2");
}

TEST_F(SettingsStore, AFileThatCannotBeWrittenIsReported) {
  write_text(folder / "plain", "");
  const auto impossible = folder / "plain" / user_settings_file_name; // below a file
  // Both ways of saving have to report the failure alike. A lambda without captures converts to a
  // plain function pointer, so it fits next to &save_config.
  const std::pair<const char*, void (*)()> saves[] = {
      {"on the caller's thread", &save_config},
      {"in the background", [] {
         save_config_in_background();
         // The failure is met in the background, so the warning is certain to be in the log only
         // after the wait.
         wait_for_config_saves();
       }}};
  for (const auto& [way, save] : saves) {
    SCOPED_TRACE(way);
    load_config(impossible, ConfigLevel::User, true);
    push_config("x", 1, ConfigLevel::User);
    testing::LogCapture log;
    save();
    const auto warnings = log.texts(LogLevel::warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(warnings[0].starts_with("Could not save settings file '" + impossible.string() + "': ")) << warnings[0];
    EXPECT_EQ(get_config<std::int64_t>("x"), 1);
  }
}

TEST_F(SettingsStore, AFileThatDoesNotParseIsSetAside) {
  // The set-aside name carries the time in seconds, so the clock is fixed at 14:07:09 to give the
  // suffix 20240305-140709.
  testing::ScopedFixedClock clock(boost::posix_time::ptime(boost::gregorian::date(2024, 3, 5),
                                                           boost::posix_time::hours(14) + boost::posix_time::minutes(7) +
                                                               boost::posix_time::seconds(9)));
  const std::string broken = "[ui\nperspective = 'lost?'\n";
  write_text(user_file(), broken);
  push_config("ui.perspective", "before", ConfigLevel::User);
  testing::LogCapture log;
  // The call returns true for a broken file as well; the failure shows in the log, in the renamed
  // copy and in the emptied level.
  EXPECT_TRUE(load_config(user_file(), ConfigLevel::User, true));

  const auto aside = folder / "user_settings.toml.corrupt-20240305-140709";
  EXPECT_EQ(read_text(aside), broken);
  EXPECT_FALSE(std::filesystem::exists(user_file()));
  EXPECT_FALSE(get_config<std::string_view>("ui.perspective"));
  const auto records = log.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, LogLevel::error);
  EXPECT_TRUE(records[0].text.starts_with("Settings file '" + user_file().string() + "' could not be read: "));
  EXPECT_NE(records[0].text.find("It was renamed to '" + aside.string() + "'"), std::string::npos);

  // The path is kept: the next save writes a fresh file.
  push_config("ui.perspective", "after", ConfigLevel::User);
  save_config();
  EXPECT_EQ(read_text(user_file()), "[ui]\nperspective = 'after'");

  // A second broken file in the same second does not replace the first copy.
  write_text(user_file(), "= broken again");
  load_config(user_file(), ConfigLevel::User, true);
  EXPECT_EQ(read_text(aside), broken);
  EXPECT_EQ(read_text(folder / "user_settings.toml.corrupt-20240305-140709-1"), "= broken again");
}

// "name.name.…" of `count` segments.
std::string dotted_key(std::size_t count, const std::string& name) {
  std::string key = name;
  // Room for each segment and one dot, a byte more than needed: 50000 segments of one letter take
  // 99999 bytes. It spares long keys the repeated growing.
  key.reserve(count * (name.size() + 1));
  for (std::size_t i = 1; i < count; ++i) {
    key += "." + name;
  }
  return key;
}

// Files the parser must never see: each once overflowed its stack, or took
// seconds and hundreds of MB, on every start.
TEST_F(SettingsStore, HostileFilesAreSetAsideUnparsed) {
  testing::ScopedFixedClock clock(boost::posix_time::ptime(boost::gregorian::date(2024, 3, 5),
                                                           boost::posix_time::hours(14)));
  struct Hostile {
    const char* what;
    std::string text;
    std::string problem;
  };
  const std::string comments = "# a comment line of the settings file\n";
  std::string oversized;
  while (oversized.size() <= max_settings_file_bytes) oversized += comments;
  // Which bound answers depends on the size: 50000 one-letter segments make a line of more than
  // 65536 bytes, while 20000 make about 40000 bytes, so that line passes the length check and is
  // stopped by its segment count.
  const std::vector<Hostile> files = {
      {"a dotted key of 50000 segments", dotted_key(50'000, "a") + " = 1\n", "line 1 is longer than"},
      {"a header of 100000 segments", "[" + dotted_key(100'000, "t") + "]\n", "line 1 is longer than"},
      {"a header of 20000 segments on a line of usual length", "[" + dotted_key(20'000, "t") + "]\n",
       "a key of more than"},
      {"arrays nested 10000 deep", "a = " + std::string(10'000, '[') + std::string(10'000, ']') + "\n",
       "values nested more than"},
      {"a file of more than the largest size", oversized, "it is larger than"},
  };
  for (const Hostile& file : files) {
    SCOPED_TRACE(file.what);
    write_text(user_file(), file.text);
    push_config("x", 1, ConfigLevel::User);
    testing::LogCapture log;
    EXPECT_TRUE(load_config(user_file(), ConfigLevel::User, true));
    EXPECT_FALSE(get_config<std::int64_t>("x"));
    const auto aside = folder / "user_settings.toml.corrupt-20240305-140000";
    EXPECT_FALSE(std::filesystem::exists(user_file()));
    EXPECT_EQ(std::filesystem::file_size(aside), file.text.size());
    const auto errors = log.texts(LogLevel::error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could not be read: " + file.problem), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("It was renamed to '" + aside.string() + "'"), std::string::npos) << errors[0];
    // The clock stands still, so a copy left here would push the next one to a name ending in -1.
    std::filesystem::remove(aside);

    // Start-up goes on and the next save writes a fresh file.
    push_config("x", 2, ConfigLevel::User);
    save_config();
    EXPECT_EQ(read_text(user_file()), "x = 2");
  }
}

TEST_F(SettingsStore, AFileOfTheLargestSizeIsRead) {
  std::string text = "x = 1\n";
  const std::string comments = "# a comment line of the settings file\n";
  while (text.size() + comments.size() <= max_settings_file_bytes) text += comments;
  // Fills the rest, which is shorter than one comment line, with #, so the file has exactly the
  // largest size and the padding is itself a comment.
  text += std::string(max_settings_file_bytes - text.size(), '#');
  ASSERT_EQ(text.size(), max_settings_file_bytes);
  write_text(user_file(), text);
  testing::LogCapture log;
  load_config(user_file(), ConfigLevel::User, true);
  EXPECT_TRUE(log.records().empty());
  EXPECT_EQ(get_config<std::int64_t>("x"), 1);
}

TEST_F(SettingsStore, FilesLeftByAnInterruptedSaveAreRemovedAtTheNextLoad) {
  write_text(user_file(), "x = 1\n");
  // A leftover is the settings file's own name, then .saving- and exactly six letters or digits.
  // The names in others each miss some part of that: five or seven characters, an underscore, no
  // .saving-, or another file's name.
  const std::vector<std::string> leftovers = {"user_settings.toml.saving-Ab12Cd", "user_settings.toml.saving-000000"};
  const std::vector<std::string> others = {
      "user_settings.toml.saving-Ab12C",  "user_settings.toml.saving-Ab12Cd7", "user_settings.toml.saving-Ab_2Cd",
      "user_settings.toml.backup",        "user_settings.toml.Ab12Cd",         "app_settings.toml.saving-Ab12Cd",
      "xuser_settings.toml.saving-Ab12Cd", "notes.txt"};
  for (const auto& name : leftovers) write_text(folder / name, "x = 0\n");
  for (const auto& name : others) write_text(folder / name, "keep\n");
  // The name fits the pattern, but it belongs to a folder, and only files are removed.
  std::filesystem::create_directory(folder / "user_settings.toml.saving-Zz99Zz");

  // Only a level that is saved to the file cleans up after its saves.
  load_config(user_file(), ConfigLevel::Application, false);
  // Nothing is gone yet: the settings file, 2 leftovers, 8 others and the folder make 12 entries.
  EXPECT_EQ(files_in(folder.path()).size(), 1 + leftovers.size() + others.size() + 1);

  testing::LogCapture log;
  load_config(user_file(), ConfigLevel::User, true);
  EXPECT_EQ(get_config<std::int64_t>("x"), 1);
  std::vector<std::filesystem::path> expected = {user_settings_file_name, "user_settings.toml.saving-Zz99Zz"};
  expected.insert(expected.end(), others.begin(), others.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(files_in(folder.path()), expected);
  EXPECT_EQ(log.texts(LogLevel::info).size(), leftovers.size());

  // A save leaves nothing behind either.
  push_config("x", 3, ConfigLevel::User);
  save_config();
  EXPECT_EQ(files_in(folder.path()), expected);
  EXPECT_EQ(read_text(user_file()), "x = 3");
}

TEST_F(SettingsStore, AFileThatCannotBeReadIsLeftAloneAndNotSavedOver) {
  // The superuser can read the file whatever its mode, so the load would succeed and there would
  // be nothing to test.
  if (::geteuid() == 0) {
    GTEST_SKIP() << "file permissions do not stop the superuser";
  }
  write_text(user_file(), "x = 1\n");
  std::filesystem::permissions(user_file(), std::filesystem::perms::none);
  testing::LogCapture log;
  EXPECT_TRUE(load_config(user_file(), ConfigLevel::User, true));
  EXPECT_EQ(log.texts(LogLevel::error).size(), 1u);
  // The load could not see what the file holds, so saving the level over it would destroy those
  // settings. The push and the save must leave the file as it was.
  push_config("x", 2, ConfigLevel::User);
  save_config();
  std::filesystem::permissions(user_file(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(read_text(user_file()), "x = 1\n");
}

TEST_F(SettingsStore, AFolderInPlaceOfTheFileIsLeftAloneAndNotSavedOver) {
  std::filesystem::create_directory(user_file());
  testing::LogCapture log;
  EXPECT_TRUE(load_config(user_file(), ConfigLevel::User, true));
  const auto errors = log.texts(LogLevel::error);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Could not read settings file '" + user_file().string() +
                           "': not a regular file. Default settings are used and the file is left as it is.");
  push_config("x", 2, ConfigLevel::User);
  save_config();
  // No warning means that the save did not even try: after such a load the level is not written to
  // this path.
  EXPECT_TRUE(log.texts(LogLevel::warning).empty());
  EXPECT_TRUE(std::filesystem::is_directory(user_file()));
  EXPECT_EQ(files_in(folder.path()), std::vector<std::filesystem::path>{user_settings_file_name});
}

TEST_F(SettingsStore, ClearingDeletesTheFileAndEmptiesTheUserLevel) {
  load_config(user_file(), ConfigLevel::User, true);
  push_config("x", 1, ConfigLevel::User);
  push_config("y", 1, ConfigLevel::Runtime);
  save_config();
  ASSERT_TRUE(std::filesystem::exists(user_file()));
  EXPECT_TRUE(clear_config(user_file()));
  EXPECT_FALSE(std::filesystem::exists(user_file()));
  EXPECT_FALSE(get_config<std::int64_t>("x"));
  EXPECT_EQ(get_config<std::int64_t>("y"), 1);
  // The program ends after a clear: a later save does not bring the file back.
  push_config("x", 2, ConfigLevel::User);
  save_config();
  EXPECT_FALSE(std::filesystem::exists(user_file()));
}

TEST_F(SettingsStore, ClearingAMissingFileKeepsTheUserLevel) {
  push_config("x", 1, ConfigLevel::User);
  testing::LogCapture log;
  // With no file to delete the call fails and leaves the User level alone: the values go only when
  // the file does.
  EXPECT_FALSE(clear_config(user_file()));
  const auto records = log.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].level, LogLevel::error);
  EXPECT_EQ(records[0].text,
            "Could not clear config file '" + user_file().string() + "'. Error: No such file or directory");
  EXPECT_EQ(records[0].function, "tvx::clear_config");
  EXPECT_EQ(get_config<std::int64_t>("x"), 1);
}

TEST_F(SettingsStore, ABackgroundSaveTakesTheTablesAsTheyAreAndEveryOtherCallWaitsForIt) {
  load_config(user_file(), ConfigLevel::User, true);
  push_config("x", 1, ConfigLevel::User);
  save_config_in_background();
  push_config("x", 2, ConfigLevel::User); // after the save: not in its text
  wait_for_config_saves();
  EXPECT_EQ(read_text(user_file()), "x = 1");

  // A load reads what the saves before it wrote, and leaves no file of theirs behind.
  for (int value = 3; value <= 5; ++value) {
    // Three saves follow each other without a wait. If the load did not wait for them, it could
    // read 1, 3 or 4.
    push_config("x", value, ConfigLevel::User);
    save_config_in_background();
  }
  load_config(user_file(), ConfigLevel::User, true);
  EXPECT_EQ(get_config<std::int64_t>("x"), 5);
  EXPECT_EQ(files_in(folder.path()), std::vector<std::filesystem::path>{user_settings_file_name});

  // A save on the caller's thread comes after the background ones.
  push_config("x", 6, ConfigLevel::User);
  // If save_config did not wait for this save, the text with 6 could be written after the one with
  // 7 and stay in the file.
  save_config_in_background();
  push_config("x", 7, ConfigLevel::User);
  save_config();
  EXPECT_EQ(read_text(user_file()), "x = 7");

  // A clear is not undone by a save still waiting.
  save_config_in_background();
  EXPECT_TRUE(clear_config(user_file()));
  // Lets a save that might still be waiting finish first, so that a file brought back by it would
  // be seen.
  wait_for_config_saves();
  EXPECT_FALSE(std::filesystem::exists(user_file()));
}

} // namespace
} // namespace tvx
