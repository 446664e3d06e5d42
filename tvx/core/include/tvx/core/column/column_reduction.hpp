#pragma once

#include "tvx/core/column/cell.hpp"
#include "tvx/core/utilities/flat_hash_map.hpp"

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace tvx {

class DateFormat;

// The activities of one group row, in the group's order. The first one
// supplies the calendar and base unit for working-time reductions.
using GroupActivities = std::span<const Activity* const>;

// The plain folds of a column over a group, by cell operation.
enum class Reduction : std::uint8_t { Minimum, Maximum, Sum, Average, AllNonZero };

// A group cell computed again from the group's dates (durations, floats,
// percents complete, current dates).
using CellFunction = Cell (*)(const ColumnDataTag& tag, GroupActivities activities, const CellContext& context);
using ColumnReduction = std::variant<Reduction, CellFunction>;

// The cell of a column in a group row; the empty cell for an empty group
// and for a column without a group value.
Cell reduce_column(const ColumnDataTag& tag, GroupActivities activities, const CellContext& context);
// The cells of a whole group row, one per column in the columns' order, as
// reduce_column gives them: the folds every column builds on are made
// together in one pass over the activities.
std::vector<Cell> reduce_columns(std::span<const ColumnDataTag> columns, GroupActivities activities,
                                 const CellContext& context);
// How a column reduces: by its field for plain columns and columns of
// another storepoint; none for assignment, code and user-defined fields,
// variances and blank columns.
std::optional<ColumnReduction> column_reduction(const ColumnDataTag& tag);
std::optional<ColumnReduction> target_reduction(ActivityDataTarget target);

// The fold of the activities' cells (without text): cells without value
// and values the operation refuses are skipped. The average counts every
// activity except the refused ones, so activities without value weigh as
// zero.
std::optional<ActivityData> reduce_activity_data(Reduction reduction, const ColumnDataTag& tag,
                                                 GroupActivities activities, const CellContext& context);
std::optional<ActivityData> average_activity_data(const ColumnDataTag& tag, GroupActivities activities,
                                                  const CellContext& context);

// One plain fold of a group: a column's cells folded by a cell operation,
// over every activity or, for the floats, over the incomplete ones only.
struct GroupFold {
  Reduction reduction;
  ColumnDataTag tag;
  bool incompleteOnly = false;
};

// Several plain folds made in one pass over the activities, each activity
// read once for all of them: result i is what reduce_activity_data gives
// for fold i. The cell functions fold together what they build on.
std::vector<std::optional<ActivityData>> reduce_together(std::span<const GroupFold> folds,
                                                         GroupActivities activities, const CellContext& context);

// A tag of the same kind reading the target instead of its own field (the
// storepoint of a column of another storepoint or of a variance kept);
// Blank stays Blank. Group cells reduce the other fields they build on with
// it, in the same storepoint as the column.
ColumnDataTag with_target(const ColumnDataTag& tag, ActivityDataTarget target);

// Whether the column reads the target (logged as an error when not): the
// guard of the cell functions.
bool is_expected_data_tag(const ColumnDataTag& tag, ActivityDataTarget target);

// The cell functions. Current dates: the earliest start or latest finish,
// with "A" when it equals the group's actual one. Working durations: the
// working units from the group's start to the end of its finish day under
// the group calendar. Original Duration: from the group's current start to
// its latest planned finish. Floats: the smaller of the start and finish
// floats of the incomplete activities. Percents: (duration - remaining) /
// duration, within 0 to 1.
Cell reduce_current_date(const ColumnDataTag& tag, GroupActivities activities, const CellContext& context);
Cell reduce_working_duration(const ColumnDataTag& tag, GroupActivities activities, const CellContext& context);
Cell reduce_original_duration(const ColumnDataTag& tag, GroupActivities activities, const CellContext& context);
Cell reduce_float(const ColumnDataTag& tag, GroupActivities activities, const CellContext& context);
Cell reduce_percent_complete(const ColumnDataTag& tag, GroupActivities activities, const CellContext& context);
// The latest planned finish of the group: each scheduled task's or
// hammock's current start moved over its original duration in its own
// calendar (a start milestone or flag: its start); none when no activity
// contributes.
std::optional<DateTime> latest_original_finish(const ColumnDataTag& tag, GroupActivities activities,
                                               const CellContext& context);

// The planned finish latest_original_finish takes from each activity (none
// for an activity that does not contribute), computed once per activity and
// kept: the headings of every group level above an activity read it. Empty
// it whenever an activity kept may have changed.
class OriginalFinishes {
public:
  std::optional<DateTime> of(const Activity& activity);
  // Room for the finishes of that many activities without a rehash.
  void reserve(std::size_t count) { finishes_.reserve(count); }
  void clear() { finishes_.clear(); }

private:
  // One slot array: a heading over tens of thousands of activities fills
  // it without a node allocation an activity.
  FlatHashMap<const Activity*, std::optional<DateTime>> finishes_;
};

// Group cells kept between repaints: a cell is computed once per group and
// column and kept while the project's and the layout's change counters and
// the layout's date format stay as they were (any change empties the whole
// cache). The group key is the caller's name for the group (its path); the
// activities of one group must be given as the same sequence each time.
// The group cells a cell builds on (the group's start for its duration, for
// example) and the folds made for them are kept too and shared by the
// other columns of the row.
class GroupCellCache {
public:
  GroupCellCache();
  ~GroupCellCache();
  GroupCellCache(const GroupCellCache&) = delete;
  GroupCellCache& operator=(const GroupCellCache&) = delete;

  const Cell& cell(std::string_view group, const ColumnDataTag& tag, GroupActivities activities,
                   const CellContext& context);
  // The cells of a whole group row, one per column in the columns' order,
  // as cell gives them; the folds all the columns build on are made
  // together in one pass over the activities. The cells stay valid until
  // the cache is emptied.
  std::vector<const Cell*> cells(std::string_view group, std::span<const ColumnDataTag> columns,
                                 GroupActivities activities, const CellContext& context);
  // The cells kept, those built on included.
  std::size_t size() const;

private:
  struct Stamp;

  // The cells of one group row, and the folds made for them by the key of
  // their tag and reduction.
  struct Group {
    std::unordered_map<std::string, Cell> cells;
    std::unordered_map<std::string, std::optional<ActivityData>> folds;
  };

  // The group's entry, the cache emptied first when the model changed.
  Group& current_group(std::string_view group, GroupActivities activities, const CellContext& context);

  std::unique_ptr<Stamp> stamp_;
  std::unordered_map<std::string, Group> groups_;
};

} // namespace tvx
