/*
 * Marks a project as open by creating a lock file beside it, and clears away lock files whose
 * holder has died. The file's text names the holder, while an flock on the open descriptor tells
 * whether that holder still runs. A LockHandle owns the descriptor and removes the file on
 * release. Paths of created lock files also go into a record, which recover_stale_lock_files works
 * through later; nothing is recorded until set_lock_registry_path has named the record file. One
 * mutex guards that path and the edits.
 */
#include "tvx/app/platform/lock_file.hpp"

#include "tvx/core/platform/user_account.hpp"
#include "tvx/core/utilities/clock.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/core/utilities/text.hpp"

#include <boost/date_time/gregorian/gregorian.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <fmt/format.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace tvx::app::platform {
namespace {

namespace fs = std::filesystem;

// Bounds of what is read of a lock file, which anyone may have written.
constexpr std::size_t lock_file_read_cap = 64 * 1024;
constexpr std::size_t lock_line_cap = 4 * 1024;
// The chunk of each read.
constexpr std::size_t lock_read_chunk = 4048;

std::mutex& lock_registry_mutex() {
  static std::mutex mutex;
  return mutex;
}

fs::path& lock_registry_file() {
  static fs::path path;
  return path;
}

bool lock_is_blank(char c) { return c == ' ' || c == '\t' || c == '\f' || c == '\v'; }

// Two digits at `text[at]` as a number, or -1.
int lock_digits(std::string_view text, std::size_t at, std::size_t count) {
  // The caller makes sure that `at + count` lies within the text. For "07" the value goes 0, then
  // 0 * 10 + 7 = 7. One non-digit spoils the whole number, so a sign or a blank gives -1.
  int value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') {
      return -1;
    }
    value = value * 10 + (c - '0');
  }
  return value;
}

// Accepts just the form that lock_file_text writes: eight date digits, a T at index 8, six time
// digits. A fraction of a second would change the length and give not_a_date_time.
boost::posix_time::ptime parse_opened_on(std::string_view text) {
  using boost::posix_time::ptime;
  if (text.size() != 15 || text[8] != 'T') {
    return ptime(boost::posix_time::not_a_date_time);
  }
  const int year = lock_digits(text, 0, 4);
  const int month = lock_digits(text, 4, 2);
  const int day = lock_digits(text, 6, 2);
  const int hour = lock_digits(text, 9, 2);
  const int minute = lock_digits(text, 11, 2);
  const int second = lock_digits(text, 13, 2);
  // The -1 of lock_digits fails these lower bounds too. Boost's calendar starts at year 1400, and
  // a day that the month lacks, such as the 31st of a 30-day month, is left to the date
  // constructor, which throws.
  if (year < 1400 || month < 1 || day < 1 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59) {
    return ptime(boost::posix_time::not_a_date_time);
  }
  try {
    return ptime(boost::gregorian::date(static_cast<unsigned short>(year), static_cast<unsigned short>(month),
                                        static_cast<unsigned short>(day)),
                 boost::posix_time::hours(hour) + boost::posix_time::minutes(minute) +
                     boost::posix_time::seconds(second));
  } catch (const std::exception&) {
    return ptime(boost::posix_time::not_a_date_time);
  }
}

std::vector<std::string> read_lock_registry(int descriptor) {
  std::string text;
  char buffer[4096];
  ::lseek(descriptor, 0, SEEK_SET);
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got <= 0) {
      break;
    }
    text.append(buffer, static_cast<std::size_t>(got));
  }
  std::vector<std::string> lines;
  for (const std::string_view line : split_lines(text)) {
    lines.emplace_back(line);
  }
  return lines;
}

void write_lock_registry(int descriptor, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  // ftruncate leaves the file offset where reading ended, so without the seek back the new text
  // would start behind a run of zero bytes.
  if (::ftruncate(descriptor, 0) != 0 || ::lseek(descriptor, 0, SEEK_SET) != 0) {
    return;
  }
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(descriptor, text.data() + done, text.size() - done);
    if (wrote <= 0) {
      if (wrote < 0 && errno == EINTR) {
        continue;
      }
      return;
    }
    done += static_cast<std::size_t>(wrote);
  }
}

