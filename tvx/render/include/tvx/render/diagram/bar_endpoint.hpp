#pragma once

// The symbols drawn at the ends of bars, one draw command each.

#include "tvx/core/layout/bar.hpp"
#include "tvx/render/display_list/draw_command.hpp"
#include "tvx/render/geometry/geometry.hpp"

#include <optional>

namespace tvx::render {

// The command of an end point's symbol inside its square, with the fill and
// the outline; empty for "none" and for values outside the styles.
std::optional<DrawCommand> endpoint_symbol(EndpointStyle style, const rect_di& square, const Brush& fill,
                                           const Pen& outline);

} // namespace tvx::render
