/*
 * Pins the text form of UUIDs in XER files, 22 base64 characters without padding, and the base64
 * routines beneath it. The UUID tests check both directions against one fixed value, and use a log
 * capture to tell silent results from reported ones. The base64 tests then check the encoder's
 * line breaks and the decoder's tolerance directly.
 */
#include "tvx/convert/xer/xer_guid.hpp"

#include "tvx/core/utilities/base64.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <numeric>

namespace tvx::xer {
namespace {

boost::uuids::uuid counting_uuid() {
  boost::uuids::uuid id{};
  std::iota(id.begin(), id.end(), std::uint8_t{0});
  return id;
}

std::string encode(std::string_view bytes) {
  std::string out;
  base64_encode(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
                out);
  return out;
}

// Sixteen bytes are 128 bits: 21 characters carry 126, and the last one carries the other two
// followed by four zero bits. With every bit set, that last group is 110000, or 48, hence the
// final 'w'.
TEST(XerGuid, WritesTwentyTwoCharacters) {
  EXPECT_EQ(uuid_to_xer_guid(counting_uuid()), "AAECAwQFBgcICQoLDA0ODw");
  boost::uuids::uuid ones{};
  std::fill(ones.begin(), ones.end(), std::uint8_t{0xFF});
  EXPECT_EQ(uuid_to_xer_guid(ones), "/////////////////////w");
}

TEST(XerGuid, ReadsWithOrWithoutPadding) {
  testing::LogCapture log;
  EXPECT_EQ(xer_guid_to_uuid("AAECAwQFBgcICQoLDA0ODw"), counting_uuid());
  EXPECT_EQ(xer_guid_to_uuid("AAECAwQFBgcICQoLDA0ODw=="), counting_uuid());
  // Characters outside the alphabet are skipped wherever they stand.
  EXPECT_EQ(xer_guid_to_uuid("AAEC AwQF\r\nBgcI-CQoL\xC3\xA9" "DA0ODw"), counting_uuid());
  EXPECT_TRUE(log.records().empty());
  // Empty text gives no UUID but, unlike the refused texts below, logs nothing.
  EXPECT_FALSE(xer_guid_to_uuid(""));
  EXPECT_TRUE(log.records().empty());
}

// By decoded size: 21 characters give 15 bytes, 23 give 17, skipping the '!' leaves 21 characters,
// and the inner '=' ends decoding after 9 bytes.
TEST(XerGuid, RefusesTextsThatDoNotGiveSixteenBytes) {
  for (const char* text : {"AAECAwQFBgcICQoLDA0OD", "AAECAwQFBgcICQoLDA0ODwA", "AAECAwQFBgcICQoLDA0O!w",
                           "AAECAwQFBgcI=CQoLDA0ODw", "not a guid"}) {
    testing::LogCapture log;
    EXPECT_FALSE(xer_guid_to_uuid(text)) << text;
    const auto records = log.records();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].level, LogLevel::error);
    EXPECT_EQ(records[0].text, std::string("XER GUID '") + text + "' is not a valid UUID");
    EXPECT_EQ(records[0].function, "tvx::xer::xer_guid_to_uuid");
  }
}

TEST(XerGuid, RoundTripsAnyUuid) {
  boost::uuids::uuid id{};
  for (int seed = 0; seed < 64; ++seed) {
    for (std::size_t i = 0; i < id.size(); ++i) {
      id.data[i] = static_cast<std::uint8_t>(seed * 37 + i * 101 + (seed ^ static_cast<int>(i)));
    }
    const std::string guid = uuid_to_xer_guid(id);
    EXPECT_EQ(guid.size(), 22u);
    EXPECT_EQ(xer_guid_to_uuid(guid), id);
  }
}

TEST(Base64, StandardEncodingWithPaddingAndLineBreaks) {
  EXPECT_EQ(encode(""), "");
  EXPECT_EQ(encode("f"), "Zg==");
  EXPECT_EQ(encode("fo"), "Zm8=");
  EXPECT_EQ(encode("foo"), "Zm9v");
  EXPECT_EQ(encode("foobar"), "Zm9vYmFy");
  const std::string long_text = encode(std::string(60, 'a'));
  // 60 bytes make 80 characters; the break comes after 76, leaving four on the second line.
  EXPECT_EQ(long_text.substr(76, 2), "\r\n");
  EXPECT_EQ(long_text.size(), 80u + 2u);
  std::string appended = "x";
  base64_encode(std::span<const std::uint8_t>(), appended);
  EXPECT_EQ(appended, "x");
}

TEST(Base64, LenientDecoding) {
  const auto text = [](std::string_view s) {
    std::vector<std::uint8_t> bytes;
    base64_decode(s, bytes);
    return std::string(bytes.begin(), bytes.end());
  };
  EXPECT_EQ(text("Zm9vYmFy"), "foobar");
  EXPECT_EQ(text("Zg=="), "f");
  EXPECT_EQ(text("Zm8"), "fo");
  // The fifth character alone holds six bits, too few for a byte, so it is dropped.
  EXPECT_EQ(text("Zm9vY"), "foo");
  EXPECT_EQ(text("Zm9v=YmFy"), "foo");
  EXPECT_EQ(text(encode(std::string(60, 'a'))), std::string(60, 'a'));
}

} // namespace
} // namespace tvx::xer
