#include "gantt_bar_evaluation.hpp"

#include "gantt_row_content.hpp"
#include "gantt_model_source.hpp"

#include "tvx/render/diagram/gantt_item_ids.hpp"
#include "tvx/render/platform/platform_specifics.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data_text.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/layout/graph.hpp"
#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/utilities/pages_ahead.hpp"

#include <algorithm>
#include <memory>
#include <numeric>
#include <span>
#include <vector>

namespace tvx::render {

namespace {

// The heading height beyond the taller of the font and the summary lines.
constexpr double heading_padding = 8.0;

constexpr std::uint8_t root_depth = 255;

constexpr std::string_view no_value_heading = "No value assigned";

// The heading line of a rolled-up group, on which everything below it lies.
struct RolledUpRange {
  double bottom = 0.0;
  double top = 0.0;
};

struct VisitResult {
  std::size_t lastRow = 0; // the subtree's last row, the group's own included
  double nextY = 0.0;
};

double line_height_sum(const GanttLineHeights& heights) {
  return std::accumulate(heights.begin(), heights.end(), 0.0,
                         [](double sum, std::uint8_t height) { return sum + height; });
}

void insert_known_calendar(std::vector<const Calendar*>& set, const Calendar* calendar) {
  if (calendar == nullptr) return; // an activity of no storepoint and no calendar
  const auto at = std::lower_bound(set.begin(), set.end(), calendar);
  if (at == set.end() || *at != calendar) set.insert(at, calendar);
}

double heading_height(PlatformSpecifics& platform, const GanttBuildPlan& plan, const GroupLevel& level,
                      bool rolledUp) {
  const FontExtents extents = platform.fontExtents(platform.toNativeFont(level.font));
  const bool summaryLines = plan.layout.group_summary_cells == 0 || rolledUp;
  const double summaryHeight =
      summaryLines ? plan.rowSize * static_cast<double>(plan.layout.comparisons().size()) : 0.0;
  return std::max(extents.height, summaryHeight) + heading_padding;
}

// Where a node's heading lies and whether it shows, given what lies above
// it: hidden headings (under a group without a code value) or a rolled-up
// heading line everything below it lies on.
struct NodePlace {
  double top = 0.0;
  double headingBottom = 0.0;
  bool headingShown = false;
  bool hidden = false; // for the headings below
};

NodePlace place_node(const GroupNode& node, bool hidden, const std::optional<RolledUpRange>& range, double y,
                     bool rolledUp, PlatformSpecifics& platform, const GanttBuildPlan& plan) {
  NodePlace place{range ? range->top : y, range ? range->bottom : y, false, hidden};
  if (!node.level) return place;
  place.headingShown = !hidden && !range;
  if (is_none_code_group(node)) {
    place.headingShown = false;
    place.hidden = true;
  }
  // A group without a key outside heading mode 1 keeps its line but gets
  // no height.
  const bool heightless = !node.key && node.level->heading_mode != 1;
  if (place.headingShown && !heightless) {
    place.headingBottom = place.top + heading_height(platform, plan, *node.level, rolledUp);
  }
  return place;
}

// The heading line the children of a node lie on: a rolled-up group's own,
// or the one the group lies on.
std::optional<RolledUpRange> children_range(const std::optional<RolledUpRange>& range, const NodePlace& place,
                                            bool rolledUp) {
  if (!rolledUp || range) return range;
  return RolledUpRange{place.headingBottom, place.top};
}

// How far an activity row on a line of its own reaches down.
double own_line_height(const GanttActivityRow& row, const GanttBuildPlan& plan) {
  return std::max(line_height_sum(row.lineHeights), static_cast<double>(plan.layout.comparisons().size()) * plan.rowSize);
}

class GanttModelBuilder {
public:
  GanttModelBuilder(GanttModel& model, PlatformSpecifics& platform, std::shared_ptr<GanttBuildPlan> plan)
      : model_(model), platform_(platform), sharedPlan_(std::move(plan)), rowsPlan_(sharedPlan_), plan_(*sharedPlan_),
        barEvaluation_(plan_) {}

  VisitResult visit(const GroupNode& node, std::uint8_t depth, bool hidden, std::optional<RolledUpRange> range,
                    double y, std::size_t parentRow);

private:
  std::size_t appendGroupRow(const GroupNode& node, std::uint8_t depth, bool headingShown, bool rolledUp, double top,
                             double headingBottom, std::size_t parentRow);

