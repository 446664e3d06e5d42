#include "tvx/convert/xlsx/sheet_cells.hpp"

#include "tvx/core/utilities/huge_pages.hpp"

#include <algorithm>
#include <utility>

namespace tvx::xl {

namespace {

// The cells of a block: 16 MiB, in huge pages, after a first block of 1 MiB
// for the many small sheets.
constexpr std::size_t sheet_first_block_records = std::size_t{1} << 16;
constexpr std::size_t sheet_block_records = std::size_t{1} << 20;

} // namespace

void SheetCells::startRow(std::int32_t row) {
  if (rows_.empty()) {
    firstRow_ = row;
    lastRow_ = row + 1;
  } else {
    firstRow_ = std::min(firstRow_, row);
    lastRow_ = std::max(lastRow_, row + 1);
    if (rows_.back().row > row) {
      unordered_ = true;
    }
  }
  rows_.push_back(RowCells{row, 0, blockNext_});
  if (const std::size_t expected = std::exchange(expectedCells_, 0);
      expected > static_cast<std::size_t>(blockEnd_ - blockNext_)) {
    growBlock(expected);
  }
}

void SheetCells::growBlock(std::size_t records) {
  RowCells& current = rows_.back();
  // A row that outgrows a block takes one of twice its size: a run of
  // repeated cells moves a few times only.
  const std::size_t size = std::max({blocks_.empty() ? sheet_first_block_records : sheet_block_records,
                                     std::size_t{current.size} * 2 + records});
  auto block = std::make_unique_for_overwrite<CellRecord[]>(size);
  if (size * sizeof(CellRecord) >= huge_page_buffer_bytes) {
    advise_huge_pages(block.get(), size * sizeof(CellRecord));
  }
  if (current.size != 0) {
    std::copy_n(current.cells, current.size, block.get());
  }
  current.cells = block.get();
  blockNext_ = block.get() + current.size;
  blockEnd_ = block.get() + size;
  blocks_.push_back(std::move(block));
}

SheetCells::Mark SheetCells::mark() const {
  Mark mark;
  mark.rows = rows_.size();
  if (!rows_.empty()) {
    mark.lastSize = rows_.back().size;
    mark.lastCells = rows_.back().cells;
  }
  mark.blockNext = blockNext_;
  mark.blockEnd = blockEnd_;
  mark.blocks = blocks_.size();
  mark.unordered = unordered_;
  mark.firstRow = firstRow_;
  mark.lastRow = lastRow_;
  return mark;
}

void SheetCells::undo(const Mark& mark) {
  rows_.resize(mark.rows);
  unordered_ = mark.unordered;
  firstRow_ = mark.firstRow;
  lastRow_ = mark.lastRow;
  expectedCells_ = 0;
  if (!rows_.empty()) {
    rows_.back().size = mark.lastSize;
  }
  if (!rows_.empty() && rows_.back().cells != mark.lastCells) {
    // The last row outgrew its block since and was copied to a later one,
    // which other rows may have filled after it: it moves to a block of
    // its own again, so that it ends the used part.
    growBlock(0);
    return;
  }
  // The blocks made since hold only forgotten cells.
  blockNext_ = mark.blockNext;
  blockEnd_ = mark.blockEnd;
  blocks_.resize(mark.blocks);
}

void SheetCells::finish() {
  if (unordered_) {
    sortCells();
  }
  // Each row's cells are in column order now, and a row holds one at least:
  // it starts with its first.
  count_ = 0;
  firstCol_ = rows_.empty() ? 0 : max_columns;
  lastCol_ = 0;
  for (const auto& row : rows_) {
    count_ += row.size;
    firstCol_ = std::min<std::int32_t>(firstCol_, row.cells[0].col);
    lastCol_ = std::max<std::int32_t>(lastCol_, row.cells[row.size - 1].col + 1);
  }
}

void SheetCells::sortCells() {
  // Rows or cells out of order (or repeated): sort them, the later of two
  // cells of one position winning, and store them again.
  std::stable_sort(rows_.begin(), rows_.end(), [](const RowCells& a, const RowCells& b) { return a.row < b.row; });
  std::vector<std::pair<std::int32_t, std::vector<CellRecord>>> merged;
  for (const auto& row : rows_) {
    if (merged.empty() || merged.back().first != row.row) {
      merged.emplace_back(row.row, std::vector<CellRecord>());
    }
    const auto cells = row.view();
    merged.back().second.insert(merged.back().second.end(), cells.begin(), cells.end());
  }
  rows_.clear();
  blocks_.clear();
  blockNext_ = nullptr;
  blockEnd_ = nullptr;
  for (auto& [row, cells] : merged) {
    std::stable_sort(cells.begin(), cells.end(), [](const CellRecord& a, const CellRecord& b) { return a.col < b.col; });
    std::vector<CellRecord> unique;
    unique.reserve(cells.size());
    for (const auto& cell : cells) {
      if (!unique.empty() && unique.back().col == cell.col) {
        unique.back() = cell;
      } else {
        unique.push_back(cell);
      }
    }
    rows_.push_back(RowCells{row, 0, blockNext_});
    if (unique.size() > static_cast<std::size_t>(blockEnd_ - blockNext_)) {
      growBlock(unique.size());
    }
    std::copy(unique.begin(), unique.end(), blockNext_);
    blockNext_ += unique.size();
    rows_.back().size = static_cast<std::uint32_t>(unique.size());
  }
  unordered_ = false;
}

const SheetCells::RowCells* SheetCells::findRow(std::int32_t row) const {
  if (rows_.empty()) {
    return nullptr;
  }
  // Rows are usually consecutive: try the position first.
  const auto offset = static_cast<std::int64_t>(row) - rows_.front().row;
  if (offset >= 0 && offset < static_cast<std::int64_t>(rows_.size()) && rows_[offset].row == row) {
    return &rows_[offset];
  }
  const auto found = std::lower_bound(rows_.begin(), rows_.end(), row,
                                      [](const RowCells& cells, std::int32_t wanted) { return cells.row < wanted; });
  return found == rows_.end() || found->row != row ? nullptr : &*found;
}

const SheetCells::CellRecord* SheetCells::find(std::int32_t row, std::int32_t col) const {
  const RowCells* cells = findRow(row);
  return cells ? findInRow(*cells, col) : nullptr;
}

const Format* SheetCells::formatOf(const CellRecord& cell) const {
  // A style the styles part lacks reads as the general format.
  static const ReadFormat general(0);
  return cell.style < formats_.size() ? &formats_[cell.style] : &general;
}

CellType SheetCells::cellType(std::int32_t row, std::int32_t col) const {
  const CellRecord* cell = find(row, col);
  return cell ? cell->kind : CellType::Empty;
}

std::optional<std::string_view> SheetCells::readStr(std::int32_t row, std::int32_t col) const {
  const CellRecord* cell = find(row, col);
  if (!cell || cell->kind != CellType::String || cell->text >= strings_.size()) {
    return std::nullopt;
  }
  return strings_[cell->text];
}

double SheetCells::readNum(std::int32_t row, std::int32_t col, const Format** format) const {
  const CellRecord* cell = find(row, col);
  if (!cell || cell->kind != CellType::Number) {
    if (format) {
      *format = nullptr;
    }
    return 0;
  }
  if (format) {
    *format = formatOf(*cell);
  }
  return cell->number;
}

bool SheetCells::readBool(std::int32_t row, std::int32_t col, const Format** format) const {
  const CellRecord* cell = find(row, col);
  if (!cell || cell->kind != CellType::Boolean) {
    if (format) {
      *format = nullptr;
    }
    return false;
  }
  if (format) {
    *format = formatOf(*cell);
  }
  return cell->number != 0;
}

Sheet::Cell SheetCells::readCell(std::int32_t row, std::int32_t col) const {
  Cell read;
  cellOf(find(row, col), read);
  return read;
}

void SheetCells::readCells(std::int32_t row, std::span<const std::int32_t> columns, std::span<Cell> cells) const {
  const RowCells* found = findRow(row);
  const std::size_t count = std::min(columns.size(), cells.size());
  // Cleared from a constant: a cleared cell made on the stack is stored
  // there and read straight back across its stores, which stalls at every
  // cell of an import.
  static const Cell empty;
  bool ascending = true;
  for (std::size_t k = 1; k < count && ascending; ++k) {
    ascending = columns[k - 1] <= columns[k];
  }
  if (!found || found->size == 0 || !ascending) {
    for (std::size_t k = 0; k < count; ++k) {
      cells[k] = empty;
      if (found) {
        cellOf(findInRow(*found, columns[k]), cells[k]);
      }
    }
    return;
  }
  // Columns in order, as an import asks for them: each is looked for after
  // the cell of the one before, where the row's cells are not walked one by
  // one but jumped over. `cell` is the last cell at or before the columns
  // asked so far (or the first).
  const CellRecord* cell = found->cells;
  const CellRecord* const last = cell + found->size - 1;
  for (std::size_t k = 0; k < count; ++k) {
    cells[k] = empty;
    const std::int32_t col = columns[k];
    if (col < cell->col) {
      continue;
    }
    // Columns rise by at least one a cell, so the column's cell lies at or
    // before the place it would have without gaps after `cell`; a row's
    // gaps are usually few, so the cells before that place are tried
    // first, then searched.
    const CellRecord* at = cell + std::min<std::int64_t>(col - cell->col, last - cell);
    for (int tried = 0; at->col > col && tried < 16; ++tried) {
      --at;
    }
    if (at->col > col) {
      at = std::upper_bound(cell, at, col, [](std::int32_t wanted, const CellRecord& c) { return wanted < c.col; }) - 1;
    }
    cell = at;
    if (cell->col == col) {
      cellOf(cell, cells[k]);
    }
  }
}

} // namespace tvx::xl
