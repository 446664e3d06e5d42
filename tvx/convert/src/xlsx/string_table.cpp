#include "tvx/convert/xlsx/string_table.hpp"

#include <algorithm>
#include <cstring>

namespace tvx::xl {

namespace {

// Texts are copied into blocks of this size; a longer text gets a block of
// its own.
constexpr std::size_t string_table_block = std::size_t{1} << 20;

} // namespace

std::uint32_t StringTable::add(std::string_view text) {
  if (text.empty()) {
    texts_.emplace_back();
    return static_cast<std::uint32_t>(texts_.size() - 1);
  }
  if (text.size() > blockSize_ - blockUsed_) {
    blockSize_ = std::max(string_table_block, text.size());
    blocks_.push_back(std::make_unique_for_overwrite<char[]>(blockSize_));
    blockUsed_ = 0;
  }
  char* at = blocks_.back().get() + blockUsed_;
  std::memcpy(at, text.data(), text.size());
  blockUsed_ += text.size();
  texts_.emplace_back(at, text.size());
  return static_cast<std::uint32_t>(texts_.size() - 1);
}

} // namespace tvx::xl
