#pragma once

// A growing byte buffer for sheet XML whose appends inline: a sheet's cells
// are built from many short pieces, and std::string's appends are calls
// into the library, one per piece.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

namespace tvx::xl {

class XmlBuffer {
public:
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
