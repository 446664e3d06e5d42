#pragma once

// A text column whose cells that hold one of the choices are edited in
// place with a choice control; other cells (criteria descriptions) get no
// editor. Measured as wide as the choice editor needs, or as the cell's own
// text when that is none of the choices.

#include <wx/arrstr.h>
#include <wx/dataview.h>

#include <functional>

namespace tvx::ui::wx {

class DataViewFullWidthChoiceRenderer : public wxDataViewCustomRenderer {
public:
  DataViewFullWidthChoiceRenderer(const wxArrayString& choices,
                                  wxDataViewCellMode mode = wxDATAVIEW_CELL_EDITABLE,
                                  int alignment = wxDVR_DEFAULT_ALIGNMENT);

  bool SetValue(const wxVariant& value) override;
  bool GetValue(wxVariant& value) const override;
  bool Render(wxRect cell, wxDC* dc, int state) override;
  wxSize GetSize() const override;

  bool HasEditorCtrl() const override { return true; }
  wxWindow* CreateEditorCtrl(wxWindow* parent, wxRect labelRect, const wxVariant& value) override;
  bool GetValueFromEditorCtrl(wxWindow* editor, wxVariant& value) override;

  // The size rule alone, over measured texts: the widest and tallest
  // choice plus the scroll bar and an "M" in width, raised to the text's
  // own size when the text is none of the choices.
  static wxSize fullWidthSize(const wxArrayString& choices, const wxString& text,
                              const std::function<wxSize(const wxString&)>& measure, int scrollBarWidth);

private:
  wxArrayString choices_;
  wxString text_;
};

} // namespace tvx::ui::wx
