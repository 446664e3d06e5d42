// Elements scanned from the text, or copied from the parser's nodes, answer
// as tinyxml2's own look-ups do; texts the scanner does not read are left to
// the parser.

#include "tvx/convert/project_file/scanned_element.hpp"

#include "tvx/convert/project_file/xml_text_bounds.hpp"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <cctype>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

namespace tvx {
namespace {

bool is_code_assignment_name(std::string_view name) { return name == "code_assignment" || name == "assignedcode"; }

// A flat picture of an element tree: each element's name, its attributes in
// order and its children, for comparing the two ways of reading. A
// top-level element's code assignments come after its other children, in
// their order, as its reader sees them: the scan lists those of the
// writer's form apart.
std::string picture_of(const ScannedElement& element, bool top = true) {
  std::string text = "<" + std::string(element.name());
  for (const ScannedAttribute* a = element.attributesBegin(); a != element.attributesEnd(); ++a) {
    text += fmt::format(" {}=[{}]", a->first, a->second);
  }
  text += ">";
  std::string assignments;
  for (const ScannedElement* child = element.firstChild(); child; child = child->nextSibling()) {
    (top && is_code_assignment_name(child->name()) ? assignments : text) += picture_of(*child, false);
  }
  for (const ScannedCodeAssignment& listed : element.writerCodeAssignments()) {
    assignments += fmt::format("<code_assignment code_uuid=[{}] value_uuid=[{}]></>", listed.code, listed.value);
  }
  return text + assignments + "</>";
}

std::string picture_of(const tinyxml2::XMLElement& element, bool top = true) {
  std::string text = "<" + std::string(element.Name());
  for (const tinyxml2::XMLAttribute* a = element.FirstAttribute(); a; a = a->Next()) {
    text += fmt::format(" {}=[{}]", a->Name(), a->Value());
  }
  text += ">";
  std::string assignments;
  for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child; child = child->NextSiblingElement()) {
    (top && is_code_assignment_name(child->Name()) ? assignments : text) += picture_of(*child, false);
  }
  return text + assignments + "</>";
}

std::vector<std::string> scanned_pictures(const ScannedElements& elements) {
  std::vector<std::string> pictures;
  for (const ScannedElement* element : elements.topLevel()) {
    pictures.push_back(picture_of(*element));
  }
  return pictures;
}

std::vector<std::string> parsed_pictures(const std::string& text) {
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  document.Parse(text.data(), text.size());
  std::vector<std::string> pictures;
  for (const tinyxml2::XMLElement* e = document.FirstChildElement(); e; e = e->NextSiblingElement()) {
    pictures.push_back(picture_of(*e));
  }
  return pictures;
}

TEST(ScannedElement, ScannedTextReadsAsTheParserReadsIt) {
  const std::vector<std::string> texts{
      R"(<a total_float="1" total="" notes="x &amp; y &lt;z&gt; &quot;q&quot; &apos;s&apos;" id="A 1" uuid="u"/>)",
      // Attribute orders, quotes and spaces the writer does not use.
      "<a b = 'one \"two\"'\tc=\"&#13;&#x41;&#65;\"\r\n d=\"\"  ></a>",
      // Line ends inside values are normalised.
      "<a v=\"1\r\n2\r3\n\r4\n5\"/>",
      // Nested children, spaces between elements, several top-level ones.
      "\n <activity id=\"A\"><constraint type=\"x\"/>\n<code_assignment code_uuid=\"c\" value_uuid=\"v\"/>"
      "<user_defined><field uuid=\"f\" data=\"d\"/></user_defined></activity>\n<activity id=\"B\"/> \n",
      // Values holding markup-like text and UTF-8.
      R"(<a d="a > b /> c" e="Größe €"/>)",
      "",
      "  \n\t ",
  };
  ScannedElements elements;
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    ASSERT_TRUE(elements.scanText(text));
    elements.finish();
    EXPECT_EQ(scanned_pictures(elements), parsed_pictures(text));
  }
}

TEST(ScannedElement, ParsedElementsAreCopiedWhole) {
  const std::string text = "<a x=\"1\"><!-- c --><b y=\"&#x20AC;\">text<c/></b><b/></a>";
  tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
  ASSERT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
  ScannedElements elements;
  elements.addParsed(*document.FirstChildElement());
  elements.finish();
  ASSERT_EQ(elements.topLevel().size(), 1U);
  EXPECT_EQ(picture_of(*elements.topLevel().front()), picture_of(*document.FirstChildElement()));
}

