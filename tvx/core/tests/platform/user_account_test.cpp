/*
 * Compares the computer name with what gethostname reports, and checks that the account name is
 * non-empty, at most 255 bytes long and free of NUL bytes.
 */
#include "tvx/core/platform/user_account.hpp"

#include <gtest/gtest.h>

#include <unistd.h>

namespace tvx {
namespace {

TEST(UserAccount, NamesComeFromTheSystem) {
  char host[256] = {};
  ASSERT_EQ(::gethostname(host, sizeof host - 1), 0);
  EXPECT_EQ(computer_name(), host);
  const std::string user = account_user_name();
  EXPECT_FALSE(user.empty());
  EXPECT_LE(user.size(), 255u);
  EXPECT_EQ(user.find('\0'), std::string::npos);
}

} // namespace
} // namespace tvx
