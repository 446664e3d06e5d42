/*
 * Saves a file through a temporary one in the same folder, which takes the target's place only
 * once its content is complete. The order is create, then write or stream, then finish, then
 * replaceTarget; write_file_atomically runs all of it around a callback. Both ways of writing end
 * in write_to, which counts the bytes that reached the file, and finish compares that count with
 * the size on disk. An AtomicFile dropped before replaceTarget succeeds removes its temporary file
 * and leaves the target as it was.
 */
#include "tvx/convert/file_format/atomic_file.hpp"

#include "tvx/convert/platform/file.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <random>
#include <streambuf>
#include <utility>
#include <vector>

namespace tvx {

namespace fs = std::filesystem;

// A stream buffer that hands its bytes on in large blocks.
class AtomicFileBuffer final : public std::streambuf {
public:
  using Sink = std::function<std::error_code(std::string_view)>;
  explicit AtomicFileBuffer(Sink sink) : sink_(std::move(sink)), buffer_(64 * 1024) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
  }

  std::error_code error() const { return error_; }

protected:
  int_type overflow(int_type character) override {
    // The buffer must be emptied first, since the character that caused the overflow is stored at
    // its start. With eof as the argument nothing is stored, and not_eof turns it into a value
    // that does not read as failure.
    if (!drain()) {
      return traits_type::eof();
    }
    if (!traits_type::eq_int_type(character, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(character);
      pbump(1);
    }
    return traits_type::not_eof(character);
  }

  std::streamsize xsputn(const char* bytes, std::streamsize count) override {
    // A block of 65536 bytes or more skips the buffer and goes to the sink in one call. Pending
    // bytes are drained first, or the block would land in front of them.
    if (count >= static_cast<std::streamsize>(buffer_.size())) {
      if (!drain()) {
        return 0;
      }
      return write(std::string_view(bytes, static_cast<std::size_t>(count))) ? count : 0;
    }
    return std::streambuf::xsputn(bytes, count);
  }

  int sync() override { return drain() ? 0 : -1; }

private:
  bool drain() {
    // The count has to be taken before setp, which moves pptr back to the start. The buffer counts
    // as empty afterwards even if the write fails, so those bytes are not offered again.
    const auto pending = static_cast<std::size_t>(pptr() - pbase());
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    return pending == 0 || write(std::string_view(buffer_.data(), pending));
  }

  bool write(std::string_view bytes) {
    // The first error sticks: no later bytes reach the sink, so none can follow a gap.
    if (error_) {
      return false;
    }
    error_ = sink_(bytes);
    return !error_;
  }

  Sink sink_;
  std::vector<char> buffer_;
  std::error_code error_;
};

// An AtomicFile holds a State only after its temporary file was created, so a null state_ means
// creation failed or the object was moved from. `stream` points into `buffer` and is declared
// after it so that it is destroyed first.
struct AtomicFile::State {
  fs::path target;
  fs::path temporary;
  platform::NewFile file;
  std::uint64_t written = 0;
  bool finished = false;
  bool replaced = false;
  std::unique_ptr<AtomicFileBuffer> buffer;
  std::unique_ptr<std::ostream> stream;
};

namespace {

constexpr std::size_t temporary_hex_digits = 16;

// Whether `name` is that of a temporary file of a save of `target_name`.
bool is_temporary_name(std::string_view name, std::string_view target_name) {
  constexpr std::string_view suffix = ".tmp";
  // For the target "a.txt" the name must have 1 + 5 + 1 + 16 + 4 = 27 characters, as in
  // ".a.txt.0123456789abcdef.tmp", with the digits starting at index 7. The length is compared
  // first, which keeps the later indexing in range.
  if (name.size() != 1 + target_name.size() + 1 + temporary_hex_digits + suffix.size() || !name.starts_with('.') ||
      name.substr(1, target_name.size()) != target_name || name[1 + target_name.size()] != '.' ||
      !name.ends_with(suffix)) {
    return false;
  }
  const std::string_view digits = name.substr(2 + target_name.size(), temporary_hex_digits);
  return std::all_of(digits.begin(), digits.end(),
                     [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

} // namespace

void remove_atomic_file_leftovers(const fs::path& target) {
  std::error_code error;
  const fs::path file = platform::final_link_target(target, error);
  if (error) {
    return;
  }
  const std::string name = file.filename().string();
  const fs::path folder = file.has_parent_path() ? file.parent_path() : fs::path(".");
  std::vector<fs::path> leftovers;
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    std::error_code ignored;
    if (is_temporary_name(entry->path().filename().string(), name) &&
        entry->symlink_status(ignored).type() == fs::file_type::regular) {
      leftovers.push_back(entry->path());
    }
  }
  // Removal waits until the listing is done, because it is unspecified whether an iterator notices
  // changes made to its folder meanwhile.
  for (const fs::path& leftover : leftovers) {
    if (fs::remove(leftover, error)) {
      TVX_LOG_INFO("Removed '{}', left behind by an interrupted save", leftover.string());
    }
  }
}

// On failure `error` is set and the returned object has no state. If all 16 names are taken, the
// error stays file_exists.
AtomicFile AtomicFile::create(const fs::path& target, std::error_code& error) {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  AtomicFile result;
  auto state = std::make_unique<State>();
  // A symbolic link stays: the file it leads to is replaced.
  state->target = platform::final_link_target(target, error);
  if (error) {
    return result;
  }
  if ((error = platform::check_file_writable(state->target))) {
    return result;
  }
  remove_atomic_file_leftovers(state->target);
  std::error_code exists_error;
  const bool replacing = fs::exists(state->target, exists_error);
  const fs::path& file = state->target;
  // Another save's or export's temporary file is never reused.
  for (int attempt = 0; attempt < 16; ++attempt) {
    state->temporary = file.parent_path() / fmt::format(".{}.{:0{}x}.tmp", file.filename().string(),
                                                        static_cast<std::uint64_t>(generator()), temporary_hex_digits);
    state->file = platform::NewFile::create(state->temporary, error);
    if (!error) {
      // The new file keeps the permissions and owner of the one it replaces.
      if (replacing) {
        if (const std::error_code kept = state->file.copyModeAndOwner(state->target)) {
          TVX_LOG_WARN("The permissions of '{}' could not be kept: {}", state->target.string(), kept.message());
        }
      }
      result.state_ = std::move(state);
      return result;
    }
    // Only a name clash is worth another random name; other errors end the attempts.
    if (error != std::errc::file_exists) {
      break;
    }
  }
  return result;
}

AtomicFile::AtomicFile() = default;
AtomicFile::~AtomicFile() { abandon(); }
AtomicFile::AtomicFile(AtomicFile&& other) noexcept = default;
AtomicFile& AtomicFile::operator=(AtomicFile&& other) noexcept {
  if (this != &other) {
    // The file held so far is given up first, or its temporary file would stay behind.
    abandon();
    state_ = std::move(other.state_);
  }
  return *this;
}

bool AtomicFile::isOpen() const { return state_ && state_->file.isOpen(); }

const fs::path& AtomicFile::target() const {
  static const fs::path none;
  return state_ ? state_->target : none;
}

const fs::path& AtomicFile::temporaryPath() const {
  static const fs::path none;
  return state_ ? state_->temporary : none;
}

namespace {

std::error_code write_to(AtomicFile::State& state, std::string_view bytes, std::size_t* written) {
  if (written != nullptr) {
    *written = 0;
  }
  if (!state.file.isOpen() || state.finished) {
    return std::make_error_code(std::errc::bad_file_descriptor);
  }
  std::size_t reached = 0;
  const std::error_code error = state.file.write(bytes, &reached);
  // Bytes that got through before an error count too.
  state.written += reached;
  if (written != nullptr) {
    *written = reached;
  }
  return error;
}

} // namespace

// This bypasses the buffer behind stream(). With 10 bytes still buffered there, 5 bytes written
// here land in front of them, so flush the stream before mixing the two.
std::error_code AtomicFile::write(std::string_view bytes, std::size_t* written) {
  if (!state_) {
    if (written != nullptr) {
      *written = 0;
    }
    return std::make_error_code(std::errc::bad_file_descriptor);
  }
  return write_to(*state_, bytes, written);
}

std::ostream& AtomicFile::stream() {
  if (!state_) {
    // A stream that fails at once, for a file that could not be created.
    static thread_local std::ostream failed(nullptr);
    // Set on each call, as a caller may have cleared the state of this shared stream.
    failed.setstate(std::ios::badbit);
    return failed;
  }
  if (!state_->stream) {
    // The state stays where it is when the file object moves.
    State* state = state_.get();
    state_->buffer = std::make_unique<AtomicFileBuffer>(
        [state](std::string_view bytes) { return write_to(*state, bytes, nullptr); });
    state_->stream = std::make_unique<std::ostream>(state_->buffer.get());
  }
  return *state_->stream;
}

// Bytes still waiting in the stream's buffer are not included.
std::uint64_t AtomicFile::bytesWritten() const { return state_ ? state_->written : 0; }

std::error_code AtomicFile::finish() {
  if (!isOpen() || state_->finished) {
    return std::make_error_code(std::errc::bad_file_descriptor);
  }
  if (state_->stream) {
    state_->stream->flush();
    // The buffer is asked before the stream because it keeps the actual error code, while the
    // stream has only its state bits.
    if (const std::error_code error = state_->buffer->error()) {
      return error;
    }
    if (state_->stream->fail()) {
      return std::make_error_code(std::errc::io_error);
    }
  }
  // The content is synced before the rename, so that after a crash the target's name does not lead
  // to data that never reached the disk.
  if (std::error_code error = state_->file.sync()) {
    return error;
  }
  if (std::error_code error = state_->file.close()) {
    return error;
  }
  state_->finished = true;
  std::error_code error;
  const std::uint64_t size = fs::file_size(state_->temporary, error);
  if (error) {
    return error;
  }
  if (size != state_->written) {
    return std::make_error_code(std::errc::io_error);
  }
  return {};
}

std::error_code AtomicFile::replaceTarget() {
  if (!state_ || !state_->finished || state_->replaced) {
    return std::make_error_code(std::errc::bad_file_descriptor);
  }
  const std::error_code error = platform::replace_file(state_->temporary, state_->target);
  std::error_code ignored;
  // If the temporary file still exists, the rename itself failed. `replaced` then stays false, so
  // abandon() will still remove that file.
  if (error && fs::exists(state_->temporary, ignored)) {
    return error;
  }
  state_->replaced = true;
  if (error) {
    // Renamed, but the folder could not be synced: the new file is in place.
    TVX_LOG_WARN("Folder of '{}' not synced: {}", state_->target.string(), error.message());
  }
  return {};
}

// Called by the destructor and by move assignment; a second call does nothing. References obtained
// from stream() are invalid afterwards, while target() and temporaryPath() still answer.
void AtomicFile::abandon() {
  if (!state_ || state_->replaced) {
    return;
  }
  state_->stream.reset();
  state_->buffer.reset();
  (void)state_->file.close();
  // The file is closed before this, since some systems refuse to delete an open one.
  std::error_code ignored;
  fs::remove(state_->temporary, ignored);
  state_->replaced = true; // nothing left to remove
}

// Returns true only when the target was replaced. Each early return destroys `file`, which removes
// the temporary file. An exception not derived from std::exception passes through to the caller,
// with the same cleanup.
bool write_file_atomically(const fs::path& target, const std::function<bool(std::ostream&)>& write,
                           std::error_code* error_out) {
  const auto fail = [&](std::error_code error, std::string_view what) {
    TVX_LOG_ERROR("Could not write '{}': {} ({}).", target.string(), what, error.message());
    if (error_out != nullptr) {
      *error_out = error;
    }
    return false;
  };
  std::error_code error;
  AtomicFile file = AtomicFile::create(target, error);
  // The denial can come from the target or from its folder, so the target is checked again to
  // choose the message.
  if (error == std::errc::permission_denied && platform::check_file_writable(target)) {
    return fail(error, "the file is read-only");
  }
  if (error) {
    return fail(error, "the file could not be created in its folder");
  }
  bool written = false;
  try {
    written = write(file.stream());
  } catch (const std::exception& exception) {
    return fail(std::make_error_code(std::errc::invalid_argument), exception.what());
  }
  if (!written) {
    return fail(std::make_error_code(std::errc::io_error), "writing the file failed");
  }
  if ((error = file.finish())) {
    return fail(error, "the file could not be written to the disk");
  }
  if ((error = file.replaceTarget())) {
    return fail(error, "the file could not be replaced");
  }
  if (error_out != nullptr) {
    error_out->clear();
  }
  return true;
}

} // namespace tvx
