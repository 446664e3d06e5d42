#pragma once

// Fixed names and process-wide defaults shared by the project windows.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

class wxFont;

namespace tvx {
class ActivitySelection;
}

namespace tvx::app {

// The names of the project window's dock panes: they register the panes
// with the dock manager and key them in the saved pane layout
// ("ui.perspective"), so they never change. Compared exactly.
inline constexpr std::string_view activity_code_selector_pane = "activity_code_selector";
inline constexpr std::string_view activity_editor_pane = "activity_editor";
inline constexpr std::string_view task_notes_pane = "task_notes";
inline constexpr std::string_view user_defined_fields_pane = "user_defined_fields";
inline constexpr std::string_view predecessors_pane = "predecessors";
inline constexpr std::string_view successors_pane = "successors";
inline constexpr std::string_view resources_pane = "resources";
inline constexpr std::array<std::string_view, 7> dock_pane_names{
    activity_code_selector_pane, activity_editor_pane, task_notes_pane,  user_defined_fields_pane,
    predecessors_pane,           successors_pane,      resources_pane,
};

// Whether `name` is one of the dock pane names, exactly (case and underscores included).
bool is_dock_pane_name(std::string_view name);

// The name of the undoable command that begins an update; Cancel Update
// finds the latest such command by it.
inline constexpr std::string_view begin_update_command_name = "Begin Update";

// Where the network diagram's node dates sit.
enum class NodeDateAlignment : std::uint8_t { top = 0, right = 1, bottom = 2, left = 3 };

// The node-date options the dialog starts from; they last for the run and
// are never saved.
struct NodeDateDefaults {
  NodeDateAlignment alignment = NodeDateAlignment::top;
  // Opaque black.
  std::uint8_t red = 0, green = 0, blue = 0, alpha = 255;
};

NodeDateDefaults& node_date_defaults();
// The default node-date font, made from the toolkit's font list on first
// use: 9 points, default family, normal style and weight, not underlined.
const wxFont& node_date_default_font();

// The one empty selection, for callers that have no chart window's
// selection; never fill it.
const ActivitySelection& empty_activity_selection();

} // namespace tvx::app