// Whatever the scanner does not read is left to the parser, which judges
// it: the scan keeps nothing.
TEST(ScannedElement, OtherTextsAreLeftToTheParser) {
  // Deeper than the scan reads, even where the deepest is a code assignment
  // of the writer's form.
  std::string deep = "<code_assignment code_uuid=\"00112233-4455-6677-8899-aabbccddeeff\" "
                     "value_uuid=\"00112233-4455-6677-8899-aabbccddeeff\"/>";
  for (int depth = 0; depth < 33; ++depth) {
    deep = "<a>" + deep + "</a>";
  }
  std::vector<std::string> texts{
      "<a/><!-- comment -->",
      "<a>text</a>",
      "<a><![CDATA[x]]></a>",
      "<?pi?><a/>",
      "<a b=\"1\" b=\"2\"/>",         // a repeated name: the parser refuses it
      "<a b=\"1\"c=\"2\"/>",          // attributes not apart
      "<a b=1/>",                     // unquoted
      "<a b=\"1/>",                   // unterminated
      "<a b=\"x < y\"/>",             // '<' in a value
      "<a b=\"&nbsp;\"/>",            // an entity the parser keeps as text
      "<a b=\"&#0;\"/>",              // a NUL the parser cuts the value at
      "<a b=\"&#x20AC;\"/>",          // beyond ASCII
      "<a b=\"&#X41;\"/>",            // an upper-case x
      "<a b=\"&#65\"/>",              // no ';'
      "<a></b>",                      // mismatched
      "<a></a >",                     // a space in the end tag
      "<a>",                          // unclosed
      "<a/",                          // cut
      "<a\vb=\"1\"/>",                // a space the scanner does not take
      "<\xC3\xA9/>",                  // a name beyond ASCII
      "x<a/>",                        // text at the top
      "</a>",
  };
  texts.push_back(deep);
  // An element's code assignments of the writer's form mixed with others,
  // in either order: their order counts.
  const std::string writer_form = "<code_assignment code_uuid=\"00112233-4455-6677-8899-aabbccddeeff\" "
                                  "value_uuid=\"00112233-4455-6677-8899-aabbccddee00\"/>";
  for (const std::string other : {"<code_assignment value_uuid=\"v\" code_uuid=\"c\"/>",
                                  "<code_assignment code_uuid=\"c\" value_uuid=\"v\"></code_assignment>",
                                  "<assignedcode code=\"One\" value=\"a\"/>"}) {
    texts.push_back("<activity>" + writer_form + "<constraint/>" + other + "</activity>");
    texts.push_back("<activity>" + other + writer_form + "</activity>");
    // Right after a run of the writer's form.
    texts.push_back("<activity>" + writer_form + writer_form + other + "</activity>");
  }
  // A run cut inside its last assignment.
  texts.push_back("<activity>" + writer_form + writer_form + writer_form.substr(0, 60));
  ScannedElements elements;
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(elements.scanText(text));
    elements.finish();
    EXPECT_TRUE(elements.topLevel().empty());
  }
}

TEST(ScannedElement, LookupsAnswerAsTheParsersDo) {
  const std::string text =
      R"(<a total_float="1" totalFloat="2" old="3" total="" id="A 1"><c n="1"/><d/><c n="2"/><e/></a>)";
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
  ScannedElements elements;
  ASSERT_TRUE(elements.scanText(text));
  elements.finish();
  const ScannedElement& element = *elements.topLevel().front();
  for (const char* name : {"total_float", "total", "id", "total_floa", "Total", ""}) {
    SCOPED_TRACE(name);
    const char* expected = document.FirstChildElement()->Attribute(name);
    EXPECT_EQ(attribute_text(element, name), expected ? std::optional<std::string_view>(expected) : std::nullopt);
  }
  EXPECT_EQ(attribute_or_legacy(element, "total_float", "totalFloat"), "1");
  EXPECT_EQ(attribute_or_legacy(element, "new", "old"), "3");
  EXPECT_FALSE(attribute_or_legacy(element, "new", "older").has_value());
  ASSERT_NE(element.firstChild("c"), nullptr);
  EXPECT_EQ(element.firstChild("c")->attribute("n"), "1");
  EXPECT_EQ(element.firstChild("c")->nextSibling("c")->attribute("n"), "2");
  EXPECT_EQ(element.firstChild("c")->nextSibling("c")->nextSibling("c"), nullptr);
  EXPECT_EQ(element.firstChild()->nextSibling()->name(), "d");
  EXPECT_EQ(child_or_legacy(element, "x", "e")->name(), "e");
  EXPECT_EQ(child_or_legacy(element, "x", "y"), nullptr);
}

