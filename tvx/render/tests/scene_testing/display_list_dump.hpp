#pragma once

#include "tvx/render/display_list/draw_command.hpp"

#include <string>

namespace tvx::render::testing {

// A reviewable text of a display list: one line per command (kind, geometry
// rounded to 0.001, colours to 3 decimals, names, text); the layers of a
// group record follow it, indented, under "layer N:".
std::string dump_display_list(const CommandList& list);

// The same for a single command (without group layers).
std::string dump_command(const DrawCommand& command);

} // namespace tvx::render::testing
