#include "tvx/core/activity_code/code_assignment_store.hpp"

#include "tvx/core/utilities/uuid_order.hpp"

#include <algorithm>
#include <array>
#include <numeric>

namespace tvx {

namespace {

using boost::uuids::uuid;

// Bulk edits with more changes than this drop a built index instead of
// editing it: rebuilding it when next asked costs one pass over the table.
constexpr std::size_t index_edits_in_place = 64;

// How many activities ahead a bulk edit starts loading an activity's row.
constexpr std::size_t row_slots_ahead = 16;

// The assignments of one activity that stand together.
struct Run {
  std::uint32_t first;
  std::uint32_t end;
};

// Orders the runs stably by activity, as std::stable_sort by the
// activities' UUIDs would, when an activity has more than one run (they
// must then be brought together); runs of distinct activities keep their
// order. Small keys (the UUID and the run's place) are dealt by the UUIDs'
// leading bits, without reaching into the assignments per comparison, and
// the sorted keys tell whether any activity repeats. Returns the number of
// activities.
std::size_t bring_activity_runs_together(std::span<const CodeAssignment> assignments, std::vector<Run>& runs) {
  struct Key {
    uuid activity;
    std::uint32_t run;
  };
  std::vector<Key> keys;
  keys.reserve(runs.size());
  for (std::uint32_t run = 0; run < runs.size(); ++run) {
    keys.push_back(Key{assignments[runs[run].first].activity, run});
  }
  sort_by_uuid_order(keys, [](const Key& key) -> const uuid& { return key.activity; });
  std::size_t activities = keys.empty() ? 0 : 1;
  for (std::size_t i = 1; i < keys.size(); ++i) {
    activities += keys[i].activity == keys[i - 1].activity ? 0 : 1;
  }
  if (activities == runs.size()) {
    return activities;
  }
  std::vector<Run> ordered;
  ordered.reserve(runs.size());
  for (const Key& key : keys) {
    ordered.push_back(runs[key.run]);
  }
  runs = std::move(ordered);
  return activities;
}

// Whether no activity is given twice. Importers give them in UUID order,
// which tells at once; a project file's reader in the file's order, which a
// sort of their UUIDs tells.
bool each_given_once(std::span<const GroupCodeAssignment> activities) {
  const auto not_before = [](const GroupCodeAssignment& a, const GroupCodeAssignment& b) {
    return !(a.activity < b.activity);
  };
  if (std::adjacent_find(activities.begin(), activities.end(), not_before) == activities.end()) {
    return true;
  }
  std::vector<uuid> sorted;
  sorted.reserve(activities.size());
  for (const GroupCodeAssignment& entry : activities) {
    sorted.push_back(entry.activity);
  }
  sort_by_uuid_order(sorted, [](const uuid& activity) -> const uuid& { return activity; });
  return std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end();
}

// One (code, value) entry of an activity's group and its column.
struct ColumnEntry {
  std::uint32_t column;
  // The entry's place in the assignments or the group's pairs.
  std::uint32_t item;
};

// Orders a group's entries stably by column. A group holds an activity's few
// codes, most often already in column order: a stable insertion sort orders
// them without the buffer std::stable_sort takes from the heap each time. A
// long group (a file repeating one activity's codes) keeps the library's
// sort.
void order_by_column(std::vector<ColumnEntry>& group) {
  const auto by_column = [](const ColumnEntry& a, const ColumnEntry& b) { return a.column < b.column; };
  if (group.size() > 32) {
    std::stable_sort(group.begin(), group.end(), by_column);
    return;
  }
  for (std::size_t i = 1; i < group.size(); ++i) {
    const ColumnEntry entry = group[i];
    std::size_t j = i;
    for (; j > 0 && by_column(entry, group[j - 1]); --j) {
      group[j] = group[j - 1];
    }
    group[j] = entry;
  }
}

// The numbers of the two values last numbered in each column, so that a
// bulk edit finds most values without a lookup in the column's table: many
// activities share a value (the "<none>" value above all), and an importer
// giving each activity its node's value or "<none>" alternates between two.
// Only values already numbered are found here, so the numbers given and the
// order new ones are made in stay those of the table's lookups.
class RecentValueNumbers {
public:
  // The value's number in the column (of `columns` in all, its values by
  // number given); `number_for` numbers it when it is not among the two.
  template <class NumberFor>
  std::uint32_t numberOf(std::uint32_t column, std::size_t columns, const std::vector<uuid>& values,
                         const uuid& value, NumberFor&& number_for) {
    if (last_.size() <= column) {
      last_.resize(columns, {0, 0});
    }
    std::array<std::uint32_t, 2>& last = last_[column];
    if (last[0] != 0 && values[last[0]] == value) {
      return last[0];
    }
    if (last[1] != 0 && values[last[1]] == value) {
      std::swap(last[0], last[1]);
      return last[0];
    }
    const std::uint32_t number = number_for();
    last[1] = last[0];
    last[0] = number;
    return number;
  }

private:
  std::vector<std::array<std::uint32_t, 2>> last_;
};

} // namespace

CodeAssignmentStore::CodeAssignmentStore(const CodeAssignmentStore& other)
    : rows_(other.rows_), rowActivities_(other.rowActivities_), columnsByCode_(other.columnsByCode_),
      columns_(other.columns_) {}

CodeAssignmentStore& CodeAssignmentStore::operator=(const CodeAssignmentStore& other) {
  if (this != &other) {
    rows_ = other.rows_;
    rowActivities_ = other.rowActivities_;
    columnsByCode_ = other.columnsByCode_;
    columns_ = other.columns_;
    dropIndex();
  }
  return *this;
}

CodeAssignmentStore::~CodeAssignmentStore() = default;

// ---- Queries ----

uuid CodeAssignmentStore::valueOf(const uuid& activity, const uuid& code) const {
  const Column column = columnOf(code);
  return column == none ? uuid{} : columns_[column].values[numberIn(column, activity)];
}

CodeAssignmentStore::ValueNumber CodeAssignmentStore::numberIn(Column column, const uuid& activity) const {
  return numberAt(column, rowOf(activity));
}

std::vector<std::pair<uuid, std::vector<uuid>>>
CodeAssignmentStore::distinctValuesOf(std::span<const uuid> activities) const {
  std::vector<Row> rows;
  rows.reserve(activities.size());
  for (const uuid& activity : activities) {
    if (const Row row = rows_.find(activity); row != none) {
      rows.push_back(row);
    }
  }
  std::vector<std::pair<uuid, std::vector<uuid>>> result;
  std::vector<bool> seen;
  for (const CodeColumn& column : columns_) {
    seen.assign(column.values.size(), false);
    std::vector<uuid> held;
    for (const Row row : rows) {
      const ValueNumber number = column.cell(row);
      if (number != 0 && !seen[number]) {
        seen[number] = true;
        held.push_back(column.values[number]);
      }
    }
    if (!held.empty()) {
      result.emplace_back(column.code, std::move(held));
    }
  }
  return result;
}

CodeAssignmentMap CodeAssignmentStore::valuesOf(const uuid& activity) const {
  CodeAssignmentMap result;
  const Row row = rows_.find(activity);
  if (row == none) {
    return result;
  }
  std::vector<std::pair<uuid, uuid>> pairs;
  for (const CodeColumn& column : columns_) {
    if (const ValueNumber number = column.cell(row); number != 0) {
      pairs.emplace_back(column.code, column.values[number]);
    }
  }
  std::sort(pairs.begin(), pairs.end());
  result.insert(boost::container::ordered_unique_range, pairs.begin(), pairs.end());
  return result;
}

std::vector<uuid> CodeAssignmentStore::holdersOf(const uuid& code, const uuid& value) const {
  std::vector<uuid> holders;
  const Column column = columnsByCode_.find(code);
  if (column == none) {
    return holders;
  }
  const CodeColumn& held = columns_[column];
  const ValueNumber number = value.is_nil() ? none : held.numbers.find(value);
  if (number == none) {
    return holders;
  }
  holders.reserve(held.holders[number]);
  for (Row row = 0; row < held.cells.size(); ++row) {
    if (held.cells[row] == number) {
      holders.push_back(rowActivities_[row]);
    }
  }
  return holders;
}

CodeValueUsageCounts CodeAssignmentStore::usageCounts() const {
  CodeValueUsageCounts counts;
  for (const CodeColumn& column : columns_) {
    for (ValueNumber number = 1; number < column.values.size(); ++number) {
      counts.emplace(CodeValuePair{column.code, column.values[number]}, column.holders[number]);
    }
  }
  return counts;
}

const CodeValueIndex& CodeAssignmentStore::index() const {
  const std::lock_guard lock(indexMutex_);
  if (index_) {
    return *index_;
  }
  auto built = std::make_unique<CodeValueIndex>();
  // The rows in UUID order: a counting pass per column then gives each
  // value's holders already sorted.
  std::vector<Row> order(rowActivities_.size());
  std::iota(order.begin(), order.end(), Row{0});
  std::sort(order.begin(), order.end(),
            [this](Row a, Row b) { return rowActivities_[a] < rowActivities_[b]; });
  std::vector<uuid> sorted;
  std::vector<std::size_t> next;
  for (const CodeColumn& column : columns_) {
    next.assign(column.values.size() + 1, 0);
    for (ValueNumber number = 1; number < column.values.size(); ++number) {
      next[number + 1] = next[number] + column.holders[number];
    }
    sorted.resize(next.back());
    for (const Row row : order) {
      if (const ValueNumber number = column.cell(row); number != 0) {
        sorted[next[number]++] = rowActivities_[row];
      }
    }
    // Each value's holders now end where the next value's begin.
    std::size_t first = 0;
    for (ValueNumber number = 1; number < column.values.size(); ++number) {
      built->emplace(CodeValuePair{column.code, column.values[number]},
                     SortedUuidSet(std::span<const uuid>(sorted).subspan(first, next[number] - first)));
      first = next[number];
    }
  }
  index_ = std::move(built);
  return *index_;
}

// ---- Edits ----

CodeAssignmentStore::Row CodeAssignmentStore::rowFor(const uuid& activity) {
  const auto [row, added] = rows_.insert(activity, static_cast<Row>(rowActivities_.size()));
  if (added) {
    rowActivities_.push_back(activity);
  }
  return row;
}

CodeAssignmentStore::Column CodeAssignmentStore::columnFor(const uuid& code) {
  const auto [column, added] = columnsByCode_.insert(code, static_cast<Column>(columns_.size()));
  if (added) {
    CodeColumn& created = columns_.emplace_back();
    created.code = code;
    created.values.emplace_back();
    created.holders.push_back(0);
  }
  return column;
}

CodeAssignmentStore::Column CodeAssignmentStore::columnAfter(Column& last, const uuid& code) {
  if (last != none && last + 1 < columns_.size() && columns_[last + 1].code == code) {
    return ++last;
  }
  if (last == none || columns_[last].code != code) {
    last = columnFor(code);
  }
  return last;
}

CodeAssignmentStore::ValueNumber CodeAssignmentStore::numberFor(CodeColumn& column, const uuid& value) {
  if (value.is_nil()) {
    return 0;
  }
  const auto [number, added] = column.numbers.insert(value, static_cast<ValueNumber>(column.values.size()));
  if (added) {
    column.values.push_back(value);
    column.holders.push_back(0);
    if (index_) {
      index_->try_emplace(CodeValuePair{column.code, value});
    }
  }
  return number;
}

void CodeAssignmentStore::growCells(Row row, CodeColumn& column) {
  // To the rows' room, not one row more: a bulk load adding rows one by one
  // would otherwise grow every column at every row.
  column.cells.resize(std::max<std::size_t>(rowActivities_.capacity(), row + 1));
}

void CodeAssignmentStore::setCell(Row row, CodeColumn& column, ValueNumber number) {
  ValueNumber& cell = cellAt(row, column);
  const ValueNumber old = cell;
  cell = number;
  if (old != 0) {
    --column.holders[old];
  }
  if (number != 0) {
    ++column.holders[number];
  }
  if (index_) {
    const uuid& activity = rowActivities_[row];
    if (old != 0) {
      (*index_)[CodeValuePair{column.code, column.values[old]}].erase(activity);
    }
    if (number != 0) {
      (*index_)[CodeValuePair{column.code, column.values[number]}].insert(activity);
    }
  }
}

uuid CodeAssignmentStore::assign(const uuid& activity, const uuid& code, const uuid& value) {
  const Row row = rowFor(activity);
  CodeColumn& column = columns_[columnFor(code)];
  const ValueNumber number = numberFor(column, value);
  const uuid old = column.values[column.cell(row)];
  setCell(row, column, number);
  return old;
}

uuid CodeAssignmentStore::unassign(const uuid& activity, const uuid& code) {
  const Row row = rows_.find(activity);
  const Column found = columnsByCode_.find(code);
  if (row == none || found == none) {
    return uuid{};
  }
  CodeColumn& column = columns_[found];
  const ValueNumber old = column.cell(row);
  if (old == 0) {
    return uuid{};
  }
  setCell(row, column, 0);
  return column.values[old];
}

std::size_t CodeAssignmentStore::assignInBulk(std::span<const CodeAssignment> assignments,
                                              const std::vector<bool>& accepted, bool& changed) {
  // Grouped by activity and code, in their given order within a group: the
  // last of a group is the one that counts. Importers hand an activity's
  // assignments over together, so runs, not assignments, are ordered (stably,
  // and only when an activity has several), and each activity's few entries
  // are then ordered by column.
  std::vector<Run> runs;
  for (std::size_t first = 0; first < assignments.size();) {
    std::size_t end = first + 1;
    while (end < assignments.size() && assignments[end].activity == assignments[first].activity) {
      ++end;
    }
    runs.push_back(Run{static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end)});
    first = end;
  }
  const auto activity_less = [&assignments](const Run& a, const Run& b) {
    return assignments[a.first].activity < assignments[b.first].activity;
  };
  // Sorted runs, being whole, are of distinct activities.
  std::size_t activities = runs.size();
  if (!std::is_sorted(runs.begin(), runs.end(), activity_less)) {
    activities = bring_activity_runs_together(assignments, runs);
  }
  // A store that held no one (a file's load) gets room for every activity
  // at once, so that neither the row table nor the columns grow step by
  // step.
  if (rows_.size() == 0) {
    reserveRows(activities);
  }

