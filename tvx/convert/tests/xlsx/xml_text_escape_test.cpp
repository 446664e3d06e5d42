#include "tvx/convert/xlsx/xml_text_escape.hpp"

#include <gtest/gtest.h>

#include <string>

namespace tvx::xl {
namespace {

TEST(XmlTextEscape, CellTexts) {
  const struct {
    std::string_view text;
    std::string_view xml;
  } cases[] = {
      {"plain", "plain"},
      {"a & b < c > d", "a &amp; b &lt; c &gt; d"},
      {"\"quoted\" 'single'", "\"quoted\" 'single'"},
      {"tab\tand\nline", "tab\tand\nline"},
      {"\x01\x1F\r", "_x0001__x001F__x000D_"},
      {std::string_view("nul\0end", 7), "nul_x0000_end"},
      // A literal escape keeps its underscore; other underscores stay.
      {"_x0041_", "_x005F_x0041_"},
      {"a_x00e9_b", "a_x005F_x00e9_b"},
      {"snake_case_x_12_", "snake_case_x_12_"},
      {"_x004", "_x004"},
      {"_xGGGG_", "_xGGGG_"},
      {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"},
      {"", ""},
      // Longer texts are scanned eight bytes at a time: what needs more is
      // found at either end of a word, past plain words and in the tail.
      {"0123456&89abcdef", "0123456&amp;89abcdef"},
      {"01234567<9abcdef01", "01234567&lt;9abcdef01"},
      {"0123456789abcdef>", "0123456789abcdef&gt;"},
      {"abcdefghij\x02", "abcdefghij_x0002_"},
      {"abcdef_x0041_zzzz", "abcdef_x005F_x0041_zzzz"},
      {"abcdefgh\tijklmnop\nqrstuvwx", "abcdefgh\tijklmnop\nqrstuvwx"},
      {"A1000SS+5d*, A1010FF, A1020SS+150d", "A1000SS+5d*, A1010FF, A1020SS+150d"},
      {"\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9&",
       "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9&amp;"},
      {"\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x1F", "\x7F\x7F\x7F\x7F\x7F\x7F\x7F\x7F_x001F_"},
      // Past sixteen plain bytes at a time, and in the last sixteen.
      {"0123456789abcdef0123456789abcdef_x0041_", "0123456789abcdef0123456789abcdef_x005F_x0041_"},
      {"0123456789abcdef01234_x0041_", "0123456789abcdef01234_x005F_x0041_"},
      {"0123456789abcdef\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \x7F\x80\xFF<",
       "0123456789abcdef\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9 \x7F\x80\xFF&lt;"},
      {"a plain description of thirty-five", "a plain description of thirty-five"},
  };
  for (const auto& c : cases) {
    XmlBuffer out;
    out.put('<');
    append_cell_text(out, c.text);
    EXPECT_EQ(out.view(), "<" + std::string(c.xml)) << c.text;
  }
}

// Each byte that needs more, alone and at every place of a text of every
// length up to five words (a short text, a tail shorter than a word, whole
// words, whole and overlapping sixteen-byte blocks): the same as the byte
// by byte rule gives.
TEST(XmlTextEscape, EveryPlaceOfALongText) {
  const struct {
    char byte;
    std::string_view xml;
  } needs[] = {{'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'\x01', "_x0001_"}, {'\x1F', "_x001F_"}};
  for (const auto& need : needs) {
    for (std::size_t size = 1; size <= 40; ++size) {
      for (std::size_t at = 0; at < size; ++at) {
        std::string text(size, 'a');
        text[at] = need.byte;
        std::string xml(size, 'a');
        xml.replace(at, 1, need.xml);
        XmlBuffer out;
        append_cell_text(out, text);
        EXPECT_EQ(out.view(), xml) << int(need.byte) << " at " << at << " of " << size;
      }
    }
  }
}

// NULs are marked too, and marks count against the limit: the text is cut
// where the next character or mark would pass it, never inside one.
TEST(XmlTextEscape, LiteralEscapesMarkedWithinALimit) {
  const struct {
    std::string_view text;
    std::size_t most;
    std::string_view marked;
  } cases[] = {
      {"abc", 3, "abc"},
      {"abcd", 3, "abc"},
      {"ab_x0041_", 8, "ab"},
      {"ab_x0041_", 9, "ab_x005F_"},
      {std::string_view("a\0b", 3), 8, "a_x0000_"},
      {std::string_view("a\0b", 3), 9, "a_x0000_b"},
      {"\xc3\xa9t\xc3\xa9", 2, "\xc3\xa9t"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mark_literal_escapes(c.text, c.most), c.marked) << c.text << " within " << c.most;
  }
  // However many marks a text holds (each NUL takes seven characters).
  const std::string nuls(6'000, '\0');
  const std::string marked = mark_literal_escapes(nuls, 32'767);
  EXPECT_EQ(marked.size(), 32'767u / 7 * 7);
}

// For a writer that escapes the rest itself: only the literal escapes get
// their underscore marked, as append_cell_text marks them.
TEST(XmlTextEscape, LiteralEscapesMarked) {
  const struct {
    std::string_view text;
    std::string_view marked;
  } cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"_x0041_", "_x005F_x0041_"},
      {"_x005f_", "_x005F_x005f_"},
      {"_x005F_x0041_", "_x005F_x005F_x005F_x0041_"},
      {"a_x00e9_b_x000D_", "a_x005F_x00e9_b_x005F_x000D_"},
      {"__x1234__", "__x005F_x1234__"},
      // Not escapes: an upper-case X, too few digits, no digits, no closing
      // underscore.
      {"_X0041_", "_X0041_"},
      {"_x00", "_x00"},
      {"_x004_", "_x004_"},
      {"_xGGGG_", "_xGGGG_"},
      {"_x00411", "_x00411"},
      // Entities and control characters are left to the writer.
      {"a & b\x01<", "a & b\x01<"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(mark_literal_escapes(c.text), c.marked) << c.text;
    XmlBuffer out;
    append_cell_text(out, c.text);
    if (c.text.find_first_of("&<\x01") == std::string_view::npos) {
      EXPECT_EQ(out.view(), c.marked) << c.text;
    }
  }
}

TEST(XmlTextEscape, SpacesAtEitherEndAreMarkedToCount) {
  const struct {
    std::string_view text;
    bool preserved;
  } cases[] = {
      {"plain", false}, {"in side", false}, {" lead", true}, {"trail ", true},
      {"\tTab", true},   {"line\n", true},  {"\rcr", true},    {"", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text_needs_preserved_space(c.text), c.preserved) << c.text;
  }
}

TEST(XmlTextEscape, Attributes) {
  std::string out;
  append_xml_attribute(out, "a&b<c>d\"e'f");
  EXPECT_EQ(out, "a&amp;b&lt;c&gt;d&quot;e'f");
}

} // namespace
} // namespace tvx::xl
