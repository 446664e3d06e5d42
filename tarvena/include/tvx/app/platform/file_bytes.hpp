#pragma once

// The bytes of a file read whole, in memory of their own that nothing
// writes before the read does: a string sized to the file would first fill
// all of it with zeros, hundreds of megabytes for a large project.

#include "tvx/core/utilities/huge_pages.hpp"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace tvx::app::platform {

class FileBytes {
public:
  const char* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data_.get(), size_}; }

  // Room for `capacity` bytes in all, the bytes so far kept; large room is
  // advised to huge pages before it is written.
  void reserve(std::size_t capacity) {
    if (capacity <= capacity_) {
      return;
    }
    auto grown = std::make_unique_for_overwrite<char[]>(capacity);
    advise_huge_pages(grown.get(), capacity);
    if (size_ != 0) {
      std::memcpy(grown.get(), data_.get(), size_);
    }
    data_ = std::move(grown);
    capacity_ = capacity;
  }
  std::size_t capacity() const { return capacity_; }
  // The room after the bytes, which a read writes and then counts in with
  // `added`.
  char* room() { return data_.get() + size_; }
  void added(std::size_t count) { size_ += count; }

private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

} // namespace tvx::app::platform
