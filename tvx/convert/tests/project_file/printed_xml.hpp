#pragma once

// Prints XML with the project file printer into a string, and parses texts
// for the readers.

#include "tvx/convert/project_file/project_xml_printer.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <memory>
#include <string>

namespace tvx::testing {

template <class Fill>
std::string printed_xml(Fill fill) {
  std::string bytes;
  ProjectFileOutput output(
      [&](std::string_view chunk) {
        bytes.append(chunk);
        return std::error_code();
      },
      false);
  ProjectXmlPrinter printer(output);
  fill(printer);
  EXPECT_FALSE(output.finish());
  return bytes;
}

// The document of the text; a parse failure fails the test.
inline std::unique_ptr<tinyxml2::XMLDocument> parsed_xml(const std::string& text) {
  auto document = std::make_unique<tinyxml2::XMLDocument>();
  EXPECT_EQ(document->Parse(text.c_str(), text.size()), tinyxml2::XML_SUCCESS) << text;
  return document;
}

} // namespace tvx::testing
