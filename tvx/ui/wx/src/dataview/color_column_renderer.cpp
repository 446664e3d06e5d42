/*
 * Shows a colour as a filled swatch in a data view cell and opens the colour dialog when the
 * swatch is activated. The cell value comes in as text; SetValue parses it into color_, which
 * Render and ActivateCell then read. A chosen colour goes straight to the model as text, and
 * color_ changes only when SetValue is called again.
 */
#include "tvx/ui/wx/dataview/color_column_renderer.hpp"

#include "tvx/ui/wx/conversions.hpp"
#include "tvx/ui/wx/dataview/color_swatch_rules.hpp"

#include <wx/colordlg.h>
#include <wx/dc.h>

namespace tvx::ui::wx {
namespace {

const wxColour swatch_edge_colour(225, 225, 225);

wxColour swatch_colour(const Color& color) {
  const auto bytes = swatch_rgba_bytes(color);
  return wxColour(bytes[0], bytes[1], bytes[2], bytes[3]);
}

} // namespace

ColorColumnRenderer::ColorColumnRenderer()
    : wxDataViewCustomRenderer("string", wxDATAVIEW_CELL_ACTIVATABLE, wxALIGN_CENTER) {}

ColorColumnRenderer::~ColorColumnRenderer() = default;

bool ColorColumnRenderer::SetValue(const wxVariant& value) {
  const SwatchValue read = swatch_value_from_text(value.GetString().utf8_string());
  color_ = read.color;
  return read.accepted;
}

// Hands out a wxColour wrapped in a wxAny, not the text that SetValue takes.
bool ColorColumnRenderer::GetValue(wxVariant& value) const {
  value = wxVariant(wxAny(color_ ? swatch_colour(*color_) : wxColour(wxString())));
  return true;
}

wxSize ColorColumnRenderer::GetSize() const { return wxSize(swatch_width, swatch_height); }

bool ColorColumnRenderer::Render(wxRect cell, wxDC* dc, int /*state*/) {
  if (color_) {
    // Only near-white colours set a pen here; for others the outline is drawn with whatever pen
    // the DC already holds.
    if (swatch_needs_edge(*color_)) {
      dc->SetPen(*wxThePenList->FindOrCreatePen(swatch_edge_colour, 1, wxPENSTYLE_SOLID));
    }
    dc->SetBrush(*wxTheBrushList->FindOrCreateBrush(swatch_colour(*color_), wxBRUSHSTYLE_SOLID));
    dc->DrawRectangle(cell);
    return true;
  }
  dc->SetPen(*wxThePenList->FindOrCreatePen(swatch_edge_colour, 1, wxPENSTYLE_SOLID));
  dc->SetBrush(*wxTheBrushList->FindOrCreateBrush(*wxWHITE, wxBRUSHSTYLE_SOLID));
  dc->DrawRectangle(cell);
  // No colour is shown as a crossed white box. The -1 keeps the diagonals inside: x 10 and width
  // 20 end at 29, the cell's last column.
  dc->DrawLine(cell.x, cell.y, cell.x + cell.width - 1, cell.y + cell.height - 1);
  dc->DrawLine(cell.x, cell.y + cell.height - 1, cell.x + cell.width - 1, cell.y);
  return true;
}

bool ColorColumnRenderer::ActivateCell(const wxRect& /*cell*/, wxDataViewModel* model, const wxDataViewItem& item,
                                       unsigned int column, const wxMouseEvent* mouseEvent) {
  if (model == nullptr || (model->IsContainer(item) && !model->HasContainerColumns(item))) {
    return false;
  }
  std::optional<std::array<int, 2>> position;
  // Without a mouse event the position stays empty, which the click rule accepts.
  if (mouseEvent != nullptr) {
    position = std::array<int, 2>{mouseEvent->GetX(), mouseEvent->GetY()};
  }
  if (!swatch_click_opens_dialog(position)) {
    return false;
  }
  wxColourData data;
  data.SetColour(color_ ? swatch_colour(*color_) : *wxBLACK);
  wxColourDialog dialog(GetOwner() != nullptr ? GetOwner()->GetOwner() : nullptr, &data);
  if (dialog.ShowModal() != wxID_OK) {
    return false;
  }
  const wxVariant chosen(wxString::FromUTF8(color_to_str(to_color(dialog.GetColourData().GetColour()))));
  model->SetValue(chosen, item, column);
  return true;
}

} // namespace tvx::ui::wx
