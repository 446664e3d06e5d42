#pragma once

// What the menu state rules read: the active chart window, its selection,
// the dock panes and the project, gathered by the project view.

#include "tvx/app/chart/chart_kind.hpp"

#include <cstddef>

namespace tvx::app {

struct MenuStateInputs {
  // The kind of the active chart window; None without one.
  ChartKind chart = ChartKind::None;
  // The window has a selection (a chart window of either kind).
  bool has_selection = false;
  std::size_t selected = 0;
  // The focused column's cells can be cleared.
  bool clearable_focused_column = false;

  bool code_selector_shown = false;
  bool activity_editor_shown = false;
  bool predecessors_shown = false;
  bool successors_shown = false;
  bool task_notes_shown = false;
  bool resources_shown = false;
  bool user_defined_fields_shown = false;

  bool graphs_shown = false;
  bool show_relationships = false;
  bool show_nondriving_relationships = false;
  bool show_retained_logic_relationships = false;
  std::size_t revealed = 0;
  bool hide_completed = false;
  bool only_critical = false;
  bool highlight_last_change = false;

  bool spell_checker_available = false;
  bool update_mode = false;
  bool auto_scheduling = false;
  bool auto_save = false;
  bool btrieve_available = false;
};

} // namespace tvx::app
