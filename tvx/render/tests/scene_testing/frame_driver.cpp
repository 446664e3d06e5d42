/*
 * Plays the window's part for one frame: writes the input into the pack's mouse, runs the scene
 * through build_frame, closes with end_frame and returns the scene's actions. The pack lives on
 * between frames, the actions do not.
 */
#include "scene_testing/frame_driver.hpp"

#include "scene_testing/fake_platform_specifics.hpp"
#include "tvx/render/interaction/frame_loop.hpp"

namespace tvx::render::testing {
namespace {

// What the window bridge writes for one event.
void write_mouse(MouseState& mouse, const FrameInput& input) {
  // Must be read before leftDown is overwritten below.
  const bool leftChanged = mouse.leftDown != input.left;
  mouse.position = input.mouse;
  mouse.hasPosition = input.hasPosition;
  mouse.leftDown = input.left;
  mouse.middleDown = input.middle;
  mouse.rightDown = input.right;
  mouse.leftDoubleClick = input.leftDoubleClick;
  mouse.controlDown = input.control;
  mouse.shiftDown = input.shift;
  // While the button stays down, lastPosition keeps the point of the press, so a drag can be
  // measured from it.
  if (leftChanged || !input.hasPosition) {
    mouse.lastPosition = mouse.position;
    mouse.lastHasPosition = mouse.hasPosition;
  }
}

} // namespace

FrameDriver::FrameDriver() { pack_.platform = make_fake_platform(); }

UIActions FrameDriver::frame(const FrameInput& input, const Scene& scene) {
  write_mouse(pack_.mouse, input);
  UIActions actions;
  build_frame(pack_, [&](RenderPack& pack) { scene(pack, actions); });
  end_frame(pack_);
  return actions;
}

} // namespace tvx::render::testing
