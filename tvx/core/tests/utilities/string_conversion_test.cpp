#include "tvx/core/utilities/string_conversion.hpp"

#include <gtest/gtest.h>

#include <boost/uuid/uuid_io.hpp>

#include <optional>
#include <ostream>
#include <string>

namespace tvx {
namespace {

using namespace std::string_literals;

TEST(Utf8Wide, RoundTripsEveryPlane) {
  for (const std::string& text : {""s, "plain ASCII"s, "caf\xC3\xA9"s, "\xE2\x82\xAC 5"s, "\xF0\x9F\x98\x80!"s,
                                 "a\0b"s, "\xEF\xBF\xBF\xF4\x8F\xBF\xBF"s}) {
    const std::wstring wide = to_wide(text);
    EXPECT_EQ(to_narrow(wide), text);
  }
  EXPECT_EQ(to_wide("caf\xC3\xA9 \xE2\x82\xAC\xF0\x9F\x98\x80"), L"caf\u00E9 \u20AC\U0001F600");
}

struct InvalidUtf8 {
  std::string text;
  std::wstring wide;
};

std::string hex_bytes(std::string_view text) {
  std::string out;
  for (const char c : text) {
    constexpr const char* digits = "0123456789ABCDEF";
    const auto byte = static_cast<unsigned char>(c);
    if (!out.empty()) out += ' ';
    out += digits[byte >> 4];
    out += digits[byte & 0xF];
  }
  return out;
}

void PrintTo(const InvalidUtf8& c, std::ostream* out) { *out << hex_bytes(c.text); }

class InvalidUtf8Becomes : public ::testing::TestWithParam<InvalidUtf8> {};

TEST_P(InvalidUtf8Becomes, ReplacementCharacters) { EXPECT_EQ(to_wide(GetParam().text), GetParam().wide); }

INSTANTIATE_TEST_SUITE_P(
    Sequences, InvalidUtf8Becomes,
    ::testing::Values(InvalidUtf8{"\xFF", L"\uFFFD"},                            // never a lead byte
                      InvalidUtf8{"a\x80" "b", L"a\uFFFDb"},                     // lone continuation byte
                      InvalidUtf8{"\xC3", L"\uFFFD"},                            // cut short at the end
                      InvalidUtf8{"\xE2\x82", L"\uFFFD"},                        // one mark for the whole part
                      InvalidUtf8{"\xE2\x82" "A", L"\uFFFDA"},                   // the next character survives
                      InvalidUtf8{"\xC0\xAF", L"\uFFFD\uFFFD"},                  // overlong two-byte form
                      InvalidUtf8{"\xE0\x80\xAF", L"\uFFFD\uFFFD\uFFFD"},        // overlong three-byte form
                      InvalidUtf8{"\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},        // encoded surrogate
                      InvalidUtf8{"\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"}, // above U+10FFFF
                      InvalidUtf8{"\xF0\x9F\x98", L"\uFFFD"}));

TEST(WideToUtf8, CountsWideUnitsAndReplacesWhatIsNotUnicode) {
  EXPECT_EQ(to_narrow(L"", 0), "");
  EXPECT_EQ(to_narrow(nullptr, 3), "");
  EXPECT_EQ(to_narrow(std::wstring_view()), "");
  EXPECT_EQ(to_narrow(L"abc", 2), "ab");
  EXPECT_EQ(to_narrow(L"a\0b", 3), "a\0b"s);

  const std::string replacement = "\xEF\xBF\xBD";
  const wchar_t lone_high[] = {L'x', static_cast<wchar_t>(0xD83D), L'y'};
  EXPECT_EQ(to_narrow(lone_high, 3), "x" + replacement + "y");
  const wchar_t lone_low[] = {static_cast<wchar_t>(0xDE00)};
  EXPECT_EQ(to_narrow(lone_low, 1), replacement);
  const wchar_t pair[] = {static_cast<wchar_t>(0xD83D), static_cast<wchar_t>(0xDE00)};
  EXPECT_EQ(to_narrow(pair, 2), "\xF0\x9F\x98\x80");
  const wchar_t outside[] = {static_cast<wchar_t>(0x110000), static_cast<wchar_t>(-1)};
  EXPECT_EQ(to_narrow(outside, 2), replacement + replacement);
}

TEST(WideToUtf8, ZeroTerminatedTextStopsAtTheTerminator) {
  EXPECT_EQ(to_utf8(L"h\u00E9llo"), "h\xC3\xA9llo");
  EXPECT_EQ(to_utf8(L""), "");
  EXPECT_EQ(to_utf8(nullptr), "");
}

TEST(CodePageText, IsUtf8OnThisPlatform) {
  const std::string bytes = "caf\xC3\xA9 \xFF";
  EXPECT_EQ(acp_to_utf8(bytes), bytes);
  EXPECT_EQ(acp_to_wide(bytes), L"caf\u00E9 \uFFFD");
}

struct UuidText {
  std::string text;
  std::optional<std::string> uuid;
};

void PrintTo(const UuidText& c, std::ostream* out) { *out << '"' << c.text << '"'; }

class UuidFromString : public ::testing::TestWithParam<UuidText> {};

TEST_P(UuidFromString, ReadsTheFirst32HexDigits) {
  const auto result = uuid_from_string(GetParam().text);
  ASSERT_EQ(result.has_value(), GetParam().uuid.has_value()) << GetParam().text;
  if (result) {
    EXPECT_EQ(boost::uuids::to_string(*result), *GetParam().uuid);
  }
}

const std::string sample_uuid = "00112233-4455-6677-8899-aabbccddeeff";

INSTANTIATE_TEST_SUITE_P(
    Texts, UuidFromString,
    ::testing::Values(UuidText{"{00112233-4455-6677-8899-AABBCCDDEEFF}", sample_uuid},
                      UuidText{"00112233445566778899aabbccddeeff", sample_uuid},
                      UuidText{"0011 2233 4455 6677 8899 aabb ccdd eeff", sample_uuid},
                      UuidText{"00112233445566778899aabbccddeeff01234567", sample_uuid}, // 40 digits
                      UuidText{"00112233-4455-6677-8899-aabbccddeeff}trailing", sample_uuid},
                      // The canonical shape: read straight, else by the general walk.
                      UuidText{sample_uuid, sample_uuid},
                      UuidText{"00112233-4455-6677-8899-AABBCCDDEEFF", sample_uuid},
                      UuidText{"0011223x-4455-6677-8899-aabbccddeeff", std::nullopt}, // 31 digits
                      UuidText{"x0112233-4455-6677-8899-aabbccddeeff", std::nullopt},
                      UuidText{"00112233-4455-6677-8899-aabbccddeefg", std::nullopt},
                      UuidText{"00112233-4455-6677-8899-aabbccddee-f", std::nullopt},
                      UuidText{"00112233445566778899aabbccddeef", std::nullopt},  // 31 digits
                      UuidText{"00112233445566778899aabbccddeef-", std::nullopt}, // runs out mid-byte
                      UuidText{"zz", std::nullopt}, UuidText{"", std::nullopt}, UuidText{"0", std::nullopt}));

// The canonical form is read straight, sixteen digits at a time; any byte at
// any place reads as the general walk reads it (a text one byte longer is
// never taken as canonical).
TEST(UuidFromCanonicalText, ReadsAsTheGeneralWalkReadsIt) {
  for (const std::string& base : {sample_uuid, std::string("FEDCBA98-7654-3210-0F1E-2D3C4B5A6978")}) {
    for (std::size_t place = 0; place < base.size(); ++place) {
      for (int code = 0; code < 256; ++code) {
        std::string text = base;
        text[place] = static_cast<char>(code);
        SCOPED_TRACE(::testing::PrintToString(text));
        EXPECT_EQ(uuid_from_string(text), uuid_from_string(text + "!"));
      }
    }
  }
}

TEST(RemoveCntrl, RemovesAsciiControlsAndKeepsUtf8) {
  EXPECT_EQ(remove_cntrl("a\tb\r\nc\x7F d~"), "abc d~");
  std::string all_controls;
  for (int c = 0; c < 32; ++c) all_controls.push_back(static_cast<char>(c));
  EXPECT_EQ(remove_cntrl(all_controls + "x"), "x");
  // Multi-byte characters, including those whose continuation bytes lie in
  // 0x80-0x9F (U+0085, U+20AC), keep every byte.
  const std::string utf8 = "caf\xC3\xA9 \xC2\x85 \xE2\x82\xAC \xF0\x9F\x98\x80";
  EXPECT_EQ(remove_cntrl(utf8), utf8);
  EXPECT_EQ(remove_cntrl(""), "");
}

// Every byte value at every place of texts up to 40 bytes (across two
// blocks of sixteen and their overlapping last block), among fillers
// beside the bounds (0x1F | 0x20, 0x7E | 0x7F | 0x80) and above them:
// the same as keeping the bytes not below 0x20 and not 0x7F one by one.
TEST(RemoveCntrl, RemovesTheSameBytesAtEveryPlace) {
  const auto kept_one_by_one = [](const std::string& text) {
    std::string kept;
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      if (byte >= 0x20 && byte != 0x7F) {
        kept.push_back(c);
      }
    }
    return kept;
  };
  for (const char filler : {'a', ' ', '~', '\x80', '\xFF', '\x9F', '\x1F', '\x7F'}) {
    for (std::size_t length = 1; length <= 40; ++length) {
      for (std::size_t place = 0; place < length; ++place) {
        for (int value = 0; value < 256; ++value) {
          std::string text(length, filler);
          text[place] = static_cast<char>(value);
          ASSERT_EQ(remove_cntrl(text), kept_one_by_one(text))
              << "filler " << int(static_cast<unsigned char>(filler)) << ", length " << length << ", byte " << value
              << " at " << place;
        }
      }
    }
  }
}

TEST(EscapeCntrl, WritesControlsAsHexAndKeepsTheRest) {
  EXPECT_EQ(escape_cntrl(std::string_view("TA\0SK", 5)), "TA\\x00SK");
  EXPECT_EQ(escape_cntrl("a\tb\r\x7F\x1F"), "a\\x09b\\x0D\\x7F\\x1F");
  const std::string utf8 = "caf\xC3\xA9 \xE2\x82\xAC";
  EXPECT_EQ(escape_cntrl(utf8), utf8);
  EXPECT_EQ(escape_cntrl(""), "");
  // Bytes outside well-formed UTF-8: a lone continuation byte, a Latin-1
  // byte, a cut sequence, an overlong form.
  EXPECT_EQ(escape_cntrl("a\x80" "b\xE9t\xE2\x82"), "a\\x80b\\xE9t\\xE2\\x82");
  EXPECT_EQ(escape_cntrl("\xC0\xAF"), "\\xC0\\xAF");
  EXPECT_EQ(escape_cntrl(std::string_view("\xFF\xFE\x00\x01", 4)), "\\xFF\\xFE\\x00\\x01");
}

TEST(PrintableText, EscapesWhatIsNoValidUtf8AndTheControlsButLineFeedAndTab) {
  struct Case {
    std::string_view text;
    std::string_view printable;
  };
  const Case cases[] = {
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"line\none\ttab", "line\none\ttab"},
      {std::string_view("\x89PNG\r\n\x1A\n\0", 9), "\\x89PNG\\x0D\n\\x1A\n\\x00"},
      // A sequence cut short, an overlong form, a surrogate, a lone continuation byte.
      {"a\xC3", "a\\xC3"},
      {"\xC0\xAF", "\\xC0\\xAF"},
      {"\xED\xA0\x80", "\\xED\\xA0\\x80"},
      {"\x80z\x7F", "\\x80z\\x7F"},
      {"", ""},
  };
  for (const Case& row : cases) {
    const std::string printable = printable_text(row.text);
    EXPECT_EQ(printable, row.printable);
    EXPECT_TRUE(is_valid_utf8(printable));
  }
}

} // namespace
} // namespace tvx