  // A bulk load without an index keeps none; one with many changes drops it.
  std::unique_ptr<CodeValueIndex> kept_index;
  {
    const std::lock_guard lock(indexMutex_);
    kept_index = std::move(index_);
  }
  std::size_t index_edits = 0;
  std::size_t stored = 0;
  Column last_column = none;
  RecentValueNumbers recent;
  const auto number_of = [&](Column column, const uuid& value) {
    return recent.numberOf(column, columns_.size(), columns_[column].values, value,
                           [&] { return numberFor(columns_[column], value); });
  };
  std::vector<ColumnEntry> group;
  // One activity's group at a time.
  for (std::size_t run = 0; run < runs.size();) {
    // The rows lie anywhere in the row table: those of the activities
    // ahead start loading.
    if (run + row_slots_ahead < runs.size()) {
      rows_.prefetch(assignments[runs[run + row_slots_ahead].first].activity);
    }
    const uuid& activity = assignments[runs[run].first].activity;
    group.clear();
    for (; run < runs.size() && assignments[runs[run].first].activity == activity; ++run) {
      for (std::uint32_t index = runs[run].first; index < runs[run].end; ++index) {
        if (accepted[index]) {
          group.push_back(ColumnEntry{columnAfter(last_column, assignments[index].code), index});
        }
      }
    }
    order_by_column(group);
    Row row = rows_.find(activity);
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (i + 1 < group.size() && group[i + 1].column == group[i].column) {
        continue;
      }
      CodeColumn& column = columns_[group[i].column];
      const uuid& value = assignments[group[i].item].value;
      const ValueNumber old = row == none ? 0 : column.cell(row);
      if (column.values[old] == value) {
        continue;
      }
      changed = true;
      if (row == none) {
        // Held nothing before, and the value is not nil.
        row = rowFor(activity);
      }
      const ValueNumber number = number_of(group[i].column, value);
      if (old == 0) {
        // Held nothing: no holder count falls, and the store's index is
        // set aside (kept_index) while the edit runs.
        cellAt(row, column) = number;
        column.holders[number] += number != 0 ? 1 : 0;
      } else {
        setCell(row, column, number);
      }
      stored += number != 0 ? 1 : 0;
      if (kept_index && ++index_edits <= index_edits_in_place) {
        if (old != 0) {
          (*kept_index)[CodeValuePair{column.code, column.values[old]}].erase(activity);
        }
        if (number != 0) {
          (*kept_index)[CodeValuePair{column.code, value}].insert(activity);
        }
      }
    }
  }
  if (kept_index && index_edits <= index_edits_in_place) {
    const std::lock_guard lock(indexMutex_);
    index_ = std::move(kept_index);
  }
  return stored;
}

