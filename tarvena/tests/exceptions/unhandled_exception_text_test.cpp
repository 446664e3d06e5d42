/*
 * Checks the text shown for an unhandled exception: a fixed prefix, the message or "Unknown
 * exception" when it is empty, then advice on the buttons, the whole held to 511 bytes without
 * splitting a UTF-8 character.
 */
#include "tvx/app/unhandled_exception.hpp"

#include <gtest/gtest.h>

namespace {

TEST(UnhandledExceptionText, EmptyMessageReadsUnknownException) {
  const std::string text = tvx::app::unhandled_exception_text("");
  EXPECT_TRUE(text.starts_with("An unhandled exception occurred:\n\nUnknown exception\n\nPress \"Abort\""));
  EXPECT_TRUE(text.ends_with("\"Ignore\" to try to ignore the exception and continue."));
}

// The message alone is longer than the limit, so the cut falls inside it and the closing advice is
// lost; the size is then exactly 511.
TEST(UnhandledExceptionText, LongMessagesAreCutToTheLimit) {
  EXPECT_EQ(tvx::app::unhandled_exception_text(std::string(600, 'x')).size(), 511u);
}

TEST(UnhandledExceptionText, CutNeverSplitsACharacter) {
  // "ä" is two bytes; the cut lands after every possible offset.
  for (std::size_t pad = 0; pad < 4; ++pad) {
    const std::string text = tvx::app::unhandled_exception_text(std::string(pad, 'x') + [] {
      std::string many;
      for (int i = 0; i < 300; ++i) {
        many += "\xC3\xA4";
      }
      return many;
    }());
    ASSERT_LE(text.size(), 511u);
    // 0xC3 is the first byte of the two-byte character, so a text ending in it would have lost the
    // second half.
    EXPECT_NE(static_cast<unsigned char>(text.back()), 0xC3u) << pad;
    // The prefix takes 34 bytes. With pad 0, 477 bytes remain and 238 whole characters fit, which
    // gives 510; with pad 1, 476 remain and the text reaches 511. The parity therefore follows the
    // pad.
    EXPECT_EQ(text.size() % 2, (34 + pad) % 2) << "a whole number of characters after the prefix";
  }
}

} // namespace
