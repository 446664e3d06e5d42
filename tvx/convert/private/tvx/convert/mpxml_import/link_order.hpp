#pragma once

// A topological order of a network that grows link by link, for refusing
// the links that would close a loop without walking the whole network.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

namespace tvx {

// Nodes 0..n-1 and the candidate links that may be added, known in advance.
// The order starts as a topological order of the candidates' strongly
// connected components, so a link between two components always fits it;
// a link inside a component is checked by searching only the nodes between
// its ends in the order (and reorders them when it is accepted). A link is
// refused exactly when the accepted links already lead from its successor
// back to its predecessor.
class LinkOrder {
public:
  using Link = std::pair<std::uint32_t, std::uint32_t>; // predecessor, successor

  LinkOrder(std::uint32_t nodeCount, std::span<const Link> candidates);

  // Whether candidate `index` may be added without closing a loop among the
  // accepted links. When it may, the order is changed to fit it; the link
  // counts once `accept` is called.
  bool fits(std::size_t index);
  void accept(std::size_t index);

  std::uint32_t position(std::uint32_t node) const { return order_[node]; }

private:
  bool searchForward(std::uint32_t from, std::uint32_t bound, std::uint32_t target);
  void searchBackward(std::uint32_t from, std::uint32_t bound);
  void reorder();

  std::vector<Link> links_;
  // Out and in links of each node (candidate indexes) in compressed rows.
  std::vector<std::uint32_t> outOffsets_;
  std::vector<std::uint32_t> outLinks_;
  std::vector<std::uint32_t> inOffsets_;
  std::vector<std::uint32_t> inLinks_;
  std::vector<bool> accepted_;
  std::vector<std::uint32_t> order_; // node -> position
  std::vector<std::uint32_t> nodeAt_; // position -> node
  std::vector<bool> visited_;
  std::vector<std::uint32_t> forward_;
  std::vector<std::uint32_t> backward_;
  std::vector<std::uint32_t> stack_;
};

} // namespace tvx
