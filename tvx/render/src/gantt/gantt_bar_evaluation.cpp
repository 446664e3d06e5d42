#include "gantt_bar_evaluation.hpp"

#include "tvx/core/expression/activity_expression_pass.hpp"
#include "tvx/core/filter/compiled_criteria.hpp"
#include "tvx/core/filter/container_criteria.hpp"
#include "tvx/core/filter/filter.hpp"
#include "tvx/core/filter/filter_pass.hpp"
#include "tvx/core/layout/bar.hpp"
#include "tvx/core/layout/bar_expression.hpp"
#include "tvx/core/layout/gantt_layout.hpp"

#include <algorithm>
#include <string>

namespace tvx::render {

namespace {

// Whether every activity passes: no criteria, or "All of" nothing.
bool passes_everything(const Criteria* criteria) {
  if (criteria == nullptr) return true;
  const auto* container = dynamic_cast<const ContainerCriteria*>(criteria);
  return container != nullptr && container->op() == ContainerReduceOperator::AllOf && container->children().empty();
}

// The time a bar expression gave: a time, or an optional time that holds
// one. Special values (an unscheduled date) are no time: the scenes could
// not place them.
std::optional<DateTime> bar_time(const Value* value) {
  if (value == nullptr) return std::nullopt;
  std::optional<DateTime> time;
  if (const auto* plain = std::get_if<Scalar<DateTime>>(value)) {
    time = plain->value;
  } else if (const auto* optional = std::get_if<Scalar<std::optional<DateTime>>>(value)) {
    time = optional->value;
  }
  if (time && time->is_special()) return std::nullopt;
  return time;
}

// The position of the first entry for which `same` holds, appending
// `make()` when there is none.
template <class Entry, class Same, class Make>
std::size_t entry_index(std::vector<Entry>& entries, Same same, Make make) {
  const auto found = std::find_if(entries.begin(), entries.end(), same);
  if (found != entries.end()) return static_cast<std::size_t>(found - entries.begin());
  entries.push_back(make());
  return entries.size() - 1;
}

} // namespace

// The activity a bar draws for each storepoint of the bars.
struct GanttBarEvaluation::Counterpart {
  const Storepoint* storepoint = nullptr;
  bool ownStorepoint = false;
  std::uint32_t generation = 0;
  const Activity* activity = nullptr;
  // What the compiled filters of the storepoint read of the activity.
  CriteriaReads reads{};
};

struct GanttBarEvaluation::FilterEntry {
  const Criteria* criteria = nullptr;
  std::size_t counterpart = 0;
  std::unique_ptr<FilterPass> pass;
  // The criteria compiled for the pass's context when of a common form.
  std::optional<CompiledCriteria> compiled;
  std::uint32_t generation = 0;
  bool passed = false;
};

struct GanttBarEvaluation::PointEntry {
  const ActivityExpression* expression = nullptr;
  std::size_t counterpart = 0;
  std::unique_ptr<ActivityExpressionPass> pass;
  std::uint32_t generation = 0;
  std::optional<DateTime> time{}; // when the result is a value
  // A failure, kept to be reported again at each use; values are not kept.
  std::optional<EvaluationResult> failure{};
};

GanttBarEvaluation::GanttBarEvaluation(const GanttBuildPlan& plan) : plan_(plan) {
  bars_.reserve(plan.bars.size());
  for (const GanttBarSource& source : plan.bars) {
    const Bar& bar = *source.bar;
    BarEntries entries{no_entry, no_entry, no_entry, no_entry};
    entries.counterpart = entry_index(
        counterparts_,
        [&](const Counterpart& entry) {
          return entry.storepoint == source.storepoint && entry.ownStorepoint == source.ownStorepoint;
        },
        [&] { return Counterpart{source.storepoint, source.ownStorepoint}; });
    const Criteria* criteria = bar.filter ? bar.filter->criteria() : nullptr;
    if (!passes_everything(criteria)) {
      entries.filter = entry_index(
          filters_,
          [&](const FilterEntry& entry) {
            return entry.criteria == criteria && entry.counterpart == entries.counterpart;
          },
          [&] {
            DataContext context{nullptr, plan.project, source.storepoint, &plan.layout, nullptr, nullptr};
            FilterEntry entry{criteria, entries.counterpart, std::make_unique<FilterPass>(context), std::nullopt};
            context.filterPass = entry.pass.get();
            entry.compiled = CompiledCriteria::compile(*criteria, context);
            return entry;
          });
    }
    const auto pointIndex = [&](const std::optional<BarPoint>& point) {
      if (!point) return no_entry;
      return entry_index(
          points_,
          [&](const PointEntry& entry) {
            return entry.counterpart == entries.counterpart &&
                   entry.expression->fullText() == point->expression.fullText();
          },
          [&] {
            return PointEntry{&point->expression, entries.counterpart,
                              std::make_unique<ActivityExpressionPass>(point->expression, &plan.layout)};
          });
    };
    entries.start = pointIndex(bar.start);
    entries.finish = pointIndex(bar.finish);
    bars_.push_back(entries);
  }
}

GanttBarEvaluation::~GanttBarEvaluation() = default;

void GanttBarEvaluation::beginActivity(const Activity& activity) {
  activity_ = &activity;
  ++generation_;
}

const Activity* GanttBarEvaluation::drawn(std::size_t bar) {
  Counterpart& entry = counterparts_[bars_[bar].counterpart];
  if (entry.generation != generation_) {
    entry.generation = generation_;
    entry.activity =
        entry.ownStorepoint ? activity_ : plan_.layout.findComparedActivity(*activity_, *entry.storepoint);
  }
  return entry.activity;
}

bool GanttBarEvaluation::passesFilter(std::size_t bar) {
  const std::size_t index = bars_[bar].filter;
  if (index == no_entry) return true;
  FilterEntry& entry = filters_[index];
  if (entry.generation != generation_) {
    entry.generation = generation_;
    const Activity& activity = *drawn(bar);
    const CriteriaResult result =
        entry.compiled ? entry.compiled->passes(activity, counterparts_[entry.counterpart].reads)
                       : entry.pass->passes(*entry.criteria, activity);
    const bool* passed = std::get_if<bool>(&result);
    entry.passed = passed != nullptr && *passed;
  }
  return entry.passed;
}

std::optional<DateTime> GanttBarEvaluation::startTime(std::size_t bar) { return pointTime(bar, bars_[bar].start); }

std::optional<DateTime> GanttBarEvaluation::finishTime(std::size_t bar) { return pointTime(bar, bars_[bar].finish); }

std::optional<DateTime> GanttBarEvaluation::pointTime(std::size_t bar, std::size_t point) {
  if (point == no_entry) return std::nullopt;
  PointEntry& entry = points_[point];
  if (entry.generation != generation_) {
    entry.generation = generation_;
    EvaluationResult result = entry.pass->evaluate(*drawn(bar));
    entry.time = bar_time(bar_expression_value(result));
    if (is_error(result)) {
      entry.failure = std::move(result);
    } else {
      entry.failure.reset();
    }
    return entry.time;
  }
  // A failure is reported at every use, as if the bar had evaluated it.
  if (entry.failure) bar_expression_value(*entry.failure);
  return entry.time;
}

} // namespace tvx::render