std::size_t CodeAssignmentStore::assignGroupsInBulk(std::span<const std::span<const CodeValuePair>> groups,
                                                    std::span<const GroupCodeAssignment> activities,
                                                    const std::vector<bool>& accepted, bool& changed) {
  // Activities each given once, and no index to keep edited: what
  // importers and a project file's reader hand over. Anything else takes the
  // general path.
  bool indexed = false;
  {
    const std::lock_guard lock(indexMutex_);
    indexed = index_ != nullptr;
  }
  if (indexed || !each_given_once(activities)) {
    std::vector<bool> kept;
    for (std::size_t i = 0; i < activities.size(); ++i) {
      kept.insert(kept.end(), groups[activities[i].group].size(), accepted[i]);
    }
    return assignInBulk(expandGroups(groups, activities), kept, changed);
  }

  struct Cell {
    Column column;
    ValueNumber number;
  };
  // At most a cell per pair of each group: room for them all at once, a
  // quarter of the room the pairs take, rather than growing by copies.
  std::vector<Cell> cells;
  cells.reserve(std::accumulate(groups.begin(), groups.end(), std::size_t{0},
                                [](std::size_t sum, std::span<const CodeValuePair> pairs) {
                                  return sum + pairs.size();
                                }));
  // Each group's cells in `cells`; first none until resolved.
  struct Range {
    std::uint32_t first = none;
    std::uint32_t end = none;
  };
  std::vector<Range> ranges(groups.size());
  std::vector<ColumnEntry> entries;
  Column last_column = none;
  RecentValueNumbers recent;
  // As the general path takes an activity's group: columns made in the
  // given order, ordered stably by column with the last of a column
  // winning, and a value numbered when first stored.
  const auto resolve = [&](std::uint32_t group) {
    const std::span<const CodeValuePair> pairs = groups[group];
    entries.clear();
    for (std::uint32_t k = 0; k < pairs.size(); ++k) {
      entries.push_back(ColumnEntry{columnAfter(last_column, pairs[k].first), k});
    }
    order_by_column(entries);
    Range& range = ranges[group];
    range.first = static_cast<std::uint32_t>(cells.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
      if (i + 1 < entries.size() && entries[i + 1].column == entries[i].column) {
        continue;
      }
      const Column column = entries[i].column;
      const uuid& value = pairs[entries[i].item].second;
      cells.push_back(Cell{column, recent.numberOf(column, columns_.size(), columns_[column].values, value,
                                                   [&] { return numberFor(columns_[column], value); })});
    }
    range.end = static_cast<std::uint32_t>(cells.size());
    return range;
  };
  // A store that held no one before (an import's first bulk edit) gets a
  // row for each activity holding a value: room for them all at once, so
  // that neither the row table nor the columns grow step by step, and no
  // activity (each given once) is looked for.
  const bool held_none = rows_.size() == 0;
  if (held_none) {
    reserveRows(static_cast<std::size_t>(std::count(accepted.begin(), accepted.end(), true)));
  }
  std::size_t stored = 0;
  for (std::size_t i = 0; i < activities.size(); ++i) {
    if (i + row_slots_ahead < activities.size()) {
      rows_.prefetch(activities[i + row_slots_ahead].activity);
    }
    if (!accepted[i]) {
      continue;
    }
    const auto& [activity, group] = activities[i];
    const Range range = ranges[group].first == none ? resolve(group) : ranges[group];
    Row row = held_none ? none : rows_.find(activity);
    if (row == none) {
      // Held nothing before: each value stored is a change, no holder count
      // falls, and there is no index to edit.
      for (std::uint32_t k = range.first; k < range.end; ++k) {
        const Cell cell = cells[k];
        if (cell.number == 0) {
          continue;
        }
        if (row == none) {
          row = rowFor(activity);
          changed = true;
        }
        CodeColumn& column = columns_[cell.column];
        cellAt(row, column) = cell.number;
        ++column.holders[cell.number];
        ++stored;
      }
      continue;
    }
    for (std::uint32_t k = range.first; k < range.end; ++k) {
      const Cell cell = cells[k];
      CodeColumn& column = columns_[cell.column];
      if (column.cell(row) == cell.number) {
        continue;
      }
      changed = true;
      setCell(row, column, cell.number);
      stored += cell.number != 0 ? 1 : 0;
    }
  }
  return stored;
}

