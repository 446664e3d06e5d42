/*
 * Turns keyboard input into cell editing and movement through the Gantt chart, and scrolls the
 * chart to a given activity. Keys go first to an open cell editor, then to the focused cell or the
 * selection, and what is left is skipped so that others can handle it. Selection moves go through
 * the command context, after a request to commit the activity editor. Cell editing depends on a
 * focused activity and a focused column that the inline editor accepts. Scrolling sets the thumbs
 * first and then glides the offsets to match.
 */
#include "tvx/app/chart/gantt_window.hpp"

#include "tvx/app/chart/chart_scrolling.hpp"
#include "tvx/app/chart/inline_column_editor.hpp"
#include "tvx/app/project_document.hpp"
#include "tvx/app/menu_commands/command_context.hpp"
#include "tvx/app/commands/project_view_update_hints.hpp"
#include "tvx/core/activity/activity.hpp"
#include "tvx/core/column/data_tag_predicates.hpp"
#include "tvx/core/layout/gantt_layout.hpp"
#include "tvx/core/storepoint/storepoint.hpp"
#include "tvx/core/utilities/log.hpp"
#include "tvx/render/gantt/gantt_model.hpp"

#include <wx/scrolbar.h>

#include <algorithm>
#include <cmath>

namespace tvx::app {

// Opens the editor over the focused cell and returns false if there is no suitable cell or the
// editor is already shown. A given text replaces the content, with the cursor at its end; an empty
// one, as Backspace passes, starts with a blank cell.
bool GanttWindow::startCellEditor(std::optional<wxString> firstText) {
  ActivitySelection& selected = selection();
  Activity* focused = selected.focused();
  if (focused == nullptr || !selected.focusedColumn() || !inline_column_editor_accepts(*selected.focusedColumn()) ||
      cellEditor_->IsShown()) {
    return false;
  }
  const GanttLayout& shown = ganttLayout();
  const ColumnDataTag& column = *selected.focusedColumn();
  const std::optional<render::CellRect> cell = render::gantt_cell_rect(
      *focused, column, shown.columns(), parameters_.groupingKeys.size(), *current_, shown.comparisons());
  // The focused activity or column may have no cell in the present rows.
  if (!cell) {
    return false;
  }
  wxString text;
  InlineColumnEditor::SelectionMode mode = InlineColumnEditor::CursorAtEnd;
  if (firstText) {
    text = *firstText;
  } else {
    const std::optional<std::string> current =
        render::gantt_cell_text(*focused, column, shown.columns(), *current_, shown.comparisons());
    text = current ? wxString::FromUTF8(*current) : wxString();
    mode = InlineColumnEditor::SelectAll;
  }
  const double z = shown.zoom();
  // The thumb position is in the same unzoomed units as the cell's rectangle, so it can be
  // subtracted before scaling.
  const double scrollX = columnScrollBar_->GetThumbPosition();
  const double scrollY = current_->visibleRows.empty() ? 0.0 : verticalOffset_.value();
  const double top = panes_.lengths().timescaleHeight;
  const double scale = FromDIP(1) * z;
  std::vector<Activity*> members(selected.members().begin(), selected.members().end());
  // Scroll is taken off first, then the scale applied. A cell at x = 120 with the columns scrolled
  // by 20 and a scale of 3 starts at (120 - 20) * 3 = 300. Vertically the timescale height is
  // added, because rows are counted from below it.
  cellEditor_->beginEdit((cell->x - scrollX) * scale, (top + cell->y - scrollY) * scale, cell->width * scale,
                         cell->height * scale, text, mode, focused, column, members);
  return true;
}

void GanttWindow::handleKeyDown(wxKeyEvent& event) {
  int key = event.GetKeyCode();
  // Keys typed fast after the one that opened the cell editor can reach the
  // chart before the editor has the focus: they belong to the editor.
  if (cellEditor_->IsShown() && cellEditor_->editing()) {
    // Backspace is carried out on the text directly. With the cursor at position 0 there is
    // nothing to delete, but the key is still used up and does not reach the chart.
    if (key == WXK_BACK) {
      const long at = cellEditor_->GetInsertionPoint();
      if (at > 0) {
        cellEditor_->Remove(at - 1, at);
      }
      return;
    }
    cellEditor_->ProcessWindowEvent(event);
    return;
  }
  if (key == WXK_TAB || key == WXK_NUMPAD_TAB) {
    // Tab becomes an arrow key here, so it moves between columns with the same wrapping as the
    // arrows below.
    key = event.ShiftDown() ? WXK_LEFT : WXK_RIGHT;
  }
  ActivitySelection& selected = selection();
  switch (key) {
  case WXK_BACK:
    if (!selected.empty() && selected.focused() != nullptr && selected.focusedColumn() &&
        inline_column_editor_accepts(*selected.focusedColumn()) && !cellEditor_->IsShown()) {
      startCellEditor(wxString());
      return;
    }
    event.Skip();
    return;
  case WXK_RETURN:
  case WXK_NUMPAD_ENTER:
    if (context() != nullptr) {
      context()->requestActivityEditorCommit(true);
    }
    SetFocus();
    return;
  case WXK_LEFT:
  case WXK_NUMPAD_LEFT:
  case WXK_RIGHT:
  case WXK_NUMPAD_RIGHT: {
    const bool left = key == WXK_LEFT || key == WXK_NUMPAD_LEFT;
    const std::vector<Column>& columns = ganttLayout().columns().columns();
    if (selected.focusedColumn() && !columns.empty()) {
      const auto found = std::find_if(columns.begin(), columns.end(),
                                      [&](const Column& column) { return column.data == *selected.focusedColumn(); });
      if (found != columns.end()) {
        const auto index = static_cast<std::size_t>(found - columns.begin());
        // Moves in a circle through the columns. With five columns, left from 0 goes to 4, and
        // right from 4 goes to (4 + 1) % 5 = 0. A focused column that is no longer in the layout
        // leaves the focus unchanged.
        const std::size_t next = left ? (index == 0 ? columns.size() - 1 : index - 1) : (index + 1) % columns.size();
        selected.setFocusedColumn(columns[next].data);
      }
    }
    if (context() != nullptr) {
      context()->updateViews(ui::wx::view_update::sync, "columns key down");
    }
    Refresh(true);
    return;
  }
  case WXK_UP:
  case WXK_NUMPAD_UP:
  case WXK_DOWN:
  case WXK_NUMPAD_DOWN:
    if (context() != nullptr) {
      // The commit is requested before the selection moves, while the edited activity still has
      // the focus.
      context()->requestActivityEditorCommit(false);
      // Shift extends the selection, Control toggles the line's activity.
      if (key == WXK_UP || key == WXK_NUMPAD_UP) {
        context()->selectPrevious(event.ShiftDown(), event.ControlDown());
      } else {
        context()->selectNext(event.ShiftDown(), event.ControlDown(), true, false);
      }
    }
    SetFocus();
    return;
  case WXK_PAGEUP:
  case WXK_NUMPAD_PAGEUP:
  case WXK_PAGEDOWN:
  case WXK_NUMPAD_PAGEDOWN: {
    // With Control or Alt a page key is the frame's (the pages' notebook).
    if (event.ControlDown() || event.AltDown()) {
      event.Skip();
      return;
    }
    // The focused line moves a page with the view, as in a table; Shift
    // moves the focus and keeps the selection, as the arrows do.
    const bool down = key == WXK_PAGEDOWN || key == WXK_NUMPAD_PAGEDOWN;
    // The view scrolls even when no activity is focused. The returned number of lines is then used
    // for the selection, so that focus and view move by the same amount.
    const int page = scrollPage(down);
    if (context() != nullptr && selected.focused() != nullptr) {
      context()->requestActivityEditorCommit(false);
      context()->selectPage(down, event.ShiftDown(), static_cast<std::size_t>(page));
    }
    SetFocus();
    return;
  }
  case WXK_HOME:
  case WXK_NUMPAD_HOME:
  case WXK_END:
  case WXK_NUMPAD_END:
    // Control+Home and Control+End go to the first and the last line.
    if (!event.ControlDown() || event.AltDown()) {
      event.Skip();
      return;
    }
    if (context() != nullptr) {
      context()->requestActivityEditorCommit(false);
      context()->selectEnd(key == WXK_END || key == WXK_NUMPAD_END, event.ShiftDown());
    }
    SetFocus();
    return;
  default: event.Skip(); return;
  }
}

void GanttWindow::onChar(wxKeyEvent& event) {
  if (skipWhileClosing("Skipping gantt window key down event while project frame is closing")) {
    return;
  }
  const ActivitySelection& selected = selection();
  const wxChar typed = event.GetUnicodeKey();
  // Here a space is accepted as text, unlike in the test further down, where a space does not open
  // the editor.
  if (typed >= 32 && typed != WXK_NONE && cellEditor_->IsShown() && cellEditor_->editing()) {
    // A character that reached the chart before the editor took the focus.
    cellEditor_->WriteText(wxString(typed));
    return;
  }
  // A chord with Alt or Control is a command, never text for the cell.
  const bool chord = event.AltDown() || event.ControlDown();
  if (typed > 32 && typed != WXK_NONE && !chord && !selected.empty() && selected.focused() != nullptr &&
      selected.focusedColumn() && inline_column_editor_accepts(*selected.focusedColumn())) {
    // The editor is shown but not editing, so it cannot be opened again and the character is
    // passed on.
    if (cellEditor_->IsShown()) {
      event.Skip();
      return;
    }
    startCellEditor(wxString(typed));
    return;
  }
  event.Skip();
}

void GanttWindow::onColumnScroll(wxScrollEvent&) {
  if (skipWhileClosing("Skipping gantt window column scroll event while project frame is closing")) {
    return;
  }
  // No offset is stored for the columns: the thumb position itself is the scroll state, so a
  // repaint is enough.
  Refresh(true);
}

// Looks for the activity's row up to three times: in the present rows, after a repaint, and after
// revealing it in the layout. If it still has no row, the scroll position is left alone.
void GanttWindow::scrollToActivity(const Activity* activity, int mode) {
  if (activity == nullptr) {
    TVX_LOG_WARN("Attempting to scroll to null activity");
    return;
  }
  TVX_LOG_INFO("Scrolling to {}", activity->getId());
  if (current_->visibleRows.empty()) {
    return;
  }
  const auto lineOf = [this](const Activity* of) { return visible_position_of(*current_, of); };
  std::optional<std::size_t> row = lineOf(activity);
  if (!row) {
    Refresh(true);
    // Update() paints at once instead of waiting for the event loop, so the next lookup sees the
    // rows as that paint leaves them.
    Update();
    row = lineOf(activity);
  }
  if (!row) {
    // Revealing adds the activity to the layout, and the state must be refreshed and painted
    // before its row can be found.
    ganttLayout().revealActivity(activity->getUuid());
    refreshState();
    Refresh(true);
    Update();
    row = lineOf(activity);
  }
  if (!row) {
    return;
  }
  // Read only after the repaints above, so the height belongs to the frame now shown.
  const GanttPaneLengths& l = panes_.lengths();
  const double height = l.diagramBottom - l.timescaleHeight;
  const std::size_t position = scroll_row_position(*current_, *row, static_cast<std::size_t>(vScrollBar_->GetThumbPosition()),
                                                   height, mode);
  vScrollBar_->SetThumbPosition(static_cast<int>(position));
  const double verticalTarget = row_top_at(*current_, position);
  std::int64_t duration = scroll_duration_ms(verticalTarget - verticalOffset_.value());
  std::optional<double> horizontalTarget;
  // An activity without bars sets no horizontal target, and the chart then glides only up or down.
  if (const auto bars = render::gantt_bar_extent(*activity, *current_)) {
    const std::int64_t s = whole_days_between(timescaleOrigin_, bars->second);
    const std::int64_t f = whole_days_between(timescaleOrigin_, bars->first);
    const std::int64_t day =
        scroll_day_position(s, f, hScrollBar_->GetThumbPosition(), hScrollBar_->GetThumbSize(), mode);
    // A day before the origin is held at 0. The target is computed from the thumb as the bar
    // accepted it, so offset and thumb agree when the glide ends.
    hScrollBar_->SetThumbPosition(static_cast<int>(std::max<std::int64_t>(0, day)));
    horizontalTarget = hScrollBar_->GetThumbPosition() * animatedUnitWidth_.value();
    // Both directions share the longer of the two durations, so they come to rest together: 200 ms
    // and 350 ms give 350 ms.
    duration = std::max(duration, scroll_duration_ms(*horizontalTarget - horizontalOffset_.value()));
  }
  glideTo(verticalTarget, horizontalTarget, duration);
}

} // namespace tvx::app
