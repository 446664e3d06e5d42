#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tvx::testing {

// The folder of real sample files beside the checkout (../shared/testdata),
// or empty when it is absent. TVX_TESTDATA_DIR overrides the location.
std::optional<std::filesystem::path> test_data_folder();

// The checkout's root folder, for tests that read the sources themselves.
std::filesystem::path source_folder();

// The files with the given extension (".xer", ".mpx", ".xml") in a subfolder
// of the sample folder, sorted by name; empty when the folder is absent.
std::vector<std::filesystem::path> test_data_files(const std::string& subfolder,
                                                   const std::string& extension);

} // namespace tvx::testing

// Skips the current test with a clear message when the sample files are absent.
#define TVX_REQUIRE_TEST_DATA()                                                   \
  do {                                                                            \
    if (!::tvx::testing::test_data_folder()) {                                    \
      GTEST_SKIP() << "sample files not found (../shared/testdata beside the checkout)"; \
    }                                                                             \
  } while (false)
