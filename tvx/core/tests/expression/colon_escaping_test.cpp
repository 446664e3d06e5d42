/*
 * Checks that a colon in a field is stored as the four characters \x3A and reads back, and that a
 * field which already contains those characters is kept apart by one more backslash. Tables fix
 * both directions, and random texts then compare the reader with a simpler two-pass reader written
 * here. The round trip is checked on random texts except those with a backslash directly before a
 * colon, which have a test of their own.
 */
#include "tvx/core/expression/colon_escaping.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace tvx {
namespace {

TEST(ColonEscaping, UnescapesStoredColons) {
  struct Case {
    std::string stored;
    std::string value;
  };
  // Backslashes are doubled by C++ here. In stored characters, \x3A is a colon, \\x3A is the
  // literal \x3A, and three backslashes before x3A lose just one. The lower-case \x3a and the
  // cut-off \x3 are ordinary text.
  const std::vector<Case> cases{
      {"", ""},
      {"plain text: kept", "plain text: kept"},
      {"a\\x3Ab", "a:b"},
      {"\\x3A\\x3A", "::"},
      {"\\x3A", ":"},
      {"a\\\\x3Ab", "a\\x3Ab"},
      {"\\\\x3A", "\\x3A"},
      {"\\\\\\x3A", "\\\\x3A"},
      {"back\\slash", "back\\slash"},
      {"\\x3a", "\\x3a"},
      {"\\x3", "\\x3"},
      {"with ([This Activity]) [Start] > \\x3A\\\\x3A", "with ([This Activity]) [Start] > :\\x3A"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(unescape_colons(c.stored), c.value) << c.stored;
  }
}

// Formatting through fmt is how the escaped form is turned into a string that can be compared.
std::string colon_escaped(std::string_view field) { return fmt::format("{}", escape_colons(field)); }

TEST(ColonEscaping, EscapesAndReadsBack) {
  struct Case {
    std::string field;
    std::string stored;
  };
  // A backslash is doubled only where x3A follows it; other backslashes, also one at the end, stay
  // single. The two bytes of the UTF-8 letter pass through untouched.
  const std::vector<Case> cases{
      {"", ""},
      {"plain text", "plain text"},
      {":", "\\x3A"},
      {":start", "\\x3Astart"},
      {"end:", "end\\x3A"},
      {"a::b", "a\\x3A\\x3Ab"},
      {"\\x3A", "\\\\x3A"},
      {"\\x3A:", "\\\\x3A\\x3A"},
      {"\\\\x3A", "\\\\\\x3A"},
      {"a\\x3Ab", "a\\\\x3Ab"},
      {"ends in \\", "ends in \\"},
      {"\\x3", "\\x3"},
      {"\\x3a", "\\x3a"},
      {"back\\slash", "back\\slash"},
      {"2023-10-15 08:00:00", "2023-10-15 08\\x3A00\\x3A00"},
      {"caf\xc3\xa9: ok", "caf\xc3\xa9\\x3A ok"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(colon_escaped(c.field), c.stored) << c.field;
    EXPECT_EQ(unescape_colons(c.stored), c.field) << c.stored;
  }
}

TEST(ColonEscaping, EachPlaceholderIsEscapedAlone) {
  EXPECT_EQ(fmt::format("Time Period:{}/{}", escape_colons("08:00"), escape_colons("17:00")),
            "Time Period:08\\x3A00/17\\x3A00");
  // Only the argument is escaped. The colon in the format text separates the stored fields and has
  // to stay a plain one.
  EXPECT_EQ(format_escaped("Calendar Ref:{}", "Shift: night"), "Calendar Ref:Shift\\x3A night");
  EXPECT_EQ(format_escaped("ActivityExpression:{}", ""), "ActivityExpression:");
}

// The one text the form cannot give back: a backslash directly before a
// colon is written like the four characters "\x3A" and reads back as them.
TEST(ColonEscaping, BackslashBeforeColonReadsBackAsTheEscape) {
  const std::string field = "path\\:x";
  EXPECT_EQ(colon_escaped(field), "path\\\\x3Ax");
  // Two different fields share one stored form, so no reader could tell them apart.
  EXPECT_EQ(colon_escaped(field), colon_escaped("path\\x3Ax"));
  EXPECT_EQ(unescape_colons(colon_escaped(field)), "path\\x3Ax");
}

// The reading as two separate passes over the text, to check the one-scan
// reader against.
std::string unescape_in_two_passes(const std::string& stored) {
  std::string first;
  for (std::size_t i = 0; i < stored.size();) {
    // The look back reads stored, not the output, and i == 0 guards the index before the first
    // character. Near the end, compare works on the shorter rest and simply does not match.
    if (stored.compare(i, 4, "\\x3A") == 0 && (i == 0 || stored[i - 1] != '\\')) {
      first += ':';
      i += 4;
    } else {
      first += stored[i++];
    }
  }
  std::string second;
  for (std::size_t i = 0; i < first.size();) {
    // This pass has to come second: run first, it would turn \\x3A into \x3A, which the other pass
    // would then read as a colon.
    if (first.compare(i, 5, "\\\\x3A") == 0) {
      second += "\\x3A";
      i += 5;
    } else {
      second += first[i++];
    }
  }
  return second;
}

TEST(ColonEscaping, RandomTextsReadBackWhenNoBackslashPrecedesAColon) {
  // The fixed seed makes a failing text come up again on the next run with the same standard
  // library.
  std::mt19937 random(20261217);
  // The characters of the escape plus a colon and a small a, so that whole escapes, doubled ones
  // and near misses turn up often in short texts.
  const std::string alphabet = "\\x3Aa:";
  std::uniform_int_distribution<std::size_t> letter(0, alphabet.size() - 1);
  std::uniform_int_distribution<std::size_t> length(0, 12);
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (std::size_t n = length(random); n > 0; --n) {
      text += alphabet[letter(random)];
    }
    // The reader has to accept arbitrary text, so this comparison covers the texts that the round
    // trip below leaves out.
    EXPECT_EQ(unescape_colons(text), unescape_in_two_passes(text)) << text;
    if (text.find("\\:") == std::string::npos) {
      EXPECT_EQ(unescape_colons(colon_escaped(text)), text) << text;
    }
  }
}

} // namespace
} // namespace tvx
