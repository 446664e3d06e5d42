// SDEF fields: byte widths, alignment, cuts on character boundaries, control
// characters and CR LF.

#include "tvx/convert/sdef/sdef_output.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace tvx {
namespace {

// A cut never splits a UTF-8 character, so the result may be shorter than the limit. "Caf\xC3\xA9"
// is five bytes: a limit of 4 would halve the last character, so three bytes remain.
TEST(SdefOutput, CutsFallOnCharacterBoundaries) {
  const struct {
    std::string text;
    std::size_t bytes;
    std::string cut;
  } cases[] = {
      {"ABCDEF", 4, "ABCD"},
      {"AB", 4, "AB"},
      {"", 4, ""},
      {"Caf\xC3\xA9", 4, "Caf"},
      {"Caf\xC3\xA9", 5, "Caf\xC3\xA9"},
      {"\xE2\x82\xAC\xE2\x82\xAC", 4, "\xE2\x82\xAC"},
      {"\xE2\x82\xAC\xE2\x82\xAC", 2, ""},
      {"\xF0\x9F\x98\x80x", 4, "\xF0\x9F\x98\x80"},
      {"AB", 0, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sdef_cut_text(c.text, c.bytes), c.cut) << c.text << " " << c.bytes;
  }
}

TEST(SdefOutput, FieldsPadToTheirWidthsAndLongerValuesWiden) {
  std::ostringstream stream;
  {
    // The inner block ends the writer's life before the stream is read; the test expects the whole
    // text there without calling flush().
    SdefOutput out(stream);
    out.record("TEST").text("AB", 4).number(12, 3).number(-3, 4).decimal(1234.567, 2, 12).text("", 2).endLine();
    // The cut leaves "Caf", which is padded back to four columns, hence two blanks before "x".
    out.record("TEST").text("ABCDEF", 4).number(1200, 3).cutText("Caf\xC3\xA9", 4).text("x", 1).endLine();
  }
  EXPECT_EQ(stream.str(), "TEST AB    12   -3      1234.57   \r\n"
                          "TEST ABCDEF 1200 Caf  x\r\n");
}

TEST(SdefOutput, ControlCharactersBecomeBlanks) {
  std::ostringstream stream;
  {
    SdefOutput out(stream);
    // Each control character becomes its own blank, so CR LF gives two and the columns hold. raw()
    // adds no separator and no padding.
    out.record("ACTV").text("A\r\nB\tC\x7F", 10).cutText("line\nbreak", 6).raw(" x\r").endLine();
  }
  EXPECT_EQ(stream.str(), "ACTV A  B C     line b x \r\n");
}

TEST(SdefOutput, CountsTheBytesWritten) {
  std::ostringstream stream;
  SdefOutput out(stream);
  out.record("END").endLine();
  // The count covers bytes not yet flushed, here three letters and CR LF; flushing must not count
  // them again.
  EXPECT_EQ(out.bytesWritten(), 5u);
  out.flush();
  EXPECT_EQ(stream.str(), "END\r\n");
  EXPECT_EQ(out.bytesWritten(), 5u);
}

} // namespace
} // namespace tvx
