#pragma once

#include <cstdint>

namespace tvx::render {

// An opaque platform font handle and the size handed to the back end.
struct NativeFont {
  std::uint64_t handle = 0;
  double size = 0.0;

  friend bool operator==(const NativeFont&, const NativeFont&) = default;
};

} // namespace tvx::render