// Look-ups compare fingerprints of the names first: names alike in length
// and in the bytes fingerprinted, in any order, among few or many others,
// absent, empty or escaped, answer as the parser's look-up does.
TEST(ScannedElement, FingerprintedLookupsAnswerAsTheParsersDo) {
  std::vector<std::string> texts{
      R"(<a/>)",
      R"(<a x="1"/>)",
      R"(<a abcde="1" axcye="2" abxde="" e="&amp;" ee="&lt;&#65;"/>)",
      R"(<a abcde="1" axcye="2" abxde="" e="&amp;" ee="&lt;&#65;" x="x"/>)",
      R"(<a n3="3" n1="1" n2="2" n0="0" n4="4" n10="10" n11="" n12="12" n13="13"/>)",
      R"(<a a:b="1" a.b="2" a-b="3" a_b="4" ab="5" ba="6" aab="7" abb="8"/>)",
  };
  std::vector<std::string> asked{"x",  "abcde", "axcye", "abxde", "abyde", "e",  "ee",  "n0",  "n4", "n10",
                                       "n11", "n13", "n14",  "n1x",  "a:b",  "a.b", "a-b", "a_b", "ab", "ba",
                                       "aab", "abb", "acb",  "",     "a",    "N0"};
  std::vector<std::string> asked_too;
  for (const int count : {39, 40, 41, 64}) {
    std::string text = "<a";
    for (int i = count - 1; i >= 0; --i) {
      text += fmt::format(R"( n{0}="v{0}")", i);
    }
    texts.push_back(text + "/>");
    asked_too.push_back(fmt::format("n{}", count - 1));
    asked_too.push_back(fmt::format("n{}", count));
  }
  asked.insert(asked.end(), asked_too.begin(), asked_too.end());
  ScannedElements elements;
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
    const tinyxml2::XMLElement& parsed = *document.FirstChildElement();
    ASSERT_TRUE(elements.scanText(text));
    elements.finish();
    const ScannedElement& scanned = *elements.topLevel().front();
    ScannedElements copied;
    copied.addParsed(parsed);
    copied.finish();
    for (const std::string& name : asked) {
      SCOPED_TRACE(name);
      const char* expected = parsed.Attribute(name.c_str());
      const auto wanted = expected ? std::optional<std::string_view>(expected) : std::nullopt;
      EXPECT_EQ(scanned.attribute(name), wanted);
      EXPECT_EQ(copied.topLevel().front()->attribute(name), wanted);
    }
  }
}

// Names are read sixteen bytes at a time where the text allows: every byte,
// at every place of a block and near the text's end, ends a name or not as
// the name characters say (letters, digits, "_:.-"), and a scanned name
// reads as the parser reads it.
TEST(ScannedElement, NamesEndWhereTheirCharactersEnd) {
  const auto is_name_char = [](unsigned char c) {
    return std::isalnum(c) != 0 && c < 0x80 ? true : c == '_' || c == ':' || c == '.' || c == '-';
  };
  ScannedElements elements;
  for (int code = 0; code < 256; ++code) {
    const auto byte = static_cast<unsigned char>(code);
    for (std::size_t place = 0; place < 34; ++place) {
      const std::string name = "a" + std::string(place, 'b') + std::string(1, static_cast<char>(byte)) + "c";
      for (const std::string& text : {"<e " + name + "=\"1\"/>", "<" + name + "/>", "<e " + name + "=\"1\""}) {
        SCOPED_TRACE(fmt::format("byte {} place {}", code, place));
        const bool scanned = elements.scanText(text);
        elements.finish();
        EXPECT_EQ(scanned, is_name_char(byte) && text.back() == '>');
        if (scanned) {
          EXPECT_EQ(scanned_pictures(elements), parsed_pictures(text));
        }
      }
    }
  }
}

