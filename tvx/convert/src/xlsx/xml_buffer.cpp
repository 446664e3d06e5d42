/*
 * Enlarges the XML buffer by at least doubling it, from 4096 bytes up, so many small appends cost
 * few copies.
 */
#include "tvx/convert/xlsx/xml_buffer.hpp"

namespace tvx::xl {

void XmlBuffer::grow(std::size_t more) {
  std::size_t capacity = capacity_ < 4096 ? 4096 : capacity_ * 2;
  // From capacity 4096 with size 4000, 10000 more bytes pass over 8192 and take 16384.
  while (capacity - size_ < more) {
    capacity *= 2;
  }
  auto data = std::make_unique_for_overwrite<char[]>(capacity);
  if (size_ > 0) {
    std::memcpy(data.get(), data_.get(), size_);
  }
  data_ = std::move(data);
  capacity_ = capacity;
}

} // namespace tvx::xl
