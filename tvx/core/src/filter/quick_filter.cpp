/*
 * Builds ready-made criteria from what the user has at hand: selected activities, their deep
 * paths, the cells of the focused column, a group key or path, or a dependency loop. It also words
 * short descriptions of cells and group paths. Selected activities are taken in ID order, so the
 * criteria do not depend on the order in which the selection holds them. selected_cells() serves
 * both the criteria and the description of cells; the description first asks for a bounded list
 * and reads the full one if that falls short.
 */
#include "tvx/core/filter/quick_filter.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_data/activity_data_text.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/column/cell.hpp"
#include "tvx/core/column/column_default_label.hpp"
#include "tvx/core/column/column_value.hpp"
#include "tvx/core/column/sort_by_column.hpp"
#include "tvx/core/expression/activity_expression.hpp"
#include "tvx/core/expression/activity_symbols.hpp"
#include "tvx/core/filter/activity_data_equality.hpp"
#include "tvx/core/filter/binary_criteria.hpp"
#include "tvx/core/filter/deep_path_expression.hpp"
#include "tvx/core/filter/expression_criteria.hpp"
#include "tvx/core/filter/unary_criteria.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <limits>
#include <span>

namespace tvx {

namespace {

using Op = BinaryCriteriaOperator;

// The natural order of the activities' IDs.
bool id_order_less(const Activity* a, const Activity* b) {
  // IDs whose fragments tie both ways are ordered by their plain text, so two different IDs always
  // have a fixed order.
  if (id_fragments_less(a->getIdFragments(), b->getIdFragments())) {
    return true;
  }
  return !id_fragments_less(b->getIdFragments(), a->getIdFragments()) && a->getId() < b->getId();
}

std::vector<const Activity*> in_id_order(const ActivitySelection& selection) {
  std::vector<const Activity*> activities(selection.members().begin(), selection.members().end());
  std::sort(activities.begin(), activities.end(), id_order_less);
  return activities;
}

std::unique_ptr<Criteria> id_equals(const Activity& activity) {
  return std::make_unique<BinaryCriteria>(CriteriaDataTag{ActivityDataTag{ActivityDataTarget::Id}}, Op::Equals,
                                          CriteriaValue{IndirectData{activity.getId()}});
}

// The deep-path criterion of the activity, when its text compiles to a
// boolean expression.
std::unique_ptr<Criteria> deep_path_criteria(const Activity& activity, DeepPathDirection direction) {
  std::optional<ActivityExpression> expression =
      activity_expression_if_valid(compile_activity_expression(deep_path_expression_text(activity, direction)));
  if (!expression) {
    return nullptr;
  }
  // ExpressionCriteria reports an error for results that are not boolean, so an expression of
  // another type is turned down here and not once per activity.
  if (node_type_name(*expression) != "bool") {
    return nullptr;
  }
  return std::make_unique<ExpressionCriteria>(std::move(*expression));
}

ContainerCriteria deep_paths(const ActivitySelection& selection, DeepPathDirection direction) {
  ContainerCriteria container(ContainerReduceOperator::AnyOf);
  for (const Activity* activity : in_id_order(selection)) {
    // An activity whose criterion cannot be built is left out and the others still count, so the
    // container may end up shorter than the selection, or empty.
    if (std::unique_ptr<Criteria> criteria = deep_path_criteria(*activity, direction)) {
      container.addChild(std::move(criteria));
    }
  }
  return container;
}

// The focused column's field and its cells for the selected activities in
// the column's ascending order, each value once. Cells without a value are
// left out: they would only add a separator with nothing after it to the
// description. With `ordered_runs` given, only the values of that many
// runs of tied cells, from the least, are listed; `count` counts them all.
struct SelectedCells {
  // The field and its context travel with the values, because the text of a value depends on both.
  ActivityDataTag tag;
  DataContext context;
  std::vector<ActivityData> values;
  // Differs from values.size() only when values were found past the ordered runs.
  std::size_t count = 0;
};

std::optional<SelectedCells> selected_cells(const ActivitySelection& selection, const GanttLayout& layout,
                                            std::size_t ordered_runs = std::numeric_limits<std::size_t>::max()) {
  const std::optional<ColumnDataTag>& column = selection.focusedColumn();
  // Index 0 is the ActivityDataTag alternative, which the std::get below relies on. Other kinds of
  // column give no cells.
  if (selection.empty() || !column || column->index() != 0) {
    return std::nullopt;
  }
  SelectedCells cells{std::get<ActivityDataTag>(*column), DataContext{}, {}};
  const Storepoint* storepoint = layout.getStorepoint();
  cells.context = DataContext{nullptr, storepoint ? storepoint->getProject() : nullptr, storepoint, &layout};
  const CellContext cellContext{layout, {storepoint}};
  const std::vector<const Activity*> activities(selection.members().begin(), selection.members().end());
  ColumnValueRuns runs = column_value_runs(activities, *column, cellContext, ordered_runs);
  // The cells are told apart by their numbers where the runs give them, and
  // then read only where a value is listed.
  const bool numbered = !runs.same.empty();
  const auto empty = [&](std::uint32_t index) {
    return numbered ? runs.same[index] == ColumnValueRuns::no_value : !runs.values[index];
  };
  // Both empty, or both values and equal.
  const auto equal = [&](std::uint32_t a, std::uint32_t b) {
    return numbered ? runs.same[a] == runs.same[b] : activity_data_equal(runs.values[a], runs.values[b]);
  };
  // The listed values are taken out of the runs: the last one listed is
  // compared as listed.
  std::uint32_t listedLast = 0;
  // Looks back across runs, at the last value listed in any of them.
  const auto listed_again = [&](std::uint32_t index) {
    if (cells.values.empty()) {
      return false;
    }
    return numbered ? runs.same[listedLast] == runs.same[index]
                    : activity_data_equal(cells.values.back(), *runs.values[index]);
  };
  const auto take = [&](std::uint32_t index) {
    // Called just for cells that empty() has turned down, which the dereferences rely on.
    return numbered ? *column_value(*column, *activities[index], cellContext) : std::move(*runs.values[index]);
  };
  std::size_t begin = 0;
  for (std::size_t number = 0; number < runs.ends.size(); ++number) {
    // The ends are positions in runs.order, which holds indexes into activities: ends of 2 and 5
    // cut it into the runs [0, 2) and [2, 5).
    const std::size_t end = runs.ends[number];
    const std::span<std::uint32_t> run(runs.order.data() + begin, end - begin);
    begin = end;
    // Tied cells that differ are listed in ID order; a run of one value
    // reads the same in any order, so most runs skip the sort.
    const std::uint32_t first = run.front();
    if (!std::all_of(run.begin(), run.end(), [&](std::uint32_t index) { return equal(index, first); })) {
      // The span refers to runs.order itself, so this reorders the indexes in place and the loop
      // below sees the new order.
      std::sort(run.begin(), run.end(),
                [&activities](std::uint32_t a, std::uint32_t b) { return id_order_less(activities[a], activities[b]); });
    }
    // Past the ordered runs the values are only counted.
    const bool listed = number < runs.ordered;
    std::optional<std::uint32_t> last;
    for (const std::uint32_t index : run) {
      if (empty(index)) {
        continue;
      }
      const bool repeated = listed ? listed_again(index) : last && equal(*last, index);
      if (!repeated) {
        ++cells.count;
        if (listed) {
          cells.values.push_back(take(index));
          listedLast = index;
        } else {
          // A value that is only counted stays in the runs, so its index is enough for the next
          // comparison.
          last = index;
        }
      }
    }
  }
  return cells;
}

// Strings are put in quotes, which sets a value such as "A or B" apart from the joining words of
// the description.
std::string cell_text(const ActivityData& value, const SelectedCells& cells) {
  if (std::holds_alternative<std::string>(value)) {
    return fmt::format("\"{}\"", activity_data_text(value, cells.tag, cells.context));
  }
  const auto* span = std::get_if<BaseSpan>(&value);
  // A span in the storepoint's base unit is shown as its bare count; other units go through the
  // general text.
  if (span && cells.context.storepoint && span->unit == cells.context.storepoint->getBaseUnit()) {
    return std::to_string(span->count);
  }
  return activity_data_text(value, cells.tag, cells.context);
}

std::string group_key_text(const GroupKey& key, const DataContext& context) {
  // References can be turned back into objects only with both a project and a storepoint, so
  // without them, or without a key, the text is empty.
  if (!key.key || !context.project || !context.storepoint) {
    return {};
  }
  return activity_data_text(to_direct(key.key, *context.project, *context.storepoint), key.tag, context);
}

void add_group_key(ContainerCriteria& container, const GroupKey& key) {
  const CriteriaDataTag tag{key.tag};
  // A group without a key has no value to compare with, so its field is tested for null instead.
  if (key.key) {
    container.addChild(std::make_unique<BinaryCriteria>(tag, Op::Equals, CriteriaValue{*key.key}));
  } else {
    container.addChild(std::make_unique<UnaryCriteria>(tag, UnaryCriteriaOperator::IsNull));
  }
}

} // namespace

ContainerCriteria selected_activities_criteria(const ActivitySelection& selection) {
  ContainerCriteria container(ContainerReduceOperator::AnyOf);
  for (const Activity* activity : in_id_order(selection)) {
    container.addChild(id_equals(*activity));
  }
  return container;
}

ContainerCriteria deep_predecessors_criteria(const ActivitySelection& selection) {
  return deep_paths(selection, DeepPathDirection::Predecessors);
}

ContainerCriteria deep_successors_criteria(const ActivitySelection& selection) {
  return deep_paths(selection, DeepPathDirection::Successors);
}

ContainerCriteria selected_cells_criteria(const ActivitySelection& selection, const GanttLayout& layout) {
  ContainerCriteria container(ContainerReduceOperator::AnyOf);
  // No bound is given, since the criterion has to cover the values that a description would merely
  // count.
  if (std::optional<SelectedCells> cells = selected_cells(selection, layout)) {
    for (ActivityData& value : cells->values) {
      // The value is stored in indirect form, so the criterion refers to objects by UUID or name
      // and does not hold pointers to them.
      container.addChild(std::make_unique<BinaryCriteria>(CriteriaDataTag{cells->tag}, Op::Equals,
                                                          CriteriaValue{to_indirect(std::move(value))}));
    }
  }
  return container;
}

namespace {

// The description of the cells, or none when it needs more values than
// they list.
std::optional<std::string> describe_cells(const SelectedCells& cells, const GanttLayout& layout) {
  const std::string label =
      cells.context.storepoint ? column_default_label(ColumnDataTag{cells.tag}, *cells.context.storepoint, layout) : "";
  constexpr std::size_t longest = 50;
  const std::size_t n = cells.count;
  std::string values;
  for (std::size_t i = 0; i < n; ++i) {
    // The listing ran out before the text was complete; quick_filter_description() then tries
    // again with the full list.
    if (i == cells.values.size()) {
      return std::nullopt;
    }
    const bool last = i + 1 == n;
    if (!values.empty()) {
      if (!last) {
        values += ", ";
      } else {
        // Two values read "A or B", three read "A, B, or C".
        values += n >= 3 ? ", or " : " or ";
      }
    }
    values += cell_text(cells.values[i], cells);
    // The limit is tested after a value is added, so the text may run past it by that value.
    // Cutting needs at least two values still to come, so it never says "+ 1 more": with five
    // values and the limit passed at the second, i is 1 and the text ends in "+ 3 more".
    if (values.size() + label.size() + 1 > longest && n >= 2 && i + 2 < n) {
      values += fmt::format(" + {} more", n - i - 1);
      break;
    }
  }
  return fmt::format("{} is {}", label, values);
}

} // namespace

std::string quick_filter_description(const ActivitySelection& selection, const GanttLayout& layout) {
  // The text shows the least few values and counts the rest: the values of
  // the least runs of tied cells are enough for it. Should they fall short,
  // the whole list is read.
  constexpr std::size_t described_runs = 32;
  std::optional<SelectedCells> cells = selected_cells(selection, layout, described_runs);
  if (!cells) {
    return {};
  }
  if (std::optional<std::string> text = describe_cells(*cells, layout)) {
    return std::move(*text);
  }
  // The selection and layout are the same as in the first call, which gave cells, so this one does
  // too and can be dereferenced.
  return describe_cells(*selected_cells(selection, layout), layout).value_or(std::string());
}

ContainerCriteria group_key_criteria(const GroupKey& key) {
  ContainerCriteria container(ContainerReduceOperator::AllOf);
  add_group_key(container, key);
  return container;
}

ContainerCriteria group_path_criteria(const GroupPath& path) {
  // The keys are joined by all-of, as an activity has to match the key of each level. An empty
  // path gives a container without children.
  ContainerCriteria container(ContainerReduceOperator::AllOf);
  for (const GroupKey& key : path) {
    add_group_key(container, key);
  }
  return container;
}

std::string group_path_description(const GroupPath& path, const DataContext& context) {
  constexpr std::size_t limit = 54;
  constexpr std::size_t separator = 3;
  std::vector<std::string> kept;
  std::size_t total = 0;
  bool left_out = false;
  // Goes from the last key to the first, so that a long path loses its leading groups and keeps
  // the closest ones.
  for (auto key = path.rbegin(); key != path.rend(); ++key) {
    std::string text = group_key_text(*key, context);
    // Each key costs its text plus a separator, the first one taken included. Texts of 20, 20 and
    // 10 characters, taken from the back, bring the total to 13, 36 and 59; the last reaches the
    // limit of 54, so that key and any before it are dropped.
    total += text.size() + separator;
    if (total >= limit) {
      left_out = true;
      break;
    }
    kept.push_back(std::move(text));
  }
  std::string joined;
  // The kept texts lie from last to first, so a second reverse walk restores the path's order.
  for (auto text = kept.rbegin(); text != kept.rend(); ++text) {
    if (text != kept.rbegin()) {
      joined += " > ";
    }
    joined += *text;
  }
  return left_out ? fmt::format("... > {}", joined) : joined;
}

ContainerCriteria loop_criteria(const Activity& predecessor, const Activity& successor) {
  ContainerCriteria result(ContainerReduceOperator::AnyOf);
  // For a link from C to A that closes the chain A, B, C, the predecessor is C and the successor
  // A. B lies on the loop because it is both a deep predecessor of C and a deep successor of A.
  std::unique_ptr<Criteria> before = deep_path_criteria(predecessor, DeepPathDirection::Predecessors);
  // Tried only when the first one succeeded, so the side named in the log is the first that
  // failed. In either case the result is an empty container.
  std::unique_ptr<Criteria> after = before ? deep_path_criteria(successor, DeepPathDirection::Successors) : nullptr;
  if (!before || !after) {
    const std::string_view side = before ? "successor" : "predecessor";
    TVX_LOG_WARN("Could not create loop quick filter criteria for {}: {} -> {}", side, predecessor.getId(),
                 successor.getId());
    TVX_LOG_ERROR("Could not create loop quick filter criteria for {}", side);
    return result;
  }
  auto inner = std::make_unique<ContainerCriteria>(ContainerReduceOperator::AllOf);
  inner->addChild(std::move(before));
  inner->addChild(std::move(after));
  result.addChild(std::move(inner));
  // The two ends are added by ID, so they match whether or not the deep paths lead back to them.
  result.addChild(id_equals(predecessor));
  result.addChild(id_equals(successor));
  return result;
}

} // namespace tvx
