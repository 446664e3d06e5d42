#include "tvx/core/column/column_reduction.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity_data/activity_field_table.hpp"
#include "tvx/core/calendar/calendar.hpp"
#include "tvx/core/column/alternative_storepoint.hpp"
#include "tvx/core/column/cell_operations.hpp"
#include "tvx/core/column/cell_text.hpp"
#include "tvx/core/column/column_alignment.hpp"
#include "tvx/core/column/column_data_tag_key.hpp"
#include "tvx/core/column/column_value.hpp"
#include "tvx/core/format/date_format.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <boost/container/small_vector.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace tvx {

namespace {

using Target = ActivityDataTarget;

// How a group row reduces a field, by the field table's group rule.
std::optional<ColumnReduction> reduction_of(FieldGroupRule rule) {
  switch (rule) {
  case FieldGroupRule::None:
    return std::nullopt;
  case FieldGroupRule::Minimum:
    return Reduction::Minimum;
  case FieldGroupRule::Maximum:
    return Reduction::Maximum;
  case FieldGroupRule::Sum:
    return Reduction::Sum;
  case FieldGroupRule::Average:
    return Reduction::Average;
  case FieldGroupRule::AllNonZero:
    return Reduction::AllNonZero;
  case FieldGroupRule::CurrentDate:
    return &reduce_current_date;
  case FieldGroupRule::OriginalDuration:
    return &reduce_original_duration;
  case FieldGroupRule::WorkingDuration:
    return &reduce_working_duration;
  case FieldGroupRule::Float:
    return &reduce_float;
  case FieldGroupRule::PercentComplete:
    return &reduce_percent_complete;
  }
  return std::nullopt;
}

// A fold step: the accumulated value combined with the next one in place.
using CellOperation = bool (*)(ActivityData&, const ActivityData&);

CellOperation operation_of(Reduction reduction) {
  switch (reduction) {
  case Reduction::Minimum:
    return &cell_minimum_into;
  case Reduction::Maximum:
    return &cell_maximum_into;
  case Reduction::Sum:
    return &cell_sum_into;
  case Reduction::Average:
    return &cell_average_sum_into;
  case Reduction::AllNonZero:
    return &cell_all_nonzero_into;
  }
  return &cell_minimum_into;
}

const Storepoint* group_storepoint(GroupActivities activities) {
  return activities.empty() ? nullptr : activities.front()->getStorepoint();
}

// No activity; the first activity's storepoint and its project; the layout.
DataContext group_data_context(GroupActivities activities, const CellContext& context) {
  Storepoint* storepoint = activities.empty() ? nullptr : activities.front()->getStorepoint();
  return DataContext{nullptr, storepoint ? storepoint->getProject() : nullptr, storepoint, &context.layout, nullptr};
}

// The working units between two instants under the group calendar, in the
// group unit; none without a calendar.
std::optional<BaseSpan> group_working_time(GroupActivities activities, DateTime from, DateTime to) {
  const Storepoint* storepoint = group_storepoint(activities);
  const Calendar* calendar = storepoint ? storepoint->getDefaultCalendar() : nullptr;
  if (calendar == nullptr) {
    return std::nullopt;
  }
  return calendar->workingDuration(Period(from, to, storepoint->getBaseUnit()));
}

// The date a group cell holds, when it holds an ordinary one.
std::optional<DateTime> group_date(const Cell& cell) {
  const DateTime* time = cell.value ? std::get_if<DateTime>(&*cell.value) : nullptr;
  return time && !time->is_special() ? std::optional<DateTime>(*time) : std::nullopt;
}

Cell group_cell(const ColumnDataTag& tag, Target target, GroupActivities activities, const CellContext& context) {
  return reduce_column(with_target(tag, target), activities, context);
}

Cell duration_cell(const std::optional<BaseSpan>& span) {
  if (!span) {
    return Cell{};
  }
  return Cell{int_text(span->count), ActivityData(*span), FontStyle::Normal, FontWeight::Normal, HAlign::Right, false};
}

Cell working_duration_between(GroupActivities activities, const Cell& start, const Cell& finish) {
  const std::optional<DateTime> from = group_date(start);
  const std::optional<DateTime> to = group_date(finish);
  if (!from || !to) {
    return Cell{};
  }
  return duration_cell(group_working_time(activities, *from, day_end(*to)));
}

std::optional<ActivityData> divided(const ActivityData& sum, std::int32_t count) {
  return std::visit(
      [count](const auto& value) -> std::optional<ActivityData> {
        using T = std::decay_t<decltype(value)>;
        if constexpr (std::is_same_v<T, std::int32_t>) {
          return ActivityData(static_cast<std::int32_t>(value / count));
        } else if constexpr (std::is_same_v<T, double>) {
          return ActivityData(value / count);
        } else if constexpr (std::is_same_v<T, BaseSpan> || std::is_same_v<T, Ordinal> ||
                             std::is_same_v<T, WorkingOrdinal>) {
          return ActivityData(T{static_cast<std::int32_t>(value.count / count), value.unit});
        } else if constexpr (std::is_same_v<T, percent_t>) {
          return ActivityData(percent_t{value.value / count});
        } else if constexpr (std::is_same_v<T, currency_t>) {
          const double amount = static_cast<double>(value.value) / 1000.0 / count * 1000.0;
          if (amount > 9.223372036854776e18) {
            return ActivityData(currency_t{std::numeric_limits<std::int64_t>::max()});
          }
          if (amount < -9.223372036854776e18) {
            return ActivityData(currency_t{std::numeric_limits<std::int64_t>::min()});
          }
          return ActivityData(currency_t{static_cast<std::int64_t>(std::llround(amount))});
        } else {
          return std::nullopt;
        }
      },
      sum);
}

// The start float and finish float targets of a float column, and the
// duration targets of the duration and percent columns.
struct FloatTargets {
  Target lateStart, earlyStart, lateFinish, earlyFinish;
};

std::optional<FloatTargets> float_targets(Target target) {
  if (target == Target::TotalFloat) {
    return FloatTargets{Target::LateStart, Target::EarlyStart, Target::LateFinish, Target::EarlyFinish};
  }
  if (target == Target::PathFloat) {
    return FloatTargets{Target::LatePathStart, Target::EarlyPathStart, Target::LatePathFinish,
                        Target::EarlyPathFinish};
  }
  return std::nullopt;
}

std::optional<Target> column_target(const ColumnDataTag& tag) {
  const std::optional<ActivityDataTag> field = activity_data_tag_of(tag);
  const Target* target = field ? std::get_if<Target>(&*field) : nullptr;
  return target ? std::optional<Target>(*target) : std::nullopt;
}

bool same_value(const std::optional<ActivityData>& a, const std::optional<ActivityData>& b) {
  return a && b && a->index() == b->index() && !cell_less(*a, *b) && !cell_less(*b, *a);
}

// The group cells and folds made so far while one group row is computed.
// The cell functions build on the same folds (durations on the group's
// start and finish, percents on two durations, current dates on actual
// ones), so with a memo each fold over the row's activities is made once
// per row, and the folds a cell function needs are made together in one
// pass.
struct GroupRowMemo {
  GroupActivities activities;
  std::unordered_map<std::string, Cell>* cells;
  std::unordered_map<std::string, std::optional<ActivityData>>* folds;
};
thread_local GroupRowMemo* active_memo = nullptr;

// Makes the memo the active one for its own lifetime.
class ActiveMemo {
public:
  explicit ActiveMemo(GroupRowMemo& memo) : outer_(std::exchange(active_memo, &memo)) {}
  ~ActiveMemo() { active_memo = outer_; }
  ActiveMemo(const ActiveMemo&) = delete;
  ActiveMemo& operator=(const ActiveMemo&) = delete;

private:
  GroupRowMemo* outer_;
};

// The active memo when it is the one of these activities.
GroupRowMemo* memo_of(GroupActivities activities) {
  GroupRowMemo* memo = active_memo;
  if (memo == nullptr || activities.data() != memo->activities.data() ||
      activities.size() != memo->activities.size()) {
    return nullptr;
  }
  return memo;
}

std::string fold_key(const GroupFold& fold) {
  std::string key = serialize_v1(fold.tag);
  key += '/';
  key += static_cast<char>('0' + static_cast<int>(fold.reduction));
  if (fold.incompleteOnly) {
    key += 'i';
  }
  return key;
}

// A plain fold of the group, kept for the row while a memo is active.
std::optional<ActivityData> group_fold(const GroupFold& fold, GroupActivities activities,
                                       const CellContext& context) {
  GroupRowMemo* memo = memo_of(activities);
  if (memo == nullptr) {
    return std::move(reduce_together(std::span(&fold, 1), activities, context).front());
  }
  std::string key = fold_key(fold);
  if (const auto found = memo->folds->find(key); found != memo->folds->end()) {
    return found->second;
  }
  std::optional<ActivityData> value = std::move(reduce_together(std::span(&fold, 1), activities, context).front());
  memo->folds->emplace(std::move(key), value);
  return value;
}

// A plain fold a cell function builds on, by the target it folds.
struct FoldNeed {
  Target target;
  Reduction reduction;
  bool incompleteOnly = false;
};
using FoldNeeds = boost::container::small_vector<FoldNeed, 8>;

// The folds over the incomplete activities a float builds on: the earliest
// starts and the latest finishes.
std::array<FoldNeed, 4> float_folds(const FloatTargets& targets) {
  return {FoldNeed{targets.lateStart, Reduction::Minimum, true}, FoldNeed{targets.earlyStart, Reduction::Minimum, true},
          FoldNeed{targets.lateFinish, Reduction::Maximum, true},
          FoldNeed{targets.earlyFinish, Reduction::Maximum, true}};
}

// The folds a row has not made yet, gathered to be made in one pass.
struct MissingFolds {
  std::vector<GroupFold> folds;
  std::vector<std::string> keys;

