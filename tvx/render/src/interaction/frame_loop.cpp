/*
 * Opens and closes a frame around the drawing code; releases nobody took and double-click flags do
 * not outlive end_frame.
 */
#include "tvx/render/interaction/frame_loop.hpp"

#include "tvx/render/interaction/interaction.hpp"

namespace tvx::render {

void begin_frame(RenderPack& pack, std::uint64_t modelGeneration) { pack.clear(modelGeneration); }

void end_scene(RenderPack& pack) { pack.endRoot(); }

bool end_frame(RenderPack& pack) {
  reset_released_press(pack);
  const bool animating = pack.dropFinishedAnimations();
  clear_double_clicks(pack.mouse);
  return animating;
}

} // namespace tvx::render
