// Bringing a built Gantt model up to date after an edit by building again
// only the rows the edit touched (GanttModel::update).

#include "gantt_bar_evaluation.hpp"
#include "gantt_model_source.hpp"
#include "gantt_row_content.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>
#include <span>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace tvx::render {
namespace {

bool same_context(const DataContext& a, const DataContext& b) {
  return a.activity == b.activity && a.project == b.project && a.storepoint == b.storepoint && a.layout == b.layout &&
         a.resource == b.resource;
}

bool same_level(const GroupLevel* a, const std::optional<GroupLevel>& b) {
  if (!a || !b) {
    return !a && !b;
  }
  return a->tag == b->tag && a->heading_mode == b->heading_mode;
}

// Whether the tree gives the model's rows: the same groups (key, level and
// the activity that made them) and activities, in the build's order
// (GanttModelBuilder::visit). The geometry then follows from the rows' line
// heights alone.
class RowsComparison {
public:
  explicit RowsComparison(const GanttModel& model) : model_(model) {}

  bool same(const GroupNode& root) {
    if (root.activities.empty() && root.subgroups.empty()) {
      return model_.rows.empty();
    }
    return visit(root) && next_ == model_.rows.size();
  }

private:
  bool visit(const GroupNode& node) {
    if (next_ >= model_.rows.size()) {
      return false;
    }
    const auto* group = std::get_if<GanttGroupRow>(&model_.rows[next_++]);
    if (group == nullptr || !activity_data_equal(group->groupKey, node.key) ||
        !same_level(group->groupLevel.get(), node.level) || !same_context(group->keyContext, node.context)) {
      return false;
    }
    for (const GroupNode& child : node.subgroups) {
      if (!visit(child)) {
        return false;
      }
    }
    for (const GroupedActivity& entry : node.activities) {
      if (next_ >= model_.rows.size()) {
        return false;
      }
      const auto* row = std::get_if<GanttActivityRow>(&model_.rows[next_++]);
      if (row == nullptr || row->activity != entry.activity || !same_context(row->dataContext, entry.context)) {
        return false;
      }
    }
    return true;
  }

  const GanttModel& model_;
  std::size_t next_ = 0;
};

// The activity rows to build again: those of the activities stamped since
// the mark and of their predecessors and successors (whose cells show the
// links, and whose relationship lines end at the changed bars; retained
// logic included), in increasing order. `rowActivities` holds the activity
// of each activity row in row order.
std::vector<std::size_t> touched_rows(const GanttModel& model, std::span<const Activity* const> rowActivities,
                                      const Storepoint& storepoint, const Storepoint::ChangeMark& mark) {
  std::vector<const Activity*> activities;
  std::vector<Predecessor> predecessors;
  const auto add = [&](const Activity& activity) {
    activities.push_back(&activity);
    for (const Successor& link : activity.successorLinks()) {
      activities.push_back(link.activity);
    }
    if (activity.getStorepoint() == &storepoint) {
      storepoint.predecessorLinks(activity, predecessors);
      for (const Predecessor& link : predecessors) {
        activities.push_back(link.activity);
      }
      // Retained logic into the activity draws from rows it does not link.
      if (storepoint.hasRetainedLogicTo(activity)) {
        for (const Relationship& relationship : storepoint.retainedLogicTo(activity)) {
          activities.push_back(relationship.predecessor());
        }
      }
    }
  };
  std::vector<std::size_t> touched;
  if (rowActivities.size() == model.activityRows.size()) {
    // Each activity has one row, which the index names: the short list is
    // read, not every row of the model.
    for (const Activity* activity : rowActivities) {
      if (activity != nullptr && storepoint.activityChangedSince(*activity, mark)) {
        add(*activity);
      }
    }
    for (const Activity* activity : activities) {
      if (const auto found = model.activityRows.find(activity); found != model.activityRows.end()) {
        touched.push_back(found->second);
      }
    }
  } else {
    // Some activity has several rows: each of them is built again.
    for (const GanttRow& row : model.rows) {
      const auto* activityRow = std::get_if<GanttActivityRow>(&row);
      if (activityRow != nullptr && activityRow->activity != nullptr &&
          storepoint.activityChangedSince(*activityRow->activity, mark)) {
        add(*activityRow->activity);
      }
    }
    const std::unordered_set<const Activity*> named(activities.begin(), activities.end());
    for (std::size_t index = 0; index < model.rows.size(); ++index) {
      const auto* row = std::get_if<GanttActivityRow>(&model.rows[index]);
      if (row != nullptr && row->activity != nullptr && named.contains(row->activity)) {
        touched.push_back(index);
      }
    }
  }
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  return touched;
}

} // namespace

