/*
 * Opens an existing project file, reads it whole and describes its state on disk. A
 * ProjectFileHandle owns one descriptor; opened for writing it also carries an exclusive flock
 * that lasts until close(), opened for reading it takes none and so works beside a writer.
 * Failures to open come back through the outcome argument, together with a handle that owns
 * nothing. A FileStamp can be taken from the open descriptor or from a path, so the two can be
 * compared.
 */
#include "tvx/app/platform/project_file_handle.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

namespace tvx::app::platform {
namespace {

ProjectFileOpen project_open_failure(int error) {
  switch (error) {
  case EACCES:
  case EPERM:
  case EROFS:
  case ETXTBSY:
    return ProjectFileOpen::AccessDenied;
  default:
    return ProjectFileOpen::Failed;
  }
}

FileStamp stamp_of(const struct stat& status) {
  FileStamp stamp;
  stamp.size = static_cast<std::uint64_t>(status.st_size);
  // Widened to 64 bits before the multiplication; 2 s and 5 ns give 2000000005.
  stamp.modified_ns = static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
  stamp.inode = static_cast<std::uint64_t>(status.st_ino);
  return stamp;
}

} // namespace

ProjectFileHandle::~ProjectFileHandle() { close(); }

ProjectFileHandle::ProjectFileHandle(ProjectFileHandle&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), writable_(other.writable_) {}

ProjectFileHandle& ProjectFileHandle::operator=(ProjectFileHandle&& other) noexcept {
  if (this != &other) {
    close();
    descriptor_ = std::exchange(other.descriptor_, -1);
    writable_ = other.writable_;
  }
  return *this;
}

namespace {

// An existing regular file opened with `flags`; -1 with the outcome set otherwise.
int open_regular_project_file(const std::filesystem::path& path, int flags, ProjectFileOpen& outcome) {
  const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC);
  if (descriptor < 0) {
    outcome = project_open_failure(errno);
    return -1;
  }
  struct stat status {};
  // A directory can be opened with O_RDONLY, so success of open() alone does not prove a regular
  // file.
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    outcome = ProjectFileOpen::Failed;
    return -1;
  }
  outcome = ProjectFileOpen::Opened;
  return descriptor;
}

} // namespace

ProjectFileHandle ProjectFileHandle::openForWriting(const std::filesystem::path& path, ProjectFileOpen& outcome) {
  ProjectFileHandle handle;
  const int descriptor = open_regular_project_file(path, O_RDWR, outcome);
  if (descriptor < 0) {
    return handle;
  }
  // Without LOCK_NB the call would wait for the other holder instead of reporting HeldElsewhere.
  // errno is saved since close() may change it.
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    ::close(descriptor);
    outcome = error == EWOULDBLOCK ? ProjectFileOpen::HeldElsewhere : ProjectFileOpen::Failed;
    return handle;
  }
  handle.descriptor_ = descriptor;
  handle.writable_ = true;
  return handle;
}

ProjectFileHandle ProjectFileHandle::openForReading(const std::filesystem::path& path, ProjectFileOpen& outcome) {
  ProjectFileHandle handle;
  handle.descriptor_ = open_regular_project_file(path, O_RDONLY, outcome);
  return handle;
}

bool ProjectFileHandle::readAll(UnzeroedBytes& contents) const {
  contents = {};
  if (descriptor_ < 0) {
    return false;
  }
  struct stat status {};
  // The size is just a first guess for the room; a size of 0 or a failed fstat still leads to a
  // full read.
  const bool measured = ::fstat(descriptor_, &status) == 0 && status.st_size > 0;
  return read_to_end(descriptor_, measured ? static_cast<std::size_t>(status.st_size) : 0, contents);
}

bool read_to_end(int descriptor, std::size_t measured, UnzeroedBytes& contents) {
  // Read straight into room sized once to the file: a project file is up to
  // hundreds of megabytes of fresh memory. Past that room a small read tells
  // whether the file goes on; only then does the room grow.
  contents = {};
  contents.reserve(measured);
  char beyond[1 << 16];
  // With room for 100 bytes the direct reads fill it, then the probe into `beyond` returns 0 at
  // the end of the file. If it brings 10 more bytes, the room grows to max(200, 110) = 200 and
  // they are copied in at 100. pread takes its position from `size` and leaves the descriptor's
  // own offset alone.
  for (;;) {
    const std::size_t size = contents.size();
    const bool within = size < contents.capacity();
    const ssize_t got = within ? ::pread(descriptor, contents.room(), contents.capacity() - size,
                                         static_cast<off_t>(size))
                               : ::pread(descriptor, beyond, sizeof beyond, static_cast<off_t>(size));
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      // No partial contents are handed out on failure.
      contents = {};
      return false;
    }
    if (got == 0) {
      return true;
    }
    const auto count = static_cast<std::size_t>(got);
    if (!within) {
      contents.reserve(std::max(contents.capacity() * 2, size + count));
      std::memcpy(contents.room(), beyond, count);
    }
    contents.added(count);
  }
}

FileStamp ProjectFileHandle::stamp() const {
  struct stat status {};
  if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0) {
    return {};
  }
  return stamp_of(status);
}

void ProjectFileHandle::close() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
  writable_ = false;
}

// Follows symbolic links and leaves `stamp` untouched on failure, while ProjectFileHandle::stamp()
// gives a default one.
bool file_stamp_of(const std::filesystem::path& path, FileStamp& stamp) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return false;
  }
  stamp = stamp_of(status);
  return true;
}

} // namespace tvx::app::platform
