#include "tvx/convert/project_file/project_file_output.hpp"

#include "tvx/core/utilities/log.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tvx {

std::error_code compression_error() { return {EIO, std::generic_category()}; }

ProjectFileOutput::ProjectFileOutput(ProjectFileByteWriter writer, bool compress)
    : writer_(std::move(writer)), compress_(compress) {
  capacity_ = chunk_size + 4096;
  text_ = std::make_unique<char[]>(capacity_);
  if (compress_) {
    deflating_ = deflateInit(&stream_, Z_DEFAULT_COMPRESSION) == Z_OK;
    if (!deflating_) {
      // Nothing is written at all: the save fails before the file is used.
      TVX_LOG_ERROR("Could not initialise the compressor for saving");
      error_ = compression_error();
    }
  }
}

ProjectFileOutput::~ProjectFileOutput() {
  if (deflating_) {
    deflateEnd(&stream_);
  }
}

void ProjectFileOutput::grow(std::size_t more) {
  const std::size_t capacity = std::max(capacity_ * 2, size_ + more);
  auto text = std::make_unique<char[]>(capacity);
  std::memcpy(text.get(), text_.get(), size_);
  text_ = std::move(text);
  capacity_ = capacity;
}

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
  if (!compress_) {
    write(std::string_view(text_.get(), size_));
    size_ = 0;
    return;
  }
  if (!compressed_) {
    compressed_ = std::make_unique<unsigned char[]>(chunk_size);
  }
  stream_.next_in = reinterpret_cast<Bytef*>(text_.get());
  stream_.avail_in = static_cast<uInt>(size_);
  int result = Z_OK;
  do {
    stream_.next_out = compressed_.get();
    stream_.avail_out = static_cast<uInt>(chunk_size);
    result = deflate(&stream_, final ? Z_FINISH : Z_NO_FLUSH);
    if (result == Z_STREAM_ERROR) {
      TVX_LOG_ERROR("Compression failed while saving");
      error_ = compression_error();
      break;
    }
    write(std::string_view(reinterpret_cast<const char*>(compressed_.get()), chunk_size - stream_.avail_out));
  } while (!error_ && (stream_.avail_out == 0 || (final && result != Z_STREAM_END)));
  size_ = 0;
}

std::error_code ProjectFileOutput::finish() {
  flush(true);
  return error_;
}

} // namespace tvx
