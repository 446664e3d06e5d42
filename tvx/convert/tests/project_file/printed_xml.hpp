#pragma once

// The text a section writer prints, uncompressed, for the writers' and
// readers' tests.

#include "tvx/convert/project_file/project_xml_printer.hpp"

#include <gtest/gtest.h>

#include <functional>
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

} // namespace tvx::testing
