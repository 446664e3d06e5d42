#pragma once

// The ready-made choices of the graph-element dialog: which data tags each
// choice on the durations, resources and cost-accounts pages builds, and the
// way back from an element to its choice. No window.

#include "tvx/core/activity_data/activity_data_tag.hpp"
#include "tvx/core/expression/activity_expression.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace tvx {
class TimescaledGraphElement;
}

namespace tvx::ui::wx {

// True when both tags hold the same alternative and name the same target,
// assignment field (whatever the resource), code or user-defined field.
bool same_tag_kind(const ActivityDataTag& a, const ActivityDataTag& b);

struct GraphElementTags {
  ActivityDataTag quantity;
  ActivityDataTag start;
  ActivityDataTag finish;
  // Quantity, start and finish of the single inherited element, if any.
  std::optional<std::array<ActivityDataTag, 3>> inherited;

  // Matching by kind (same_tag_kind), not exact equality.
  friend bool operator==(const GraphElementTags& a, const GraphElementTags& b);
};

struct GraphElementUIState {
  GraphElementTags tags;
  int page = 0;     // 0 durations, 1 resources, 2 cost accounts
  int index = 0;    // the choice's position in its page's label list
  int drawMode = 0; // 0 a line element, 1 any other
  std::optional<ActivityExpression> maximumExpression;
};

// The choice labels of page 0, 1 or 2; empty for any other page.
const std::vector<std::string>& graph_element_page_labels(int page);

// The 41 states in their fixed order.
const std::vector<GraphElementUIState>& graph_element_ui_states();

// The first state of that page and choice; an unknown pair is logged and
// gives the first state.
const GraphElementUIState& lookup_state(int index, int page);

// The state that produces this element, with its draw mode, resource and
// maximum expression; empty when no state matches.
std::optional<GraphElementUIState> state_from_element(const TimescaledGraphElement& element);

} // namespace tvx::ui::wx
