#pragma once

// The docking manager of a project frame: the notebook in the centre and
// the seven panes of the selected activities around it. The activity-code
// pane and the activity-editor pane each keep a dock row of their own.

#include <wx/aui/framemanager.h>

#include "tvx/app/static_names.hpp"

#include <functional>
#include <string_view>

namespace tvx::app {

// The notebook's pane; the other panes' names are in static_names.hpp.
inline constexpr std::string_view views_pane = "views";

// A pane name as the manager takes it.
inline wxString dock_pane_key(std::string_view name) { return wxString::FromUTF8(name.data(), name.size()); }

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

  // Gives the activity-code pane the height its code boxes take at the
  // width it has (as many lines as they wrap to), whatever an arrangement
  // restored earlier: its dock row holds it alone, so the row is set to
  // that height. Docked above or below the charts it takes no more than
  // the frame has left beside the other rows and the charts' own room (at
  // least one line of boxes): the boxes past that are cut, never the
  // panes below. Lays the frame out again only when something changed.
  // Call whenever the codes shown, the pane's visibility or the frame's
  // size change.
  void fitCodePane();

protected:
  bool ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& new_position) override;

private:
  // The charts keep this much of the frame's height (DIP) beside a docked
  // activity-code pane.
  static constexpr int code_pane_chart_room = 120;
  // The height the activity-code pane's boxes may take in its row.
  int codePaneRoom(const wxAuiPaneInfo& pane);
  // The height of one line of code boxes; 0 without boxes.
  static int firstLineHeight(const wxWindow& codes);
  // What a docked pane's row holds besides the pane's window.
  int paneFrameHeight(const wxAuiPaneInfo& pane);

  std::function<void()> code_pane_moved_;
};

} // namespace tvx::app
