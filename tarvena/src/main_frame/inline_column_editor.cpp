/*
 * Lays a text field over a given rectangle so that a value can be typed in place. beginEdit stores
 * what is being edited, then sizes, fills and focuses the field. Escape and loss of focus both end
 * in cancelEdit, which drops that state and returns the focus to the chart.
 */
#include "tvx/app/inline_column_editor.hpp"

namespace tvx::app {

InlineColumnEditor::InlineColumnEditor(wxWindow* parent, ProjectView* view, tvx::Layout* layout, wxWindow* chart)
    : wxTextCtrl(parent, wxID_ANY, wxEmptyString, wxPoint(0, 0), wxSize(0, 0), wxWANTS_CHARS | wxTE_PROCESS_ENTER,
                 wxDefaultValidator, wxASCII_STR("text")),
      view_(view), layout_(layout), chart_(chart) {
  Bind(wxEVT_KEY_DOWN, &InlineColumnEditor::onKeyDown, this);
  Bind(wxEVT_KILL_FOCUS, &InlineColumnEditor::onKillFocus, this);
}

void InlineColumnEditor::beginEdit(const wxRect& rect, const wxString& text, int mode, Activity* focused,
                                   const ColumnDataTag& column, std::vector<Activity*> selected) {
  focused_ = focused;
  column_ = column;
  selected_ = std::move(selected);
  SetSize(rect);
  // ChangeValue, unlike SetValue, sends no text event, so filling the field does not look like
  // typing.
  ChangeValue(text);
  Show();
  SetFocus();
  if (mode == select_all) {
    // The pair -1, -1 selects the whole text, so the first key typed replaces it.
    SetSelection(-1, -1);
  } else {
    SetInsertionPointEnd();
  }
}

void InlineColumnEditor::cancelEdit() {
  focused_ = nullptr;
  column_.reset();
  selected_.clear();
  if (IsShown()) {
    Hide();
    if (chart_ != nullptr) {
      chart_->SetFocus();
      chart_->Refresh();
    }
  }
}

void InlineColumnEditor::onKeyDown(wxKeyEvent& event) {
  if (event.GetKeyCode() == WXK_ESCAPE) {
    cancelEdit();
    return;
  }
  event.Skip();
}

void InlineColumnEditor::onKillFocus(wxFocusEvent& event) {
  event.Skip();
  if (IsShown()) {
    // Deferred because cancelEdit moves the focus itself, which must not happen while a focus
    // change is still being handled.
    CallAfter([this] { cancelEdit(); });
  }
}

} // namespace tvx::app
