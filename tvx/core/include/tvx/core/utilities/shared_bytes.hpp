#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tvx {

// An immutable run of bytes held by value but shared by its copies, so that
// a large default (a built-in image) held by every layout is kept once. It
// reads as a const std::vector<std::uint8_t>; assigning gives it new bytes.
class SharedBytes {
public:
  using value_type = std::uint8_t;
  using const_iterator = std::vector<std::uint8_t>::const_iterator;
  using iterator = const_iterator;

  SharedBytes() = default;
  SharedBytes(std::vector<std::uint8_t> bytes) // NOLINT: reads as the vector it replaces
      : bytes_(bytes.empty() ? nullptr : std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes))) {}
  SharedBytes(std::initializer_list<std::uint8_t> bytes) : SharedBytes(std::vector<std::uint8_t>(bytes)) {}
  // Shares bytes that are kept elsewhere.
  explicit SharedBytes(std::shared_ptr<const std::vector<std::uint8_t>> bytes) : bytes_(std::move(bytes)) {}

  const std::vector<std::uint8_t>& bytes() const { return bytes_ ? *bytes_ : none(); }
  operator const std::vector<std::uint8_t>&() const { return bytes(); } // NOLINT: as above

  bool empty() const { return bytes().empty(); }
  std::size_t size() const { return bytes().size(); }
  const std::uint8_t* data() const { return bytes().data(); }
  const_iterator begin() const { return bytes().begin(); }
  const_iterator end() const { return bytes().end(); }
  void clear() { bytes_.reset(); }
  // Whether the bytes are those of `other` itself, not only equal to them.
  bool sharesWith(const SharedBytes& other) const { return bytes_ && bytes_ == other.bytes_; }

  friend bool operator==(const SharedBytes& a, const SharedBytes& b) {
    return a.bytes_ == b.bytes_ || a.bytes() == b.bytes();
  }
  friend bool operator==(const SharedBytes& a, const std::vector<std::uint8_t>& b) { return a.bytes() == b; }

private:
  static const std::vector<std::uint8_t>& none() {
    static const std::vector<std::uint8_t> empty;
    return empty;
  }

  std::shared_ptr<const std::vector<std::uint8_t>> bytes_;
};

} // namespace tvx
