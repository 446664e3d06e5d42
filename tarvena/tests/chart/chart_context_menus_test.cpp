/*
 * Builds the chart's context menus from plain input values and compares their text dumps with
 * expected strings. A dump row holds the command id, the kind, the label and the help text,
 * followed by " disabled" where that applies; submenu rows are indented by two spaces. Blocks
 * shared by several menus come from small helper functions, so a parameterized test joins the
 * blocks it expects and repeats this for each selection count. Separate tests cover the focused
 * cell, ampersands in labels, which window opens which menu kind, and how the inputs are read from
 * a real selection.
 */
#include "tvx/app/chart/chart_context_menus.hpp"

#include "tvx/core/activity/activity.hpp"
#include "tvx/core/activity_selection/activity_selection.hpp"
#include "tvx/core/column/column_data_tag.hpp"
#include "tvx/core/storepoint/storepoint.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using tvx::app::ChartMenu;
using tvx::app::ChartMenuInputs;

// The flag reaches Cut, Copy and Delete; the Paste row has no suffix, so it is expected enabled
// even when nothing is selected.
std::string editing(bool enabled) {
  const std::string d = enabled ? "" : " disabled";
  return std::string("48 normal \"&Cut\tCtrl+X\" \"\"") + d + "\n" + "49 normal \"C&opy\tCtrl+C\" \"\"" + d + "\n" +
         "50 normal \"&Paste\tCtrl+V\" \"\"\n" + "53 normal \"&Delete\tDelete\" \"Delete all selected activities.\"" +
         d + "\n";
}

// Select All stays enabled without a selection, while Invert Selection follows the flag.
std::string selecting(bool enabled) {
  return std::string("57 normal \"Select &All\tCtrl+A\" \"\"\n") +
         "58 normal \"&Invert Selection\tCtrl+I\" \"Select all activities not currently selected.\"" +
         (enabled ? "" : " disabled") + "\n";
}

// The two flags are separate because the menus differ: some enable Unlink for a single activity,
// which Link never allows here. Only the submenu row gets the suffix; its children are dumped as
// enabled either way. The ids are not in ascending order, since the rows follow the order of
// display.
std::string linking(bool link, bool unlink) {
  return std::string("61 submenu \"&Link Selection\" \"\"") + (link ? "" : " disabled") + "\n" +
         "  62 normal \"Link Finish to Start\tCtrl+L\" \"Create Finish-to-Start relationships between all selected "
         "activities.\"\n"
         "  64 normal \"Link Finish to Finish\" \"Create Finish-to-Finish relationships between all selected "
         "activities.\"\n"
         "  65 normal \"Link Start to Start\" \"Create Start-to-Start relationships between all selected "
         "activities.\"\n"
         "  63 normal \"Link Start to Finish\" \"Create Start-to-Finish relationships between all selected "
         "activities.\"\n" +
         "66 submenu \"&Unlink Selection\" \"\"" + (unlink ? "" : " disabled") + "\n" +
         "  71 normal \"Unlink All\tCtrl+Shift+L\" \"Remove all predecessors and successors of the selected "
         "activities.\"\n"
         "  67 normal \"Unlink Finish to Start\" \"Remove any Finish-to-Start relationships that exist between "
         "selected activities.\"\n"
         "  69 normal \"Unlink Finish to Finish\" \"Remove any Finish-to-Finish relationships that exist between "
         "selected activities.\"\n"
         "  70 normal \"Unlink Start to Start\" \"Remove any Start-to-Start relationships that exist between "
         "selected activities.\"\n"
         "  68 normal \"Unlink Start to Finish\" \"Remove any Start-to-Finish relationships that exist between "
         "selected activities.\"\n";
}

const std::string format_diagram = "1323 normal \"Format Timescale...\" \"\"\n"
                                   "1318 normal \"Format Bars...\" \"\"\n"
                                   "1319 normal \"Format Sightlines...\" \"\"\n";

// Zero takes the plural too, so an empty selection still shows "Selected Activities".
std::string selected_label(std::size_t n) { return n == 1 ? "Selected Activity" : "Selected Activities"; }

// The defaults describe a focused, clearable cell whatever n is, even for n = 0, so the tests show
// that the menu itself reacts to the count. The default description contains an ampersand to bring
// the doubling in labels into the dump.
ChartMenuInputs inputs_of(std::size_t n, bool focusedCell = true, bool clearable = true,
                          std::string description = "Description is \"R&D\"") {
  ChartMenuInputs inputs;
  inputs.selected = n;
  inputs.focusedCell = focusedCell;
  inputs.clearableCell = clearable;
  inputs.cellsEqualDescription = std::move(description);
  inputs.focusedActivity = n != 0;
  return inputs;
}

