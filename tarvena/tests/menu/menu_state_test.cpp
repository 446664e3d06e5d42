/*
 * Checks what compute_menu_state and compute_tool_state derive from a MenuStateInputs value:
 * whether an item is enabled, whether it is checked, and the label of the items whose text varies.
 * A test fills the inputs, mostly through chart_inputs, computes the whole table anew and looks
 * single items up by id with menu_item_of. No state passes from one test to the next, and a
 * changed input shows only after another compute call. The last test runs the same check from a
 * table of cases, so that rows depending on several inputs at once are covered together.
 */
#include "tvx/app/menu/menu_state.hpp"

#include "tvx/app/menu/command_id.hpp"

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace cmd = tvx::app::cmd;

using tvx::app::ChartKind;
using tvx::app::MenuItemState;
using tvx::app::MenuStateInputs;

// Walks the items in order and returns the first with this id, or null when none has it. The
// pointer leads into the caller's vector, so that vector must be a named variable which outlives
// the pointer. Several tests dereference the result directly, and an id that dropped out of the
// table would crash them instead of failing an expectation.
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
  // Kept in a local because the item pointers below lead into it.
  const std::vector<MenuItemState> items = tvx::app::compute_menu_state(inputs);
  for (int id : ids) {
    const MenuItemState* item = menu_item_of(items, id);
    // A fatal assertion in a helper leaves the helper only: the remaining ids are skipped, but the
    // calling test goes on with its next statement.
    ASSERT_NE(item, nullptr) << id;
    // The comparison is between optionals, so an item whose enabled state is left unset fails here
    // even when false is expected.
    EXPECT_EQ(item->enabled, std::optional<bool>(enabled)) << what << ": " << id;
  }
}

// Inputs for one chart kind and selection count, with the other conditions of the cell commands
// already met. A test can then spoil one condition and know what disabled the item. has_selection
// stays true even for a count of zero, so the tests with nothing selected rest on the count alone.
MenuStateInputs chart_inputs(ChartKind kind, std::size_t selected) {
  MenuStateInputs inputs;
  inputs.chart = kind;
  inputs.has_selection = true;
  inputs.selected = selected;
  inputs.clearable_focused_column = true;
  return inputs;
}

// Two activities are selected in both halves, because Fill Cell is disabled for a single one. With
// the count equal, the first list can differ between network and Gantt only through the chart
// kind.
TEST(MenuState, ANetworkLayoutDisablesTheGanttOnlyItems) {
  const MenuStateInputs network = chart_inputs(ChartKind::Network, 2);
  expect_menu_enabled(network,
                      {cmd::EditFillCell, cmd::EditClearCells, cmd::EditCopyCellsTo, cmd::EditFindReplace,
                       cmd::ViewTimescaledGraphs, cmd::ViewCollapseTo, cmd::ViewExpandAll, cmd::FormatColumns,
                       cmd::ScheduleSort},
                      false, "network");
  // The clipboard commands and the detail panes do not depend on the columns of a Gantt chart, so
  // they must stay enabled in a network layout with the same selection.
  expect_menu_enabled(network,
                      {cmd::EditCut, cmd::EditCopy, cmd::EditPaste, cmd::EditDelete, cmd::EditFindActivity,
                       cmd::ViewActivityCodes, cmd::ViewActivityEditor, cmd::ViewPredecessors, cmd::ViewSuccessors,
                       cmd::ViewTaskNotes, cmd::ViewResourceAssignments, cmd::ViewUserDefinedFields},
                      true, "network");
  const MenuStateInputs gantt = chart_inputs(ChartKind::Gantt, 2);
  expect_menu_enabled(gantt,
                      {cmd::EditFillCell, cmd::EditClearCells, cmd::EditCopyCellsTo, cmd::EditFindReplace,
                       cmd::ViewTimescaledGraphs, cmd::ViewCollapseTo, cmd::ViewExpandAll, cmd::FormatColumns,
                       cmd::ScheduleSort},
                      true, "gantt");
}

