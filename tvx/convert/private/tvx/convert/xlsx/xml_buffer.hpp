#pragma once

// A growing byte buffer for sheet XML whose appends inline: a sheet's cells
// are built from many short pieces, and std::string's appends are calls
// into the library, one per piece.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

namespace tvx::xl {

class XmlBuffer {
public:
  XmlBuffer() = default;
  // A moved-from buffer is empty, without room.
  XmlBuffer(XmlBuffer&& other) noexcept :
      data_(std::move(other.data_)), size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}
  XmlBuffer& operator=(XmlBuffer&& other) noexcept {
    data_ = std::move(other.data_);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
    return *this;
  }

  void put(std::string_view text) {
    if (text.size() > capacity_ - size_) {
      grow(text.size());
    }
    std::memcpy(data_.get() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void put(char c) {
    if (size_ == capacity_) {
      grow(1);
    }
    data_[size_++] = c;
  }
  void clear() { size_ = 0; }
  // Drops the bytes from `size` on.
  void truncate(std::size_t size) {
    if (size < size_) {
      size_ = size;
    }
  }
  // Room for `capacity` bytes in all, so that appends up to it never move
  // the bytes.
  void reserve(std::size_t capacity) {
    if (capacity > capacity_) {
      grow(capacity - size_);
    }
  }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  std::string_view view() const { return {data_.get(), size_}; }
  std::string_view view(std::size_t at, std::size_t count) const { return {data_.get() + at, count}; }

private:
  // Out of line, so that the appends stay small enough to inline.
  void grow(std::size_t more);
  std::unique_ptr<char[]> data_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};

} // namespace tvx::xl
