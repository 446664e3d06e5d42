/*
 * Pins how XER text is cut up: first into lines, then at tabs into fields, then each field into
 * its text with the quotes resolved. The cases stand mostly for the edges, such as lone CRs, runs
 * of line ends, empty fields and odd runs of quotes.
 */
#include "tvx/convert/xer/xer_lines.hpp"

#include <gtest/gtest.h>

namespace tvx {
namespace {

using Views = std::vector<std::string_view>;

TEST(SplitXerLines, LfAndCrLfEndLinesAndBlankLinesVanish) {
  EXPECT_EQ(split_xer_lines("a\r\nb\nc\rd"), (Views{"a", "b", "c\rd"}));
  // Blank lines join the line end before them, and so does the lone CR that follows the run here.
  EXPECT_EQ(split_xer_lines("a\r\n\r\n\n\rb"), (Views{"a", "b"}));
  EXPECT_EQ(split_xer_lines("abc"), (Views{"abc"}));
}

TEST(SplitXerLines, ALoneCrIsACharacterOfItsLine) {
  EXPECT_EQ(split_xer_lines("%R\tPour\rslab\t8\r\n%E"), (Views{"%R\tPour\rslab\t8", "%E"}));
  // Only the CR directly before the LF belongs to the line end; the one before it stays.
  EXPECT_EQ(split_xer_lines("a\r\r\nb\r"), (Views{"a\r", "b\r"}));
  EXPECT_EQ(split_xer_lines("\rab"), (Views{"\rab"}));
}

TEST(SplitXerLines, SeparatorsAtTheEndsYieldEmptyLines) {
  EXPECT_EQ(split_xer_lines("\nERMHDR"), (Views{"", "ERMHDR"}));
  // The text after the last line end counts as a line even when empty, so callers must expect a
  // final "".
  EXPECT_EQ(split_xer_lines("a\r\n"), (Views{"a", ""}));
  EXPECT_EQ(split_xer_lines(""), (Views{""}));
}

TEST(SplitXerLines, RunsOfLineEndsAreOneLineEnd) {
  const struct {
    std::string_view text;
    Views lines;
  } cases[] = {
      {"\n", {"", ""}},
      {"\r\n\r\n", {"", ""}},
      {"a\n\r\n\r\nb", {"a", "b"}},
      {"\rab\n\n\n", {"\rab", ""}},
      {"a\r\rb\n", {"a\r\rb", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(split_xer_lines(c.text), c.lines) << c.text;
  }
}

TEST(SplitXerFields, EveryTabSeparates) {
  EXPECT_EQ(split_xer_fields("%R\t1\t\tx"), (Views{"%R", "1", "", "x"}));
  // Empty fields are kept, also at the end, so a value's position still matches its column.
  EXPECT_EQ(split_xer_fields("a\t"), (Views{"a", ""}));
  EXPECT_EQ(split_xer_fields(""), (Views{""}));
  EXPECT_EQ(split_xer_fields("\t\t"), (Views{"", "", ""}));
}

TEST(XerFieldText, DoubledQuotesReadAsOneAndAQuotedValueLosesItsOuterQuotes) {
  const struct {
    std::string_view field;
    std::string_view text;
  } cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"Thames Water 12\"\" crossing", "Thames Water 12\" crossing"},
      {"<body bgcolor=\"\"#ffffff\"\">", "<body bgcolor=\"#ffffff\">"},
      // A value that was all quotes: doubled, and not put between quotes.
      {"\"\"abc\"\"", "\"abc\""},
      // Quoted values: an odd run of quotes opens them.
      {"\"12\"\" pipe\"", "12\" pipe"},
      {"\"\"\"abc\"\"\"", "\"abc\""},
      {"\"\"", "\""},
      // A lone quote that opens nothing stays.
      {"\"", "\""},
      {"a\"b", "a\"b"},
  };
  std::string scratch;
  for (const auto& c : cases) {
    // The scratch string is shared, so each result is compared before the next call.
    EXPECT_EQ(xer_field_text(c.field, scratch), c.text) << c.field;
  }
}

} // namespace
} // namespace tvx
