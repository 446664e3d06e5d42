#pragma once

// The paint shared by the preview cells of the bar and sightline lists:
// the pack built in scene units, drawn straight on the list's device
// context through its own cairo context.

#include "tvx/render/geometry/geometry.hpp"

#include <functional>

class wxDC;

namespace tvx::render {
class RenderPack;
}

namespace tvx::ui::wx {

class DirectCairoPaint;

// Scene units per device-independent pixel of the list's previews: GTK's
// pixels are already device-independent, so 1.
inline constexpr double preview_cell_scale = 1.0;

// Creates the pack's platform once, lets build fill the pack (scale and
// device origin given) and draws it on the device context.
void paint_preview_cell(wxDC& dc, DirectCairoPaint& painter, render::RenderPack& pack,
                        const std::function<void(double s, render::point_di origin)>& build);

} // namespace tvx::ui::wx
