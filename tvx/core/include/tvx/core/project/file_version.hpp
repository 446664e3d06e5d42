#pragma once

#include <array>
#include <cstdint>

namespace tvx {

// The version of a project file format, as written ("5.7") and as a project
// keeps the one it was read from: two signed numbers (damaged files may hold
// negative ones, which readers refuse), compared major first.
struct FileFormatVersion {
  std::int32_t major = 5;
  std::int32_t minor = 0;

  friend bool operator==(const FileFormatVersion&, const FileFormatVersion&) = default;
  friend auto operator<=>(const FileFormatVersion&, const FileFormatVersion&) = default;
};

// The version of the application that saved a project file: four numbers.
using ApplicationVersion = std::array<std::uint32_t, 4>;

} // namespace tvx
