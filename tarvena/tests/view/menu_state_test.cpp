/*
 * Checks which menu items and tools are enabled, checked and labelled for a given state of the
 * program. Each test fills a MenuStateInputs, passes it to compute_menu_state or
 * compute_tool_state and looks up single items of the returned list by id. Nothing is remembered
 * between calls, so a test may change one input and compute again to see its effect. Early tests
 * take one rule at a time; the last runs a table of combined states.
 */
#include "tvx/app/view/menu_state.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

using tvx::app::ChartKind;
using tvx::app::MenuItemState;
using tvx::app::MenuStateInputs;

// Returns a pointer into the given list, so the list must outlive it; null means that the id is
// absent.
const MenuItemState* menu_item_of(const std::vector<MenuItemState>& items, int id) {
  for (const MenuItemState& item : items) {
    if (item.id == id) {
      return &item;
    }
  }
  return nullptr;
}

// The enabled state of each id; every id must be in the table.
void expect_menu_enabled(const MenuStateInputs& inputs, std::initializer_list<int> ids, bool enabled,
                         const char* what) {
  const std::vector<MenuItemState> items = tvx::app::compute_menu_state(inputs);
  for (int id : ids) {
    const MenuItemState* item = menu_item_of(items, id);
    // In this helper ASSERT leaves only the helper: the remaining ids are skipped, but the calling
    // test goes on.
    ASSERT_NE(item, nullptr) << id;
    // The enabled state is optional, so an item without one fails here whether true or false is
    // expected.
    EXPECT_EQ(item->enabled, std::optional<bool>(enabled)) << what << ": " << id;
  }
}

// Starting point for most tests: has_selection and the clearable column are set even when selected
// is 0, and the other inputs keep their defaults. A test then changes only what it is about.
MenuStateInputs chart_inputs(ChartKind kind, std::size_t selected) {
  MenuStateInputs inputs;
  inputs.chart = kind;
  inputs.has_selection = true;
  inputs.selected = selected;
  inputs.clearable_focused_column = true;
  return inputs;
}

TEST(MenuState, ANetworkLayoutDisablesTheGanttOnlyItems) {
  const MenuStateInputs network = chart_inputs(ChartKind::Network, 2);
  expect_menu_enabled(network, {51, 52, 75, 55, 1083, 1106, 1309, 1317, 1351}, false, "network");
  // These items stay enabled on a network, which shows that the chart kind and not the selection
  // disables the ones above.
  expect_menu_enabled(network, {48, 49, 50, 53, 54, 1102, 1084, 1080, 1081, 1085, 1082, 1086}, true, "network");
  const MenuStateInputs gantt = chart_inputs(ChartKind::Gantt, 2);
  // The same ids and the same selection as in the network check; only the chart kind differs.
  expect_menu_enabled(gantt, {51, 52, 75, 55, 1083, 1106, 1309, 1317, 1351}, true, "gantt");
}

TEST(MenuState, TheSelectionCountSetsLabelsAndLinkItems) {
  const auto one = tvx::app::compute_menu_state(chart_inputs(ChartKind::Gantt, 1));
  EXPECT_EQ(menu_item_of(one, 1097)->label, "Selected Activity");
  // Item 1312 needs exactly one selected activity: it is off again with two and with none. Items
  // 51 and 61 work the other way and need more than one.
  EXPECT_EQ(menu_item_of(one, 1312)->enabled, true);
  EXPECT_EQ(menu_item_of(one, 51)->enabled, false);
  EXPECT_EQ(menu_item_of(one, 61)->enabled, false);
  const auto two = tvx::app::compute_menu_state(chart_inputs(ChartKind::Gantt, 2));
  EXPECT_EQ(menu_item_of(two, 1097)->label, "Selected Activities");
  EXPECT_EQ(menu_item_of(two, 1312)->enabled, false);
  for (int id : {51, 61, 66}) {
    EXPECT_EQ(menu_item_of(two, id)->enabled, true) << id;
  }
  const auto none = tvx::app::compute_menu_state(chart_inputs(ChartKind::Gantt, 0));
  for (int id : {48, 49, 53, 1097, 1099, 1100, 1101, 1105, 1312, 75}) {
    EXPECT_EQ(menu_item_of(none, id)->enabled, false) << id;
  }
  // None selected takes the plural label, like two; only a count of 1 gives the singular.
  EXPECT_EQ(menu_item_of(none, 1097)->label, "Selected Activities");
}

