#pragma once

#include "tvx/core/activity/activity_type.hpp"
#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/format/align.hpp"
#include "tvx/core/format/font.hpp"

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <optional>
#include <string_view>

namespace tvx {

class Activity;
class GanttLayout;
class OriginalFinishes;
class Storepoint;
enum class FieldCellRule : std::uint8_t;

// What one column shows for one activity. The text is a view into a
// literal or into the text caches of cell_text.hpp (valid for the run); a
// cell never owns it. A hidden cell keeps its value and text but is drawn
// without text.
struct Cell {
  std::string_view text;
  std::optional<ActivityData> value;
  FontStyle style = FontStyle::Normal;
  FontWeight weight = FontWeight::Normal;
  HAlign alignment = HAlign::Left;
  bool hidden = false;
};

// What every cell computation is given besides the tag and the activity:
// the Gantt layout of the cells (date format, baseline, comparisons,
// matching) and the storepoints of its comparisons, in their order, that
// variances against the comparison above or below may use (null where the
// project lacks one).
// Group cells may keep the activities' planned finishes they read in the
// finishes given (null: each read computes them).
struct CellContext {
  const GanttLayout& layout;
  boost::container::small_vector<const Storepoint*, 5> storepoints;
  OriginalFinishes* originalFinishes = nullptr;
  // The resource assignments of the row's activity, looked up once for all
  // its cells; null to look them up for each cell.
  ActivityAssignmentsMemo* assignments = nullptr;
};

// Pass as withText to have the cells' texts made; any other value leaves
// the texts empty (apart from the placeholders), for callers that need
// values only.
inline constexpr std::int32_t with_cell_text = 1;
inline constexpr std::int32_t without_cell_text = 0;

// The cell of a column for an activity: a field of the activity, the field
// of its counterpart in another storepoint (the empty cell without one), the
// variance against a compared storepoint, or the empty cell.
Cell cell_value(const ColumnDataTag& tag, const Activity& activity, const CellContext& context, std::int32_t withText);

// The cells of the kinds of activity data tag. A built-in field applies the
// grid's rules: the "Unscheduled" placeholder for schedule dates of an
// unscheduled activity, "N/A" for the floats of flags and hammocks, the "A"
// suffix on current dates that are actual, and hiding the start or finish
// dates that the activity's type does not have (and the floats of complete
// activities).
Cell target_cell(ActivityDataTarget target, const Activity& activity, const CellContext& context,
                 std::int32_t withText);
Cell resource_assignment_cell(const ResourceAssignmentTag& tag, const Activity& activity, const CellContext& context,
                              std::int32_t withText);
Cell code_assignment_cell(const CodeAssignmentTag& tag, const Activity& activity, const CellContext& context,
                          std::int32_t withText);
Cell user_defined_field_cell(const UserDefinedFieldTag& tag, const Activity& activity, const CellContext& context,
                             std::int32_t withText);

// A plain cell of the value: its text in the context layout's date format,
// the tag's alignment.
Cell value_cell(const ActivityDataTag& tag, std::optional<ActivityData> value, const DataContext& context,
                std::int32_t withText, bool hidden);
// A date with "A" after it; the empty cell for a value that is no date-time.
Cell actual_date_cell(const ActivityDataTag& tag, std::optional<ActivityData> value,
                      const DataContext& context, std::int32_t withText, bool hidden);
// An ordinal's count, with "A" after it when asked; the empty cell for a
// value that is no ordinal.
Cell ordinal_cell(const ActivityDataTag& tag, std::optional<ActivityData> value, const DataContext& context,
                  bool actualSuffix, std::int32_t withText, bool hidden);

// The placeholder a built-in field's cell shows in place of its value
// under the field's cell rule ("Unscheduled", "N/A"), if any.
std::optional<std::string_view> target_placeholder(FieldCellRule rule, const Activity& activity);

// The cell drawn for "Unscheduled" and "N/A": italic, right aligned, no
// value, its text whether or not texts were asked for.
Cell placeholder_cell(std::string_view text);

// The cell context of a layout: the storepoints of its comparisons, in
// their order, found in the project of the layout's storepoint (null
// where the project has none of that uuid).
CellContext layout_cell_context(const GanttLayout& layout);

// The data context of a cell: the activity, its storepoint and that
// storepoint's project, the layout, no resource.
DataContext cell_data_context(const Activity& activity, const GanttLayout& layout);
// The same with the cell context's memo of assignments.
DataContext cell_data_context(const Activity& activity, const CellContext& context);

// Task, start milestone, start flag and hammock have a start; task, finish
// milestone, finish flag and hammock a finish.
bool activity_type_has_start(ActivityType type);
bool activity_type_has_finish(ActivityType type);
// Whether an end of the early or of the late period is a special value.
bool is_unscheduled(const Activity& activity);
// Whether both ends of the late period are ordinary date-times.
bool is_late_period_scheduled(const Activity& activity);

} // namespace tvx