  GanttModel& model_;
  PlatformSpecifics& platform_;
  std::shared_ptr<GanttBuildPlan> sharedPlan_;
  // The same plan as the rows take it: made once, not as a temporary for
  // each row (two atomic steps a row).
  std::shared_ptr<const GanttBuildPlan> rowsPlan_;
  const GanttBuildPlan& plan_;
  GanttBarEvaluation barEvaluation_;
  GroupPath path_;
  std::vector<const Calendar*> calendars_; // of the node's activities, by entry
  std::vector<const Storepoint*> storepoints_; // likewise
  // The calendar the last row put in the model's set: rows in a run mostly
  // share one, which is then not looked up again.
  const Calendar* lastCalendar_ = nullptr;
};

std::size_t GanttModelBuilder::appendGroupRow(const GroupNode& node, std::uint8_t depth, bool headingShown,
                                              bool rolledUp, double top, double headingBottom,
                                              std::size_t parentRow) {
  const std::size_t index = model_.rows.size();
  GanttGroupRow row;
  auto heading = std::make_shared<GanttGroupHeadingData>();
  heading->groupKey = node.key;
  heading->keyContext = node.context;
  heading->groupLevel = node.level;
  row.isGroup = node.level.has_value();
  row.headingShown = headingShown;
  row.rolledUp = rolledUp;
  row.groupPath = path_;
  if (node.level) {
    heading->headingText =
        node.key ? activity_data_text(node.key, node.level->tag, node.context) : std::string(no_value_heading);
    const auto* parent = index == 0 ? nullptr : std::get_if<GanttGroupRow>(&model_.rows[parentRow]);
    row.headingId =
        gantt_group_heading_id(parent ? parent->headingId : 0, heading->headingText, node.level->tag, depth);
  }
  row.heading = std::move(heading);
  row.treeDepth = depth;
  row.top = top;
  row.headingBottom = headingBottom;
  row.bottom = headingBottom;
  row.lastRow = index;
  model_.rows.emplace_back(std::move(row));
  model_.parentRows.push_back(index == 0 ? 0 : parentRow);
  if (headingShown) model_.visibleRows.push_back(index);
  return index;
}

VisitResult GanttModelBuilder::visit(const GroupNode& node, std::uint8_t depth, bool hidden,
                                     std::optional<RolledUpRange> range, double y, std::size_t parentRow) {
  if (depth == root_depth && node.activities.empty() && node.subgroups.empty()) return {};

  const bool isGroup = node.level.has_value();
  if (isGroup) path_.push_back(group_path_entry(node));

  const bool rolledUp = plan_.layout.isGroupRolledUp(path_);
  const NodePlace place = place_node(node, hidden, range, y, rolledUp, platform_, plan_);
  const double top = place.top;

  const std::size_t groupIndex =
      appendGroupRow(node, depth, place.headingShown, rolledUp, top, place.headingBottom, parentRow);
  const std::size_t firstActivity = sharedPlan_->rowActivities.size();

  std::size_t last = 0;
  double cur = place.headingBottom;
  const auto childDepth = static_cast<std::uint8_t>(depth + 1);
  const std::optional<RolledUpRange> childRange = children_range(range, place, rolledUp);
  for (const GroupNode& child : node.subgroups) {
    const VisitResult result = visit(child, childDepth, place.hidden, childRange, rolledUp ? y : cur, groupIndex);
    cur = result.nextY;
    last = result.lastRow;
  }

  if (isGroup) path_.pop_back();

  const bool ownLine = !rolledUp && !range;
  GanttLineHeights lineHeights;
  // The calendars are read in a loop of their own: each read is the first
  // touch of an activity met out of its order in memory, and a short loop
  // keeps many of those reads in flight where the row loop waits for each.
  // The storepoints that tell which rows are selectable are read there too.
  calendars_.resize(node.activities.size());
  storepoints_.resize(node.activities.size());
  for (std::size_t k = 0; k < node.activities.size(); ++k) {
    calendars_[k] = node.activities[k].activity->getCalendar();
    storepoints_[k] = node.activities[k].activity->getStorepoint();
  }
  // Grouped entries come out of their activities' order: the row slot of
  // an activity some entries ahead is fetched while this one's row is made.
  constexpr std::size_t slots_ahead = 8;
  // The entries' count and the next row's index are kept here: the stores
  // into each row could alias the vectors' own, so they would be read
  // again for every row.
  const std::span<const GroupedActivity> entries(node.activities);
  std::size_t index = model_.rows.size();
  for (std::size_t k = 0; k < entries.size(); ++k, ++index) {
    const GroupedActivity& entry = entries[k];
    if (k + slots_ahead < entries.size()) {
      model_.activityRows.prefetch(entries[k + slots_ahead].activity);
    }
    // Filled in place: a row's inline vectors make moving it a copy.
    auto& row = std::get<GanttActivityRow>(model_.rows.emplace_back(std::in_place_type<GanttActivityRow>));
    row.activity = entry.activity;
    row.dataContext = entry.context;
    row.top = ownLine ? cur : top;
    row.ownLine = ownLine;
    row.selectable = gantt_row_selectable(ownLine, storepoints_[k], model_.selectableStorepoint);
    add_bar_segments(row, plan_, barEvaluation_, lineHeights, rowsPlan_);
    row.cellRows.defer(rowsPlan_, *entry.activity);
    sharedPlan_->rowActivities.push_back(entry.activity);
    if (ownLine) cur += own_line_height(row, plan_);
    row.bottom = cur;
    model_.parentRows.push_back(groupIndex);
    model_.activityRows[entry.activity] = index;
    if (ownLine) model_.visibleRows.push_back(index);
    row.calendar = calendars_[k];
    if (row.calendar != lastCalendar_) {
      insert_known_calendar(model_.calendarSet, row.calendar);
      lastCalendar_ = row.calendar;
    }
    last = index;
  }

  auto& group = std::get<GanttGroupRow>(model_.rows[groupIndex]);
  group.bottom = cur;
  group.lastRow = last;
  if (has_gantt_summary_cells(plan_.layout, rolledUp)) {
    group.cellRows.deferSummary(rowsPlan_, firstActivity, sharedPlan_->rowActivities.size());
  }
  // The parent's subtree ends at this group's own row when the group is
  // empty, so the root's last row is always the model's last row.
  return {last != 0 ? last : groupIndex, cur};
}

// Lays out again the rows a build made from the same tree, for the groups
// the layout rolls up now: the walk of GanttModelBuilder::visit over rows
// that keep their content (bars, line heights, cells), setting only what
// rolling up moves: the headings' places and whether they show, the
// activity rows' lines, the visible rows and which headings summarize.
class GanttModelRelayout {
public:
  GanttModelRelayout(GanttModel& model, PlatformSpecifics& platform, std::shared_ptr<GanttBuildPlan> plan)
      : model_(model), platform_(platform), plan_(std::move(plan)) {}

