#pragma once

// What the model build puts into one row besides its vertical extent: the
// bars of an activity with their line heights and relationship anchors, and
// the grid cells of a row for every comparison. Internal to the build; the
// per-build plans resolve the layout's storepoint references once, so the
// per-activity work does no look-ups by UUID.

#include "tvx/render/gantt/gantt_model.hpp"

#include "tvx/core/column/cell.hpp"
#include "tvx/core/column/column_reduction.hpp"

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace tvx {
struct Bar;
class Storepoint;
} // namespace tvx

namespace tvx::render {

class GanttBarEvaluation;

// The heights of the bar lines of one group-tree node: carried from one
// activity of the node to the next, only growing and rising.
using GanttLineHeights = boost::container::small_vector<std::uint8_t, 4>;

// Bars deeper than this line add no line height: the heights are 8-bit
// and a stray line number must not make the list huge.
inline constexpr std::int32_t max_gantt_bar_line = 255;

// One bar of the layout that can apply to some activity: visible, and its
// storepoint present in the project.
struct GanttBarSource {
  const Bar* bar = nullptr;
  const Storepoint* storepoint = nullptr; // whose activities the bar draws
  bool ownStorepoint = false;       // the layout's storepoint: the activity itself
  std::uint64_t nameHash = 0;       // diagram_bar_name_hash of the bar's name
};

// The comparison storepoints of the layout, in order (null where the
// project has none), and whether each is the layout's own.
struct GanttComparisonSource {
  const Storepoint* storepoint = nullptr;
  bool ownStorepoint = false;
};

// Everything a build reads, resolved once. Shared by the model built and by
// rows taken out of it (GanttPlanRef).
struct GanttBuildPlan : std::enable_shared_from_this<GanttBuildPlan> {
  GanttBuildPlan(const Project& project, const GanttLayout& layout);
  ~GanttBuildPlan();
  // The cell context points into the plan.
  GanttBuildPlan(const GanttBuildPlan&) = delete;
  GanttBuildPlan& operator=(const GanttBuildPlan&) = delete;

  // The model reads the project; the filter, cell and graph interfaces take
  // it by non-const pointer without changing it.
  Project* project;
  const GanttLayout& layout;
  std::vector<GanttBarSource> bars;
  // Each bar line the bars draw on (index from 0) with the tallest of its
  // bars, as the plan was made: a node whose line heights reach all of
  // them can be raised by none of its rows.
  std::vector<std::pair<std::size_t, std::uint8_t>> barLines;
  std::vector<GanttComparisonSource> comparisons;
  CellContext cellContext;
  // The planned finishes the summary cells of every group level read, kept
  // while the rows are those the plan built (an update empties them).
  OriginalFinishes originalFinishes;
  double rowSize = 20.0;
  // The activity of each activity row in row order, appended by the walk:
  // a group's subtree holds a run of them, over which its summary cells
  // are computed when first read.
  std::vector<const Activity*> rowActivities;
  // The summary cells made so far, by the run of row activities they fold
  // (first, end): a heading whose one child group holds all its activities
  // folds the same run and takes the cells made for the other. Emptied with
  // the planned finishes.
  mutable std::map<std::pair<std::size_t, std::size_t>, GanttCellRows> summaries;
  // The plan of the rows a model already held when this plan's build
  // appended to them: those rows point at it.
  std::shared_ptr<const GanttBuildPlan> earlier;

  // The evaluation of the bars of deferred rows, made at the first one and
  // again after any change to the project: its passes keep what they read.
  GanttBarEvaluation& deferredBarEvaluation() const;

private:
  mutable std::unique_ptr<GanttBarEvaluation> deferredEvaluation_;
  mutable std::vector<std::uint32_t> deferredEvaluationChanges_;
};

// Fills the row's segments with their link segments and its line heights
// (a copy of the node's list after the activity's bars). Given a shared
// plan, a row whose bars cannot raise the node's line heights (whichever
// of them have times) leaves its segments to be worked out when first
// read; otherwise they are worked out now. The evaluation keeps its results
// for the row's activity.
void add_bar_segments(GanttActivityRow& row, const GanttBuildPlan& plan, GanttBarEvaluation& evaluation,
                      GanttLineHeights& nodeLineHeights, const std::shared_ptr<const GanttBuildPlan>& deferTo = {});

// Appends one cell row per comparison of the layout, in comparison order,
// for the activity's row.
void fill_comparison_cells(GanttCellRows& cellRows, const Activity& activity, const GanttBuildPlan& plan);

// Whether the layout's setting gives the group row summary cells.
bool has_gantt_summary_cells(const GanttLayout& layout, bool rolledUp);

// Appends one summary cell row per comparison of the layout, in comparison
// order, over the activities of a group row.
void fill_summary_cells(GanttCellRows& cellRows, std::span<const Activity* const> activities,
                        const GanttBuildPlan& plan);

// The flag bits of a cell.
std::uint8_t gantt_cell_flags(const Cell& cell);

// Fills the model's graph data (empty before) from its activity rows.
void add_gantt_graph_data(GanttModel& model, const GanttBuildPlan& plan);

} // namespace tvx::render
