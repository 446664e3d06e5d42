/*
 * Works out the state of menu items and tools from one MenuStateInputs, without touching a widget.
 * The result is a list of entries, each with an ID and optional enabled, checked and label values;
 * an empty optional leaves that property unstated. The menu and the tool bar have separate
 * functions, since their enabling rules differ, but both build their lists with the same helpers.
 */
#include "tvx/app/view/menu_state.hpp"

#include <fmt/core.h>

#include <initializer_list>

namespace tvx::app {
namespace {

// The IDs of one call share a single enabled value; their check mark and label stay unstated.
void add_menu_items(std::vector<MenuItemState>& items, std::initializer_list<int> ids, bool enabled) {
  for (int id : ids) {
    items.push_back(MenuItemState{id, enabled, std::nullopt, std::nullopt});
  }
}

// `enabled` is optional, so that an entry can report its check mark alone, as 1396 and 24 do.
void add_checked_menu_item(std::vector<MenuItemState>& items, int id, std::optional<bool> enabled, bool checked) {
  items.push_back(MenuItemState{id, enabled, checked, std::nullopt});
}

} // namespace

std::string hide_revealed_label(std::size_t revealed) {
  if (revealed == 0) {
    return "Hide Revealed Activities";
  }
  // 1 gives "Hide 1 Revealed activity" and 3 gives "Hide 3 Revealed activities"; zero is handled
  // above, without a number.
  return fmt::format("Hide {} Revealed activit{}", revealed, revealed == 1 ? "y" : "ies");
}

std::vector<MenuItemState> compute_menu_state(const MenuStateInputs& in) {
  const bool gantt = in.chart == ChartKind::Gantt;
  const bool chart = in.chart != ChartKind::None;
  // Without a selection the count is taken as 0 whatever `selected` holds, so the tests on n below
  // need no check of has_selection.
  const std::size_t n = in.has_selection ? in.selected : 0;
  std::vector<MenuItemState> items;
  items.reserve(96);

  // Edit
  add_menu_items(items, {48, 49}, chart && n >= 1);
  add_menu_items(items, {50}, chart);
  // Depends on the selection alone, unlike 48 and 49, which also need a chart.
  add_menu_items(items, {53}, n >= 1);
  add_menu_items(items, {57}, chart);
  add_menu_items(items, {51}, gantt && n >= 2);
  // Needs three things at once: a Gantt chart, a selected activity and a focused column that can
  // be cleared.
  add_menu_items(items, {52}, gantt && n >= 1 && in.clearable_focused_column);
  add_menu_items(items, {75}, gantt && n >= 1);
  add_menu_items(items, {54}, chart);
  add_menu_items(items, {55}, gantt);
  add_menu_items(items, {61, 66}, n >= 2);

  // View
  add_checked_menu_item(items, 1102, chart, in.code_selector_shown);
  add_checked_menu_item(items, 1084, chart, in.activity_editor_shown);
  add_checked_menu_item(items, 1080, chart, in.predecessors_shown);
  add_checked_menu_item(items, 1081, chart, in.successors_shown);
  add_checked_menu_item(items, 1085, chart, in.task_notes_shown);
  add_checked_menu_item(items, 1082, chart, in.resources_shown);
  // The check mark also needs a Gantt chart, so in other charts it is off even while graphs_shown
  // is true.
  add_checked_menu_item(items, 1083, gantt, gantt && in.graphs_shown);
  add_checked_menu_item(items, 1086, chart, in.user_defined_fields_shown);
  // This switch needs a chart; the two sub-switches below are enabled by show_relationships
  // instead, whatever the chart.
  add_checked_menu_item(items, 1089, chart, in.show_relationships);
  // Hidden relationships leave both sub-switches off whatever they hold.
  add_checked_menu_item(items, 1090, in.show_relationships,
                        in.show_relationships && in.show_nondriving_relationships);
  add_checked_menu_item(items, 1091, in.show_relationships,
                        in.show_relationships && in.show_retained_logic_relationships);
  // The singular label is for exactly one activity; with none selected the item is disabled and
  // reads as plural.
  items.push_back(MenuItemState{1097, n >= 1, std::nullopt,
                                std::string(in.has_selection && n == 1 ? "Selected Activity" : "Selected Activities")});
  add_menu_items(items, {1099, 1100, 1101}, n >= 1);
  // The label is given even at zero, which replaces an earlier count with the plain text while the
  // item is disabled.
  items.push_back(MenuItemState{1092, in.revealed > 0, std::nullopt, hide_revealed_label(in.revealed)});
  add_checked_menu_item(items, 1093, true, in.hide_completed);
  add_checked_menu_item(items, 1094, true, in.only_critical);
  // Enabled in each chart kind, but checked only in a Gantt chart.
  add_checked_menu_item(items, 1095, true, gantt && in.highlight_last_change);
  add_menu_items(items, {1105}, n >= 1);
  add_menu_items(items, {1106, 1309}, gantt);

  // Insert
  add_menu_items(items, {1312}, chart && n == 1);
  add_menu_items(items, {1311}, chart);

  // Format
  add_menu_items(items, {1323}, chart);
  add_menu_items(items, {1317}, gantt);
  add_menu_items(items, {1318, 1319, 1320, 1321, 1322}, chart);

  // Tools
  add_menu_items(items, {1324}, chart && in.spell_checker_available);
  add_menu_items(items, {1325}, chart);
  add_menu_items(items, {1326, 1334, 1342}, true);
  add_menu_items(items, {1327, 1328, 1329, 1330, 1331, 1332, 1333}, true);
  add_menu_items(items, {1335, 1336, 1337, 1338, 1339, 1340, 1341}, true);

  // Schedule
  add_menu_items(items, {1351}, gantt);
  // 1353 and 1356 are enabled outside update mode, 1354 and 1355 inside it, so the two pairs are
  // never enabled together.
  add_menu_items(items, {1353}, !in.update_mode);
  add_menu_items(items, {1354, 1355}, in.update_mode);
  add_menu_items(items, {1356}, !in.update_mode);
  add_menu_items(items, {1358}, true);
  add_checked_menu_item(items, 1357, true, in.auto_scheduling);
  add_menu_items(items, {1360, 1352, 1361, 1362, 1363}, true);

  // Info
  add_menu_items(items, {1364, 1365, 1366, 1367, 1368}, chart);

  // Help
  add_menu_items(items, {1378, 1379, 1380, 1381, 1382, 1383, 1384, 1385}, true);

  // Developer tools (present only when switched on)
  add_checked_menu_item(items, 1396, std::nullopt, in.auto_save);
  // As with 1396, only the check mark is stated; whether the item is enabled is left open.
  add_checked_menu_item(items, 24, std::nullopt, in.btrieve_available);
  return items;
}

// Most panel tools stay enabled without a chart: 34 is enabled then, while menu item 1084, which
// shows the same activity editor state, is not.
std::vector<MenuItemState> compute_tool_state(const MenuStateInputs& in) {
  std::vector<MenuItemState> tools;
  tools.reserve(20);
  add_checked_menu_item(tools, 34, true, in.activity_editor_shown);
  add_checked_menu_item(tools, 35, true, in.code_selector_shown);
  add_checked_menu_item(tools, 36, true, in.predecessors_shown);
  add_checked_menu_item(tools, 37, true, in.successors_shown);
  add_checked_menu_item(tools, 38, true, in.resources_shown);
  // Follows the Gantt rule of menu item 1083, for both the enabling and the check mark.
  add_checked_menu_item(tools, 39, in.chart == ChartKind::Gantt, in.chart == ChartKind::Gantt && in.graphs_shown);
  add_checked_menu_item(tools, 41, true, in.task_notes_shown);
  add_checked_menu_item(tools, 40, true, in.user_defined_fields_shown);
  add_menu_items(tools, {1325, 1358, 1370, 1371, 1372, 1373, 1374, 1375, 1376, 1377}, true);
  add_menu_items(tools, {1324}, in.spell_checker_available);
  return tools;
}

} // namespace tvx::app
