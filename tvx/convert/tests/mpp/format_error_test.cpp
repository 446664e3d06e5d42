// The readers' error texts: valid UTF-8 whatever the file holds, with the
// line and column, the reason or what was expected and found, and the file
// named where the caller knows it.

#include "tvx/convert/mpp/format_error.hpp"

#include "tvx/core/utilities/string_conversion.hpp"

#include <gtest/gtest.h>

#include <string>

namespace mpp {
namespace {

TEST(FormatError, TextsAreValidUtf8AndNameWhatWentWrong) {
  const format_error binary(1, 3, "MPX", std::string("\x89P\0", 3));
  EXPECT_STREQ(binary.what(), "Format error in line 1, column 3. Expected 'MPX', found '\\x89P\\x00'");
  EXPECT_TRUE(tvx::is_valid_utf8(binary.what()));
  EXPECT_EQ(binary.found, std::string("\x89P\0", 3)) << "the member keeps the bytes";

  const format_error reason = format_error::because(4, 7, "mismatched tag");
  EXPECT_STREQ(reason.what(), "Format error in line 4, column 7: mismatched tag");
  EXPECT_EQ(reason.in_file("plan.xml"), "plan.xml, line 4, column 7: mismatched tag");
  EXPECT_EQ(binary.in_file("r\xE9sum\xE9.mpx"), "r\\xE9sum\\xE9.mpx, line 1, column 3. Expected 'MPX', found "
                                                 "'\\x89P\\x00'");
  EXPECT_EQ(format_error::because(0, 0, "a document larger than 1 GiB").in_file("big.xml"),
            "big.xml: a document larger than 1 GiB");

  // A long text found is cut, never inside a character or an escape.
  const std::string found = std::string(79, 'a') + "\xC3\xA9" + std::string(100, 'b');
  const std::string text = format_error(2, 9, "<date>", found).what();
  EXPECT_EQ(text, "Format error in line 2, column 9. Expected '<date>', found '" + std::string(79, 'a') +
                      "\xC3\xA9...'");
  const std::string escapes = format_error(2, 9, "<date>", std::string(79, 'a') + "\x01zz").what();
  EXPECT_NE(escapes.find(std::string(79, 'a') + "\\x01...'"), std::string::npos);
}

} // namespace
} // namespace mpp
