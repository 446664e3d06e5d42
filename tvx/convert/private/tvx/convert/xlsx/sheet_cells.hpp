#pragma once

// The cells of one read sheet, kept compactly by row and column: each row's
// cells one after another in large blocks shared by the rows, not in an
// allocation of each row's own.

#include "tvx/convert/xlsx/string_table.hpp"
#include "tvx/convert/xlsx/workbook.hpp"

#include <algorithm>
#include <memory>
#include <span>
#include <vector>

namespace tvx::xl {

// A number format read from the styles part.
class ReadFormat final : public Format {
public:
  explicit ReadFormat(std::int32_t id) : id_(id) {}
  void setNumFormat(std::int32_t id) override { id_ = id; }
  std::int32_t numFormat() const override { return id_; }

private:
  std::int32_t id_;
};

class SheetCells final : public Sheet {
public:
  // The strings and formats live in the book, which outlives its sheets.
  SheetCells(const StringTable& strings, const std::vector<ReadFormat>& formats)
      : strings_(strings), formats_(formats) {}

  // Adds a cell; a second cell of one position replaces the first. Inline:
  // a sheet adds millions.
  [[gnu::always_inline]] void addNumber(std::int32_t row, std::int32_t col, double value, std::uint32_t style) {
    add(row, col, CellType::Number, style).number = value;
  }
  [[gnu::always_inline]] void addBoolean(std::int32_t row, std::int32_t col, bool value, std::uint32_t style) {
    add(row, col, CellType::Boolean, style).number = value ? 1 : 0;
  }
  [[gnu::always_inline]] void addString(std::int32_t row, std::int32_t col, std::uint32_t text, std::uint32_t style) {
    add(row, col, CellType::String, style).text = text;
  }
  [[gnu::always_inline]] void addKind(std::int32_t row, std::int32_t col, CellType kind, std::uint32_t style) { add(row, col, kind, style); }
  // The number of cells the next row started will hold, when known: its
  // cells are then stored without growing.
  void expectRowCells(std::size_t count) { expectedCells_ = count; }
  // The cells added so far, to go back to: undo() forgets those added
  // after the mark was taken (the latest marks first).
  struct Mark;
  Mark mark() const;
  void undo(const Mark& mark);
  // Sorts what came out of order and takes the columns used; called once
  // after the last cell, before any read.
  void finish();
  std::size_t cellCount() const { return count_; }

  std::int32_t firstRow() const override { return firstRow_; }
  std::int32_t lastRow() const override { return lastRow_; }
  std::int32_t firstCol() const override { return firstCol_; }
  std::int32_t lastCol() const override { return lastCol_; }
  CellType cellType(std::int32_t row, std::int32_t col) const override;
  std::optional<std::string_view> readStr(std::int32_t row, std::int32_t col) const override;
  double readNum(std::int32_t row, std::int32_t col, const Format** format) const override;
  bool readBool(std::int32_t row, std::int32_t col, const Format** format) const override;
  Cell readCell(std::int32_t row, std::int32_t col) const override;
  void readCells(std::int32_t row, std::span<const std::int32_t> columns, std::span<Cell> cells) const override;

