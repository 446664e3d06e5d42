/*
 * Makes the text cells of gantt rows, one row of cells per comparison and one cell per column, and
 * finds the place and text of a single cell. Cells are either computed at once or put off: a
 * GanttRowCells notes a plan with an activity or a range of activities, and fill() later turns
 * that into cells. Activities and group summaries take separate paths, but both add a row for each
 * comparison, even an empty one. A position in the comparisons therefore stays valid as a position
 * in the cell rows.
 */
#include "gantt_row_content.hpp"

#include "tvx/render/diagram/gantt_item_ids.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/column/column_reduction.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>

namespace tvx::render {

namespace {

// The activity of another comparison storepoint that stands for the given
// one; the activity itself in the layout's own storepoint.
const Activity* counterpart(const Activity& activity, const GanttComparisonSource& comparison,
                            const GanttLayout& layout) {
  // Tested before the storepoint pointer, so an own-storepoint entry works whether or not that
  // pointer is set.
  if (comparison.ownStorepoint) return &activity;
  if (comparison.storepoint == nullptr) return nullptr;
  return layout.findComparedActivity(activity, *comparison.storepoint);
}

// The position of the first comparison of the activity's storepoint.
std::optional<std::size_t> comparison_of(const Activity& activity, const std::vector<Comparison>& comparisons) {
  const Storepoint* storepoint = activity.getStorepoint();
  if (storepoint == nullptr) return std::nullopt;
  const auto found = std::find_if(comparisons.begin(), comparisons.end(), [&](const Comparison& comparison) {
    return comparison.storepoint == storepoint->getUuid();
  });
  if (found == comparisons.end()) return std::nullopt;
  return static_cast<std::size_t>(found - comparisons.begin());
}

// If several columns carry an equal tag, the first one wins.
std::optional<std::size_t> column_of(const ColumnDataTag& tag, const GanttColumns& columns) {
  const std::vector<Column>& list = columns.columns();
  const auto found = std::find_if(list.begin(), list.end(), [&](const Column& column) { return column.data == tag; });
  if (found == list.end()) return std::nullopt;
  return static_cast<std::size_t>(found - list.begin());
}

} // namespace

// Packs the font and alignment of a cell into one byte. Any weight above Normal counts as bold,
// and a style other than Italic sets no bit.
std::uint8_t gantt_cell_flags(const Cell& cell) {
  std::uint8_t flags = 0;
  if (cell.style == FontStyle::Italic) flags |= gantt_cell_italic;
  if (cell.weight > FontWeight::Normal) flags |= gantt_cell_bold;
  switch (cell.alignment) {
  case HAlign::Left: flags |= gantt_cell_align_left; break;
  case HAlign::Center: flags |= gantt_cell_align_center; break;
  case HAlign::Right: flags |= gantt_cell_align_right; break;
  }
  return flags;
}

void fill_comparison_cells(GanttCellRows& cellRows, const Activity& activity, const GanttBuildPlan& plan) {
  const std::vector<Column>& columns = plan.layout.columns().columns();
  cellRows.reserve(plan.comparisons.size());
  for (const GanttComparisonSource& comparison : plan.comparisons) {
    // Added before the counterpart is looked up, so a comparison without one keeps an empty row.
    // With three comparisons and no counterpart in the second, the third still sits at index 2.
    GanttCellRow& cells = cellRows.emplace_back();
    const Activity* shown = counterpart(activity, comparison, plan.layout);
    if (shown == nullptr) continue;
    cells.reserve(columns.size());
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const Cell cell = cell_value(columns[i].data, *shown, plan.cellContext, with_cell_text);
      // The id takes the uuid of the row's own activity, not of the counterpart shown, so it
      // doesn't tell comparisons apart. The column index goes in as well as the column.
      const std::uint64_t id = gantt_cell_id(activity.getUuid(), columns[i], static_cast<std::int32_t>(i));
      // A hidden cell is still added, without text, so that the index of a cell equals the index
      // of its column.
      cells.push_back(GanttCell{id, cell.hidden ? std::string_view{} : cell.text, gantt_cell_flags(cell), 0});
    }
  }
}

// Only the address of the activity is kept, so it must still exist when fill() runs. The old rows
// are cleared because filling appends.
void GanttRowCells::defer(const std::shared_ptr<const GanttBuildPlan>& plan, const Activity& activity) {
  rows_.clear();
  plan_.borrow(plan);
  activity_ = &activity;
}

void GanttRowCells::deferSummary(const std::shared_ptr<const GanttBuildPlan>& plan, std::size_t first,
                                 std::size_t end) {
  rows_.clear();
  plan_.borrow(plan);
  // Null tells fill() to summarize the range [first_, end_) instead of one activity.
  activity_ = nullptr;
  first_ = first;
  end_ = end;
}

// Keeps the activity or range noted earlier and swaps only the plan. A range must therefore also
// fit the rowActivities of the new plan.
void GanttRowCells::redefer(const std::shared_ptr<const GanttBuildPlan>& plan) {
  rows_.clear();
  plan_.borrow(plan);
}

