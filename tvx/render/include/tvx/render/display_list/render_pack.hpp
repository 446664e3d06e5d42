#pragma once

// The render pack: the display list one client builds per frame, its layered
// groups, and the interaction state that survives between frames.

#include "tvx/core/time/span.hpp"
#include "tvx/render/animation/animated.hpp"
#include "tvx/render/display_list/draw_command.hpp"
#include "tvx/render/interaction/active.hpp"
#include "tvx/render/interaction/mouse_state.hpp"
#include "tvx/render/platform/platform_specifics.hpp"

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace tvx::render {

using AnimatedValue = std::variant<Animated<double>, Animated<DateTime>>;

class BarMemo;

// One frame: clear -> scene calls (balanced groups, layers and scopes) ->
// endRoot -> executed once by the back end. Everything the scene draws on
// top of the rest goes to a higher layer of the current group.
class RenderPack {
public:
  RenderPack() = default;
  RenderPack(const RenderPack&) = delete;
  RenderPack& operator=(const RenderPack&) = delete;

  // Starts a frame: hot identifier 0, root list emptied and opened with the
  // group "root", layer 0, frame counter + 1. The active record, the mouse
  // state, the animations and the platform object stay. The model
  // generation is the revision of the models the frame will be built from.
  void clear(std::uint64_t modelGeneration = 0);

  void push(DrawCommand command) { currentCommands().push_back(std::move(command)); }
  // The list that receives commands at the current layer.
  CommandList& currentCommands();

  void beginGroup(std::string_view name);
  void endGroup(std::string_view name);
  // Closes the frame.
  void endRoot();

  void raiseLayer() { layers_.push_back(layers_.back() + 1); }
  // Makes a layer of the innermost group current (negative layers lie below
  // its layer 0); closed with lowerLayer like raiseLayer.
  void pushLayer(int layer) { layers_.push_back(layer); }
  // Back to the layer before the last raiseLayer or pushLayer; the bottom
  // layer of the frame stays.
  void lowerLayer() {
    if (layers_.size() > 1) {
      layers_.pop_back();
    }
  }
  void pushOnTop(DrawCommand command);

  // Hands the finished frame to the back end exactly once, and only while it
  // was built from the models of the given generation: a pack that is still
  // open, already executed, or built before a model rebuild borrows texts
  // and images that may be gone, and is never executed.
  const CommandList* takeForExecution(std::uint64_t modelGeneration);

  // End of frame: forgets the animations that have finished; true while
  // some still run, so the window keeps asking for frames.
  bool dropFinishedAnimations();

  const CommandList& rootList() const { return root_; }
  std::uint64_t frame() const { return frame_; }

  std::uint64_t hot = 0;
  Active active;
  std::unordered_map<std::uint64_t, AnimatedValue> animations;
  MouseState mouse;
  std::unique_ptr<PlatformSpecifics> platform;
  // What this client's bars compute once per project revision
  // (diagram/bar_memo.hpp); made by the first bar that needs it.
  std::shared_ptr<BarMemo> barMemo;

private:
  std::uint64_t frame_ = 0;
  CommandList root_;
  std::deque<int> layers_{0};
  std::deque<std::vector<CommandList>*> lowerLayers_;
  std::deque<std::vector<CommandList>> upperLayers_;
  std::uint64_t modelGeneration_ = 0;
  bool open_ = false;
  bool closed_ = false;
  bool executed_ = false;
};

} // namespace tvx::render
