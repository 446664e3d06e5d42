#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace tvx {

// Whether the `size` bytes at `a` and at `b` are equal. Names of up to 32
// bytes are compared in a few overlapping loads, not a library call: the
// readers compare millions of attribute and element names whose
// fingerprints already matched, staging millions of short fields, and the
// storepoint the IDs its look-ups find.
[[gnu::always_inline]] inline bool same_bytes(const char* a, const char* b, std::size_t size) {
  const auto word = [](const char* at) {
    std::uint64_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
  };
  const auto half = [](const char* at) {
    std::uint32_t value = 0;
    std::memcpy(&value, at, sizeof value);
    return value;
  };
  const auto differs = [&](std::size_t at) { return word(a + at) ^ word(b + at); };
  if (size >= 8 && size <= 16) {
    return (differs(0) | differs(size - 8)) == 0;
  }
  if (size > 16 && size <= 32) {
    return (differs(0) | differs(8) | differs(size - 16) | differs(size - 8)) == 0;
  }
  if (size >= 4 && size < 8) {
    return ((half(a) ^ half(b)) | (half(a + size - 4) ^ half(b + size - 4))) == 0;
  }
  if (size < 4) {
    // The first, middle and last byte cover one to three bytes.
    return size == 0 || (a[0] == b[0] && a[size / 2] == b[size / 2] && a[size - 1] == b[size - 1]);
  }
  return std::memcmp(a, b, size) == 0;
}

} // namespace tvx