// Code assignments of the writer's form are matched whole; they, and every
// form close to it, read as the parser reads them.
TEST(ScannedElement, CodeAssignmentsReadAsTheParserReadsThem) {
  const std::string code = "00112233-4455-6677-8899-aabbccddeeff";
  const std::string value = "FEDCBA98-7654-3210-0F1E-2D3C4B5A6978";
  const auto assignment = [](const std::string& code_text, const std::string& value_text, const std::string& end) {
    return "<code_assignment code_uuid=\"" + code_text + "\" value_uuid=\"" + value_text + "\"" + end;
  };
  const std::vector<std::string> forms{
      assignment(code, value, "/>"),
      assignment("0011>233-4455-6677-8899-aabbccddee\nf", std::string(36, ' '), "/>"),
      assignment("0011>233-4455-6677-8899-aabbccddee~f", std::string(36, '-'), "/>"),
      assignment("0011&amp;-4455-6677-8899-aabbccddeeff", value, "/>"),
      assignment(code, "FEDCBA98-7654-3210-0F1E-2D3C4B5A69'8", "/>"),
      assignment(code, "FEDCBA98-7654-3210-0F1E-2D3C4B5A69\r8", "/>"),
      assignment(code.substr(1), value + "0", "/>"),
      assignment(code, value, " />"),
      assignment(code, value, "></code_assignment>"),
      assignment(code, value, " x=\"&lt;\"/>"),
      "<code_assignment value_uuid=\"" + code + "\" code_uuid=\"" + value + "\"/>",
      "<code_assignment code_uuid='" + code + "' value_uuid='" + value + "'/>",
  };
  ScannedElements elements;
  for (const std::string& form : forms) {
    for (const std::string& text : {form, "<activity id=\"A\">" + form + form + "</activity>" + form}) {
      SCOPED_TRACE(text);
      ASSERT_TRUE(elements.scanText(text));
      elements.finish();
      EXPECT_EQ(scanned_pictures(elements), parsed_pictures(text));
      tinyxml2::XMLDocument document;
      ASSERT_EQ(document.Parse(form.c_str()), tinyxml2::XML_SUCCESS);
      ScannedElements alone;
      ASSERT_TRUE(alone.scanText(form));
      alone.finish();
      for (const char* name : {"code_uuid", "value_uuid", "x"}) {
        const char* expected = document.FirstChildElement()->Attribute(name);
        EXPECT_EQ(alone.topLevel().front()->attribute(name),
                  expected ? std::optional<std::string_view>(expected) : std::nullopt);
      }
    }
  }
}

// A top-level element's child code assignments of the writer's form are
// listed with it, in order, not made child elements; deeper ones, and one
// at the top, are elements as any other.
TEST(ScannedElement, WriterCodeAssignmentsOfATopLevelElementAreListed) {
  const auto writer_form = [](char code, char value) {
    return "<code_assignment code_uuid=\"00112233-4455-6677-8899-aabbccddeef" + std::string(1, code) +
           "\" value_uuid=\"00112233-4455-6677-8899-aabbccddee0" + std::string(1, value) + "\"/>";
  };
  const std::string text = "<activity id=\"A\"><constraint/>" + writer_form('1', 'a') + writer_form('2', 'b') +
                           "<codes>" + writer_form('3', 'c') + "</codes>" + writer_form('1', 'd') + "</activity>" +
                           writer_form('4', 'e');
  ScannedElements elements;
  ASSERT_TRUE(elements.scanText(text));
  EXPECT_TRUE(elements.withinParseBounds());
  elements.finish();
  ASSERT_EQ(elements.topLevel().size(), 2u);
  const ScannedElement& activity = *elements.topLevel()[0];
  std::vector<std::pair<std::string_view, std::string_view>> listed;
  for (const ScannedCodeAssignment& assignment : activity.writerCodeAssignments()) {
    listed.emplace_back(assignment.code, assignment.value);
  }
  const std::string code = "00112233-4455-6677-8899-aabbccddeef";
  const std::string value = "00112233-4455-6677-8899-aabbccddee0";
  EXPECT_EQ(listed, (std::vector<std::pair<std::string_view, std::string_view>>{
                        {code + "1", value + "a"}, {code + "2", value + "b"}, {code + "1", value + "d"}}));
  EXPECT_EQ(activity.firstChild("code_assignment"), nullptr);
  const ScannedElement* codes = activity.firstChild("codes");
  ASSERT_NE(codes, nullptr);
  ASSERT_NE(codes->firstChild("code_assignment"), nullptr);
  EXPECT_EQ(codes->firstChild()->attribute("value_uuid"), value + "c");
  EXPECT_TRUE(codes->writerCodeAssignments().empty());
  const ScannedElement& alone = *elements.topLevel()[1];
  EXPECT_EQ(alone.name(), "code_assignment");
  EXPECT_EQ(alone.attribute("code_uuid"), code + "4");
  EXPECT_TRUE(alone.writerCodeAssignments().empty());
  EXPECT_EQ(scanned_pictures(elements), parsed_pictures(text));
  // A parsed element lists none: its assignments are its children.
  tinyxml2::XMLDocument document;
  ASSERT_EQ(document.Parse(text.c_str()), tinyxml2::XML_SUCCESS);
  ScannedElements parsed;
  parsed.addParsed(*document.FirstChildElement());
  parsed.finish();
  EXPECT_TRUE(parsed.topLevel().front()->writerCodeAssignments().empty());
  EXPECT_NE(parsed.topLevel().front()->firstChild("code_assignment"), nullptr);
}