GanttModelUpdate GanttModel::update(const GroupNode& root, PlatformSpecifics& platform, const Project& project,
                                    const GanttLayout& layout) {
  GanttModelUpdate outcome;
  const auto rebuild = [&]() -> GanttModelUpdate {
    // A regroup, or any change of the layout alone, leaves every activity
    // as it was: the planned finishes the headings worked out (a calendar
    // step each, for every activity under a heading in view) hold for the
    // new build too.
    OriginalFinishes kept;
    if (source_ && source_->marks.storepointsUnchanged(project)) {
      std::swap(kept, source_->plan->originalFinishes);
    }
    clear();
    build(root, platform, project, layout);
    std::swap(kept, source_->plan->originalFinishes);
    return GanttModelUpdate{};
  };
  if (!source_ || !source_->marks.onlyActivitiesChanged(&platform, project, layout) || !RowsComparison(*this).same(root)) {
    return rebuild();
  }
  const Storepoint& storepoint = *source_->marks.storepoint();
  outcome.rebuiltRows = touched_rows(*this, source_->plan->rowActivities, storepoint, source_->marks.mark());
  // Most rows touched: a whole build costs less than the bookkeeping.
  if (outcome.rebuiltRows.size() * 2 > rows.size()) {
    return rebuild();
  }
  const std::shared_ptr<GanttBuildPlan>& plan = source_->plan;
  // The rows built again read their activities anew, and so do the
  // headings above them.
  plan->originalFinishes.clear();
  plan->summaries.clear();
  GanttBarEvaluation evaluation(*plan);
  bool calendarsMoved = false;
  outcome.replacedRows.reserve(outcome.rebuiltRows.size());
  for (const std::size_t index : outcome.rebuiltRows) {
    auto& row = std::get<GanttActivityRow>(rows[index]);
    // The node's line heights as the build carried them to this row: those
    // of the activity row before it in the same group, if any.
    GanttLineHeights nodeLineHeights;
    if (index > 0 && parentRows[index - 1] == parentRows[index]) {
      if (const auto* before = std::get_if<GanttActivityRow>(&rows[index - 1])) {
        nodeLineHeights.assign(before->lineHeights.begin(), before->lineHeights.end());
      }
    }
    GanttActivityRow& old = outcome.replacedRows.emplace_back(std::move(row));
    row = GanttActivityRow{};
    row.activity = old.activity;
    row.dataContext = old.dataContext;
    row.top = old.top;
    row.bottom = old.bottom;
    row.ownLine = old.ownLine;
    row.selectable = old.selectable;
    row.calendar = row.activity->getCalendar();
    add_bar_segments(row, *plan, evaluation, nodeLineHeights);
    // Other line heights would move every row after this one.
    if (!std::equal(row.lineHeights.begin(), row.lineHeights.end(), old.lineHeights.begin(), old.lineHeights.end())) {
      return rebuild();
    }
    row.cellRows.defer(plan, *row.activity);
    calendarsMoved = calendarsMoved || row.calendar != old.calendar;
  }
  // The summary cells of every group above a row built again.
  std::vector<bool> above(rows.size(), false);
  for (const std::size_t index : outcome.rebuiltRows) {
    for (std::size_t group = parentRows[index]; !above[group]; group = parentRows[group]) {
      above[group] = true;
      auto& heading = std::get<GanttGroupRow>(rows[group]);
      if (has_gantt_summary_cells(layout, heading.rolledUp)) {
        heading.cellRows.redefer(plan);
      }
      if (group == 0) {
        break;
      }
    }
  }
  if (calendarsMoved) {
    calendarSet.clear();
    for (const GanttRow& row : rows) {
      if (const auto* activityRow = std::get_if<GanttActivityRow>(&row); activityRow && activityRow->calendar) {
        calendarSet.push_back(activityRow->calendar);
      }
    }
    std::sort(calendarSet.begin(), calendarSet.end());
    calendarSet.erase(std::unique(calendarSet.begin(), calendarSet.end()), calendarSet.end());
  }
  if (!graphData.empty()) {
    graphData.clear();
    add_gantt_graph_data(*this, *plan);
  }
  source_->marks.retake();
  outcome.whole = false;
  return outcome;
}

} // namespace tvx::render