  // Adds the needed folds of the column's storepoint the memo lacks.
  void add(const ColumnDataTag& tag, const FoldNeeds& needs, const GroupRowMemo& memo) {
    for (const FoldNeed& need : needs) {
      GroupFold fold{need.reduction, with_target(tag, need.target), need.incompleteOnly};
      std::string key = fold_key(fold);
      if (!memo.folds->contains(key) && std::find(keys.begin(), keys.end(), key) == keys.end()) {
        folds.push_back(std::move(fold));
        keys.push_back(std::move(key));
      }
    }
  }

  // Makes them together and keeps them in the memo.
  void make(GroupRowMemo& memo, const CellContext& context) {
    if (folds.empty()) {
      return;
    }
    std::vector<std::optional<ActivityData>> values = reduce_together(folds, memo.activities, context);
    for (std::size_t index = 0; index < keys.size(); ++index) {
      memo.folds->emplace(std::move(keys[index]), std::move(values[index]));
    }
  }
};

// Makes in one pass over the activities the folds of the column's storepoint
// that the row has not made yet (only while a memo of them is active).
void prefold(const ColumnDataTag& tag, const FoldNeeds& needs, GroupActivities activities,
             const CellContext& context) {
  GroupRowMemo* memo = memo_of(activities);
  if (memo == nullptr) {
    return;
  }
  MissingFolds missing;
  missing.add(tag, needs, *memo);
  missing.make(*memo, context);
}

// The current date columns: the fold of the current date, and the actual
// date whose group cell marks it actual when equal.
struct CurrentDate {
  Target current;
  Target actual;
  Reduction reduction;
};
constexpr CurrentDate current_dates[] = {
    {Target::CurrentStart, Target::ActualStart, Reduction::Minimum},
    {Target::CurrentFinish, Target::ActualFinish, Reduction::Maximum},
    {Target::CurrentNext, Target::ActualNext, Reduction::Maximum},
    {Target::CurrentStartCalendarOrdinal, Target::ActualStartCalendarOrdinal, Reduction::Minimum},
    {Target::CurrentFinishCalendarOrdinal, Target::ActualFinishCalendarOrdinal, Reduction::Maximum},
};

const CurrentDate* current_date_of(std::optional<Target> target) {
  for (const CurrentDate& row : current_dates) {
    if (target == row.current) {
      return &row;
    }
  }
  return nullptr;
}

// The group start and finish a working duration column spans.
struct DurationBounds {
  Target start;
  Target finish;
};

std::optional<DurationBounds> working_duration_bounds(std::optional<Target> target) {
  if (target == Target::DurationAtCompletion) {
    return DurationBounds{Target::CurrentStart, Target::CurrentFinish};
  }
  if (target == Target::ActualDuration) {
    return DurationBounds{Target::ActualStart, Target::CompletedFinish};
  }
  if (target == Target::RemainingDuration) {
    return DurationBounds{Target::EarlyStart, Target::EarlyFinish};
  }
  return std::nullopt;
}

// The duration a percent complete column divides by.
std::optional<Target> percent_duration(std::optional<Target> target) {
  if (target == Target::AtCompletionPercentComplete) {
    return Target::DurationAtCompletion;
  }
  if (target == Target::OriginalPercentComplete) {
    return Target::OriginalDuration;
  }
  return std::nullopt;
}

// The plain folds the group cell of the target builds on, itself included.
// The floats fold their start and finish dates over the incomplete
// activities only.
void add_folds(Target target, FoldNeeds& needs) {
  const std::optional<ColumnReduction> reduction = target_reduction(target);
  if (!reduction) {
    return;
  }
  if (const auto* plain = std::get_if<Reduction>(&*reduction)) {
    needs.push_back(FoldNeed{target, *plain});
  } else if (const CurrentDate* row = current_date_of(target)) {
    needs.push_back(FoldNeed{row->current, row->reduction});
    add_folds(row->actual, needs);
  } else if (const std::optional<DurationBounds> bounds = working_duration_bounds(target)) {
    add_folds(bounds->start, needs);
    add_folds(bounds->finish, needs);
  } else if (target == Target::OriginalDuration) {
    add_folds(Target::CurrentStart, needs);
  } else if (const std::optional<Target> duration = percent_duration(target)) {
    add_folds(*duration, needs);
    add_folds(Target::RemainingDuration, needs);
  } else if (const std::optional<FloatTargets> bounds = float_targets(target)) {
    for (const FoldNeed& need : float_folds(*bounds)) {
      needs.push_back(need);
    }
  }
}

// Makes in one pass the folds the columns' cells build on that the row has
// not made yet, leaving out the columns whose cells the row keeps.
void prefold_row(std::span<const ColumnDataTag> columns, GroupRowMemo& memo, const CellContext& context) {
  MissingFolds missing;
  for (const ColumnDataTag& tag : columns) {
    const std::optional<Target> target = column_target(tag);
    if (!target || !column_reduction(tag) || memo.cells->contains(serialize_v1(tag))) {
      continue;
    }
    FoldNeeds needs;
    add_folds(*target, needs);
    missing.add(tag, needs, memo);
  }
  missing.make(memo, context);
}

Cell compute_group_cell(const ColumnDataTag& tag, GroupActivities activities, const CellContext& context) {
  const std::optional<ColumnReduction> reduction = column_reduction(tag);
  if (!reduction || activities.empty()) {
    return Cell{};
  }
  if (const CellFunction* function = std::get_if<CellFunction>(&*reduction)) {
    if (const std::optional<Target> target = column_target(tag)) {
      FoldNeeds needs;
      add_folds(*target, needs);
      prefold(tag, needs, activities, context);
    }
    return (*function)(tag, activities, context);
  }
  std::optional<ActivityData> value = group_fold(GroupFold{std::get<Reduction>(*reduction), tag}, activities, context);
  if (!value) {
    return Cell{};
  }
  Cell cell;
  cell.text = cell_text(*value, context.layout.dateFormat());
  cell.value = std::move(value);
  cell.alignment = column_alignment(tag, group_data_context(activities, context));
  return cell;
}

} // namespace

