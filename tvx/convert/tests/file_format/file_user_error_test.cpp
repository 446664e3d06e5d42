/*
 * Throws the user error of each format and catches it as file_user_error, checking that
 * userMessage() and what() both give the full text.
 */
#include "tvx/convert/file_format/file_user_error.hpp"

#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/convert/xer/xer_user_error.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace tvx {
namespace {

// A caller that opens files of any format catches one type and shows its
// message.
TEST(FileUserError, EveryFormatsUserErrorIsOneOfThem) {
  // Throwers and messages are matched by index, so both arrays need the same order and length.
  const std::function<void()> throwers[] = {
      [] { throw deserialization_user_error(file_corrupt_message); },
      [] { throw xer_user_error(xer_import_failed_because("the file is incomplete")); },
  };
  const std::string messages[] = {
      file_corrupt_message,
      "Import XER file failed: the file is incomplete. Contact Tarvena Support for assistance.",
  };
  for (std::size_t i = 0; i < std::size(throwers); ++i) {
    try {
      throwers[i]();
      ADD_FAILURE() << "nothing thrown";
    } catch (const file_user_error& error) {
      EXPECT_EQ(error.userMessage(), messages[i]);
      EXPECT_STREQ(error.what(), messages[i].c_str());
    }
  }
}

} // namespace
} // namespace tvx