TEST(ScannedElement, ManyAttributesAndNone) {
  std::string xml = "<a";
  for (std::size_t i = 0; i < max_element_attributes; ++i) {
    xml += fmt::format(R"( n{0}="v{0}")", i);
  }
  xml += "/><b/>";
  ScannedElements elements;
  ASSERT_TRUE(elements.scanText(xml));
  elements.finish();
  const ScannedElement& many = *elements.topLevel()[0];
  EXPECT_EQ(attribute_text(many, "n0"), "v0");
  EXPECT_EQ(attribute_text(many, "n63"), "v63");
  EXPECT_FALSE(attribute_text(many, "n64").has_value());
  EXPECT_FALSE(elements.topLevel()[1]->has("n0"));
  // A repeated name among many is still found.
  EXPECT_FALSE(elements.scanText("<a" + xml.substr(2, xml.find("/>") - 2) + " n57=\"x\"/>"));
  // One attribute more than the parser's bound, or a value longer than its
  // bound, ends the scan: the bounds then refuse the text.
  EXPECT_FALSE(elements.scanText("<a" + xml.substr(2, xml.find("/>") - 2) + " n64=\"x\"/>"));
  EXPECT_FALSE(elements.scanText("<a n=\"" + std::string(max_attribute_text_bytes + 1, 'x') + "\"/>"));
  EXPECT_TRUE(elements.scanText("<a n=\"" + std::string(max_attribute_text_bytes, 'x') + "\"/>"));
}

// A look-up that tries a likely place first answers as the plain one does,
// wherever the name is, whatever is at that place and however the element
// was read.
TEST(ScannedElement, LookupsFromALikelyPlaceAnswerAsThePlainOnes) {
  const std::string uuid = "00112233-4455-6677-8899-aabbccddeeff";
  const std::vector<std::string> texts{
      "<code_assignment code_uuid=\"" + uuid + "\" value_uuid=\"" + uuid + "\"/>",
      "<code_assignment value_uuid=\"v\" code_uuid=\"c\"/>",
      "<code_assignment code_uuid=\"\" value_uuid=\"&amp;\"></code_assignment>",
      "<e code_uuidx=\"1\" code_uui=\"2\" code_uuid=\"3\"/>",
      "<e a=\"1\" b=\"2\" c=\"3\" d=\"4\" e=\"5\" f=\"6\" code_uuid=\"7\" value_uuid=\"8\"/>",
      "<e/>",
  };
  const std::vector<std::string_view> names{"code_uuid", "value_uuid", "code_uuidx", "a", "f", "", "absent"};
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    ScannedElements scanned;
    ASSERT_TRUE(scanned.scanText(text));
    scanned.finish();
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    ASSERT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
    ScannedElements parsed;
    parsed.addParsed(*document.FirstChildElement());
    parsed.finish();
    for (const ScannedElements* elements : {&scanned, &parsed}) {
      const ScannedElement& element = *elements->topLevel().front();
      for (const std::string_view name : names) {
        for (const std::uint32_t likely : {0U, 1U, 2U, 7U, 8U, 100U}) {
          SCOPED_TRACE(std::string(name) + " at " + std::to_string(likely));
          EXPECT_EQ(element.attribute(name, likely), element.attribute(name));
        }
      }
    }
  }
}

