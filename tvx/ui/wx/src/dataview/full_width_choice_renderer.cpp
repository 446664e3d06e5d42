/*
 * Shows text in a cell and offers a wxChoice for editing it, but only if the text is one of the
 * given choices. GetSize asks for enough width for the longest choice plus the drop-down's extras,
 * so the column does not depend on which choice is currently set.
 */
#include "tvx/ui/wx/dataview/full_width_choice_renderer.hpp"

#include <wx/choice.h>
#include <wx/settings.h>

#include <algorithm>

namespace tvx::ui::wx {

DataViewFullWidthChoiceRenderer::DataViewFullWidthChoiceRenderer(const wxArrayString& choices,
                                                                 wxDataViewCellMode mode, int alignment)
    : wxDataViewCustomRenderer("string", mode, alignment), choices_(choices) {}

bool DataViewFullWidthChoiceRenderer::SetValue(const wxVariant& value) {
  text_ = value.GetString();
  return true;
}

bool DataViewFullWidthChoiceRenderer::GetValue(wxVariant& value) const {
  value = text_;
  return true;
}

bool DataViewFullWidthChoiceRenderer::Render(wxRect cell, wxDC* dc, int state) {
  RenderText(text_, 0, cell, dc, state);
  return true;
}

// Takes the measuring function and scroll bar width as parameters, so the calculation itself needs
// no control.
wxSize DataViewFullWidthChoiceRenderer::fullWidthSize(const wxArrayString& choices, const wxString& text,
                                                      const std::function<wxSize(const wxString&)>& measure,
                                                      int scrollBarWidth) {
  wxSize size(0, 0);
  for (const wxString& choice : choices) {
    const wxSize extent = measure(choice);
    size.x = std::max(size.x, extent.x);
    size.y = std::max(size.y, extent.y);
  }
  // Room for the scroll bar and one letter is added to the choices only. With choices up to 60
  // wide, a bar of 15 and an M of 10 the width is 85; a foreign text of 120 raises it to 120, one
  // of 70 leaves it at 85.
  size.x += scrollBarWidth + measure("M").x;
  if (choices.Index(text) == wxNOT_FOUND) {
    const wxSize extent = measure(text);
    size.x = std::max(size.x, extent.x);
    size.y = std::max(size.y, extent.y);
  }
  return size;
}

wxSize DataViewFullWidthChoiceRenderer::GetSize() const {
  return fullWidthSize(
      choices_, text_, [this](const wxString& text) { return GetTextExtent(text); },
      wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, GetView()));
}

wxWindow* DataViewFullWidthChoiceRenderer::CreateEditorCtrl(wxWindow* parent, wxRect labelRect,
                                                            const wxVariant& value) {
  const int selection = choices_.Index(value.GetString());
  if (selection == wxNOT_FOUND) {
    // A criterion's description, not an operator: not edited in place.
    return nullptr;
  }
  // The choice takes the cell's width, while -1 leaves the height to the control's default.
  auto* editor = new wxChoice(parent, wxID_ANY, labelRect.GetTopLeft(), wxSize(labelRect.GetWidth(), -1), choices_);
  editor->SetSelection(selection);
  return editor;
}

bool DataViewFullWidthChoiceRenderer::GetValueFromEditorCtrl(wxWindow* editor, wxVariant& value) {
  const auto* choice = dynamic_cast<wxChoice*>(editor);
  // Without a selection there is no string to fetch, so value is left untouched.
  if (choice == nullptr || choice->GetSelection() == wxNOT_FOUND) {
    return false;
  }
  value = choice->GetString(static_cast<unsigned int>(choice->GetSelection()));
  return true;
}

} // namespace tvx::ui::wx
