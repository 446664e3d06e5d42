#pragma once

// The text a section writer prints, uncompressed, and the documents of
// texts, for the writers' and readers' tests.

#include "tvx/convert/project_file/project_xml_printer.hpp"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <functional>
#include <memory>
#include <string>

namespace tvx::testing {

// Prints with `fill` into `bytes`; the error that ended the output, if any.
inline std::error_code print_xml(const std::function<void(ProjectXmlPrinter&)>& fill, std::string& bytes) {
  ProjectFileOutput output(
      [&](std::string_view chunk) {
        bytes.append(chunk);
        return std::error_code();
      },
      false);
  ProjectXmlPrinter printer(output);
  fill(printer);
  return output.finish();
}

inline std::string printed_xml(const std::function<void(ProjectXmlPrinter&)>& fill) {
  std::string bytes;
  EXPECT_FALSE(print_xml(fill, bytes));
  return bytes;
}

// The document of the text; a parse failure fails the test.
inline std::unique_ptr<tinyxml2::XMLDocument> parsed_xml(const std::string& text) {
  auto document = std::make_unique<tinyxml2::XMLDocument>();
  EXPECT_EQ(document->Parse(text.c_str(), text.size()), tinyxml2::XML_SUCCESS) << text;
  return document;
}

} // namespace tvx::testing
