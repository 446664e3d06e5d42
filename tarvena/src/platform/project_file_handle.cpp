#include "tvx/app/platform/project_file_handle.hpp"

#include "tvx/core/utilities/huge_pages.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

bool ProjectFileHandle::readAll(std::string& contents) const {
  contents.clear();
  if (descriptor_ < 0) {
    return false;
  }
  // Read straight into the text, sized once to the file (in huge pages when
  // large): a project file is up to hundreds of megabytes of fresh memory.
  // The file is read to its end, which may have moved since it was measured.
  struct stat status {};
  if (::fstat(descriptor_, &status) == 0 && status.st_size > 0) {
    contents.reserve(static_cast<std::size_t>(status.st_size));
    advise_huge_pages(contents.data(), contents.capacity());
    contents.resize(static_cast<std::size_t>(status.st_size));
  }
  std::size_t size = 0;
  char beyond[1 << 16];
  for (;;) {
    const bool within = size < contents.size();
    const ssize_t got = within ? ::pread(descriptor_, contents.data() + size, contents.size() - size,
                                         static_cast<off_t>(size))
                               : ::pread(descriptor_, beyond, sizeof beyond, static_cast<off_t>(size));
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      return false;
    }
    if (got == 0) {
      contents.resize(size);
      return true;
    }
    if (!within) {
      contents.append(beyond, static_cast<std::size_t>(got));
    }
    size += static_cast<std::size_t>(got);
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

bool file_stamp_of(const std::filesystem::path& path, FileStamp& stamp) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) {
    return false;
  }
  stamp = stamp_of(status);
  return true;
}

} // namespace tvx::app::platform