Cell reduce_column(const ColumnDataTag& tag, GroupActivities activities, const CellContext& context) {
  GroupRowMemo* memo = memo_of(activities);
  if (memo == nullptr) {
    // A row of its own: what the cell builds on is shared within it.
    std::unordered_map<std::string, Cell> cells;
    std::unordered_map<std::string, std::optional<ActivityData>> folds;
    GroupRowMemo own{activities, &cells, &folds};
    const ActiveMemo active(own);
    return compute_group_cell(tag, activities, context);
  }
  std::string key = serialize_v1(tag);
  if (const auto found = memo->cells->find(key); found != memo->cells->end()) {
    return found->second;
  }
  Cell cell = compute_group_cell(tag, activities, context);
  memo->cells->emplace(std::move(key), cell);
  return cell;
}

std::vector<Cell> reduce_columns(std::span<const ColumnDataTag> columns, GroupActivities activities,
                                 const CellContext& context) {
  std::unordered_map<std::string, Cell> cells;
  std::unordered_map<std::string, std::optional<ActivityData>> folds;
  GroupRowMemo memo{activities, &cells, &folds};
  const ActiveMemo active(memo);
  prefold_row(columns, memo, context);
  std::vector<Cell> made;
  made.reserve(columns.size());
  for (const ColumnDataTag& tag : columns) {
    made.push_back(reduce_column(tag, activities, context));
  }
  return made;
}

