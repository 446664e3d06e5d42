/*
 * Locates the test data and lists files in it. Missing data is an ordinary result, reported as
 * nullopt or an empty list, so callers can decide what to do without it.
 */
#include "tvx/testing/test_data.hpp"

#include <algorithm>
#include <cstdlib>

namespace tvx::testing {

std::optional<std::filesystem::path> test_data_folder() {
  std::error_code error;
  // A variable that is unset, empty or names no existing folder falls through to the folder
  // compiled in as the default.
  if (const char* configured = std::getenv("TVX_TESTDATA_DIR"); configured && *configured) {
    const std::filesystem::path folder(configured);
    if (std::filesystem::is_directory(folder, error)) {
      return std::filesystem::weakly_canonical(folder, error);
    }
  }
  const std::filesystem::path beside_checkout(TVX_DEFAULT_TESTDATA_DIR);
  if (std::filesystem::is_directory(beside_checkout, error)) {
    return std::filesystem::weakly_canonical(beside_checkout, error);
  }
  return std::nullopt;
}

std::filesystem::path source_folder() { return std::filesystem::path(TVX_SOURCE_DIR); }

std::vector<std::filesystem::path> test_data_files(const std::string& subfolder,
                                                   const std::string& extension) {
  std::vector<std::filesystem::path> files;
  const auto folder = test_data_folder();
  if (!folder) {
    return files;
  }
  std::error_code error;
  // With the error code, a missing subfolder ends the loop at once and leaves the list empty.
  for (std::filesystem::recursive_directory_iterator it(*folder / subfolder, error), end;
       !error && it != end; it.increment(error)) {
    // The extension is compared with its dot and by case: ".txt" matches, "txt" and ".TXT" do not.
    if (it->is_regular_file(error) && it->path().extension() == extension) {
      files.push_back(it->path());
    }
  }
  // Directory iteration has no specified order; sorting makes it repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

} // namespace tvx::testing
