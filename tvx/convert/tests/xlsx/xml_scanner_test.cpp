#include "tvx/convert/xlsx/xml_scanner.hpp"

#include <gtest/gtest.h>

namespace {

// Writes the events as text: "<name a=raw>", "</name>", "[text]".
class RecordingScan final : public tvx::xl::XmlScanHandler {
public:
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

} // namespace
