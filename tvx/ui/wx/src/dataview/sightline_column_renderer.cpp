/*
 * Draws a sightline as a small picture in a list cell. SetValue takes the sightline out of the
 * variant and keeps a copy, and Render builds the preview from that copy into a pack that is
 * reused between cells and painted by paint_preview_cell.
 */
#include "tvx/ui/wx/dataview/sightline_column_renderer.hpp"

#include "preview_cell_paint.hpp"
#include "tvx/ui/wx/dataview/sightline_rules.hpp"
#include "tvx/ui/wx/dataview/sightlines_model.hpp"

namespace tvx::ui::wx {

SightlineColumnRenderer::SightlineColumnRenderer()
    : wxDataViewCustomRenderer("MaybeSightlineWx", wxDATAVIEW_CELL_ACTIVATABLE, wxALIGN_CENTER) {}

SightlineColumnRenderer::~SightlineColumnRenderer() = default;

bool SightlineColumnRenderer::SetValue(const wxVariant& value) {
  // A variant with other data, or with none, is refused and the sightline kept from before stays.
  const auto* carried = dynamic_cast<const MaybeSightlineWx*>(value.GetData());
  if (carried == nullptr) {
    return false;
  }
  sightline_ = carried->sightline();
  return true;
}

bool SightlineColumnRenderer::GetValue(wxVariant& value) const {
  // The variant takes over the new data object, so it is not deleted here.
  value = wxVariant(new MaybeSightlineWx(sightline_), wxString());
  return true;
}

bool SightlineColumnRenderer::Render(wxRect cell, wxDC* dc, int) {
  // An empty optional has no preview, so nothing is painted.
  if (!sightline_ || dc == nullptr) {
    return false;
  }
  const Sightline& sightline = *sightline_;
  paint_preview_cell(*dc, painter_, pack_, [&](double s, render::point_di origin) {
    build_sightline_preview(pack_, sightline,
                            {static_cast<double>(cell.x), static_cast<double>(cell.y),
                             static_cast<double>(cell.width), static_cast<double>(cell.height)},
                            s, origin);
  });
  return true;
}

} // namespace tvx::ui::wx