TEST(MenuState, ClearCellsNeedsAClearableFocusedColumn) {
  MenuStateInputs inputs = chart_inputs(ChartKind::Gantt, 1);
  // chart_inputs sets this flag, so dropping it disables the item although a Gantt chart and a
  // selection are present.
  inputs.clearable_focused_column = false;
  expect_menu_enabled(inputs, {52}, false, "not clearable");
}

TEST(MenuState, TheRevealedItemCountsItsActivities) {
  struct Case {
    std::size_t revealed;
    const char* label;
    bool enabled;
  };
  // With 0 the label carries no number and the item is off; 1 gives the singular and 3 the plural,
  // both with the count.
  for (const Case& c : {Case{0, "Hide Revealed Activities", false}, Case{1, "Hide 1 Revealed activity", true},
                        Case{3, "Hide 3 Revealed activities", true}}) {
    MenuStateInputs inputs = chart_inputs(ChartKind::Gantt, 0);
    inputs.revealed = c.revealed;
    const auto items = tvx::app::compute_menu_state(inputs);
    EXPECT_EQ(menu_item_of(items, 1092)->label, c.label);
    EXPECT_EQ(menu_item_of(items, 1092)->enabled, c.enabled);
  }
}

TEST(MenuState, HiddenRelationshipsDisableAndUncheckTheirSubSwitches) {
  MenuStateInputs inputs = chart_inputs(ChartKind::Gantt, 0);
  // Both sub-switches are on while show_relationships keeps its default, so the unchecked items
  // show that the main switch overrides them.
  inputs.show_nondriving_relationships = true;
  inputs.show_retained_logic_relationships = true;
  auto items = tvx::app::compute_menu_state(inputs);
  for (int id : {1090, 1091}) {
    EXPECT_EQ(menu_item_of(items, id)->enabled, false) << id;
    EXPECT_EQ(menu_item_of(items, id)->checked, false) << id;
  }
  // Only the main switch changes; the checks return because the two sub-switches were kept on all
  // along.
  inputs.show_relationships = true;
  items = tvx::app::compute_menu_state(inputs);
  for (int id : {1089, 1090, 1091}) {
    EXPECT_EQ(menu_item_of(items, id)->enabled, true) << id;
    EXPECT_EQ(menu_item_of(items, id)->checked, true) << id;
  }
}

TEST(MenuState, UpdateModeSwapsTheUpdateItems) {
  MenuStateInputs inputs = chart_inputs(ChartKind::Gantt, 0);
  expect_menu_enabled(inputs, {1353, 1356}, true, "normal");
  expect_menu_enabled(inputs, {1354, 1355}, false, "normal");
  // The two pairs must swap completely, so the same ids are checked again with the opposite
  // expectation.
  inputs.update_mode = true;
  expect_menu_enabled(inputs, {1353, 1356}, false, "update mode");
  expect_menu_enabled(inputs, {1354, 1355}, true, "update mode");
}

TEST(MenuState, PanesCheckTheirItemsAndToolsAndTheGraphsFollowAGanttChart) {
  MenuStateInputs inputs = chart_inputs(ChartKind::Network, 0);
  inputs.task_notes_shown = true;
  inputs.graphs_shown = true;
  const auto items = tvx::app::compute_menu_state(inputs);
  EXPECT_EQ(menu_item_of(items, 1085)->checked, true);
  EXPECT_EQ(menu_item_of(items, 1084)->checked, false);
  // The graphs are flagged as shown, yet the item is unchecked because a network has none to show.
  EXPECT_EQ(menu_item_of(items, 1083)->checked, false);
  // The tools come from a function of their own but use the same inputs and item type, so the same
  // lookup serves both.
  const auto tools = tvx::app::compute_tool_state(inputs);
  EXPECT_EQ(menu_item_of(tools, 41)->checked, true);
  EXPECT_EQ(menu_item_of(tools, 39)->enabled, false);
  EXPECT_EQ(menu_item_of(tools, 1324)->enabled, false);
  // The graphs flag is still set from above, so the change to a Gantt chart is enough to check
  // tool 39.
  inputs.chart = ChartKind::Gantt;
  inputs.spell_checker_available = true;
  const auto gantt_tools = tvx::app::compute_tool_state(inputs);
  EXPECT_EQ(menu_item_of(gantt_tools, 39)->checked, true);
  EXPECT_EQ(menu_item_of(gantt_tools, 1324)->enabled, true);
}