class ChartContextMenus : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ChartContextMenus, TheCellMenuFollowsTheSelectionCountAndTheFocusedCell) {
  const std::size_t n = GetParam();
  // With n = 0 the focused cell and its description are still set, yet Clear Cells is disabled and
  // entry 1098 is left out together with its separator. With n = 1 the label is "Clear Cell" and
  // 1098 appears, its "R&D" written as "R&&D". Linking and unlinking both need at least two
  // activities in this menu.
  const std::string expected =
      editing(n != 0) + "----\n" + "51 normal \"Fill Cell\tCtrl+E\" \"\"\n" + "52 normal \"" +
      (n == 1 ? "Clear Cell" : "Clear Cells") + "\tCtrl+Delete\" \"\"" + (n != 0 ? "" : " disabled") + "\n" +
      "75 submenu \"Copy Cells To\" \"\"\n" + "  (filled by the view)\n" + "----\n" +
      "1096 submenu \"Quick Filter\" \"\"\n" + "  1097 normal \"" + selected_label(n) + "\" \"\"\n" + "  ----\n" +
      (n != 0 ? "  1098 normal \"Description is \"R&&D\"\" \"\"\n  ----\n" : "") +
      "  1099 normal \"Predecessors Path\" \"\"\n" + "  1100 normal \"Successors Path\" \"\"\n" +
      "  1101 normal \"Path\" \"\"\n" + "----\n" + "73 normal \"Renumber...\" \"\"" + (n != 0 ? "" : " disabled") +
      "\n" + "----\n" + selecting(n != 0) + "----\n" + "1317 normal \"Format Columns...\" \"\"\n" + "----\n" +
      linking(n > 1, n > 1);
  EXPECT_EQ(dump_chart_menu(tvx::app::gantt_cell_menu(inputs_of(n))), expected);
}

TEST_P(ChartContextMenus, TheGridMenuHoldsNoCellEntries) {
  const std::size_t n = GetParam();
  EXPECT_EQ(dump_chart_menu(tvx::app::gantt_columns_menu(inputs_of(n))),
            editing(n != 0) + "----\n" + selecting(n != 0) + "----\n" + "1317 normal \"Format Columns...\" \"\"\n");
}

TEST_P(ChartContextMenus, TheBarMenuHasTheQuickFiltersWithoutSeparators) {
  const std::size_t n = GetParam();
  // Unlink is already enabled for one activity here, unlike in the cell menu, so n = 1 gives a
  // disabled Link submenu above an enabled Unlink submenu. Entry 1098 is absent although the
  // inputs carry a description.
  EXPECT_EQ(dump_chart_menu(tvx::app::gantt_bar_menu(inputs_of(n))),
            editing(n != 0) + "----\n" + selecting(n != 0) + "----\n" + "1096 submenu \"Quick Filter\" \"\"\n" +
                "  1097 normal \"" + selected_label(n) + "\" \"\"\n" + "  1099 normal \"Predecessors Path\" \"\"\n" +
                "  1100 normal \"Successors Path\" \"\"\n" + "  1101 normal \"Path\" \"\"\n" + "----\n" +
                format_diagram + "----\n" + linking(n > 1, n != 0));
}

TEST_P(ChartContextMenus, TheDiagramMenuIsTheBarMenuWithoutQuickFilters) {
  const std::size_t n = GetParam();
  EXPECT_EQ(dump_chart_menu(tvx::app::gantt_diagram_menu(inputs_of(n))),
            editing(n != 0) + "----\n" + selecting(n != 0) + "----\n" + format_diagram + "----\n" +
                linking(n > 1, n != 0));
}

TEST_P(ChartContextMenus, TheNetworkMenuEndsWithOrganizingAndTheNodeDates) {
  const std::size_t n = GetParam();
  const std::string d = n != 0 ? "" : " disabled";
  // Unlink needs two activities again, as in the cell menu. The node date entries need one, while
  // organizing by grouping does not depend on the selection.
  EXPECT_EQ(dump_chart_menu(tvx::app::network_diagram_menu(inputs_of(n))),
            editing(n != 0) + "----\n" + selecting(n != 0) + "----\n" + format_diagram + "----\n" +
                linking(n > 1, n > 1) + "----\n" + "1000 normal \"Organize activities by grouping\" \"\"\n" +
                "----\n" + "1087 normal \"Show Start Node Date\" \"\"" + d + "\n" +
                "1088 normal \"Show Finish Node Date\" \"\"" + d + "\n");
}

TEST_P(ChartContextMenus, TheTimescaleMenuFitsToTheSelectionOnlyWithOne) {
  const std::size_t n = GetParam();
  EXPECT_EQ(dump_chart_menu(tvx::app::timescale_menu(inputs_of(n))),
            std::string("1323 normal \"Format Timescale...\" \"\"\n") + "----\n" +
                "1103 normal \"Fit to Project Start and Finish\" \"\"\n" +
                "1104 normal \"Fit to Data Date and Finish\" \"\"\n" + "1105 normal \"Fit to Selected Activities\" \"\"" +
                (n != 0 ? "" : " disabled") + "\n");
}