std::optional<ColumnReduction> column_reduction(const ColumnDataTag& tag) {
  if (std::holds_alternative<Variance>(tag) || std::holds_alternative<Blank>(tag)) {
    return std::nullopt;
  }
  const std::optional<Target> target = column_target(tag);
  return target ? target_reduction(*target) : std::nullopt;
}

std::optional<ColumnReduction> target_reduction(ActivityDataTarget target) {
  const ActivityField* field = find_activity_field(target);
  return field ? reduction_of(field->group) : std::nullopt;
}

std::optional<ActivityData> reduce_activity_data(Reduction reduction, const ColumnDataTag& tag,
                                                 GroupActivities activities, const CellContext& context) {
  const GroupFold fold{reduction, tag};
  return std::move(reduce_together(std::span(&fold, 1), activities, context).front());
}

std::optional<ActivityData> average_activity_data(const ColumnDataTag& tag, GroupActivities activities,
                                                  const CellContext& context) {
  return reduce_activity_data(Reduction::Average, tag, activities, context);
}

std::vector<std::optional<ActivityData>> reduce_together(std::span<const GroupFold> folds,
                                                         GroupActivities activities, const CellContext& context) {
  // Each fold is the left fold of the activities' cell values (made without
  // text) with its operation: cells without value are skipped, and so are
  // values the operation refuses, which are counted.
  struct Accumulator {
    CellOperation operation;
    std::optional<ActivityData> value;
    // Values refused, and activities a fold over the incomplete ones skips.
    std::size_t uncounted = 0;
  };
  boost::container::small_vector<Accumulator, 8> accumulators;
  for (const GroupFold& fold : folds) {
    accumulators.push_back(Accumulator{operation_of(fold.reduction), std::nullopt, 0});
  }
  // Folds of one column (a float's dates next to the row's own) share the
  // value read of each activity: the first fold of the column reads it.
  boost::container::small_vector<std::size_t, 8> reader(folds.size());
  for (std::size_t index = 0; index < folds.size(); ++index) {
    reader[index] = index;
    for (std::size_t earlier = 0; earlier < index; ++earlier) {
      if (folds[earlier].tag == folds[index].tag) {
        reader[index] = earlier;
        break;
      }
    }
  }
  // Each column's way of reading chosen once, not again for every cell.
  boost::container::small_vector<ColumnValueReader, 8> readers;
  for (const GroupFold& fold : folds) {
    readers.emplace_back(fold.tag);
  }
  boost::container::small_vector<std::optional<ActivityData>, 8> read(folds.size());
  boost::container::small_vector<bool, 8> isRead(folds.size());
  for (const Activity* activity : activities) {
    std::fill(isRead.begin(), isRead.end(), false);
    std::optional<bool> complete;
    const DataContext row = cell_data_context(*activity, context);
    for (std::size_t index = 0; index < folds.size(); ++index) {
      Accumulator& accumulator = accumulators[index];
      if (folds[index].incompleteOnly) {
        if (!complete) {
          complete = activity->isComplete();
        }
        if (*complete) {
          ++accumulator.uncounted;
          continue;
        }
      }
      const std::size_t source = reader[index];
      if (!isRead[source]) {
        read[source] = readers[source].read(*activity, row, context);
        isRead[source] = true;
      }
      const std::optional<ActivityData>& value = read[source];
      if (!value) {
        continue;
      }
      if (!accumulator.value) {
        accumulator.value = value;
      } else if (!accumulator.operation(*accumulator.value, *value)) {
        ++accumulator.uncounted;
      }
    }
  }
  std::vector<std::optional<ActivityData>> results;
  results.reserve(folds.size());
  for (std::size_t index = 0; index < folds.size(); ++index) {
    Accumulator& accumulator = accumulators[index];
    if (folds[index].reduction != Reduction::Average) {
      results.push_back(std::move(accumulator.value));
      continue;
    }
    // Every activity folded counts, those without value as zero, except
    // the ones whose values the sum refuses.
    const auto count = static_cast<std::int32_t>(activities.size() - accumulator.uncounted);
    results.push_back(accumulator.value && count != 0 ? divided(*accumulator.value, count) : std::nullopt);
  }
  return results;
}

