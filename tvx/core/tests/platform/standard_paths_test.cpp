/*
 * Checks how the home, data and configuration folders follow from environment variables. Each test
 * changes the process's own environment through a ScopedEnvironment, whose destructor puts the
 * earlier values back, so one test's settings do not leak into the next. The environment belongs
 * to the whole process, so these tests rely on nothing else changing it meanwhile.
 */
#include "tvx/core/platform/standard_paths.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace tvx {
namespace {

// Sets (or, with nullptr, removes) environment variables for its lifetime.
class ScopedEnvironment {
public:
  // The old value is copied before the change, because setenv or unsetenv may invalidate the
  // pointer from getenv. A variable that did not exist is saved as nullopt, so it is removed again
  // and not left empty.
  void set(const char* name, const char* value) {
    if (const char* old = std::getenv(name)) {
      saved_.push_back({name, std::string(old)});
    } else {
      saved_.push_back({name, std::nullopt});
    }
    if (value != nullptr) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    // Restoring backwards matters when one name was set twice: its first saved entry holds the
    // original value and must be written last.
    for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
      if (it->second) {
        ::setenv(it->first.c_str(), it->second->c_str(), 1);
      } else {
        ::unsetenv(it->first.c_str());
      }
    }
  }

private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(StandardPaths, FollowTheXdgVariables) {
  ScopedEnvironment env;
  env.set("HOME", "/home/planner");
  env.set("XDG_DATA_HOME", "/data/planner");
  env.set("XDG_CONFIG_HOME", "/config/planner");
  env.set("XDG_CONFIG_DIRS", "/opt/site/xdg:/etc/xdg");
  EXPECT_EQ(home_directory(), "/home/planner");
  EXPECT_EQ(xdg_data_home(), "/data/planner");
  EXPECT_EQ(xdg_config_home(), "/config/planner");
  EXPECT_EQ(xdg_config_dirs(), (std::vector<std::filesystem::path>{"/opt/site/xdg", "/etc/xdg"}));
  EXPECT_EQ(user_data_directory(), "/data/planner/tarvena");
  // Settings come from the first entry of XDG_CONFIG_DIRS, not from the user's XDG_CONFIG_HOME.
  EXPECT_EQ(application_settings_directory(), "/opt/site/xdg/tarvena");
}

TEST(StandardPaths, UnsetEmptyOrRelativeVariablesGiveTheDefaults) {
  // The cast gives the list one element type, const char*, since a bare nullptr would not fit with
  // the string literals.
  for (const char* value : {static_cast<const char*>(nullptr), "", "relative/folder"}) {
    ScopedEnvironment env;
    env.set("HOME", "/home/planner");
    env.set("XDG_DATA_HOME", value);
    env.set("XDG_CONFIG_HOME", value);
    env.set("XDG_CONFIG_DIRS", value);
    EXPECT_EQ(xdg_data_home(), "/home/planner/.local/share");
    EXPECT_EQ(xdg_config_home(), "/home/planner/.config");
    EXPECT_EQ(xdg_config_dirs(), std::vector<std::filesystem::path>{"/etc/xdg"});
    EXPECT_EQ(user_data_directory(), "/home/planner/.local/share/tarvena");
    EXPECT_EQ(application_settings_directory(), "/etc/xdg/tarvena");
  }
}

TEST(StandardPaths, WithoutHomeTheAccountsFolderIsUsed) {
  ScopedEnvironment env;
  env.set("HOME", nullptr);
  // XDG_DATA_HOME has to go as well, or it could decide the data folder without the home folder
  // being consulted.
  env.set("XDG_DATA_HOME", nullptr);
  const auto home = home_directory();
  // Whether the account has a home folder depends on the machine, so both outcomes are accepted,
  // and the data folder must match the one found.
  if (!home.empty()) {
    EXPECT_TRUE(home.is_absolute());
    EXPECT_EQ(user_data_directory(), home / ".local/share/tarvena");
  } else {
    EXPECT_TRUE(user_data_directory().empty());
  }
}

} // namespace
} // namespace tvx