std::vector<CodeAssignment> CodeAssignmentStore::expandGroups(std::span<const std::span<const CodeValuePair>> groups,
                                                              std::span<const GroupCodeAssignment> activities) {
  std::vector<CodeAssignment> expanded;
  for (const auto& [activity, group] : activities) {
    for (const auto& [code, value] : groups[group]) {
      expanded.push_back(CodeAssignment{activity, code, value});
    }
  }
  return expanded;
}

void CodeAssignmentStore::retain(const std::function<bool(const uuid& code, const uuid& value)>& kept) {
  std::vector<CodeColumn> columns;
  for (CodeColumn& column : columns_) {
    // Old value number -> new one; 0 for a dropped value.
    std::vector<ValueNumber> renumbered(column.values.size(), 0);
    CodeColumn next;
    next.code = column.code;
    next.values.emplace_back();
    next.holders.push_back(0);
    for (ValueNumber number = 1; number < column.values.size(); ++number) {
      if (kept(column.code, column.values[number])) {
        renumbered[number] = static_cast<ValueNumber>(next.values.size());
        next.values.push_back(column.values[number]);
        next.numbers.insert(column.values[number], renumbered[number]);
        next.holders.push_back(column.holders[number]);
      }
    }
    if (next.values.size() == 1) {
      continue;
    }
    next.cells = std::move(column.cells);
    for (ValueNumber& cell : next.cells) {
      cell = renumbered[cell];
    }
    columns.push_back(std::move(next));
  }
  columns_ = std::move(columns);

  // Entries left without a value go; the rest keep their order.
  std::vector<Row> new_rows(rowActivities_.size(), none);
  std::vector<uuid> activities;
  rows_.clear();
  for (Row row = 0; row < rowActivities_.size(); ++row) {
    const bool holds = std::any_of(columns_.begin(), columns_.end(),
                                   [row](const CodeColumn& column) { return column.cell(row) != 0; });
    if (holds) {
      new_rows[row] = static_cast<Row>(activities.size());
      rows_.insert(rowActivities_[row], new_rows[row]);
      activities.push_back(rowActivities_[row]);
    }
  }
  for (CodeColumn& column : columns_) {
    std::vector<ValueNumber> cells(activities.size(), 0);
    for (Row row = 0; row < column.cells.size(); ++row) {
      if (column.cells[row] != 0) {
        cells[new_rows[row]] = column.cells[row];
      }
    }
    column.cells = std::move(cells);
  }
  rowActivities_ = std::move(activities);
  rebuildColumnTable();
  dropIndex();
}

