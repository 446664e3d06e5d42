/*
 * Checks the hidden switch for the developer tools, from counting the clicks to saving the
 * setting, and the version text of the about box. The toggle tests work on the process-wide
 * configuration, so their fixture clears every level it uses before and after each test. A
 * settings file has to be loaded at user level before the toggle, and saves have to be waited for
 * before the file is inspected.
 */
#include "tvx/ui/wx/dialogs/developer_tools_switch.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/testing/log_capture.hpp"
#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace tvx::ui::wx {
namespace {

TEST(DeveloperToolsClicksTest, EveryFifthCtrlShiftClickToggles) {
  struct Click {
    bool control;
    bool shift;
    bool toggles;
  };
  // Clicks without both keys neither count nor reset the count. Ctrl+Shift clicks number 5 and 10
  // toggle, which are entries 7 and 12 of the table counted from 0.
  const Click clicks[] = {
      {true, true, false},  {true, true, false}, {false, false, false}, {true, false, false},
      {false, true, false}, {true, true, false}, {true, true, false},   {true, true, true},
      {true, true, false},  {true, true, false}, {true, true, false},   {true, true, false},
      {true, true, true},
  };
  DeveloperToolsClicks counter;
  int index = 0;
  for (const Click& click : clicks) {
    EXPECT_EQ(counter.countClick(click.control, click.shift), click.toggles) << "click " << index;
    ++index;
  }
  EXPECT_EQ(counter.clicks(), 10);
}

class DeveloperToolsToggleTest : public ::testing::Test {
protected:
  // The folder is a member, so it already exists when the constructor body runs and still exists
  // in the destructor body.
  DeveloperToolsToggleTest() { reset(); }
  ~DeveloperToolsToggleTest() override { reset(); }
  void reset() {
    for (const auto level : {ConfigLevel::Runtime, ConfigLevel::User, ConfigLevel::Application, ConfigLevel::Startup}) {
      // Loading an absent file replaces whatever an earlier test left at that level.
      load_config(folder / "absent.toml", level, false);
    }
  }
  std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  tvx::testing::TemporaryFolder folder;
};

TEST_F(DeveloperToolsToggleTest, TheFirstToggleWritesTrueAndTheSecondFalse) {
  const auto file = folder / "settings.toml";
  load_config(file, ConfigLevel::User, true);
  tvx::testing::LogCapture log;
  EXPECT_TRUE(toggle_developer_tools());
  // The toggle may return before the file is written, so reading it without this wait could see
  // the old text.
  wait_for_config_saves();
  EXPECT_NE(fileText(file).find("enable = true"), std::string::npos) << fileText(file);
  EXPECT_EQ(developer_tools_title(true), "Developer Tools Enabled");
  EXPECT_FALSE(toggle_developer_tools());
  wait_for_config_saves();
  EXPECT_NE(fileText(file).find("enable = false"), std::string::npos) << fileText(file);
  EXPECT_EQ(developer_tools_title(false), "Developer Tools Disabled");
}

TEST_F(DeveloperToolsToggleTest, AnUnwritableSettingsFileIsLoggedWithoutACrash) {
  // A folder in the file's place cannot be replaced, not even by root.
  const auto file = folder / "settings.toml";
  load_config(file, ConfigLevel::User, true);
  // This comes after the load, which has to see a path without a file. The inner folder keeps the
  // outer one from being empty, so it cannot simply be replaced.
  std::filesystem::create_directories(file / "held");
  tvx::testing::LogCapture log;
  // The toggle still reports the new state; the failed save shows up only as one warning.
  EXPECT_TRUE(toggle_developer_tools());
  wait_for_config_saves();
  EXPECT_TRUE(std::filesystem::is_directory(file / "held"));
  EXPECT_EQ(log.texts(LogLevel::warning).size(), 1u);
}

TEST(AboutVersionTextTest, FourNumbersOrZeros) {
  EXPECT_EQ(about_version_text(app_utilities::Version{5, 6, 3, 2}), "5.6.3.2");
  EXPECT_EQ(about_version_text(std::nullopt), "0.0.0.0");
}

} // namespace
} // namespace tvx::ui::wx
