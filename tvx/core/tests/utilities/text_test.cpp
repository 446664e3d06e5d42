/*
 * Checks that split_lines cuts at line feeds, drops empty lines and returns views into the given
 * text. A table of texts drives the parameterised test; a separate test compares addresses.
 */
#include "tvx/core/utilities/text.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tvx {
namespace {

struct SplitCase {
  std::string text;
  std::vector<std::string> lines;
};

// Spells out line breaks so that a case prints on one line in the test output.
std::string escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\r') out += "\\r";
    else out += c;
  }
  return out;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SplitCase.
void PrintTo(const SplitCase& c, std::ostream* out) { *out << '"' << escaped(c.text) << '"'; }

class SplitLines : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitLines, GivesTheNonEmptyLinesInOrder) {
  const SplitCase& c = GetParam();
  const LineList lines = split_lines(c.text);
  // A size mismatch has to stop the test here, because the loop indexes both lists by the size of
  // one.
  ASSERT_EQ(lines.size(), c.lines.size()) << c.text;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i], c.lines[i]);
  }
}

// A carriage return counts as content: "a\r\nb\r\n" gives "a\r" and "b\r", and a lone "\r" is a
// line of its own.
INSTANTIATE_TEST_SUITE_P(Texts, SplitLines,
                         ::testing::Values(SplitCase{"a\n\nb\n", {"a", "b"}},                 //
                                           SplitCase{"\n", {}},                               //
                                           SplitCase{"", {}},                                 //
                                           SplitCase{"one line", {"one line"}},               //
                                           SplitCase{"\nlead", {"lead"}},                     //
                                           SplitCase{"a\r\nb\r\n", {"a\r", "b\r"}},           //
                                           SplitCase{"\r", {"\r"}},                           //
                                           SplitCase{"1\n2\n3\n4\n5", {"1", "2", "3", "4", "5"}}));

TEST(SplitLinesViews, PointIntoTheTextWithoutCopying) {
  const std::string text = "first\nsecond";
  const LineList lines = split_lines(text);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].data(), text.data());
  // "first" takes five bytes and the line feed one, so the second view starts at offset 6.
  EXPECT_EQ(lines[1].data(), text.data() + 6);
}

} // namespace
} // namespace tvx
