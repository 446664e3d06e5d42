#pragma once

// The project file a document holds open for its life. Opened for writing it
// carries an exclusive flock, so a second program opening the same file for
// writing is told the file is open elsewhere (the sharing violation of
// systems with share modes); opened read-only it carries no lock.

#include "tvx/core/utilities/unzeroed_bytes.hpp"

#include <cstdint>
#include <filesystem>
#include <system_error>

namespace tvx::app::platform {

enum class ProjectFileOpen : std::uint8_t {
  Opened,
  HeldElsewhere, // another program holds it open for writing
  AccessDenied,  // writing is not permitted
  Failed,        // missing, or cannot be opened at all
};

// What a save compares to tell that another program changed the file.
struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  std::uint64_t inode = 0;
  bool operator==(const FileStamp&) const = default;
};

class ProjectFileHandle {
public:
  ProjectFileHandle() = default;
  ~ProjectFileHandle();
  ProjectFileHandle(const ProjectFileHandle&) = delete;
  ProjectFileHandle& operator=(const ProjectFileHandle&) = delete;
  ProjectFileHandle(ProjectFileHandle&& other) noexcept;
  ProjectFileHandle& operator=(ProjectFileHandle&& other) noexcept;

  // Opens an existing file for reading and writing with the flock held.
  static ProjectFileHandle openForWriting(const std::filesystem::path& path, ProjectFileOpen& outcome);
  // Opens an existing file for reading only, without a lock.
  static ProjectFileHandle openForReading(const std::filesystem::path& path, ProjectFileOpen& outcome);

  bool isOpen() const { return descriptor_ >= 0; }
  bool writable() const { return writable_; }
  // The whole file from its first byte to its end; false on a read error.
  bool readAll(UnzeroedBytes& contents) const;
  // The size, modification time and inode of the open file.
  FileStamp stamp() const;
  void close();

private:
  int descriptor_ = -1;
  bool writable_ = false;
};

// The open file `descriptor` from its first byte to its end, read into room
// for `measured` bytes first (its size when measured, which it may have
// outgrown or shrunk from since); false on a read error.
bool read_to_end(int descriptor, std::size_t measured, UnzeroedBytes& contents);

// The stamp of the file a path names now; nothing when it cannot be taken.
bool file_stamp_of(const std::filesystem::path& path, FileStamp& stamp);

} // namespace tvx::app::platform
