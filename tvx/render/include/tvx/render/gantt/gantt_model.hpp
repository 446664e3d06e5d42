#pragma once

// The laid-out content of one Gantt chart: a row per group heading and per
// activity of the layout's group tree, in tree order, with vertical extents
// in display-list units (y grows downward from 0 at the top of the first
// row), the bars and grid cells of each activity, and the data the grid,
// diagram, relationship lines, shading and graph scenes read. The model
// does not filter, sort or group: it is given the tree grouping built
// (gantt_group_tree for a Gantt layout, the tree its rows are read from).

#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/activity_data/data_context.hpp"
#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/layout/graph_element_data.hpp"
#include "tvx/core/layout/group_path.hpp"
#include "tvx/core/layout/grouping.hpp"
#include "tvx/core/time/span.hpp"
#include "tvx/core/utilities/flat_hash_map.hpp"

#include <boost/container/small_vector.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace tvx {
class Activity;
class Calendar;
class GanttColumns;
class GanttLayout;
class Project;
class TimescaledGraphElement;
struct Comparison;
} // namespace tvx

namespace tvx::render {

class PlatformSpecifics;

// One bar of an activity. The name is a view of the layout's bar name (valid
// while the layout's bar list is unchanged); scenes look the bar's style up
// by it. A stored segment has a start, a finish or both.
struct GanttBarSegment {
  std::string_view barName;
  std::uint64_t startHandleId = 0;
  std::optional<DateTime> startTime;
  std::uint64_t finishHandleId = 0;
  std::optional<DateTime> finishTime;
};

struct GanttBuildPlan;

// The build plan a row's deferred content is worked out from. A row the
// build makes in its model only points at the plan, which the model keeps:
// a shared count per row was two atomic steps for each of a hundred
// thousand rows at every build and as many when the rows went. A row copied
// or moved shares in the plan, so that it may outlive the model.
class GanttPlanRef {
public:
  GanttPlanRef() = default;
  GanttPlanRef(const GanttPlanRef& other);
  GanttPlanRef(GanttPlanRef&& other) noexcept;
  GanttPlanRef& operator=(const GanttPlanRef& other);
  GanttPlanRef& operator=(GanttPlanRef&& other) noexcept;
  ~GanttPlanRef();

  // Points at the plan, whose owner keeps it while this refers to it.
  void borrow(const std::shared_ptr<const GanttBuildPlan>& plan);
  const GanttBuildPlan* get() const { return plan_; }
  // The plan, now left, with what keeps it alive for the caller's use.
  std::pair<const GanttBuildPlan*, std::shared_ptr<const GanttBuildPlan>> take();

private:
  const GanttBuildPlan* plan_ = nullptr;
  std::shared_ptr<const GanttBuildPlan> shared_; // set in copies and moves only
};

// The bars of an activity row, with the segments whose ends relationship
// lines attach to. A built model works them out when first read, from the
// project and layout it was built from, for the rows a frame, a printout or
// a hit test reaches (the row heights need only the bars' filters), and
// keeps them until the model is rebuilt or cleared; rows put together by
// hand hold what is put in. Reading through a const row fills the cache,
// so a model is not read by two threads at once.
class GanttBarSegments {
public:
  // Room for one bar in the row: of a hundred thousand rows only those shown
  // get their bars, and the others' room is memory the build touches.
  using Segments = boost::container::small_vector<GanttBarSegment, 1>;
  using const_iterator = Segments::const_iterator;

  std::size_t size() const { return segments().size(); }
  bool empty() const { return segments().empty(); }
  const GanttBarSegment& operator[](std::size_t i) const { return segments()[i]; }
  GanttBarSegment& operator[](std::size_t i) { return segments()[i]; }
  const_iterator begin() const { return segments().begin(); }
  const_iterator end() const { return segments().end(); }
  void push_back(const GanttBarSegment& segment) { segments().push_back(segment); }

  // The segment whose start (finish) relationship lines attach to; empty
  // without one.
  std::optional<std::uint8_t> linkStart() const {
    segments();
    return linkStart_;
  }
  std::optional<std::uint8_t> linkFinish() const {
    segments();
    return linkFinish_;
  }
  void setLinkStart(std::optional<std::uint8_t> segment) {
    segments();
    linkStart_ = segment;
  }
  void setLinkFinish(std::optional<std::uint8_t> segment) {
    segments();
    linkFinish_ = segment;
  }