ColumnDataTag with_target(const ColumnDataTag& tag, ActivityDataTarget target) {
  return std::visit(
      [target](const auto& kind) -> ColumnDataTag {
        using Kind = std::decay_t<decltype(kind)>;
        if constexpr (std::is_same_v<Kind, ActivityDataTag>) {
          return ActivityDataTag{target};
        } else if constexpr (std::is_same_v<Kind, Blank>) {
          return kind;
        } else {
          Kind moved = kind;
          moved.tag = ActivityDataTag{target};
          return moved;
        }
      },
      tag);
}

bool is_expected_data_tag(const ColumnDataTag& tag, ActivityDataTarget target) {
  if (std::holds_alternative<Blank>(tag)) {
    TVX_LOG_ERROR("Attempt to reduce column that has no data tag");
    return false;
  }
  if (column_target(tag) != target) {
    TVX_LOG_ERROR("Attempt to reduce column with incorrect data tag");
    return false;
  }
  return true;
}

Cell reduce_working_duration(const ColumnDataTag& tag, GroupActivities activities, const CellContext& context) {
  const std::optional<DurationBounds> bounds = working_duration_bounds(column_target(tag));
  if (!bounds) {
    is_expected_data_tag(tag, Target::DurationAtCompletion);
    return Cell{};
  }
  if (activities.empty()) {
    return Cell{};
  }
  return working_duration_between(activities, group_cell(tag, bounds->start, activities, context),
                                  group_cell(tag, bounds->finish, activities, context));
}