// Goes through the three ranges of the count that matter. One activity gives the singular label
// and allows Insert Related Activity; two allow filling and linking, which need a pair, and turn
// Insert Related Activity off; none disables whatever acts on a selection.
TEST(MenuState, TheSelectionCountSetsLabelsAndLinkItems) {
  const auto one = tvx::app::compute_menu_state(chart_inputs(ChartKind::Gantt, 1));
  EXPECT_EQ(menu_item_of(one, cmd::ViewQuickFilterSelectedActivity)->label, "Selected Activity");
  EXPECT_EQ(menu_item_of(one, cmd::InsertRelatedActivity)->enabled, true);
  EXPECT_EQ(menu_item_of(one, cmd::EditFillCell)->enabled, false);
  EXPECT_EQ(menu_item_of(one, cmd::EditLinkSelection)->enabled, false);
  const auto two = tvx::app::compute_menu_state(chart_inputs(ChartKind::Gantt, 2));
  EXPECT_EQ(menu_item_of(two, cmd::ViewQuickFilterSelectedActivity)->label, "Selected Activities");
  EXPECT_EQ(menu_item_of(two, cmd::InsertRelatedActivity)->enabled, false);
  for (int id : {cmd::EditFillCell, cmd::EditLinkSelection, cmd::EditUnlinkSelection}) {
    EXPECT_EQ(menu_item_of(two, id)->enabled, true) << id;
  }
  // The inputs still say has_selection here, so a rule that read only that flag would leave these
  // items enabled and fail.
  const auto none = tvx::app::compute_menu_state(chart_inputs(ChartKind::Gantt, 0));
  for (int id : {cmd::EditCut, cmd::EditCopy, cmd::EditDelete, cmd::ViewQuickFilterSelectedActivity,
                 cmd::ViewQuickFilterPredecessorsPath, cmd::ViewQuickFilterSuccessorsPath, cmd::ViewQuickFilterPath,
                 cmd::ViewFitToSelectedActivities, cmd::InsertRelatedActivity, cmd::EditCopyCellsTo}) {
    EXPECT_EQ(menu_item_of(none, id)->enabled, false) << id;
  }
  // Zero takes the plural label, as two does: only a count of exactly one gives the singular.
  EXPECT_EQ(menu_item_of(none, cmd::ViewQuickFilterSelectedActivity)->label, "Selected Activities");
}

// The chart kind and the selection would allow the command, which leaves the column flag as the
// only reason for the disabled state.
TEST(MenuState, ClearCellsNeedsAClearableFocusedColumn) {
  MenuStateInputs inputs = chart_inputs(ChartKind::Gantt, 1);
  inputs.clearable_focused_column = false;
  expect_menu_enabled(inputs, {cmd::EditClearCells}, false, "not clearable");
}

// The count goes into the label only when there is something to hide. Zero gives the text without
// a number and a disabled item, one gives the singular "1 Revealed activity", and three stands for
// the plural.
TEST(MenuState, TheRevealedItemCountsItsActivities) {
  struct Case {
    std::size_t revealed;
    const char* label;
    bool enabled;
  };
  for (const Case& c : {Case{0, "Hide Revealed Activities", false}, Case{1, "Hide 1 Revealed activity", true},
                        Case{3, "Hide 3 Revealed activities", true}}) {
    // Nothing is selected, so the enabled state must come from the revealed count and not from the
    // selection.
    MenuStateInputs inputs = chart_inputs(ChartKind::Gantt, 0);
    inputs.revealed = c.revealed;
    const auto items = tvx::app::compute_menu_state(inputs);
    EXPECT_EQ(menu_item_of(items, cmd::ViewHideRevealedActivities)->label, c.label);
    EXPECT_EQ(menu_item_of(items, cmd::ViewHideRevealedActivities)->enabled, c.enabled);
  }
}

// Both sub-switches are on from the start while show_relationships keeps its default. They must
// nevertheless come out disabled and unchecked, since their check marks combine their own flag
// with the parent's.
TEST(MenuState, HiddenRelationshipsDisableAndUncheckTheirSubSwitches) {
  MenuStateInputs inputs = chart_inputs(ChartKind::Gantt, 0);
  inputs.show_nondriving_relationships = true;
  inputs.show_retained_logic_relationships = true;
  auto items = tvx::app::compute_menu_state(inputs);
  for (int id : {cmd::ViewShowNonDrivingRelationships, cmd::ViewShowRetainedLogicRelationships}) {
    EXPECT_EQ(menu_item_of(items, id)->enabled, false) << id;
    EXPECT_EQ(menu_item_of(items, id)->checked, false) << id;
  }
  // Only the parent changes. The sub-switches come back checked because their own flags were kept
  // in the inputs while the parent hid them.
  inputs.show_relationships = true;
  items = tvx::app::compute_menu_state(inputs);
  for (int id :
       {cmd::ViewShowRelationships, cmd::ViewShowNonDrivingRelationships, cmd::ViewShowRetainedLogicRelationships}) {
    EXPECT_EQ(menu_item_of(items, id)->enabled, true) << id;
    EXPECT_EQ(menu_item_of(items, id)->checked, true) << id;
  }
}

