#pragma once

// The docking manager of a project frame: the notebook in the centre and
// the seven panes of the selected activities around it. The activity-code
// pane and the activity-editor pane each keep a dock row of their own.

#include <wx/aui/framemanager.h>

#include <functional>

namespace tvx::app {

inline constexpr const char* views_pane = "views";
inline constexpr const char* activity_code_selector_pane = "activity_code_selector";
inline constexpr const char* activity_editor_pane = "activity_editor";
inline constexpr const char* task_notes_pane = "task_notes";
inline constexpr const char* user_defined_fields_pane = "user_defined_fields";
inline constexpr const char* predecessors_pane = "predecessors";
inline constexpr const char* successors_pane = "successors";
inline constexpr const char* resources_pane = "resources";

// Where a pane docks (or floats), for the dock rule below.
struct DockPlace {
  int direction = 0;
  int layer = 0;
  int row = 0;
  bool floating = false;
  bool sameDock(const DockPlace& other) const {
    return !floating && !other.floating && direction == other.direction && layer == other.layer && row == other.row;
  }
};

// Whether a pane may move to `place`: no other pane joins the dock of the
// activity-code or activity-editor pane (`code`, `editor`, empty when that
// pane is absent), and those two never join a dock that exists already.
bool dock_move_allowed(bool target_is_code, bool target_is_editor, const DockPlace* code, const DockPlace* editor,
                       const DockPlace& place, bool dock_exists_at_place);

class DockManager : public wxAuiManager {
public:
  DockManager();

  // Called after the activity-code pane changed side or docked/floated.
  void setCodePaneMoved(std::function<void()> callback) { code_pane_moved_ = std::move(callback); }

protected:
  bool ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& new_position) override;

private:
  std::function<void()> code_pane_moved_;
};

} // namespace tvx::app
