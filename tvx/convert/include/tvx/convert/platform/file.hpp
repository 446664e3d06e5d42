#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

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
  // The same into `out`, which has room for `size` bytes: a large file read
  // into memory of its own is written once, not zero-filled first.
  bool readAll(char* out, std::uint64_t size);
  void close();

private:
  int descriptor_ = -1;
  int lastError_ = 0;
};

// A file created new for writing: creation fails when the path exists, so
// nothing of another file is ever overwritten through it. Every call
// reports its failure; closed (not removed) when the object goes.
class NewFile {
public:
  // Creates the file (permissions 0666 less the umask); check isOpen().
  static NewFile create(const std::filesystem::path& path, std::error_code& error);
  NewFile() = default;
  ~NewFile();
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;
  NewFile(NewFile&& other) noexcept;
  NewFile& operator=(NewFile&& other) noexcept;

  bool isOpen() const { return descriptor_ >= 0; }
  // Writes all the bytes, going on after partial writes and interruptions;
  // `written`, when given, is set to how many reached the file, also when
  // a write fails part-way.
  std::error_code write(std::string_view bytes, std::size_t* written = nullptr);
  // Gives the file the permission bits of `original`, and its owner and
  // group as far as the process may (a file of another user becomes the
  // process's own, keeping the group where it can); the mode's error only.
  std::error_code copyModeAndOwner(const std::filesystem::path& original);
  // Flushes the file's data and size to the disk (fsync).
  std::error_code sync();
  // Closes the file; the close's own error (a delayed write failure) counts.
  std::error_code close();

private:
  explicit NewFile(int descriptor) : descriptor_(descriptor) {}
  int descriptor_ = -1;
};

// The file a path names once every symbolic link on the way to it is
// followed (a link to a missing file gives the missing file's path); the path
// itself when it is no link. Relative link texts are taken from the link's
// folder.
std::filesystem::path final_link_target(const std::filesystem::path& path, std::error_code& error);
// Permission denied when `path` is a file that may not be written: one the
// process has no write access to, or one that no one may write (the
// superuser included, who the system would let write it anyway).
std::error_code check_file_writable(const std::filesystem::path& path);

// Renames `from` over `to` in one step (both in the same folder), then
// syncs the folder so that the new name survives a crash.
std::error_code replace_file(const std::filesystem::path& from, const std::filesystem::path& to);
// Flushes a folder's entries to the disk.
std::error_code sync_folder(const std::filesystem::path& folder);
// Makes `copy` a second name of `original` (a hard link), replacing what
// `copy` named before; a byte copy where links are not possible.
std::error_code link_or_copy_over(const std::filesystem::path& original, const std::filesystem::path& copy);

} // namespace tvx::platform
