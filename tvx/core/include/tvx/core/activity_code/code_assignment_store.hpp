#pragma once

#include "tvx/core/activity_code/code_assignment.hpp"
#include "tvx/core/activity_code/uuid_slot_table.hpp"

#include <boost/uuid/uuid.hpp>

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace tvx {

// Which value of which code each activity holds, as a table: every activity
// with an entry has a dense row, every code a column of value numbers (one
// per row, 0 for no value), every value a dense number within its code. A
// column lists the values ever stored in it since the table was cleared, so
// emptied (code, value) pairs stay known and counted. The inverse index from
// each pair to its holders is built from the table in one counting pass
// when first asked, and kept exact under single edits after that.
class CodeAssignmentStore {
public:
  using Row = std::uint32_t;
  using Column = std::uint32_t;
  using ValueNumber = std::uint32_t;
  static constexpr std::uint32_t none = UuidSlotTable::no_slot;

  CodeAssignmentStore() = default;
  CodeAssignmentStore(const CodeAssignmentStore& other);
  CodeAssignmentStore& operator=(const CodeAssignmentStore& other);
  ~CodeAssignmentStore();

  // ---- Queries ----

  // True when no activity has an entry.
  bool empty() const { return rowActivities_.empty(); }
  // Whether the activity has an entry, emptied ones included.
  bool contains(const boost::uuids::uuid& activity) const { return rows_.find(activity) != none; }
  // The value the activity holds of the code; the nil UUID when none.
  boost::uuids::uuid valueOf(const boost::uuids::uuid& activity, const boost::uuids::uuid& code) const;
  // One code's values of many activities, read with the code's column found
  // once: the column (none when no value of the code was ever stored), the
  // UUIDs of its values by number (number 0 the nil UUID), and the number
  // of the value an activity holds in it (0 for none).
  Column columnOf(const boost::uuids::uuid& code) const { return columnsByCode_.find(code); }
  std::span<const boost::uuids::uuid> columnValues(Column column) const { return columns_[column].values; }
  ValueNumber numberIn(Column column, const boost::uuids::uuid& activity) const;
  // Many codes' values of one activity, read with its row found once: the
  // row (none when the activity never had an entry), and the number of the
  // value it holds in a column (0 for none).
  Row rowOf(const boost::uuids::uuid& activity) const { return rows_.find(activity); }
  ValueNumber numberAt(Column column, Row row) const { return row == none ? 0 : columns_[column].cell(row); }
  // Hints that the activity's row, or a row's cell of a column, is read
  // some steps later: a caller walking activities out of their order in
  // memory keeps several of those reads in flight.
  void prefetchRowOf(const boost::uuids::uuid& activity) const { rows_.prefetch(activity); }
  void prefetchNumberAt(Column column, Row row) const {
    if (row != none && row < columns_[column].cells.size()) {
      __builtin_prefetch(&columns_[column].cells[row]);
    }
  }
  // The activity's values by code.
  CodeAssignmentMap valuesOf(const boost::uuids::uuid& activity) const;
  // For each code that any of the activities holds a value of, the distinct
  // values they hold, in the order of the store's value numbers. One pass
  // over the activities and the codes, without a map per activity.
  std::vector<std::pair<boost::uuids::uuid, std::vector<boost::uuids::uuid>>>
  distinctValuesOf(std::span<const boost::uuids::uuid> activities) const;
  // The holders of the value, in no particular order.
  std::vector<boost::uuids::uuid> holdersOf(const boost::uuids::uuid& code, const boost::uuids::uuid& value) const;
  // How many activities hold each pair ever stored, emptied ones included.
  CodeValueUsageCounts usageCounts() const;
  // The holders of each pair ever stored, in UUID order; built when first
  // asked after a bulk change.
  const CodeValueIndex& index() const;

  // ---- Single edits ----

  // Stores the (non-nil) value; the value it replaced, nil when none.
  boost::uuids::uuid assign(const boost::uuids::uuid& activity, const boost::uuids::uuid& code,
                            const boost::uuids::uuid& value);
  // Removes the value of the code; the value removed, nil when none.
  boost::uuids::uuid unassign(const boost::uuids::uuid& activity, const boost::uuids::uuid& code);

  // ---- Bulk edits ----

  // Stores the accepted assignments, a later one for the same activity and
  // code winning; a nil value removes. Returns the number of (activity,
  // code) pairs left holding a different, non-nil value than before, and
  // sets `changed` when any pair changed.
  std::size_t assignInBulk(std::span<const CodeAssignment> assignments, const std::vector<bool>& accepted,
                           bool& changed);
  // As assignInBulk of every accepted activity's group's pairs in turn,
  // refused activities taking none. A group's codes and values are found
  // once, when its first accepted activity comes: the same columns and value
  // numbers as the general path, made in the same order.
  std::size_t assignGroupsInBulk(std::span<const std::span<const CodeValuePair>> groups,
                                 std::span<const GroupCodeAssignment> activities, const std::vector<bool>& accepted,
                                 bool& changed);
  // Every activity's group's pairs as single assignments, in order.
  static std::vector<CodeAssignment> expandGroups(std::span<const std::span<const CodeValuePair>> groups,
                                                  std::span<const GroupCodeAssignment> activities);
  // Keeps only the pairs `kept` accepts (emptied ones included) and the
  // entries still holding a value.
  void retain(const std::function<bool(const boost::uuids::uuid& code, const boost::uuids::uuid& value)>& kept);
  // Moves the code's column and index entries to its new UUID, holders of
  // the old "<none>" value holding the new one.
  void renameCode(const boost::uuids::uuid& oldCode, const boost::uuids::uuid& oldNone,
                  const boost::uuids::uuid& newCode, const boost::uuids::uuid& newNone);
  // Room for this many activities with entries.
  void reserveRows(std::size_t count);
  void clear();

private:
  struct CodeColumn {
    boost::uuids::uuid code{};
    // By value number; number 0 (no value) is the nil UUID.
    std::vector<boost::uuids::uuid> values;
    UuidSlotTable numbers;
    // Holders per value number (none counted for number 0).
    std::vector<std::uint32_t> holders;
    // Value number per row; rows past the end hold none. May be longer
    // than the rows, the rest holding none.
    std::vector<ValueNumber> cells;

    ValueNumber cell(Row row) const { return row < cells.size() ? cells[row] : 0; }
  };

  Row rowFor(const boost::uuids::uuid& activity);
  Column columnFor(const boost::uuids::uuid& code);
  // The code's column, made when new, with `last` the one found before:
  // importers give each activity's codes in the same order, so the column
  // after it is tried first.
  Column columnAfter(Column& last, const boost::uuids::uuid& code);
  ValueNumber numberFor(CodeColumn& column, const boost::uuids::uuid& value);
  // Sets one cell, its holder counts and, when built, the index.
  void setCell(Row row, CodeColumn& column, ValueNumber number);
  // The row's cell of the column, the column grown to hold it.
  ValueNumber& cellAt(Row row, CodeColumn& column) {
    if (row >= column.cells.size()) {
      growCells(row, column);
    }
    return column.cells[row];
  }
  void growCells(Row row, CodeColumn& column);
  void dropIndex();
  void rebuildColumnTable();

  UuidSlotTable rows_;
  std::vector<boost::uuids::uuid> rowActivities_;
  UuidSlotTable columnsByCode_;
  std::vector<CodeColumn> columns_;

  mutable std::mutex indexMutex_;
  mutable std::unique_ptr<CodeValueIndex> index_;
};

} // namespace tvx
