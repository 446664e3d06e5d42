#pragma once

#include "tvx/render/display_list/draw_command.hpp"

#include <cstddef>
#include <string>

namespace tvx::render::testing {

// A reviewable text of a display list: one line per command (kind, geometry
// rounded to 0.001, colours to 3 decimals, names, text); the layers of a
// group record follow it, indented, under "layer N:".
std::string dump_display_list(const CommandList& list);

// The same for a single command (without group layers).
std::string dump_command(const DrawCommand& command);

// The commands of a list from `first` on, one a line (by default all but the
// root's opening group).
std::string dump_commands(const CommandList& list, std::size_t first = 1);

} // namespace tvx::render::testing
