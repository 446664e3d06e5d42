#pragma once

// The lock file beside a project file that is open for writing: it tells
// other instances who holds the project, on which computer and since when.
// "<project path>.lock" holds exactly
//   "owner: {}\ncomputer_name: {}\nopened_on: {}\n"
// with opened_on in the ISO basic form (20231005T141503). There is no
// delete-on-close here: the holder keeps an flock on the file, so a lock whose
// holder is gone (crashed) can be told from a live one, and removes the file
// when it releases the lock.

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <string>

namespace tvx::app::platform {

struct LockFileData {
  std::string owner;
  std::string computer_name;
  boost::posix_time::ptime opened_on; // not-a-date-time when missing or unreadable
};

// "<project path>.lock".
std::filesystem::path lock_file_path(const std::filesystem::path& project);

// Flushes the open file to the disk; true when that succeeded.
using LockFlush = std::function<bool(int descriptor)>;
bool flush_to_disk(int descriptor);

// A lock file this process created; released (unlinked, then closed) when
// the object goes. Invalid when no lock was created.
class LockHandle {
public:
  LockHandle() = default;
  ~LockHandle();
  LockHandle(const LockHandle&) = delete;
  LockHandle& operator=(const LockHandle&) = delete;
  LockHandle(LockHandle&& other) noexcept;
  LockHandle& operator=(LockHandle&& other) noexcept;

  bool isValid() const { return descriptor_ >= 0; }
  const std::filesystem::path& path() const { return path_; }
  // Waits until the written lines have been flushed to the disk and tells
  // whether that succeeded (false for an invalid handle). The flush runs
  // on a thread of its own from the lock's creation on: the disk's wait,
  // which can be long, is no part of the open that made the lock.
  bool flushed();
  // Removes the lock file, only when it is still the file this handle
  // created (never a lock of another instance that replaced it), and closes
  // the handle.
  void release();

private:
  friend LockHandle create_lock_file(const std::filesystem::path& project, const LockFlush& flush);
  int descriptor_ = -1;
  std::future<bool> flush_; // until flushed() took its result
  bool flushed_ = false;
  std::filesystem::path path_;
  unsigned long long device_ = 0;
  unsigned long long inode_ = 0;
};

// Creates the lock file of `project` only when none exists (never through a
// symbolic link) and fills it. Invalid (logged "File handle is not ok while
// creating lock file") when it cannot be created. The lines are flushed
// with `flush` on a thread of its own (LockHandle::flushed); the handle
// closes the file only after that.
LockHandle create_lock_file(const std::filesystem::path& project, const LockFlush& flush = flush_to_disk);

// The lock data of `project`: empty when there is no lock file ("No lock file
// found for '{}'") or it cannot be opened or read. Present otherwise, with
// what could be parsed (possibly nothing). Only the first 64 KiB of the
// file and 4 KiB of each line are read: the file may come from anyone.
std::optional<LockFileData> lock_file_data(const std::filesystem::path& project);

// The text of a lock file (for the writer and tests).
std::string lock_file_text(const LockFileData& data);
// The fields of a lock file's text; lines with CR, without a key or with an
// unknown key are skipped. An opened_on that is no ISO basic date and time
// stays not-a-date-time.
LockFileData parse_lock_file_text(std::string_view text);

// Whether some process holds the lock file's flock now (a live holder).
bool lock_file_held(const std::filesystem::path& lock_path);
// Removes the lock of `project` only when no process holds it; false when
// the holder lives or removing failed.
bool remove_stale_lock_file(const std::filesystem::path& project);

// Removes the lock of `project` (whose file holds `data`) when its holder
// is gone: the lock names this computer and no process holds its flock (the
// holder was killed or crashed). True when it was removed; a lock of
// another computer is never judged, whatever its flock says.
bool remove_lock_of_gone_holder(const std::filesystem::path& project, const LockFileData& data);

// The record of the lock files this process created, so that a later start
// can remove those a crash left behind. Empty: no record is kept.
void set_lock_registry_path(const std::filesystem::path& registry);
// Removes each recorded lock file of this computer that no process holds,
// then clears the record. Called once at start-up.
void recover_stale_lock_files();

} // namespace tvx::app::platform
