/*
 * Covers the small text parsers behind a project file's first line: recognising the header, taking
 * version and compression from its fields, reading version numbers, and the scan_numbers pattern
 * scanner. The expectations separate three outcomes for bad input, namely a fallback value with a
 * logged error, an empty optional, and an exception.
 */
#include "tvx/convert/project_file/tqd_header.hpp"

#include "tvx/convert/project_file/deserialization_user_error.hpp"
#include "tvx/convert/project_file/text_scan.hpp"
#include "tvx/testing/log_capture.hpp"

#include <gtest/gtest.h>

#include <array>

namespace tvx {
namespace {

TEST(TqdHeader, RecognisedByItsEnds) {
  EXPECT_TRUE(is_tqd_header("TQD!!!!|VERSION=5.7|COMPRESSION=yes|!!!!DQT"));
  EXPECT_TRUE(is_tqd_header("TQD!!!!DQT"));
  // A carriage return left over from a Windows line ending spoils the closing mark, so callers
  // must strip it first.
  EXPECT_FALSE(is_tqd_header("TQD!!!!|VERSION=5.7|!!!!DQT\r"));
  EXPECT_FALSE(is_tqd_header("<?xml version=\"1.0\"?>"));
}

TEST(TqdHeader, VersionAndCompression) {
  EXPECT_EQ(tqd_header_version("TQD!!!!|VERSION=5.7|!!!!DQT"), (FileFormatVersion{5, 7}));
  // A VERSION field that is not a number is passed over and the search goes on to the next one.
  EXPECT_EQ(tqd_header_version("TQD!!!!|VERSION=x|VERSION=0.53|!!!!DQT"), (FileFormatVersion{0, 53}));
  testing::LogCapture log;
  EXPECT_EQ(tqd_header_version("TQD!!!!|VERSION=5|!!!!DQT"), (FileFormatVersion{0, 0}));
  EXPECT_TRUE(log.contains(LogLevel::error, "Couldn't extract version from header string"));
  // The minor part consists of digits but is too large, and that throws, unlike the missing minor
  // part above, which gives 0.0 and an error.
  EXPECT_THROW(tqd_header_version("TQD!!!!|VERSION=5.99999999999|!!!!DQT"), deserialization_user_error);

  EXPECT_TRUE(tqd_header_is_compressed("TQD!!!!|COMPRESSION=yes|!!!!DQT"));
  EXPECT_FALSE(tqd_header_is_compressed("TQD!!!!|COMPRESSION=no|!!!!DQT"));
  // Anything but yes or no counts as compressed and logs an error.
  EXPECT_TRUE(tqd_header_is_compressed("TQD!!!!|COMPRESSION=maybe|!!!!DQT"));
  EXPECT_TRUE(log.contains(LogLevel::error, "Couldn't extract compression from header string"));
}

TEST(VersionText, FileFormatAndApplicationVersions) {
  EXPECT_EQ(parse_file_format_version("5.7"), (FileFormatVersion{5, 7}));
  EXPECT_EQ(parse_file_format_version(" 0.53 beta"), (FileFormatVersion{0, 53}));
  EXPECT_EQ(parse_file_format_version("-1.2"), (FileFormatVersion{-1, 2}));
  testing::LogCapture log;
  EXPECT_FALSE(parse_file_format_version("abc").has_value());
  ASSERT_EQ(log.texts(LogLevel::error).size(), 1u);
  // rfind with position 0 tests for a prefix, leaving the rest of the message open.
  EXPECT_EQ(log.texts(LogLevel::error)[0].rfind("Could not parse file format version. Error: ", 0), 0u);
  EXPECT_EQ(parse_application_version("5.2.0.118"), (ApplicationVersion{5, 2, 0, 118}));
  // All four parts are required and none may be negative, whereas a file format version accepts
  // -1.2.
  EXPECT_FALSE(parse_application_version("5.2.0").has_value());
  EXPECT_FALSE(parse_application_version("5.2.-1.0").has_value());
}

TEST(TextScan, PlaceholdersLiteralsAndRest) {
  // The array has one element for each {} placeholder, and its element type decides what is
  // parsed. Doubled braces in the pattern stand for one literal brace.
  std::array<double, 1> lightness{};
  std::string error;
  EXPECT_TRUE(scan_numbers("background_color { minimum_lightness: 0.35 }",
                           "background_color {{ minimum_lightness: {} }}", lightness, error));
  EXPECT_DOUBLE_EQ(lightness[0], 0.35);
  // Extra blanks before the number, an exponent and text after the end of the pattern are all
  // accepted.
  EXPECT_TRUE(scan_numbers("background_color { minimum_lightness:  -1e-1 } and more",
                           "background_color {{ minimum_lightness: {} }}", lightness, error));
  EXPECT_DOUBLE_EQ(lightness[0], -0.1);
  // The number itself is readable here, but the closing literal is missing, so the scan as a whole
  // fails.
  EXPECT_FALSE(scan_numbers("background_color { minimum_lightness: 0.35 ",
                            "background_color {{ minimum_lightness: {} }}", lightness, error));
  std::array<std::int32_t, 2> pair{};
  EXPECT_TRUE(scan_numbers("+3.-4", "{}.{}", pair, error));
  EXPECT_EQ(pair, (std::array<std::int32_t, 2>{3, -4}));
  EXPECT_FALSE(scan_numbers("3,4", "{}.{}", pair, error));
  EXPECT_FALSE(error.empty());
  // Has the right shape, but the first number does not fit in 32 bits.
  EXPECT_FALSE(scan_numbers("99999999999.1", "{}.{}", pair, error));
}

} // namespace
} // namespace tvx