namespace {

// The activity's planned finish: its current start moved over its original
// duration in its own calendar (a start milestone or flag: its start); none
// for finish milestones and flags, unscheduled activities and activities
// without calendar or storepoint.
std::optional<DateTime> original_finish(const Activity& activity) {
  const DateTime start = activity.currentPeriod().begin();
  const ActivityType type = activity.getType();
  if (start.is_special() || type == ActivityType::FinishMilestone || type == ActivityType::FinishFlag ||
      static_cast<std::int32_t>(type) >= activity_type_count) {
    return std::nullopt;
  }
  Calendar* calendar = activity.getCalendar();
  const Storepoint* storepoint = activity.getStorepoint();
  if (calendar == nullptr || storepoint == nullptr) {
    return std::nullopt;
  }
  const BaseSpan duration = type == ActivityType::StartMilestone || type == ActivityType::StartFlag
                                ? BaseSpan{0, storepoint->getBaseUnit()}
                                : activity.getOriginalDuration();
  // A zero duration finishes where it starts; stepping back over -1
  // units would end before the start.
  return duration.count == 0 ? start : calendar->finishFromStart(start, duration);
}

}

std::optional<DateTime> OriginalFinishes::of(const Activity& activity) {
  const auto [at, added] = finishes_.try_emplace(&activity);
  if (added) {
    at->second = original_finish(activity);
  }
  return at->second;
}

