#pragma once

// The text editor a Gantt window opens over a cell. Enter and Tab apply the
// text through one undoable command (moving on to the next row or column),
// Escape drops it, and the loss of focus applies it or, when the text
// cannot be used, drops it. A text that cannot be used beeps and stays.
// The edited and selected activities are kept by UUID and looked up when
// the text is applied, so a deletion meanwhile leaves nothing dangling.

#include "tvx/core/column/column_data_tag.hpp"

#include <boost/uuid/uuid.hpp>
#include <wx/textctrl.h>

#include <functional>
#include <optional>
#include <vector>

namespace tvx {
class Activity;
class GanttLayout;
} // namespace tvx

namespace tvx::app {

class GanttWindow;
class CommandContext;

// Whether the editor can write the column: an editable field of the row's
// own activity that the activity field writer or the relationship edits
// take (codes, user-defined and assignment fields have no write path here).
bool inline_column_editor_accepts(const ColumnDataTag& tag);

// The sound made for a text that cannot be used; tests put a counter in
// place. An empty function restores the system beep.
void set_inline_column_editor_beep(std::function<void()> beep);

class InlineColumnEditor : public wxTextCtrl {
public:
  enum SelectionMode : int {
    CursorAtEnd = 0, // the caret after the last character
    SelectAll = 1,   // the whole text selected
  };

  InlineColumnEditor(GanttWindow* chart, CommandContext* context, GanttLayout* layout);
  ~InlineColumnEditor() override;

  // Shows the editor over the rectangle (window pixels) with the text, for
  // the focused activity, its column and the selected activities.
  void beginEdit(double x, double y, double width, double height, const wxString& text, SelectionMode mode,
                 const Activity* activity, const ColumnDataTag& column, const std::vector<Activity*>& selected);
  // Applies the text; true when a change was submitted (or nothing needed
  // changing) and the editor closed.
  bool apply();
  // Hides the editor and forgets the edit; the focus stays where it is.
  void cancelEdit();

  bool editing() const { return activity_.has_value(); }
  const std::optional<boost::uuids::uuid>& editedActivity() const { return activity_; }
  const std::optional<ColumnDataTag>& editedColumn() const { return column_; }
  const std::vector<boost::uuids::uuid>& editedSelection() const { return selection_; }

  void onKeyDown(wxKeyEvent& event);
  void onKillFocus(wxFocusEvent& event);

private:
  void forgetEdit();
  void closeToChart();
  bool applyRelationships(Activity& edited, bool predecessors);
  bool applyFields(Activity& edited);
  std::vector<Activity*> selectedActivities() const;
  void beep() const;

  CommandContext* context_;
  GanttLayout* layout_;
  GanttWindow* chart_;
  std::optional<boost::uuids::uuid> activity_;
  std::optional<ColumnDataTag> column_;
  std::vector<boost::uuids::uuid> selection_;
  bool applying_ = false;
};

} // namespace tvx::app
