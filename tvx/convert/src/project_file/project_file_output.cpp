/*
 * Collects the text of a project file in a buffer and hands it to a writer callback, either as it
 * is or through a deflater. Both ways end in write(), which stores the first error; after that
 * nothing more reaches the callback. Use has to end with finish(), since the destructor flushes
 * nothing.
 */
#include "tvx/convert/project_file/project_file_output.hpp"

#include "tvx/convert/project_file/body_compression.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tvx {

std::error_code compression_error() { return {EIO, std::generic_category()}; }

ProjectFileOutput::ProjectFileOutput(ProjectFileByteWriter writer, bool compress)
    : writer_(std::move(writer)) {
  capacity_ = chunk_size + 4096;
  text_ = std::make_unique<char[]>(capacity_);
  if (compress) {
    deflater_ = std::make_unique<BodyDeflater>();
  }
}

ProjectFileOutput::~ProjectFileOutput() = default;

// Doubling may not be enough for one long text: with capacity 100, size 90 and 200 more, the new
// buffer gets 290. Pointers into the old buffer are invalid afterwards.
void ProjectFileOutput::grow(std::size_t more) {
  const std::size_t capacity = std::max(capacity_ * 2, size_ + more);
  auto text = std::make_unique<char[]>(capacity);
  std::memcpy(text.get(), text_.get(), size_);
  text_ = std::move(text);
  capacity_ = capacity;
}

// Bypasses buffer and deflater, so raw bytes sent after text was buffered would land ahead of that
// text.
void ProjectFileOutput::appendRaw(std::string_view bytes) { write(bytes); }

void ProjectFileOutput::write(std::string_view bytes) {
  if (error_ || bytes.empty()) {
    return;
  }
  const ProjectFileWriteResult result = writer_(bytes);
  if (result.error) {
    error_ = result.error;
    // What the failed write itself reports having written.
    TVX_LOG_ERROR("Write failed. Error: {}({}), Bytes written: {}", error_.message(), error_.value(), result.written);
    return;
  }
  written_ += bytes.size();
}

void ProjectFileOutput::flush(bool final) {
  if (error_) {
    size_ = 0;
    return;
  }
  if (!deflater_) {
    write(std::string_view(text_.get(), size_));
    size_ = 0;
    return;
  }
  const bool deflated = deflater_->deflate(std::string_view(text_.get(), size_), final, [this](std::string_view piece) {
    write(piece);
    return !error_;
  });
  // If error_ is already set, the write was the cause and its error is kept.
  if (!deflated && !error_) {
    TVX_LOG_ERROR("Compression failed while saving");
    error_ = compression_error();
  }
  size_ = 0;
}

std::error_code ProjectFileOutput::finish() {
  flush(true);
  return error_;
}

} // namespace tvx