  bool writeStr(std::int32_t, std::int32_t, std::string_view, const Format*) override { return false; }
  bool writeNum(std::int32_t, std::int32_t, double, const Format*) override { return false; }
  bool writeBool(std::int32_t, std::int32_t, bool) override { return false; }
  bool setNamedRange(std::string_view, std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
    return false;
  }

private:
  struct CellRecord {
    union {
      double number;
      std::uint32_t text;
    };
    std::uint16_t col;
    std::uint16_t style;
    CellType kind;
  };
  struct RowCells {
    std::int32_t row;
    std::uint32_t size;
    // In one of the blocks; the row being added to ends where the block's
    // used part does.
    CellRecord* cells;
    std::span<const CellRecord> view() const { return {cells, size}; }
  };

public:
  struct Mark {
    std::size_t rows = 0;
    // The last row's size and place then.
    std::uint32_t lastSize = 0;
    const CellRecord* lastCells = nullptr;
    CellRecord* blockNext = nullptr;
    CellRecord* blockEnd = nullptr;
    std::size_t blocks = 0;
    bool unordered = false;
    std::int32_t firstRow = 0;
    std::int32_t lastRow = 0;
  };

private:
  [[gnu::always_inline]] CellRecord& add(std::int32_t row, std::int32_t col, CellType kind, std::uint32_t style) {
    // The row's range changes only where a row starts; a row's cells usually
    // come in column order.
    if (rows_.empty() || rows_.back().row != row) {
      startRow(row);
    }
    // The columns used and the count are taken at the end, from the rows.
    // The row being added to ends the used part of its block: its last
    // cell, when it has one, is the one before the next free.
    RowCells& current = rows_.back();
    if (current.size != 0 && blockNext_[-1].col >= col) {
      unordered_ = true;
    }
    if (blockNext_ == blockEnd_) {
      growBlock(1);
    }
    CellRecord& cell = *blockNext_++;
    ++current.size;
    cell.number = 0;
    cell.col = static_cast<std::uint16_t>(col);
    cell.style = static_cast<std::uint16_t>(std::min<std::uint32_t>(style, 0xFFFF));
    cell.kind = kind;
    return cell;
  }
  // The row's cells begin: the sheet's rows take it in.
  void startRow(std::int32_t row);
  // Room for `records` more cells after the row being added to, which
  // moves to a new block.
  void growBlock(std::size_t records);
  // Rows or cells out of order or repeated, sorted, the later of two cells
  // of one position winning.
  void sortCells();
  const CellRecord* find(std::int32_t row, std::int32_t col) const;
  // The row's cells; null for a row without any.
  const RowCells* findRow(std::int32_t row) const;
  // Inline, as the reads of a row's cells together: an import finds
  // millions.
  [[gnu::always_inline]] static const CellRecord* findInRow(const RowCells& row, std::int32_t col) {
    const std::span<const CellRecord> cells = row.view();
    if (cells.empty() || col < 0 || col >= max_columns) {
      return nullptr;
    }
    // Columns rise by at least one a cell, so the cell lies at or before the
    // position it would have without gaps; a row's gaps are usually few, so
    // the cells before it are tried first.
    auto at =
        std::min(static_cast<std::int64_t>(col) - cells.front().col, static_cast<std::int64_t>(cells.size()) - 1);
    for (int tried = 0; at >= 0 && tried < 16; ++tried, --at) {
      if (cells[at].col <= col) {
        return cells[at].col == col ? &cells[at] : nullptr;
      }
    }
    if (at < 0) {
      return nullptr;
    }
    const auto end = cells.begin() + at + 1;
    const auto c = std::lower_bound(cells.begin(), end, col,
                                    [](const CellRecord& cell, std::int32_t wanted) { return cell.col < wanted; });
    return c == end || c->col != col ? nullptr : &*c;
  }
  // What readCell gives of the cell, or of no cell (null), into `read`,
  // which holds no cell's.
  [[gnu::always_inline]] void cellOf(const CellRecord* cell, Cell& read) const {
    if (!cell) {
      return;
    }
    read.type = cell->kind;
    if (cell->kind == CellType::String) {
      if (cell->text < strings_.size()) {
        read.text = strings_[cell->text];
      }
    } else if (cell->kind == CellType::Number) {
      read.number = cell->number;
      read.numberFormatted = true;
    } else if (cell->kind == CellType::Boolean) {
      read.flag = cell->number != 0;
      read.flagFormatted = true;
    }
  }
  const Format* formatOf(const CellRecord& cell) const;

  const StringTable& strings_;
  const std::vector<ReadFormat>& formats_;
  std::vector<RowCells> rows_;
  std::vector<std::unique_ptr<CellRecord[]>> blocks_;
  // The last block's unused room.
  CellRecord* blockNext_ = nullptr;
  CellRecord* blockEnd_ = nullptr;
  std::size_t count_ = 0;
  std::size_t expectedCells_ = 0;
  bool unordered_ = false;
  std::int32_t firstRow_ = 0;
  std::int32_t lastRow_ = 0;
  std::int32_t firstCol_ = 0;
  std::int32_t lastCol_ = 0;
};

} // namespace tvx::xl
