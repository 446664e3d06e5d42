#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tvx {

// The fields a CSV column can fill, as indexes into CsvImportOptions::columns.
enum class CsvTarget : std::int32_t {
  ActivityId = 0,
  Description = 1,
  OriginalDuration = 2,
  RemainingDuration = 3,
  PercentComplete = 4,
  StartType = 5,
  StartDate = 6,
  FinishType = 7,
  FinishDate = 8,
  ConstraintType = 9,
  ConstraintDate = 10,
  Milestone = 11,
  CostAccounts = 12,
  BudgetedCost = 13,
  CostToDate = 14,
  Predecessors = 15,
  Successors = 16,
};

inline constexpr std::size_t csv_target_count = 17;

// What the CSV import dialog asks of the user: which column fills which
// field, where the rows begin, how durations convert to days and what
// separates the cells.
struct CsvImportOptions {
  // Column of each target counted from 1; 0 leaves the target unassigned.
  std::array<std::int32_t, csv_target_count> columns{};
  // "File includes column headers"; the import itself does not read it.
  bool hasHeaderRow = false;
  // Lines at the start of the file that hold no rows.
  std::int32_t skipLines = 0;
  std::int32_t workdayHours = 8;
  std::int32_t workdaysPerWeek = 5;
  std::int32_t workdaysPerYear = 260;
  // 0 comma, 1 tab, any other value space.
  std::int32_t delimiter = 0;

  std::int32_t& column(CsvTarget target) { return columns[static_cast<std::size_t>(target)]; }
  std::int32_t column(CsvTarget target) const { return columns[static_cast<std::size_t>(target)]; }
  bool hasColumn(CsvTarget target) const { return column(target) != 0; }
};

} // namespace tvx
