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
#include <array>
#include <span>
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

namespace tvx::render {
namespace {

bool same_context_but_activity(const DataContext& a, const DataContext& b) {
  return a.project == b.project && a.storepoint == b.storepoint && a.layout == b.layout && a.resource == b.resource;
}

bool same_context(const DataContext& a, const DataContext& b) {
  return a.activity == b.activity && same_context_but_activity(a, b);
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
//
// Once the rows' contexts are known to share all but their activity, an
// activity entry is weighed against the build's list of row activities
// (`rowActivities`, in row order) and the shared context, and only the
// group rows are read: when every group of the tree meets a group row at its
// place, and the tree has as many entries as the model rows and as many
// activities as the list, the other places are the activity rows in order.
class RowsComparison {
public:
  RowsComparison(const GanttModel& model, std::span<const Activity* const> rowActivities, GanttRowContexts& contexts)
      : model_(model), rowActivities_(rowActivities), contexts_(contexts),
        listed_(contexts.read && contexts.shared.has_value()) {}

  bool same(const GroupNode& root) {
    if (root.activities.empty() && root.subgroups.empty()) {
      return model_.rows.empty();
    }
    if (!visit(root) || next_ != model_.rows.size()) {
      return false;
    }
    if (listed_) {
      return nextActivity_ == rowActivities_.size();
    }
    if (!contexts_.read) {
      contexts_.read = true;
      contexts_.shared = uniform_ ? seen_ : std::nullopt;
    }
    return true;
  }

private:
  bool visit(const GroupNode& node) {
    if (next_ >= model_.rows.size()) {
      return false;
    }
    const auto* group = std::get_if<GanttGroupRow>(&model_.rows[next_++]);
    if (group == nullptr || !activity_data_equal(group->groupKey(), node.key) ||
        !same_level(group->groupLevel(), node.level) || !same_context(group->keyContext(), node.context)) {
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
      if (listed_) {
        ++next_;
        if (nextActivity_ >= rowActivities_.size() || rowActivities_[nextActivity_++] != entry.activity ||
            entry.context.activity != entry.activity || !same_context_but_activity(entry.context, *contexts_.shared)) {
          return false;
        }
        continue;
      }
      const auto* row = std::get_if<GanttActivityRow>(&model_.rows[next_++]);
      if (row == nullptr || row->activity != entry.activity || !same_context(row->dataContext, entry.context)) {
        return false;
      }
      noteContext(row->dataContext, row->activity);
    }
    return true;
  }

  // Whether the activity rows' contexts seen so far share all but their
  // activity.
  void noteContext(const DataContext& context, const Activity* activity) {
    if (!uniform_) {
      return;
    }
    if (context.activity != activity) {
      uniform_ = false;
    } else if (!seen_) {
      seen_ = context;
    } else if (!same_context_but_activity(context, *seen_)) {
      uniform_ = false;
    }
  }

  const GanttModel& model_;
  std::span<const Activity* const> rowActivities_;
  GanttRowContexts& contexts_;
  const bool listed_;
  std::size_t next_ = 0;
  std::size_t nextActivity_ = 0;
  bool uniform_ = true;
  std::optional<DataContext> seen_;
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

// The bars the rows had worked out, by activity, last row first. Few rows
// mostly have (those drawn, and the ends of the lines drawn), or after a
// sort of a large chart every row has. The rows are emptied in the same
// pass, the last first: each row's memory is read once, its bars moved
// out and the row destroyed while it is at hand, where taking the bars
// and then clearing the rows read all of it twice. Rows are freed, room is
// kept for the next build.
using WorkedOutBars = std::vector<std::pair<const Activity*, GanttBarSegments>>;
WorkedOutBars take_worked_out_bars_and_empty(std::vector<GanttRow>& rows) {
  WorkedOutBars bars;
  // Room for every row: pages never written are never touched.
  bars.reserve(rows.size());
  while (!rows.empty()) {
    if (auto* row = std::get_if<GanttActivityRow>(&rows.back());
        row != nullptr && row->activity != nullptr && !row->segments.pending()) {
      bars.emplace_back(row->activity, std::move(row->segments));
    }
    rows.pop_back();
  }
  return bars;
}

// Gives the activity rows of a new build whose bars are still to be worked
// out the bars their activities' rows had worked out, each activity's row
// found by the model's index (the later row of an activity with several).
// The bars come last row first: they are read from the back, so that of an
// activity's old rows the first one's are given, as in the rows' order.
void keep_worked_out_bars(std::vector<GanttRow>& rows, const FlatHashMap<const Activity*, std::size_t>& index,
                          WorkedOutBars& bars) {
  // After a sort the rows an activity had and has lie far apart: the index
  // slot of an activity some bars ahead is fetched, and the row of a nearer
  // one, found in the index then, while this one's bars are given.
  constexpr std::size_t slots_ahead = 16;
  constexpr std::size_t rows_ahead = 8;
  constexpr std::size_t no_row = static_cast<std::size_t>(-1);
  const std::size_t count = bars.size();
  const auto taken = [&bars, count](std::size_t k) -> WorkedOutBars::value_type& { return bars[count - 1 - k]; };
  const auto row_of = [&](std::size_t k) {
    const auto found = index.find(taken(k).first);
    return found == index.end() ? no_row : found->second;
  };
  const auto fetch_row = [&rows](std::size_t place) {
    if (place == no_row) {
      return;
    }
    const char* first = reinterpret_cast<const char*>(&rows[place]);
    for (std::size_t offset = 0; offset < sizeof(GanttRow); offset += 64) {
      __builtin_prefetch(first + offset, 1);
    }
  };
  std::array<std::size_t, rows_ahead> coming{};
  for (std::size_t k = 0; k < std::min(slots_ahead, count); ++k) {
    index.prefetch(taken(k).first);
  }
  for (std::size_t k = 0; k < std::min(rows_ahead, count); ++k) {
    coming[k] = row_of(k);
    fetch_row(coming[k]);
  }
  for (std::size_t k = 0; k < count; ++k) {
    if (k + slots_ahead < count) {
      index.prefetch(taken(k + slots_ahead).first);
    }
    const std::size_t place = coming[k % rows_ahead];
    if (k + rows_ahead < count) {
      coming[k % rows_ahead] = row_of(k + rows_ahead);
      fetch_row(coming[k % rows_ahead]);
    }
    if (place == no_row) {
      continue;
    }
    auto& [activity, segments] = taken(k);
    auto* row = std::get_if<GanttActivityRow>(&rows[place]);
    if (row != nullptr && row->activity == activity && row->segments.pending()) {
      row->segments = std::move(segments);
    }
  }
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
    // Groups rolled up or expanded, rows sorted anew and nothing else:
    // every activity's bars are those the old rows worked out (a rolled-up
    // heading line draws the bars of all its activities, tens of thousands
    // of them; the lines in view after a sort join rows from all over).
    std::unique_ptr<Source> oldSource;
    WorkedOutBars bars;
    if (source_ && source_->marks.unchangedButLayoutChanges(
                       &platform, project, layout,
                       layout.rolledUpChanges() - source_->rolledUpChanges + layout.sortChanges() -
                           source_->sortChanges)) {
      oldSource = std::move(source_);
      bars = take_worked_out_bars_and_empty(rows);
    }
    clear();
    build(root, platform, project, layout);
    keep_worked_out_bars(rows, activityRows, bars);
    // So are the summary cells the old headings made, by the runs of row
    // activities they fold, while those runs are the same: a heading
    // rolled up again (its cells shown only then) reads them instead of
    // folding every activity under it once more.
    if (oldSource && oldSource->plan->rowActivities == source_->plan->rowActivities) {
      source_->plan->summaries = std::move(oldSource->plan->summaries);
    }
    std::swap(kept, source_->plan->originalFinishes);
    return GanttModelUpdate{};
  };
  // Groups rolled up or expanded and nothing else, the tree giving the
  // same rows: the rows keep what they show and are only laid out again.
  const std::uint32_t rolledUpSince = source_ ? layout.rolledUpChanges() - source_->rolledUpChanges : 0;
  if (rolledUpSince != 0 && source_->marks.unchangedButLayoutChanges(&platform, project, layout, rolledUpSince) &&
      RowsComparison(*this, source_->plan->rowActivities, source_->rowContexts).same(root)) {
    relayout(root, platform);
    source_->marks.retake();
    source_->rolledUpChanges = layout.rolledUpChanges();
    outcome.whole = false;
    outcome.relaid = true;
    return outcome;
  }
  if (!source_ || !source_->marks.onlyActivitiesChanged(&platform, project, layout) || !RowsComparison(*this, source_->plan->rowActivities, source_->rowContexts).same(root)) {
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
