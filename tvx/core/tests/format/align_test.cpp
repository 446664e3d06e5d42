/*
 * Exercises the conversion of VAlign and HAlign to and from text in two forms. The stream
 * operators skip leading white space, ignore case, and on an unknown word log an error and set
 * failbit. The whole-text functions also ignore case but accept no surrounding space, and they
 * report failure as nullopt without logging. The failure tests install a log capture before
 * reading, since the messages are part of what they check.
 */
#include "tvx/core/format/align.hpp"

#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace tvx {
namespace {

TEST(AlignText, WritesLowerCaseNames) {
  // The two casts of 3 lie outside the enumerations and write nothing, which is why the expected
  // text ends in "right,,".
  std::ostringstream out;
  out << VAlign::Top << ',' << VAlign::Center << ',' << VAlign::Bottom << ',' << HAlign::Left << ','
      << HAlign::Center << ',' << HAlign::Right << ',' << static_cast<VAlign>(3) << ','
      << static_cast<HAlign>(3);
  EXPECT_EQ(out.str(), "top,center,bottom,left,center,right,,");
}

TEST(AlignText, ReadsNamesInAnyCase) {
  for (std::string_view text : {"Center", "CENTER", "center", "  cEnTeR"}) {
    std::istringstream in{std::string(text)};
    // Starts at another value than the expected one, so a read that left the target alone would be
    // noticed.
    VAlign v = VAlign::Top;
    EXPECT_TRUE(in >> v) << text;
    EXPECT_EQ(v, VAlign::Center);
    std::istringstream again{std::string(text)};
    HAlign h = HAlign::Left;
    EXPECT_TRUE(again >> h) << text;
    EXPECT_EQ(h, HAlign::Center);
  }
  std::istringstream in("bottom RIGHT");
  VAlign v{};
  HAlign h{};
  EXPECT_TRUE(in >> v >> h);
  EXPECT_EQ(v, VAlign::Bottom);
  EXPECT_EQ(h, HAlign::Right);
}

TEST(AlignText, UnknownWordsFailAndAreLogged) {
  struct Case {
    std::string_view text;
    bool horizontal;
    std::string_view message;
  };
  // The messages quote the word after lower-casing: "Top" is a VAlign word, fails as HAlign and is
  // logged as 'top'.
  const Case cases[] = {
      {"centre", true, "cannot convert 'centre' to HAlign type"},
      {"Top", true, "cannot convert 'top' to HAlign type"},
      {"LEFT", false, "cannot convert 'left' to VAlign type"},
      {"middle", false, "cannot convert 'middle' to VAlign type"},
  };
  for (const Case& c : cases) {
    testing::LogCapture log;
    std::istringstream in{std::string(c.text)};
    if (c.horizontal) {
      HAlign h = HAlign::Right;
      EXPECT_FALSE(in >> h);
      EXPECT_EQ(h, HAlign::Right);
    } else {
      VAlign v = VAlign::Bottom;
      EXPECT_FALSE(in >> v);
      EXPECT_EQ(v, VAlign::Bottom);
    }
    EXPECT_TRUE(in.fail());
    EXPECT_FALSE(in.bad());
    const auto records = log.records();
    ASSERT_EQ(records.size(), 1u) << c.text;
    EXPECT_EQ(records[0].level, LogLevel::error);
    EXPECT_EQ(records[0].text, c.message);
    EXPECT_EQ(records[0].file, "tvx/core/src/format/align.cpp");
    EXPECT_EQ(records[0].function, "tvx::operator>>");
  }
}

TEST(AlignText, StreamThatRaisesOnFailureRaises) {
  testing::LogCapture log;
  std::istringstream in("sideways");
  // With failbit in the mask, setting it throws. The error must be logged and the target left
  // unchanged even then.
  in.exceptions(std::ios_base::failbit);
  HAlign h = HAlign::Left;
  EXPECT_THROW(in >> h, std::ios_base::failure);
  EXPECT_EQ(h, HAlign::Left);
  EXPECT_EQ(log.texts(LogLevel::error), std::vector<std::string>{"cannot convert 'sideways' to HAlign type"});
}

TEST(AlignText, WholeTextConversion) {
  EXPECT_EQ(halign_from_string("left"), HAlign::Left);
  EXPECT_EQ(halign_from_string("Right"), HAlign::Right);
  EXPECT_EQ(valign_from_string("BOTTOM"), VAlign::Bottom);
  testing::LogCapture log;
  for (std::string_view text : {"left ", " left", "", "left left", "left\n"}) {
    EXPECT_EQ(halign_from_string(text), std::nullopt) << '"' << text << '"';
  }
  EXPECT_TRUE(log.records().empty());
  EXPECT_EQ(valign_from_string("left"), std::nullopt);
}

} // namespace
} // namespace tvx
