/*
 * Checks WindowsCodePage in both directions between a page's bytes and UTF-8, and its fallback to
 * 1252 for names it does not know.
 */
#include "tvx/convert/text/windows_code_page.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(WindowsCodePageTest, DecodesAndEncodesThePagesOfTheTable) {
  WindowsCodePage ansi("ANSI");
  EXPECT_TRUE(ansi.known());
  EXPECT_EQ(ansi.number(), 1252);
  EXPECT_EQ(ansi.toUtf8("\xA3" "5 \x80"), "\xC2\xA3" "5 \xE2\x82\xAC");
  EXPECT_EQ(ansi.fromUtf8("\xC2\xA3" "5 \xE2\x82\xAC"), "\xA3" "5 \x80");
  // Undefined in 1252, and a character it cannot hold.
  EXPECT_EQ(ansi.toUtf8("a\x81" "b"), "a?b");
  // D0 96 is one character in UTF-8, so it becomes one question mark, not two.
  EXPECT_EQ(ansi.fromUtf8("a\xD0\x96" "b"), "a?b");
  EXPECT_EQ(ansi.fromUtf8("a\xFF" "b"), "a?b");

  WindowsCodePage cyrillic("1251");
  EXPECT_EQ(cyrillic.toUtf8("\xC6"), "\xD0\x96");
  // The same byte 0x81 that 1252 leaves undefined is a letter in 850, so this shows that the named
  // page is used.
  WindowsCodePage oem("850");
  EXPECT_EQ(oem.toUtf8("\x81"), "\xC3\xBC");
}

TEST(WindowsCodePageTest, AnUnknownPageIsReadAs1252WithAWarning) {
  testing::LogCapture log;
  for (const char* name : {"65001", ".utf8", "de_DE", ""}) {
    WindowsCodePage page(name);
    EXPECT_FALSE(page.known()) << name;
    EXPECT_EQ(page.number(), 1252);
    EXPECT_EQ(page.toUtf8("\xA3"), "\xC2\xA3");
  }
  EXPECT_FALSE(log.texts(LogLevel::warning).empty());
}

} // namespace
} // namespace tvx