// The two pairs are opposites: in either mode one pair is enabled and the other disabled. Both
// pairs are checked in both modes, so a rule that only enables and never disables would be found.
TEST(MenuState, UpdateModeSwapsTheUpdateItems) {
  MenuStateInputs inputs = chart_inputs(ChartKind::Gantt, 0);
  expect_menu_enabled(inputs, {cmd::ScheduleBeginUpdate, cmd::ScheduleUpdateOnSchedule}, true, "normal");
  expect_menu_enabled(inputs, {cmd::ScheduleEndUpdate, cmd::ScheduleCancelUpdate}, false, "normal");
  inputs.update_mode = true;
  expect_menu_enabled(inputs, {cmd::ScheduleBeginUpdate, cmd::ScheduleUpdateOnSchedule}, false, "update mode");
  expect_menu_enabled(inputs, {cmd::ScheduleEndUpdate, cmd::ScheduleCancelUpdate}, true, "update mode");
}

// The graphs flag is set on a network layout first, where the menu item must stay unchecked and
// the tool disabled. The same flag then yields a checked tool once the chart is a Gantt chart, so
// the flag counts only together with the kind.
TEST(MenuState, PanesCheckTheirItemsAndToolsAndTheGraphsFollowAGanttChart) {
  MenuStateInputs inputs = chart_inputs(ChartKind::Network, 0);
  inputs.task_notes_shown = true;
  inputs.graphs_shown = true;
  const auto items = tvx::app::compute_menu_state(inputs);
  EXPECT_EQ(menu_item_of(items, cmd::ViewTaskNotes)->checked, true);
  EXPECT_EQ(menu_item_of(items, cmd::ViewActivityEditor)->checked, false);
  EXPECT_EQ(menu_item_of(items, cmd::ViewTimescaledGraphs)->checked, false);
  const auto tools = tvx::app::compute_tool_state(inputs);
  EXPECT_EQ(menu_item_of(tools, cmd::ToolTaskNotes)->checked, true);
  EXPECT_EQ(menu_item_of(tools, cmd::ToolTimescaledGraphs)->enabled, false);
  // spell_checker_available has not been set yet; the tool is enabled further down, after the flag
  // is.
  EXPECT_EQ(menu_item_of(tools, cmd::ToolsSpellChecker)->enabled, false);
  inputs.chart = ChartKind::Gantt;
  inputs.spell_checker_available = true;
  const auto gantt_tools = tvx::app::compute_tool_state(inputs);
  EXPECT_EQ(menu_item_of(gantt_tools, cmd::ToolTimescaledGraphs)->checked, true);
  EXPECT_EQ(menu_item_of(gantt_tools, cmd::ToolsSpellChecker)->enabled, true);
}

// An unset enabled state is a third answer beside true and false: the computation takes no
// position on it. The check mark is still definite, true for the flag that was set and false for
// the other, which kept its default.
TEST(MenuState, DeveloperChecksLeaveTheirEnabledStateAlone) {
  MenuStateInputs inputs;
  inputs.auto_save = true;
  const auto items = tvx::app::compute_menu_state(inputs);
  EXPECT_EQ(menu_item_of(items, cmd::DevAutoSave)->enabled, std::nullopt);
  EXPECT_EQ(menu_item_of(items, cmd::DevAutoSave)->checked, true);
  EXPECT_EQ(menu_item_of(items, cmd::DevBtrieveAvailable)->checked, false);
}

} // namespace

