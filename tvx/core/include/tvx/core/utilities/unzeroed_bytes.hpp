#pragma once

// Bytes in room of their own that nothing writes before their writer does:
// a buffer that a read or a decoding fills whole would otherwise be filled
// with zeros first, hundreds of megabytes for a large file. Large room is
// advised to huge pages before it is written.

#include "tvx/core/utilities/huge_pages.hpp"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace tvx {

class UnzeroedBytes {
public:
  const char* data() const { return data_.get(); }
  std::size_t size() const { return size_; }
  std::size_t capacity() const { return capacity_; }
  bool empty() const { return size_ == 0; }
  std::string_view view() const { return {data_.get(), size_}; }

  // Room for `capacity` bytes in all, the bytes so far kept.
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
  // The room after the bytes, which a writer fills and then counts in with
  // `added`.
  char* room() { return data_.get() + size_; }
  void added(std::size_t count) { size_ += count; }
  // Lets go of the memory.
  void release() {
    data_.reset();
    size_ = 0;
    capacity_ = 0;
  }

private:
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

} // namespace tvx