void GanttRowCells::fill() const {
  // Taken first: the plan is released once the cells are there.
  const auto taken = plan_.take(); // holds a copied row's share meanwhile
  const GanttBuildPlan* plan = taken.first;
  if (activity_ != nullptr) {
    fill_comparison_cells(rows_, *activity_, *plan);
    return;
  }
  // Summaries are shared through the plan by range, so groups that cover the same activities, such
  // as a group whose only child is another group, are computed once. A range of 4 to 9 takes five
  // activities, indices 4 to 8.
  const auto [kept, added] = plan->summaries.try_emplace(std::pair(first_, end_));
  if (added) {
    fill_summary_cells(kept->second, std::span(plan->rowActivities).subspan(first_, end_ - first_), *plan);
  }
  // Copied, not moved, since the entry in the plan may serve another group with the same range.
  rows_ = kept->second;
}

// A setting of 0 shows summaries on every group, 1 only on rolled-up groups, and any other value
// on none.
bool has_gantt_summary_cells(const GanttLayout& layout, bool rolledUp) {
  return layout.group_summary_cells == 0 || (layout.group_summary_cells == 1 && rolledUp);
}

void fill_summary_cells(GanttCellRows& cellRows, std::span<const Activity* const> activities,
                        const GanttBuildPlan& plan) {
  const GanttLayout& layout = plan.layout;
  // Kept between calls so that summarizing allocates nothing once grown.
  thread_local std::vector<const Activity*> counterparts;
  const std::vector<Column>& columns = layout.columns().columns();
  std::vector<ColumnDataTag> tags;
  tags.reserve(columns.size());
  for (const Column& column : columns) tags.push_back(column.data);
  cellRows.reserve(plan.comparisons.size());
  for (const GanttComparisonSource& comparison : plan.comparisons) {
    std::span<const Activity* const> shown = activities;
    if (!comparison.ownStorepoint) {
      // Drops what the previous comparison or an earlier call on this thread left behind.
      counterparts.clear();
      for (const Activity* activity : activities) {
        if (const Activity* other = counterpart(*activity, comparison, layout)) counterparts.push_back(other);
      }
      // Set only after the loop, because growing the vector could move the elements a span points
      // to.
      shown = counterparts;
    }
    GanttCellRow& cells = cellRows.emplace_back();
    if (shown.empty()) continue;
    // The folds all the columns build on are made in one pass.
    for (const Cell& cell : reduce_columns(tags, shown, plan.cellContext)) {
      // A summary belongs to no single activity, so its cells carry the id 0.
      cells.push_back(GanttCell{0, cell.text, gantt_cell_flags(cell), 0});
    }
  }
}

// Computes the summary of a group at once. The row at groupRow must be a GanttGroupRow, otherwise
// std::get throws. Call it after the group's subtree is added and before any later sibling, as the
// loop runs to the end of the rows. Nested group rows are skipped, but the activities below them
// count.
void summarize_gantt_group(std::size_t groupRow, GanttModel& model, const Project& project,
                           const GanttLayout& layout) {
  auto& group = std::get<GanttGroupRow>(model.rows[groupRow]);
  if (!has_gantt_summary_cells(layout, group.rolledUp)) return;
  std::vector<const Activity*> activities;
  // While the model is built the rows after the group are its subtree.
  for (std::size_t i = groupRow + 1; i < model.rows.size(); ++i) {
    if (const auto* row = std::get_if<GanttActivityRow>(&model.rows[i])) activities.push_back(row->activity);
  }
  GanttCellRows cellRows;
  fill_summary_cells(cellRows, activities, GanttBuildPlan(project, layout));
  group.cellRows = GanttRowCells(std::move(cellRows));
}

std::optional<CellRect> gantt_cell_rect(const Activity& activity, const ColumnDataTag& tag,
                                        const GanttColumns& columns, std::size_t groupingLevels,
                                        const GanttModel& model, const std::vector<Comparison>& comparisons) {
  const GanttActivityRow* row = model.findActivityRow(activity);
  if (row == nullptr) return std::nullopt;
  const std::optional<std::size_t> column = column_of(tag, columns);
  const std::optional<std::size_t> comparison = comparison_of(activity, comparisons);
  if (!column || !comparison) return std::nullopt;
  const std::vector<Column>& list = columns.columns();
  double x = static_cast<double>(groupingLevels) * columns.nest_padding;
  for (std::size_t i = 0; i < *column; ++i) x += list[i].width;
  // The comparisons split the row evenly; the divisor isn't zero because a comparison was found
  // above. With a top of 40, a bottom of 100 and three comparisons, each is 20 high and the second
  // starts at 60.
  const double height = (row->bottom - row->top) / static_cast<double>(comparisons.size());
  return CellRect{x, row->top + static_cast<double>(*comparison) * height, static_cast<double>(list[*column].width),
                  height};
}

std::optional<std::string> gantt_cell_text(const Activity& activity, const ColumnDataTag& tag,
                                           const GanttColumns& columns, const GanttModel& model,
                                           const std::vector<Comparison>& comparisons) {
  const GanttActivityRow* row = model.findActivityRow(activity);
  if (row == nullptr) return std::nullopt;
  const std::optional<std::size_t> comparison = comparison_of(activity, comparisons);
  if (!comparison || *comparison >= row->cellRows.size()) return std::nullopt;
  const std::optional<std::size_t> column = column_of(tag, columns);
  const GanttCellRow& cells = row->cellRows[*comparison];
  // The row of a comparison without a counterpart is empty and gives no text here, while a hidden
  // cell gives an empty string.
  if (!column || *column >= cells.size()) return std::nullopt;
  return std::string(cells[*column].cellText);
}

} // namespace tvx::render