namespace {

// The Schedule, Tools and View rows over the layout kind, the selection,
// the update mode and the panes: each case names what it expects of a few
// items (enabled, and checked where given).
TEST(MenuState, ScheduleToolsAndViewRowsFollowKindSelectionUpdateModeAndPanes) {
  // One expected row. The enabled state is compared in each case, the check mark only if a value
  // is given, so plain commands need no third entry.
  struct Expect {
    int id;
    bool enabled;
    std::optional<bool> checked = std::nullopt;
  };
  struct Case {
    const char* what;
    MenuStateInputs inputs;
    std::vector<Expect> expected;
  };
  MenuStateInputs gantt_one = chart_inputs(ChartKind::Gantt, 1);
  MenuStateInputs network_none = chart_inputs(ChartKind::Network, 0);
  // Auto scheduling is switched on together with the update mode to show that its item stays
  // enabled and checked while the update items swap.
  MenuStateInputs updating = chart_inputs(ChartKind::Gantt, 0);
  updating.update_mode = true;
  updating.auto_scheduling = true;
  MenuStateInputs panes = chart_inputs(ChartKind::Gantt, 2);
  panes.activity_editor_shown = true;
  panes.resources_shown = true;
  panes.graphs_shown = true;
  panes.spell_checker_available = true;
  // The non-driving flag is on under a hidden parent, so its item is expected both disabled and
  // unchecked.
  panes.show_relationships = false;
  panes.show_nondriving_relationships = true;
  // The counterpart for a network chart: relationships are shown, so the retained logic item is
  // checked, while the non-driving one is enabled but unchecked because its own flag was left
  // alone. The graphs flag must have no effect on this kind.
  MenuStateInputs network_graphs = chart_inputs(ChartKind::Network, 1);
  network_graphs.graphs_shown = true;
  network_graphs.show_relationships = true;
  network_graphs.show_retained_logic_relationships = true;
  network_graphs.spell_checker_available = true;
  const Case cases[] = {
      {"gantt, one selected",
       gantt_one,
       {{cmd::ScheduleSort, true},
        {cmd::ScheduleBeginUpdate, true},
        {cmd::ScheduleUpdateOnSchedule, true},
        {cmd::ScheduleEndUpdate, false},
        {cmd::ScheduleCancelUpdate, false},
        {cmd::ScheduleAutoScheduling, true, false},
        {cmd::ScheduleNow, true},
        {cmd::ScheduleSchedulingOptions, true},
        {cmd::ScheduleCalculations, true},
        {cmd::ScheduleCreateStorepoint, true},
        {cmd::ScheduleManageStorepoints, true},
        {cmd::ScheduleCompareStorepoints, true},
        {cmd::ViewQuickFilterSelectedActivity, true},
        {cmd::ViewFitToSelectedActivities, true},
        {cmd::ViewCollapseTo, true},
        {cmd::ViewExpandAll, true},
        {cmd::ViewTimescaledGraphs, true, false},
        {cmd::ToolsSpellChecker, false},
        {cmd::ToolsFilters, true}}},
      {"network, nothing selected",
       network_none,
       {{cmd::ScheduleSort, false},
        {cmd::ViewQuickFilterSelectedActivity, false},
        {cmd::ViewQuickFilterPredecessorsPath, false},
        {cmd::ViewQuickFilterSuccessorsPath, false},
        {cmd::ViewQuickFilterPath, false},
        {cmd::ViewFitToSelectedActivities, false},
        {cmd::ViewCollapseTo, false},
        {cmd::ViewExpandAll, false},
        {cmd::ViewTimescaledGraphs, false, false},
        {cmd::ViewShowRelationships, true},
        {cmd::ToolsFilters, true},
        {cmd::ToolsReports, true},
        {cmd::ToolsImportXer, true},
        {cmd::ToolsExportRelationships, true}}},
      {"update mode",
       updating,
       {{cmd::ScheduleBeginUpdate, false},
        {cmd::ScheduleUpdateOnSchedule, false},
        {cmd::ScheduleEndUpdate, true},
        {cmd::ScheduleCancelUpdate, true},
        {cmd::ScheduleAutoScheduling, true, true}}},
      {"panes and hidden relationships",
       panes,
       {{cmd::ViewActivityEditor, true, true},
        {cmd::ViewResourceAssignments, true, true},
        {cmd::ViewPredecessors, true, false},
        {cmd::ViewTimescaledGraphs, true, true},
        {cmd::ViewShowRelationships, true, false},
        {cmd::ViewShowNonDrivingRelationships, false, false},
        {cmd::ViewShowRetainedLogicRelationships, false, false},
        {cmd::ToolsSpellChecker, true}}},
      {"network with graphs flagged",
       network_graphs,
       {{cmd::ViewTimescaledGraphs, false, false},
        {cmd::ViewShowNonDrivingRelationships, true, false},
        {cmd::ViewShowRetainedLogicRelationships, true, true},
        {cmd::ToolsSpellChecker, true},
        {cmd::ViewHighlightLastChange, true, false}}},
  };
  for (const Case& c : cases) {
    const std::vector<MenuItemState> items = tvx::app::compute_menu_state(c.inputs);
    for (const Expect& e : c.expected) {
      const MenuItemState* item = menu_item_of(items, e.id);
      // This assertion stands in the test body itself, so a missing id ends the whole test and the
      // later cases do not run. The message names the case and the id.
      ASSERT_NE(item, nullptr) << c.what << ": " << e.id;
      EXPECT_EQ(item->enabled, std::optional<bool>(e.enabled)) << c.what << ": " << e.id;
      // Tests whether a value was given, not what it is: an expected false is still compared, and
      // only nullopt skips the check.
      if (e.checked) {
        EXPECT_EQ(item->checked, e.checked) << c.what << ": " << e.id;
      }
    }
  }
}

} // namespace
