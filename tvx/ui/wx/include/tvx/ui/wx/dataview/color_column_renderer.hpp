#pragma once

// A colour cell of a data-view list: a filled swatch of the model's colour
// text, a white box crossed out in light grey when there is none. A click on
// the swatch (or activation from the keyboard) opens the colour dialog, and
// a chosen colour goes back to the model as colour text.

#include "tvx/core/values/color.hpp"

#include <wx/dataview.h>

#include <optional>

namespace tvx::ui::wx {

class ColorColumnRenderer : public wxDataViewCustomRenderer {
public:
  ColorColumnRenderer();
  ~ColorColumnRenderer() override;

  bool SetValue(const wxVariant& value) override;
  bool GetValue(wxVariant& value) const override;
  bool Render(wxRect cell, wxDC* dc, int state) override;
  wxSize GetSize() const override;
  bool ActivateCell(const wxRect& cell, wxDataViewModel* model, const wxDataViewItem& item, unsigned int column,
                    const wxMouseEvent* mouseEvent) override;

  const std::optional<Color>& color() const { return color_; }

private:
  std::optional<Color> color_;
};

} // namespace tvx::ui::wx
