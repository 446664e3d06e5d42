/*
 * Checks which user name the XER export settings yield: "admin" by default, a configured name, or
 * the computer and account names joined by a backslash.
 */
#include "tvx/convert/xer/xer_user_name.hpp"

#include "tvx/core/config/config_keys.hpp"
#include "tvx/core/config/settings_store.hpp"
#include "tvx/core/platform/user_account.hpp"

#include "tvx/testing/temporary_folder.hpp"

#include <gtest/gtest.h>

namespace tvx::xer {
namespace {

// Every level of the settings store starts empty and is emptied again.
class XerUserName : public ::testing::Test {
protected:
  XerUserName() { emptyAll(); }
  ~XerUserName() override { emptyAll(); }

  void emptyAll() {
    for (const auto level : {ConfigLevel::Runtime, ConfigLevel::User, ConfigLevel::Application, ConfigLevel::Startup}) {
      // Loading a file that does not exist leaves the level empty; values pushed by one test would
      // otherwise reach the next.
      load_config(folder / "absent.toml", level, false);
    }
  }

  // Members are built before the constructor's body and destroyed after the destructor's, so
  // emptyAll has its folder both times.
  testing::TemporaryFolder folder;
};

TEST_F(XerUserName, AdminUnlessConfigured) {
  EXPECT_EQ(current_user_name(), "admin");
  ASSERT_TRUE(push_config(config_keys::xer_export_user_name.key, "planner", ConfigLevel::Runtime));
  EXPECT_EQ(current_user_name(), "planner");
}

TEST_F(XerUserName, AccountNamesOnlyWhenTheUserOptsIn) {
  ASSERT_TRUE(push_config(config_keys::xer_export_use_account_name.key, true, ConfigLevel::Runtime));
  EXPECT_EQ(current_user_name(), computer_name() + "\\" + account_user_name());
}

} // namespace
} // namespace tvx::xer