// Child and sibling look-ups by name find what a plain walk finds, from
// every child, for names first, later, repeated, alike in length or absent.
TEST(ScannedElement, NamedChildLookupsFindWhatAWalkFinds) {
  const std::string text = R"(<a><c n="1"/><code n="2"/><c n="3"/><d/><cc/><c n="4"/><codes><c/></codes><e/></a>)";
  ScannedElements elements;
  ASSERT_TRUE(elements.scanText(text));
  elements.finish();
  const ScannedElement& parent = *elements.topLevel().front();
  const auto walked = [](const ScannedElement* from, std::string_view name) {
    while (from && from->name() != name) {
      from = from->nextSibling();
    }
    return from;
  };
  for (const char* name : {"c", "code", "codes", "d", "cc", "e", "x", "co", "C"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(parent.firstChild(name), walked(parent.firstChild(), name));
    for (const ScannedElement* child = parent.firstChild(); child; child = child->nextSibling()) {
      SCOPED_TRACE(picture_of(*child));
      EXPECT_EQ(child->nextSibling(name), walked(child->nextSibling(), name));
      EXPECT_EQ(child->firstChild(name), walked(child->firstChild(), name));
    }
  }
}

// Remembered look-ups answer as the plain ones do for element after element,
// batch after batch, read from text or parsed: alike neighbours, attributes
// in another order, missing, added, renamed, escaped or empty values, other
// element names and elements of no attributes.
TEST(ScannedElement, RememberedLookupsAnswerAsThePlainOnes) {
  const std::vector<std::string> batches{
      R"(<r p="A" s="B" lag="0 d" type="FS"/><r p="C" s="D" lag="1 d" type="SS"/><r p="E" s="F" lag="" type="FF"/>)",
      R"(<r p="A" s="B" type="FS" lag="2 d"/><r s="B" p="A" lag="3 d" type="FS"/><r p="A" s="B" lag="4 d"/>)",
      R"(<r p="A" s="B" lag="5 d" type="FS" driving="true"/><r p="&amp;" s="&lt;" lag="&#65;" type=""/>)",
      R"(<r/><r p="A"/><r/><q p="A" s="B" lag="6 d" type="FS"/><r p="A" s="B" lag="7 d" type="FS"/>)",
      R"(<r p="A" s="B" lgg="8 d" type="FS"/><r p="A" s="B" lag="9 d" typf="FS"/><r pp="A" s="B" lag="" type=""/>)",
      R"(<a id="1" n0="0" n1="1" n2="2" n3="3" n4="4" n5="5"/><a id="2" n0="0" n1="1" n2="2" n3="3" n4="4" n5="5"/>)",
      R"(<a id="3" n5="5" n0="0" n1="1" n2="2" n3="3" n4="4"/><a id="4" n0="0" n1="1" n2="2" n3="3" n4="4"/>)",
      R"(<r p="A" s="B" lag="0 d" type="FS"><c x="1"/></r><r p="G" s="H" lag="0 d" type="FS"/>)",
      // Names of the same fingerprint, at the same place or another.
      R"(<r abcde="1" p="A"/><r axcye="2" p="B"/><r abcde="3" p="C"/><r p="D" abcde="4"/><r p="E" axcye="5"/>)",
      R"(<r abcde="1" axcye="2"/><r axcye="3" abcde="4"/><r abcde="5" axcye="6"/>)",
      // Two shapes alternating, and a third between them.
      R"(<r p="A" s="B"/><r p="C" lag="1"/><r p="D" s="E"/><r p="F" lag="2"/><r type="x"/><r p="G" s="H"/>)",
      R"(<r p="C" lag="1"/><r p="D" s="E"/><r p="F" lag="2"/><r p="D" s="E"/><r lag="3" p="F"/>)",
      // Like the latest shape past the names it shares with the other, then like the other.
      R"(<r id="1" x="1" p="1" s="1"/><r id="2" lag="2" p="2" type="2"/><r id="3" lag="3" p="3" s="3"/>)",
  };
  const std::vector<std::string> names{"p",  "s",  "lag", "type",  "driving", "id",
                                       "n0", "n5", "x",   "abcde", "axcye",   "absent"};
  std::vector<RememberedAttribute> remembered;
  for (const std::string& name : names) {
    remembered.emplace_back(name);
  }
  ScannedElements scanned;
  ScannedElements parsed;
  // Twice over, so that the second round meets places remembered from the last batch.
  for (int round = 0; round < 2; ++round) {
    for (const std::string& text : batches) {
      SCOPED_TRACE(text);
      ASSERT_TRUE(scanned.scanText(text));
      scanned.finish();
      tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
      ASSERT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
      parsed.clear();
      for (const tinyxml2::XMLElement* e = document.FirstChildElement(); e; e = e->NextSiblingElement()) {
        parsed.addParsed(*e);
      }
      parsed.finish();
      for (const ScannedElements* elements : {&scanned, &parsed}) {
        for (const ScannedElement* element : elements->topLevel()) {
          SCOPED_TRACE(picture_of(*element));
          for (RememberedAttribute& name : remembered) {
            SCOPED_TRACE(name.name());
            EXPECT_EQ(name.in(*element), element->attribute(name.name()));
            const ScannedElement* child = element->firstChild();
            if (child) {
              EXPECT_EQ(name.in(*child), child->attribute(name.name()));
            }
          }
        }
      }
    }
  }
}

// Neighbours share a shape exactly when their attributes have the same names
// in the same order; a shape is never given again.
TEST(ScannedElement, NeighboursOfTheSameNamesShareAShape) {
  ScannedElements elements;
  ASSERT_TRUE(elements.scanText(R"(<a x="1" y="2"/><b x="3" y=""/><a y="1" x="2"/><a y="1" x="2"/><a/><a/>)"
                                R"(<a x="1" yy="2"/><a x="1" y="2"><c x="1" y="2"/></a>)"
                                R"(<a abcde="1"/><a axcye="1"/><a abcde="2"/><a x="1"/><a axcye="2"/>)"));
  elements.finish();
  std::vector<std::uint64_t> shapes;
  for (const ScannedElement* element : elements.topLevel()) {
    shapes.push_back(element->shape());
  }
  ASSERT_EQ(shapes.size(), 13U);
  EXPECT_NE(shapes[0], 0U);
  // (element, element, same shape): neighbours alike or not, one of the last
  // two shapes again, and one three shapes back, which is a new one.
  const std::vector<std::tuple<std::size_t, std::size_t, bool>> pairs{
      {1, 0, true},  {2, 1, false}, {3, 2, true},  {4, 3, false},   {5, 4, true},
      {6, 5, false}, {7, 6, false}, {7, 0, false}, {8, 7, false},   {9, 8, false},
      {10, 8, true}, {12, 9, false}, {12, 11, false}, {12, 10, false}};
  for (const auto& [a, b, same] : pairs) {
    SCOPED_TRACE(fmt::format("{} and {}", a, b));
    EXPECT_EQ(shapes[a] == shapes[b], same);
  }
  EXPECT_EQ(elements.topLevel()[7]->firstChild()->shape(), 0U);
  const std::uint64_t last = shapes[7];
  ASSERT_TRUE(elements.scanText(R"(<a x="1" y="2"/>)"));
  elements.finish();
  EXPECT_GT(elements.topLevel().front()->shape(), last);
}

} // namespace
} // namespace tvx

