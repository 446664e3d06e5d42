#include "tvx/convert/text/code_page.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

TEST(CodePage, Latin1MapsEveryByteToTheSameCodePoint) {
  EXPECT_EQ(latin1_to_utf8(""), "");
  EXPECT_EQ(latin1_to_utf8("plain ASCII\t\r\n"), "plain ASCII\t\r\n");
  EXPECT_EQ(latin1_to_utf8("caf\xE9"), "caf\u00E9");
  EXPECT_EQ(latin1_to_utf8("\xFF\xA0"), "\u00FF\u00A0");
  // The C1 range stays C1 control characters in ISO 8859-1.
  EXPECT_EQ(latin1_to_utf8("\x96"), "\u0096");
  EXPECT_EQ(latin1_to_utf8(std::string_view("a\0b", 3)), std::string("a\0b", 3));
}

TEST(CodePage, Windows1252DecodesDashesQuotesAndTheEuroSign) {
  struct Case {
    const char* input;
    const char* expected;
  };
  const Case cases[] = {
      {"Phase 1 \x96 Design", "Phase 1 \u2013 Design"},
      {"\x93quoted\x94 and \x91single\x92", "\u201Cquoted\u201D and \u2018single\u2019"},
      {"\x80 100", "\u20AC 100"},
      {"em\x97" "dash\x85", "em\u2014dash\u2026"},
      {"\x8A\x9A\x8E\x9E\x9F\x83", "\u0160\u0161\u017D\u017E\u0178\u0192"},
      {"\x99\x95\x8B\x9B", "\u2122\u2022\u2039\u203A"},
      // Bytes from 0xA0 up are ISO 8859-1.
      {"Stra\xDF" "e \xA0\xFF", "Stra\u00DF" "e \u00A0\u00FF"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp1252_to_utf8(c.input), c.expected) << c.input;
  }
}

TEST(CodePage, Windows1252UndefinedBytesKeepTheirLatin1Meaning) {
  for (const char* byte : {"\x81", "\x8D", "\x8F", "\x90", "\x9D"}) {
    EXPECT_EQ(cp1252_to_utf8(byte), latin1_to_utf8(byte));
  }
}

TEST(CodePage, Windows1252DecodesPieceByPiece) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    all.push_back(static_cast<char>(b));
  }
  all += all;
  for (const std::size_t piece : {1u, 3u, 7u, 64u, 1000u}) {
    std::string out = "prefix ";
    for (std::size_t at = 0; at < all.size(); at += piece) {
      append_cp1252_as_utf8(std::string_view(all).substr(at, piece), out);
    }
    EXPECT_EQ(out, "prefix " + cp1252_to_utf8(all)) << piece;
  }
}

// Long ASCII runs are copied many bytes at a time: a byte above 0x7F at
// every place around those steps (of up to sixty-four bytes), in texts of
// every length around them, decodes as each byte alone does, and ends the
// text's ASCII prefix.
TEST(CodePage, HighBytesAnywhereInAsciiRunsDecodeAsBytesAlone) {
  for (std::size_t size = 1; size <= 140; ++size) {
    for (std::size_t at = 0; at < size; ++at) {
      for (const char high : {'\x80', '\xe9', '\xff'}) {
        std::string text(size, 'a');
        text[at] = high;
        if (at + 17 < size) {
          text[at + 17] = '\x93';
        }
        std::string latin1;
        std::string cp1252;
        for (const char c : text) {
          latin1 += latin1_to_utf8(std::string(1, c));
          cp1252 += cp1252_to_utf8(std::string(1, c));
        }
        SCOPED_TRACE(std::to_string(size) + " " + std::to_string(at));
        EXPECT_EQ(latin1_to_utf8(text), latin1);
        EXPECT_EQ(cp1252_to_utf8(text), cp1252);
        EXPECT_EQ(ascii_prefix_length(text), at);
        std::string written(3 * size, '\0');
        written.resize(static_cast<std::size_t>(write_cp1252_as_utf8(text, written.data()) - written.data()));
        EXPECT_EQ(written, cp1252);
      }
      EXPECT_EQ(ascii_prefix_length(std::string(size, 'a')), size);
    }
  }
}

TEST(CodePage, EveryByteDecodesToValidUtf8) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    all.push_back(static_cast<char>(b));
  }
  for (const std::string& decoded : {latin1_to_utf8(all), cp1252_to_utf8(all)}) {
    // Count code points: every byte that is not a continuation byte starts one.
    std::size_t code_points = 0;
    for (const char c : decoded) {
      code_points += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    }
    EXPECT_EQ(code_points, 256u);
  }
}

} // namespace
} // namespace tvx
