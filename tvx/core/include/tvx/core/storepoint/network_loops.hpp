#pragma once

// Loops of a network given in dense form: nodes 0..n-1 and, for each node,
// its successors in link order at targets[offsets[node]..offsets[node + 1]).
// Every answer costs one pass over the nodes and links; the walks are
// iterative, so long chains are safe.

#include <cstdint>
#include <span>
#include <vector>

namespace tvx {

class NetworkLoops {
public:
  NetworkLoops(std::span<const std::uint32_t> offsets, std::span<const std::uint32_t> targets)
      : offsets_(offsets), targets_(targets) {}

  std::size_t nodeCount() const { return offsets_.empty() ? 0 : offsets_.size() - 1; }

  // For each node whether it lies on a loop: a member of a strongly
  // connected component of two or more, or a node linked to itself.
  std::vector<bool> nodesOnLoops() const;

  // The nodes of one loop, each once, in link order (the last links back to
  // the first); empty when there is none. Depth first from the roots in the
  // order given (any node not among them is never a root), so the loop found
  // is the first that walk closes.
  std::vector<std::uint32_t> oneLoop(std::span<const std::uint32_t> roots) const;

  // Whether the network has a loop at all.
  bool hasLoop() const;

private:
  std::span<const std::uint32_t> offsets_;
  std::span<const std::uint32_t> targets_;
};

} // namespace tvx
