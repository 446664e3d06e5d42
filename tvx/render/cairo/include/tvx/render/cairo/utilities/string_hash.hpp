#pragma once

// A transparent string hash, so maps keyed by std::string are searched with a
// string view without building a string.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace tvx::render::cairo {

struct StringHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
  std::size_t operator()(const std::string& text) const noexcept { return (*this)(std::string_view(text)); }
};

} // namespace tvx::render::cairo
