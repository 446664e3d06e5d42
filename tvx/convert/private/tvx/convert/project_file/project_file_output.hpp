#pragma once

// The byte stream of a project file being saved: text is gathered in chunks
// of 256 KiB, each deflated (when asked) and handed to the writer as soon as
// it is full, so the saved text is never held whole.

#include "tvx/convert/project_file/project_file_save.hpp"

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace tvx {

class BodyDeflater;

// Takes the next bytes of the file; an error stops the save.
using ProjectFileByteWriter = ProjectFileWriteStep;

class ProjectFileOutput {
public:
  static constexpr std::size_t chunk_size = 0x40000;

  // With `compress` the text becomes one zlib stream (RFC 1950, written by
  // BodyDeflater); otherwise it is written as it is.
  ProjectFileOutput(ProjectFileByteWriter writer, bool compress);
  ~ProjectFileOutput();
  ProjectFileOutput(const ProjectFileOutput&) = delete;
  ProjectFileOutput& operator=(const ProjectFileOutput&) = delete;

  // Bytes written before the text (the header line): never compressed.
  void appendRaw(std::string_view bytes);
  // Text of the document. After the first failure nothing more is written.
  void append(std::string_view text) {
    if (!text.empty()) {
      if (text.size() > capacity_ - size_) {
        grow(text.size());
      }
      std::memcpy(text_.get() + size_, text.data(), text.size());
      size_ += text.size();
    }
    if (size_ >= chunk_size) {
      flush(false);
    }
  }
  void append(char c) {
    if (size_ == capacity_) {
      grow(1);
    }
    text_[size_++] = c;
    if (size_ >= chunk_size) {
      flush(false);
    }
  }
  // ` name="value"` as one run, the bytes and chunks those five appends
  // give; a large file has millions of attributes.
  void appendAttribute(std::string_view name, std::string_view value) {
    const std::size_t size = name.size() + value.size() + 4;
    if (size_ + size >= chunk_size || size > capacity_ - size_) {
      append(' ');
      append(name);
      append("=\"");
      append(value);
      append('"');
      return;
    }
    char* out = text_.get() + size_;
    *out++ = ' ';
    if (!name.empty()) {
      std::memcpy(out, name.data(), name.size());
    }
    out += name.size();
    *out++ = '=';
    *out++ = '"';
    if (!value.empty()) {
      std::memcpy(out, value.data(), value.size());
    }
    out[value.size()] = '"';
    size_ += size;
  }
  // Writes what is left and ends the compressed stream; the first error of
  // the whole output, if any.
  std::error_code finish();
  const std::error_code& error() const { return error_; }
  // Stops the save with this error unless it failed already; nothing more
  // is written.
  void fail(std::error_code error) {
    if (!error_) {
      error_ = error;
    }
  }
  // The bytes handed to the writer so far.
  std::uint64_t bytesWritten() const { return written_; }

private:
  void flush(bool final);
  void write(std::string_view bytes);

  ProjectFileByteWriter writer_;
  std::unique_ptr<BodyDeflater> deflater_; // null unless compressing
  // Room for more than a chunk; grown only for a single longer text.
  void grow(std::size_t more);

  std::unique_ptr<char[]> text_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
  std::error_code error_;
  std::uint64_t written_ = 0;
};

// The error reported when the compressor fails.
std::error_code compression_error();

} // namespace tvx
