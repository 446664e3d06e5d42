/*
 * Drives scan_xml with small literals and one large generated document and checks what it reports.
 * A recording handler flattens the callbacks into one string, so order, names and contents are
 * compared in a single step. Accepted input is checked by its events, refused input by a phrase in
 * the error. The last test scans the same bytes as one string and through a piecewise source, and
 * requires equal results, events and errors.
 */
#include "tvx/convert/xlsx/xml_scanner.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Writes the events as text: "<name a=raw>", "</name>", "[text]".
class RecordingScan final : public tvx::xl::XmlScanHandler {
public:
  // Grows in callback order and is never cleared, so each scan needs a fresh handler.
  std::string events;
  bool startElement(std::string_view name, const std::vector<tvx::xl::XmlAttribute>& attributes) override {
    events += "<" + std::string(name);
    for (const auto& a : attributes) {
      events += " " + std::string(a.name) + "=" + std::string(a.raw);
    }
    events += ">";
    return true;
  }
  bool endElement(std::string_view name) override {
    events += "</" + std::string(name) + ">";
    return true;
  }
  bool text(std::string_view text) override {
    events += "[" + std::string(text) + "]";
    return true;
  }
};

TEST(XmlScanner, Events) {
  // Prefixes are dropped (x:a gives a), attribute values stay raw (&amp;) while text is decoded,
  // and <b/> gives both a start and an end. CDATA is an event of its own, and the newline after
  // the root gives none.
  const std::pair<const char*, const char*> cases[] = {
      {"<?xml version=\"1.0\"?><!-- c --><x:a  b='1' x:c=\"&amp;\"><b/>t&lt;&#65;&#x42;<![CDATA[<raw>]]></x:a>",
       "<a b=1 c=&amp;><b></b>[t<AB][<raw>]</a>"},
      {"<a>\n</a>\n", "<a>[\n]</a>"},
  };
  for (const auto& [xml, events] : cases) {
    RecordingScan scan;
    std::string error;
    EXPECT_TRUE(tvx::xl::scan_xml(xml, scan, error)) << xml << ": " << error;
    EXPECT_EQ(scan.events, events);
  }
}

TEST(XmlScanner, Refusals) {
  const std::pair<std::string, const char*> cases[] = {
      {"<a><b></a>", "matches no open element"},
      {"<a>", "left open"},
      {"", "no root element"},
      {"<a/><b/>", "second root"},
      {"text<a/>", "outside the root"},
      {"<a b=1/>", "unquoted"},
      {"<a>&foo;</a>", "unknown entity"},
      {"<a>&#0;</a>", "unknown entity"},
      {"<!DOCTYPE a><a/>", "document type declaration"},
      {"<a b='<'/>", "'<' in an attribute"},
      {std::string(101 * 3, ' ').replace(0, 303, [] {
         std::string s;
         for (int k = 0; k < 101; ++k) {
           s += "<a>";
         }
         return s;
       }()),
       "deeper than 100 levels"},
  };
  for (const auto& [xml, message] : cases) {
    RecordingScan scan;
    std::string error;
    EXPECT_FALSE(tvx::xl::scan_xml(xml, scan, error)) << xml;
    EXPECT_NE(error.find(message), std::string::npos) << xml << ": " << error;
  }
}

// A document handed on a few bytes at a time.
class PieceSource final : public tvx::xl::XmlSource {
public:
  PieceSource(std::string_view xml, std::size_t piece) : xml_(xml), piece_(piece) {}
  std::size_t more(char* into, std::size_t room) override {
    // Clamping at_ keeps substr from throwing; once all is handed out the piece is empty and
    // more() returns 0.
    const std::string_view next = xml_.substr(std::min(at_, xml_.size()), std::min(piece_, room));
    std::copy(next.begin(), next.end(), into);
    at_ += next.size();
    return next.size();
  }
  bool failed() const override { return false; }

private:
  std::string_view xml_;
  std::size_t piece_;
  std::size_t at_ = 0;
};

// A document several times the scanner's window, with markup and texts of
// every kind across the ends of pieces, and a text and an attribute value
// longer than the window: read in pieces of any size, the events and the
// refusals are those of the whole document.
TEST(XmlScanner, DocumentsReadInPiecesScanAsWhole) {
  std::string xml = "<?xml version=\"1.0\"?><x:book>";
  for (int k = 0; k < 3000; ++k) {
    xml += "<row r=\"" + std::to_string(k) + "\" x:s='a&amp;b'><!-- note " + std::to_string(k) +
           " --><c>t&lt;" + std::to_string(k) + "&#65;</c><![CDATA[<" + std::to_string(k) + ">]]><e/>\n</row>";
    if (k == 1500) {
      xml += "<long v=\"" + std::string(150'000, 'v') + "\">" + std::string(200'000, 't') + "</long>";
    }
  }
  xml += "</x:book>";
  // Rows 1501 to 2999 and the closing tags take about 144,000 bytes, so 200,000 from the end lies
  // inside the long run of 't', where the tag is read as markup.
  std::string malformed = xml.substr(0, xml.size() - 200'000) + "<a b=1/>" + xml.substr(xml.size() - 200'000);
  for (const std::string* document : {&xml, &malformed}) {
    RecordingScan whole;
    std::string wholeError;
    const bool wholeRead = tvx::xl::scan_xml(*document, whole, wholeError);
    EXPECT_EQ(wholeRead, document == &xml) << wholeError;
    // One byte splits every token; 1 << 20 exceeds the whole document, so only the scanner's room
    // limits a piece.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{4093}, std::size_t{1} << 20}) {
      SCOPED_TRACE(piece);
      PieceSource source(*document, piece);
      RecordingScan pieces;
      std::string error;
      EXPECT_EQ(tvx::xl::scan_xml(source, pieces, error), wholeRead);
      EXPECT_EQ(error, wholeError);
      // A plain comparison keeps a failure from printing both huge strings.
      EXPECT_TRUE(pieces.events == whole.events) << "the events differ";
    }
  }
}

} // namespace
