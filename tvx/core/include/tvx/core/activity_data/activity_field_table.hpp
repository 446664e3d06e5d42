#pragma once

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/activity_data_kind.hpp"
#include "tvx/core/activity_data/activity_data_target.hpp"
#include "tvx/core/activity_data/data_context.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace tvx {

class Activity;
class ActivityFieldWrite;

// How a field's value is shown (activity_data_target_text).
enum class FieldTextStyle : std::int32_t {
  Text,            // as stored
  Uuid,            // the UUID's text
  ConstraintType,  // the type's name
  ActivityType,    // the type's name
  Date,            // the day in the layout's date format
  Period,          // "(first day, last day)"
  Span,            // count and unit
  CalendarOrdinal, // the ordinal's count
  WorkingOrdinal,  // the ordinal's count
  TrueFalse,       // "True" / "False"
  Currency,        // two decimals
  WholeNumber,     // a double rounded to a whole number
  Integer,         // plain decimal
  Percent,         // the percent text
  Calendar,        // the calendar's name
  CostAccount,     // the account's name
  Resources,       // the resources' names
  Predecessors,    // the relationship list
  Successors,      // the relationship list
  ActivityIds,     // the activities' IDs
  Storepoint,      // the storepoint's name
};

// How a typed text is read into the field (the parser of the target).
enum class FieldParseStyle : std::int32_t {
  None,            // computed from others: no text gives a value
  Text,            // as typed
  Uuid,
  Date,            // the date typed
  Next,            // the instant after the day typed
  Duration,
  WorkingOrdinal,  // the number typed is the ordinal
  Bool,
  Integer,
  Number,
  Percent,
  Currency,
  ConstraintType,
  ActivityType,
  Calendar,        // by exact name in the context's storepoint
  CostAccount,
  Resources,
  Predecessors,
  Successors,
  Storepoint,      // by exact name in the context's project
};

// How the grid shows a field's cell: the placeholder shown in place of its
// value, when it is hidden, and how an actual date or ordinal is marked.
enum class FieldCellRule : std::uint8_t {
  Plain,                  // the value, never hidden
  CurrentStart,           // "A" once started; hidden without a start
  CurrentFinish,          // "A" once finished; hidden without a finish
  Start,                  // hidden without a start
  Finish,                 // hidden without a finish
  ScheduledStart,         // "Unscheduled" when unscheduled; hidden without a start
  ScheduledFinish,        // "Unscheduled" when unscheduled; hidden without a finish
  CurrentStartOrdinal,    // "A" once started; hidden without a start
  CurrentFinishOrdinal,   // "A" once finished; hidden without a finish
  StartOrdinal,           // hidden without a start
  FinishOrdinal,          // hidden without a finish
  ScheduledStartOrdinal,  // "Unscheduled" when unscheduled; hidden without a start
  ScheduledFinishOrdinal, // "Unscheduled" when unscheduled; hidden without a finish
  Float,                  // "N/A" for flags and hammocks; hidden when complete
};

// How a group row reduces a field's cells (column_reduction): a plain fold
// of the activities' values, or a cell computed again from the group's
// dates.
enum class FieldGroupRule : std::uint8_t {
  None,             // no group value
  Minimum,          // the earliest or smallest
  Maximum,          // the latest or largest
  Sum,
  Average,
  AllNonZero,       // true when every activity's is
  CurrentDate,      // the earliest start or latest finish, "A" when actual
  OriginalDuration, // from the group's start to its latest planned finish
  WorkingDuration,  // the working time between the group's start and finish
  Float,            // the smaller of the start and finish floats
  PercentComplete,  // from the group's durations
};

inline constexpr int field_text_style_count = 21;
inline constexpr int field_parse_style_count = 20;

// Reads the field of the activity: a present value holds the row's kind.
using ActivityFieldReader = std::optional<ActivityData> (*)(const Activity& activity, const DataContext& context);

// Writes the checked value into the field; false when refused (the write
// has given the reason).
using ActivityFieldWriter = bool (*)(ActivityFieldWrite& write);

// One built-in activity field: everything the getter, parser, text, setter,
// the grid's cells and group rows and the look-ups by name and key know of
// it.
struct ActivityField {
  ActivityDataTarget target;
  std::string_view name;  // in column headers, dialogs and reports
  std::string_view key;   // in files and stored tags
  ActivityDataKind kind;  // of a present value
  FieldTextStyle text;
  FieldParseStyle parse;
  bool clearable;              // the setter takes an empty value
  FieldCellRule cell;          // in the grid
  FieldGroupRule group;        // in a group row
  ActivityFieldReader read;
  ActivityFieldWriter write;   // null for the fields computed from others

  constexpr bool settable() const { return write != nullptr; }
};

// Whether row N of a table keyed by an enumeration holds the key numbered N
// (the field table by target, the style tables by style).
template <class Row, std::size_t Size, class Key>
constexpr bool rows_in_key_order(const std::array<Row, Size>& rows, Key Row::*key) {
  for (std::size_t i = 0; i < Size; ++i) {
    if (static_cast<std::size_t>(rows[i].*key) != i) {
      return false;
    }
  }
  return true;
}

// The rows in target order: row N describes target N.
extern const std::array<ActivityField, activity_data_target_count> activity_field_table;

// The row of a target; null when it is out of range.
inline const ActivityField* find_activity_field(ActivityDataTarget target) {
  return is_valid_activity_data_target(target) ? &activity_field_table[static_cast<std::size_t>(target)] : nullptr;
}

} // namespace tvx