TEST(MenuState, DeveloperChecksLeaveTheirEnabledStateAlone) {
  MenuStateInputs inputs;
  inputs.auto_save = true;
  const auto items = tvx::app::compute_menu_state(inputs);
  // An empty optional is a third answer besides on and off: the table says nothing about whether
  // this item is enabled.
  EXPECT_EQ(menu_item_of(items, 1396)->enabled, std::nullopt);
  EXPECT_EQ(menu_item_of(items, 1396)->checked, true);
  EXPECT_EQ(menu_item_of(items, 24)->checked, false);
}

} // namespace

namespace {

// The Schedule, Tools and View rows over the layout kind, the selection,
// the update mode and the panes: each case names what it expects of a few
// items (enabled, and checked where given).
TEST(MenuState, ScheduleToolsAndViewRowsFollowKindSelectionUpdateModeAndPanes) {
  struct Expect {
    int id;
    bool enabled;
    // Left empty, this means that the check mark is not compared, not that the item should have
    // none.
    std::optional<bool> checked = std::nullopt;
  };
  struct Case {
    const char* what;
    MenuStateInputs inputs;
    std::vector<Expect> expected;
  };
  MenuStateInputs gantt_one = chart_inputs(ChartKind::Gantt, 1);
  MenuStateInputs network_none = chart_inputs(ChartKind::Network, 0);
  MenuStateInputs updating = chart_inputs(ChartKind::Gantt, 0);
  updating.update_mode = true;
  updating.auto_scheduling = true;
  MenuStateInputs panes = chart_inputs(ChartKind::Gantt, 2);
  panes.activity_editor_shown = true;
  panes.resources_shown = true;
  panes.graphs_shown = true;
  panes.spell_checker_available = true;
  // Hidden relationships together with a sub-switch that is on: item 1090 must then be both
  // disabled and unchecked.
  panes.show_relationships = false;
  panes.show_nondriving_relationships = true;
  MenuStateInputs network_graphs = chart_inputs(ChartKind::Network, 1);
  network_graphs.graphs_shown = true;
  network_graphs.show_relationships = true;
  network_graphs.show_retained_logic_relationships = true;
  network_graphs.spell_checker_available = true;
  // In the last case the relationships are shown and only retained logic is on, so 1090 is enabled
  // but unchecked while 1091 is both. Its graphs flag has no effect on 1083, since the chart is a
  // network.
  const Case cases[] = {
      {"gantt, one selected",
       gantt_one,
       {{1351, true}, {1353, true}, {1356, true}, {1354, false}, {1355, false}, {1357, true, false},
        {1358, true}, {1360, true}, {1352, true}, {1361, true}, {1362, true}, {1363, true}, {1097, true},
        {1105, true}, {1106, true}, {1309, true}, {1083, true, false}, {1324, false}, {1325, true}}},
      {"network, nothing selected",
       network_none,
       {{1351, false}, {1097, false}, {1099, false}, {1100, false}, {1101, false}, {1105, false},
        {1106, false}, {1309, false}, {1083, false, false}, {1089, true}, {1325, true}, {1342, true},
        {1333, true}, {1341, true}}},
      {"update mode",
       updating,
       {{1353, false}, {1356, false}, {1354, true}, {1355, true}, {1357, true, true}}},
      {"panes and hidden relationships",
       panes,
       {{1084, true, true}, {1082, true, true}, {1080, true, false}, {1083, true, true}, {1089, true, false},
        {1090, false, false}, {1091, false, false}, {1324, true}}},
      {"network with graphs flagged",
       network_graphs,
       {{1083, false, false}, {1090, true, false}, {1091, true, true}, {1324, true}, {1095, true, false}}},
  };
  for (const Case& c : cases) {
    const std::vector<MenuItemState> items = tvx::app::compute_menu_state(c.inputs);
    for (const Expect& e : c.expected) {
      const MenuItemState* item = menu_item_of(items, e.id);
      // Here ASSERT stands in the test body, so an absent id ends the whole test, including the
      // cases still to come.
      ASSERT_NE(item, nullptr) << c.what << ": " << e.id;
      EXPECT_EQ(item->enabled, std::optional<bool>(e.enabled)) << c.what << ": " << e.id;
      if (e.checked) {
        EXPECT_EQ(item->checked, e.checked) << c.what << ": " << e.id;
      }
    }
  }
}

} // namespace