std::optional<DateTime> latest_original_finish(const ColumnDataTag& tag, GroupActivities activities,
                                               const CellContext& context) {
  const auto* other = std::get_if<AlternativeStorepointActivityDataTag>(&tag);
  if (context.originalFinishes) {
    // A heading over tens of thousands of activities keeps them all: the
    // slot array is made once for them, not grown step by step.
    context.originalFinishes->reserve(activities.size());
  }
  DateTime latest(boost::date_time::neg_infin);
  for (const Activity* row : activities) {
    const Activity* activity = other ? alternative_activity(context.layout, *row, other->storepoint) : row;
    if (activity == nullptr) {
      continue;
    }
    const std::optional<DateTime> finish =
        context.originalFinishes ? context.originalFinishes->of(*activity) : original_finish(*activity);
    if (finish) {
      latest = std::max(latest, *finish);
    }
  }
  if (latest.is_special()) {
    return std::nullopt;
  }
  return latest;
}

Cell reduce_original_duration(const ColumnDataTag& tag, GroupActivities activities, const CellContext& context) {
  if (!is_expected_data_tag(tag, Target::OriginalDuration) || activities.empty()) {
    return Cell{};
  }
  const Cell start = group_cell(tag, Target::CurrentStart, activities, context);
  const std::optional<DateTime> finish = latest_original_finish(tag, activities, context);
  const std::optional<DateTime> from = group_date(start);
  if (!from || !finish) {
    return Cell{};
  }
  return duration_cell(group_working_time(activities, *from, day_end(*finish)));
}

Cell reduce_float(const ColumnDataTag& tag, GroupActivities activities, const CellContext& context) {
  const std::optional<Target> target = column_target(tag);
  const std::optional<FloatTargets> targets = target ? float_targets(*target) : std::nullopt;
  if (!targets) {
    is_expected_data_tag(tag, Target::TotalFloat);
    return Cell{};
  }
  // The four folds over the incomplete activities, made in one pass, or
  // with the rest of the row when the row's folds are made together.
  std::unordered_map<std::string, Cell> cells;
  std::unordered_map<std::string, std::optional<ActivityData>> folds;
  GroupRowMemo own{activities, &cells, &folds};
  std::optional<ActiveMemo> active;
  if (memo_of(activities) == nullptr) {
    active.emplace(own);
  }
  const std::array<FoldNeed, 4> needs = float_folds(*targets);
  prefold(tag, FoldNeeds(needs.begin(), needs.end()), activities, context);
  std::array<std::optional<DateTime>, 4> dates;
  for (std::size_t index = 0; index < needs.size(); ++index) {
    const GroupFold fold{needs[index].reduction, with_target(tag, needs[index].target), true};
    const std::optional<ActivityData> value = group_fold(fold, activities, context);
    const DateTime* time = value ? std::get_if<DateTime>(&*value) : nullptr;
    if (time && !time->is_special()) {
      dates[index] = *time;
    }
  }
  const auto& [lateStart, earlyStart, lateFinish, earlyFinish] = dates;
  // The calendar and unit come from the whole group's first activity.
  std::optional<BaseSpan> startFloat;
  std::optional<BaseSpan> finishFloat;
  if (lateStart && earlyStart) {
    startFloat = group_working_time(activities, *earlyStart, *lateStart);
  }
  if (lateFinish && earlyFinish) {
    finishFloat = group_working_time(activities, day_end(*earlyFinish), day_end(*lateFinish));
  }
  if (startFloat && finishFloat) {
    return duration_cell(*finishFloat < *startFloat ? finishFloat : startFloat);
  }
  return duration_cell(startFloat ? startFloat : finishFloat);
}

Cell reduce_percent_complete(const ColumnDataTag& tag, GroupActivities activities, const CellContext& context) {
  const std::optional<Target> duration = percent_duration(column_target(tag));
  if (!duration) {
    is_expected_data_tag(tag, Target::AtCompletionPercentComplete);
    return Cell{};
  }
  if (activities.empty()) {
    return Cell{};
  }
  const Cell whole = group_cell(tag, *duration, activities, context);
  const Cell remaining = group_cell(tag, Target::RemainingDuration, activities, context);
  const BaseSpan* a = whole.value ? std::get_if<BaseSpan>(&*whole.value) : nullptr;
  const BaseSpan* r = remaining.value ? std::get_if<BaseSpan>(&*remaining.value) : nullptr;
  if (a == nullptr || r == nullptr) {
    return Cell{};
  }
  double fraction = 0.0;
  if (a->count != 0) {
    fraction = (static_cast<double>(a->count) - static_cast<double>(r->count)) / static_cast<double>(a->count);
    if (fraction >= 1.0) {
      fraction = 1.0;
    }
    if (!(fraction > 0.0)) {
      fraction = 0.0;
    }
  }
  const percent_t percent{fraction};
  return Cell{percent_text(percent), ActivityData(percent), FontStyle::Normal, FontWeight::Normal, HAlign::Right,
              false};
}