// The three counts cover the cases the menus tell apart: 0 disables most commands, 1 gives
// singular labels without linking, and 3 stands for several activities.
INSTANTIATE_TEST_SUITE_P(SelectionCounts, ChartContextMenus, ::testing::Values(0u, 1u, 3u));

TEST(ChartContextMenu, TheColumnHeaderMenuOnlyFormatsColumns) {
  EXPECT_EQ(dump_chart_menu(tvx::app::column_header_menu()), "1317 normal \"Format Columns...\" \"\"\n");
}

TEST(ChartContextMenu, CellEntriesFollowTheFocusedCell) {
  // The three flags are the expected results: whether Clear (52) is enabled, whether the Copy
  // Cells To submenu (75) exists, and whether the description filter (1098) exists.
  struct Case {
    const char* name;
    ChartMenuInputs inputs;
    bool clearEnabled;
    bool copyCellsTo;
    bool cellsEqual;
  };
  // Each case changes one input. A cell that cannot be cleared loses only Clear; without a focused
  // cell the submenu and the filter go as well, although a description is still supplied; an empty
  // description removes the filter alone.
  const Case cases[] = {
      {"a column that cannot be cleared", inputs_of(1, true, false), false, true, true},
      {"no focused cell", inputs_of(1, false, false), false, false, false},
      {"an empty description", inputs_of(3, true, true, ""), true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ChartMenu menu = tvx::app::gantt_cell_menu(c.inputs);
    EXPECT_EQ(menu.isEnabled(52), c.clearEnabled);
    // Fill Cell stays enabled: the command itself finds nothing to fill.
    EXPECT_TRUE(menu.isEnabled(51));
    const std::string dump = dump_chart_menu(menu);
    EXPECT_EQ(dump.find("75 submenu") != std::string::npos, c.copyCellsTo);
    EXPECT_EQ(dump.find("1098 normal") != std::string::npos, c.cellsEqual);
    if (!c.cellsEqual) {
      // Neither the entry nor its separator.
      EXPECT_NE(dump.find("\" \"\"\n  ----\n  1099 normal"), std::string::npos);
    }
  }
}

TEST(ChartContextMenu, TextsShowTheirAmpersandsLiterally) {
  EXPECT_EQ(tvx::app::menu_literal_text("R&D"), "R&&D");
  EXPECT_EQ(tvx::app::menu_literal_text("&&"), "&&&&");
  EXPECT_EQ(tvx::app::menu_literal_text("plain"), "plain");
}

TEST(ChartContextMenu, EachWindowIgnoresTheOthersKinds) {
  using tvx::app::ChartKind;
  // Kind 5 opens a menu in both windows, 7 only in the network and the other listed kinds only in
  // the Gantt chart. The loop runs to 9, which is in neither list, so an unknown kind must open
  // nothing.
  const std::vector<std::size_t> gantt{0, 1, 2, 3, 4, 5, 6, 8};
  const std::vector<std::size_t> network{5, 7};
  for (std::size_t kind = 0; kind < 10; ++kind) {
    SCOPED_TRACE(kind);
    EXPECT_EQ(tvx::app::chart_opens_menu(ChartKind::Gantt, kind),
              std::find(gantt.begin(), gantt.end(), kind) != gantt.end());
    EXPECT_EQ(tvx::app::chart_opens_menu(ChartKind::Network, kind),
              std::find(network.begin(), network.end(), kind) != network.end());
    EXPECT_FALSE(tvx::app::chart_opens_menu(ChartKind::None, kind));
  }
}

TEST(ChartContextMenu, TheInputsComeFromTheSelection) {
  tvx::Storepoint storepoint("S", tvx::BaseUnit::Days, nullptr);
  tvx::Activity* a = storepoint.createActivity(tvx::Activity("A1", &storepoint));
  tvx::ActivitySelection selection;
  selection.setStorepoint(&storepoint);
  // With the storepoint set but nothing focused, the count is zero and there is neither a focused
  // cell nor a focused activity.
  ChartMenuInputs inputs = tvx::app::chart_menu_inputs(selection);
  EXPECT_EQ(inputs.selected, 0u);
  EXPECT_FALSE(inputs.focusedCell);
  EXPECT_FALSE(inputs.focusedActivity);
  // Setting the focus also selects the activity, which is why the count becomes 1 without a call
  // to add. A focused cell takes both an activity and a column; the Description column counts as
  // clearable.
  selection.setFocused(a);
  selection.setFocusedColumn(tvx::ColumnDataTag(tvx::ActivityDataTag(tvx::ActivityDataTarget::Description)));
  // The inputs are a snapshot, so they have to be read again after the selection changes.
  inputs = tvx::app::chart_menu_inputs(selection);
  EXPECT_EQ(inputs.selected, 1u);
  EXPECT_TRUE(inputs.focusedCell);
  EXPECT_TRUE(inputs.clearableCell);
  EXPECT_TRUE(inputs.focusedActivity);
}

} // namespace
