/*
 * Pins the table of ready-made graph choices and the functions that search it. Rows 0 to 6 belong
 * to page 0, rows 7 to 12 to page 2, and the other 28 rows to page 1 in four blocks of seven.
 * lookup_state goes from a page and index to a row, while state_from_element goes from an
 * element's tags to a state. The second path relies on comparing tags by kind, which ignores the
 * resource, so rows holding nil resource ids can match an element of any resource.
 */
#include "tvx/ui/wx/dialogs/graph_element_ui_states.hpp"

#include "tvx/core/layout/graph_element.hpp"
#include "tvx/testing/log_capture.hpp"

#include <boost/uuid/uuid.hpp>
#include <gtest/gtest.h>

namespace tvx::ui::wx {
namespace {

using T = ActivityDataTarget;
using F = ResourceAssignmentDataTarget;

// Only the first byte is set, so 0 gives the nil uuid and other values give distinct ids.
boost::uuids::uuid graph_state_test_uuid(unsigned char byte) {
  boost::uuids::uuid id{};
  id.data[0] = byte;
  return id;
}

// Leaving out the resource gives the nil uuid, the form in which the table stores its individual
// resource rows.
ActivityDataTag assignment(F field, unsigned char resource = 0) {
  return ResourceAssignmentTag{graph_state_test_uuid(resource), field};
}

// The row is the position in the whole table, while page and index are what that row must report.
// They differ because numbering restarts: row 7 is index 0 of page 2.
struct GraphStateRowCase {
  int row;
  int page;
  int index;
  ActivityDataTag quantity;
  ActivityDataTag start;
  ActivityDataTag finish;
  std::optional<ActivityDataTag> inheritedQuantity; // start and finish: Actual Start, Completed Finish
};

TEST(GraphElementUIStates, EveryRowOfTheTable) {
  const std::vector<GraphStateRowCase> cases = {
      {0, 0, 0, T::RemainingDuration, T::EarlyStart, T::EarlyFinish, std::nullopt},
      {1, 0, 1, T::RemainingDuration, T::LateStart, T::LateFinish, std::nullopt},
      {2, 0, 2, T::RemainingDuration, T::EarlyStart, T::EarlyFinish, T::ActualDuration},
      {3, 0, 3, T::RemainingDuration, T::LateStart, T::LateFinish, T::ActualDuration},
      {4, 0, 4, T::DurationAtCompletion, T::CurrentStart, T::CurrentFinish, std::nullopt},
      {5, 0, 5, T::ActualDuration, T::ActualStart, T::CompletedFinish, std::nullopt},
      {6, 0, 6, T::TotalFloat, T::EarlyFinish, T::LateFinish, std::nullopt},
      {7, 2, 0, T::CostToComplete, T::EarlyStart, T::EarlyFinish, std::nullopt},
      {8, 2, 1, T::CostToComplete, T::LateStart, T::LateFinish, std::nullopt},
      {9, 2, 2, T::CostToComplete, T::EarlyStart, T::EarlyFinish, T::CostToDate},
      {10, 2, 3, T::CostToComplete, T::LateStart, T::LateFinish, T::CostToDate},
      {11, 2, 4, T::CostToDate, T::ActualStart, T::CompletedFinish, std::nullopt},
      {12, 2, 5, T::BudgetedCost, T::CurrentStart, T::CurrentFinish, std::nullopt},
  };
  struct Group {
    ActivityDataTag remaining, atCompletion, actual, original;
  };
  // The order matters, as a group's position sets its rows: combined units, combined costs,
  // individual units, individual costs.
  const Group groups[] = {
      {T::LaborResourcesRemainingUnits, T::LaborResourcesAtCompletionUnits, T::LaborResourcesActualUnits,
       T::LaborResourcesOriginalUnits},
      {T::LaborResourcesRemainingCost, T::LaborResourcesAtCompletionCost, T::LaborResourcesActualCost,
       T::LaborResourcesOriginalCost},
      {assignment(F::RemainingUnits), assignment(F::AtCompletionUnits), assignment(F::ActualUnits),
       assignment(F::OriginalUnits)},
      {assignment(F::RemainingCost), assignment(F::AtCompletionCost), assignment(F::ActualCost),
       assignment(F::OriginalCost)},
  };
  auto all = cases;
  for (int g = 0; g < 4; ++g) {
    const auto& group = groups[g];
    // The blocks start at rows 13, 20, 27 and 34, and the last row is 34 + 6 = 40, which fills the
    // 41 rows.
    const int base = 13 + 7 * g;
    // The index runs from 0 to 6 in each block, so page 1 and index 0 describe four rows; the
    // quantity tag tells them apart.
    all.push_back({base + 0, 1, 0, group.remaining, T::EarlyStart, T::EarlyFinish, std::nullopt});
    all.push_back({base + 1, 1, 1, group.remaining, T::LateStart, T::LateFinish, std::nullopt});
    all.push_back({base + 2, 1, 2, group.remaining, T::EarlyStart, T::EarlyFinish, group.actual});
    all.push_back({base + 3, 1, 3, group.remaining, T::LateStart, T::LateFinish, group.actual});
    all.push_back({base + 4, 1, 4, group.atCompletion, T::CurrentStart, T::CurrentFinish, std::nullopt});
    all.push_back({base + 5, 1, 5, group.actual, T::ActualStart, T::CompletedFinish, std::nullopt});
    all.push_back({base + 6, 1, 6, group.original, T::CurrentStart, T::CurrentFinish, std::nullopt});
  }
  const auto& states = graph_element_ui_states();
  ASSERT_EQ(states.size(), 41u);
  for (const auto& c : all) {
    SCOPED_TRACE(c.row);
    const auto& state = states.at(static_cast<std::size_t>(c.row));
    EXPECT_EQ(state.page, c.page);
    EXPECT_EQ(state.index, c.index);
    EXPECT_EQ(state.drawMode, 0);
    EXPECT_FALSE(state.maximumExpression);
    EXPECT_EQ(state.tags.quantity, c.quantity); // exact: nil resource uuids
    EXPECT_EQ(state.tags.start, c.start);
    EXPECT_EQ(state.tags.finish, c.finish);
    // Must hold before inherited is dereferenced below.
    ASSERT_EQ(state.tags.inherited.has_value(), c.inheritedQuantity.has_value());
    if (c.inheritedQuantity) {
      EXPECT_EQ((*state.tags.inherited)[0], *c.inheritedQuantity);
      EXPECT_EQ((*state.tags.inherited)[1], ActivityDataTag{T::ActualStart});
      EXPECT_EQ((*state.tags.inherited)[2], ActivityDataTag{T::CompletedFinish});
    }
    // No two rows match each other by kind.
    for (std::size_t other = 0; other < states.size(); ++other) {
      // Here == compares tags by kind, unlike the exact check of the quantity above. If two rows
      // matched, the state found for an element would depend on search order.
      if (other != static_cast<std::size_t>(c.row)) {
        EXPECT_FALSE(states[other].tags == state.tags) << other;
      }
    }
  }
  EXPECT_EQ(graph_element_page_labels(0).size(), 7u);
  // Page 1 has one set of labels, though four blocks of rows share it.
  EXPECT_EQ(graph_element_page_labels(1).back(), "Original (Current)");
  EXPECT_EQ(graph_element_page_labels(2).size(), 6u);
  EXPECT_TRUE(graph_element_page_labels(3).empty());
}

TEST(GraphElementUIStates, LookupByPageAndIndex) {
  const auto& states = graph_element_ui_states();
  struct Case {
    int index, page, row;
    bool logged;
  };
  // A pair that is not in the table falls back to row 0 and logs an error: page 2 has six entries,
  // so index 6 is already too high. On page 1 the first block answers, so index 6 gives row 19.
  const Case cases[] = {
      {0, 0, 0, false}, {6, 0, 6, false}, {2, 2, 9, false}, {5, 2, 12, false}, {0, 1, 13, false},
      {6, 1, 19, false}, {6, 2, 0, true}, {7, 0, 0, true}, {0, 3, 0, true}, {-1, 0, 0, true}, {0, -1, 0, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "page " << c.page << " index " << c.index);
    // A new capture for each case keeps the count below free of earlier messages.
    tvx::testing::LogCapture log;
    const auto& found = lookup_state(c.index, c.page);
    // Compares addresses, so the result must refer to the table's own row and not to a copy.
    EXPECT_EQ(&found, &states[static_cast<std::size_t>(c.row)]);
    const std::string expected =
        "Unknown graph element UI state (page " + std::to_string(c.page) + ", index " + std::to_string(c.index) + ")";
    EXPECT_EQ(log.contains(LogLevel::error, expected), c.logged);
    EXPECT_EQ(log.texts(LogLevel::error).size(), c.logged ? 1u : 0u);
  }
}

TEST(GraphElementUIStates, SameTagKind) {
  struct Case {
    ActivityDataTag a, b;
    bool same;
  };
  // Resource tags are the same kind when their fields agree, whatever the resource. Code and
  // user-defined field tags must also have the same id, and a combined labour tag never equals an
  // individual one.
  const Case cases[] = {
      {T::EarlyStart, T::EarlyStart, true},
      {T::EarlyStart, T::LateStart, false},
      {assignment(F::RemainingUnits, 1), assignment(F::RemainingUnits, 2), true},
      {assignment(F::RemainingUnits, 1), assignment(F::RemainingCost, 1), false},
      {T::LaborResourcesRemainingUnits, assignment(F::RemainingUnits), false},
      {CodeAssignmentTag{graph_state_test_uuid(1)}, CodeAssignmentTag{graph_state_test_uuid(1)}, true},
      {CodeAssignmentTag{graph_state_test_uuid(1)}, CodeAssignmentTag{graph_state_test_uuid(2)}, false},
      {UserDefinedFieldTag{graph_state_test_uuid(3)}, UserDefinedFieldTag{graph_state_test_uuid(3)}, true},
      {UserDefinedFieldTag{graph_state_test_uuid(3)}, CodeAssignmentTag{graph_state_test_uuid(3)}, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(same_tag_kind(c.a, c.b), c.same);
    // The comparison must give the same answer in both directions.
    EXPECT_EQ(same_tag_kind(c.b, c.a), c.same);
  }
}

// Takes the quantity first, whereas the element constructors below take start, finish and then
// quantity.
InheritedGraphElement graph_inherited(ActivityDataTag q, ActivityDataTag s, ActivityDataTag f) { return {q, s, f}; }

TEST(GraphElementUIStates, StateFromElement) {
  const auto maximum = activity_expression_if_valid(compile_activity_expression("1"));
  ASSERT_TRUE(maximum);
  {
    const TimescaledLineGraphElement line("f", T::EarlyFinish, T::LateFinish, T::TotalFloat, Color{}, true, {});
    const auto state = state_from_element(line);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->page, 0);
    EXPECT_EQ(state->index, 6);
    // A line element gives draw mode 0 and a histogram gives 1, as the next block shows; the table
    // rows themselves hold 0.
    EXPECT_EQ(state->drawMode, 0);
    EXPECT_FALSE(state->maximumExpression);
  }
  {
    const TimescaledHistogramGraphElement histogram("r", T::LateStart, T::LateFinish,
                                                    assignment(F::RemainingUnits, 7), maximum, Color{}, {});
    const auto state = state_from_element(histogram);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->page, 1);
    EXPECT_EQ(state->index, 1);
    EXPECT_EQ(state->drawMode, 1);
    // The state keeps the element's own resource, not the nil id of the row it matched.
    EXPECT_EQ(state->tags.quantity, assignment(F::RemainingUnits, 7));
    EXPECT_EQ(state->maximumExpression, maximum);
    // Individual units start at row 27. Rows 27 and 28 share their quantity, and only the late
    // dates select row 28.
    EXPECT_FALSE(state->tags == graph_element_ui_states()[27].tags);
    EXPECT_TRUE(state->tags == graph_element_ui_states()[28].tags);
  }
  {
    // A "plus Actual" element of resource 7 whose inherited element names 9:
    // both quantity tags take the element's own resource.
    const TimescaledHistogramGraphElement plus(
        "p", T::EarlyStart, T::EarlyFinish, assignment(F::RemainingCost, 7), std::nullopt, Color{},
        {graph_inherited(assignment(F::ActualCost, 9), T::ActualStart, T::CompletedFinish)});
    const auto state = state_from_element(plus);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->page, 1);
    EXPECT_EQ(state->index, 2);
    EXPECT_EQ(state->tags.quantity, assignment(F::RemainingCost, 7));
    EXPECT_EQ((*state->tags.inherited)[0], assignment(F::ActualCost, 7));
  }
  const ActivityDataTag actualDuration = T::ActualDuration;
  const ActivityDataTag actualStart = T::ActualStart;
  const ActivityDataTag completedFinish = T::CompletedFinish;
  struct NoStateCase {
    const char* name;
    std::vector<InheritedGraphElement> inherited;
  };
  // Without the inherited part these elements would match row 0, and with a proper one row 2. The
  // swapped cases show that inherited tags are compared by position, not as a set.
  const NoStateCase noState[] = {
      // Two inherited elements keep the custom page, so none is dropped on OK.
      {"two inherited", {graph_inherited(actualDuration, actualStart, completedFinish),
                         graph_inherited(actualDuration, actualStart, completedFinish)}},
      {"quantity and start swapped", {graph_inherited(actualStart, actualDuration, completedFinish)}},
      {"start and finish swapped", {graph_inherited(actualDuration, completedFinish, actualStart)}},
  };
  for (const auto& c : noState) {
    SCOPED_TRACE(c.name);
    const TimescaledLineGraphElement element("x", T::EarlyStart, T::EarlyFinish, T::RemainingDuration, Color{},
                                             false, c.inherited);
    tvx::testing::LogCapture log;
    EXPECT_FALSE(state_from_element(element));
    // Finding no state is an ordinary answer here and is not logged, unlike a failed lookup_state.
    EXPECT_TRUE(log.texts().empty());
  }
  {
    const TimescaledLineGraphElement labor("l", T::EarlyStart, T::EarlyFinish, assignment(F::RemainingUnits), Color{},
                                           false, {});
    // Index 0 would also fit the combined units row, so the next check makes sure the individual
    // tag was kept.
    EXPECT_EQ(state_from_element(labor)->index, 0);
    EXPECT_NE(state_from_element(labor)->tags.quantity, ActivityDataTag{T::LaborResourcesRemainingUnits});
  }
}

} // namespace
} // namespace tvx::ui::wx
