#include "gantt_bar_evaluation.hpp"
#include "gantt_row_content.hpp"

#include "tvx/render/diagram/gantt_item_ids.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/layout/bar.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/project/project.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <algorithm>

namespace tvx::render {

namespace {

bool is_relatable(const BarPoint& point) {
  return point.relatable == Relatable::Yes || point.relatable == Relatable::ToOnly;
}

// Relationship lines attach at an end that is relatable and drawn: it has a
// symbol, or the bar has a body reaching to it from the other end.
bool anchors_link(const std::optional<BarPoint>& point, bool hasOtherEnd, BarStyle style) {
  return is_relatable(*point) && (point->endpoint_style != EndpointStyle::None ||
                                  (hasOtherEnd && style != BarStyle::None));
}

void raise_line_height(GanttLineHeights& heights, std::int32_t line, std::int32_t height) {
  if (line < 1 || line > max_gantt_bar_line) return;
  const auto index = static_cast<std::size_t>(line - 1);
  if (heights.size() <= index) heights.resize(index + 1, 0);
  heights[index] = std::max(heights[index], static_cast<std::uint8_t>(height));
}

} // namespace

GanttBuildPlan::GanttBuildPlan(const Project& project, const GanttLayout& layout)
    : project(const_cast<Project*>(&project)), layout(layout), cellContext{layout, {}, &originalFinishes},
      rowSize(static_cast<double>(layout.custom_row_size)) {
  const Storepoint* shown = layout.getStorepoint();
  for (const Bar& bar : layout.timescaling().bars()) {
    if (bar.visible == 0) continue;
    if (std::holds_alternative<ActiveStorepoint>(bar.storepoint_filter)) {
      bars.push_back(GanttBarSource{&bar, layout.getStorepoint(), true, diagram_bar_name_hash(bar.name)});
      continue;
    }
    const auto& uuid = std::get<boost::uuids::uuid>(bar.storepoint_filter);
    if (uuid.is_nil()) continue;
    const Storepoint* storepoint = project.getStorepoint(uuid);
    if (storepoint == nullptr) continue;
    bars.push_back(GanttBarSource{&bar, storepoint, storepoint == shown, diagram_bar_name_hash(bar.name)});
  }
  for (const GanttBarSource& source : bars) {
    const Bar& bar = *source.bar;
    if (bar.row < 1 || bar.row > max_gantt_bar_line) continue;
    const auto index = static_cast<std::size_t>(bar.row - 1);
    const auto height = static_cast<std::uint8_t>(bar.height);
    const auto line = std::find_if(barLines.begin(), barLines.end(),
                                   [index](const auto& entry) { return entry.first == index; });
    if (line == barLines.end()) {
      barLines.emplace_back(index, height);
    } else {
      line->second = std::max(line->second, height);
    }
  }
  const boost::uuids::uuid shownUuid = shown ? shown->getUuid() : boost::uuids::uuid{};
  for (const Comparison& comparison : layout.comparisons()) {
    const Storepoint* storepoint = project.getStorepoint(comparison.storepoint);
    comparisons.push_back(GanttComparisonSource{storepoint, comparison.storepoint == shownUuid});
    cellContext.storepoints.push_back(storepoint);
  }
}

GanttBuildPlan::~GanttBuildPlan() = default;

GanttBarEvaluation& GanttBuildPlan::deferredBarEvaluation() const {
  // Asked at every late row fill: the counts kept are compared in place and
  // taken anew only when one moved.
  const auto current = [&](std::size_t i) {
    return i == 0 ? project->changeCount() : bars[i - 1].storepoint->changeCount();
  };
  const std::size_t count = bars.size() + 1;
  bool unchanged = deferredEvaluation_ != nullptr && deferredEvaluationChanges_.size() == count;
  for (std::size_t i = 0; unchanged && i < count; ++i) unchanged = deferredEvaluationChanges_[i] == current(i);
  if (!unchanged) {
    deferredEvaluation_ = std::make_unique<GanttBarEvaluation>(*this);
    deferredEvaluationChanges_.resize(count);
    for (std::size_t i = 0; i < count; ++i) deferredEvaluationChanges_[i] = current(i);
  }
  return *deferredEvaluation_;
}

namespace {

// Whether a bar drawn on the line could change the node's line heights.
bool may_raise_line_height(const GanttLineHeights& heights, const Bar& bar) {
  if (bar.row < 1 || bar.row > max_gantt_bar_line) return false;
  const auto index = static_cast<std::size_t>(bar.row - 1);
  return heights.size() <= index || heights[index] < static_cast<std::uint8_t>(bar.height);
}

// Whether no bar the activity passes could change the node's line heights,
// so that its times are not needed for the layout. A bar whose line is
// already as tall as the bar needs no filter: once a group's lines have
// grown to its bars, its rows read nothing of their activities here.
bool leaves_line_heights(const GanttBuildPlan& plan, GanttBarEvaluation& evaluation,
                         const GanttLineHeights& heights) {
  // Most rows of a node come after its lines have reached every bar: none
  // of the bars need be looked at one by one.
  const bool linesFull = std::all_of(plan.barLines.begin(), plan.barLines.end(), [&heights](const auto& line) {
    return line.first < heights.size() && heights[line.first] >= line.second;
  });
  if (linesFull) return true;
  for (std::size_t i = 0; i < plan.bars.size(); ++i) {
    if (!may_raise_line_height(heights, *plan.bars[i].bar)) continue;
    if (evaluation.drawn(i) != nullptr && evaluation.passesFilter(i)) return false;
  }
  return true;
}

// Appends the segments of the bars the activity passes that have a time,
// in bar order, with their link segments; raises the node's line heights
// by them when given.
void append_bar_segments(GanttBarSegments& segments, const Activity& activity, const GanttBuildPlan& plan,
                         GanttBarEvaluation& evaluation, GanttLineHeights* nodeLineHeights) {
  std::optional<std::uint64_t> seed; // made at the first bar drawn
  for (std::size_t i = 0; i < plan.bars.size(); ++i) {
    const Bar& bar = *plan.bars[i].bar;
    if (evaluation.drawn(i) == nullptr || !evaluation.passesFilter(i)) continue;
    const std::optional<DateTime> start = evaluation.startTime(i);
    const std::optional<DateTime> finish = evaluation.finishTime(i);
    if (!start && !finish) continue;

    if (!seed) seed = diagram_activity_seed(activity.getUuid());
    const std::uint64_t barId = diagram_activity_id(*seed, plan.bars[i].nameHash);
    // Link anchors are 8-bit indexes: segments beyond them anchor nothing.
    const bool indexable = segments.size() <= 0xFF;
    const auto index = static_cast<std::uint8_t>(segments.size());
    segments.push_back(GanttBarSegment{bar.name, start_handle_id(barId), start, finish_handle_id(barId), finish});
    if (nodeLineHeights != nullptr) raise_line_height(*nodeLineHeights, bar.row, bar.height);
    if (!indexable) continue;
    if (!segments.linkStart() && start && anchors_link(bar.start, finish.has_value(), bar.style)) {
      segments.setLinkStart(index);
    }
    if (!segments.linkFinish() && finish && anchors_link(bar.finish, start.has_value(), bar.style)) {
      segments.setLinkFinish(index);
    }
  }
}

} // namespace

void add_bar_segments(GanttActivityRow& row, const GanttBuildPlan& plan, GanttBarEvaluation& evaluation,
                      GanttLineHeights& nodeLineHeights, const std::shared_ptr<const GanttBuildPlan>& deferTo) {
  const Activity& activity = *row.activity;
  evaluation.beginActivity(activity);
  if (deferTo != nullptr && leaves_line_heights(plan, evaluation, nodeLineHeights)) {
    row.segments.defer(deferTo, activity);
  } else {
    append_bar_segments(row.segments, activity, plan, evaluation, &nodeLineHeights);
  }
  row.lineHeights = nodeLineHeights;
}

void GanttBarSegments::defer(const std::shared_ptr<const GanttBuildPlan>& plan, const Activity& activity) {
  segments_.clear();
  linkStart_.reset();
  linkFinish_.reset();
  plan_.borrow(plan);
  activity_ = &activity;
}

void GanttBarSegments::fill() const {
  // Taken first: the appends below read through the accessors.
  const auto taken = plan_.take(); // holds a copied row's share meanwhile
  const GanttBuildPlan* plan = taken.first;
  GanttBarEvaluation& evaluation = plan->deferredBarEvaluation();
  evaluation.beginActivity(*activity_);
  // Every member is mutable: filling a const row's cache writes only those.
  append_bar_segments(const_cast<GanttBarSegments&>(*this), *activity_, *plan, evaluation, nullptr);
}

} // namespace tvx::render
