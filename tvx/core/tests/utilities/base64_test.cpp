/*
 * Checks the Base64 encoder, which breaks its output into lines, and two decoders. The general
 * decoder skips characters outside the alphabet and stops at padding; the exact one reports
 * whether the text encodes precisely the number of bytes it was given room for. Small helpers turn
 * the output-parameter calls into expressions that can be compared.
 */
#include "tvx/core/utilities/base64.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tvx {
namespace {

std::vector<std::uint8_t> bytes_of(std::string_view text) { return {text.begin(), text.end()}; }

std::string encoded(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  base64_encode(bytes, text);
  return text;
}

std::vector<std::uint8_t> decoded(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  base64_decode(text, bytes);
  return bytes;
}

TEST(Base64Test, KnownTexts) {
  EXPECT_EQ(encoded({}), "");
  EXPECT_EQ(encoded(bytes_of("f")), "Zg==");
  EXPECT_EQ(encoded(bytes_of("fo")), "Zm8=");
  EXPECT_EQ(encoded(bytes_of("foo")), "Zm9v");
  EXPECT_EQ(encoded(bytes_of("foobar")), "Zm9vYmFy");
  EXPECT_EQ(encoded({0xff, 0xfe}), "//4=");
}

// 57 bytes make 19 groups of three, or 76 characters. The line break follows a full line even when
// no more data comes, giving 78; the 58th byte starts the next line as "Bw==".
TEST(Base64Test, LinesOfSeventySixCharacters) {
  const std::string line = encoded(std::vector<std::uint8_t>(57, 7));
  EXPECT_EQ(line.size(), 78u);
  EXPECT_EQ(line.substr(76), "\r\n");
  const std::string longer = encoded(std::vector<std::uint8_t>(58, 7));
  EXPECT_EQ(longer.substr(76, 2), "\r\n");
  EXPECT_EQ(longer.substr(78), "Bw==");
}

TEST(Base64Test, RoundTripsAndSkipsForeignCharacters) {
  for (std::size_t size : {0u, 1u, 2u, 3u, 56u, 57u, 58u, 114u, 1000u}) {
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i) {
      // 37 is odd, so the values repeat only after 256 steps and the 1000-byte case contains every
      // byte value.
      bytes[i] = static_cast<std::uint8_t>(i * 37 + 11);
    }
    EXPECT_EQ(decoded(encoded(bytes)), bytes) << size;
  }
  EXPECT_EQ(decoded("Zm9v\r\nYm Fy"), bytes_of("foobar"));
  EXPECT_EQ(decoded("Zm9v\xc3\xa9YmFy"), bytes_of("foobar"));
  // Nothing after the padding is read. Missing padding is accepted, and a lone character is
  // dropped because its 6 bits do not fill a byte.
  EXPECT_EQ(decoded("Zg==Zm9v"), bytes_of("f"));
  EXPECT_EQ(decoded("Zm8"), bytes_of("fo"));
  EXPECT_EQ(decoded("Z"), bytes_of(""));
}

// The exact decoder answers as the general one wherever it answers, and
// refuses every text the general one would read otherwise.
TEST(Base64Test, ExactDecodingAgreesWithTheGeneralDecoder) {
  struct Case {
    std::string_view text;
    std::size_t bytes;
    bool exact;
  };
  // 16 bytes need 22 characters without padding, so 21 and 23 are refused, as are padding and
  // foreign characters. The 4 spare bits of the last character are ignored, which is why endings w
  // and x both pass. One literal is split after \x80 because the A behind it would be read as
  // another hex digit.
  const Case cases[] = {
      {"AAECAwQFBgcICQoLDA0ODw", 16, true},   {"/////////////////////w", 16, true},
      {"/////////////////////x", 16, true},   {"+/+/+/+/+/+/+/+/+/+/+/", 16, true},
      {"AAECAwQFBgcICQoLDA0ODw==", 16, false}, {"AAECAwQFBgcICQoLDA0OD", 16, false},
      {"AAECAwQFBgcICQoLDA0ODwA", 16, false},  {"AAECAwQFBgcICQoLDA0O!w", 16, false},
      {"AAECAwQFBgcI=CQoLDA0OD", 16, false},  {"AAECAwQF BgcICQoLDA0OD", 16, false},
      {"AAECAwQFBgcICQoLDA0OD\xC3", 16, false}, {"Zm9v", 3, true},
      {"Zm8", 2, true},                       {"Zg", 1, true},
      {"", 0, true},                          {"Zm9vYmFy", 6, true},
      {"!AECAwQFBgcICQoLDA0ODw", 16, false},  {"AAE\x80" "AwQFBgcICQoLDA0ODw", 16, false},
      {"AAECAwQFBgcICQo-DA0ODw", 16, false},  {"AAECAwQFBgcICQoLDA0O", 15, true},
      {"AAECAwQFBgcICQoL", 12, true},         {"AAECAwQFBgcICQoLDA0", 14, true},
      {"AAECAwQFBgcICQoLDA", 13, true},       {"AAECAw", 4, true},
      {"AAECAwQFBgcICQoLDA0", 13, false},     {"Zm9vYmF=", 6, false},
  };
  for (const Case& c : cases) {
    std::vector<std::uint8_t> out(c.bytes);
    const bool exact = base64_decode_exact(c.text, out);
    EXPECT_EQ(exact, c.exact) << c.text;
    // The output is compared after acceptance alone; nothing is expected of it after a refusal.
    if (exact) {
      EXPECT_EQ(out, decoded(c.text)) << c.text;
    }
  }
}

} // namespace
} // namespace tvx