// Runs `edit` on the record's lines under the record's own flock.
template <typename Edit>
void edit_lock_registry(Edit edit) {
  // `edit` gets the lines and returns true when they are to be written back. The mutex stays
  // locked throughout since `registry` refers to the shared path.
  std::lock_guard guard(lock_registry_mutex());
  const fs::path& registry = lock_registry_file();
  if (registry.empty()) {
    return;
  }
  const int descriptor = ::open(registry.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) {
    TVX_LOG_WARN("Could not open the lock record '{}': {}", registry.string(), std::strerror(errno));
    return;
  }
  // Waits until another process has finished its edit, so reading, changing and writing form one
  // step. Closing the descriptor drops the flock.
  if (::flock(descriptor, LOCK_EX) == 0) {
    std::vector<std::string> lines = read_lock_registry(descriptor);
    if (edit(lines)) {
      write_lock_registry(descriptor, lines);
    }
  }
  ::close(descriptor);
}

} // namespace

fs::path lock_file_path(const fs::path& project) {
  fs::path lock = project;
  lock += ".lock";
  return lock;
}

std::string lock_file_text(const LockFileData& data) {
  const std::string opened =
      data.opened_on.is_special() ? std::string{} : boost::posix_time::to_iso_string(data.opened_on);
  return fmt::format("owner: {}\ncomputer_name: {}\nopened_on: {}\n", data.owner, data.computer_name, opened);
}

// Has no error result: unknown keys and odd lines are skipped, fields without a usable line keep
// their defaults, and of a repeated key the last one wins.
LockFileData parse_lock_file_text(std::string_view text) {
  LockFileData data;
  for (const std::string_view line : split_lines(text)) {
    if (line.size() > lock_line_cap || line.find('\r') != std::string_view::npos) {
      continue;
    }
    // The key: the longest run of non-blanks at the line's start that a
    // colon directly follows.
    std::size_t longest = 0;
    // In "a:b: c" the colons at 1 and 3 both qualify and the later wins, so the key is "a:b" and
    // the value "c". The scan ends at the first blank.
    for (std::size_t i = 0; i < line.size() && !lock_is_blank(line[i]); ++i) {
      if (line[i] == ':' && i > 0) {
        longest = i;
      }
    }
    if (longest == 0) {
      continue;
    }
    const std::string_view key = line.substr(0, longest);
    std::size_t value_start = longest + 1;
    while (value_start < line.size() && lock_is_blank(line[value_start])) {
      ++value_start;
    }
    const std::string_view value = line.substr(value_start);
    if (key == "owner") {
      data.owner = std::string(value);
    } else if (key == "computer_name") {
      data.computer_name = std::string(value);
    } else if (key == "opened_on") {
      data.opened_on = parse_opened_on(value);
    }
  }
  return data;
}

LockHandle::~LockHandle() { release(); }

// The -1 left in `other` makes its destructor do nothing, so one handle at a time owns the file.
LockHandle::LockHandle(LockHandle&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), flush_(std::move(other.flush_)), flushed_(other.flushed_),
      path_(std::move(other.path_)), device_(other.device_), inode_(other.inode_) {}

LockHandle& LockHandle::operator=(LockHandle&& other) noexcept {
  if (this != &other) {
    release();
    descriptor_ = std::exchange(other.descriptor_, -1);
    flush_ = std::move(other.flush_);
    flushed_ = other.flushed_;
    path_ = std::move(other.path_);
    device_ = other.device_;
    inode_ = other.inode_;
  }
  return *this;
}

