/*
 * Holds the rows of a Gantt chart and answers lookups on them. The vector rows is the base table:
 * visibleRows, parentRows and activityRows hold indices into it, so they are cleared and swapped
 * together with it. Row spans turn a y position into a visible line, and parentRows leads from a
 * row up to the root at index 0.
 */
#include "tvx/render/gantt/gantt_model.hpp"

#include "gantt_model_source.hpp"

#include "tvx/core/activity/activity.hpp"

#include <algorithm>

namespace tvx::render {

GanttModel::GanttModel() = default;
// Defaulted here because destroying source_ needs the complete Source type.
GanttModel::~GanttModel() = default;
GanttModel::GanttModel(GanttModel&&) noexcept = default;
GanttModel& GanttModel::operator=(GanttModel&&) noexcept = default;

// Leaves selectableStorepoint as it is, while swap exchanges it.
void GanttModel::clear() {
  rows.clear();
  activityRows.clear();
  visibleRows.clear();
  calendarSet.clear();
  graphData.clear();
  parentRows.clear();
  source_.reset();
}

void GanttModel::swap(GanttModel& other) noexcept {
  rows.swap(other.rows);
  std::swap(activityRows, other.activityRows);
  visibleRows.swap(other.visibleRows);
  calendarSet.swap(other.calendarSet);
  graphData.swap(other.graphData);
  parentRows.swap(other.parentRows);
  source_.swap(other.source_);
  std::swap(selectableStorepoint, other.selectableStorepoint);
}

const GanttGroupHeadingData& GanttGroupRow::headingOrRoot() const {
  static const GanttGroupHeadingData root;
  return heading ? *heading : root;
}

bool gantt_row_selectable(const GanttActivityRow& row, const Storepoint* storepoint) {
  return row.activity != nullptr && gantt_row_selectable(row.ownLine, row.activity->getStorepoint(), storepoint);
}

bool gantt_row_selectable(bool ownLine, const Storepoint* activityStorepoint, const Storepoint* storepoint) {
  return storepoint != nullptr && ownLine && activityStorepoint == storepoint;
}

const GanttActivityRow* GanttModel::findActivityRow(const Activity& activity) const {
  if (activity.getStorepoint() == nullptr) return nullptr;
  const auto found = activityRows.find(&activity);
  if (found == activityRows.end()) return nullptr;
  return std::get_if<GanttActivityRow>(&rows[found->second]);
}

double span_begin(const GanttRow& row) {
  return std::visit([](const auto& r) { return r.top; }, row);
}

double span_end(const GanttRow& row) {
  // A group's span stops at its heading; its bottom field also covers the rows under it.
  if (const auto* group = std::get_if<GanttGroupRow>(&row)) return group->headingBottom;
  return std::get<GanttActivityRow>(row).bottom;
}

// The result indexes visibleRows, not rows, and equals its size when y is past the last line. The
// binary search needs ascending span ends. With lines ending at 20 and 40, y = 20 gives 1.
std::size_t first_line_below(const GanttModel& model, double y) {
  const auto found = std::partition_point(model.visibleRows.begin(), model.visibleRows.end(),
                                          [&](std::size_t row) { return span_end(model.rows[row]) <= y; });
  return static_cast<std::size_t>(found - model.visibleRows.begin());
}

// Outermost first, without the row itself; empty for row 0, where the climb stops.
std::vector<std::size_t> enclosing_rows(const GanttModel& model, std::size_t row) {
  std::vector<std::size_t> enclosing;
  while (row != 0) {
    row = model.parentRows[row];
    enclosing.push_back(row);
  }
  std::reverse(enclosing.begin(), enclosing.end());
  return enclosing;
}

// The later time comes first: segments 3 to 5 and 4 to 9 give (9, 3). Empty without a row or
// segments.
std::optional<std::pair<DateTime, DateTime>> gantt_bar_extent(const Activity& activity, const GanttModel& model) {
  const GanttActivityRow* row = model.findActivityRow(activity);
  if (row == nullptr) return std::nullopt;
  std::optional<std::pair<DateTime, DateTime>> extent;
  for (const GanttBarSegment& segment : row->segments) {
    // A segment with one time counts as a point; at least one must be set.
    const DateTime& a = segment.startTime ? *segment.startTime : *segment.finishTime;
    const DateTime& b = segment.finishTime ? *segment.finishTime : *segment.startTime;
    const DateTime later = std::max(a, b);
    const DateTime earlier = std::min(a, b);
    if (!extent) {
      extent.emplace(later, earlier);
    } else {
      extent->first = std::max(extent->first, later);
      extent->second = std::min(extent->second, earlier);
    }
  }
  return extent;
}

} // namespace tvx::render