Cell reduce_current_date(const ColumnDataTag& tag, GroupActivities activities, const CellContext& context) {
  const CurrentDate* row = current_date_of(column_target(tag));
  if (row == nullptr || std::holds_alternative<Blank>(tag)) {
    return Cell{};
  }
  const std::optional<ActivityData> value = group_fold(GroupFold{row->reduction, tag}, activities, context);
  if (!value) {
    return Cell{};
  }
  const DataContext data = group_data_context(activities, context);
  const ActivityDataTag field{row->current};
  const bool ordinal = std::holds_alternative<Ordinal>(*value) || std::holds_alternative<WorkingOrdinal>(*value);
  const Cell actual = group_cell(tag, row->actual, activities, context);
  if (same_value(actual.value, value)) {
    return ordinal ? ordinal_cell(field, value, data, true, with_cell_text, false)
                   : actual_date_cell(field, value, data, with_cell_text, false);
  }
  if (ordinal) {
    return ordinal_cell(field, value, data, false, with_cell_text, false);
  }
  Cell cell;
  cell.text = cell_text(*value, context.layout.dateFormat());
  cell.value = value;
  cell.alignment = column_alignment(tag, data);
  return cell;
}

// ---- GroupCellCache ----

struct GroupCellCache::Stamp {
  std::uint64_t project = 0;
  std::int32_t layout = 0;
  DateFormat format;
};

GroupCellCache::GroupCellCache() = default;
GroupCellCache::~GroupCellCache() = default;

GroupCellCache::Group& GroupCellCache::current_group(std::string_view group, GroupActivities activities,
                                                     const CellContext& context) {
  const Storepoint* storepoint = group_storepoint(activities);
  const Project* project = storepoint ? storepoint->getProject() : nullptr;
  const std::uint64_t projectRevision = project ? project->revisionHash() : 0;
  const std::int32_t layoutRevision = context.layout.revision();
  if (!stamp_ || stamp_->project != projectRevision || stamp_->layout != layoutRevision ||
      !(stamp_->format == context.layout.dateFormat())) {
    groups_.clear();
    stamp_ = std::make_unique<Stamp>(Stamp{projectRevision, layoutRevision, context.layout.dateFormat()});
  }
  return groups_[std::string(group)];
}

std::vector<const Cell*> GroupCellCache::cells(std::string_view group, std::span<const ColumnDataTag> columns,
                                               GroupActivities activities, const CellContext& context) {
  Group& row = current_group(group, activities, context);
  {
    // The folds of every column not kept yet, made in one pass.
    GroupRowMemo memo{activities, &row.cells, &row.folds};
    const ActiveMemo active(memo);
    prefold_row(columns, memo, context);
  }
  std::vector<const Cell*> made;
  made.reserve(columns.size());
  for (const ColumnDataTag& tag : columns) {
    made.push_back(&cell(group, tag, activities, context));
  }
  return made;
}

const Cell& GroupCellCache::cell(std::string_view group, const ColumnDataTag& tag, GroupActivities activities,
                                 const CellContext& context) {
  Group& row = current_group(group, activities, context);
  std::string key = serialize_v1(tag);
  if (const auto found = row.cells.find(key); found != row.cells.end()) {
    return found->second;
  }
  // The folds this cell builds on are kept with it, for the other columns.
  GroupRowMemo memo{activities, &row.cells, &row.folds};
  const ActiveMemo active(memo);
  Cell cell = reduce_column(tag, activities, context);
  return row.cells.try_emplace(std::move(key), std::move(cell)).first->second;
}

std::size_t GroupCellCache::size() const {
  std::size_t count = 0;
  for (const auto& group : groups_) {
    count += group.second.cells.size();
  }
  return count;
}

} // namespace tvx