bool LockHandle::flushed() {
  if (descriptor_ < 0) {
    return false;
  }
  // Waits for the flush if it still runs. A future yields its result once and is invalid
  // afterwards, so the answer is kept in flushed_ for later calls; a flush that threw counts as
  // failed.
  if (flush_.valid()) {
    try {
      flushed_ = flush_.get();
    } catch (...) {
      flushed_ = false;
    }
  }
  return flushed_;
}

void LockHandle::release() {
  if (descriptor_ < 0) {
    return;
  }
  // The flush still works on the descriptor.
  flushed();
  struct stat on_disk {};
  // Another program may have removed this lock file and made a new one at the same path; device
  // and inode tell them apart, so just the file created by this handle is unlinked.
  if (::lstat(path_.c_str(), &on_disk) == 0 && on_disk.st_dev == device_ && on_disk.st_ino == inode_) {
    if (::unlink(path_.c_str()) != 0) {
      TVX_LOG_WARN("Could not remove lock file '{}': {}", path_.string(), std::strerror(errno));
    }
  }
  ::close(descriptor_);
  descriptor_ = -1;
  const std::string released = path_.string();
  edit_lock_registry([&released](std::vector<std::string>& lines) {
    const auto size = lines.size();
    std::erase(lines, released);
    return lines.size() != size;
  });
}

bool flush_to_disk(int descriptor) { return ::fsync(descriptor) == 0; }

// Returns an empty handle when the file cannot be created, which includes a lock file that exists
// already: O_EXCL makes the creation itself the test, so two programs cannot both succeed.
LockHandle create_lock_file(const fs::path& project, const LockFlush& flush) {
  LockHandle handle;
  const fs::path path = lock_file_path(project);
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (descriptor < 0) {
    TVX_LOG_ERROR("File handle is not ok while creating lock file");
    return handle;
  }
  struct stat created {};
  ::fstat(descriptor, &created);
  // Held for the lock's life: a reader can tell a live holder from a crashed one.
  ::flock(descriptor, LOCK_EX | LOCK_NB);

  LockFileData data;
  data.owner = account_user_name();
  data.computer_name = computer_name();
  if (data.owner.empty()) {
    data.owner = "unknown";
  }
  if (data.computer_name.empty()) {
    data.computer_name = "unknown";
  }
  data.opened_on = local_now_to_the_second();
  const std::string text = lock_file_text(data);
  std::size_t done = 0;
  while (done < text.size()) {
    const ssize_t wrote = ::write(descriptor, text.data() + done, text.size() - done);
    if (wrote < 0 && errno == EINTR) {
      continue;
    }
    if (wrote <= 0) {
      break;
    }
    done += static_cast<std::size_t>(wrote);
  }
  // A disk busy with other writes can take a tenth of a second and more to
  // flush: the project is read meanwhile.
  try {
    // `flush` is copied into the task, which may outlast this call and the caller's object. The
    // descriptor must stay open until the task ends, which release() ensures by waiting in
    // flushed().
    handle.flush_ = std::async(std::launch::async, [flush, descriptor] { return flush(descriptor); });
  } catch (...) {
    // No thread to be had: flushed here. The lock stands either way, held by
    // the handle, which releases it.
    bool flushed_here = false;
    try {
      flushed_here = flush(descriptor);
    } catch (...) {
    }
    std::promise<bool> done_here;
    done_here.set_value(flushed_here);
    handle.flush_ = done_here.get_future();
  }

  handle.descriptor_ = descriptor;
  handle.path_ = path;
  handle.device_ = created.st_dev;
  handle.inode_ = created.st_ino;
  const std::string recorded = path.string();
  edit_lock_registry([&recorded](std::vector<std::string>& lines) {
    if (std::find(lines.begin(), lines.end(), recorded) != lines.end()) {
      return false;
    }
    lines.push_back(recorded);
    return true;
  });
  return handle;
}

