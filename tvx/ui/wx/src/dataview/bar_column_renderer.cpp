/*
 * Draws a bar preview inside a data view cell. The control hands over a MaybeBarWx through
 * SetValue, and the copy kept from it then drives both the size and the painting.
 */
#include "tvx/ui/wx/dataview/bar_column_renderer.hpp"

#include "preview_cell_paint.hpp"
#include "tvx/ui/wx/dataview/bar_style_rules.hpp"
#include "tvx/ui/wx/dataview/bars_model.hpp"

namespace tvx::ui::wx {

BarColumnRenderer::BarColumnRenderer()
    : wxDataViewCustomRenderer("MaybeBarWx", wxDATAVIEW_CELL_ACTIVATABLE, wxALIGN_CENTER) {}

BarColumnRenderer::~BarColumnRenderer() = default;

bool BarColumnRenderer::SetValue(const wxVariant& value) {
  const auto* carried = dynamic_cast<const MaybeBarWx*>(value.GetData());
  // A variant that is empty or holds another type is refused, and the previous bar stays.
  if (carried == nullptr) {
    return false;
  }
  bar_ = carried->bar();
  return true;
}

bool BarColumnRenderer::GetValue(wxVariant& value) const {
  // The variant takes ownership of the new data object.
  value = wxVariant(new MaybeBarWx(bar_), wxString());
  return true;
}

wxSize BarColumnRenderer::GetSize() const {
  const wxDataViewColumn* column = GetOwner();
  // Without an owning column the width is 0, which leaves the preview's own minimum in force.
  const int columnWidth = column != nullptr ? column->GetWidth() : 0;
  const BarPreviewSize size = bar_preview_size(
      bar_ ? std::optional<std::int32_t>(bar_->height) : std::nullopt, preview_cell_scale, columnWidth);
  return wxSize(size.width, size.height);
}

bool BarColumnRenderer::Render(wxRect cell, wxDC* dc, int) {
  if (!bar_ || dc == nullptr) {
    return false;
  }
  const Bar& bar = *bar_;
  // The pack is filled inside the callback because scale and origin are supplied by
  // paint_preview_cell.
  paint_preview_cell(*dc, painter_, pack_, [&](double s, render::point_di origin) {
    build_bar_preview(pack_, bar,
                      {static_cast<double>(cell.x), static_cast<double>(cell.y), static_cast<double>(cell.width),
                       static_cast<double>(cell.height)},
                      s, origin);
  });
  return true;
}

} // namespace tvx::ui::wx
