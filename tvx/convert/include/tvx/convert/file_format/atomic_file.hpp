#pragma once

// A file written whole or not at all, for saves and exports alike.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string_view>
#include <system_error>

namespace tvx {

// Bytes go into a new hidden temporary file beside the target
// (".<name>.<16 hex digits>.tmp"), which replaces the target in one rename
// only once every byte has reached the disk. Until then the target is what it
// was; an AtomicFile destroyed without replacing removes its temporary file.
//
// The replaced file keeps what it is: a symbolic link stays a link and the
// file it leads to is replaced; the new file takes the old one's permission
// bits and, where the process may, its owner and group. A file that may not
// be written is refused (permission denied) rather than replaced.
class AtomicFile {
public:
  // Creates the temporary file, first removing what interrupted saves of the
  // same file left; on failure `error` is set and isOpen() false.
  static AtomicFile create(const std::filesystem::path& target, std::error_code& error);
  AtomicFile();
  ~AtomicFile();
  AtomicFile(AtomicFile&& other) noexcept;
  AtomicFile& operator=(AtomicFile&& other) noexcept;

  bool isOpen() const;
  // The file that is replaced: the given path with its links followed.
  const std::filesystem::path& target() const;
  const std::filesystem::path& temporaryPath() const;

  // Writes bytes straight to the file; `written`, when given, is set to how
  // many reached it, also when the write fails part-way.
  std::error_code write(std::string_view bytes, std::size_t* written = nullptr);
  // A buffered stream over the same file, for writers that take a stream. Its
  // first failed write sets its badbit and is reported by finish().
  std::ostream& stream();
  // How many bytes reached the file so far.
  std::uint64_t bytesWritten() const;

  // Flushes the stream, syncs and closes the file and checks that its size is
  // what was written. The target is not touched yet.
  std::error_code finish();
  // Renames the finished file over the target, then syncs the folder (a
  // folder that cannot be synced is logged: the new file is in place).
  std::error_code replaceTarget();
  // Removes the temporary file; the target stays as it was.
  void abandon();

  struct State; // the source's own

private:
  std::unique_ptr<State> state_;
};

// Removes the temporary files that interrupted saves of `target` left beside
// it (regular files of the temporary name pattern only); for opening a file.
void remove_atomic_file_leftovers(const std::filesystem::path& target);

// Writes `target` through `write` atomically: true when `write` returned true,
// the stream did not fail and the file replaced the target. On false the
// target is what it was, no temporary file is left and the reason is logged
// (and set in `error` when given).
bool write_file_atomically(const std::filesystem::path& target, const std::function<bool(std::ostream&)>& write,
                           std::error_code* error = nullptr);

} // namespace tvx
