#pragma once

// The texts of rows staging kept out of the staged tables, copied one after
// the other: the file's text is freed before the importers read them.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace tvx {

// A kept text: its place among the others.
struct XerKeptText {
  std::uint32_t offset = 0;
  std::uint32_t size = 0;
};

struct XerKeptTexts {
  std::string bytes;

  // Whether the text fits in the 32-bit places.
  bool fits(std::string_view text) const {
    return text.size() <= std::numeric_limits<std::uint32_t>::max() - bytes.size();
  }
  // The text added; it must fit.
  XerKeptText add(std::string_view text) {
    const XerKeptText kept{static_cast<std::uint32_t>(bytes.size()), static_cast<std::uint32_t>(text.size())};
    bytes += text;
    return kept;
  }
  std::string_view text(const XerKeptText& kept) const {
    return std::string_view(bytes).substr(kept.offset, kept.size);
  }
};

} // namespace tvx
