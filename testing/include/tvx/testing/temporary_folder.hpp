#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace tvx::testing {

// A fresh, empty folder under the system's temporary folder, removed with
// everything in it when the object goes.
class TemporaryFolder {
public:
  TemporaryFolder();
  ~TemporaryFolder();
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }

private:
  std::filesystem::path path_;
};

// The whole contents of a file; empty when it cannot be read.
std::string read_file_text(const std::filesystem::path& path);

// How many entries (files and folders) a folder holds.
std::size_t file_count(const std::filesystem::path& folder);

} // namespace tvx::testing
