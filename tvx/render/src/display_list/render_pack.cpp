/*
 * Collects a frame's draw commands in a root list and, for each open group, in numbered layers
 * below and above it. clear starts a frame, groups nest in between, endRoot closes it, and
 * takeForExecution then hands the list out once.
 */
#include "tvx/render/display_list/render_pack.hpp"

#include <unordered_map>

namespace tvx::render {
namespace {

CommandList& list_at(std::vector<CommandList>& lists, std::size_t position) {
  if (lists.size() <= position) {
    lists.resize(position + 1);
  }
  return lists[position];
}

} // namespace

void RenderPack::clear(std::uint64_t modelGeneration) {
  hot = 0;
  root_.clear();
  lowerLayers_.clear();
  upperLayers_.clear();
  // Must follow the clears, which would otherwise wipe the entries of the root group.
  beginGroup("root");
  layers_.assign(1, 0);
  ++frame_;
  modelGeneration_ = modelGeneration;
  open_ = true;
  closed_ = false;
  executed_ = false;
}

CommandList& RenderPack::currentCommands() {
  const int layer = layers_.back();
  if (layer > 0) {
    return list_at(upperLayers_.back(), static_cast<std::size_t>(layer - 1));
  }
  if (layer < 0) {
    // Layer -1 maps to index 0 and layer -2 to index 1 of the innermost group.
    return list_at(*lowerLayers_.back(), static_cast<std::size_t>(-layer - 1));
  }
  return root_;
}

void RenderPack::beginGroup(std::string_view name) {
  auto group = std::make_unique<DrawGroup>(DrawGroup{name, {}});
  // The pointer stays valid while root_ grows, because the group lives on the heap and only its
  // unique_ptr moves.
  lowerLayers_.push_back(&group->layers);
  upperLayers_.emplace_back();
  root_.push_back(BeginGroup{std::move(group)});
}

void RenderPack::endGroup(std::string_view name) {
  // An unbalanced close outside a frame is dropped rather than popping an
  // empty stack; the frame then never counts as finished.
  if (lowerLayers_.empty() || upperLayers_.empty()) {
    open_ = false;
    return;
  }
  lowerLayers_.pop_back();
  // The upper layers are moved out before the pop below destroys their slot.
  root_.push_back(EndGroup{std::make_unique<DrawGroup>(DrawGroup{name, std::move(upperLayers_.back())})});
  upperLayers_.pop_back();
}

void RenderPack::endRoot() {
  endGroup("root");
  // A group or layer left open keeps the frame from being executed.
  closed_ = open_ && lowerLayers_.empty() && upperLayers_.empty() && layers_.size() == 1;
}

void RenderPack::pushOnTop(DrawCommand command) {
  raiseLayer();
  push(std::move(command));
  lowerLayer();
}

const CommandList* RenderPack::takeForExecution(std::uint64_t modelGeneration) {
  // Commands recorded for another model generation are refused, as is a second request before the
  // next clear.
  if (!closed_ || executed_ || modelGeneration != modelGeneration_) {
    return nullptr;
  }
  executed_ = true;
  return &root_;
}

bool RenderPack::dropFinishedAnimations() {
  std::erase_if(animations, [](const auto& entry) {
    return std::visit([](const auto& animated) { return animated.isFinished(); }, entry.second);
  });
  return !animations.empty();
}

} // namespace tvx::render
