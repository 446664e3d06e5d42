#include "tvx/convert/xlsx/xml_text_escape.hpp"

#include <gtest/gtest.h>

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
  };
  for (const auto& c : cases) {
    XmlBuffer out;
    out.put('<');
    append_cell_text(out, c.text);
    EXPECT_EQ(out.view(), "<" + std::string(c.xml)) << c.text;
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
