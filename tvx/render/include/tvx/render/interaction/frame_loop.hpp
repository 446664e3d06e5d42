#pragma once

// One frame of a scene client, the same for windows, previews and tests:
// clear the pack, run the scene calls, close the root group, then the
// end-of-frame rules. The back end executes the closed pack in between, and
// the double-click flags clear after the repaint.

#include "tvx/render/display_list/render_pack.hpp"

#include <cstdint>
#include <utility>

namespace tvx::render {

// Opens the frame: hot identifier 0, the root group open at layer 0.
void begin_frame(RenderPack& pack, std::uint64_t modelGeneration = 0);

// Closes the root group; the pack can then be drawn.
void end_scene(RenderPack& pack);

// The end-of-frame rules: a press whose button is up is reset (popups
// excepted), finished animations are dropped and the double-click flags
// clear. True while animations still run, so the window asks for another
// frame.
bool end_frame(RenderPack& pack);

// begin_frame, scene(pack), end_scene. The caller draws, then calls
// end_frame.
template <typename Scene> void build_frame(RenderPack& pack, Scene&& scene, std::uint64_t modelGeneration = 0) {
  begin_frame(pack, modelGeneration);
  std::forward<Scene>(scene)(pack);
  end_scene(pack);
}

} // namespace tvx::render