  // Whether the bars are still to be worked out.
  bool pending() const { return plan_.get() != nullptr; }
  // Leaves the bars of the activity to be worked out by the plan when
  // first read (the model build, whose model keeps the plan).
  void defer(const std::shared_ptr<const GanttBuildPlan>& plan, const Activity& activity);

private:
  Segments& segments() const {
    if (plan_.get() != nullptr) fill();
    return segments_;
  }
  void fill() const;

  mutable Segments segments_;
  mutable std::optional<std::uint8_t> linkStart_;
  mutable std::optional<std::uint8_t> linkFinish_;
  mutable GanttPlanRef plan_;
  const Activity* activity_ = nullptr;
};

// Bits of GanttCell::cellFlags.
inline constexpr std::uint8_t gantt_cell_italic = 1U << 0;
inline constexpr std::uint8_t gantt_cell_bold = 1U << 1;
inline constexpr std::uint8_t gantt_cell_align_left = 1U << 2;
inline constexpr std::uint8_t gantt_cell_align_center = 1U << 3;
inline constexpr std::uint8_t gantt_cell_align_right = 1U << 4;

// The horizontal alignment of a text box for the flags: 0 left (also
// without an alignment bit), 1 centre, 2 right.
constexpr std::uint8_t gantt_cell_text_alignment(std::uint8_t flags) {
  if ((flags & gantt_cell_align_center) != 0) return 1;
  if ((flags & gantt_cell_align_right) != 0) return 2;
  return 0;
}

// One cached grid cell. The text is a view of the cell's text (the cell
// text caches keep it valid for the run).
struct GanttCell {
  std::uint64_t cellId = 0; // 0 for group summary cells
  std::string_view cellText;
  std::uint8_t cellFlags = 0;
  // Set by the chart window when the text differs from the previous
  // model's cell with the same id.
  std::uint8_t changed = 0;
};

// The cells of one comparison line of a row, one per column in column
// order; empty when the activity has no counterpart in that comparison.
// The lines of a row are held apart from it: a row is small to build
// (100,000 of them per build), and only the rows shown get cells.
using GanttCellRow = boost::container::small_vector<GanttCell, 8>;
using GanttCellRows = std::vector<GanttCellRow>;

// The cell rows of a row: an activity's cells, or a group's summary cells
// over the activities of its subtree. A built model computes them when they
// are first read, from the project and layout it was built from (a frame
// shows a few rows of many, and the root's summary is never shown), and
// keeps them until the model is rebuilt or cleared; rows put together by
// hand hold what is put in. Reading through a const row fills the cache,
// so a model is not read by two threads at once.
class GanttRowCells {
public:
  using iterator = GanttCellRows::iterator;
  using const_iterator = GanttCellRows::const_iterator;

  GanttRowCells() = default;
  explicit GanttRowCells(GanttCellRows rows) : rows_(std::move(rows)) {}

  std::size_t size() const { return rows().size(); }
  bool empty() const { return rows().empty(); }
  const GanttCellRow& operator[](std::size_t i) const { return rows()[i]; }
  GanttCellRow& operator[](std::size_t i) { return rows()[i]; }
  const_iterator begin() const { return rows().begin(); }
  const_iterator end() const { return rows().end(); }
  iterator begin() { return rows().begin(); }
  iterator end() { return rows().end(); }
  GanttCellRow& emplace_back() { return rows().emplace_back(); }
  void push_back(GanttCellRow cells) { rows().push_back(std::move(cells)); }

  // Whether the cells are still to be computed.
  bool pending() const { return plan_.get() != nullptr; }
  // Leaves the cells of the activity to be computed by the plan when first
  // read (the model build, whose model keeps the plan).
  void defer(const std::shared_ptr<const GanttBuildPlan>& plan, const Activity& activity);
  // Leaves the summary cells over the plan's row activities first ..
  // end - 1 to be computed when first read.
  void deferSummary(const std::shared_ptr<const GanttBuildPlan>& plan, std::size_t first, std::size_t end);
  // Leaves the cells a build deferred (the same activity or summary range)
  // to be computed again from the plan when next read.
  void redefer(const std::shared_ptr<const GanttBuildPlan>& plan);

private:
  GanttCellRows& rows() const {
    if (plan_.get() != nullptr) fill();
    return rows_;
  }
  void fill() const;

