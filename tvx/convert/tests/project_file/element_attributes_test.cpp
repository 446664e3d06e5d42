// Attributes read in one pass answer as tinyxml2's own look-up does.

#include "tvx/convert/project_file/element_attributes.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <optional>
#include <string>
#include <string_view>

namespace tvx {
namespace {

// Absent and empty must stay apart: a null from the parser becomes nullopt, while an empty text
// becomes a view of length 0. The view points into the element's own storage, so it is good only
// while the document lives.
std::optional<std::string_view> tinyxml_answer(const tinyxml2::XMLElement& element, const char* name) {
  const char* text = element.Attribute(name);
  return text ? std::optional<std::string_view>(text) : std::nullopt;
}

TEST(ElementAttributes, AnswersAsTheParserDoes) {
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(R"(<a total_float="1" total="" notes="x &amp; y &lt;z&gt;" id="A 1" uuid="u"/>)"),
            tinyxml2::XML_SUCCESS);
  const tinyxml2::XMLElement& element = *document.FirstChildElement("a");
  const ElementAttributes attributes(element);
  struct Case {
    const char* name;
    std::optional<std::string_view> expected;
  };
  const Case cases[] = {
      {"total_float", "1"},         // a name another begins with
      {"total", ""},                // empty text is present
      {"notes", "x & y <z>"},       // entities replaced
      {"id", "A 1"},
      {"uuid", "u"},
      {"total_floa", std::nullopt}, // a prefix of a name is not the name
      {"Total", std::nullopt},      // names are case-sensitive
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The first check ties the answer to the table and the second to the parser, so a wrong
    // expectation in the table fails as well as a wrong look-up.
    EXPECT_EQ(attribute_text(attributes, c.name), c.expected);
    EXPECT_EQ(attribute_text(attributes, c.name), tinyxml_answer(element, c.name));
    EXPECT_EQ(attributes.has(c.name), c.expected.has_value());
  }
  // Addresses are compared: the very element passed in must come back.
  EXPECT_EQ(&attributes.element(), &element);
}

TEST(ElementAttributes, CurrentNameBeforeLegacyName) {
  tinyxml2::XMLDocument document;
  // Both names are present with different values, so "1" shows that the current name won. The next
  // look-ups leave out the current name, then both.
  document.Parse(R"(<a total_float="1" totalFloat="2" old="3"/>)");
  const ElementAttributes attributes(*document.FirstChildElement("a"));
  EXPECT_EQ(attribute_or_legacy(attributes, "total_float", "totalFloat"), "1");
  EXPECT_EQ(attribute_or_legacy(attributes, "new", "old"), "3");
  EXPECT_FALSE(attribute_or_legacy(attributes, "new", "older").has_value());
}

TEST(ElementAttributes, ManyAttributesAndNone) {
  // Builds two top-level elements, which tinyxml2 parses without error, so one document serves the
  // full and the empty case. The repeated {0} puts i in name and value, as in n7="v7".
  std::string xml = "<a";
  for (int i = 0; i < 100; ++i) {
    xml += fmt::format(R"( n{0}="v{0}")", i);
  }
  xml += "/><b/>";
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(xml.c_str()), tinyxml2::XML_SUCCESS);
  const ElementAttributes many(*document.FirstChildElement("a"));
  EXPECT_EQ(attribute_text(many, "n0"), "v0");
  EXPECT_EQ(attribute_text(many, "n99"), "v99");
  EXPECT_FALSE(attribute_text(many, "n100").has_value());
  const ElementAttributes none(*document.FirstChildElement("b"));
  EXPECT_FALSE(none.has("n0"));
}

} // namespace
} // namespace tvx
