/*
 * Wraps POSIX descriptors for reading a whole file, writing a new one and putting it in place of
 * an old one. File and NewFile each own one descriptor, with -1 for none; a move hands it over and
 * leaves -1 behind, so a descriptor has one owner. File reports failure by false and a kept error
 * number, NewFile and most free functions by a std::error_code. The pieces fit a save in the order
 * create, write, copyModeAndOwner, sync, close and then replace_file.
 */
#include "tvx/convert/platform/file.hpp"

#include "tvx/core/utilities/huge_pages.hpp"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace tvx::platform {

// A failed open does not throw: the descriptor stays negative and lastError_ keeps errno, which
// must be copied before another call changes it.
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
    // Leaves lastError_ alone, so a folder ends up as a closed File whose error is still EISDIR.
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
  // A project file is megabytes read into fresh memory.
  contents.reserve(size);
  // Between reserve and resize on purpose: the advice needs the memory to exist, and resize is
  // what first writes to it.
  advise_huge_pages(contents.data(), contents.capacity());
  contents.resize(size);
  return readAll(contents.data(), size);
}

bool File::readAll(char* out, std::uint64_t size) {
  std::uint64_t done = 0;
  while (done < size) {
    // Reads at an explicit offset, so the descriptor's own position does not matter and a second
    // readAll starts at the beginning again. A short read goes on where it stopped: 4 of 10 bytes
    // lead to a request for 6 at offset 4.
    const ssize_t got = ::pread(descriptor_, out + done, size - done, static_cast<off_t>(done));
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

namespace {

std::error_code last_error() { return {errno, std::system_category()}; }

} // namespace

NewFile NewFile::create(const std::filesystem::path& path, std::error_code& error) {
  const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  error = descriptor < 0 ? last_error() : std::error_code();
  return NewFile(descriptor);
}

NewFile::~NewFile() { (void)close(); }

NewFile::NewFile(NewFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

NewFile& NewFile::operator=(NewFile&& other) noexcept {
  if (this != &other) {
    (void)close();
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

std::error_code NewFile::write(std::string_view bytes, std::size_t* written) {
  std::size_t done = 0;
  // Every return goes through here, so a caller that passed written learns how many bytes went out
  // even when the write failed halfway.
  const auto report = [&](std::error_code error) {
    if (written != nullptr) {
      *written = done;
    }
    return error;
  };
  if (descriptor_ < 0) {
    return report({EBADF, std::system_category()});
  }
  while (done < bytes.size()) {
    const ssize_t count = ::write(descriptor_, bytes.data() + done, bytes.size() - done);
    if (count < 0) {
      if (errno == EINTR) {
        continue;
      }
      return report(last_error());
    }
    if (count == 0) {
      return report({EIO, std::system_category()});
    }
    done += static_cast<std::size_t>(count);
  }
  return report({});
}

std::error_code NewFile::copyModeAndOwner(const std::filesystem::path& original) {
  struct stat info {};
  if (::stat(original.c_str(), &info) != 0) {
    return last_error();
  }
  // A refused change of owner is not reported; only a failing stat or fchmod fails the call.
  if ((info.st_uid != ::geteuid() || info.st_gid != ::getegid()) &&
      ::fchown(descriptor_, info.st_uid, info.st_gid) != 0) {
    (void)::fchown(descriptor_, static_cast<uid_t>(-1), info.st_gid); // a group the user belongs to
  }
  // After the owner: a change of owner clears the set-id bits.
  if (::fchmod(descriptor_, info.st_mode & 07777) != 0) {
    return last_error();
  }
  return {};
}

std::error_code NewFile::sync() {
  if (descriptor_ < 0) {
    return {EBADF, std::system_category()};
  }
  return ::fsync(descriptor_) == 0 ? std::error_code() : last_error();
}

// Closing twice is harmless, as the second call finds -1 and succeeds. The destructor discards the
// result, so whoever needs to know of a late write error calls this first.
std::error_code NewFile::close() {
  if (descriptor_ < 0) {
    return {};
  }
  const int result = ::close(std::exchange(descriptor_, -1));
  // After an interrupted close the descriptor is gone on Linux: not retried.
  return result == 0 || errno == EINTR ? std::error_code() : last_error();
}

std::error_code sync_folder(const std::filesystem::path& folder) {
  // The parent path of a bare name such as "a.txt" is empty and means the current folder.
  const int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) {
    return last_error();
  }
  std::error_code error;
  if (::fsync(descriptor) != 0 && errno != EINVAL) { // some file systems cannot sync folders
    error = last_error();
  }
  ::close(descriptor);
  return error;
}

std::filesystem::path final_link_target(const std::filesystem::path& path, std::error_code& error) {
  error.clear();
  std::filesystem::path current = path;
  // As many links as the system itself follows before it gives up.
  for (int hop = 0; hop < 40; ++hop) {
    const std::filesystem::file_status status = std::filesystem::symlink_status(current, error);
    if (error) {
      // A link to something not there yet is no error: the missing target is the answer.
      if (error == std::errc::no_such_file_or_directory) {
        error.clear();
      }
      return current;
    }
    if (!std::filesystem::is_symlink(status)) {
      return current;
    }
    const std::filesystem::path link = std::filesystem::read_symlink(current, error);
    if (error) {
      return current;
    }
    // A relative link counts from the folder that holds it: /a/b pointing to c gives /a/c.
    current = link.is_absolute() ? link : current.parent_path() / link;
  }
  error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
  return current;
}

std::error_code check_file_writable(const std::filesystem::path& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return {}; // absent, or not a file: the save's own steps report it
  }
  // The mode bits are asked first because access grants root a file that nobody has write
  // permission for.
  if ((info.st_mode & 0222) == 0 || ::access(path.c_str(), W_OK) != 0) {
    return std::make_error_code(std::errc::permission_denied);
  }
  return {};
}

std::error_code replace_file(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) {
    return last_error();
  }
  // The rename is durable only once the folder is synced. An error from here comes after the swap,
  // so the new file is already in place.
  return sync_folder(to.parent_path());
}

std::error_code link_or_copy_over(const std::filesystem::path& original, const std::filesystem::path& copy) {
  std::error_code error;
  // link refuses an existing name, so the old copy goes first; a copy that does not exist is no
  // error.
  std::filesystem::remove(copy, error);
  if (error) {
    return error;
  }
  if (::link(original.c_str(), copy.c_str()) == 0) {
    return {};
  }
  std::filesystem::copy_file(original, copy, std::filesystem::copy_options::overwrite_existing, error);
  return error;
}

} // namespace tvx::platform
