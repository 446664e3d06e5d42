/*
 * Maps graph elements of a layout to ready-made choices addressed by page and index, and back. A
 * table of rows, built once, pairs a page and index with the quantity, start and finish tags of
 * that choice, plus an optional inherited triple. Lookup by page and index scans this table, and
 * so does matching an element by its tags. The index in a row is derived from the label lists, so
 * the order of the labels decides it. Tags are matched by kind, without regard to the resource
 * that an assignment tag names.
 */
#include "tvx/ui/wx/dialogs/graph_element_ui_states.hpp"

#include "tvx/core/layout/graph_element.hpp"
#include "tvx/core/utilities/log.hpp"

#include <algorithm>

namespace tvx::ui::wx {

namespace {

using Target = ActivityDataTarget;
using AssignmentField = ResourceAssignmentDataTarget;

// The resource keeps its default value here. same_tag_kind ignores it when matching, and
// state_from_element fills it in afterwards.
ActivityDataTag assignment_field_tag(AssignmentField field) { return ResourceAssignmentTag{{}, field}; }

// Searches the labels of the page, so "Total Float" on page 0 gives 6. A label that is not in the
// list gives the size of the list, one past the last valid index, without any error. The text must
// therefore agree exactly with graph_element_page_labels.
int label_position(int page, const std::string& label) {
  const auto& labels = graph_element_page_labels(page);
  return static_cast<int>(std::find(labels.begin(), labels.end(), label) - labels.begin());
}

// A row without an inherited triple matches only elements that inherit nothing; the "plus" rows
// pass one.
GraphElementUIState graph_state_row(int page, const std::string& label, ActivityDataTag quantity,
                                    ActivityDataTag start, ActivityDataTag finish,
                                    std::optional<std::array<ActivityDataTag, 3>> inherited = std::nullopt) {
  GraphElementUIState state;
  state.tags = GraphElementTags{quantity, start, finish, std::move(inherited)};
  state.page = page;
  state.index = label_position(page, label);
  return state;
}

// One set of quantity tags for page 1. The sets share the same seven labels, so only the tags tell
// their rows apart, not the index.
struct ResourceGraphGroup {
  ActivityDataTag remaining;
  ActivityDataTag atCompletion;
  ActivityDataTag actual;
  ActivityDataTag original;
};

std::vector<GraphElementUIState> build_graph_element_ui_states() {
  const std::array<ActivityDataTag, 3> plusActual{Target::ActualDuration, Target::ActualStart,
                                                  Target::CompletedFinish};
  const std::array<ActivityDataTag, 3> plusCostToDate{Target::CostToDate, Target::ActualStart,
                                                      Target::CompletedFinish};
  // On pages 0 and 2 each label has exactly one row. The first row is also the fallback of
  // lookup_state, so moving it changes what an unknown index yields.
  std::vector<GraphElementUIState> rows{
      graph_state_row(0, "Remaining (Early)", Target::RemainingDuration, Target::EarlyStart, Target::EarlyFinish),
      graph_state_row(0, "Remaining (Late)", Target::RemainingDuration, Target::LateStart, Target::LateFinish),
      graph_state_row(0, "Remaining (Early, plus Actual)", Target::RemainingDuration, Target::EarlyStart,
                      Target::EarlyFinish, plusActual),
      graph_state_row(0, "Remaining (Late, plus Actual)", Target::RemainingDuration, Target::LateStart,
                      Target::LateFinish, plusActual),
      graph_state_row(0, "At Completion", Target::DurationAtCompletion, Target::CurrentStart, Target::CurrentFinish),
      graph_state_row(0, "Actual", Target::ActualDuration, Target::ActualStart, Target::CompletedFinish),
      graph_state_row(0, "Total Float", Target::TotalFloat, Target::EarlyFinish, Target::LateFinish),
      graph_state_row(2, "Cost To Complete (Early)", Target::CostToComplete, Target::EarlyStart, Target::EarlyFinish),
      graph_state_row(2, "Cost To Complete (Late)", Target::CostToComplete, Target::LateStart, Target::LateFinish),
      graph_state_row(2, "Cost To Complete (Early, plus Cost To Date)", Target::CostToComplete, Target::EarlyStart,
                      Target::EarlyFinish, plusCostToDate),
      graph_state_row(2, "Cost To Complete (Late, plus Cost To Date)", Target::CostToComplete, Target::LateStart,
                      Target::LateFinish, plusCostToDate),
      graph_state_row(2, "Cost To Date", Target::CostToDate, Target::ActualStart, Target::CompletedFinish),
      graph_state_row(2, "Budget", Target::BudgetedCost, Target::CurrentStart, Target::CurrentFinish),
  };
  // The order matters: lookup_state stops at the first row with a given page and index, so for
  // page 1 it yields the labor units, the first group here. Rows of the later groups are reached
  // by matching tags.
  const ResourceGraphGroup groups[] = {
      {Target::LaborResourcesRemainingUnits, Target::LaborResourcesAtCompletionUnits,
       Target::LaborResourcesActualUnits, Target::LaborResourcesOriginalUnits},
      {Target::LaborResourcesRemainingCost, Target::LaborResourcesAtCompletionCost, Target::LaborResourcesActualCost,
       Target::LaborResourcesOriginalCost},
      {assignment_field_tag(AssignmentField::RemainingUnits), assignment_field_tag(AssignmentField::AtCompletionUnits),
       assignment_field_tag(AssignmentField::ActualUnits), assignment_field_tag(AssignmentField::OriginalUnits)},
      {assignment_field_tag(AssignmentField::RemainingCost), assignment_field_tag(AssignmentField::AtCompletionCost),
       assignment_field_tag(AssignmentField::ActualCost), assignment_field_tag(AssignmentField::OriginalCost)},
  };
  // Four groups with seven labels add 28 rows, and the indexes 0 to 6 repeat for each group.
  for (const auto& group : groups) {
    // The inherited quantity comes from the same group, so remaining cost is paired with actual
    // cost and remaining units with actual units.
    const std::array<ActivityDataTag, 3> inherited{group.actual, Target::ActualStart, Target::CompletedFinish};
    rows.push_back(graph_state_row(1, "Remaining (Early)", group.remaining, Target::EarlyStart, Target::EarlyFinish));
    rows.push_back(graph_state_row(1, "Remaining (Late)", group.remaining, Target::LateStart, Target::LateFinish));
    rows.push_back(graph_state_row(1, "Remaining (Early, plus Actual)", group.remaining, Target::EarlyStart,
                                   Target::EarlyFinish, inherited));
    rows.push_back(graph_state_row(1, "Remaining (Late, plus Actual)", group.remaining, Target::LateStart,
                                   Target::LateFinish, inherited));
    rows.push_back(
        graph_state_row(1, "At Completion", group.atCompletion, Target::CurrentStart, Target::CurrentFinish));
    rows.push_back(graph_state_row(1, "Actual", group.actual, Target::ActualStart, Target::CompletedFinish));
    rows.push_back(
        graph_state_row(1, "Original (Current)", group.original, Target::CurrentStart, Target::CurrentFinish));
  }
  return rows;
}

bool same_graph_triple(const std::array<ActivityDataTag, 3>& a, const std::array<ActivityDataTag, 3>& b) {
  return same_tag_kind(a[0], b[0]) && same_tag_kind(a[1], b[1]) && same_tag_kind(a[2], b[2]);
}

} // namespace

// Tags that hold different alternatives differ. Two assignment tags are equal when their targets
// agree, whatever resource they name, and other tags need full equality. An element's
// RemainingCost tag for one resource thus equals the table's RemainingCost tag with its default
// resource.
bool same_tag_kind(const ActivityDataTag& a, const ActivityDataTag& b) {
  if (a.index() != b.index()) {
    return false;
  }
  if (const auto* left = std::get_if<ResourceAssignmentTag>(&a)) {
    // The index check above guarantees that b holds the same alternative, so std::get cannot
    // throw.
    return left->target == std::get<ResourceAssignmentTag>(b).target;
  }
  return a == b;
}

// Built on same_tag_kind, so two equal values may still name different resources.
bool operator==(const GraphElementTags& a, const GraphElementTags& b) {
  if (!same_tag_kind(a.quantity, b.quantity) || !same_tag_kind(a.start, b.start) ||
      !same_tag_kind(a.finish, b.finish) || a.inherited.has_value() != b.inherited.has_value()) {
    return false;
  }
  // Both sides have a triple or neither has, as checked above, so testing one is enough before
  // both are dereferenced.
  return !a.inherited || same_graph_triple(*a.inherited, *b.inherited);
}

// The position of a label is the index stored in the rows, so inserting or moving one shifts the
// indexes after it. A renamed label needs the same new text in build_graph_element_ui_states.
const std::vector<std::string>& graph_element_page_labels(int page) {
  static const std::vector<std::string> pages[3] = {
      {"Remaining (Early)", "Remaining (Late)", "Remaining (Early, plus Actual)", "Remaining (Late, plus Actual)",
       "At Completion", "Actual", "Total Float"},
      {"Remaining (Early)", "Remaining (Late)", "Remaining (Early, plus Actual)", "Remaining (Late, plus Actual)",
       "At Completion", "Actual", "Original (Current)"},
      {"Cost To Complete (Early)", "Cost To Complete (Late)", "Cost To Complete (Early, plus Cost To Date)",
       "Cost To Complete (Late, plus Cost To Date)", "Cost To Date", "Budget"},
  };
  static const std::vector<std::string> none;
  // A page outside 0 to 2 gives the empty list instead of reading beyond the array. Both are
  // static, so the returned reference stays valid.
  return page >= 0 && page < 3 ? pages[page] : none;
}

const std::vector<GraphElementUIState>& graph_element_ui_states() {
  // Built on first use, not during static initialisation: the tags come from
  // other translation units.
  static const std::vector<GraphElementUIState> states = build_graph_element_ui_states();
  return states;
}

// Page 1 with index 4, for example, gives "At Completion" with the labor units tag. An unknown
// pair is logged and answered with the first row, so the caller gets a valid reference in either
// case.
const GraphElementUIState& lookup_state(int index, int page) {
  const auto& states = graph_element_ui_states();
  for (const auto& state : states) {
    if (state.page == page && state.index == index) {
      return state;
    }
  }
  TVX_LOG_ERROR("Unknown graph element UI state (page {}, index {})", page, index);
  return states.front();
}

// Collects the element's tags, finds the row with equal tags and completes a copy of it with what
// the table cannot know: draw mode, resource and maximum expression. An empty result means that no
// ready-made choice fits.
std::optional<GraphElementUIState> state_from_element(const TimescaledGraphElement& element) {
  GraphElementTags tags{element.quantity_data_tag, element.start_data_tag, element.finish_data_tag, std::nullopt};
  // Two or more inherited elements have no ready-made choice: the custom page
  // keeps them all.
  if (element.inherited_elements.size() > 1) {
    return std::nullopt;
  }
  if (element.inherited_elements.size() == 1) {
    const auto& inherited = element.inherited_elements.front();
    tags.inherited = std::array<ActivityDataTag, 3>{inherited.quantity_data_tag, inherited.start_data_tag,
                                                    inherited.finish_data_tag};
  }
  const auto& states = graph_element_ui_states();
  const auto found =
      std::find_if(states.begin(), states.end(), [&](const GraphElementUIState& row) { return row.tags == tags; });
  if (found == states.end()) {
    return std::nullopt;
  }
  // A copy, because the table is shared and const while the values set below belong to this one
  // element.
  GraphElementUIState state = *found;
  state.drawMode = dynamic_cast<const TimescaledLineGraphElement*>(&element) != nullptr ? 0 : 1;
  // The row was matched without looking at the resource and still holds the default one. The
  // element's own resource goes into the quantity and, if there is a triple, into the inherited
  // quantity too.
  if (const auto* own = std::get_if<ResourceAssignmentTag>(&element.quantity_data_tag)) {
    if (auto* quantity = std::get_if<ResourceAssignmentTag>(&state.tags.quantity)) {
      quantity->resource = own->resource;
    }
    if (state.tags.inherited) {
      if (auto* inheritedQuantity = std::get_if<ResourceAssignmentTag>(&(*state.tags.inherited)[0])) {
        inheritedQuantity->resource = own->resource;
      }
    }
  }
  state.maximumExpression = element.maximum_expression;
  return state;
}

} // namespace tvx::ui::wx
