#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tvx::platform {

// An open file, read-only, closed when the object goes. Other processes may
// read and write the file meanwhile (POSIX files are shared).
class File {
public:
  // Opens an existing file; check isOpen() and lastError() afterwards.
  explicit File(const std::filesystem::path& path);
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;

  bool isOpen() const { return descriptor_ >= 0; }
  // The system's error number and its text from the last failed call.
  int lastError() const { return lastError_; }
  std::string lastErrorText() const;

  // The size in bytes; false when it cannot be taken.
  bool size(std::uint64_t& bytes);
  // Reads the whole file from its first byte into `contents`, looping until
  // every byte is read. False on a read error or when the file shrank.
  bool readAll(std::string& contents, std::uint64_t size);
  void close();

private:
  int descriptor_ = -1;
  int lastError_ = 0;
};

} // namespace tvx::platform
