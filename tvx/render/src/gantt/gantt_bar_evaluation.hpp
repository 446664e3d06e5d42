#pragma once

// The filters and point expressions of the layout's bars for one activity
// at a time. Bars often share them (most default bars start at the same
// date fields), so each distinct filter and each distinct point expression
// of a storepoint is evaluated at most once per activity, within one filter
// or expression pass for the whole build, and only when a bar asks for it:
// the bars' results are those of evaluating every bar on its own. Internal
// to the model build.

#include "gantt_row_content.hpp"

#include "tvx/core/time/span.hpp"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tvx {
class Activity;
class ActivityExpressionPass;
class Criteria;
class FilterPass;
} // namespace tvx

namespace tvx::render {

class GanttBarEvaluation {
public:
  explicit GanttBarEvaluation(const GanttBuildPlan& plan);
  ~GanttBarEvaluation();
  GanttBarEvaluation(const GanttBarEvaluation&) = delete;
  GanttBarEvaluation& operator=(const GanttBarEvaluation&) = delete;

  // Forgets the results of the previous activity.
  void beginActivity(const Activity& activity);

  // For bar `bar` of the plan: the activity it draws (the row's activity or
  // its counterpart in the bar's storepoint; null without one), whether
  // that activity passes the bar's filter, and the times of its ends
  // (special values are no time). An expression that fails is logged at
  // every use.
  const Activity* drawn(std::size_t bar);
  bool passesFilter(std::size_t bar);
  std::optional<DateTime> startTime(std::size_t bar);
  std::optional<DateTime> finishTime(std::size_t bar);

private:
  struct Counterpart;
  struct FilterEntry;
  struct PointEntry;
  // Per bar: where its storepoint, filter and ends are kept (no_entry: no
  // filter to evaluate, no end).
  struct BarEntries {
    std::size_t counterpart;
    std::size_t filter;
    std::size_t start;
    std::size_t finish;
  };
  static constexpr std::size_t no_entry = static_cast<std::size_t>(-1);

  std::optional<DateTime> pointTime(std::size_t bar, std::size_t point);

  const GanttBuildPlan& plan_;
  const Activity* activity_ = nullptr;
  std::uint32_t generation_ = 0;
  std::vector<BarEntries> bars_;
  std::vector<Counterpart> counterparts_;
  std::vector<FilterEntry> filters_;
  std::vector<PointEntry> points_;
};

} // namespace tvx::render
