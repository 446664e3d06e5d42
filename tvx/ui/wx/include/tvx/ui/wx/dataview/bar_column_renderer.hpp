#pragma once

// The preview cell of the bar style list: the bar drawn as a chart draws
// it, without labels, on the list's own device context.

#include "tvx/core/layout/bar.hpp"
#include "tvx/render/display_list/render_pack.hpp"
#include "tvx/ui/wx/cairo_paint.hpp"

#include <wx/dataview.h>

#include <optional>

namespace tvx::ui::wx {

class BarColumnRenderer : public wxDataViewCustomRenderer {
public:
  BarColumnRenderer();
  ~BarColumnRenderer() override;

  // Takes a MaybeBarWx's bar; false (bar kept) for any other value.
  bool SetValue(const wxVariant& value) override;
  bool GetValue(wxVariant& value) const override;
  // False, painting nothing, without a bar.
  bool Render(wxRect cell, wxDC* dc, int state) override;
  wxSize GetSize() const override;

  const std::optional<Bar>& bar() const { return bar_; }

private:
  std::optional<Bar> bar_;
  DirectCairoPaint painter_;
  render::RenderPack pack_;
};

} // namespace tvx::ui::wx
