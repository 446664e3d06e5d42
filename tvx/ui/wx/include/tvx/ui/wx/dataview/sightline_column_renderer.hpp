#pragma once

// The preview cell of the sightline list: a white box with the sightline
// in its colour, width and style, drawn on the list's device context.

#include "tvx/core/layout/sightline.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"

#include <wx/dataview.h>

#include <optional>

namespace tvx::ui::wx {

class SightlineColumnRenderer : public wxDataViewCustomRenderer {
public:
  SightlineColumnRenderer();
  ~SightlineColumnRenderer() override;

  bool SetValue(const wxVariant& value) override;
  bool GetValue(wxVariant& value) const override;
  bool Render(wxRect cell, wxDC* dc, int state) override;
  // The control's choice.
  wxSize GetSize() const override { return wxSize(-1, -1); }

  const std::optional<Sightline>& sightline() const { return sightline_; }

private:
  std::optional<Sightline> sightline_;
  DirectCairoPaint painter_;
  render::RenderPack pack_;
};

} // namespace tvx::ui::wx
