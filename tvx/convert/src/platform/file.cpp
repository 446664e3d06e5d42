#include "tvx/convert/platform/file.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tvx::platform {

File::File(const std::filesystem::path& path) {
  descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor_ < 0) {
    lastError_ = errno;
    return;
  }
  struct stat status {};
  if (::fstat(descriptor_, &status) == 0 && S_ISDIR(status.st_mode)) {
    // A folder opens for reading on POSIX but is no file.
    lastError_ = EISDIR;
    close();
  }
}

File::~File() { close(); }

File::File(File&& other) noexcept
    : descriptor_(std::exchange(other.descriptor_, -1)), lastError_(other.lastError_) {}

File& File::operator=(File&& other) noexcept {
  if (this != &other) {
    close();
    descriptor_ = std::exchange(other.descriptor_, -1);
    lastError_ = other.lastError_;
  }
  return *this;
}

std::string File::lastErrorText() const { return std::system_category().message(lastError_); }

bool File::size(std::uint64_t& bytes) {
  struct stat status {};
  if (descriptor_ < 0 || ::fstat(descriptor_, &status) != 0) {
    lastError_ = descriptor_ < 0 ? EBADF : errno;
    return false;
  }
  bytes = static_cast<std::uint64_t>(status.st_size);
  return true;
}

bool File::readAll(std::string& contents, std::uint64_t size) {
  contents.resize(size);
  std::uint64_t done = 0;
  while (done < size) {
    const ssize_t got = ::pread(descriptor_, contents.data() + done, size - done, static_cast<off_t>(done));
    if (got < 0) {
      if (errno == EINTR) {
        continue;
      }
      lastError_ = errno;
      return false;
    }
    if (got == 0) {
      lastError_ = EIO; // The file became shorter than its size said.
      return false;
    }
    done += static_cast<std::uint64_t>(got);
  }
  return true;
}

void File::close() {
  if (descriptor_ >= 0) {
    ::close(descriptor_);
    descriptor_ = -1;
  }
}

} // namespace tvx::platform
