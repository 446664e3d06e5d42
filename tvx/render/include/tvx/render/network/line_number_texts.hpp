#pragma once

#include "tvx/render/display_list/draw_command.hpp"

#include <cstddef>

namespace tvx::render {

// Lines whose number text is kept for the run; later lines get an owned
// text per frame, so the cache stays bounded however far a diagram reaches.
inline constexpr std::size_t cached_line_numbers = 100'000;

// The decimal text of line index + 1: a view into the process-wide cache
// (stable for the run) for the first cached_line_numbers lines, an owned
// text beyond. GUI thread only.
Text line_number_text(std::size_t index);

// How many texts the cache holds.
std::size_t line_number_texts_cached();

} // namespace tvx::render
