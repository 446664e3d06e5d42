#pragma once

// Which cells a sheet writer takes: cells inside the sheet and, when rows
// are streamed, none in a row before the last one written (it is gone).
// Refusals are logged; the used range grows with each cell taken.

#include <cstdint>
#include <string>

namespace tvx::xl {

class SheetWriteOrder {
public:
  SheetWriteOrder(std::string sheetName, bool streamed) : name_(std::move(sheetName)), streamed_(streamed) {}

  bool admit(std::int32_t row, std::int32_t col);

  const std::string& sheetName() const { return name_; }
  // One past the last row and column taken.
  std::int32_t endRow() const { return endRow_; }
  std::int32_t endCol() const { return endCol_; }

private:
  std::string name_;
  bool streamed_;
  std::int32_t lastWritten_ = 0;
  std::int32_t endRow_ = 0;
  std::int32_t endCol_ = 0;
};

} // namespace tvx::xl