  mutable GanttCellRows rows_;
  mutable GanttPlanRef plan_;
  const Activity* activity_ = nullptr; // null for a summary
  std::size_t first_ = 0;
  std::size_t end_ = 0;
};

// What a group row's heading was made from and shows. Held apart from the
// row, one allocation a group: a row of the model is as large as its
// largest kind, and group rows are few among many activity rows.
struct GanttGroupHeadingData {
  std::optional<ActivityData> groupKey; // empty for the root and for groups without a value
  DataContext keyContext;
  std::optional<GroupLevel> groupLevel; // empty for the root
  // The text of the heading: the key's text for its level, or "No value
  // assigned" (made once per build, not per frame).
  std::string headingText;
};

struct GanttGroupRow {
  // Shared by the row's copies; a row without one (made by hand) reads as
  // the root's heading.
  std::shared_ptr<const GanttGroupHeadingData> heading;
  bool isGroup = false;                 // false only for the root
  bool headingShown = false;
  bool rolledUp = false;
  std::uint8_t treeDepth = 255;         // 255 for the root, 0 for top-level groups
  GroupPath groupPath;                  // from the top level down to this group
  GanttRowCells cellRows;               // summary cells, one row per comparison
  std::uint64_t headingId = 0; // gantt_group_heading_id; 0 for the root
  double top = 0.0;
  double headingBottom = 0.0;
  double bottom = 0.0;
  std::size_t lastRow = 0; // last row of the subtree; 0 when the group is empty

  const std::optional<ActivityData>& groupKey() const { return headingOrRoot().groupKey; }
  const DataContext& keyContext() const { return headingOrRoot().keyContext; }
  // Null for the root.
  const GroupLevel* groupLevel() const {
    const std::optional<GroupLevel>& level = headingOrRoot().groupLevel;
    return level ? &*level : nullptr;
  }
  const std::string& headingText() const { return headingOrRoot().headingText; }

private:
  const GanttGroupHeadingData& headingOrRoot() const;
};

struct GanttActivityRow {
  const Activity* activity = nullptr;
  DataContext dataContext;
  double top = 0.0;
  double bottom = 0.0;
  bool ownLine = true; // false inside a rolled-up group: the row lies on the heading
  // Whether the keyboard moves may stop here (gantt_row_selectable); the
  // chart window that shows the model decides, naming its storepoint
  // (GanttModel::selectableStorepoint), so a model built for a printout
  // leaves it unset.
  bool selectable = false;
  GanttRowCells cellRows;
  GanttBarSegments segments;
  boost::container::small_vector<std::uint8_t, 4> lineHeights; // entry k: bar line k + 1
  const Calendar* calendar = nullptr; // the activity's when the row was built
};

using GanttRow = std::variant<GanttGroupRow, GanttActivityRow>;

// Whether the keyboard moves may stop at the activity row: it has a line of
// its own and its activity belongs to the storepoint. A row inside a
// rolled-up band lies on the band's heading, and a chart without a
// storepoint has no row to stop at.
bool gantt_row_selectable(const GanttActivityRow& row, const Storepoint* storepoint);
// The same for a row with or without a line of its own whose activity
// belongs to the first storepoint.
bool gantt_row_selectable(bool ownLine, const Storepoint* activityStorepoint, const Storepoint* storepoint);

// The data of one timescaled graph element of the layout's first graph, per
// base unit Days, Weeks, Months and Years.
struct GanttGraphData {
  const TimescaledGraphElement* element = nullptr;
  std::vector<TimescaledGraphElementData> data; // four entries, in that order
};

// What GanttModel::update did: built the model again whole, laid the rows
// out again keeping what they show (groups rolled up or expanded: the rows'
// places and lines changed, nothing else), or built again only the activity
// rows listed (in increasing order), whose content before the update is
// kept in the same order (a view that compares the model before and after
// the update reads the rows it replaced there).
struct GanttModelUpdate {
  bool whole = true;
  bool relaid = false; // no rows listed
  std::vector<std::size_t> rebuiltRows;
  std::vector<GanttActivityRow> replacedRows;
};

class GanttModel {
public:
  GanttModel();
  ~GanttModel();
  GanttModel(const GanttModel&) = delete;
  GanttModel& operator=(const GanttModel&) = delete;
  GanttModel(GanttModel&&) noexcept;
  GanttModel& operator=(GanttModel&&) noexcept;

