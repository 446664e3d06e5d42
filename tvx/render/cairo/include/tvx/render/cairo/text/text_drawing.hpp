#pragma once

// The three text kinds of the display list, drawn for the executor.

#include "tvx/render/cairo/draw/draw.hpp"

namespace tvx::render::cairo {

// A line at a baseline point: cached or direct by the text mode.
void execute_cached_text(DrawContext& context, const DrawCachedText& command);
// A line turned about its baseline origin; always direct and untimed.
void execute_text(DrawContext& context, const DrawText& command);
// Lines cut at line feeds, aligned in a box, optionally outlined and clipped.
void execute_text_box(DrawContext& context, const DrawTextBox& command);

} // namespace tvx::render::cairo