namespace tvx {
namespace {

// The shapes of a batch's top-level elements as pairs that share one.
std::vector<bool> shared_shapes(const ScannedElements& elements) {
  std::vector<bool> shared;
  const auto& top = elements.topLevel();
  for (std::size_t i = 0; i < top.size(); ++i) {
    for (std::size_t j = i + 1; j < top.size(); ++j) {
      shared.push_back(top[i]->shape() == top[j]->shape());
    }
  }
  return shared;
}

// Top-level elements whose names are matched against those of the like
// elements before them read as the parser reads them, are refused where
// the general scan refuses them, and share shapes exactly where the same
// elements copied from the parser do.
TEST(ScannedElement, NamesMatchedAgainstNeighboursReadAsThePlainScan) {
  const std::string base =
      R"(<a id="A1" description="Plain text" current_start="2018-11-29T00:00:00" total_float="4 days" notes=""/>)";
  const std::string long_value(70, 'v');
  struct Case {
    const char* label;
    std::string variant;
    bool scanned;
  };
  const std::vector<Case> cases{
      {"the same names", R"(<a id="A2" description="D" current_start="x" total_float="0 days" notes="n"/>)", true},
      {"another order", R"(<a description="D" id="A2" current_start="x" total_float="1" notes=""/>)", true},
      {"one missing", R"(<a id="A2" description="D" total_float="1" notes=""/>)", true},
      {"one added", R"(<a id="A2" description="D" actual_start="s" current_start="x" total_float="1" notes=""/>)",
       true},
      {"one more at the end", R"(<a id="A2" description="D" current_start="x" total_float="1" notes="" n="1"/>)",
       true},
      {"one fewer at the end", R"(<a id="A2" description="D" current_start="x" total_float="1"/>)", true},
      {"none", "<a/>", true},
      {"a name longer", R"(<a id="A2" descriptions="D" current_start="x" total_float="1" notes=""/>)", true},
      {"a name running on", R"(<a id="A2" description_="D" current_start="x" total_float="1" notes=""/>)", true},
      {"a name shorter", R"(<a id="A2" descriptio="D" current_start="x" total_float="1" notes=""/>)", true},
      {"a name of the same fingerprint", R"(<a id="A2" dasbription="D" current_start="x" total_float="1" notes=""/>)",
       true},
      {"a name with marks", R"(<a id="A2" description="D" current_start="x" total_float="1" x.y-z:w="1"/>)", true},
      {"escaped values",
       R"(<a id="&amp;" description="a &lt; b &quot;c&quot;" current_start="&#65;" total_float="1" notes="x&#13;y"/>)",
       true},
      {"a reference past a block",
       R"(<a id="A2" description=")" + long_value + R"(&amp;" current_start="x" total_float="1" notes="&#10;"/>)",
       true},
      {"quotes of both kinds", R"(<a id='A2' description='say "hi"' current_start="it's" total_float='1' notes=''/>)",
       true},
      {"spaces around '='", R"(<a id = "A2" description ="D" current_start= "x" total_float="1" notes="" />)", true},
      {"other spaces", "<a id=\"A2\"\n description=\"D\"\tcurrent_start=\"x\"  total_float=\"1\"\r\nnotes=\"\"/>",
       true},
      {"empty values", R"(<a id="" description="" current_start="" total_float="" notes=""/>)", true},
      {"'>' inside values", R"(<a id="A>2" description="a /> b > c" current_start=">" total_float="1" notes="/>"/>)",
       true},
      {"values longer than a block",
       R"(<a id=")" + long_value + R"(" description=")" + long_value + R"(" current_start="x" total_float="1" notes=""/>)",
       true},
      {"children and an end tag", R"(<a id="A2" description="D" current_start="x" total_float="1" notes="">)"
                                  R"(<c id="1" description="x"/></a>)",
       true},
      {"a repeated name", R"(<a id="A2" description="D" id="A3" total_float="1" notes=""/>)", false},
      {"a like name repeated at the end", R"(<a id="A2" description="D" current_start="x" total_float="1" notes="" id="B"/>)",
       false},
      {"a repeat after another order", R"(<a description="D" id="A2" description="E"/>)", false},
      {"a repeat in another form", R"(<a id="A2" description="D" current_start="x" total_float="1" id = "B"/>)",
       false},
      {"no space before a name", R"(<a id="A2"description="D" current_start="x" total_float="1" notes=""/>)", false},
      {"a value not closed", R"(<a id="A2" description="D)", false},
      {"a long value not closed", R"(<a id="A2" description=")" + long_value, false},
      {"'<' inside a value", R"(<a id="A2" description="a < b" current_start="x" total_float="1" notes=""/>)", false},
      // Elements of many attributes, which are looked up through a table.
      {"many names, the same twice",
       R"(<a id="B" description="D" current_start="x" total_float="1" notes="" n0="0" n1="1" n2="2"/>)"
       R"(<a id="C" description="E" current_start="y" total_float="2" notes="n" n0="3" n1="4" n2="5"/>)",
       true},
      {"many names, in another order",
       R"(<a n2="2" id="B" description="D" current_start="x" total_float="1" notes="" n0="0" n1="1"/>)"
       R"(<a id="C" description="E" current_start="y" total_float="2" notes="n" n0="3" n1="4" n2="5"/>)",
       true},
  };
  const std::vector<std::string> asked{"id", "description", "current_start", "total_float", "notes", "n0",
                                       "n1", "n2",          "actual_start",  "descriptions", "absent"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // Alike and unlike neighbours in turn: the variant after the base, the
    // base after it, then each twice running.
    const std::vector<std::string> batches{base + c.variant, base + c.variant + base + c.variant + c.variant,
                                           c.variant + base + base + c.variant + base};
    for (const std::string& text : batches) {
      SCOPED_TRACE(text);
      ScannedElements scanned;
      ASSERT_EQ(scanned.scanText(text), c.scanned);
      scanned.finish();
      if (!c.scanned) {
        EXPECT_TRUE(scanned.topLevel().empty());
        continue;
      }
      EXPECT_EQ(scanned_pictures(scanned), parsed_pictures(text));
      tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
      ASSERT_EQ(document.Parse(text.data(), text.size()), tinyxml2::XML_SUCCESS);
      ScannedElements parsed;
      for (const tinyxml2::XMLElement* e = document.FirstChildElement(); e; e = e->NextSiblingElement()) {
        parsed.addParsed(*e);
      }
      parsed.finish();
      EXPECT_EQ(shared_shapes(scanned), shared_shapes(parsed));
      const tinyxml2::XMLElement* from_parser = document.FirstChildElement();
      for (const ScannedElement* element : scanned.topLevel()) {
        ASSERT_NE(from_parser, nullptr);
        for (const std::string& name : asked) {
          const char* value = from_parser->Attribute(name.c_str());
          EXPECT_EQ(element->attribute(name), value ? std::optional<std::string_view>(value) : std::nullopt) << name;
        }
        from_parser = from_parser->NextSiblingElement();
      }
    }
  }
}

} // namespace
} // namespace tvx
