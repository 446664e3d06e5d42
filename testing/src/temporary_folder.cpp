/*
 * Gives a test a folder that lives as long as its object, and helpers to count a folder's entries
 * and read a file whole.
 */
#include "tvx/testing/temporary_folder.hpp"

#include <fstream>
#include <iterator>

#include <stdexcept>
#include <string>

#include <stdlib.h>

namespace tvx::testing {

TemporaryFolder::TemporaryFolder() {
  // mkdtemp writes the final name over the six X characters, so the string must be modifiable and
  // holds the real path afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "tvx-test-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("could not create a temporary folder");
  }
  path_ = pattern;
}

TemporaryFolder::~TemporaryFolder() {
  // The overload with an error code does not report a failed removal by throwing, which in a
  // destructor would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::size_t file_count(const std::filesystem::path& folder) {
  std::size_t count = 0;
  // Counts subfolders as entries too, but does not descend into them.
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) {
    ++count;
  }
  return count;
}

std::string read_file_text(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace tvx::testing
