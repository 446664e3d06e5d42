/*
 * Pins down how version text is read, compared and written. The three functions meet in the last
 * test, which reads written versions back, and is_newer_version takes the offered version as text,
 * so the parsing rules decide its answers too.
 */
#include "tvx/app_utilities/version.hpp"

#include <gtest/gtest.h>

namespace tvx::app_utilities {
namespace {

TEST(ParseVersion, ReadsThreeOrFourNumbersAfterAnySeparator) {
  // Parsing must start at the first character, so a leading space, letter or plus sign fails.
  // After the third number, text that does not continue the version is ignored: 5.6.3x reads as
  // 5.6.3.0.
  const struct {
    std::string_view text;
    std::optional<Version> expected;
  } cases[] = {
      {"5.6.3", Version{5, 6, 3, 0}},
      {"5-6-3-2", Version{5, 6, 3, 2}},
      {"5.6.3.2 beta", Version{5, 6, 3, 2}},
      {"5.6.3.", Version{5, 6, 3, 0}},
      {"5.6.3x", Version{5, 6, 3, 0}},
      {"5.7", std::nullopt},
      {"5..6.3", std::nullopt},
      {"v5.6.3", std::nullopt},
      {"", std::nullopt},
      {" 5.6.3", std::nullopt},
      {"+5.6.3", std::nullopt},
      {"5.6.-", std::nullopt},
      // A part that overflows a signed 32-bit integer counts 0; reading goes on after its digits.
      {"5.2147483648.3.1", Version{5, 0, 3, 1}},
      {"5.2147483647.3", Version{5, 2147483647u, 3, 0}},
      // Negative parts keep their unsigned 32-bit pattern.
      {"5.-1.3", Version{5, 4294967295u, 3, 0}},
      {"-2147483648.0.0.0", Version{2147483648u, 0, 0, 0}},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(parse_version(text), expected) << text;
  }
}

TEST(IsNewerVersion, ComparesNumbersPartByPart) {
  // Parts compare as numbers from the left: 5.10.0 is newer than 5.9.9 because 10 exceeds 9,
  // though as text it would sort lower. Text that does not parse is never newer, not even than
  // 0.0.0.0.
  const struct {
    std::string_view text;
    Version running;
    bool newer;
  } cases[] = {
      {"5.6.3", {5, 6, 3, 0}, false},
      {"5.6.4", {5, 6, 3, 7}, true},
      {"5.6.3", {5, 6, 3, 1}, false},
      {"5.10.0", {5, 9, 9, 0}, true},
      {"5.7", {0, 0, 0, 0}, false},
      {"0.0.1", {0, 0, 0, 0}, true},
      {"0.0.0", {0, 0, 0, 0}, false},
      {"6.0.0", {5, 99, 99, 99}, true},
      {"5.6.3.1", {5, 6, 3, 0}, true},
      {"4.9.9.9", {5, 0, 0, 0}, false},
      {"not a version", {0, 0, 0, 0}, false},
  };
  for (const auto& [text, running, newer] : cases) {
    EXPECT_EQ(is_newer_version(text, running), newer) << text << " against " << version_to_string(running);
  }
}

TEST(VersionToString, WritesFourDecimalParts) {
  const struct {
    Version version;
    std::string_view text;
  } cases[] = {
      {{0, 0, 0, 0}, "0.0.0.0"},
      {{5, 6, 3, 0}, "5.6.3.0"},
      {{5, 7, 1, 4}, "5.7.1.4"},
      {{4294967295u, 10, 200, 3000}, "4294967295.10.200.3000"},
  };
  for (const auto& [version, text] : cases) {
    EXPECT_EQ(version_to_string(version), text);
  }
  // Parts above the signed 32-bit range are written but read back as 0.
  EXPECT_EQ(parse_version("4294967295.10.200.3000"), (Version{0, 10, 200, 3000}));
  // Within the signed range, writing and reading give the same version back.
  EXPECT_EQ(parse_version("5.7.1.4"), (Version{5, 7, 1, 4}));
}

} // namespace
} // namespace tvx::app_utilities
