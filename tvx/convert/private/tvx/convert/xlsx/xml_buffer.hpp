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

  [[gnu::always_inline]] void put(std::string_view text) {
    const std::size_t count = text.size();
    if (count > capacity_ - size_) {
      grow(count);
    }
    char* const to = data_.get() + size_;
    const char* const from = text.data();
    // Pieces of a few bytes (numbers, references, short texts, the rest of
    // a kept cell) are the bulk: copied in overlapping moves of a fixed
    // size, not in a library call each. A text cell's rest is some 40 bytes
    // with its type and closing tags.
    if (count > 32 && count <= 64) {
      std::memcpy(to, from, 32);
      std::memcpy(to + count - 32, from + count - 32, 32);
    } else if (count > 16 && count <= 32) {
      std::memcpy(to, from, 16);
      std::memcpy(to + count - 16, from + count - 16, 16);
    } else if (count >= 8 && count <= 16) {
      std::memcpy(to, from, 8);
      std::memcpy(to + count - 8, from + count - 8, 8);
    } else if (count >= 4 && count < 8) {
      std::memcpy(to, from, 4);
      std::memcpy(to + count - 4, from + count - 4, 4);
    } else if (count > 0 && count < 4) {
      to[0] = from[0];
      to[count / 2] = from[count / 2];
      to[count - 1] = from[count - 1];
    } else if (count > 64) {
      std::memcpy(to, from, count);
    }
    size_ += count;
  }
  [[gnu::always_inline]] void put(char c) {
    if (size_ == capacity_) {
      grow(1);
    }
    data_[size_++] = c;
  }
  // Room for `count` more bytes at the end, to be written in place and then
  // taken with commit: a number's digits go straight into the buffer, not
  // through a copy.
  [[gnu::always_inline]] char* room(std::size_t count) {
    if (count > capacity_ - size_) {
      grow(count);
    }
    return data_.get() + size_;
  }
  // Takes the bytes written into the room, up to `end`.
  void commit(const char* end) { size_ = static_cast<std::size_t>(end - data_.get()); }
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
