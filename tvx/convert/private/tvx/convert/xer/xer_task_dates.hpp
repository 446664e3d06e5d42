#pragma once

// The date columns of TASK that the import reads, and their values as the
// check of the staged rows parsed them: kept, so that the activity import
// does not parse each date a second time.

#include "tvx/core/time/span.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tvx {

enum class XerTaskDate : std::size_t {
  Constraint,
  ActualStart,
  ActualFinish,
  LateStart,
  LateFinish,
  EarlyStart,
  EarlyFinish,
  RemainingStart,
  RemainingFinish,
};

inline constexpr std::size_t xer_task_date_count = 9;

// The column of each XerTaskDate, in its order.
inline constexpr std::array<std::string_view, xer_task_date_count> xer_task_date_columns = {
    "cstr_date",     "act_start_date", "act_end_date", "late_start_date", "late_end_date",
    "early_start_date", "early_end_date", "restart_date", "reend_date"};

// The XerTaskDate of a column name; none for another column.
std::optional<XerTaskDate> xer_task_date_of_column(std::string_view column);

// The parsed dates of TASK rows by rowid. A date that is absent (or that
// could not be read) is kept as not-a-date-time.
class XerTaskDates {
public:
  using Row = std::array<DateTime, xer_task_date_count>;

  // Keeps the dates of a row; rows are added in rising rowid order (the
  // order of a table scan).
  void add(std::int64_t rowid, const Row& dates);
  // Room for this many rows, so that the lists grow once.
  void reserve(std::size_t rows);
  // The kept dates of the row; null when none were kept for it.
  const Row* find(std::int64_t rowid) const;
  // As find, for look-ups in rising rowid order: `place` (0 before the
  // first) carries where the last look-up ended, so that a scan in the rows'
  // order finds each row at once instead of by a search.
  const Row* findNext(std::int64_t rowid, std::size_t& place) const;
  bool empty() const noexcept { return rowids_.empty(); }

  // The rows are the whole table and all have this proj_id.
  void setSoleProject(std::int64_t project) { soleProject_ = project; }
  // The number of rows of the project, when the rows are known to be the
  // whole table of one project: the count a query would make, without
  // reading the table again.
  std::optional<std::size_t> rowsOfProject(std::int64_t project) const {
    if (!soleProject_) {
      return std::nullopt;
    }
    return project == *soleProject_ ? rowids_.size() : 0;
  }
  // Gives the memory back.
  void clear();

private:
  std::vector<std::int64_t> rowids_;
  std::vector<Row> rows_;
  // Whether every row came in rising order (else look-ups find nothing).
  bool ordered_ = true;
  std::optional<std::int64_t> soleProject_;
};

} // namespace tvx
