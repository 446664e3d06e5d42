/*
 * Decides where the panes of a wxAUI layout may dock, and keeps the code selector pane's row as
 * tall as its wrapped content needs. A proposed move enters through ProcessDockResult, which
 * reduces the panes to DockPlace values, asks the free function dock_move_allowed, and only then
 * hands the move to wxAuiManager. When an accepted move changes the code pane's side or floating
 * state, code_pane_moved_ is called. fitCodePane measures the content, caps it by the height the
 * other rows leave, and stores the result in the pane info and the matching dock row before Update
 * lays the panes out. Both paths rely on m_docks, the dock list kept by the base class.
 */
#include "tvx/app/view/dock_manager.hpp"

#include <wx/sizer.h>
#include <wx/aui/dockart.h>
#include <wx/window.h>

#include <algorithm>

namespace tvx::app {
namespace {

// The floating flag is carried along because a floating pane still has direction, layer and row
// values, which alone would look like a docked place.
DockPlace dock_place_of(const wxAuiPaneInfo& pane) {
  return DockPlace{pane.dock_direction, pane.dock_layer, pane.dock_row, pane.IsFloating()};
}

} // namespace

// A null code or editor means that pane is absent and sets no limit. Other panes may not join the
// dock of either one, and neither of the two may enter a dock that already holds another pane. For
// example, a third pane dropped on the editor's own row is refused by the second test.
bool dock_move_allowed(bool target_is_code, bool target_is_editor, const DockPlace* code, const DockPlace* editor,
                       const DockPlace& place, bool dock_exists_at_place) {
  if (!target_is_code && code != nullptr && code->sameDock(place)) {
    return false;
  }
  if (!target_is_editor && editor != nullptr && editor->sameDock(place)) {
    return false;
  }
  // A floating place is exempt: the caller matches docks by direction, layer and row only, so
  // those values can coincide with an occupied row that the pane would not really enter.
  if ((target_is_code || target_is_editor) && !place.floating && dock_exists_at_place) {
    return false;
  }
  return true;
}

DockManager::DockManager()
    : wxAuiManager(nullptr, (wxAUI_MGR_DEFAULT & ~wxAUI_MGR_HINT_FADE) | wxAUI_MGR_LIVE_RESIZE) {}

bool DockManager::ProcessDockResult(wxAuiPaneInfo& target, const wxAuiPaneInfo& new_position) {
  const wxAuiPaneInfo& code = GetPane(dock_pane_key(activity_code_selector_pane));
  const wxAuiPaneInfo& editor = GetPane(dock_pane_key(activity_editor_pane));
  // Panes are matched by window pointer, which still identifies the pane when target is a copy of
  // its info. GetPane returns an info that is not OK for an unknown key, hence the IsOk test
  // first.
  const bool target_is_code = code.IsOk() && target.window == code.window;
  const bool target_is_editor = editor.IsOk() && target.window == editor.window;
  const DockPlace code_place = code.IsOk() ? dock_place_of(code) : DockPlace{};
  const DockPlace editor_place = editor.IsOk() ? dock_place_of(editor) : DockPlace{};
  const DockPlace place = dock_place_of(new_position);
  // Becomes true only if the matching dock holds a pane other than the target, so a pane alone in
  // its row does not block a move within that row.
  bool dock_exists = false;
  for (std::size_t index = 0; index < m_docks.GetCount(); ++index) {
    const wxAuiDockInfo& dock = m_docks.Item(index);
    if (dock.dock_direction != place.direction || dock.dock_layer != place.layer || dock.dock_row != place.row) {
      continue;
    }
    for (std::size_t pane = 0; pane < dock.panes.GetCount(); ++pane) {
      dock_exists = dock_exists || dock.panes.Item(pane)->window != target.window;
    }
  }
  // A missing pane is passed as null, because its default DockPlace could otherwise match a real
  // dock and refuse a valid move.
  if (!dock_move_allowed(target_is_code, target_is_editor, code.IsOk() && code.window ? &code_place : nullptr,
                         editor.IsOk() && editor.window ? &editor_place : nullptr, place, dock_exists)) {
    return false;
  }
  // Must be read before the base call, which writes the new position into target when it accepts
  // the move.
  const DockPlace before = dock_place_of(target);
  const bool allowed = wxAuiManager::ProcessDockResult(target, new_position);
  if (allowed && target_is_code && code_pane_moved_) {
    const DockPlace after = dock_place_of(target);
    // Moving from top row 0 to top row 1 stays silent; moving from top to left, or from docked to
    // floating, calls back.
    if (after.direction != before.direction || after.floating != before.floating) {
      code_pane_moved_();
    }
  }
  return allowed;
}

void DockManager::fitCodePane() {
  wxAuiPaneInfo& pane = GetPane(dock_pane_key(activity_code_selector_pane));
  if (!pane.IsOk() || pane.window == nullptr || pane.window->GetSizer() == nullptr) {
    return;
  }
  wxWindow& codes = *pane.window;
  // The boxes wrap at the width the pane has now.
  codes.Layout();
  int wanted = codes.GetSizer()->GetMinSize().GetHeight();
  if (pane.IsShown() && pane.IsDocked() &&
      (pane.dock_direction == wxAUI_DOCK_TOP || pane.dock_direction == wxAUI_DOCK_BOTTOM)) {
    // The room caps the height, but never below the first line. With 120 wanted and a first line
    // of 24, a room of 80 gives 80 and a room of 10 gives 24.
    wanted = std::min(wanted, std::max(codePaneRoom(pane), firstLineHeight(codes)));
  }
  // Has to be compared before the next statement overwrites both sizes.
  const bool sizes_changed = pane.min_size.GetHeight() != wanted || pane.best_size.GetHeight() != wanted;
  pane.MinSize(wxSize(-1, wanted)).BestSize(codes.FromDIP(1000), wanted);
  // A floating or side-docked pane has no row height to set, so only the size hints matter; a
  // hidden one keeps them for when it is shown.
  if (!pane.IsShown() || pane.IsFloating() || !pane.IsDocked() ||
      (pane.dock_direction != wxAUI_DOCK_TOP && pane.dock_direction != wxAUI_DOCK_BOTTOM)) {
    if (sizes_changed && pane.IsShown()) {
      Update();
    }
    return;
  }
  wxAuiDockInfo* row = nullptr;
  for (std::size_t index = 0; index < m_docks.GetCount(); ++index) {
    wxAuiDockInfo& dock = m_docks.Item(index);
    if (dock.dock_direction == pane.dock_direction && dock.dock_layer == pane.dock_layer &&
        dock.dock_row == pane.dock_row) {
      row = &dock;
      break;
    }
  }
  if (row == nullptr || row->size <= 0) {
    // No row yet: the next layout makes one from the best size.
    Update();
    return;
  }
  // The row size includes the pane's frame, while the hints cover only the window: 60 wanted with
  // a caption of 17 and borders of 1 gives 79.
  const int size = wanted + paneFrameHeight(pane);
  if (row->size == size && !sizes_changed) {
    return;
  }
  // wxAUI keeps the size of an existing row and takes the best size only for a new one, so the
  // hints alone would not resize it.
  row->size = size;
  Update();
}

// Returns the height left for the pane's content, which can be negative in a small window;
// fitCodePane raises it to the first line. With a client height of 700, a chart reserve of 200, a
// frame of 20, sashes of 4 and one other row of 100, it gives 700 - 224 - 104 = 372.
int DockManager::codePaneRoom(const wxAuiPaneInfo& pane) {
  const wxWindow* frame = GetManagedWindow();
  if (frame == nullptr) {
    return 0;
  }
  // The other rows above and below the charts keep their height, each with
  // its sash, and the charts keep some room of their own.
  const int sash = GetArtProvider()->GetMetric(wxAUI_DOCKART_SASH_SIZE);
  int taken = frame->FromDIP(code_pane_chart_room) + paneFrameHeight(pane) + sash;
  for (std::size_t index = 0; index < m_docks.GetCount(); ++index) {
    const wxAuiDockInfo& dock = m_docks.Item(index);
    const bool horizontal = dock.dock_direction == wxAUI_DOCK_TOP || dock.dock_direction == wxAUI_DOCK_BOTTOM;
    const bool own = dock.dock_direction == pane.dock_direction && dock.dock_layer == pane.dock_layer &&
                     dock.dock_row == pane.dock_row;
    // The pane's own row is left out because its frame and sash are already in the starting sum
    // and its content height is what is being worked out.
    if (horizontal && !own && dock.size > 0) {
      taken += dock.size + sash;
    }
  }
  return frame->GetClientSize().GetHeight() - taken;
}

// The window must have a sizer, which fitCodePane checks before calling.
int DockManager::firstLineHeight(const wxWindow& codes) {
  const wxSizerItemList& items = codes.GetSizer()->GetChildren();
  return items.empty() ? 0 : items.front()->GetMinSize().GetHeight();
}

int DockManager::paneFrameHeight(const wxAuiPaneInfo& pane) {
  // As the manager lays a pane out in its row: the caption, a gripper on
  // top, the border above and below.
  wxAuiDockArt& art = *GetArtProvider();
  int height = 0;
  if (pane.HasCaption()) {
    height += art.GetMetric(wxAUI_DOCKART_CAPTION_SIZE);
  }
  // A gripper that is not on top stands beside the pane and costs width, not height.
  if (pane.HasGripper() && pane.HasGripperTop()) {
    height += art.GetMetric(wxAUI_DOCKART_GRIPPER_SIZE);
  }
  if (pane.HasBorder()) {
    height += 2 * art.GetMetric(wxAUI_DOCKART_PANE_BORDER_SIZE);
  }
  return height;
}

} // namespace tvx::app
