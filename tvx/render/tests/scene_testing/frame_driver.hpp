#pragma once

#include "tvx/render/actions/ui_action.hpp"
#include "tvx/render/display_list/render_pack.hpp"

#include <functional>

namespace tvx::render::testing {

// The mouse of one frame as the window bridge would write it.
struct FrameInput {
  point_di mouse;
  bool hasPosition = true;
  bool left = false;
  bool middle = false;
  bool right = false;
  bool leftDoubleClick = false;
  bool control = false;
  bool shift = false;
};

// Runs frames as a chart window does: mouse state written, then the frame
// loop of the render layer (interaction/frame_loop.hpp).
class FrameDriver {
public:
  using Scene = std::function<void(RenderPack&, UIActions&)>;

  FrameDriver();

  UIActions frame(const FrameInput& input, const Scene& scene);

  RenderPack& pack() { return pack_; }
  // The root list of the last frame.
  const CommandList& commands() const { return pack_.rootList(); }
  // The hot identifier at the end of the last scene (before the end-of-frame
  // rules, which leave it alone).
  std::uint64_t hot() const { return pack_.hot; }
  std::uint64_t activeId() const { return pack_.active.id; }

private:
  RenderPack pack_;
};

} // namespace tvx::render::testing
