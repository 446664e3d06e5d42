#pragma once

// The text a section writer prints, uncompressed, for the writers' and
// readers' tests.

#include "tvx/convert/project_file/project_xml_printer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace tvx::testing {

inline std::string printed_xml(const std::function<void(ProjectXmlPrinter&)>& fill) {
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

} // namespace tvx::testing
