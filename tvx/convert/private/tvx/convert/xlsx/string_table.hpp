#pragma once

// The texts of a read workbook (shared strings and the sheets' own string
// cells), kept one after another in large blocks: a small entry per text
// instead of a string object and an allocation each, so that a workbook of
// millions of short texts costs little more than their bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace tvx::xl {

class StringTable {
public:
  // Keeps a copy of the text; its index, counted from 0.
  std::uint32_t add(std::string_view text);
  // A text kept; valid while the table lives.
  std::string_view operator[](std::uint32_t index) const { return texts_[index]; }
  std::size_t size() const { return texts_.size(); }

private:
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t blockUsed_ = 0;
  std::size_t blockSize_ = 0;
  std::vector<std::string_view> texts_;
};

} // namespace tvx::xl