  double visit(const GroupNode& node, bool root, bool hidden, std::optional<RolledUpRange> range, double y);

private:
  GanttModel& model_;
  PlatformSpecifics& platform_;
  std::shared_ptr<const GanttBuildPlan> plan_;
  std::size_t next_ = 0;         // the row the walk is at
  std::size_t nextActivity_ = 0; // the activity row's place among the plan's row activities
};

double GanttModelRelayout::visit(const GroupNode& node, bool root, bool hidden, std::optional<RolledUpRange> range,
                                 double y) {
  if (root && node.activities.empty() && node.subgroups.empty()) return 0.0;
  const GanttBuildPlan& plan = *plan_;
  const std::size_t groupIndex = next_++;
  auto& group = std::get<GanttGroupRow>(model_.rows[groupIndex]);
  const bool rolledUp = plan.layout.isGroupRolledUp(group.groupPath);
  const NodePlace place = place_node(node, hidden, range, y, rolledUp, platform_, plan);
  const bool summarizedBefore = has_gantt_summary_cells(plan.layout, group.rolledUp);
  group.rolledUp = rolledUp;
  group.headingShown = place.headingShown;
  group.top = place.top;
  group.headingBottom = place.headingBottom;
  if (place.headingShown) model_.visibleRows.push_back(groupIndex);
  const std::size_t firstActivity = nextActivity_;

  double cur = place.headingBottom;
  const std::optional<RolledUpRange> childRange = children_range(range, place, rolledUp);
  for (const GroupNode& child : node.subgroups) {
    cur = visit(child, false, place.hidden, childRange, rolledUp ? y : cur);
  }

  const bool ownLine = !rolledUp && !range;
  for (std::size_t k = 0; k < node.activities.size(); ++k, ++next_, ++nextActivity_) {
    auto& row = std::get<GanttActivityRow>(model_.rows[next_]);
    row.top = ownLine ? cur : place.top;
    row.ownLine = ownLine;
    if (ownLine) cur += own_line_height(row, plan);
    row.bottom = cur;
    if (ownLine) model_.visibleRows.push_back(next_);
  }

  auto& done = std::get<GanttGroupRow>(model_.rows[groupIndex]);
  done.bottom = cur;
  const bool summarized = has_gantt_summary_cells(plan.layout, rolledUp);
  if (summarized && !summarizedBefore) {
    done.cellRows.deferSummary(plan_, firstActivity, nextActivity_);
  } else if (!summarized && summarizedBefore) {
    done.cellRows = GanttRowCells{};
  }
  return cur;
}

// The rows the tree gives: one per node and one per activity entry.
std::size_t row_count(const GroupNode& node) {
  std::size_t count = 1 + node.activities.size();
  for (const GroupNode& child : node.subgroups) count += row_count(child);
  return count;
}

} // namespace

// The graph data of the layout's first graph: four series per timescaled
// element, filled with every activity that has a row.
void add_gantt_graph_data(GanttModel& model, const GanttBuildPlan& plan) {
  const std::vector<Graph*>& graphs = plan.layout.timescaling().graphs();
  if (graphs.empty() || graphs.front() == nullptr) return;
  constexpr BaseUnit units[] = {BaseUnit::Days, BaseUnit::Weeks, BaseUnit::Months, BaseUnit::Years};
  for (const auto& element : graphs.front()->elements()) {
    const auto* timescaled = dynamic_cast<const TimescaledGraphElement*>(element.get());
    if (timescaled == nullptr) continue;
    GanttGraphData& entry = model.graphData.emplace_back();
    entry.element = timescaled;
    for (const BaseUnit unit : units) entry.data.emplace_back(timescaled, std::span<const Activity* const>{}, unit,
                                                              plan.project, &plan.layout);
    // Each activity once, in row order (an activity with two rows counts
    // at the row the index names).
    for (std::size_t i = 0; i < model.rows.size(); ++i) {
      const auto* row = std::get_if<GanttActivityRow>(&model.rows[i]);
      if (row == nullptr || model.activityRows.at(row->activity) != i) continue;
      for (TimescaledGraphElementData& data : entry.data) {
        data.insertActivityData(*row->activity, *timescaled, plan.project, &plan.layout);
      }
    }
  }
}

void GanttModel::relayout(const GroupNode& root, PlatformSpecifics& platform) {
  visibleRows.clear();
  GanttModelRelayout(*this, platform, source_->plan).visit(root, true, false, std::nullopt, 0.0);
}

void GanttModel::build(const GroupNode& root, PlatformSpecifics& platform, const Project& project,
                       const GanttLayout& layout) {
  const auto plan = std::make_shared<GanttBuildPlan>(project, layout);
  if (!rows.empty() && source_ != nullptr) plan->earlier = source_->plan;
  // Rows are not cheap to move (their inline vectors copy), so the vectors
  // never grow during the walk.
  const std::size_t rowCount = row_count(root);
  rows.reserve(rows.size() + rowCount);
  // Tens of megabytes for a large project, filled row by row by the walk.
  fault_in_ahead(rows.data() + rows.size(), rowCount * sizeof(GanttRow));
  parentRows.reserve(parentRows.size() + rowCount);
  visibleRows.reserve(visibleRows.size() + rowCount);
  activityRows.reserve(activityRows.size() + rowCount);
  plan->rowActivities.reserve(rowCount);
  GanttModelBuilder builder(*this, platform, plan);
  builder.visit(root, root_depth, false, std::nullopt, 0.0, 0);
  add_gantt_graph_data(*this, *plan);
  source_ = std::make_unique<Source>(plan, platform, project, layout);
}

} // namespace tvx::render
