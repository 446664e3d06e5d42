#pragma once

#include <array>
#include <cstdint>

namespace tvx {

// The version of the project file format a project was read from.
struct FileFormatVersion {
  std::uint32_t major = 5;
  std::uint32_t minor = 0;

  friend bool operator==(const FileFormatVersion&, const FileFormatVersion&) = default;
  friend auto operator<=>(const FileFormatVersion&, const FileFormatVersion&) = default;
};

// The version of the application that saved a project file: four numbers.
using ApplicationVersion = std::array<std::uint32_t, 4>;

} // namespace tvx