  // Appends the rows of the tree below the root and the graph data. Pass an
  // empty (new or cleared) model.
  void build(const GroupNode& root, PlatformSpecifics& platform, const Project& project, const GanttLayout& layout);
  // Brings a model that build made up to date with the project now, for the
  // tree of the same layout now (the group tree the model would be built
  // from), leaving it equal to what build gives. When only activities of
  // the layout's storepoint changed since the model was built or last
  // updated (Storepoint::changeMark: the fields of the activities, their
  // code assignments, relationships, the scheduler's results) and the tree
  // has the same rows, only the rows of the changed activities and of
  // their predecessors and successors are built again: their bars, line
  // anchors and cells, the summary cells of the groups above them and the
  // graph data. Anything else (the layout, the project's settings, filters
  // or other storepoints changed, rows come, go or move, a changed row's
  // bars change the heights of its lines, most rows changed) builds the
  // model again whole. When only groups were rolled up or expanded since
  // and the tree has the same rows, the rows are laid out again in place
  // (relaid); when the rows differ too, the whole build keeps the bars the
  // old rows had worked out. The relationship lines follow with
  // GanttRelationshipLines::update.
  GanttModelUpdate update(const GroupNode& root, PlatformSpecifics& platform, const Project& project,
                          const GanttLayout& layout);
  void clear();
  void swap(GanttModel& other) noexcept;

  // The activity's row; null when it has no storepoint, no row, or the row
  // found is a group row.
  const GanttActivityRow* findActivityRow(const Activity& activity) const;

  std::vector<GanttRow> rows; // pre-order: heading, subgroups, own activities
  // The later row wins. One slot array: a build fills it with every
  // activity, and a node an activity cost a tenth of the build.
  FlatHashMap<const Activity*, std::size_t> activityRows;
  std::vector<std::size_t> visibleRows;        // rows with a line of their own, increasing
  std::vector<const Calendar*> calendarSet;    // sorted by address, no duplicates
  std::vector<GanttGraphData> graphData;
  // The enclosing group row of each row (the root row names itself), so
  // that a scene starting inside the model finds the headings above.
  std::vector<std::size_t> parentRows;
  // The storepoint whose rows a build flags selectable (gantt_row_selectable)
  // as it makes them; none flags no row. Kept by clear.
  const Storepoint* selectableStorepoint = nullptr;

private:
  struct Source;
  // Lays out the rows the source's build made from the same tree again for
  // the groups the layout rolls up now.
  void relayout(const GroupNode& root, PlatformSpecifics& platform);

  // What the model was built from, for update; null for a model not built.
  std::unique_ptr<Source> source_;
};

// One Gantt chart laid out for drawing, as a chart window and each chart
// printout own it.
using GanttViewState = GanttModel;

// The top and the bottom of a row's line (a group row's line ends at its
// heading's bottom).
double span_begin(const GanttRow& row);
double span_end(const GanttRow& row);

// The position in visibleRows of the first line whose end lies below y;
// visibleRows.size() when none does. Scenes start
// their row loops there instead of at the first row.
std::size_t first_line_below(const GanttModel& model, double y);

// The group rows enclosing a row, outermost (the root) first; empty for the
// root. A scene starting at that row visits them first, as their bands and
// headings reach into the view.
std::vector<std::size_t> enclosing_rows(const GanttModel& model, std::size_t row);

// (latest, earliest) over the ends of the activity's bars; empty without a
// row or bars.
std::optional<std::pair<DateTime, DateTime>> gantt_bar_extent(const Activity& activity, const GanttModel& model);

struct CellRect {
  double x = 0.0;
  double y = 0.0;
  double width = 0.0;
  double height = 0.0;
};

// Where the grid shows the column for the activity (the in-cell editor goes
// there); groupingLevels is the number of grouping levels in effect.
std::optional<CellRect> gantt_cell_rect(const Activity& activity, const ColumnDataTag& tag,
                                        const GanttColumns& columns, std::size_t groupingLevels,
                                        const GanttModel& model, const std::vector<Comparison>& comparisons);

// A copy of the cached text of that cell.
std::optional<std::string> gantt_cell_text(const Activity& activity, const ColumnDataTag& tag,
                                           const GanttColumns& columns, const GanttModel& model,
                                           const std::vector<Comparison>& comparisons);

// Fills the group row's summary cells over the activity rows that follow it.
void summarize_gantt_group(std::size_t groupRow, GanttModel& model, const Project& project,
                           const GanttLayout& layout);

} // namespace tvx::render
