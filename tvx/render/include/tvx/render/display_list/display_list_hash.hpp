#pragma once

// Hashes of the display list and of the values its commands carry. The
// chart windows rasterise a frame again only when the hash of its root list
// changed; the back end keys its hatch-tile and text-image caches with them.
// Scope commands (clips, translations, rotations, sections) and a text box's
// outline and clip flag take no part.

#include "tvx/render/display_list/draw_command.hpp"

#include <cstdint>
#include <functional>

namespace tvx::render {

std::uint64_t hash_pen(const Pen& pen);
std::uint64_t hash_fill(const Brush& fill);
std::uint64_t hash_hatch_brush(const HatchBrush& brush);
std::uint64_t hash_native_font(const NativeFont& font);
// The step's values and its kind.
std::uint64_t hash_path_element(const PathElement& element);
std::uint64_t hash_command(const DrawCommand& command);

// Seed 0; every command's hash, then its kind index. Empty lists hash to 0.
std::uint64_t hash_display_list(const CommandList& list);

} // namespace tvx::render

template <> struct std::hash<tvx::render::DrawCommand> {
  std::size_t operator()(const tvx::render::DrawCommand& command) const noexcept {
    return static_cast<std::size_t>(tvx::render::hash_command(command));
  }
};

template <> struct std::hash<tvx::HatchBrush> {
  std::size_t operator()(const tvx::HatchBrush& brush) const noexcept {
    return static_cast<std::size_t>(tvx::render::hash_hatch_brush(brush));
  }
};
