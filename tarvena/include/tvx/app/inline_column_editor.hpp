#pragma once

// The text editor a chart window opens over a cell: shown over the cell's
// rectangle with a first text, hidden again when the edit ends. Escape and
// the loss of focus cancel it.

#include "tvx/core/column/column_data_tag.hpp"

#include <wx/textctrl.h>

#include <optional>
#include <vector>

namespace tvx {
class Activity;
class Layout;
} // namespace tvx

namespace tvx::app {

class ProjectView;

class InlineColumnEditor : public wxTextCtrl {
public:
  // Mode of beginEdit: the caret after the text, or the whole text selected.
  static constexpr int caret_at_end = 0;
  static constexpr int select_all = 1;

  InlineColumnEditor(wxWindow* parent, ProjectView* view, tvx::Layout* layout, wxWindow* chart);

  // Shows the editor over the rectangle (window pixels) with the text, for
  // the focused activity, its column and the selected activities.
  void beginEdit(const wxRect& rect, const wxString& text, int mode, Activity* focused, const ColumnDataTag& column,
                 std::vector<Activity*> selected);
  // Hides the editor and forgets the edit.
  void cancelEdit();

  const Activity* editedActivity() const { return focused_; }
  const std::optional<ColumnDataTag>& editedColumn() const { return column_; }
  const std::vector<Activity*>& editedSelection() const { return selected_; }

private:
  void onKeyDown(wxKeyEvent& event);
  void onKillFocus(wxFocusEvent& event);

  ProjectView* view_;
  tvx::Layout* layout_;
  wxWindow* chart_;
  Activity* focused_ = nullptr;
  std::optional<ColumnDataTag> column_;
  std::vector<Activity*> selected_;
};

} // namespace tvx::app
