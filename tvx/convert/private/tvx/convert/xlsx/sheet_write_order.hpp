#pragma once

// Which cells a sheet writer takes: cells inside the sheet and, when rows
// are streamed, none in a row before the last one written (it is gone).
// Refusals are logged; the used range grows with each cell taken.

#include "tvx/convert/xlsx/workbook.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace tvx::xl {

class SheetWriteOrder {
public:
  SheetWriteOrder(std::string sheetName, bool streamed) : name_(std::move(sheetName)), streamed_(streamed) {}

  // Inline for the cell taken, as nearly every one is (always: left to
  // itself the compiler calls it, once a cell); a refusal is logged.
  [[gnu::always_inline]] bool admit(std::int32_t row, std::int32_t col) {
    if (row < 0 || row >= max_rows || col < 0 || col >= max_columns || (streamed_ && row < lastWritten_)) {
      return refuse(row, col);
    }
    lastWritten_ = row;
    endRow_ = std::max(endRow_, row + 1);
    endCol_ = std::max(endCol_, col + 1);
    return true;
  }

  const std::string& sheetName() const { return name_; }
  // Whether a cell of the row was taken: a streamed row is then under way or
  // gone.
  bool rowStarted(std::int32_t row) const { return endRow_ > 0 && row <= lastWritten_; }
  // One past the last row and column taken.
  std::int32_t endRow() const { return endRow_; }
  std::int32_t endCol() const { return endCol_; }

private:
  // Logs why the cell is not taken; false.
  bool refuse(std::int32_t row, std::int32_t col) const;

  std::string name_;
  bool streamed_;
  std::int32_t lastWritten_ = 0;
  std::int32_t endRow_ = 0;
  std::int32_t endCol_ = 0;
};

// A sheet being written: nothing reads back from it, and its used range is
// what its writes were given.
class WrittenSheet : public Sheet {
public:
  WrittenSheet(std::string sheetName, bool streamed) : order_(std::move(sheetName), streamed) {}

  std::int32_t firstRow() const override { return 0; }
  std::int32_t lastRow() const override { return order_.endRow(); }
  std::int32_t firstCol() const override { return 0; }
  std::int32_t lastCol() const override { return order_.endCol(); }
  CellType cellType(std::int32_t, std::int32_t) const override { return CellType::Empty; }
  std::optional<std::string_view> readStr(std::int32_t, std::int32_t) const override { return std::nullopt; }
  double readNum(std::int32_t, std::int32_t, const Format** format) const override {
    if (format) {
      *format = nullptr;
    }
    return 0;
  }
  bool readBool(std::int32_t, std::int32_t, const Format** format) const override {
    if (format) {
      *format = nullptr;
    }
    return false;
  }

protected:
  SheetWriteOrder order_;
};

} // namespace tvx::xl