std::optional<LockFileData> lock_file_data(const fs::path& project) {
  const fs::path path = lock_file_path(project);
  // O_NONBLOCK keeps the open from hanging should the path name a FIFO.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    const int error = errno;
    if (error == ENOENT) {
      TVX_LOG_INFO("No lock file found for '{}'", project.string());
    } else if (error == EACCES || error == EPERM) {
      TVX_LOG_ERROR("Could not open lock file");
    } else {
      TVX_LOG_ERROR("File read error using ReadFile().");
    }
    return std::nullopt;
  }
  std::string text;
  char buffer[lock_read_chunk];
  for (;;) {
    const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      TVX_LOG_ERROR("File read error using ReadFile().");
      ::close(descriptor);
      return std::nullopt;
    }
    text.append(buffer, static_cast<std::size_t>(got));
    // Chunks do not divide the cap evenly: after 17 full reads `text` holds 68816 bytes and is cut
    // back to 65536 below.
    if (got == 0 || text.size() >= lock_file_read_cap) {
      break;
    }
  }
  ::close(descriptor);
  if (text.size() > lock_file_read_cap) {
    text.resize(lock_file_read_cap);
  }
  return parse_lock_file_text(text);
}

// Takes the lock file's own path, not the project's. An flock belongs to one opening of the file,
// so a LockHandle in this very process shows as held too.
bool lock_file_held(const fs::path& lock_path) {
  const int descriptor = ::open(lock_path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (descriptor < 0) {
    return false;
  }
  const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(descriptor);
  return held;
}

bool remove_stale_lock_file(const fs::path& project) {
  const fs::path path = lock_file_path(project);
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (descriptor < 0) {
    // Gone already counts as removed.
    return errno == ENOENT;
  }
  // Held while it is removed, so no new holder can slip in between.
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    TVX_LOG_WARN("The lock file '{}' is held by a running program", path.string());
    ::close(descriptor);
    return false;
  }
  struct stat opened {};
  struct stat named {};
  bool removed = false;
  // Between the open and the flock the path may have come to name another file. It is unlinked
  // only if both are still the same inode, so the fresh lock of a new holder stays.
  if (::fstat(descriptor, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
      opened.st_ino == named.st_ino) {
    removed = ::unlink(path.c_str()) == 0;
    if (!removed) {
      TVX_LOG_WARN("Could not remove lock file '{}': {}", path.string(), std::strerror(errno));
    }
  }
  ::close(descriptor);
  return removed;
}

void set_lock_registry_path(const fs::path& registry) {
  std::lock_guard guard(lock_registry_mutex());
  lock_registry_file() = registry;
}

// An flock taken on another computer may not be visible here, so a lock file that names another
// host is left alone. The fallback "unknown" matches what create_lock_file writes when the name is
// empty.
bool remove_lock_of_gone_holder(const fs::path& project, const LockFileData& data) {
  const std::string host = computer_name();
  if (data.computer_name != (host.empty() ? std::string("unknown") : host) ||
      lock_file_held(lock_file_path(project)) || !remove_stale_lock_file(project)) {
    return false;
  }
  TVX_LOG_INFO("Removed stale lock file '{}'", lock_file_path(project).string());
  return true;
}

void recover_stale_lock_files() {
  // Runs with the record's mutex and flock held, so nothing called here may edit the record
  // itself; remove_lock_of_gone_holder does not.
  edit_lock_registry([](std::vector<std::string>& lines) {
    for (const std::string& line : lines) {
      const fs::path lock(line);
      std::error_code error;
      if (!fs::is_regular_file(fs::symlink_status(lock, error))) {
        continue;
      }
      fs::path project = lock;
      // Drops the last extension: "plan.xyz.lock" becomes "plan.xyz", to which lock_file_path adds
      // ".lock" again.
      project.replace_extension();
      if (const std::optional<LockFileData> data = lock_file_data(project)) {
        remove_lock_of_gone_holder(project, *data);
      }
    }
    lines.clear();
    return true;
  });
}

} // namespace tvx::app::platform