void CodeAssignmentStore::renameCode(const uuid& oldCode, const uuid& oldNone, const uuid& newCode,
                                     const uuid& newNone) {
  const Column found = columnsByCode_.find(oldCode);
  if (found == none) {
    return;
  }
  CodeColumn moved = std::move(columns_[found]);
  columns_.erase(columns_.begin() + found);
  rebuildColumnTable();
  dropIndex();
  CodeColumn& target = columns_[columnFor(newCode)];
  std::vector<ValueNumber> renumbered(moved.values.size(), 0);
  for (ValueNumber number = 1; number < moved.values.size(); ++number) {
    const uuid& value = moved.values[number];
    renumbered[number] = numberFor(target, value == oldNone ? newNone : value);
  }
  for (Row row = 0; row < moved.cells.size(); ++row) {
    if (moved.cells[row] != 0) {
      setCell(row, target, renumbered[moved.cells[row]]);
    }
  }
}

void CodeAssignmentStore::reserveRows(std::size_t count) {
  rows_.reserve(count);
  rowActivities_.reserve(count);
}

void CodeAssignmentStore::clear() {
  rows_.clear();
  rowActivities_.clear();
  columnsByCode_.clear();
  columns_.clear();
  dropIndex();
}

void CodeAssignmentStore::dropIndex() {
  const std::lock_guard lock(indexMutex_);
  index_.reset();
}

void CodeAssignmentStore::rebuildColumnTable() {
  columnsByCode_.clear();
  for (Column column = 0; column < columns_.size(); ++column) {
    columnsByCode_.insert(columns_[column].code, column);
  }
}

} // namespace tvx
